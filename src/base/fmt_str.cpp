#include "base/fmt_str.h"

#include "base/encoding.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace {

// Collects the output, writing what fits and counting the rest.
class Output {
public:
    Output(wchar_t* dest, size_t capacity) : m_dest(dest), m_capacity(capacity) {}

    void Put(wchar_t c) {
        if (m_count + 1 < m_capacity)
            m_dest[m_count] = c;
        ++m_count;
    }
    void Put(const wchar_t* text, size_t n) {
        for (size_t i = 0; i < n; ++i)
            Put(text[i]);
    }
    void Fill(wchar_t c, int n) {
        for (; n > 0; --n)
            Put(c);
    }
    int Finish() {
        if (m_capacity == 0)
            return -1;
        if (m_count < m_capacity && m_count <= INT_MAX) {
            m_dest[m_count] = 0;
            return static_cast<int>(m_count);
        }
        m_dest[m_capacity - 1] = 0;
        return -1;
    }

private:
    wchar_t* m_dest;
    size_t m_capacity;
    size_t m_count = 0;
};

enum class Size { Default, Char, Short, Long, LongLong, Pointer, LongDouble };

struct Directive {
    bool minus = false, plus = false, space = false, hash = false, zero = false;
    int width = 0;
    int precision = -1; // none
    Size size = Size::Default;
    bool narrow = false; // h
    bool wide = false;   // l or w
};

// 8-bit text as the system code page reads it; pure ASCII needs no conversion.
std::wstring WidenNarrow(const char* text, size_t n) {
    const std::string_view bytes(text, n);
    return IsAsciiA(bytes) ? std::wstring(bytes.begin(), bytes.end())
                           : MultiByteToWideStr(bytes, kEncodingSystem);
}

void PutPadded(Output& out, const Directive& dir, const wchar_t* text, size_t n) {
    int pad =
        dir.width > static_cast<int>(std::min<size_t>(n, INT_MAX)) ? dir.width - static_cast<int>(n) : 0;
    if (!dir.minus)
        out.Fill(dir.zero ? L'0' : L' ', pad);
    out.Put(text, n);
    if (dir.minus)
        out.Fill(L' ', pad);
}

void PutWideText(Output& out, const Directive& dir, const wchar_t* text) {
    if (!text)
        text = L"(null)";
    size_t n = 0;
    while (text[n] && (dir.precision < 0 || n < static_cast<size_t>(dir.precision)))
        ++n;
    PutPadded(out, dir, text, n);
}

void PutNarrowText(Output& out, const Directive& dir, const char* text) {
    if (!text)
        text = "(null)";
    size_t n = 0;
    while (text[n] && (dir.precision < 0 || n < static_cast<size_t>(dir.precision)))
        ++n;
    std::wstring wide = WidenNarrow(text, n);
    PutPadded(out, dir, wide.data(), wide.size());
}

void PutInteger(Output& out, const Directive& dir, uint64_t magnitude, bool negative, bool isSigned,
                wchar_t conv) {
    const unsigned base = conv == L'o' ? 8 : (conv == L'x' || conv == L'X') ? 16 : 10;
    const wchar_t* digitSet = conv == L'X' ? L"0123456789ABCDEF" : L"0123456789abcdef";
    wchar_t digits[24];
    int count = 0;
    const bool isZero = magnitude == 0;
    if (!(isZero && dir.precision == 0)) {
        do {
            digits[count++] = digitSet[magnitude % base];
            magnitude /= base;
        } while (magnitude);
    }
    int zeros = dir.precision > count ? dir.precision - count : 0;
    if (base == 8 && dir.hash && zeros == 0 && (count == 0 || digits[count - 1] != L'0'))
        zeros = 1;

    wchar_t prefix[2];
    int prefixLength = 0;
    if (isSigned && negative)
        prefix[prefixLength++] = L'-';
    else if (isSigned && dir.plus)
        prefix[prefixLength++] = L'+';
    else if (isSigned && dir.space)
        prefix[prefixLength++] = L' ';
    if (base == 16 && dir.hash && !isZero) {
        prefix[prefixLength++] = L'0';
        prefix[prefixLength++] = conv;
    }

    int pad = dir.width - (prefixLength + zeros + count);
    if (pad > 0 && !dir.minus && dir.zero && dir.precision < 0) {
        zeros += pad;
        pad = 0;
    }
    if (!dir.minus)
        out.Fill(L' ', pad);
    out.Put(prefix, prefixLength);
    out.Fill(L'0', zeros);
    while (count)
        out.Put(digits[--count]);
    if (dir.minus)
        out.Fill(L' ', pad);
}

