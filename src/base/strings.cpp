#include "base/strings.h"

#include <cstring>
#include <cwchar>

namespace {

template <class Char>
size_t CopyBounded(Char* destination, size_t size, const Char* text, size_t n) {
    if (size == 0)
        return 0;
    if (n > size - 1)
        n = size - 1;
    size_t i = 0;
    if (text)
        for (; i < n && text[i]; ++i)
            destination[i] = text[i];
    destination[i] = 0;
    return i;
}

template <class Char>
size_t Measure(const Char* text, size_t limit) {
    size_t n = 0;
    while (n < limit && text[n])
        ++n;
    return n;
}

template <class Char>
void Append(Char* destination, size_t size, const Char* text) {
    if (size == 0)
        return;
    size_t used = Measure(destination, size - 1);
    CopyBounded(destination + used, size - used, text, size);
}

template <class Char>
void RemoveChar(Char* text, Char c) {
    if (!text)
        return;
    Char* out = text;
    for (const Char* in = text; *in; ++in)
        if (*in != c)
            *out++ = *in;
    *out = 0;
}

wchar_t AsciiLower(wchar_t c) {
    return c >= L'A' && c <= L'Z' ? wchar_t(c - L'A' + L'a') : c;
}

bool InSet(wchar_t c, const wchar_t* set) {
    for (; *set; ++set)
        if (*set == c)
            return true;
    return false;
}

bool IsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// Digits after an optional sign; wraps instead of overflowing, as the runtime's conversions do.
template <class Char>
const Char* ParseDigits(const Char* p, int& value) {
    unsigned magnitude = 0;
    for (; *p >= '0' && *p <= '9'; ++p)
        magnitude = magnitude * 10u + unsigned(*p - '0');
    value = int(magnitude);
    return p;
}

int NoCaseCompareN(const wchar_t* a, const wchar_t* b, size_t n) {
#ifdef _WIN32
    return _wcsnicmp(a, b, n);
#else
    return wcsncasecmp(a, b, n);
#endif
}

} // namespace

void StrCopyW(wchar_t* destination, size_t size, const wchar_t* text) {
    CopyBounded(destination, size, text, size);
}
void StrCopyA(char* destination, size_t size, const char* text) {
    CopyBounded(destination, size, text, size);
}
size_t StrCopyNW(wchar_t* destination, size_t size, const wchar_t* text, size_t n) {
    return CopyBounded(destination, size, text, n);
}
size_t StrCopyNA(char* destination, size_t size, const char* text, size_t n) {
    return CopyBounded(destination, size, text, n);
}
size_t StrCopyNClampA(char* destination, size_t size, const char* text, ptrdiff_t n) {
    return CopyBounded(destination, size, text, n < 0 ? 0 : size_t(n));
}
wchar_t* StrCatW(wchar_t* destination, size_t size, const wchar_t* text) {
    Append(destination, size, text);
    return destination;
}
void StrCatA(char* destination, size_t size, const char* text) {
    Append(destination, size, text);
}

void ReplaceCharW(wchar_t* text, wchar_t from, wchar_t to) {
    for (; text && *text; ++text)
        if (*text == from)
            *text = to;
}
void RemoveCharW(wchar_t* text, wchar_t c) {
    RemoveChar(text, c);
}
void RemoveCharA(char* text, char c) {
    RemoveChar(text, c);
}

void TrimCharW(wchar_t* text, wchar_t c) {
    if (!text)
        return;
    size_t begin = 0;
    while (text[begin] == c && c)
        ++begin;
    size_t end = begin + wcslen(text + begin);
    while (end > begin && text[end - 1] == c)
        --end;
    memmove(text, text + begin, (end - begin) * sizeof(wchar_t));
    text[end - begin] = 0;
}

void TrimRightCharsW(wchar_t* text, const wchar_t* set) {
    if (!text || !set)
        return;
    size_t end = wcslen(text);
    while (end > 0 && InSet(text[end - 1], set))
        --end;
    text[end] = 0;
}

void ToLowerW(wchar_t* text) {
    for (; text && *text; ++text)
        *text = AsciiLower(*text);
}

std::wstring ToLowerStr(std::wstring_view text) {
    std::wstring out(text);
    for (wchar_t& c : out)
        c = AsciiLower(c);
    return out;
}

const wchar_t* SkipCharsW(const wchar_t* text, const wchar_t* set) {
    while (*text && InSet(*text, set))
        ++text;
    return text;
}

const wchar_t* StrStrNoCaseW(const wchar_t* text, const wchar_t* needle) {
    for (;; ++text) {
        size_t i = 0;
        while (needle[i] && AsciiLower(text[i]) == AsciiLower(needle[i]))
            ++i;
        if (!needle[i])
            return text;
        if (!*text)
            return nullptr;
    }
}

