/*
 * Tests the table of text encodings and the conversions that take a row of it by number. The table
 * tests fix row contents, name lookups and the fallback to row 0. The conversion tests send sample
 * texts through strings, growing buffers and caller-supplied arrays, with UTF-16 or UTF-8 on the
 * other side. Some results depend on the ANSI code page of the machine, so those checks either
 * branch on it or use plain ASCII.
 */
#include "base/encoding.h"

#include "base/text_buf.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(EncodingTable, RowsAsStoredFilesKnowThem) {
    // Code that keeps a row number relies on these values staying put. The code page alone doesn't
    // identify a row: 14 and 18 both use 1252 under different names.
    struct {
        int id;
        uint32_t codePage;
        int charset;
        const char *web, *shortName, *display;
    } odd[] = {
        {0, 0, 1, "", "", "systemdefault"},
        {2, 0, 1, "Unicode (Big-Endian)", "", "Unicode (Big-Endian)"},
        {3, 65001, 1, "utf-8", "", "Unicode (UTF-8)"},
        {7, 936, 134, "gb2312", "gb2312", "Chinese Simplified (GB2312)"},
        {14, 1252, 1, "iso-8859-15", "", "Latin 9 (ISO)"},
        {15, 874, 222, "windows-874", "Thai", "Thai (Windows)"},
        {18, 1252, 1, "Windows-1252", "", "Western European (Windows)"},
        {19, 1250, 238, "Windows-1250", "easteurope", "Eastern European (Windows)"},
        {20, 1251, 204, "Windows-1251", "russian", "Russian (Windows)"},
    };
    for (auto& row : odd) {
        const EncodingInfo& info = GetEncodingInfo(row.id);
        EXPECT_EQ(info.id, row.id);
        EXPECT_EQ(info.codePage, row.codePage) << row.id;
        EXPECT_EQ(info.charset, row.charset) << row.id;
        EXPECT_STREQ(info.webName, row.web);
        EXPECT_STREQ(info.shortName, row.shortName);
        EXPECT_STREQ(info.displayName, row.display);
    }
    // The position in the table must equal the id, since lookups go by index.
    for (int i = 0; i < kEncodingCount; ++i)
        EXPECT_EQ(GetEncodingInfo(i).id, i);
    // Numbers past either end of the table give row 0 instead of failing.
    EXPECT_EQ(GetEncodingInfo(21).id, 0);
    EXPECT_EQ(GetEncodingInfo(-1).id, 0);
    // The first of the three 1252 rows; a code page without a row gives row 0.
    const EncodingInfo& system = GetSystemEncoding();
    if (GetACP() == 1252)
        EXPECT_EQ(system.id, 14);
    else
        EXPECT_TRUE(system.codePage == GetACP() || system.id == 0);
}

TEST(EncodingTable, LookupsByName) {
    // Both wide lookups search web, short and display names and ignore case. A miss gives 0, which
    // is also the id of the system default row, so a caller can't tell the two apart.
    struct {
        const wchar_t* name;
        int byNameW;
        int byInfo;
    } wide[] = {
        {L"UTF-8", 3, 3},   {L"Russian (Windows)", 20, 20},
        {L"unicode", 1, 1}, // web name of row 1, display name too
        {L"Unicode", 1, 1}, {L"WINDOWS-1252", 18, 18},
        {L"thai", 15, 15},  {L"Latin 9 (ISO)", 14, 14},
        {L"no such", 0, 0}, {L"", 0, 0},
    };
    for (auto& c : wide) {
        EXPECT_EQ(GetEncodingIdByNameW(c.name), c.byNameW) << c.name;
        EXPECT_EQ(GetEncodingInfoByName(c.name).id, c.byInfo) << c.name;
    }
    // The narrow lookup accepts web and short names, again in either case.
    EXPECT_EQ(GetEncodingIdByNameA("hangeul"), 13);
    EXPECT_EQ(GetEncodingIdByNameA("GB2312"), 7);
    EXPECT_EQ(GetEncodingIdByNameA("Korean"), 0); // display names are not searched
    EXPECT_EQ(GetEncodingIdByNameA(nullptr), 0);

    std::vector<std::wstring> names;
    GetEncodingDisplayNames(names);
    // Positions in this list are not row ids: row 2 is at position 1 and row 20 at position 18. A
    // selection from the list has to be mapped back by name.
    ASSERT_EQ(names.size(), 19u);
    EXPECT_EQ(names[0], L"systemdefault");
    EXPECT_EQ(names[1], L"Unicode (Big-Endian)");
    EXPECT_EQ(names[2], L"Arabic");
    EXPECT_EQ(names[18], L"Russian (Windows)");

    EXPECT_TRUE(IsAsciiW(L""));
    // 0x7F is the last ASCII code.
    EXPECT_TRUE(IsAsciiA("plain\x7F"));
    EXPECT_FALSE(IsAsciiA("caf\xE9"));
    EXPECT_FALSE(IsAsciiW(L"caf\u00E9"));
}

