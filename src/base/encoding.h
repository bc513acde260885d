#pragma once

// The text encodings the program knows, and conversions between wide text and an encoding's code page.
// An encoding index is a row 0-20 of the table; any other value means row 0, the system code page.
// Lengths of -1 mean a terminated text, measured first. No windows.h.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CTextBufA;
class CTextBufW;

struct EncodingInfo {
    int id;            // equals the row
    uint32_t codePage; // 0: the system ANSI code page
    int charset;       // GDI character set; 1 is DEFAULT_CHARSET
    const char* webName;
    const char* shortName;
    const char* displayName;
};

constexpr int kEncodingCount = 21;
constexpr int kEncodingSystem = 0;
constexpr int kEncodingUtf16Le = 1;
constexpr int kEncodingUtf16Be = 2;
constexpr int kEncodingUtf8 = 3;

const EncodingInfo& GetEncodingInfo(int index);
// The first row whose code page is the system's ANSI code page; row 0 when none is.
const EncodingInfo& GetSystemEncoding();
// Web, short, then display name of each row in order, A-Z equal to a-z; 0 when nothing matches.
int GetEncodingIdByNameW(const wchar_t* name);
// Web and short name only; 0 when nothing matches.
int GetEncodingIdByNameA(const char* name);
// Display, web, then short name of each row in order; row 0 when nothing matches.
const EncodingInfo& GetEncodingInfoByName(const wchar_t* name);
// Appends the display names of every row but 1 and 3 (19 names, in table order).
void GetEncodingDisplayNames(std::vector<std::wstring>& list);

// Every element below 128 (an empty text is ASCII).
bool IsAsciiW(std::wstring_view text);
bool IsAsciiA(std::string_view text);

// Into caller buffers of `size` elements: the count converted, whole characters only; a terminator
// follows when the count is below size (a full buffer has none, as with the Win32 calls). The array
// forms keep room for the terminator, so a fixed-size array always ends terminated.
int MultiByteToWideEnc(const char* source, int length, wchar_t* destination, int size, int index);
int WideToMultiByteEnc(const wchar_t* source, int length, char* destination, int size, int index);
template <size_t N>
int MultiByteToWideEnc(const char* source, int length, wchar_t (&destination)[N], int index) {
    static_assert(N > 1 && N < 0x7FFFFFFF);
    int n = MultiByteToWideEnc(source, length, destination, int(N - 1), index);
    destination[n] = 0;
    return n;
}
template <size_t N>
int WideToMultiByteEnc(const wchar_t* source, int length, char (&destination)[N], int index) {
    static_assert(N > 1 && N < 0x7FFFFFFF);
    int n = WideToMultiByteEnc(source, length, destination, int(N - 1), index);
    destination[n] = 0;
    return n;
}

// Into buffers sized for the worst case; the buffer's length becomes the converted count. False only
// when the buffer could not grow.
bool MultiByteToWideBuf(const char* source, int length, CTextBufW& out, int index);
bool WideToMultiByteBuf(const wchar_t* source, int length, CTextBufA& out, int index);
bool Utf8ToWideBuf(const char* source, int length, CTextBufW& out);
bool WideToUtf8Buf(const wchar_t* source, int length, CTextBufA& out);
// Re-encode between UTF-8 and an encoding's code page, through wide text.
bool Utf8ToMultiByteBuf(const char* source, int length, CTextBufA& out, int index);
bool MultiByteToUtf8Buf(const char* source, int length, CTextBufA& out, int index);

std::wstring MultiByteToWideStr(std::string_view source, int index);
std::string WideToMultiByteStr(std::wstring_view source, int index);
std::wstring Utf8ToWideStr(std::string_view source);
std::string WideToUtf8Str(std::wstring_view source);
