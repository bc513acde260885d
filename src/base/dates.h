#pragma once

// Day numbers for the ages of caches and update checks, seconds since system start, and play times.

#include <string>

// Days counted from the year 2000 by the program's own formula, which stored day numbers depend on:
// y = year - 2000; y * 365 + y / 4 - y / 100 + y / 400 (truncating) + day + the days of the months
// before (leap years by IsLeapYear(y)). 0 for a month outside 1-12.
int DateToDayNumber(int month, int day, int year);
// Gregorian rule: divisible by 4 and not by 100, or by 400.
bool IsLeapYear(int year);
// DateToDayNumber of today's local date.
int GetTodayDayNumber();
// Milliseconds since system start divided by 1000.
unsigned GetTickSeconds();

// "mm:ss" below one hour, else "h:mm:ss".
std::wstring FormatPlayTime(int milliseconds);
