/*
 * Serialises frames and wraps them into a complete tag. BuildId3v2Tag takes frames that are
 * already bytes, because their length decides the tag's size, and that in turn the padding and the
 * size field of the header.
 */
#include "lyrics/tags/id3v2/tag_writer.h"

int WriteId3v2Frames(const Id3v2Header& header, const Id3v2FrameList& frames, Bytes& out) {
    for (const auto& frame : frames) {
        if (int rc = frame->Write(header, out))
            return rc;
    }
    return 0;
}

uint64_t ChooseId3v2TagSize(uint64_t needed, uint64_t oldSize, bool footer) {
    const uint64_t fixed = kId3v2HeaderSize + (footer ? kId3v2FooterSize : 0);
    const uint64_t largest = fixed + MaxSyncSafe(4);
    if (needed > largest)
        return 0;
    // An exact size makes the padding zero, so the footer directly follows the frames.
    if (footer)
        return needed;
    if (needed > oldSize) {
        // 1023 needed bytes give 2047 / 512 = 3 blocks, 1536 bytes with 513 of padding; 1024 give
        // 2048 with 1024 of padding.
        uint64_t roomy = (needed + 1024) / 512 * 512;
        return roomy <= largest ? roomy : needed;
    }
    return oldSize;
}

int BuildId3v2Tag(const Id3v2Header& header, const Id3v2ExtendedHeader& extended, ByteSpan frames,
                  uint64_t oldSize, Bytes& out) {
    Id3v2Header newHeader = header;
    const bool footer = header.HasFooter();
    const int major = header.Major();
    // Built with padding 0 just to learn its length, as the real padding is known only after the
    // size is chosen.
    const size_t extendedSize = extended.present ? BuildExtendedHeader(major, extended, 0).size() : 0;
    uint64_t needed = kId3v2HeaderSize + extendedSize + frames.size() + (footer ? kId3v2FooterSize : 0);
    uint64_t size = ChooseId3v2TagSize(needed, oldSize, footer);
    if (size == 0)
        return 72;
    uint64_t padding = size - needed;
    // The frames are appended as given, with no pass over the whole body, so the flag must not
    // survive.
    newHeader.SetFlags(header.Flags() & ~kTagUnsynchronised);
    newHeader.SetSize(uint32_t(size - kId3v2HeaderSize - (footer ? kId3v2FooterSize : 0)));

    out.clear();
    out.reserve(size_t(size));
    AppendBytes(out, newHeader.bytes);
    if (extended.present)
        AppendBytes(out, BuildExtendedHeader(major, extended, uint32_t(padding)));
    AppendBytes(out, frames);
    out.resize(out.size() + size_t(padding), 0);
    if (footer) {
        uint8_t bytes[kId3v2FooterSize];
        newHeader.MakeFooter(bytes);
        AppendBytes(out, bytes);
    }
    return 0;
}
