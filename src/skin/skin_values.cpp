/*
 * Converts skin text into integers, colours and booleans, and colours back into text. ReadInt is
 * the shared number reader: it moves the caller's position past what it used, which lets ParseInts
 * check for a comma between numbers for ParseRect and ParsePair. Letter case is folded for ASCII
 * alone, so results do not depend on the locale.
 */
#include "skin/skin_values.h"

#include <climits>

namespace {

wchar_t AsciiLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c;
}

void SkipBlanks(std::wstring_view text, size_t& pos) {
    while (pos < text.size() && (text[pos] == L' ' || text[pos] == L'\t'))
        ++pos;
}

// An optional sign and the digits that follow; saturates beyond 32 bits.
int32_t ReadInt(std::wstring_view text, size_t& pos) {
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+'))
        negative = text[pos++] == L'-';
    int64_t value = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
        // Adding stops once the value is past 32 bits, so 64 bits cannot overflow, but the
        // remaining digits are still skipped and the position ends behind the number.
        if (value <= INT32_MAX)
            value = value * 10 + (text[pos] - L'0');
        ++pos;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX)
        return INT32_MAX;
    if (value < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(value);
}

// Each value is stored as soon as it is read: "10 20" sets the first to 10 and fails on the
// missing comma. An absent number reads as 0, and text after the last one is ignored.
bool ParseInts(std::wstring_view text, int32_t* const* values, size_t count) {
    size_t pos = 0;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != L',')
                return false;
            ++pos;
        }
        SkipBlanks(text, pos);
        *values[i] = ReadInt(text, pos);
        SkipBlanks(text, pos);
    }
    return true;
}

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    c = AsciiLower(c);
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    return -1;
}

} // namespace

bool ParseRect(std::wstring_view text, int32_t& a, int32_t& b, int32_t& c, int32_t& d) {
    int32_t* const values[] = {&a, &b, &c, &d};
    return ParseInts(text, values, 4);
}

bool ParsePair(std::wstring_view text, int32_t& a, int32_t& b) {
    int32_t* const values[] = {&a, &b};
    return ParseInts(text, values, 2);
}

bool ParseColor(std::wstring_view text, uint32_t& colour) {
    if (!text.empty() && text[0] == L'#')
        text.remove_prefix(1);
    if (text.empty() || text.size() > 6)
        return false;
    uint32_t rgb = 0;
    for (wchar_t c : text) {
        const int digit = HexValue(c);
        if (digit < 0)
            return false;
        rgb = rgb << 4 | static_cast<uint32_t>(digit);
    }
    // Swaps red and blue: "#FF8000" gives 0x0080FF. Fewer digits fill from the right, so "#FF" is
    // pure blue, 0xFF0000.
    colour = (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
    return true;
}

uint32_t ParseColorDef(std::wstring_view text, uint32_t defaultColour) {
    // ParseColor leaves its argument alone on failure, so the default survives.
    ParseColor(text, defaultColour);
    return defaultColour;
}

std::wstring ColorToText(uint32_t colour) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    // Red is the lowest byte, so 0x0080FF comes out as "#FF8000"; the top byte is dropped.
    const uint8_t bytes[] = {static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8),
                             static_cast<uint8_t>(colour >> 16)};
    std::wstring text = L"#";
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

bool ParseSkinBool(std::wstring_view text) {
    return text == L"1" || SkinNameEqual(text, L"TRUE");
}

int32_t ParseSkinInt(std::wstring_view text) {
    size_t pos = 0;
    SkipBlanks(text, pos);
    return ReadInt(text, pos);
}

bool SkinNameEqual(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    }
    return true;
}
