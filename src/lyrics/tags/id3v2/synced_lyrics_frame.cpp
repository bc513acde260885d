/*
 * Turns the body of a synchronised lyrics frame into a record of timed entries and back. Both
 * decoding methods go through DecodeSyltHeader, which hands back the bytes after the descriptor;
 * Decode then walks these as pairs of text and time. Line ends around a text become entries of
 * their own, and Encode folds them back into the front of the next text. A break read after one
 * text is therefore written before the following one.
 */
#include "lyrics/tags/id3v2/synced_lyrics_frame.h"

#include "base/log.h"
#include "base/result_codes.h"

namespace {

constexpr size_t kTimeSize = 4;

// Line ends at the start or the end of a text: LF, CR LF or a lone CR each count one.
template <class Text>
int TakeLeadingLineEnds(Text& text) {
    int count = 0;
    size_t i = 0;
    while (i < text.size() && (text[i] == '\n' || text[i] == '\r')) {
        // CR LF is taken in one step so that it counts once: "\r\n\nA" gives 2 and leaves "A".
        i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
        ++count;
    }
    text.erase(0, i);
    return count;
}
template <class Text>
int TakeTrailingLineEnds(Text& text) {
    int count = 0;
    size_t end = text.size();
    while (end > 0 && (text[end - 1] == '\n' || text[end - 1] == '\r')) {
        // Going backwards, a CR LF pair is recognised from its LF. "A\n\r" is not such a pair and
        // counts 2.
        end -= text[end - 1] == '\n' && end > 1 && text[end - 2] == '\r' ? 2 : 1;
        ++count;
    }
    text.resize(end);
    return count;
}
// Works on the form of the text that the encoding uses: narrow for Latin, wide for the others.
// Decode asks for the leading ends first, so a text that is nothing but "\n" counts once and is
// already empty for the trailing pass.
int TakeLineEnds(int encoding, ID3v2TextPair& text, bool leading) {
    if (encoding == kId3TextLatin)
        return leading ? TakeLeadingLineEnds(text.narrow) : TakeTrailingLineEnds(text.narrow);
    return leading ? TakeLeadingLineEnds(text.wide) : TakeTrailingLineEnds(text.wide);
}

// A lone LF in the body's unit size and byte order, as once written between entries.
size_t LoneLineBreakSize(int encoding, ByteSpan rest) {
    switch (encoding) {
    case kId3TextUtf16: return rest.size() >= 2 && rest[0] == 0x0A && rest[1] == 0 ? 2 : 0;
    case kId3TextUtf16Be: return rest.size() >= 2 && rest[0] == 0 && rest[1] == 0x0A ? 2 : 0;
    default: return !rest.empty() && rest[0] == 0x0A ? 1 : 0;
    }
}

size_t TerminatorSize(int encoding) {
    return encoding == kId3TextUtf16 || encoding == kId3TextUtf16Be ? 2 : 1;
}

void AddLineBreaks(std::vector<ID3v2SyltEntry>& entries, int count) {
    for (int i = 0; i < count; ++i)
        entries.push_back({0, true, {}});
}

// Decodes everything up to the descriptor; rest is what follows it.
int DecodeSyltHeader(const CID3v2Frame& frame, ID3v2SyltRecord& record, ByteSpan& rest) {
    ByteSpan own;
    // A reused record loses its old entries even when the header then turns out to be unreadable.
    record.entries.clear();
    // The 2 is the number of bytes between language and descriptor; they come back in own as
    // timestamp format and content type.
    if (!OpenLyricsBody(frame, 7, 2, record.encoding, record.language, own, record.descriptor, rest))
        return RC_INVALID_ID3V2_FRAME;
    record.frameIndex = frame.index;
    record.status = kFrameUnchanged;
    record.entryPerLine = true;
    // Any format byte other than 2 counts as MPEG frames.
    record.milliseconds = own[0] == kSyltTimeMilliseconds;
    record.contentType = own[1];
    return RC_SUCCEED;
}

} // namespace

