/*
 * Pins down the edge cases of the string helpers: full buffers, empty input, missing digits and
 * matches at a limit. Much of it is table-driven, with a row giving the input and the expected
 * result. The bounded copies write into a Guarded block, whose marker cells reveal a write outside
 * the stated size. The later tests cover in-place edits, searches, number conversion and
 * splitting.
 */
#include "base/strings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Sentinels around a destination show writes past its size.
struct Guarded {
    // One marker cell lies before the destination and eleven cells start at At().
    wchar_t cells[12];
    Guarded() { std::fill(std::begin(cells), std::end(cells), L'#'); }
    wchar_t* At() { return cells + 1; }
    // Size is what the helper was told, not the text length. For 4, cells 1 to 4 may change, while
    // cell 0 and cells 5 to 11 must still hold '#'.
    bool Intact(size_t size) const {
        for (size_t i = 1 + size; i < std::size(cells); ++i)
            if (cells[i] != L'#')
                return false;
        return cells[0] == L'#';
    }
};

TEST(BoundedCopy, NeverPassesTheSizeAndAlwaysTerminates) {
    // The size counts the terminator and n limits the characters taken; the smaller limit wins.
    // Size 4 with n 10 copies 3, size 8 with n 2 copies 2.
    struct Case {
        const wchar_t* text;
        size_t size, n;
        const wchar_t* expected;
        size_t copied;
    } cases[] = {
        {L"abcdef", 1, 10, L"", 0},  {L"abcdef", 4, 10, L"abc", 3}, {L"ab", 4, 10, L"ab", 2},
        {L"abcdef", 8, 2, L"ab", 2}, {L"", 4, 10, L"", 0},
    };
    for (const Case& c : cases) {
        Guarded g;
        EXPECT_EQ(StrCopyNW(g.At(), c.size, c.text, c.n), c.copied) << c.text << " " << c.size;
        EXPECT_STREQ(g.At(), c.expected);
        EXPECT_TRUE(g.Intact(c.size));
        Guarded whole;
        StrCopyW(whole.At(), c.size, c.text);
        // StrCopyW takes no n, so the row with size 8 and n 2 yields the whole "abcdef" here.
        EXPECT_EQ(std::wstring(whole.At()), std::wstring(c.text).substr(0, c.size - 1));
        EXPECT_TRUE(whole.Intact(c.size));
    }
    // With size 0 there is no room even for the terminator, so not one cell may change.
    Guarded none;
    StrCopyW(none.At(), 0, L"abc");
    EXPECT_TRUE(none.Intact(0));

    char narrow[4] = "xyz";
    // A negative count acts as 0: nothing is copied, but the old "xyz" is still replaced by an
    // empty text.
    EXPECT_EQ(StrCopyNClampA(narrow, "abc", -1), 0u);
    EXPECT_STREQ(narrow, "");
    StrCopyA(narrow, "abcdef");
    EXPECT_STREQ(narrow, "abc");
}

// The size is that of the whole destination, not the room left: "ab" plus three more characters
// and the terminator fill 6.
TEST(BoundedCopy, AppendStopsAtSizeMinusOne) {
    Guarded g;
    StrCopyW(g.At(), 6, L"ab");
    EXPECT_EQ(StrCatW(g.At(), 6, L"cdefgh"), g.At());
    EXPECT_STREQ(g.At(), L"abcde");
    EXPECT_TRUE(g.Intact(6));
    StrCatW(g.At(), 6, L"x"); // already full
    EXPECT_STREQ(g.At(), L"abcde");

    char narrow[5] = "ab";
    StrCatA(narrow, "cdef");
    EXPECT_STREQ(narrow, "abcd");
}

TEST(CharHelpers, EditInPlace) {
    wchar_t text[] = L"--a-b--";
    // Trimming works on the two ends, so the inner dash stays until RemoveCharW takes it.
    TrimCharW(text, L'-');
    EXPECT_STREQ(text, L"a-b");
    RemoveCharW(text, L'-');
    EXPECT_STREQ(text, L"ab");
    wchar_t all[] = L"----";
    TrimCharW(all, L'-');
    EXPECT_STREQ(all, L"");

    wchar_t right[] = L" a b \t ";
    TrimRightCharsW(right, L" \t");
    EXPECT_STREQ(right, L" a b");
    // A null text or a null set must be tolerated; the calls have no result to compare.
    TrimRightCharsW(nullptr, L" ");
    TrimRightCharsW(right, nullptr);

    wchar_t mixed[] = L"AbZ\u00C9";
    ToLowerW(mixed);
    EXPECT_STREQ(mixed, L"abz\u00C9"); // only A-Z
    EXPECT_EQ(ToLowerStr(L"MiX\u00C9"), L"mix\u00C9");
    ReplaceCharW(mixed, L'b', L'_');
    EXPECT_STREQ(mixed, L"a_z\u00C9");

    char narrow[] = "a,b,,c";
    RemoveCharA(narrow, ',');
    EXPECT_STREQ(narrow, "abc");
    EXPECT_STREQ(SkipCharsW(L"  \tx ", L" \t"), L"x ");
    EXPECT_STREQ(SkipCharsW(L"   ", L" "), L"");
}

