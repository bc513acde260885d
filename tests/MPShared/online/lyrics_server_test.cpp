// Every message through the Python test server on loopback, and what a hostile server gets from us.

#include "base/result_codes.h"
#include "base/xml.h"
#include "base/xml_writer.h"
#include "MPShared/online/client_com.h"
#include "MPShared/online/server_messages.h"
#include "MPShared/online/server_transport.h"
#include "lyrics_server_account.h"
#include "lyrics_server_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace {

// Raw frames or the HTTP form.
class LyricsServerTest : public testing::TestWithParam<int> {
protected:
    // Winsock has to be up before the server starts, because Start looks for a free port and
    // probes it with sockets. The account number and secret given to the config must match the
    // wrapper's accountId and the secret the server was started with.
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        server.Start(kSecret);
        // A failed ASSERT inside Start leaves only Start, so the failure has to be looked up here
        // before the port is used.
        if (HasFatalFailure())
            return;
        port = server.port;
        config.SetAccountSecret(4, kSecret);
        config.answerInKind = false;
        protocol.Wrapper().accountId = 4;
        Reconnect();
    }

    // The HTTP form, and any reply that ends the connection, take a new one.
    void Reconnect() {
        m_client.Close();
        ASSERT_EQ(m_client.Connect("127.0.0.1", port), 0);
        // Bounds each wait, so a server that stops answering fails the test and doesn't hang it.
        ASSERT_EQ(SetSocketTimeouts(m_client.GetSocket(), 10000), 0);
        // Needed for raw frames too: it is the one place where protocol is handed a socket, and
        // each Connect makes a new one.
        protocol.SetupHttp(m_client.GetSocket(), "127.0.0.1", port);
    }

    // Runs even when SetUp failed. Stop opens a connection of its own to say goodbye, so
    // WSACleanup has to come last.
    void TearDown() override {
        m_client.Close();
        server.Stop();
        WSACleanup();
    }

    // Writes, sends and receives one exchange; the reply's root is left in doc.
    int Exchange(const CXMLMsgCmd& request, CXmlDoc& doc) {
        // Returns the first non-zero code from sending, receiving, unwrapping or parsing, so a
        // test can tell a transport failure from a refusal the server wrote into its message.
        CXMLWriter writer;
        EXPECT_EQ(request.Write(writer), 0);
        std::string payload(writer.Output().Data(), size_t(writer.Output().Length()));
        bool http = GetParam() == kTransportHttpPost;
        if (http)
            Reconnect();
        if (int rc = protocol.Send(GetParam(), payload))
            return rc;
        int kind = -1;
        std::string reply;
        if (int rc = protocol.Receive(kind, reply))
            return rc;
        EXPECT_EQ(kind, http ? kTransportUnwrapped : kTransportRawXml);
        // An HTTP reply comes out of Receive already unwrapped. A raw frame still has its wrapper,
        // and its signature is dealt with only in this step.
        if (!http) {
            if (int rc = protocol.Wrapper().Unwrap(reply))
                return rc;
        }
        return ParseMessage(reply, doc);
    }

    // The title doubles as a switch: a text such as "mode:badsig" selects how the test server
    // misbehaves, and other titles get an ordinary answer.
    int Search(const wchar_t* title, TSMsgRetSearch& reply) {
        TSMsgCmdSearch search;
        search.fileType = kFileTypeLyrics;
        search.artist = L"Ärtist";
        search.title = title;
        CXmlDoc doc;
        if (int rc = Exchange(search, doc))
            return rc;
        return reply.Read(*doc.Root());
    }

    LyricsServerProcess server;
    uint16_t port = 0;
    // Must stay above protocol, which is constructed from it. SetUp changes it after that, and
    // AcceptedReplies reads a counter back from it.
    CPacketWrapperConfig config;
    CTSProtocol protocol{config};

private:
    CClientCom m_client;
};

