/*
 * Tests the framed transport without a network: a scripted stream plays the peer, recording what
 * is sent and handing out prepared bytes in pieces of a chosen size. Receivers must rebuild frames
 * from such pieces, keep what follows a frame for the next call, and tell closed, cut, malformed
 * and oversized input apart by result code. Unwrapping and XML parsing are separate steps after
 * the receive.
 */
#include "MPShared/online/server_transport.h"

#include "base/result_codes.h"
#include "base/xml.h"
#include "MPShared/online/server_messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>

namespace {

// Hands out the scripted chunks, at most `piece` bytes per receive, then reports the peer closed (or
// keeps sending filler when endless).
class ScriptedStream : public IByteStream {
public:
    explicit ScriptedStream(std::deque<std::string> chunks, size_t piece = SIZE_MAX)
        : m_chunks(std::move(chunks)), m_piece(piece) {}

    int Receive(void* buffer, size_t size, size_t& count) override {
        ++receives;
        count = 0;
        if (m_chunks.empty()) {
            // Success with a count of zero is how this stream reports that the peer has closed.
            if (!endless)
                return 0;
            m_chunks.push_back(std::string(4096, 'x'));
        }
        std::string& chunk = m_chunks.front();
        // One call never crosses a chunk border, so a test decides where reads split: the chunk
        // "XML   " with a piece of 2 arrives in three calls.
        count = std::min({size, m_piece, chunk.size()});
        std::memcpy(buffer, chunk.data(), count);
        chunk.erase(0, count);
        if (chunk.empty())
            m_chunks.pop_front();
        return 0;
    }
    int SendAll(const void* buffer, size_t size) override {
        sent.append(static_cast<const char*>(buffer), size);
        return 0;
    }

    int receives = 0;
    bool endless = false;
    std::string sent;

private:
    std::deque<std::string> m_chunks;
    size_t m_piece;
};

struct TransportTest : testing::Test {
    TransportTest() {
        config.SetAccountSecret(4, "Secret1234");
        // With this off, a plain message received does not turn the following ones plain.
        config.answerInKind = false;
    }
    CPacketWrapperConfig config;
};

TEST_F(TransportTest, SendsOneSignedFrameAndReadsItBackByteByByte) {
    const std::string message =
        R"(<?xml version="1.0" encoding="utf-8"?><return orgcmd="login" result="OK"/>)";
    ScriptedStream out({});
    CTSProtocol sender(config);
    sender.SetStream(&out);
    sender.Wrapper().accountId = 4;
    std::string payload = message;
    ASSERT_EQ(sender.Send(kTransportRawXml, payload), 0);
    // The size is read after Send, because wrapping changes the text in place. The field is padded
    // to six characters: a payload of 96 bytes gives "XML", four spaces and 96.
    ASSERT_EQ(out.sent.substr(0, 9), "XML" + std::string(6 - std::to_string(payload.size()).size(), ' ') +
                                         std::to_string(payload.size()));

    ScriptedStream in({out.sent}, 1);
    CTSProtocol receiver(config);
    receiver.SetStream(&in);
    int kind = -1;
    std::string buffer;
    ASSERT_EQ(receiver.Receive(kind, buffer), 0);
    EXPECT_EQ(kind, kTransportRawXml);
    // Receive strips the frame header but leaves the packet wrapped; the caller unwraps it.
    ASSERT_EQ(receiver.Wrapper().Unwrap(buffer), 0);
    EXPECT_EQ(buffer, message);
    CXmlDoc doc;
    ASSERT_EQ(ParseMessage(buffer, doc), 0);
    EXPECT_EQ(GetMessageCommandId(doc), kCmdReturn);
    EXPECT_EQ(ParseMessage("<return", doc), RC_PARSE_XML_FAILED);
}

TEST_F(TransportTest, TwoFramesInOneReadAreTwoMessages) {
    // The first frame ends after "abc". The next nine characters are the tag " QQ", with its
    // leading space, and the length 2.
    ScriptedStream in({"XML     3abc QQ     2de"});
    CTSProtocol receiver(config);
    receiver.SetStream(&in);
    int kind = -1;
    std::string buffer;
    ASSERT_EQ(receiver.Receive(kind, buffer), 0);
    EXPECT_EQ(buffer, "abc");
    EXPECT_EQ(kind, kTransportRawXml);
    int reads = in.receives;
    ASSERT_EQ(receiver.Receive(kind, buffer), 0);
    EXPECT_EQ(buffer, "de");
    EXPECT_EQ(kind, kTransportNone) << "another tag has no kind";
    EXPECT_EQ(in.receives, reads) << "the second came from what was left over";
}

TEST_F(TransportTest, CutAndBadFrames) {
    struct Case {
        const char* name;
        std::deque<std::string> chunks;
        int result;
    };
    // Closing after three bytes is a bad message, closing after six is an incomplete packet, as is
    // a body with 4 of its 10 bytes. The HTTP reply has no digits in its length field either, but
    // must get its own code.
    const Case cases[] = {
        {"nothing", {}, RC_BAD_MESSAGE},
        {"three bytes, then closed", {"XM", "L"}, RC_BAD_MESSAGE},
        {"cut in the header", {"XML   "}, RC_PACKET_INCOMPLETE},
        {"cut in the body", {"XML    10", "abcd"}, RC_PACKET_INCOMPLETE},
        {"length zero", {"XML     0abc"}, RC_BAD_MESSAGE},
        {"negative length", {"XML    -3abc"}, RC_BAD_MESSAGE},
        {"no digits", {"XML   abc"}, RC_BAD_MESSAGE},
        {"an HTTP reply", {"HTTP/1.1 200 OK\r\n"}, RC_HTTP_UNKNOWN_PROTOCOL},
    };
    for (const Case& c : cases) {
        ScriptedStream in(c.chunks, 2);
        CTSProtocol receiver(config);
        receiver.SetStream(&in);
        int kind = -1;
        std::string buffer;
        EXPECT_EQ(receiver.Receive(kind, buffer), c.result) << c.name;
        if (c.result == RC_BAD_MESSAGE) {
            EXPECT_LT(buffer.size(), 4u) << c.name << ": what was read is dropped";
        }
    }
}

TEST_F(TransportTest, FrameBeyondTheMaximumEndsWithInsufficientBuffer) {
    ScriptedStream in({"XML 50000"});
    // The peer never closes, so the receive can end here by its limit and not by a cut body.
    in.endless = true;
    CMGCPCom receiver;
    receiver.SetStream(&in);
    int kind = -1;
    std::string buffer;
    EXPECT_EQ(receiver.ReceiveAny(kind, buffer, 30000), RC_INSUFFICIENT_BUFFER);
    EXPECT_LE(buffer.size(), 30000u);

    // Whole in the first read, which may be longer than a small maximum.
    ScriptedStream whole({"XML   100" + std::string(100, 'a')});
    receiver.SetStream(&whole);
    // The whole frame is 9 + 100 bytes and needs no further read, but the maximum of 64 must still
    // refuse it.
    EXPECT_EQ(receiver.ReceiveAny(kind, buffer, 64), RC_INSUFFICIENT_BUFFER);
}

} // namespace
