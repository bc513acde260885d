/*
 * Checks the conversions between UTF-8, UTF-16 units and UTF-16 bytes, first on chosen strings and
 * then by sending code points there and back. Malformed input in these tables is not refused but
 * turned into U+FFFD, and the rows fix how many replacements each bad sequence gives. Wide strings
 * are built from numbers, which keeps surrogate halves visible.
 */
#include "base/utf.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Wide strings hold UTF-16 units whatever the size of wchar_t.
std::wstring Units(std::initializer_list<unsigned> units) {
    // Each number becomes one unit and nothing is split, so a character beyond U+FFFF has to be
    // given as its two surrogates.
    std::wstring s;
    for (unsigned u : units)
        s.push_back(wchar_t(u));
    return s;
}

TEST(Utf, DecodesValidUtf8) {
    // One, two, three and four bytes in turn. The last is U+1F600: less 0x10000 it is 0xF600,
    // whose upper ten bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
    EXPECT_EQ(Utf8ToUtf16("a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"),
              Units({'a', 0xE9, 0x4E2D, 0xD83D, 0xDE00}));
    EXPECT_EQ(Utf8ToUtf16("\xF4\x8F\xBF\xBF"), Units({0xDBFF, 0xDFFF})); // U+10FFFF
    // The length is given because the string would otherwise end at its leading null.
    EXPECT_EQ(Utf8ToUtf16(std::string("\0x", 2)), Units({0, 'x'}));
}

TEST(Utf, EachMaximalInvalidSubpartBecomesOneReplacement) {
    constexpr unsigned R = 0xFFFD;
    // Bytes that could still begin a valid sequence count as one: E2 82 gives a single
    // replacement. In E0 80 AF the 80 may not follow E0, so all three bytes are replaced singly.
    struct {
        std::string bytes;
        std::wstring units;
    } cases[] = {
        {"\x80", Units({R})},
        {"\xC0\xAF", Units({R, R})},               // overlong
        {"\xE0\x80\xAF", Units({R, R, R})},        // overlong
        {"\xED\xA0\x80", Units({R, R, R})},        // a surrogate
        {"\xF4\x90\x80\x80", Units({R, R, R, R})}, // beyond U+10FFFF
        {"\xF5\x80", Units({R, R})},
        {"\xE2\x82", Units({R})},       // cut short at the end
        {"\xE2\x82x", Units({R, 'x'})}, // cut short: the next byte starts afresh
        {"\xF0\x9F\x98"
         "A",
         Units({R, 'A'})},
        {"\xC3\xC3\xA9", Units({R, 0xE9})},
        {"\xEF\xBF\xBD", Units({R})}, // a real U+FFFD
    };
    for (auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.bytes), c.units) << testing::PrintToString(c.bytes);
        // True only for the last row: E2 82 also gives a single replacement but has two bytes, and
        // C3 C3 A9 has three bytes but gives two units.
        EXPECT_EQ(IsValidUtf8(c.bytes), c.units == Units({R}) && c.bytes.size() == 3);
    }
    EXPECT_TRUE(IsValidUtf8("plain \xC3\xA9"));
}

TEST(Utf, EncodesUtf16AndReplacesLoneSurrogates) {
    struct {
        std::wstring units;
        std::string bytes;
    } cases[] = {
        {Units({'a', 0xE9, 0x4E2D}), "a\xC3\xA9\xE4\xB8\xAD"},
        {Units({0xD83D, 0xDE00}), "\xF0\x9F\x98\x80"},
        {Units({0xD83D}), "\xEF\xBF\xBD"},
        {Units({0xDE00, 'x'}), "\xEF\xBF\xBDx"},
        {Units({0xD83D, 'x', 0xDE00}), "\xEF\xBF\xBDx\xEF\xBF\xBD"},
        {Units({0x7FF, 0x800, 0xFFFF}), "\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Utf16ToUtf8(c.units), c.bytes);

    std::string out = "keep:";
    AppendUtf8(out, 0xD800); // not a character
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "keep:\xEF\xBF\xBD\xEF\xBF\xBD");
    std::wstring wide;
    AppendUtf16(wide, 0x1F3B5);
    EXPECT_EQ(wide, Units({0xD83C, 0xDFB5}));
}

TEST(Utf, EveryCodePointRoundTrips) {
    // Steps by 1 below 0x10000 and by 97 above it, which samples the higher planes with changing
    // low bits.
    for (char32_t c = 0; c <= 0x10FFFF; c += (c < 0x10000 ? 1 : 97)) {
        // Surrogates are encoded as U+FFFD and so could not come back as themselves.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        std::string utf8;
        AppendUtf8(utf8, c);
        size_t pos = 0;
        ASSERT_EQ(DecodeUtf8(utf8, pos), c);
        // The decoder moves pos past what it read; ending at the size shows that it took the whole
        // encoding and no more.
        ASSERT_EQ(pos, utf8.size());
        std::wstring utf16;
        AppendUtf16(utf16, c);
        pos = 0;
        ASSERT_EQ(DecodeUtf16(utf16, pos), c);
        ASSERT_EQ(pos, utf16.size());
    }
}

TEST(Utf, Utf16Bytes) {
    std::wstring units;
    // With false the low byte comes first: 41 00 is 0x0041 and 3D D8 is 0xD83D. With true, further
    // down, 00 41 is 0x0041.
    Utf16BytesToUnits(std::string("\x41\x00\x3D\xD8\x00\xDE\x42", 7), false, units);
    EXPECT_EQ(units, Units({'A', 0xD83D, 0xDE00})); // the odd byte is dropped
    units.clear();
    Utf16BytesToUnits(std::string("\x00\x41\x4E\x2D", 4), true, units);
    EXPECT_EQ(units, Units({'A', 0x4E2D}));

    std::string bytes;
    UnitsToUtf16Bytes(Units({'A', 0x4E2D}), false, bytes);
    EXPECT_EQ(bytes, std::string("\x41\x00\x2D\x4E", 4));
    bytes.clear();
    UnitsToUtf16Bytes(Units({'A', 0x4E2D}), true, bytes);
    EXPECT_EQ(bytes, std::string("\x00\x41\x4E\x2D", 4));
}

} // namespace