TEST(CharHelpers, Searches) {
    const wchar_t* hay = L"Some Text";
    EXPECT_EQ(StrStrNoCaseW(hay, L"TEXT"), hay + 5);
    EXPECT_EQ(StrStrNoCaseW(hay, L""), hay);
    EXPECT_EQ(StrStrNoCaseW(hay, L"texts"), nullptr);

    const char* text = "abcabd";
    // The count limits where a match may begin. The match at index 3 is found with 4 but not with
    // 3.
    EXPECT_EQ(StrStrNA(text, 6, "abd"), text + 3);
    EXPECT_EQ(StrStrNA(text, 4, "abd"), text + 3); // starts within n, runs on past it
    EXPECT_EQ(StrStrNA(text, 3, "abd"), nullptr);
    EXPECT_EQ(StrStrNA(text, 2, ""), text);
    EXPECT_EQ(StrStrNA(text, 0, "a"), nullptr);

    EXPECT_TRUE(StrEqualNoCase(L"Lyrics.LRC", L"lyrics.lrc"));
    EXPECT_FALSE(StrEqualNoCase(L"a", L"ab"));
    EXPECT_TRUE(EndsWithNoCase(L"song.MP3", L".mp3"));
    // A suffix longer than the text must give false, not a comparison that begins before the text.
    EXPECT_FALSE(EndsWithNoCase(L"mp3", L".mp3"));
}

TEST(CharHelpers, Numbers) {
    struct {
        // Parsing stops at the first character that is no digit; without digits the result is 0.
        const wchar_t* text;
        int value;
    } wide[] = {{L"-12x", -12}, {L"+7", 7}, {L"x", 0}, {L"", 0}, {L"-", 0}, {L"2147483647", 2147483647}};
    for (auto& c : wide)
        EXPECT_EQ(ParseSignedIntW(c.text), c.value) << c.text;

    int value = 99;
    const char* text = "-42;";
    // The returned pointer is the first unread character, so a caller can go on from the ';'. When
    // nothing is parsed it is the start, and the value is set to 0, replacing the earlier -42.
    EXPECT_EQ(ParseSignedIntA(text, value), text + 3);
    EXPECT_EQ(value, -42);
    const char* plus = "+1"; // only '-' is a sign here
    EXPECT_EQ(ParseSignedIntA(plus, value), plus);
    EXPECT_EQ(value, 0);
}

TEST(CharHelpers, DigitsAndText) {
    EXPECT_TRUE(IsAllDigitsW(L"0123"));
    EXPECT_FALSE(IsAllDigitsW(L""));
    EXPECT_FALSE(IsAllDigitsW(L"12a"));
    EXPECT_TRUE(IsHexDigitA('F'));
    EXPECT_FALSE(IsHexDigitA('g'));
    EXPECT_EQ(HexDigitValueA('b'), 11);
    EXPECT_EQ(HexDigitValueA('z'), 0);

    std::wstring s;
    EXPECT_EQ(IntToStr(-255, s), L"-255");
    // Base 10 keeps the sign, whereas base 16 shows the 32-bit pattern of -1.
    EXPECT_EQ(IntToStr(-1, s, 16), L"ffffffff");
    EXPECT_EQ(IntToStr(5, s, 2), L"101");
    EXPECT_EQ(IntToStr(0, s, 36), L"0");

    wchar_t colour[9];
    // The low byte 56 is red and comes first, then 34 and 12, the reverse of the hex literal.
    ColorToHtmlText(0x00123456, colour); // COLORREF: red in the low byte
    EXPECT_STREQ(colour, L"#563412");

    wchar_t wide[4];
    // Four cells take three characters and the terminator, so "yz" and the 'x' are dropped.
    AsciiToWide(wide, "ab\xE9xyz");
    EXPECT_EQ(wide[0], L'a');
    EXPECT_EQ(unsigned(wide[2]) & 0xFFFF, 0xFFE9u); // sign-extended
    EXPECT_EQ(wide[3], 0);
}

TEST(StringObjects, TrimReplaceSplit) {
    std::wstring s = L"  a b  ";
    TrimCharStr(s, L' ');
    EXPECT_EQ(s, L"a b");
    std::vector<std::wstring> list = {L" x ", L"   ", L"y"};
    TrimAllStr(list);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"x", L"", L"y"}));

    // Replaced text is not searched again, or "a" to "aa" would not end. An empty search text
    // matches nothing.
    struct {
        const wchar_t *text, *from, *to, *expected;
        size_t count;
    } replaces[] = {
        {L"aaa", L"a", L"aa", L"aaaaaa", 3},
        {L"abab", L"ab", L"", L"", 2},
        {L"xyz", L"", L"q", L"xyz", 0},
        {L"a.b.c", L".", L"\\", L"a\\b\\c", 2},
    };
    for (auto& c : replaces) {
        std::wstring text = c.text;
        EXPECT_EQ(ReplaceAllStr(text, c.from, c.to), c.count) << c.text;
        EXPECT_EQ(text, c.expected);
    }

    // The list is appended to, and the result is its total size: "kept" plus four pieces, two of
    // them empty, make 5.
    std::vector<std::wstring> parts = {L"kept"};
    EXPECT_EQ(SplitToVector(L"a,,b,", L',', parts), 5u);
    EXPECT_EQ(parts, (std::vector<std::wstring>{L"kept", L"a", L"", L"b", L""}));
    parts.clear();
    EXPECT_EQ(SplitToVector(L"", L',', parts), 0u);
    EXPECT_EQ(SplitToVector(L"one", L',', parts), 1u);

    std::set<std::wstring> set;
    // The second "b" merges with the first and the trailing separator adds an empty entry, which
    // leaves 3.
    EXPECT_EQ(SplitToSet(L"b,a,b,", L',', set), 3u);
    EXPECT_EQ(set, (std::set<std::wstring>{L"", L"a", L"b"}));
}

} // namespace
