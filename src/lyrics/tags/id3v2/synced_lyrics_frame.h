#pragma once

// The synchronised lyrics frame (SYLT; SLT in v2.2): timed texts with a language, a content type and a
// descriptor. A text that starts with a line break starts a new line; between texts the record holds
// such a break as an entry of its own.

#include "lyrics/tags/id3v2/frame_parser.h"

#include <vector>

constexpr uint8_t kSyltContentLyrics = 1;
constexpr uint8_t kSyltTimeMpegFrames = 1;
constexpr uint8_t kSyltTimeMilliseconds = 2;

struct ID3v2SyltEntry {
    uint32_t time = 0;
    // The next text starts a new line; time and text mean nothing.
    bool lineBreak = false;
    ID3v2TextPair text;
};

struct ID3v2SyltRecord {
    // The frame it was read from; -1 for a new one.
    int32_t frameIndex = -1;
    int32_t status = kFrameUnchanged;
    // Every entry is a line. Cleared when a line break is read: lines then end at line-break entries.
    bool entryPerLine = true;
    int encoding = kId3TextUtf16;
    // Times are milliseconds (timestamp format 2), as in every new record; else MPEG frames (1).
    bool milliseconds = true;
    uint8_t contentType = kSyltContentLyrics;
    // 3 bytes as read; written as "XXX" unless it has 3 characters.
    std::string language = "XXX";
    ID3v2TextPair descriptor;
    std::vector<ID3v2SyltEntry> entries;

    // What can be shown as lyrics: lyrics timed in milliseconds. Times in MPEG frames would need the
    // audio's frame length, and read as milliseconds they would be wrong.
    bool IsTimedLyrics() const { return milliseconds && contentType == kSyltContentLyrics; }
};

// Body: encoding, 3 language bytes, timestamp format, content type, descriptor, then entries of a text
// and a 4-byte big-endian time. Decoding gives 72 for an opaque body, one under 7 bytes, an unknown
// encoding or a descriptor without terminator; entries are read up to the first that does not fit
// (what remains is logged), the ones before it stay. Line breaks are read both as a text's leading
// LF, CR LF or CR (and trailing ones) and as a lone LF unit between entries.
class CID3v2FrameParserSynLyrics : public CID3v2FrameParserBase {
public:
    // Everything up to the descriptor; no entries.
    virtual int DecodeHeader(const CID3v2Frame& frame, ID3v2SyltRecord& record);
    virtual int Decode(const CID3v2Frame& frame, ID3v2SyltRecord& record);
    // Line-break entries become an LF at the start of the next text; breaks after the last text are
    // dropped, as other readers would take them for a broken entry.
    virtual int Encode(const ID3v2SyltRecord& record, CID3v2Frame& frame);
};
