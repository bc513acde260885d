#include "lyrics/tags/id3v2/header.h"

#include <algorithm>
#include <cstring>

void Id3v2Header::MakeFooter(uint8_t* footer) const {
    std::memcpy(footer, bytes, kId3v2FooterSize);
    std::memcpy(footer, "3DI", 3); // NOLINT(bugprone-not-null-terminated-result): bytes, not a string
}

int ParseId3v2Header(ByteSpan bytes, Id3v2Header& header) {
    if (bytes.size() < kId3v2HeaderSize || std::memcmp(bytes.data(), "ID3", 3) != 0 ||
        !IsSyncSafe(bytes.data() + 6, 4))
        return 72;
    std::memcpy(header.bytes, bytes.data(), kId3v2HeaderSize);
    int major = header.Major();
    if (major < 2 || major > 4)
        return 71;
    // v2.2 named a compression flag but never a compression scheme.
    if (major == 2 && (header.Flags() & kTagCompressedV22))
        return 71;
    return 0;
}

Id3HeaderSearch::Step Id3HeaderSearch::Feed(ByteSpan block) {
    if (block.empty())
        return Step::NotFound;
    // The last two bytes of the previous block go in front, so that a pattern may cross blocks.
    Bytes window(m_tail, m_tail + m_tailCount);
    AppendBytes(window, block);
    int64_t windowStart = m_offset - int64_t(m_tailCount);
    for (size_t i = 0; i + 1 < window.size(); ++i) {
        if (window[i] == 0xFF && window[i + 1] >= 0xE0 && window[i + 1] != 0xFF)
            return Step::NotFound;
        if (i + 2 < window.size() && std::memcmp(&window[i], "ID3", 3) == 0) {
            m_found = windowStart + int64_t(i);
            return Step::Found;
        }
    }
    m_offset += int64_t(block.size());
    m_tailCount = std::min<size_t>(2, window.size());
    std::memcpy(m_tail, window.data() + window.size() - m_tailCount, m_tailCount);
    return Step::More;
}

namespace {

constexpr uint8_t kExtUpdate = 0x40;
constexpr uint8_t kExtCrc = 0x20;
constexpr uint8_t kExtRestrictions = 0x10;

// v2.4: a count of flag bytes (always 1), the flags, then for each flag set its data with a length.
int ParseV24Flags(ByteSpan rest, Id3v2ExtendedHeader& header) {
    if (rest.size() < 2 || rest[0] != 1)
        return 72;
    uint8_t flags = rest[1];
    size_t pos = 2;
    // In flag order, each with the data length the format fixes.
    const struct {
        uint8_t flag;
        uint8_t length;
    } kFlagData[] = {{kExtUpdate, 0}, {kExtCrc, 5}, {kExtRestrictions, 1}};
    for (const auto& item : kFlagData) {
        if (!(flags & item.flag))
            continue;
        if (pos >= rest.size() || rest[pos] != item.length || rest.size() - pos - 1 < item.length)
            return 72;
        if (item.flag == kExtRestrictions)
            header.restrictions = rest[pos + 1];
        pos += 1 + item.length;
    }
    header.update = (flags & kExtUpdate) != 0;
    header.restricted = (flags & kExtRestrictions) != 0;
    return 0;
}

} // namespace

int ParseExtendedHeader(int major, ByteSpan body, Id3v2ExtendedHeader& header) {
    header = {};
    if (body.size() < 4)
        return 72;
    size_t total;
    if (major == 3) {
        // Size 6, or 10 with a CRC; flags, padding size, CRC.
        total = size_t(DecodeBigEndian(body.data(), 4)) + 4;
        if (total < 10)
            return 72;
    } else {
        if (!IsSyncSafe(body.data(), 4))
            return 72;
        total = DecodeSyncSafe(body.data(), 4);
        if (total < 6)
            return 72;
    }
    if (total > body.size())
        return 72;
    ByteSpan bytes = body.first(total);
    if (major == 4 && ParseV24Flags(bytes.subspan(4), header) != 0)
        return 72;
    header.present = true;
    header.bytes.assign(bytes.begin(), bytes.end());
    return 0;
}

Bytes BuildExtendedHeader(int major, const Id3v2ExtendedHeader& header, uint32_t paddingSize) {
    Bytes out(4);
    if (major == 3) {
        EncodeBigEndian(6, out.data(), 4);
        out.insert(out.end(), {0, 0, 0, 0, 0, 0});
        EncodeBigEndian(paddingSize, out.data() + 6, 4);
        return out;
    }
    uint8_t flags = (header.update ? kExtUpdate : 0) | (header.restricted ? kExtRestrictions : 0);
    out.insert(out.end(), {1, flags});
    if (header.update)
        out.push_back(0);
    if (header.restricted)
        out.insert(out.end(), {1, header.restrictions});
    EncodeSyncSafe(uint32_t(out.size()), out.data(), 4);
    return out;
}
