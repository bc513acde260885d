#include "lyrics/tags/id3v2/frame_parser.h"

#include "base/encoding.h"

int ChooseId3TextEncoding(std::wstring_view text) {
    return IsAsciiW(text) ? kId3TextLatin : kId3TextUtf16;
}

size_t ReadFrameText(int encoding, ByteSpan bytes, std::wstring& out, bool* terminated) {
    if (encoding != kId3TextLatin)
        return ReadEncodedText(out, encoding, bytes, terminated);
    std::string text;
    size_t used = ReadLatinText(text, bytes, terminated);
    out = MultiByteToWideStr(text, kEncodingSystem);
    return used;
}

void AppendFrameText(Bytes& out, int encoding, std::wstring_view text, bool terminate) {
    if (encoding == kId3TextLatin)
        AppendLatinText(out, WideToMultiByteStr(text, kEncodingSystem), terminate);
    else
        AppendEncodedText(out, encoding, text, terminate);
}
