#pragma once

// The attached picture frame (APIC; PIC in v2.2, which names a 3-character image format in place of
// the MIME type). Which layout a frame has follows from its id.

#include "lyrics/tags/id3v2/frame_parser.h"

#include <vector>

struct ID3v2Picture {
    // The frame it was read from; -1 for a new one.
    int32_t frameIndex = -1;
    // 8-bit; the image format ("PNG", "JPG") when read from a v2.2 frame.
    std::string mimeType;
    // 3 is the front cover.
    uint8_t pictureType = 0;
    int encoding = kId3TextLatin;
    ID3v2TextPair description;
    Bytes data;
};

// The pictures of a tag, in tag order.
class ID3v2Pictures {
public:
    virtual ~ID3v2Pictures() = default;
    void Clear() { pictures.clear(); }

    std::vector<ID3v2Picture> pictures;
};

// The image format of a v2.2 frame for a MIME type: "image/jpeg" gives "JPG", "image/tiff" "TIF", any
// other "image/" type the first three characters after it, anything else its own first three; in upper
// case, and filled up with zero bytes to three.
std::string ImageFormatOfMimeType(std::string_view mimeType);

// Body: encoding, MIME type (zero-terminated 8-bit; v2.2: 3 bytes of format), picture type, description,
// then the picture data. Decoding gives 72 for an opaque body, one under 4 bytes, an unknown encoding,
// or a MIME type, picture type or description that does not fit.
class CID3v2FrameParserPic : public CID3v2FrameParserBase {
public:
    virtual int Decode(const CID3v2Frame& frame, ID3v2Picture& record);
    virtual int Encode(const ID3v2Picture& record, CID3v2Frame& frame);
};