const char* StrStrNA(const char* text, ptrdiff_t n, const char* needle) {
    if (n < 1)
        return nullptr;
    if (!*needle)
        return text;
    for (ptrdiff_t start = 0; start < n && text[start]; ++start) {
        size_t i = 0;
        while (needle[i] && text[start + i] == needle[i])
            ++i;
        if (!needle[i])
            return text + start;
    }
    return nullptr;
}

bool StrEqualNoCase(const wchar_t* a, const wchar_t* b) {
#ifdef _WIN32
    return _wcsicmp(a, b) == 0;
#else
    return wcscasecmp(a, b) == 0;
#endif
}

bool EndsWithNoCase(std::wstring_view text, std::wstring_view suffix) {
    if (suffix.size() > text.size())
        return false;
    return NoCaseCompareN(text.data() + text.size() - suffix.size(), suffix.data(), suffix.size()) == 0;
}

bool IsAllDigitsW(const wchar_t* text) {
    if (!text || !*text)
        return false;
    for (; *text; ++text)
        if (!IsDigit(*text))
            return false;
    return true;
}

bool IsHexDigitA(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexDigitValueA(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

int ParseSignedIntW(const wchar_t* text) {
    bool negative = *text == L'-';
    if (*text == L'-' || *text == L'+')
        ++text;
    int value;
    ParseDigits(text, value);
    return negative ? int(0u - unsigned(value)) : value;
}

const char* ParseSignedIntA(const char* text, int& value) {
    bool negative = *text == '-';
    const char* end = ParseDigits(text + negative, value);
    if (negative)
        value = int(0u - unsigned(value));
    return end;
}

void AsciiToWide(wchar_t* destination, size_t size, const char* text) {
    if (size == 0)
        return;
    size_t i = 0;
    for (; i + 1 < size && text[i]; ++i)
        destination[i] = wchar_t(static_cast<signed char>(text[i]));
    destination[i] = 0;
}

std::wstring& IntToStr(int value, std::wstring& out, int radix) {
    out.clear();
    if (radix < 2 || radix > 36)
        return out;
    bool negative = radix == 10 && value < 0;
    unsigned magnitude = negative ? 0u - unsigned(value) : unsigned(value);
    do {
        unsigned digit = magnitude % unsigned(radix);
        out.push_back(wchar_t(digit < 10 ? L'0' + digit : L'a' + digit - 10));
        magnitude /= unsigned(radix);
    } while (magnitude);
    if (negative)
        out.push_back(L'-');
    return out.assign(out.rbegin(), out.rend());
}

void ColorToHtmlText(uint32_t colour, wchar_t* destination, size_t size) {
    static const wchar_t kHex[] = L"0123456789ABCDEF";
    wchar_t text[8] = {L'#'};
    for (int i = 0; i < 3; ++i) {
        unsigned byte = (colour >> (8 * i)) & 0xFF;
        text[1 + 2 * i] = kHex[byte >> 4];
        text[2 + 2 * i] = kHex[byte & 15];
    }
    StrCopyNW(destination, size, text, 7);
}

void TrimCharStr(std::wstring& text, wchar_t c) {
    size_t end = text.find_last_not_of(c);
    if (end == std::wstring::npos) {
        text.clear();
        return;
    }
    text.erase(end + 1);
    text.erase(0, text.find_first_not_of(c));
}

void TrimAllStr(std::vector<std::wstring>& list) {
    for (std::wstring& s : list)
        TrimCharStr(s, L' ');
}

size_t ReplaceAllStr(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    if (from.empty())
        return 0;
    size_t count = 0;
    for (size_t pos = text.find(from); pos != std::wstring::npos; pos = text.find(from, pos + to.size())) {
        text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

namespace {
template <class Add>
void Split(std::wstring_view text, wchar_t separator, Add add) {
    if (text.empty())
        return;
    for (;;) {
        size_t end = text.find(separator);
        add(std::wstring(text.substr(0, end)));
        if (end == std::wstring_view::npos)
            return;
        text.remove_prefix(end + 1);
    }
}
} // namespace

size_t SplitToVector(std::wstring_view text, wchar_t separator, std::vector<std::wstring>& list) {
    Split(text, separator, [&](std::wstring part) { list.push_back(std::move(part)); });
    return list.size();
}

size_t SplitToSet(std::wstring_view text, wchar_t separator, std::set<std::wstring>& set) {
    Split(text, separator, [&](std::wstring part) { set.insert(std::move(part)); });
    return set.size();
}
