/*
 * Checks day numbering, the leap year rule and the play time text, mostly with tables of inputs
 * and expected results.
 */
#include "base/dates.h"

#include <gtest/gtest.h>

namespace {

TEST(DateToDayNumber, CountsDaysFromTheYear2000ByItsOwnFormula) {
    // Day 1 is 1 January 2000, so 1 March 2000 is 31 + 29 + 1 = 61. Months outside 1 to 12 give 0.
    const struct {
        int month, day, year, number;
    } cases[] = {
        {1, 1, 2000, 1},
        {3, 1, 2000, 61}, // 2000 is a leap year
        {3, 1, 2004, 4 * 365 + 1 + 1 + 60},
        {12, 31, 2001, 365 + 31 + 334},
        {3, 1, 2100, 100 * 365 + 25 - 1 + 1 + 59}, // 2100 is not
        {3, 1, 1999, -365 + 1 + 59},               // before 2000 the divisions truncate towards zero
        {13, 1, 2004, 0},
        {0, 1, 2004, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateToDayNumber(c.month, c.day, c.year), c.number)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(IsLeapYear, FollowsTheGregorianRule) {
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_TRUE(IsLeapYear(2024));
    // Divisible by 100 but not by 400, so not a leap year, unlike 2000.
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_FALSE(IsLeapYear(2023));
    EXPECT_FALSE(IsLeapYear(2100));
}

TEST(FormatPlayTime, ShowsHoursOnlyFromOneHourOn) {
    // Milliseconds are cut off, not rounded: 3,599,999 ms stays 59:59. Minutes are padded to two
    // digits, hours are not.
    const struct {
        int ms;
        const wchar_t* text;
    } cases[] = {
        {0, L"00:00"},           {999, L"00:00"},         {61'000, L"01:01"},        {3'599'999, L"59:59"},
        {3'600'000, L"1:00:00"}, {3'661'000, L"1:01:01"}, {36'000'000, L"10:00:00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatPlayTime(c.ms), c.text) << c.ms;
}

} // namespace
