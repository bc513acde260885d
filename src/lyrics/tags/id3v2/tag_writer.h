#pragma once

// Laying out a tag for writing back.

#include "lyrics/tags/id3v2/tag_parser.h"

// Every frame in list order, in the tag's version; the first error of a frame stops with its code.
int WriteId3v2Frames(const Id3v2Header& header, const Id3v2FrameList& frames, Bytes& out);

// The size of the tag to write when it needs `needed` bytes and had `oldSize` (0 for a new tag). A tag
// that grows gets 513 to 1024 bytes of padding, so that later edits of similar size fit; one that
// shrinks keeps its size, the rest becoming padding; with a footer the size is exact. 0 when the
// tag cannot be that large.
uint64_t ChooseId3v2TagSize(uint64_t needed, uint64_t oldSize, bool footer);

// The whole tag: the header with the new size and without unsynchronisation, a fresh extended header,
// the frames, zero padding and the footer. `header` gives version and flags. 0, or 72 when too large.
int BuildId3v2Tag(const Id3v2Header& header, const Id3v2ExtendedHeader& extended, ByteSpan frames,
                  uint64_t oldSize, Bytes& out);
