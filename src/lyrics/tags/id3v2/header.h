#pragma once

// The 10-byte tag header and footer, the extended header, and the search for a tag at a file's start.

#include "lyrics/tags/id3v2/bytes.h"

constexpr size_t kId3v2HeaderSize = 10;
constexpr size_t kId3v2FooterSize = 10;

// Tag header flags. 0x40 means an extended header from v2.3 on, a compressed tag in v2.2.
constexpr uint8_t kTagUnsynchronised = 0x80;
constexpr uint8_t kTagExtendedHeader = 0x40;
constexpr uint8_t kTagCompressedV22 = 0x40;
constexpr uint8_t kTagFooter = 0x10;

// "ID3", major version, revision, flags, size (4 synch-safe bytes), as in the file.
struct Id3v2Header {
    uint8_t bytes[kId3v2HeaderSize] = {'I', 'D', '3', 3, 0, 0, 0, 0, 0, 0};

    int Major() const { return bytes[3]; }
    uint8_t Flags() const { return bytes[5]; }
    void SetFlags(uint8_t flags) { bytes[5] = flags; }
    // The bytes after the header, up to the footer.
    uint32_t Size() const { return DecodeSyncSafe(bytes + 6, 4); }
    void SetSize(uint32_t size) { EncodeSyncSafe(size, bytes + 6, 4); }
    bool HasExtendedHeader() const { return Major() >= 3 && (Flags() & kTagExtendedHeader); }
    // Footers exist from v2.4 on; the bit means nothing before.
    bool HasFooter() const { return Major() >= 4 && (Flags() & kTagFooter); }
    // Header, body and footer.
    uint64_t TagSize() const { return kId3v2HeaderSize + Size() + (HasFooter() ? kId3v2FooterSize : 0); }
    // The footer repeats the header under "3DI".
    void MakeFooter(uint8_t* footer) const;
};

// Reads the header from the first 10 bytes: 0, 72 when they are not a header (a size that is not
// synch-safe), 71 for a major version other than 2, 3 or 4 or a compressed v2.2 tag.
int ParseId3v2Header(ByteSpan bytes, Id3v2Header& header);

// Looks for "ID3" in a file fed block by block from its start. The search gives up as soon as an MPEG
// frame sync (FF, then E0 to FE) comes first: the audio has begun and a later "ID3" is audio data.
class Id3HeaderSearch {
public:
    enum class Step { More, Found, NotFound };
    Step Feed(ByteSpan block);
    // The file offset of "ID3" once found.
    int64_t Position() const { return m_found; }

private:
    uint8_t m_tail[2] = {};
    size_t m_tailCount = 0;
    int64_t m_offset = 0; // file offset of the first byte of the next block
    int64_t m_found = -1;
};

// The extended header of v2.3 and v2.4, which the frames follow.
struct Id3v2ExtendedHeader {
    bool present = false;
    // Its bytes as read (after the tag's unsynchronisation was undone in v2.3).
    Bytes bytes;
    // v2.4 flags kept when it is written again; the CRC is not kept, as it would no longer match.
    bool update = false;
    bool restricted = false;
    uint8_t restrictions = 0;
};

// From the tag body (the bytes after the header). v2.3 stores a plain big-endian size that excludes its
// own four bytes; v2.4 a synch-safe one that includes them. 0, or 72 when it is malformed.
int ParseExtendedHeader(int major, ByteSpan body, Id3v2ExtendedHeader& header);
// The extended header to write in front of changed frames: without a CRC, and in v2.3 with the size
// of the padding that follows the frames.
Bytes BuildExtendedHeader(int major, const Id3v2ExtendedHeader& header, uint32_t paddingSize);
