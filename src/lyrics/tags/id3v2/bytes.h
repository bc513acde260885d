#pragma once

// Byte spans and the number forms of ID3v2. No windows.h: tag parsing builds natively.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteSpan = std::span<const uint8_t>;

inline ByteSpan AsBytes(std::string_view text) {
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
inline void AppendBytes(Bytes& out, ByteSpan bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// Seven bits per byte, most significant first; at most four bytes are used.
uint32_t DecodeSyncSafe(const uint8_t* bytes, int count);
void EncodeSyncSafe(uint32_t value, uint8_t* bytes, int count);
// Big-endian; at most four bytes are used.
uint32_t DecodeBigEndian(const uint8_t* bytes, int count);
void EncodeBigEndian(uint32_t value, uint8_t* bytes, int count);
// The largest value that count synch-safe bytes hold.
constexpr uint32_t MaxSyncSafe(int count) {
    return count >= 4 ? 0x0FFFFFFFu : (1u << (7 * count)) - 1;
}
// True when no byte has its top bit set, as synch-safe numbers must.
bool IsSyncSafe(const uint8_t* bytes, int count);

// Undoes unsynchronisation: every FF 00 becomes FF.
Bytes RemoveUnsynchronisation(ByteSpan bytes);
