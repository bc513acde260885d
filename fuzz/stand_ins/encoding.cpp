// The conversions without the system's code pages: 8-bit text is Latin-1 in every row but UTF-8's. The
// table itself is the real one (base/encoding_table.cpp).

#include "base/encoding.h"
#include "base/text_buf.h"
#include "base/utf.h"

#include <cstring>

namespace {

// Converts in one function for each direction, by UTF-8 or unit by unit according to the index;
// the pointer forms measure their source here, convert into a string and copy that into the
// caller's array or buffer. A negative length means the text ends at its first zero, while a null
// text counts as empty whatever length comes with it.
template <class Char>
int Measure(const Char* text, int length) {
    if (length >= 0 || !text)
        return text ? length : 0;
    int n = 0;
    while (text[n])
        ++n;
    return n;
}

} // namespace

const EncodingInfo& GetSystemEncoding() {
    return GetEncodingInfo(kEncodingSystem);
}

std::wstring MultiByteToWideStr(std::string_view source, int index) {
    if (index == kEncodingUtf8)
        return Utf8ToUtf16(source);
    std::wstring out;
    // Through unsigned char, as a signed char would extend its sign: byte 0xE9 must give 0x00E9,
    // not 0xFFE9.
    for (char c : source)
        out.push_back(wchar_t((unsigned char)c));
    return out;
}
std::string WideToMultiByteStr(std::wstring_view source, int index) {
    if (index == kEncodingUtf8)
        return Utf16ToUtf8(source);
    std::string out;
    // Units from 256 up have no Latin-1 byte: 0x20AC becomes '?', so the output has as many bytes
    // as the input has units.
    for (wchar_t c : source)
        out.push_back(unsigned(c) < 256 ? char(c) : '?');
    return out;
}
std::wstring Utf8ToWideStr(std::string_view source) {
    return Utf8ToUtf16(source);
}
std::string WideToUtf8Str(std::wstring_view source) {
    return Utf16ToUtf8(source);
}

// Returns the units copied, without the terminator, which is written only if room is left: five
// units into size 5 give 5 and no zero, into size 6 also 5 with a zero behind them. A size of 0 or
// less writes nothing.
int MultiByteToWideEnc(const char* source, int length, wchar_t* destination, int size, int index) {
    std::wstring wide = MultiByteToWideStr({source, size_t(Measure(source, length))}, index);
    int n = int(std::min<size_t>(wide.size(), size_t(std::max(size, 0))));
    std::memcpy(destination, wide.data(), size_t(n) * sizeof(wchar_t));
    if (n < size)
        destination[n] = 0;
    return n;
}
// Here size counts bytes: 0x00E9 in UTF-8 takes two, and a third for the terminator.
int WideToMultiByteEnc(const wchar_t* source, int length, char* destination, int size, int index) {
    std::string bytes = WideToMultiByteStr({source, size_t(Measure(source, length))}, index);
    int n = int(std::min<size_t>(bytes.size(), size_t(std::max(size, 0))));
    std::memcpy(destination, bytes.data(), size_t(n));
    if (n < size)
        destination[n] = 0;
    return n;
}

bool MultiByteToWideBuf(const char* source, int length, CTextBufW& out, int index) {
    std::wstring wide = MultiByteToWideStr({source, size_t(Measure(source, length))}, index);
    out.Clear();
    return out.AppendN(wide.data(), wide.size());
}
bool WideToMultiByteBuf(const wchar_t* source, int length, CTextBufA& out, int index) {
    std::string bytes = WideToMultiByteStr({source, size_t(Measure(source, length))}, index);
    out.Clear();
    return out.AppendN(bytes.data(), bytes.size());
}
bool Utf8ToWideBuf(const char* source, int length, CTextBufW& out) {
    return MultiByteToWideBuf(source, length, out, kEncodingUtf8);
}
bool WideToUtf8Buf(const wchar_t* source, int length, CTextBufA& out) {
    return WideToMultiByteBuf(source, length, out, kEncodingUtf8);
}
