#include "lyrics/tags/id3v2/frame_parser.h"

#include "base/encoding.h"

#include <algorithm>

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

std::wstring ID3v2TextPair::ToWide(int encoding, int encodingIndex) const {
    return encoding == kId3TextLatin ? MultiByteToWideStr(narrow, encodingIndex) : wide;
}

ID3v2TextPair ID3v2TextPair::FromWide(int encoding, std::wstring_view text, int encodingIndex) {
    ID3v2TextPair pair;
    if (encoding == kId3TextLatin)
        pair.narrow = WideToMultiByteStr(text, encodingIndex);
    else
        pair.wide = text;
    return pair;
}

size_t ReadFrameText(int encoding, ByteSpan bytes, ID3v2TextPair& out, bool* terminated) {
    out = {};
    return encoding == kId3TextLatin ? ReadLatinText(out.narrow, bytes, terminated)
                                     : ReadEncodedText(out.wide, encoding, bytes, terminated);
}

void AppendFrameText(Bytes& out, int encoding, const ID3v2TextPair& text, bool terminate) {
    if (encoding == kId3TextLatin)
        AppendLatinText(out, text.narrow, terminate);
    else
        AppendEncodedText(out, encoding, text.wide, terminate);
}

bool OpenFrameBody(const CID3v2Frame& frame, size_t minSize, int& encoding, ByteSpan& rest) {
    if (frame.IsOpaque() || frame.data.size() < std::max<size_t>(minSize, 1) ||
        !IsId3TextEncoding(frame.data[0]))
        return false;
    encoding = frame.data[0];
    rest = ByteSpan(frame.data).subspan(1);
    return true;
}

std::string FrameLanguage(std::string_view language) {
    return language.size() == 3 ? std::string(language) : std::string("XXX");
}

bool OpenLyricsBody(const CID3v2Frame& frame, size_t minSize, size_t ownSize, int& encoding,
                    std::string& language, ByteSpan& own, ID3v2TextPair& descriptor, ByteSpan& rest) {
    if (!OpenFrameBody(frame, std::max(minSize, 4 + ownSize), encoding, rest))
        return false;
    language.assign(reinterpret_cast<const char*>(rest.data()), 3);
    own = rest.subspan(3, ownSize);
    rest = rest.subspan(3 + ownSize);
    bool terminated = false;
    rest = rest.subspan(ReadFrameText(encoding, rest, descriptor, &terminated));
    return terminated;
}

Bytes StartLyricsBody(int encoding, std::string_view language) {
    Bytes body{uint8_t(encoding)};
    AppendBytes(body, AsBytes(FrameLanguage(language)));
    return body;
}
