/*
 * Converts the frame with a single lyrics text to and from its record. Both decoders share
 * DecodeUsltHeader, which fills the fields before the text and leaves `rest` at the text; Decode
 * reads on from there, while DecodeHeader drops it.
 */
#include "lyrics/tags/id3v2/unsynced_lyrics_frame.h"

#include "base/result_codes.h"

namespace {

int DecodeUsltHeader(const CID3v2Frame& frame, ID3v2UsltRecord& record, ByteSpan& rest) {
    ByteSpan own;
    // Cleared first, so that a reused record keeps no old text after DecodeHeader or a failure.
    record.text = {};
    if (!OpenLyricsBody(frame, 5, 0, record.encoding, record.language, own, record.descriptor, rest))
        return RC_INVALID_ID3V2_FRAME;
    record.frameIndex = frame.index;
    record.status = kFrameUnchanged;
    return RC_SUCCEED;
}

} // namespace

int CID3v2FrameParserUnsynLyrics::DecodeHeader(const CID3v2Frame& frame, ID3v2UsltRecord& record) {
    ByteSpan rest;
    return DecodeUsltHeader(frame, record, rest);
}

int CID3v2FrameParserUnsynLyrics::Decode(const CID3v2Frame& frame, ID3v2UsltRecord& record) {
    ByteSpan rest;
    if (int rc = DecodeUsltHeader(frame, record, rest))
        return rc;
    ReadFrameText(record.encoding, rest, record.text);
    return RC_SUCCEED;
}

int CID3v2FrameParserUnsynLyrics::Encode(const ID3v2UsltRecord& record, CID3v2Frame& frame) {
    // Checked before anything is built, so a refused record leaves the frame as it was.
    if (!IsId3TextEncoding(record.encoding))
        return RC_INVALID_ID3V2_FRAME;
    Bytes body = StartLyricsBody(record.encoding, record.language);
    AppendFrameText(body, record.encoding, record.descriptor, true);
    AppendFrameText(body, record.encoding, record.text, true);
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}
