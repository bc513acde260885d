#pragma once

// Text helpers on terminated wide (UTF-16) and narrow strings and on string objects. No windows.h, so
// that byte parsers can use them; nothing here assumes a two-byte wchar_t.
//
// Fixed-size arrays are filled only through the bounded copies and appends below. `size` is always the
// destination array's size in elements, terminator included: the result is terminated and at most
// size - 1 long. A size of 0 writes nothing. The array overloads take the size from the type.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Copy up to size - 1 elements.
void StrCopyW(wchar_t* destination, size_t size, const wchar_t* text);
void StrCopyA(char* destination, size_t size, const char* text);
// Copy at most n elements (n limited to size - 1), stopping early at the text's end; the number copied.
size_t StrCopyNW(wchar_t* destination, size_t size, const wchar_t* text, size_t n);
size_t StrCopyNA(char* destination, size_t size, const char* text, size_t n);
// As StrCopyNA; a negative n copies nothing and leaves the destination empty.
size_t StrCopyNClampA(char* destination, size_t size, const char* text, ptrdiff_t n);
// Append to the terminated text already in the array, stopping at size - 1.
wchar_t* StrCatW(wchar_t* destination, size_t size, const wchar_t* text);
void StrCatA(char* destination, size_t size, const char* text);

template <size_t N>
void StrCopyW(wchar_t (&destination)[N], const wchar_t* text) {
    StrCopyW(destination, N, text);
}
template <size_t N>
void StrCopyA(char (&destination)[N], const char* text) {
    StrCopyA(destination, N, text);
}
template <size_t N>
size_t StrCopyNW(wchar_t (&destination)[N], const wchar_t* text, size_t n) {
    return StrCopyNW(destination, N, text, n);
}
template <size_t N>
size_t StrCopyNA(char (&destination)[N], const char* text, size_t n) {
    return StrCopyNA(destination, N, text, n);
}
template <size_t N>
size_t StrCopyNClampA(char (&destination)[N], const char* text, ptrdiff_t n) {
    return StrCopyNClampA(destination, N, text, n);
}
template <size_t N>
wchar_t* StrCatW(wchar_t (&destination)[N], const wchar_t* text) {
    return StrCatW(destination, N, text);
}
template <size_t N>
void StrCatA(char (&destination)[N], const char* text) {
    StrCatA(destination, N, text);
}

// In-place edits of a terminated text.
void ReplaceCharW(wchar_t* text, wchar_t from, wchar_t to);
void RemoveCharW(wchar_t* text, wchar_t c);
void RemoveCharA(char* text, char c);
// Removes c from both ends; what remains moves to the start.
void TrimCharW(wchar_t* text, wchar_t c);
// Removes trailing characters found in set; a null text or set does nothing.
void TrimRightCharsW(wchar_t* text, const wchar_t* set);
// A-Z become a-z; nothing else changes.
void ToLowerW(wchar_t* text);
std::wstring ToLowerStr(std::wstring_view text);

// The first character not in set (the terminator when all are).
const wchar_t* SkipCharsW(const wchar_t* text, const wchar_t* set);
// First position of needle, A-Z equal to a-z; an empty needle matches at the start; null when absent.
const wchar_t* StrStrNoCaseW(const wchar_t* text, const wchar_t* needle);
// First position of needle that starts within the first n characters of text (the match itself may run
// on past n, so text is terminated); an empty needle gives text; null when absent or n < 1.
const char* StrStrNA(const char* text, ptrdiff_t n, const char* needle);
inline wchar_t* SkipCharsW(wchar_t* text, const wchar_t* set) {
    return const_cast<wchar_t*>(SkipCharsW(const_cast<const wchar_t*>(text), set));
}
inline wchar_t* StrStrNoCaseW(wchar_t* text, const wchar_t* needle) {
    return const_cast<wchar_t*>(StrStrNoCaseW(const_cast<const wchar_t*>(text), needle));
}

// Equal ignoring case, as the runtime's wide case-insensitive comparison sees it.
bool StrEqualNoCase(const wchar_t* a, const wchar_t* b);
// text ends with suffix, compared as StrEqualNoCase does; false when the suffix is longer.
bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix);

// Non-empty and only 0-9.
bool IsAllDigitsW(const wchar_t* text);
bool IsHexDigitA(char c);
// 0-15 for 0-9, a-f, A-F; 0 for anything else.
int HexDigitValueA(char c);
// Optional '+' or '-', then decimal digits up to the first non-digit; no digits give 0.
int ParseSignedIntW(const wchar_t* text);
// Optional '-', then decimal digits; value is 0 without digits. Returns the position after the digits.
const char* ParseSignedIntA(const char* text, int& value);

// Widens each byte to one unit; bytes above 127 are sign-extended, so use it for ASCII names only.
void AsciiToWide(wchar_t* destination, size_t size, const char* text);
template <size_t N>
void AsciiToWide(wchar_t (&destination)[N], const char* text) {
    AsciiToWide(destination, N, text);
}
// The value as text in radix 2-36, lower-case letters. Radix 10 is signed; other radixes show the 32-bit
// pattern, as the runtime's integer-to-text conversion does. Returns out.
std::wstring& IntToStr(int value, std::wstring& out, int radix = 10);
// "#RRGGBB" of a colour value (red in the low byte); the destination holds at least 9 characters.
void ColorToHtmlText(uint32_t colour, wchar_t* destination, size_t size);
template <size_t N>
void ColorToHtmlText(uint32_t colour, wchar_t (&destination)[N]) {
    static_assert(N >= 9);
    ColorToHtmlText(colour, destination, N);
}

// String objects.
void TrimCharStr(std::wstring& text, wchar_t c);
// TrimCharStr with ' ' on every string of the list.
void TrimAllStr(std::vector<std::wstring>& list);
// Replaces every occurrence of from (non-empty) by to; an inserted text is never searched again.
// Returns the number of replacements.
size_t ReplaceAllStr(std::wstring& text, std::wstring_view from, std::wstring_view to);
// Appends the parts between separators: empty parts are kept, a trailing separator adds an empty last
// part, an empty text adds nothing. Returns the container's size.
size_t SplitToVector(std::wstring_view text, wchar_t separator, std::vector<std::wstring>& list);
size_t SplitToSet(std::wstring_view text, wchar_t separator, std::set<std::wstring>& set);