// The C library formats the digits; its decimal point follows the current locale, so whatever stands in
// its place becomes '.'. Width and zero padding are applied here, after that replacement.
template <class Float>
void PutFloat(Output& out, const Directive& dir, Float value, wchar_t conv) {
    char format[16];
    char* f = format;
    *f++ = '%';
    if (dir.plus)
        *f++ = '+';
    if (dir.space)
        *f++ = ' ';
    if (dir.hash)
        *f++ = '#';
    if (dir.precision >= 0)
        f += std::snprintf(f, 8, ".%d", std::min(dir.precision, 9999));
    if constexpr (sizeof(Float) != sizeof(double))
        *f++ = 'L';
    *f++ = static_cast<char>(conv);
    *f = 0;

    char small[128];
    std::string large;
    const char* digits = small;
    int n = std::snprintf(small, sizeof small, format, value);
    if (n < 0)
        return;
    if (n >= static_cast<int>(sizeof small)) {
        large.resize(n + 1);
        std::snprintf(large.data(), large.size(), format, value);
        digits = large.data();
    }

    std::wstring text;
    text.reserve(n);
    for (int i = 0; i < n; ++i) {
        const unsigned char c = digits[i];
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '+' ||
            c == '-' || c == ' ')
            text.push_back(c);
        else if (text.empty() || text.back() != L'.') // a decimal point of several bytes
            text.push_back(L'.');
    }

    size_t prefix = text.size() && (text[0] == L'-' || text[0] == L'+' || text[0] == L' ') ? 1 : 0;
    if (text.size() >= prefix + 2 && text[prefix] == L'0' &&
        (text[prefix + 1] == L'x' || text[prefix + 1] == L'X'))
        prefix += 2;
    const bool finite = text.size() > prefix && text[prefix] >= L'0' && text[prefix] <= L'9';
    int pad = dir.width > static_cast<int>(text.size()) ? dir.width - static_cast<int>(text.size()) : 0;
    if (pad && !dir.minus && dir.zero && finite) {
        text.insert(prefix, pad, L'0');
        pad = 0;
    }
    if (!dir.minus)
        out.Fill(L' ', pad);
    out.Put(text.data(), text.size());
    if (dir.minus)
        out.Fill(L' ', pad);
}

int64_t FetchSigned(va_list& args, Size size) {
    switch (size) {
    case Size::Char: return static_cast<signed char>(va_arg(args, int));
    case Size::Short: return static_cast<short>(va_arg(args, int));
    case Size::Long: return va_arg(args, long);
    // NOLINTNEXTLINE(bugprone-branch-clone): intptr_t is long long only in 64-bit builds
    case Size::LongLong:
    case Size::LongDouble: return va_arg(args, long long);
    case Size::Pointer: return va_arg(args, intptr_t);
    default: return va_arg(args, int);
    }
}

uint64_t FetchUnsigned(va_list& args, Size size) {
    switch (size) {
    case Size::Char: return static_cast<unsigned char>(va_arg(args, unsigned));
    case Size::Short: return static_cast<unsigned short>(va_arg(args, unsigned));
    case Size::Long: return va_arg(args, unsigned long);
    // NOLINTNEXTLINE(bugprone-branch-clone): uintptr_t is unsigned long long only in 64-bit builds
    case Size::LongLong:
    case Size::LongDouble: return va_arg(args, unsigned long long);
    case Size::Pointer: return va_arg(args, uintptr_t);
    default: return va_arg(args, unsigned);
    }
}

int ParseNumber(const wchar_t*& p) {
    int value = 0;
    for (; *p >= L'0' && *p <= L'9'; ++p)
        value = value > (INT_MAX - 9) / 10 ? INT_MAX : value * 10 + (*p - L'0');
    return value;
}

// Reads the flags, width, precision and length of one conversion; `p` is past the '%' and ends on the
// conversion character.
Directive ParseDirective(const wchar_t*& p, va_list& args) {
    Directive dir;
    for (;; ++p) {
        if (*p == L'-')
            dir.minus = true;
        else if (*p == L'+')
            dir.plus = true;
        else if (*p == L' ')
            dir.space = true;
        else if (*p == L'#')
            dir.hash = true;
        else if (*p == L'0')
            dir.zero = true;
        else
            break;
    }
    if (*p == L'*') {
        ++p;
        dir.width = va_arg(args, int);
        if (dir.width < 0) {
            dir.minus = true;
            dir.width = dir.width == INT_MIN ? INT_MAX : -dir.width;
        }
    } else {
        dir.width = ParseNumber(p);
    }
    if (*p == L'.') {
        ++p;
        if (*p == L'*') {
            ++p;
            dir.precision = va_arg(args, int);
            if (dir.precision < 0)
                dir.precision = -1;
        } else {
            dir.precision = ParseNumber(p);
        }
    }
    switch (*p) {
    case L'h':
        dir.narrow = true;
        dir.size = Size::Short;
        if (*++p == L'h') {
            dir.size = Size::Char;
            ++p;
        }
        break;
    case L'l':
        dir.wide = true;
        dir.size = Size::Long;
        if (*++p == L'l') {
            dir.size = Size::LongLong;
            ++p;
        }
        break;
    case L'w':
        dir.wide = true;
        ++p;
        break;
    case L'L':
        dir.size = Size::LongDouble;
        ++p;
        break;
    case L'z':
    case L't':
        dir.size = Size::Pointer;
        ++p;
        break;
    case L'j':
        dir.size = Size::LongLong;
        ++p;
        break;
    case L'I':
        if (p[1] == L'6' && p[2] == L'4') {
            dir.size = Size::LongLong;
            p += 3;
        } else if (p[1] == L'3' && p[2] == L'2') {
            dir.size = Size::Default;
            p += 3;
        } else {
            dir.size = Size::Pointer;
            ++p;
        }
        break;
    default: break;
    }
    return dir;
}

} // namespace

