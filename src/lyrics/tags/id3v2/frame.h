#pragma once

// One frame of a tag: its id, flags and body.

#include "lyrics/tags/id3v2/header.h"

#include <memory>
#include <string>

// Frame ids are the characters big-endian in a u32; a 3-character v2.2 id is shifted left by 8.
constexpr uint32_t MakeFrameId(const char* id) {
    uint32_t value = 0;
    int i = 0;
    for (; i < 4 && id[i]; ++i)
        value = (value << 8) | uint8_t(id[i]);
    return value << (8 * (4 - i));
}
std::string FrameIdText(uint32_t id);

struct Id3v2FrameFlags {
    bool tagAlterPreservation = false;
    bool fileAlterPreservation = false;
    bool readOnly = false;
    bool grouping = false;
    bool compression = false;
    bool encryption = false;
    bool unsynchronisation = false;
    bool dataLengthIndicator = false;
};

class CID3v2Frame {
public:
    CID3v2Frame() = default;
    CID3v2Frame(uint32_t id, Bytes body) : id(id), data(std::move(body)) {}
    virtual ~CID3v2Frame() = default;

    // Appends header and body in the tag's version: 0, 71 for a version other than 2 to 4, 72 when the
    // body is too long for the size field.
    virtual int Write(const Id3v2Header& tag, Bytes& out) const;
    // The header alone, for a body of bodySize bytes as Write stores it (group byte included).
    virtual int WriteHeader(const Id3v2Header& tag, size_t bodySize, Bytes& out) const;

    // A compressed or encrypted body cannot be read: it is kept as it was in the file, its prefixes and
    // flags with it, and written back unchanged.
    bool IsOpaque() const { return flags.compression || flags.encryption; }
    // Replaces the body with a plain one; the flags that described the old bytes go.
    void SetBody(Bytes body);

    uint32_t id = 0;
    // The two flag bytes as read; opaque frames write them back.
    uint16_t rawFlags = 0;
    Id3v2FrameFlags flags;
    // The group a grouped frame belongs to; written back in front of the body.
    uint8_t groupId = 0;
    // The running number given when it was read; -1 for a new frame.
    int32_t index = -1;
    // The body: unsynchronisation undone and prefixes removed, unless the frame is opaque.
    Bytes data;
};

// Reads the frame at pos of a tag's frame area; pos moves past it. `area` holds the bytes the file has
// of the area, `areaSize` is its size by the tag header (larger when the file is cut short). In v2.4
// `tagUnsynchronised` applies unsynchronisation to every frame.
// Gives 0 and a frame; 0 and no frame at the end of the frames (the end of the area, padding, or bytes
// that are no frame header: the caller checks what remains); 72 for a malformed frame; 36 when the frame
// passes the end of the file.
int ReadId3v2Frame(int major, bool tagUnsynchronised, ByteSpan area, size_t areaSize, size_t& pos,
                   std::unique_ptr<CID3v2Frame>& frame);
