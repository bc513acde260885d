#pragma once

// Hand-built tags and MPEG audio for the tag tests.

#include "lyrics/tags/id3v2/bytes.h"

#include <cstring>
#include <initializer_list>
#include <string_view>

namespace fixtures {

inline Bytes B(std::string_view text) {
    return Bytes(text.begin(), text.end());
}
// A literal with its embedded zero bytes.
template <size_t N>
Bytes Raw(const char (&text)[N]) {
    return Bytes(text, text + N - 1);
}

inline Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A frame header and body: v2.2 with 3-byte sizes, v2.3 big-endian, v2.4 synch-safe.
inline Bytes Frame(int major, std::string_view id, const Bytes& body, uint16_t flags = 0, int64_t size = -1) {
    uint32_t n = size < 0 ? uint32_t(body.size()) : uint32_t(size);
    Bytes out = B(id);
    if (major == 2) {
        out.resize(6);
        EncodeBigEndian(n, &out[3], 3);
    } else {
        out.resize(10);
        if (major == 3)
            EncodeBigEndian(n, &out[4], 4);
        else
            EncodeSyncSafe(n, &out[4], 4);
        EncodeBigEndian(flags, &out[8], 2);
    }
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A text frame body in encoding 0.
inline Bytes Latin(std::string_view text) {
    return Cat({Bytes{0}, B(text)});
}

// "ID3", version, flags and the body (extended header, frames, padding); a footer for v2.4 flag 0x10.
inline Bytes Tag(int major, uint8_t flags, const Bytes& body, int64_t size = -1) {
    Bytes out = {'I', 'D', '3', uint8_t(major), 0, flags, 0, 0, 0, 0};
    EncodeSyncSafe(size < 0 ? uint32_t(body.size()) : uint32_t(size), &out[6], 4);
    out.insert(out.end(), body.begin(), body.end());
    if (major == 4 && (flags & 0x10)) {
        Bytes footer(out.begin(), out.begin() + 10);
        std::memcpy(footer.data(), "3DI", 3);
        out.insert(out.end(), footer.begin(), footer.end());
    }
    return out;
}

inline Bytes Zeros(size_t n) {
    return Bytes(n, 0);
}

// Silent MPEG-1 layer III frames (128 kbit/s, 44.1 kHz, 417 bytes): a header, no side information,
// no main data. Each frame's last bytes number it, so that moved or lost audio shows.
inline Bytes Audio(int frames = 4) {
    Bytes out;
    for (int i = 0; i < frames; ++i) {
        Bytes frame(417, 0);
        frame[0] = 0xFF, frame[1] = 0xFB, frame[2] = 0x90, frame[3] = 0x44;
        frame[416] = uint8_t(i + 1);
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

} // namespace fixtures
