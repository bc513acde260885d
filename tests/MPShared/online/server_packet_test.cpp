/*
 * Tests the signed packet wrapper and the raw frame header. The wrapper tests share one config
 * that holds the secret, the switches and the counters: one wrapper puts a 22-byte header before
 * the masked text, in place, and a second one on the same config restores the text or refuses the
 * packet. The frame tests need no config and check building and parsing by examples.
 */
#include "MPShared/online/server_packet.h"

#include "base/result_codes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr uint32_t kAccount = 4;
const char kSecret[] = "Secret1234";

struct PacketTest : testing::Test {
    PacketTest() { config.SetAccountSecret(kAccount, kSecret); }
    CPacketWrapperConfig config;
};

TEST_F(PacketTest, WrapsWithMeanKeyAccountAndSignature) {
    CTSPacketWrapper wrapper(config);
    wrapper.accountId = kAccount;
    std::string buffer = "<ok/>";
    ASSERT_EQ(wrapper.Wrap(buffer), 0);
    ASSERT_EQ(buffer.size(), 22u + 5);
    // The key is the mean of the plain bytes, cut to a whole number: 60 + 111 + 107 + 47 + 62 =
    // 387, and 387 / 5 gives 77.
    const uint8_t key = ('<' + 'o' + 'k' + '/' + '>') / 5;
    // Version 2, the key, the account in four bytes with the lowest first, then sixteen signature
    // bytes. They are literals, so another account or text needs another table.
    const uint8_t expectedHeader[22] = {2,    key,  4,    0,    0,    0,    0x9e, 0x83, 0xdf, 0x9a, 0x64,
                                        0x5f, 0xc6, 0x3b, 0x85, 0xa3, 0x2b, 0x66, 0xd2, 0x89, 0x36, 0x8c};
    for (size_t i = 0; i < 22; ++i)
        EXPECT_EQ(uint8_t(buffer[i]), expectedHeader[i]) << i;
    // Behind the header each text byte is XORed with the key, so '<' goes out as 60 ^ 77 = 113.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(uint8_t(buffer[22 + i]), uint8_t("<ok/>"[i] ^ key)) << i;

    CTSPacketWrapper receiver(config);
    ASSERT_EQ(receiver.Unwrap(buffer), 0);
    EXPECT_EQ(buffer, "<ok/>");
    EXPECT_EQ(receiver.accountId, kAccount);
    EXPECT_EQ(config.wrappedCount, 1u);
}

TEST_F(PacketTest, WrapWithoutSecretLeavesTheBuffer) {
    CTSPacketWrapper wrapper(config);
    wrapper.accountId = 9;
    std::string buffer = "<ok/>";
    EXPECT_EQ(wrapper.Wrap(buffer), RC_BAD_MESSAGE);
    EXPECT_EQ(buffer, "<ok/>");
}

TEST_F(PacketTest, UnwrapRefusesBadPackets) {
    CTSPacketWrapper signer(config);
    signer.accountId = kAccount;
    std::string good = "<return result=\"OK\"/>";
    ASSERT_EQ(signer.Wrap(good), 0);

    // Each copy breaks the one good packet in a single place: offset 10 lies in the signature,
    // offset 2 is the lowest account byte and turns 4 into 5, an account without a secret, and
    // offset 0 is the version.
    std::string badSignature = good;
    badSignature[10] ^= 1;
    std::string unknownAccount = good;
    unknownAccount[2] = 5;
    std::string otherVersion = good;
    otherVersion[0] = 3;
    std::string headerOnly = good.substr(0, 22);
    std::string cutPlain = "<return result=\"OK\"/>"; // 21 bytes: too short even when plain

    struct Case {
        const char* name;
        std::string packet;
        int result;
    };
    const Case cases[] = {
        {"signature", badSignature, RC_INVALID_SIGNATURE},
        {"account", unknownAccount, RC_BAD_MESSAGE},
        {"version", otherVersion, RC_INVALID_PACKAGE_VERSION},
        {"header only", headerOnly, RC_INVALID_PACKAGE_VERSION},
        {"short plain", cutPlain, RC_INVALID_PACKAGE_VERSION},
    };
    for (const Case& c : cases) {
        CTSPacketWrapper receiver(config);
        std::string buffer = c.packet;
        EXPECT_EQ(receiver.Unwrap(buffer), c.result) << c.name;
        if (c.result == RC_INVALID_SIGNATURE || c.result == RC_BAD_MESSAGE) {
            EXPECT_EQ(buffer.size(), c.packet.size())
                << c.name << ": the header stays for the caller to drop";
        }
    }
    // Three cases return RC_INVALID_PACKAGE_VERSION but the version counter ends at 1, so the
    // result code does not tell what was counted.
    EXPECT_EQ(config.badPacketCount, 2u);
    EXPECT_EQ(config.badVersionCount, 1u);
}

