#include "lyrics/tags/id3v2/picture_frame.h"

#include "base/result_codes.h"

namespace {

constexpr size_t kImageFormatSize = 3;

bool IsV22Picture(const CID3v2Frame& frame) {
    return frame.id == MakeFrameId("PIC");
}

char AsciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (AsciiUpper(text[i]) != AsciiUpper(prefix[i]))
            return false;
    }
    return true;
}

} // namespace

std::string ImageFormatOfMimeType(std::string_view mimeType) {
    std::string_view type = mimeType;
    if (StartsWithNoCase(type, "image/")) {
        type.remove_prefix(6);
        if (StartsWithNoCase(type, "jpeg"))
            return "JPG";
        if (StartsWithNoCase(type, "tiff"))
            return "TIF";
    }
    std::string format(type.substr(0, kImageFormatSize));
    for (char& c : format)
        c = AsciiUpper(c);
    format.resize(kImageFormatSize, '\0');
    return format;
}

int CID3v2FrameParserPic::Decode(const CID3v2Frame& frame, ID3v2Picture& record) {
    ByteSpan rest;
    if (!OpenFrameBody(frame, 4, record.encoding, rest))
        return RC_INVALID_ID3V2_FRAME;
    record.frameIndex = frame.index;
    bool terminated = false;
    if (IsV22Picture(frame)) {
        ReadLatinText(record.mimeType, rest.first(kImageFormatSize));
        rest = rest.subspan(kImageFormatSize);
    } else {
        rest = rest.subspan(ReadLatinText(record.mimeType, rest, &terminated));
        if (!terminated)
            return RC_INVALID_ID3V2_FRAME;
    }
    if (rest.empty())
        return RC_INVALID_ID3V2_FRAME;
    record.pictureType = rest[0];
    rest = rest.subspan(1);
    rest = rest.subspan(ReadFrameText(record.encoding, rest, record.description, &terminated));
    if (!terminated)
        return RC_INVALID_ID3V2_FRAME;
    record.data.assign(rest.begin(), rest.end());
    return RC_SUCCEED;
}

int CID3v2FrameParserPic::Encode(const ID3v2Picture& record, CID3v2Frame& frame) {
    if (!IsId3TextEncoding(record.encoding))
        return RC_INVALID_ID3V2_FRAME;
    Bytes body{uint8_t(record.encoding)};
    if (IsV22Picture(frame))
        AppendLatinText(body, ImageFormatOfMimeType(record.mimeType), false);
    else
        AppendLatinText(body, record.mimeType, true);
    body.push_back(record.pictureType);
    AppendFrameText(body, record.encoding, record.description, true);
    AppendBytes(body, record.data);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}
