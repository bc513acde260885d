/*
 * Turns text with right-to-left characters into the order in which it is drawn from left to right.
 * ReorderRtlText reverses the whole string, then goes word by word and turns left-to-right runs
 * back.
 */
#include "MPShared/display/rtl_text.h"

#include <algorithm>

namespace {

wchar_t Mirror(wchar_t ch) {
    switch (ch) {
    case L'(': return L')';
    case L')': return L'(';
    case L'[': return L']';
    case L']': return L'[';
    case L'{': return L'}';
    case L'}': return L'{';
    default: return ch;
    }
}

// Reversed with every bracket mirrored, the middle one of an odd length included.
void ReverseMirrored(wchar_t* first, wchar_t* last) {
    std::reverse(first, last);
    std::transform(first, last, first, Mirror);
}

bool IsSeparator(wchar_t ch) {
    return ch == L' ' || ch == L'\t' || ch == L'\n' || uint32_t(ch) == 0x2028;
}

// A run of brackets and punctuation alone takes the direction of the right-to-left text it touches,
// so it stays as the reversal left it.
bool HasLetterOrDigit(std::wstring_view run) {
    return std::any_of(run.begin(), run.end(), [](wchar_t ch) {
        const uint32_t c = uint32_t(ch);
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
    });
}

} // namespace

// The Unicode blocks for Hebrew and Arabic; the digits 0 to 9 lie outside, so numbers are turned
// back like Latin words.
bool IsRtlChar(wchar_t ch) {
    const uint32_t c = uint32_t(ch);
    return c >= 0x0590 && c <= 0x06FF;
}

// At least 1 for text that is not empty; rtl may be null.
size_t GetDirectionRun(std::wstring_view text, bool* rtl) {
    if (text.empty()) {
        if (rtl)
            *rtl = false;
        return 0;
    }
    const bool first = IsRtlChar(text[0]);
    size_t n = 1;
    while (n < text.size() && IsRtlChar(text[n]) == first)
        ++n;
    if (rtl)
        *rtl = first;
    return n;
}

void ReorderRtlText(std::wstring& text) {
    if (std::none_of(text.begin(), text.end(), IsRtlChar))
        return;
    // With capitals as right-to-left letters, "AB (cd)" becomes "(dc) BA" here and "(cd) BA" after
    // the loop: the second mirroring restores the brackets.
    ReverseMirrored(text.data(), text.data() + text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        if (IsSeparator(text[pos])) {
            // Tabs and line breaks become spaces one for one, so the length stays the same.
            text[pos++] = L' ';
            continue;
        }
        size_t end = pos;
        while (end < text.size() && !IsSeparator(text[end]))
            ++end;
        bool rtl = false;
        const size_t run = GetDirectionRun(std::wstring_view(text).substr(pos, end - pos), &rtl);
        if (!rtl && HasLetterOrDigit(std::wstring_view(text).substr(pos, run)))
            ReverseMirrored(text.data() + pos, text.data() + pos + run);
        pos = end;
    }
}