TEST_F(PacketTest, PlainRepliesAndAnswerInKind) {
    const std::string plain = "<return result=\"OK\" orgcmd=\"search\"/>";
    CTSPacketWrapper wrapper(config);
    wrapper.accountId = kAccount;
    std::string buffer = plain;
    ASSERT_EQ(wrapper.Unwrap(buffer), 0);
    EXPECT_EQ(buffer, plain);
    EXPECT_EQ(config.plainCount, 1u);
    std::string answer = "<ok/>";
    // The wrapper remembers that the last message it unwrapped was plain, so this must be the same
    // object.
    ASSERT_EQ(wrapper.Wrap(answer), 0);
    EXPECT_EQ(answer, "<ok/>") << "answered plain, in kind";

    // The client switches answering in kind off: a plain reply does not make the next request plain.
    config.answerInKind = false;
    CTSPacketWrapper client(config);
    client.accountId = kAccount;
    buffer = plain;
    ASSERT_EQ(client.Unwrap(buffer), 0);
    answer = "<ok/>";
    ASSERT_EQ(client.Wrap(answer), 0);
    EXPECT_EQ(answer.size(), 27u);
    EXPECT_EQ(answer[0], 2);

    // The client exists already, yet the change reaches it: a wrapper refers to the config and
    // keeps no copy.
    config.acceptPlain = false;
    buffer = plain;
    EXPECT_EQ(client.Unwrap(buffer), RC_XML_PACKET_DISABLED);
}

TEST(RawFrameTest, HeaderOnTheWire) {
    const uint8_t abc[] = {'a', 'b', 'c'};
    EXPECT_EQ(MakeRawFrame("XML", abc), "XML     3abc");
    EXPECT_EQ(MakeRawFrame("TOOLONG", abc), std::nullopt);
}

TEST(RawFrameTest, ParsesTheLengthField) {
    struct Case {
        const char* bytes;
        RawFrameHeader::Status status;
        const char* tag;
        int64_t length;
    };
    // The tag takes three characters and the length six. Digits count up to the first other
    // character, so "  12x4" is 12. A bad length still reports the tag, while seven bytes are
    // short of the nine needed and leave it empty.
    const Case cases[] = {
        {"XML     3abc", RawFrameHeader::kComplete, "XML", 3},
        {" XY    12", RawFrameHeader::kComplete, "XY", 12},
        {"XML999999", RawFrameHeader::kComplete, "XML", 999999},
        {"XML  12x4", RawFrameHeader::kComplete, "XML", 12},
        {"XML     0", RawFrameHeader::kBadLength, "XML", 0},
        {"XML    -5", RawFrameHeader::kBadLength, "XML", -5},
        {"XML  junk", RawFrameHeader::kBadLength, "XML", 0},
        {"XML    ", RawFrameHeader::kNeedMore, "", 0},
    };
    for (const Case& c : cases) {
        std::string_view text = c.bytes;
        RawFrameHeader header =
            ParseRawFrameHeader({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
        EXPECT_EQ(header.status, c.status) << c.bytes;
        EXPECT_EQ(header.tag, c.tag) << c.bytes;
        EXPECT_EQ(header.length, c.length) << c.bytes;
    }
}

} // namespace
