#include "lyrics/tags/id3v2/bytes.h"

#include <algorithm>

uint32_t DecodeSyncSafe(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < std::min(count, 4); ++i)
        value = (value << 7) | (bytes[i] & 0x7F);
    return value;
}

void EncodeSyncSafe(uint32_t value, uint8_t* bytes, int count) {
    for (int i = std::min(count, 4) - 1; i >= 0; --i, value >>= 7)
        bytes[i] = uint8_t(value & 0x7F);
}

uint32_t DecodeBigEndian(const uint8_t* bytes, int count) {
    uint32_t value = 0;
    for (int i = 0; i < std::min(count, 4); ++i)
        value = (value << 8) | bytes[i];
    return value;
}

void EncodeBigEndian(uint32_t value, uint8_t* bytes, int count) {
    for (int i = std::min(count, 4) - 1; i >= 0; --i, value >>= 8)
        bytes[i] = uint8_t(value & 0xFF);
}

bool IsSyncSafe(const uint8_t* bytes, int count) {
    return std::none_of(bytes, bytes + count, [](uint8_t b) { return b & 0x80; });
}

Bytes RemoveUnsynchronisation(ByteSpan bytes) {
    Bytes out;
    out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size(); ++i) {
        out.push_back(bytes[i]);
        if (bytes[i] == 0xFF && i + 1 < bytes.size() && bytes[i + 1] == 0)
            ++i;
    }
    return out;
}
