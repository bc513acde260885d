#include "base/fmt_str.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::wstring Format(const wchar_t* format, ...) {
    wchar_t buffer[512];
    va_list args;
    va_start(args, format);
    int n = FormatStrV(buffer, std::size(buffer), format, args);
    va_end(args);
    EXPECT_GE(n, 0) << format;
    return buffer;
}

std::wstring Widen(const char* text) {
    return std::wstring(text, text + std::strlen(text));
}

struct Case {
    const wchar_t* expected;
    std::wstring actual;
};

TEST(FmtStr, ConversionsFollowTheWideRuntime) {
    const wchar_t* pointer = sizeof(void*) == 8 ? L"00000000001234AB" : L"001234AB";
    const Case cases[] = {
        // Text: in a wide format %s is wide and %S narrow.
        {L"abc", Format(L"%s", L"abc")},
        {L"abc", Format(L"%ls", L"abc")},
        {L"abc", Format(L"%ws", L"abc")},
        {L"abc", Format(L"%S", "abc")},
        {L"abc", Format(L"%hs", "abc")},
        {L"abc", Format(L"%lS", L"abc")},
        {L"[  abc][abc  ]", Format(L"[%5s][%-5S]", L"abc", "abc")},
        {L"[ab][ab][]", Format(L"[%.2s][%.2S][%.0s]", L"abcd", "abcd", L"x")},
        {L"[   ab]", Format(L"[%5.2s]", L"abcd")},
        {L"[00ab]", Format(L"[%04s]", L"ab")},
        {L"[ab][ab]", Format(L"[%.*s][%.*S]", 2, L"abc", 2, "abc")},
        {L"(null)(null)", Format(L"%s%S", static_cast<wchar_t*>(nullptr), static_cast<char*>(nullptr))},
        // Characters.
        {L"xy", Format(L"%c%C", L'x', 'y')},
        {L"xy", Format(L"%lc%hc", L'x', 'y')},
        {L"[  x][x  ]", Format(L"[%3c][%-3C]", L'x', 'x')},
        {L"\u20ac", Format(L"%c", 0x20ac)},
        // Integers.
        {L"42 -42 0", Format(L"%d %i %d", 42, -42, 0)},
        {L"-2147483648 2147483647", Format(L"%d %d", INT_MIN, INT_MAX)},
        {L"4294967295 ffffffff FFFFFFFF 37777777777",
         Format(L"%u %x %X %o", UINT_MAX, UINT_MAX, UINT_MAX, UINT_MAX)},
        {L"0xff 0XFF 010 0 0 0", Format(L"%#x %#X %#o %#x %#o %#.0o", 255, 255, 8, 0, 0, 0)},
        {L"1 1 ff", Format(L"%+u % u %+x", 1, 1, 255)},
        {L"+5 -5  5", Format(L"%+d %+d % d", 5, -5, 5)},
        {L"[   42][42   ][00042][-0042]", Format(L"[%5d][%-5d][%05d][%05d]", 42, 42, 42, -42)},
        {L"[  042][-042][][    ]", Format(L"[%5.3d][%.3d][%.0d][%4.0d]", 42, -42, 0, 0)},
        {L"[   42][42   ][  042]", Format(L"[%*d][%*d][%*.*d]", 5, 42, -5, 42, 5, 3, 42)},
        {L"[00042][  042]", Format(L"[%05d][%05.3d]", 42, 42)},
        {L"[42   ]", Format(L"[%-05d]", 42)},
        {L"4464 44 -1", Format(L"%hd %hhd %hd", 70000, 300, 0xffff)},
        {L"65535 255", Format(L"%hu %hhu", -1, -1)},
        {L"-9223372036854775808 18446744073709551615", Format(L"%lld %llu", LLONG_MIN, ULLONG_MAX)},
        {L"-9223372036854775808 ffffffffffffffff", Format(L"%I64d %I64x", LLONG_MIN, ULLONG_MAX)},
        {L"-1 4294967295", Format(L"%I32d %I32u", -1, UINT_MAX)},
        {L"-1 2147483647", Format(L"%ld %ld", -1L, 2147483647L)},
        {sizeof(size_t) == 8 ? L"18446744073709551615 -1" : L"4294967295 -1",
         Format(L"%Iu %zd", SIZE_MAX, static_cast<ptrdiff_t>(-1))},
        {L"9223372036854775807", Format(L"%jd", INTMAX_MAX)},
        {pointer, Format(L"%p", reinterpret_cast<void*>(0x1234AB))},
        // Floats, always with '.'.
        {L"3.141590 3.14 3", Format(L"%f %.2f %.0f", 3.14159, 3.14159, 3.14159)},
        {L"1.234568e+04 1.234568E+04", Format(L"%e %E", 12345.678, 12345.678)},
        {L"0.0001 1E-10 100000 1e+06", Format(L"%g %G %g %g", 0.0001, 1e-10, 100000.0, 1e6)},
        {L"[     2.718][2.718     ][-00003.500]",
         Format(L"[%10.3f][%-10.3f][%010.3f]", 2.71828, 2.71828, -3.5)},
        {L"+1.5 -1.5  1.5 3.", Format(L"%+.1f %+.1f % .1f %#.0f", 1.5, -1.5, 1.5, 3.0)},
        {L"[       inf][-inf]", Format(L"[%010f][%f]", HUGE_VAL, -HUGE_VAL)},
        {L"[   2.50]", Format(L"[%*.*f]", 7, 2, 2.5)},
        {L"1.25", Format(L"%.2Lf", 1.25L)},
        // The rest.
        {L"100%", Format(L"%d%%", 100)},
        {L"ab", Format(L"a%nb", static_cast<int*>(nullptr))},
        {L"%y %", Format(L"%y %")},
        {L"a%5", Format(L"a%5")},
        {L"no conversions", Format(L"no conversions")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// Integer conversions against the C library's narrow formatter, except where that one strays from the
// standard: it gives unsigned numbers a sign or blank and drops the 0 of %#.0o for zero.
TEST(FmtStr, IntegersMatchTheCLibrary) {
    const char* flagSets[] = {"", "-", "+", " ", "#", "0", "-0", "+0", "#0", "- #"};
    const char* sizes[] = {"", ".0", ".3", "8", "8.3", "1"};
    const char conversions[] = {'d', 'u', 'x', 'X', 'o'};
    const int values[] = {0, 1, -1, 42, -42, 255, INT_MAX, INT_MIN};
    for (const char* flags : flagSets) {
        for (const char* size : sizes) {
            for (char conv : conversions) {
                if (conv != 'd' && std::strpbrk(flags, "+ "))
                    continue;
                char narrow[32];
                std::snprintf(narrow, sizeof narrow, "%%%s%s%c", flags, size, conv);
                std::wstring format = Widen(narrow);
                for (int value : values) {
                    if (conv == 'o' && value == 0 && std::strchr(flags, '#') && std::strstr(size, ".0"))
                        continue;
                    char expected[64];
                    std::snprintf(expected, sizeof expected, narrow, value);
                    EXPECT_EQ(Format(format.c_str(), value), Widen(expected)) << narrow << " of " << value;
                }
            }
        }
    }
}

TEST(FmtStr, FloatsMatchTheCLibrary) {
    const char* formats[] = {"%f", "%.0f", "%.10f", "%12.4f", "%-12.4f|", "%012.4f", "%+f",    "% f", "%#.0f",
                             "%e", "%.2E", "%g",    "%.3g",   "%#g",      "%G",      "%15.7e", "%a",  "%.3A"};
    const double values[] = {0.0, -0.0, 1.0, -2.5, 0.1, 123456.789, 1e-5, 1e22, DBL_MAX, DBL_MIN, 0.5, 1.5};
    for (const char* format : formats) {
        for (double value : values) {
            char expected[512];
            std::snprintf(expected, sizeof expected, format, value);
            EXPECT_EQ(Format(Widen(format).c_str(), value), Widen(expected)) << format << " of " << value;
        }
    }
}

TEST(FmtStr, FloatsIgnoreTheLocalesDecimalPoint) {
    std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "German_Germany.1252") && !std::setlocale(LC_NUMERIC, "de-DE"))
        GTEST_SKIP() << "no German locale";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    std::wstring formatted = Format(L"%.2f %e %08.3f", 1.25, 1.5, -2.5);
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_STREQ(probe, "1,5") << "the locale did not change the C library's decimal point";
    EXPECT_EQ(formatted, L"1.25 1.500000e+00 -002.500");
}

TEST(FmtStr, NarrowTextAboveAsciiUsesTheSystemCodePage) {
    const char narrow[] = "caf\xe9 \xc4";
    wchar_t expected[16] = {};
    MultiByteToWideChar(CP_ACP, 0, narrow, -1, expected, 16);
    EXPECT_EQ(Format(L"%S|%C", narrow, '\xe9'),
              std::wstring(expected) + L"|" + std::wstring(expected + 3, 1));
}

TEST(FmtStr, BoundedOutputIsTerminatedAndReportsOverflow) {
    wchar_t buffer[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(FormatStr(buffer, 4, L"%s", L"abc"), 3);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(FormatStr(buffer, 4, L"%s", L"abcd"), -1);
    EXPECT_STREQ(buffer, L"abc");
    EXPECT_EQ(FormatStr(buffer, 1, L"ab"), -1);
    EXPECT_STREQ(buffer, L"");
    buffer[0] = L'x';
    EXPECT_EQ(FormatStr(buffer, 0, L"ab"), -1);
    EXPECT_EQ(buffer[0], L'x');
    EXPECT_EQ(FormatStr(buffer, 1, L""), 0);
}

TEST(FmtStr, BufferDoublesUntilTheTextFits) {
    CFmtStr empty(L"");
    EXPECT_EQ(empty.GetCapacity(), 256);
    EXPECT_EQ(empty.GetLength(), 0);

    std::wstring text(300, L'a');
    CFmtStr s(L"%s", text.c_str());
    EXPECT_EQ(s.GetCapacity(), 512);
    EXPECT_EQ(s.GetLength(), 300);
    EXPECT_EQ(std::wstring(s.GetText()), text);

    CFmtStr exact(L"%*d", 255, 1); // 255 characters and the terminator fill 256
    EXPECT_EQ(exact.GetCapacity(), 256);
    EXPECT_EQ(exact.GetLength(), 255);
}

void Reformat(CFmtStr& s, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    s.Format(format, args);
    va_end(args);
}

TEST(FmtStr, FormattingAgainKeepsTheGrownBuffer) {
    CFmtStr s(L"%*d", 300, 1);
    Reformat(s, L"%s-%d", L"x", 2);
    EXPECT_STREQ(s.GetText(), L"x-2");
    EXPECT_EQ(s.GetLength(), 3);
    EXPECT_EQ(s.GetCapacity(), 512);
}

TEST(FmtStr, TextsBeyondTheLimitBecomeAFixedMessage) {
    CFmtStr largest(L"%*d", 131071, 7);
    EXPECT_EQ(largest.GetCapacity(), 131072);
    EXPECT_EQ(largest.GetLength(), 131071);
    EXPECT_EQ(largest.GetText()[131070], L'7');

    CFmtStr tooLong(L"%*d", 131072, 7);
    EXPECT_EQ(tooLong.GetCapacity(), 131072);
    EXPECT_STREQ(tooLong.GetText(), L"Insufficient buffer space.");
    EXPECT_EQ(tooLong.GetLength(), 26);
}

} // namespace
