/*
 * Converts between the bytes of a frame body and strings, one string per call. The readers return
 * the bytes used, so that a caller can step to the next string, and `terminated` tells a closed
 * string from one that ran to the end of the body. The appenders add to the end of a body under
 * construction.
 */
#include "lyrics/tags/id3v2/text.h"

#include "base/utf.h"

#include <algorithm>

namespace {

std::string_view AsChars(ByteSpan bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

size_t ReadEncodedText(std::wstring& out, int encoding, ByteSpan bytes, bool* terminated) {
    out.clear();
    if (encoding == kId3TextUtf8) {
        size_t end = size_t(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
        // 41 42 00 43 gives end 2 and used 3; 41 42 without a terminator gives 2 for both, so used
        // never passes the input.
        size_t used = std::min(end + 1, bytes.size());
        if (terminated)
            *terminated = end < bytes.size();
        ByteSpan text = bytes.first(end);
        if (text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
            text = text.subspan(3);
        Utf8ToUtf16(AsChars(text), out);
        return used;
    }
    bool bigEndian = encoding == kId3TextUtf16Be;
    size_t start = 0;
    if (bytes.size() >= 2 &&
        ((bytes[0] == 0xFF && bytes[1] == 0xFE) || (bytes[0] == 0xFE && bytes[1] == 0xFF))) {
        bigEndian = bytes[0] == 0xFE;
        start = 2;
    }
    size_t end = start;
    // Steps by whole units, so zeros of two neighbouring units are no terminator: in 41 00 00 01
    // 00 00 the pair at offset 1 is passed over, and the string ends at offset 4.
    while (end + 1 < bytes.size() && (bytes[end] || bytes[end + 1]))
        end += 2;
    Utf16BytesToUnits(AsChars(bytes.subspan(start, end - start)), bigEndian, out);
    if (terminated)
        *terminated = end + 1 < bytes.size();
    // A terminator, or an odd last byte, is used up with the string.
    return end + 1 < bytes.size() ? end + 2 : bytes.size();
}

size_t ReadLatinText(std::string& out, ByteSpan bytes, bool* terminated) {
    size_t end = size_t(std::find(bytes.begin(), bytes.end(), 0) - bytes.begin());
    if (terminated)
        *terminated = end < bytes.size();
    out.assign(AsChars(bytes.first(end)));
    return std::min(end + 1, bytes.size());
}

void AppendEncodedText(Bytes& out, int encoding, std::wstring_view text, bool terminate) {
    std::string bytes;
    if (encoding == kId3TextUtf8) {
        Utf16ToUtf8(text, bytes);
        if (terminate)
            bytes.push_back(0);
    } else {
        bool bigEndian = encoding == kId3TextUtf16Be;
        // The mark is written for an empty text too, which with its terminator becomes FF FE 00
        // 00.
        if (!bigEndian)
            bytes = "\xFF\xFE";
        UnitsToUtf16Bytes(text, bigEndian, bytes);
        if (terminate)
            bytes.append(2, '\0');
    }
    AppendBytes(out, AsBytes(bytes));
}

void AppendLatinText(Bytes& out, std::string_view text, bool terminate) {
    AppendBytes(out, AsBytes(text));
    if (terminate)
        out.push_back(0);
}
