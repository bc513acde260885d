/*
 * Translates between frame bodies and records. Decoding opens the body, which yields the encoding
 * and the bytes after it, then reads the fields in stored order, each starting where the last one
 * ended. Encoding appends the fields in the same order to a local body and hands it to the frame
 * once complete.
 */
#include "lyrics/tags/id3v2/text_frames.h"

#include "base/result_codes.h"

#include <algorithm>

namespace {

// Braces make a one-byte body that holds the encoding; parentheses would take the number as a
// length.
Bytes StartBody(int encoding) {
    return Bytes{uint8_t(encoding)};
}

} // namespace

int CID3v2FrameParserText::Decode(const CID3v2Frame& frame, ID3v2TextInfo& record) {
    ByteSpan rest;
    if (!OpenFrameBody(frame, 1, record.encoding, rest))
        return RC_INVALID_ID3V2_FRAME;
    ReadFrameText(record.encoding, rest, record.text);
    return RC_SUCCEED;
}

int CID3v2FrameParserText::Encode(const ID3v2TextInfo& record, CID3v2Frame& frame) {
    Bytes body = StartBody(record.encoding);
    AppendFrameText(body, record.encoding, record.text, true);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}

namespace {

// TXXX with wide texts or with text pairs.
template <class Record>
int DecodeUserText(const CID3v2Frame& frame, Record& record) {
    ByteSpan rest;
    bool terminated = false;
    if (!OpenFrameBody(frame, 3, record.encoding, rest))
        return RC_INVALID_ID3V2_FRAME;
    size_t used = ReadFrameText(record.encoding, rest, record.description, &terminated);
    // Without the terminator nothing marks where the value starts. An empty value is accepted,
    // unlike in comments and URLs: 00 41 00 decodes to the description "A" and no value.
    if (!terminated)
        return RC_INVALID_ID3V2_FRAME;
    ReadFrameText(record.encoding, rest.subspan(used), record.value);
    return RC_SUCCEED;
}

template <class Record>
int EncodeUserText(const Record& record, CID3v2Frame& frame) {
    Bytes body = StartBody(record.encoding);
    AppendFrameText(body, record.encoding, record.description, true);
    AppendFrameText(body, record.encoding, record.value, true);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}

} // namespace

int CID3v2FrameParserTextUserDefined::Decode(const CID3v2Frame& frame, ID3v2UserText& record) {
    return DecodeUserText(frame, record);
}

int CID3v2FrameParserTextUserDefined::Encode(const ID3v2UserText& record, CID3v2Frame& frame) {
    return EncodeUserText(record, frame);
}

int CID3v2FrameParserTextUserDefined::Decode(const CID3v2Frame& frame, ID3v2UserTextPair& record) {
    return DecodeUserText(frame, record);
}

int CID3v2FrameParserTextUserDefined::Encode(const ID3v2UserTextPair& record, CID3v2Frame& frame) {
    return EncodeUserText(record, frame);
}

int CID3v2FrameParserComment::Decode(const CID3v2Frame& frame, ID3v2Comment& record) {
    ByteSpan rest;
    bool terminated = false;
    // The minimum of 6 also guarantees the three language bytes copied below.
    if (!OpenFrameBody(frame, 6, record.encoding, rest))
        return RC_INVALID_ID3V2_FRAME;
    std::copy(rest.begin(), rest.begin() + 3, record.language);
    rest = rest.subspan(3);
    size_t used = ReadFrameText(record.encoding, rest, record.description, &terminated);
    // Something must follow the description, if only a terminator. 00 65 6E 67 41 00 is refused,
    // since the description takes both bytes behind the language; 00 65 6E 67 00 00 gives an empty
    // description and an empty text.
    if (!terminated || used == rest.size())
        return RC_INVALID_ID3V2_FRAME;
    ReadFrameText(record.encoding, rest.subspan(used), record.text);
    return RC_SUCCEED;
}

int CID3v2FrameParserComment::Encode(const ID3v2Comment& record, CID3v2Frame& frame) {
    Bytes body = StartBody(record.encoding);
    // The language has no terminator of its own, so exactly three bytes are copied.
    body.insert(body.end(), record.language, record.language + 3);
    AppendFrameText(body, record.encoding, record.description, true);
    AppendFrameText(body, record.encoding, record.text, true);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}

int CID3v2FrameParserUserDefinedUrl::Decode(const CID3v2Frame& frame, ID3v2UserUrl& record) {
    ByteSpan rest;
    bool terminated = false;
    if (!OpenFrameBody(frame, 2, record.encoding, rest))
        return RC_INVALID_ID3V2_FRAME;
    size_t used = ReadFrameText(record.encoding, rest, record.description, &terminated);
    if (!terminated || used == rest.size())
        return RC_INVALID_ID3V2_FRAME;
    // Read as 8-bit text whatever record.encoding says; going through ReadFrameText would take the
    // URL for UTF-16 when the description is.
    ReadLatinText(record.url, rest.subspan(used));
    return RC_SUCCEED;
}

int CID3v2FrameParserUserDefinedUrl::Encode(const ID3v2UserUrl& record, CID3v2Frame& frame) {
    Bytes body = StartBody(record.encoding);
    AppendFrameText(body, record.encoding, record.description, true);
    // Ends in a single zero byte, even where the description before it ends in two.
    AppendLatinText(body, record.url, true);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}
