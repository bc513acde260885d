/*
 * Tests the update check in three parts: parsing and ordering version numbers, reading the version
 * file, and deciding by the stored date whether a new check is due. The first two work on values
 * in memory. The date tests go through a settings file in a temporary folder, which the functions
 * under test reach without being handed it.
 */
#include "MPShared/online/version_check.h"

#include "base/fmt_str.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <string>

namespace {

TEST(VersionNumberTest, ParsesLikeTheFormatAndComparesPartByPart) {
    struct Case {
        const wchar_t* text;
        bool parses;
        VersionNumber expected;
    };
    // Major and minor are required and the build defaults to 0. Leading blanks and trailing text
    // are accepted, but a blank before the dot is not. A number too large for an int stops at
    // 2147483647.
    const Case cases[] = {
        {L"6.8.429", true, {6, 8, 429}},
        {L"6.8", true, {6, 8, 0}},
        {L" 7.0.1beta", true, {7, 0, 1}},
        {L"6.9.x", true, {6, 9, 0}},
        {L"-1.2", true, {-1, 2, 0}},
        {L"6", false, {}},
        {L"6.", false, {}},
        {L"6 .8", false, {}},
        {L"", false, {}},
        {L"v6.8", false, {}},
        {L"99999999999.1", true, {2147483647, 1, 0}},
    };
    for (const Case& c : cases) {
        // Starting from ones shows that a missing build is set to 0 and not just left alone.
        VersionNumber number{1, 1, 1};
        EXPECT_EQ(number.Parse(c.text), c.parses) << c.text;
        if (c.parses) {
            EXPECT_EQ(number.major, c.expected.major) << c.text;
            EXPECT_EQ(number.minor, c.expected.minor) << c.text;
            EXPECT_EQ(number.build, c.expected.build) << c.text;
        }
    }

    const VersionNumber own = GetProgramVersion();
    EXPECT_EQ(own.major * 1000000 + own.minor * 1000 + own.build, 6008429);
    struct Order {
        VersionNumber version;
        bool newer;
    };
    // These rows are relative to 6.8.429, so they change with the program's version. 6.7.9999 is
    // the telling one: packed as above it makes 6016999, more than 6008429, yet it is older
    // because the minor part decides first.
    const Order orders[] = {
        {{6, 8, 0}, false}, {{6, 9, 0}, true},     {{6, 8, 429}, false},  {{6, 8, 430}, true},
        {{7, 0, 0}, true},  {{5, 99, 999}, false}, {{6, 7, 9999}, false},
    };
    for (const Order& o : orders)
        EXPECT_EQ(o.version.IsNewerThan(own), o.newer)
            << o.version.major << "." << o.version.minor << "." << o.version.build;
}

TEST(VersionInfoTest, ReadsTheFileAndRefusesWhatIsMissing) {
    VersionInfo info;
    ASSERT_TRUE(ReadVersionInfo(R"(<?xml version="1.0" encoding="utf-8"?>
<tunestrandinfo><curversion version="6.9" NewVerDlPage="https://example.org/get">
<feature>Faster search
Better displays</feature></curversion><curversion version="9.9.9"/></tunestrandinfo>)",
                                info));
    // The first curversion element counts; the 9.9.9 in the second is ignored.
    EXPECT_EQ(info.version.major, 6);
    EXPECT_EQ(info.version.minor, 9);
    EXPECT_EQ(info.version.build, 0);
    EXPECT_EQ(info.downloadPage, L"https://example.org/get");
    EXPECT_EQ(info.features, L"Faster search\nBetter displays");

    const char* refused[] = {
        R"(<?xml version="1.0"?><TunestrandInfo><curversion version="7.0.0"/></TunestrandInfo>)",
        R"(<?xml version="1.0"?><tunestrandinfo><version version="7.0.0"/></tunestrandinfo>)",
        R"(<?xml version="1.0"?><tunestrandinfo><curversion Version="7.0.0"/></tunestrandinfo>)",
        R"(<?xml version="1.0"?><tunestrandinfo><curversion version="7"/></tunestrandinfo>)",
        R"(<?xml version="1.0"?><tunestrandinfo><curversion version="7.0.0">)",
        "",
    };
    for (const char* xml : refused) {
        VersionInfo kept;
        // A marker in the output shows that a refused file leaves the caller's data untouched.
        // Element and attribute names must match in case too.
        kept.downloadPage = L"kept";
        EXPECT_FALSE(ReadVersionInfo(xml, kept)) << xml;
        EXPECT_EQ(kept.downloadPage, L"kept") << xml;
    }
}

class VersionCheckDayTest : public testing::Test {
protected:
    VersionCheckDayTest() { m_profile->Open((m_folder / L"settings.ini").c_str(), L"Tunestrand"); }

    // The local date that many days from today, as the setting stores it.
    static std::wstring DaysFromToday(int days) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        FILETIME time;
        SystemTimeToFileTime(&now, &time);
        ULARGE_INTEGER ticks{{time.dwLowDateTime, time.dwHighDateTime}};
        // A day is 24 * 3600 seconds of 10,000,000 ticks. A negative product wraps in the unsigned
        // sum and so subtracts. Local time goes through both conversions as if it were UTC, so no
        // zone shift appears.
        ticks.QuadPart += days * 864000000000LL;
        time = {ticks.LowPart, ticks.HighPart};
        SYSTEMTIME day;
        FileTimeToSystemTime(&time, &day);
        wchar_t text[32];
        FormatStr(text, std::size(text), L"%d-%d-%d", day.wYear, day.wMonth, day.wDay);
        return text;
    }
    void Store(const std::wstring& value) {
        ASSERT_TRUE(m_profile->WriteBase64String(L"Tunestrand", L"CheckVerTime", value.c_str()));
    }

    // Declared before the profile, so the folder is there first and outlives it.
    TempFolder m_folder;
    ProgramWide<CProfile> m_profile;
};

TEST_F(VersionCheckDayTest, ChecksWhenTheLastCheckIsMoreThanAWeekAway) {
    EXPECT_TRUE(IsVersionCheckDue());
    // The distance counts in both directions: exactly 7 days is not yet due, 8 days is, even when
    // the stored date lies in the future.
    const struct {
        int days;
        bool due;
    } days[] = {{0, false}, {-7, false}, {-8, true}, {-400, true}, {7, false}, {8, true}};
    for (const auto& d : days) {
        Store(DaysFromToday(d.days));
        EXPECT_EQ(IsVersionCheckDue(), d.due) << d.days;
    }
    for (const wchar_t* unreadable : {L"", L"2024-5", L"yesterday", L"2024-13-1"}) {
        Store(unreadable);
        EXPECT_TRUE(IsVersionCheckDue()) << unreadable;
    }

    // This replaces the unreadable date left by the loop, so the check is no longer due.
    WriteCheckVersionTime();
    EXPECT_FALSE(IsVersionCheckDue());
    wchar_t stored[64] = {};
    m_profile->GetBase64String(L"Tunestrand", L"CheckVerTime", L"", stored, 64);
    EXPECT_EQ(std::wstring(stored), DaysFromToday(0));
    // Stored protected, not as plain text.
    EXPECT_EQ(m_profile->GetString(L"Tunestrand", L"CheckVerTime", L"none"), L"none");
}

} // namespace
