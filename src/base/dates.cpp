/*
 * Turns calendar dates into comparable day numbers and formats tick counts and play times.
 */
#include "base/dates.h"

#include <windows.h>

#include "base/fmt_str.h"

#include <iterator>

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateToDayNumber(int month, int day, int year) {
    static constexpr int kDaysBefore[2][12] = {{0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
                                               {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335}};
    if (month < 1 || month > 12)
        return 0;
    const int y = year - 2000;
    // 1 March 2024 has y = 24: 8760 + 6 - 0 + 0 + 1 + 60 = 8827. Stored numbers are compared with
    // these, so the formula must not change.
    return y * 365 + y / 4 - y / 100 + y / 400 + day + kDaysBefore[IsLeapYear(y)][month - 1];
}

int GetTodayDayNumber() {
    SYSTEMTIME now;
    GetLocalTime(&now);
    return DateToDayNumber(now.wMonth, now.wDay, now.wYear);
}

// The tick count wraps after about 49.7 days, and the seconds then start from 0 again.
unsigned GetTickSeconds() {
    return GetTickCount() / 1000;
}

std::wstring FormatPlayTime(int milliseconds) {
    // Fractions of a second are dropped: 3725000 ms is 3725 s and gives "1:02:05".
    const int s = milliseconds / 1000, h = s / 3600;
    wchar_t text[32];
    if (h == 0)
        FormatStr(text, std::size(text), L"%02d:%02d", s / 60, s % 60);
    else
        FormatStr(text, std::size(text), L"%d:%02d:%02d", h, s / 60 % 60, s % 60);
    return text;
}
