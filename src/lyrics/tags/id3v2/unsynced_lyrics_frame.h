#pragma once

// The unsynchronised lyrics frame (USLT; ULT in v2.2): one text with a language and a descriptor.

#include "lyrics/tags/id3v2/frame_parser.h"

struct ID3v2UsltRecord {
    // The frame it was read from; -1 for a new one.
    int32_t frameIndex = -1;
    int32_t status = kFrameUnchanged;
    int encoding = kId3TextUtf16;
    // 3 bytes as read; written as "XXX" unless it has 3 characters.
    std::string language = "XXX";
    ID3v2TextPair descriptor;
    ID3v2TextPair text;
};

// Body: encoding, 3 language bytes, descriptor, text. Decoding gives 72 for an opaque body, one under
// 5 bytes, an unknown encoding or a descriptor without terminator.
class CID3v2FrameParserUnsynLyrics : public CID3v2FrameParserBase {
public:
    // Everything but the text.
    virtual int DecodeHeader(const CID3v2Frame& frame, ID3v2UsltRecord& record);
    virtual int Decode(const CID3v2Frame& frame, ID3v2UsltRecord& record);
    virtual int Encode(const ID3v2UsltRecord& record, CID3v2Frame& frame);
};