int FormatStrV(wchar_t* dest, size_t capacity, const wchar_t* format, va_list argList) {
    Output out(dest, capacity);
    va_list args;
    va_copy(args, argList);
    for (const wchar_t* p = format ? format : L""; *p; ++p) {
        if (*p != L'%') {
            out.Put(*p);
            continue;
        }
        const wchar_t* start = p++;
        Directive dir = ParseDirective(p, args);
        const wchar_t conv = *p;
        switch (conv) {
        case L'%': out.Put(L'%'); break;
        case L'd':
        case L'i': {
            int64_t v = FetchSigned(args, dir.size);
            uint64_t magnitude = v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
            PutInteger(out, dir, magnitude, v < 0, true, conv);
            break;
        }
        case L'u':
        case L'o':
        case L'x':
        case L'X': PutInteger(out, dir, FetchUnsigned(args, dir.size), false, false, conv); break;
        case L'p': {
            Directive hex = dir;
            hex.precision = static_cast<int>(2 * sizeof(void*));
            hex.hash = hex.plus = hex.space = false;
            PutInteger(out, hex, reinterpret_cast<uintptr_t>(va_arg(args, void*)), false, false, L'X');
            break;
        }
        case L'c':
        case L'C': {
            int value = va_arg(args, int);
            bool narrow = conv == L'C' ? !dir.wide : dir.narrow;
            if (narrow) {
                char c = static_cast<char>(value);
                std::wstring wide = WidenNarrow(&c, 1);
                PutPadded(out, dir, wide.data(), wide.size());
            } else {
                wchar_t c = static_cast<wchar_t>(value);
                PutPadded(out, dir, &c, 1);
            }
            break;
        }
        case L's':
        case L'S': {
            bool narrow = conv == L'S' ? !dir.wide : dir.narrow;
            if (narrow)
                PutNarrowText(out, dir, va_arg(args, const char*));
            else
                PutWideText(out, dir, va_arg(args, const wchar_t*));
            break;
        }
        case L'e':
        case L'E':
        case L'f':
        case L'F':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
            if (dir.size == Size::LongDouble)
                PutFloat(out, dir, va_arg(args, long double), conv);
            else
                PutFloat(out, dir, va_arg(args, double), conv);
            break;
        case L'n': va_arg(args, void*); break;
        default:
            // Unknown or cut short: the text stands as written.
            out.Put(start, p - start + (conv ? 1 : 0));
            if (!conv)
                --p;
            break;
        }
    }
    va_end(args);
    return out.Finish();
}

int FormatStr(wchar_t* dest, size_t capacity, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    int n = FormatStrV(dest, capacity, format, args);
    va_end(args);
    return n;
}

CFmtStr::CFmtStr(const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    Format(format, args);
    va_end(args);
}

void CFmtStr::Format(const wchar_t* format, va_list args) {
    constexpr int kFirstCapacity = 256;
    constexpr int kGrowthLimit = 102400;
    static constexpr wchar_t kTooLong[] = L"Insufficient buffer space.";
    if (!m_data) {
        m_data = std::make_unique<wchar_t[]>(kFirstCapacity);
        m_capacity = kFirstCapacity;
    }
    int n = FormatStrV(m_data.get(), m_capacity, format, args);
    while (n < 0 && m_capacity < kGrowthLimit) {
        m_data.reset();
        m_capacity *= 2;
        m_data = std::make_unique<wchar_t[]>(m_capacity);
        n = FormatStrV(m_data.get(), m_capacity, format, args);
    }
    if (n < 0) {
        std::wcscpy(m_data.get(), kTooLong);
        n = static_cast<int>(std::size(kTooLong) - 1);
    }
    m_length = n;
}