// One text per code page with its bytes there.
struct Sample {
    // The table row to convert with, not a Windows code page number.
    int index;
    const wchar_t* text;
    const char* bytes;
} const kSamples[] = {
    {7, L"\u4E2D\u6587\u6B4C\u8BCD abc", "\xD6\xD0\xCE\xC4\xB8\xE8\xB4\xCA abc"},
    {9, L"\u041F\u0440\u0438\u0432\u0435\u0442", "\xCF\xF0\xE8\xE2\xE5\xF2"},
    {20, L"\u0451\u0401", "\xB8\xA8"},
    {18, L"caf\u00E9 \u20AC", "caf\xE9 \x80"},
    {14, L"\u00FC\u00DF", "\xFC\xDF"},
    {3, L"\u00E9\u4E2D\U0001F600", "\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80"},
};

TEST(Conversions, RoundTripThroughEachCodePage) {
    for (const Sample& s : kSamples) {
        SCOPED_TRACE(s.index);
        EXPECT_EQ(WideToMultiByteStr(s.text, s.index), s.bytes);
        EXPECT_EQ(MultiByteToWideStr(s.bytes, s.index), s.text);

        CTextBufA bytes;
        // A length of -1 takes the text up to its terminator; the way back passes the exact length
        // instead.
        ASSERT_TRUE(WideToMultiByteBuf(s.text, -1, bytes, s.index));
        EXPECT_EQ(std::string(bytes.View()), s.bytes);
        CTextBufW wide;
        ASSERT_TRUE(MultiByteToWideBuf(bytes.Data(), int(bytes.Length()), wide, s.index));
        EXPECT_EQ(std::wstring(wide.View()), s.text);
        // The terminator is there but not counted in the length.
        EXPECT_EQ(wide.Data()[wide.Length()], 0);

        // Through UTF-8 and back.
        CTextBufA utf8, back;
        ASSERT_TRUE(MultiByteToUtf8Buf(s.bytes, -1, utf8, s.index));
        EXPECT_EQ(Utf8ToWideStr(std::string(utf8.View())), s.text);
        ASSERT_TRUE(Utf8ToMultiByteBuf(utf8.Data(), int(utf8.Length()), back, s.index));
        EXPECT_EQ(std::string(back.View()), s.bytes);
    }
    EXPECT_EQ(WideToUtf8Str(L""), "");
    CTextBufW empty;
    // Converting nothing is a success with an empty result, not an error.
    EXPECT_TRUE(Utf8ToWideBuf("", 0, empty));
    EXPECT_EQ(empty.Length(), 0u);
}

TEST(Conversions, CallerBuffersKeepWholeCharacters) {
    wchar_t wide[4];
    EXPECT_EQ(MultiByteToWideEnc("ab", -1, wide, 4, 18), 2);
    EXPECT_STREQ(wide, L"ab");
    EXPECT_EQ(MultiByteToWideEnc("abcdef", -1, wide, 4, 18), 4); // full: no terminator, as Win32 does
    EXPECT_EQ(wcsncmp(wide, L"abcd", 4), 0);
    // Each of the two characters takes two UTF-16 units. Three units would hold one and a half, so
    // the call stops after the first and returns 2.
    EXPECT_EQ(MultiByteToWideEnc("\xF0\x9F\x98\x80\xF0\x9F\x98\x80", -1, wide, 3, 3), 2); // not half a pair
    wchar_t fixed[4];
    // The array overload reserves the last of its four places for the terminator, which leaves
    // three characters.
    EXPECT_EQ(MultiByteToWideEnc("abcdef", -1, fixed, 18), 3); // an array always ends terminated
    EXPECT_STREQ(fixed, L"abc");

    char narrow[5];
    // Two characters of two bytes each and the terminator fill all five bytes; the third character
    // is left out.
    EXPECT_EQ(WideToMultiByteEnc(L"\u4E2D\u6587\u6B4C", -1, narrow, 5, 7), 4);
    EXPECT_STREQ(narrow, "\xD6\xD0\xCE\xC4");
    // The first character takes two bytes in UTF-8 and the second three, so the second doesn't fit
    // into four.
    EXPECT_EQ(WideToMultiByteEnc(L"\u00E9\u20AC", -1, narrow, 4, 3), 2);
    EXPECT_STREQ(narrow, "\xC3\xA9");
    EXPECT_EQ(WideToMultiByteEnc(L"", 0, narrow, 5, 3), 0);
    char fixedNarrow[4];
    // Both characters would fill the array exactly, but the terminator needs a place, so one is
    // kept.
    EXPECT_EQ(WideToMultiByteEnc(L"\u4E2D\u6587", -1, fixedNarrow, 7), 2);
    EXPECT_STREQ(fixedNarrow, "\xD6\xD0");
    // The zero-length call above still wrote a terminator over the earlier text.
    EXPECT_STREQ(narrow, "");
}

TEST(Conversions, UnknownIndexUsesTheSystemCodePage) {
    // ASCII text keeps the expected result independent of the machine's code page.
    EXPECT_EQ(WideToMultiByteStr(L"abc", 99), "abc");
    EXPECT_EQ(MultiByteToWideStr("abc", -5), L"abc");
}

} // namespace