// Sends login, search, canupload and upload in turn. Raw frames share the connection made in
// SetUp, while the HTTP form takes a new one per message inside Exchange.
TEST_P(LyricsServerTest, EveryMessageRoundTrips) {
    TSMsgCmdLogin login;
    login.user = L"tester";
    login.password = L"pw";
    CXmlDoc doc;
    ASSERT_EQ(Exchange(login, doc), 0);
    TSMsgRetLogin loggedIn;
    ASSERT_EQ(loggedIn.Read(*doc.Root()), 0);
    EXPECT_EQ(loggedIn.result, 0);
    EXPECT_EQ(loggedIn.answeredCommand, L"login");

    TSMsgRetSearch found;
    ASSERT_EQ(Search(L"Tïtle", found), 0);
    EXPECT_EQ(found.result, 0);
    EXPECT_EQ(found.artist, L"Ärtist") << "UTF-8 both ways";
    EXPECT_EQ(found.pageCount, 2);
    ASSERT_EQ(found.results.size(), 2u);
    EXPECT_EQ(found.results[0].fileName, L"Ärtist - Tïtle.lrc");
    EXPECT_EQ(found.results[0].linkType, kLinkTypeUrl);
    EXPECT_EQ(found.results[1].downloads, 20);
    EXPECT_FLOAT_EQ(found.results[1].rate, 4.5f);

    TSMsgCmdCanUpload canUpload;
    canUpload.fileType = kFileTypeLyrics;
    canUpload.artist = L"A";
    canUpload.title = L"T";
    canUpload.md5 = L"00";
    ASSERT_EQ(Exchange(canUpload, doc), 0);
    TSMsgRetSearch canReply;
    ASSERT_EQ(canReply.Read(*doc.Root()), 0);
    EXPECT_EQ(canReply.answeredCommand, L"canupload");
    EXPECT_EQ(canReply.result, 0);

    TSMsgCmdUpload upload;
    upload.fileType = kFileTypeLyrics;
    upload.artist = L"A";
    upload.title = L"T";
    upload.md5 = L"900150983CD24FB0D6963F7D28E17F72"; // "abc"
    // Base64 of the three bytes "abc", so data and checksum agree.
    upload.fileDataBase64 = L"YWJj";
    ASSERT_EQ(Exchange(upload, doc), 0);
    TSMsgRetSearch uploaded;
    ASSERT_EQ(uploaded.Read(*doc.Root()), 0);
    EXPECT_EQ(uploaded.result, 0);
    // "*" is outside the Base64 alphabet. The exchange itself still succeeds; the refusal arrives
    // as the result inside the reply.
    upload.fileDataBase64 = L"not*base64";
    ASSERT_EQ(Exchange(upload, doc), 0);
    ASSERT_EQ(uploaded.Read(*doc.Root()), 0);
    EXPECT_EQ(uploaded.result, RC_BAD_BASE64CONTENT);
}

// The same damage can surface under different codes, since framing is checked by the packet reader
// in one form and by the HTTP parser in the other.
TEST_P(LyricsServerTest, HostileReplies) {
    struct Case {
        const wchar_t* mode;
        int raw;
        int http;
    };
    const Case cases[] = {
        {L"mode:badsig", RC_INVALID_SIGNATURE, RC_INVALID_SIGNATURE},
        {L"mode:cut_header", RC_PACKET_INCOMPLETE, RC_HTTP_INCOMPLETE_HEAD},
        {L"mode:cut_body", RC_PACKET_INCOMPLETE, RC_HTTP_INCOMPLETE_BODY},
        // A negative frame length; a Content-Length beyond what a reply may take.
        {L"mode:badlength", RC_BAD_MESSAGE, RC_INSUFFICIENT_BUFFER},
        {L"mode:deep", RC_PARSE_XML_FAILED, RC_PARSE_XML_FAILED},
    };
    for (const Case& c : cases) {
        // The case before may have left the raw connection cut or out of step. For HTTP this is
        // merely repeated, as Exchange reconnects anyway.
        Reconnect();
        TSMsgRetSearch reply;
        EXPECT_EQ(Search(c.mode, reply), GetParam() == kTransportHttpPost ? c.http : c.raw) << c.mode;
    }
}

// Unusual but valid replies must be read in full. There is no Reconnect between them, so in the
// raw form each reply has to leave the stream exactly at the start of the next.
TEST_P(LyricsServerTest, AcceptedReplies) {
    const wchar_t* modes[] = {L"mode:plain", L"mode:bytewise", L"mode:hugeattr"};
    for (const wchar_t* mode : modes) {
        TSMsgRetSearch reply;
        ASSERT_EQ(Search(mode, reply), 0) << mode;
        EXPECT_EQ(reply.results.size(), 2u) << mode;
        EXPECT_EQ(reply.title, mode);
    }
    // GoogleTest builds a new fixture for each test, so the count covers these three replies
    // alone, and just one of them may be taken as plain.
    EXPECT_EQ(config.plainCount, 1u);
}

// Runs each TEST_P once per transport, and the lambda turns the parameter into a readable suffix,
// as in Forms/LyricsServerTest.HostileReplies/Http. A further transport would need its own name,
// because suffixes must be unique.
INSTANTIATE_TEST_SUITE_P(Forms, LyricsServerTest, testing::Values(kTransportRawXml, kTransportHttpPost),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param == kTransportRawXml ? "RawFrame" : "Http";
                         });

} // namespace