int CID3v2FrameParserSynLyrics::DecodeHeader(const CID3v2Frame& frame, ID3v2SyltRecord& record) {
    ByteSpan rest;
    return DecodeSyltHeader(frame, record, rest);
}

int CID3v2FrameParserSynLyrics::Decode(const CID3v2Frame& frame, ID3v2SyltRecord& record) {
    ByteSpan rest;
    if (int rc = DecodeSyltHeader(frame, record, rest))
        return rc;
    const int encoding = record.encoding;
    // An empty text still has its terminator: 1 + 4 = 5 bytes in an 8-bit encoding, 2 + 4 = 6 in
    // UTF-16.
    const size_t smallestEntry = TerminatorSize(encoding) + kTimeSize;
    for (;;) {
        // Runs before the size check, so that a line break at the very end of the body, shorter
        // than any entry, is still taken and not logged as left over.
        while (size_t n = LoneLineBreakSize(encoding, rest)) {
            AddLineBreaks(record.entries, 1);
            rest = rest.subspan(n);
        }
        if (rest.size() < smallestEntry)
            break;
        ID3v2SyltEntry entry;
        bool terminated = false;
        size_t used = ReadFrameText(encoding, rest, entry.text, &terminated);
        // rest has not moved yet, so the length logged below covers the whole broken entry, text
        // included.
        if (!terminated || rest.size() - used < kTimeSize)
            break;
        entry.time = DecodeBigEndian(rest.data() + used, int(kTimeSize));
        rest = rest.subspan(used + kTimeSize);
        AddLineBreaks(record.entries, TakeLineEnds(encoding, entry.text, true));
        // Counted before the entry is moved into the list, but added after it, which keeps the
        // breaks in reading order.
        int after = TakeLineEnds(encoding, entry.text, false);
        record.entries.push_back(std::move(entry));
        AddLineBreaks(record.entries, after);
    }
    for (const ID3v2SyltEntry& entry : record.entries) {
        if (entry.lineBreak)
            record.entryPerLine = false;
    }
    // An odd last byte of a UTF-16 body is no unit, and not worth a record.
    if (rest.size() >= TerminatorSize(encoding))
        TS_LOG(kLogError, L"Can't recognize all lyrics data, len: %d", int(rest.size()));
    return RC_SUCCEED;
}

int CID3v2FrameParserSynLyrics::Encode(const ID3v2SyltRecord& record, CID3v2Frame& frame) {
    const int encoding = record.encoding;
    // Checked before anything is built; the frame's body is replaced only at the end, so a refused
    // record leaves the frame as it was.
    if (!IsId3TextEncoding(encoding))
        return RC_INVALID_ID3V2_FRAME;
    Bytes body = StartLyricsBody(encoding, record.language);
    body.push_back(record.milliseconds ? kSyltTimeMilliseconds : kSyltTimeMpegFrames);
    body.push_back(record.contentType);
    AppendFrameText(body, encoding, record.descriptor, true);
    size_t breaks = 0;
    for (const ID3v2SyltEntry& entry : record.entries) {
        if (entry.lineBreak) {
            ++breaks;
            continue;
        }
        ID3v2TextPair text = entry.text;
        // Two break entries before "A" give "\n\nA", which Decode splits into the same three
        // entries again. Both forms get the breaks, whichever one the encoding uses.
        text.narrow.insert(0, breaks, '\n');
        text.wide.insert(0, breaks, L'\n');
        breaks = 0;
        AppendFrameText(body, encoding, text, true);
        // An offset, not a pointer: the resize may move the buffer, so the address is taken only
        // afterwards.
        size_t at = body.size();
        body.resize(at + kTimeSize);
        EncodeBigEndian(entry.time, &body[at], int(kTimeSize));
    }
    frame.SetBody(std::move(body));
    return RC_SUCCEED;
}
