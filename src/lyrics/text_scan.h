#pragma once

// Small scanners over text views of any character type, shared by the lyrics readers. ASCII letters
// compare without case; nothing here depends on the width of wchar_t or on the locale.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lyrics_text {

template <class Char>
constexpr uint32_t Unit(Char c) {
    if constexpr (sizeof(Char) == 1)
        return uint8_t(c);
    else
        return uint32_t(c);
}

template <class Char>
constexpr uint32_t AsciiLower(Char c) {
    uint32_t u = Unit(c);
    return u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u;
}

template <class Char>
constexpr bool IsDigit(Char c) {
    return Unit(c) >= '0' && Unit(c) <= '9';
}

template <class Char>
constexpr bool IsLineEnd(Char c) {
    return Unit(c) == '\r' || Unit(c) == '\n';
}

template <class Char>
constexpr bool IsBlank(Char c) {
    return Unit(c) == ' ' || Unit(c) == '\t';
}

// text[pos...] starts with the ASCII needle, case ignored.
template <class Char>
bool StartsWithNoCase(std::basic_string_view<Char> text, size_t pos, std::string_view needle) {
    if (pos > text.size() || text.size() - pos < needle.size())
        return false;
    for (size_t i = 0; i < needle.size(); ++i)
        if (AsciiLower(text[pos + i]) != AsciiLower(needle[i]))
            return false;
    return true;
}

// First position at or after from where the ASCII needle matches, case ignored; npos when none. An
// empty needle matches at from.
template <class Char>
size_t FindNoCase(std::basic_string_view<Char> text, std::string_view needle, size_t from = 0) {
    if (needle.empty())
        return from <= text.size() ? from : std::basic_string_view<Char>::npos;
    for (size_t i = from; i + needle.size() <= text.size(); ++i)
        if (AsciiLower(text[i]) == AsciiLower(needle[0]) && StartsWithNoCase(text, i, needle))
            return i;
    return std::basic_string_view<Char>::npos;
}

template <class Char>
size_t SkipBlanks(std::basic_string_view<Char> text, size_t pos) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    return pos;
}

// Decimal digits from pos; pos moves past them and digits counts them. The value stops growing near
// 10^12, far beyond any time yet small enough that hours in milliseconds stay within 64 bits.
template <class Char>
int64_t ParseDigits(std::basic_string_view<Char> text, size_t& pos, int* digits = nullptr) {
    int64_t value = 0;
    int n = 0;
    for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++n)
        if (value < 100000000000)
            value = value * 10 + (Unit(text[pos]) - '0');
    if (digits)
        *digits = n;
    return value;
}

// An optional '+' or '-' (plus only when allowPlus), then digits; no digits give 0.
template <class Char>
int64_t ParseSigned(std::basic_string_view<Char> text, size_t& pos, int* digits = nullptr,
                    bool allowPlus = true) {
    bool negative = false;
    if (pos < text.size() && (Unit(text[pos]) == '-' || (allowPlus && Unit(text[pos]) == '+'))) {
        negative = Unit(text[pos]) == '-';
        ++pos;
    }
    int64_t value = ParseDigits(text, pos, digits);
    return negative ? -value : value;
}

// The decimal value of a text, after leading blanks; 0 without digits. Saturates to 32 bits.
template <class Char>
int32_t ParseInt32(std::basic_string_view<Char> text) {
    size_t pos = SkipBlanks(text, 0);
    int64_t v = ParseSigned(text, pos);
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : int32_t(v);
}

} // namespace lyrics_text
