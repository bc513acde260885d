#include "lyrics/tags/id3v2/frame.h"

namespace {

// The bits of the two flag bytes, by version.
struct FlagBits {
    uint16_t tagAlter, fileAlter, readOnly, grouping, compression, encryption, unsync, dataLength;
};
constexpr FlagBits kV23Bits = {0x8000, 0x4000, 0x2000, 0x0020, 0x0080, 0x0040, 0, 0};
constexpr FlagBits kV24Bits = {0x4000, 0x2000, 0x1000, 0x0040, 0x0008, 0x0004, 0x0002, 0x0001};

Id3v2FrameFlags DecodeFlags(const FlagBits& bits, uint16_t raw) {
    auto has = [raw](uint16_t bit) { return (raw & bit) != 0; };
    return {has(bits.tagAlter),    has(bits.fileAlter),  has(bits.readOnly), has(bits.grouping),
            has(bits.compression), has(bits.encryption), has(bits.unsync),   has(bits.dataLength)};
}

bool IsIdCharacter(uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A plain body as written: the group byte, then the data.
size_t PlainPrefixSize(const CID3v2Frame& frame) {
    return frame.IsOpaque() || !frame.flags.grouping ? 0 : 1;
}

} // namespace

std::string FrameIdText(uint32_t id) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        if (char c = char((id >> shift) & 0xFF))
            text.push_back(c);
    }
    return text;
}

void CID3v2Frame::SetBody(Bytes body) {
    // An opaque body held its group byte inside.
    if (IsOpaque())
        flags.grouping = false;
    data = std::move(body);
    flags.compression = flags.encryption = flags.unsynchronisation = flags.dataLengthIndicator = false;
}

int CID3v2Frame::WriteHeader(const Id3v2Header& tag, size_t bodySize, Bytes& out) const {
    int major = tag.Major();
    if (major < 2 || major > 4)
        return 71;
    size_t start = out.size();
    if (major == 2) {
        if (bodySize > 0xFFFFFF)
            return 72;
        out.resize(start + 6);
        EncodeBigEndian(id >> 8, &out[start], 3);
        EncodeBigEndian(uint32_t(bodySize), &out[start + 3], 3);
        return 0;
    }
    if (bodySize > (major == 3 ? 0x7FFFFFFFu : MaxSyncSafe(4)))
        return 72;
    const FlagBits& bits = major == 3 ? kV23Bits : kV24Bits;
    uint16_t raw;
    if (IsOpaque()) {
        // The bytes stay as read, so do the flags that describe them.
        raw = rawFlags;
        if (flags.unsynchronisation)
            raw |= bits.unsync;
    } else {
        raw = (flags.tagAlterPreservation ? bits.tagAlter : 0) |
              (flags.fileAlterPreservation ? bits.fileAlter : 0) | (flags.readOnly ? bits.readOnly : 0) |
              (flags.grouping ? bits.grouping : 0);
    }
    out.resize(start + 10);
    EncodeBigEndian(id, &out[start], 4);
    if (major == 3)
        EncodeBigEndian(uint32_t(bodySize), &out[start + 4], 4);
    else
        EncodeSyncSafe(uint32_t(bodySize), &out[start + 4], 4);
    EncodeBigEndian(raw, &out[start + 8], 2);
    return 0;
}

int CID3v2Frame::Write(const Id3v2Header& tag, Bytes& out) const {
    size_t prefix = tag.Major() == 2 ? 0 : PlainPrefixSize(*this);
    if (int rc = WriteHeader(tag, prefix + data.size(), out))
        return rc;
    if (prefix)
        out.push_back(groupId);
    AppendBytes(out, data);
    return 0;
}

int ReadId3v2Frame(int major, bool tagUnsynchronised, ByteSpan area, size_t areaSize, size_t& pos,
                   std::unique_ptr<CID3v2Frame>& frame) {
    frame.reset();
    const size_t headerSize = major == 2 ? 6 : 10;
    const size_t idSize = major == 2 ? 3 : 4;
    if (pos >= areaSize || areaSize - pos < headerSize)
        return 0;
    if (area.size() < pos + headerSize)
        return 36;
    const uint8_t* h = area.data() + pos;
    for (size_t i = 0; i < idSize; ++i) {
        if (!IsIdCharacter(h[i]))
            return 0;
    }
    auto result = std::make_unique<CID3v2Frame>();
    result->id = DecodeBigEndian(h, int(idSize)) << (major == 2 ? 8 : 0);
    size_t size;
    if (major == 2) {
        size = DecodeBigEndian(h + 3, 3);
    } else {
        if (major == 4 && !IsSyncSafe(h + 4, 4))
            return 72;
        size = major == 3 ? DecodeBigEndian(h + 4, 4) : DecodeSyncSafe(h + 4, 4);
        if (size > 0x7FFFFFFF)
            return 72;
        result->rawFlags = uint16_t(DecodeBigEndian(h + 8, 2));
        result->flags = DecodeFlags(major == 3 ? kV23Bits : kV24Bits, result->rawFlags);
    }
    size_t bodyStart = pos + headerSize;
    if (size > areaSize - bodyStart)
        return 72;
    if (size > area.size() - bodyStart)
        return 36;
    ByteSpan raw = area.subspan(bodyStart, size);
    Id3v2FrameFlags& flags = result->flags;
    if (major == 4 && tagUnsynchronised)
        flags.unsynchronisation = true;
    if (result->IsOpaque()) {
        result->data.assign(raw.begin(), raw.end());
    } else {
        Bytes body = flags.unsynchronisation ? RemoveUnsynchronisation(raw) : Bytes(raw.begin(), raw.end());
        // The prefixes, in flag order: v2.3 group; v2.4 group, then the 4-byte data length.
        size_t skip = (flags.grouping ? 1 : 0) + (flags.dataLengthIndicator ? 4 : 0);
        if (body.size() < skip)
            return 72;
        if (flags.grouping)
            result->groupId = body[0];
        body.erase(body.begin(), body.begin() + ptrdiff_t(skip));
        result->data = std::move(body);
        flags.unsynchronisation = flags.dataLengthIndicator = false;
    }
    pos = bodyStart + size;
    frame = std::move(result);
    return 0;
}
