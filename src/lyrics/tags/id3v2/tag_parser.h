#pragma once

// A whole tag parsed from its bytes into frames.

#include "lyrics/tags/id3v2/frame.h"

#include <vector>

using Id3v2FrameList = std::vector<std::unique_ptr<CID3v2Frame>>;

struct Id3v2TagContents {
    Id3v2Header header;
    uint8_t footer[kId3v2FooterSize] = {};
    Id3v2ExtendedHeader extended;
    Id3v2FrameList frames;
    // Where the frames start in the tag's bytes.
    size_t frameAreaOffset = kId3v2HeaderSize;
    // What forbids writing the tag back, as it would lose data: non-zero bytes behind the last frame
    // (a mis-sized frame, or something that is no frame), or a tag that passes the end of the file.
    bool unparsedBytes = false;
    bool truncated = false;
};

// `bytes` starts at "ID3" and holds the whole tag with its footer, or as much as the file has. Frames
// get the next values of frameCounter as their index. Gives 0, 71 for an unsupported version, 72 for
// a malformed header or frame, 36 when a frame or the footer passes the end of the file; the frames
// read before an error stay in the list.
int ParseId3v2Tag(ByteSpan bytes, Id3v2TagContents& tag, int32_t& frameCounter);
