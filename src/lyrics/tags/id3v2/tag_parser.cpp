/*
 * Turns the bytes of one tag into a header, an optional footer and extended header, and a list of
 * frames. Each step rests on the one before: the header gives version, size and flags, undoing
 * unsynchronisation shifts the offsets, and the extended header's length fixes where the frames
 * begin. Frames are then read until the reader hands back none.
 */
#include "lyrics/tags/id3v2/tag_parser.h"

#include <algorithm>
#include <cstring>

int ParseId3v2Tag(ByteSpan bytes, Id3v2TagContents& tag, int32_t& frameCounter) {
    tag.frames.clear();
    tag.unparsedBytes = false;
    if (int rc = ParseId3v2Header(bytes, tag.header))
        return rc;
    const Id3v2Header& header = tag.header;
    const int major = header.Major();
    tag.truncated = bytes.size() < header.TagSize();

    if (header.HasFooter()) {
        size_t footerAt = kId3v2HeaderSize + header.Size();
        if (bytes.size() < footerAt + kId3v2FooterSize)
            return 36;
        std::memcpy(tag.footer, bytes.data() + footerAt, kId3v2FooterSize);
        if (std::memcmp(tag.footer, "3DI", 3) != 0)
            return 72;
    }

    ByteSpan body =
        bytes.subspan(kId3v2HeaderSize, std::min<size_t>(header.Size(), bytes.size() - kId3v2HeaderSize));
    size_t bodySize = header.Size();
    // Before v2.4 unsynchronisation covers the whole body and frame sizes count the restored bytes.
    Bytes restored;
    if (major < 4 && (header.Flags() & kTagUnsynchronised)) {
        restored = RemoveUnsynchronisation(body);
        // Stays the declared size less the removed bytes, not the bytes at hand: with 1000
        // declared, 600 present and 5 removed it is 995, while body holds 595.
        bodySize -= body.size() - restored.size();
        body = restored;
    }

    size_t extendedSize = 0;
    if (header.HasExtendedHeader()) {
        // In a cut-off tag any failure here counts as missing data, not as a malformed header.
        if (int rc = ParseExtendedHeader(major, body, tag.extended))
            return tag.truncated ? 36 : rc;
        extendedSize = tag.extended.bytes.size();
    } else {
        tag.extended = {};
    }
    tag.frameAreaOffset = kId3v2HeaderSize + extendedSize;

    ByteSpan area = body.subspan(extendedSize);
    const size_t areaSize = bodySize - extendedSize;
    const bool unsynchronised = (header.Flags() & kTagUnsynchronised) != 0;
    size_t pos = 0;
    for (;;) {
        std::unique_ptr<CID3v2Frame> frame;
        if (int rc = ReadId3v2Frame(major, unsynchronised, area, areaSize, pos, frame))
            return rc;
        if (!frame)
            break;
        frame->index = frameCounter++;
        tag.frames.push_back(std::move(frame));
    }
    // Zero padding leaves the flag false. The clamp keeps the start iterator within the area
    // should pos lie past the bytes at hand.
    tag.unparsedBytes = std::any_of(area.begin() + ptrdiff_t(std::min(pos, area.size())), area.end(),
                                    [](uint8_t b) { return b != 0; });
    return 0;
}
