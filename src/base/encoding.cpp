#include "base/encoding.h"

#include "base/text_buf.h"

#include <windows.h>

#include <climits>
#include <cstring>
#include <cwchar>

namespace {

UINT CodePageOf(int index) {
    return GetEncodingInfo(index).codePage;
}

int ToWide(UINT codePage, const char* source, int length, wchar_t* destination, int size) {
    int n = MultiByteToWideChar(codePage, 0, source, length, destination, size);
    // A code page the system does not have: read the text as the system's own.
    if (n == 0 && GetLastError() == ERROR_INVALID_PARAMETER)
        n = MultiByteToWideChar(CP_ACP, 0, source, length, destination, size);
    return n;
}

int ToBytes(UINT codePage, const wchar_t* source, int length, char* destination, int size) {
    return WideCharToMultiByte(codePage, 0, source, length, destination, size, nullptr, nullptr);
}

// Length of the longest prefix of whole characters in bytes that fits in limit bytes.
int WholeCharsPrefix(UINT codePage, const std::string& bytes, int limit) {
    if (size_t(limit) >= bytes.size())
        return int(bytes.size());
    if (codePage == CP_UTF8) {
        int n = limit;
        while (n > 0 && (static_cast<unsigned char>(bytes[n]) & 0xC0) == 0x80)
            --n;
        return n;
    }
    int n = 0;
    while (n < limit) {
        int step = IsDBCSLeadByteEx(codePage, BYTE(bytes[n])) ? 2 : 1;
        if (n + step > limit)
            break;
        n += step;
    }
    return n;
}

template <class Char>
int Measure(const Char* text, int length) {
    if (!text)
        return 0;
    if (length >= 0)
        return length;
    size_t n = 0;
    while (text[n])
        ++n;
    return n > INT_MAX ? INT_MAX : int(n);
}

} // namespace

const EncodingInfo& GetSystemEncoding() {
    UINT acp = GetACP();
    for (int i = 0; i < kEncodingCount; ++i)
        if (GetEncodingInfo(i).codePage == acp)
            return GetEncodingInfo(i);
    return GetEncodingInfo(0);
}

int MultiByteToWideEnc(const char* source, int length, wchar_t* destination, int size, int index) {
    length = Measure(source, length);
    if (size <= 0)
        return 0;
    UINT codePage = CodePageOf(index);
    int n = 0;
    if (length > 0 && ToWide(codePage, source, length, nullptr, 0) <= size) {
        n = ToWide(codePage, source, length, destination, size);
    } else if (length > 0) {
        // Too long for the buffer: keep what fits, without half a surrogate pair.
        std::wstring all(MultiByteToWideStr(std::string_view(source, size_t(length)), index));
        n = all.size() < size_t(size) ? int(all.size()) : size;
        if (n > 0 && size_t(n) < all.size() && (all[n - 1] & 0xFC00) == 0xD800)
            --n;
        wmemcpy(destination, all.data(), size_t(n));
    }
    if (n < size)
        destination[n] = 0;
    return n;
}

int WideToMultiByteEnc(const wchar_t* source, int length, char* destination, int size, int index) {
    length = Measure(source, length);
    if (size <= 0)
        return 0;
    UINT codePage = CodePageOf(index);
    int n = 0;
    if (length > 0 && ToBytes(codePage, source, length, nullptr, 0) <= size) {
        n = ToBytes(codePage, source, length, destination, size);
    } else if (length > 0) {
        // Too long for the buffer: keep the whole characters that fit.
        std::string all(WideToMultiByteStr(std::wstring_view(source, size_t(length)), index));
        n = WholeCharsPrefix(codePage, all, size);
        memcpy(destination, all.data(), size_t(n));
    }
    if (n < size)
        destination[n] = 0;
    return n;
}

bool MultiByteToWideBuf(const char* source, int length, CTextBufW& out, int index) {
    length = Measure(source, length);
    if (!out.Reserve(size_t(length)))
        return false;
    int n = length ? ToWide(CodePageOf(index), source, length, out.Data(), int(out.Capacity() - 1)) : 0;
    return out.SetLength(size_t(n));
}

bool WideToMultiByteBuf(const wchar_t* source, int length, CTextBufA& out, int index) {
    length = Measure(source, length);
    if (!out.Reserve(3 * size_t(length)))
        return false;
    int room = out.Capacity() - 1 > INT_MAX ? INT_MAX : int(out.Capacity() - 1);
    int n = length ? ToBytes(CodePageOf(index), source, length, out.Data(), room) : 0;
    return out.SetLength(size_t(n));
}

bool Utf8ToWideBuf(const char* source, int length, CTextBufW& out) {
    return MultiByteToWideBuf(source, length, out, kEncodingUtf8);
}

bool WideToUtf8Buf(const wchar_t* source, int length, CTextBufA& out) {
    return WideToMultiByteBuf(source, length, out, kEncodingUtf8);
}

bool Utf8ToMultiByteBuf(const char* source, int length, CTextBufA& out, int index) {
    CTextBufW wide;
    return MultiByteToWideBuf(source, length, wide, kEncodingUtf8) &&
           WideToMultiByteBuf(wide.CStr(), int(wide.Length()), out, index);
}

bool MultiByteToUtf8Buf(const char* source, int length, CTextBufA& out, int index) {
    CTextBufW wide;
    return MultiByteToWideBuf(source, length, wide, index) &&
           WideToMultiByteBuf(wide.CStr(), int(wide.Length()), out, kEncodingUtf8);
}

std::wstring MultiByteToWideStr(std::string_view source, int index) {
    int length = source.size() > INT_MAX ? INT_MAX : int(source.size());
    std::wstring out(size_t(length), L'\0');
    int n = length ? ToWide(CodePageOf(index), source.data(), length, out.data(), length) : 0;
    out.resize(size_t(n));
    return out;
}

std::string WideToMultiByteStr(std::wstring_view source, int index) {
    int length = source.size() > INT_MAX / 3 ? INT_MAX / 3 : int(source.size());
    std::string out(3 * size_t(length), '\0');
    int n = length ? ToBytes(CodePageOf(index), source.data(), length, out.data(), int(out.size())) : 0;
    out.resize(size_t(n));
    return out;
}

std::wstring Utf8ToWideStr(std::string_view source) {
    return MultiByteToWideStr(source, kEncodingUtf8);
}
std::string WideToUtf8Str(std::wstring_view source) {
    return WideToMultiByteStr(source, kEncodingUtf8);
}
