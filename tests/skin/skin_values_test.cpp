/*
 * Pins down how attribute text of a skin becomes numbers, colours, booleans and names. The cases
 * fix what malformed text does: some parsers report failure, others fall back to a value.
 */
#include "skin/skin_values.h"

#include <gtest/gtest.h>

#include <climits>

TEST(SkinValues, RectanglesAndPairs) {
    // Numbers too large for 32 bits stop at the limits, a missing number between commas reads as
    // 0, and text after the fourth number is ignored.
    const struct {
        const wchar_t* text;
        bool ok;
        int32_t a, b, c, d;
    } cases[] = {
        {L"1,2,3,4", true, 1, 2, 3, 4},
        {L"10, -20,  30,\t40", true, 10, -20, 30, 40},
        {L"1,2,3", false, 1, 2, 3, 0},   // a missing comma fails, the values read stay
        {L"1 2,3,4", false, 1, 0, 0, 0}, // a blank is no separator
        {L"1,2,3,4,5", true, 1, 2, 3, 4},
        {L",,,", true, 0, 0, 0, 0},
        {L"99999999999,-99999999999,0,0", true, INT32_MAX, INT32_MIN, 0, 0},
        {L"", false, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // Starting at 0 shows which values a failed parse never reached.
        int32_t a = 0, b = 0, cc = 0, d = 0;
        EXPECT_EQ(ParseRect(c.text, a, b, cc, d), c.ok) << c.text;
        EXPECT_EQ(a, c.a) << c.text;
        EXPECT_EQ(b, c.b) << c.text;
        EXPECT_EQ(cc, c.c) << c.text;
        EXPECT_EQ(d, c.d) << c.text;
    }
    int32_t x = 7, y = 7;
    EXPECT_TRUE(ParsePair(L"20, 80", x, y));
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 80);
    EXPECT_FALSE(ParsePair(L"20", x, y));
}

TEST(SkinValues, ColoursChangeOnlyForHexadecimalText) {
    // Text is red first, but the value keeps red in the low byte: #123456 gives 0x563412. Short
    // text is not widened digit by digit; #fff reads as 000FFF, hence 0xFF0F00.
    const struct {
        const wchar_t* text;
        bool ok;
        uint32_t colour;
    } cases[] = {
        {L"#FF0000", true, 0x0000FF}, {L"00ff00", true, 0x00FF00},   {L"#123456", true, 0x563412},
        {L"#fff", true, 0xFF0F00},    {L"red", false, 0xABCDEF},     {L"#", false, 0xABCDEF},
        {L"", false, 0xABCDEF},       {L"#12345G", false, 0xABCDEF}, {L"#1234567", false, 0xABCDEF},
    };
    for (const auto& c : cases) {
        // A start value that no good case yields, so a failed parse must leave it alone.
        uint32_t colour = 0xABCDEF;
        EXPECT_EQ(ParseColor(c.text, colour), c.ok) << c.text;
        EXPECT_EQ(colour, c.colour) << c.text;
    }
    // b and a are hexadecimal digits but g is not, so the default comes back.
    EXPECT_EQ(ParseColorDef(L"bag", 5u), 5u);
    EXPECT_EQ(ColorToText(0x563412), L"#123456");
    uint32_t back = 0;
    // Each byte is below 0x10, so the text needs its leading zeros (#0C0B0A) to survive the round
    // trip.
    ASSERT_TRUE(ParseColor(ColorToText(0x0A0B0C), back));
    EXPECT_EQ(back, 0x0A0B0Cu);
}

TEST(SkinValues, BooleansIntegersAndNames) {
    EXPECT_TRUE(ParseSkinBool(L"TRUE"));
    EXPECT_TRUE(ParseSkinBool(L"true"));
    EXPECT_TRUE(ParseSkinBool(L"1"));
    // Only the word true, in either case shown, and exactly 1 count; 01 is not read as a number.
    EXPECT_FALSE(ParseSkinBool(L"yes"));
    EXPECT_FALSE(ParseSkinBool(L"01"));
    // Leading blanks are skipped and reading ends at the first character that is no digit.
    EXPECT_EQ(ParseSkinInt(L"  -42px"), -42);
    EXPECT_EQ(ParseSkinInt(L"abc"), 0);
    EXPECT_EQ(ParseSkinInt(L"99999999999"), INT32_MAX);
    EXPECT_TRUE(SkinNameEqual(L"BgColor", L"BGCOLOR"));
    EXPECT_FALSE(SkinNameEqual(L"BgColor", L"BgColour"));
}
