/*
 * Checks the Base64 and uuencode conversions through two wrappers that turn the buffer-based calls
 * into functions returning strings. Both wrappers expect success, so a text comparison also checks
 * the return value. Short inputs are compared with fixed texts, while 45-byte lines reach the
 * line-break rules. The tests share no state.
 */
#include "base/base64.h"

#include "base/text_buf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Encode(std::string_view bytes, bool standard = true, bool lineBreaks = false) {
    CTextBufA out;
    EXPECT_TRUE(Base64Encode(bytes.data(), bytes.size(), out, standard, lineBreaks));
    return std::string(out.View());
}

std::string Decode(std::string_view text) {
    CTextBufA out;
    EXPECT_TRUE(Base64Decode(text.data(), static_cast<ptrdiff_t>(text.size()), out));
    return std::string(out.View());
}

TEST(Base64, MatchesTheReferenceVectorsBothWays) {
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"abc", "YWJj"},
        {"ab", "YWI="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Encode(c.bytes), c.text);
        EXPECT_EQ(Decode(c.text), c.bytes);
    }
}

TEST(Base64, EveryByteValueSurvives) {
    std::string bytes;
    // The values run downwards, so the zero byte comes last and must survive too. 256 bytes are 85
    // groups of three and one byte over, which covers the padded end as well.
    for (int i = 0; i < 256; ++i)
        bytes.push_back(static_cast<char>(255 - i));
    std::string text = Encode(bytes);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(Decode(text), bytes);
    EXPECT_EQ(Decode(Encode(bytes, true, true)), bytes);
}

TEST(Base64, LineFeedsFollowFullLinesOnly) {
    // 45 bytes are 15 groups of three, so they fill one line of 15 * 4 = 60 characters.
    const std::string line(45, 'x');
    const std::string encodedLine = Encode(line);
    ASSERT_EQ(encodedLine.size(), 60u);
    EXPECT_EQ(Encode(line, true, true), encodedLine + "\n");
    // The 46th byte starts a short line, which gets no line feed.
    EXPECT_EQ(Encode(line + "x", true, true), encodedLine + "\n" + "eA==");
    EXPECT_EQ(Encode(line + line, true, false), encodedLine + encodedLine);
}

TEST(Base64, UuencodeCountsEachLineAndEndsWithABackquote) {
    EXPECT_EQ(Encode("", false), "``");
    // The first character is 32 plus the byte count, so one byte gives '!' (33). The byte 0x61
    // splits into 24 and 16, written as '8' and '0'; zero bits become backquotes.
    EXPECT_EQ(Encode("a", false), "!80``"
                                  "`");
    EXPECT_EQ(Encode("abc", false), "#86)C`");
    EXPECT_EQ(Encode(std::string(3, '\0'), false), "#````"
                                                   "`");
    const std::string line(45, 'x');
    // Cuts out the data, leaving the count character 'M' (32 + 45) and the ending behind.
    const std::string body = Encode(line, false).substr(1, 60);
    // A full last line is followed by an empty one: its zero count is the first backquote, the end
    // mark the second.
    EXPECT_EQ(Encode(line, false), "M" + body + "``");
    EXPECT_EQ(Encode(line, false, true), "M" + body + "\n``");
    EXPECT_EQ(Encode(line + "abc", false, true), "M" + body + "\n#86)C`");
}

TEST(Base64, DecodingSkipsStrangersAndStopsAtPadding) {
    EXPECT_EQ(Decode("YW Jj"), "abc");
    EXPECT_EQ(Decode("Y\r\nW\tJ*j"), "abc");
    EXPECT_EQ(Decode("YWI=YWJj"), "ab");
    EXPECT_EQ(Decode("YWI"), "ab") << "a group cut short by the end";
    // One character carries six bits, too few for a byte.
    EXPECT_EQ(Decode("Y"), "");

    CTextBufA out;
    // A length of -1 reads up to the terminator. The next call reuses the buffer, and its result
    // replaces the old text.
    EXPECT_TRUE(Base64Decode("YWJjZGVm", -1, out));
    EXPECT_EQ(out.View(), "abcdef");
    EXPECT_TRUE(Base64Decode("YWJjZGVm", 4, out));
    EXPECT_EQ(out.View(), "abc");
}

} // namespace
