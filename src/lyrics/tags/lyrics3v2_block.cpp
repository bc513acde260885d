/*
 * Splits and assembles a tag block held in memory; reading the file is left to the caller. A
 * reader takes the block from its end: the trailer yields the size, which tells where the start
 * marker lies, and the bytes from there go to the field parser. The builder lays out the same
 * parts front to back.
 */
#include "lyrics/tags/lyrics3v2_block.h"

#include <cstdio>
#include <cstring>

namespace {

bool ReadDigits(ByteSpan bytes, uint64_t& value) {
    value = 0;
    for (uint8_t b : bytes) {
        if (b < '0' || b > '9')
            return false;
        value = value * 10 + (b - '0');
    }
    return !bytes.empty();
}

void AppendText(Bytes& out, std::string_view text) {
    AppendBytes(out, AsBytes(text));
}

} // namespace

int ReadLyrics3v2Trailer(ByteSpan trailer, uint64_t& size) {
    if (trailer.size() < kLyrics3v2TrailerSize || std::memcmp(trailer.data() + 6, "LYRICS200", 9) != 0)
        return 39;
    return ReadDigits(trailer.first(6), size) ? 0 : 40;
}

bool IsLyrics3v2Begin(ByteSpan bytes) {
    return bytes.size() >= kLyrics3v2BeginSize &&
           std::memcmp(bytes.data(), "LYRICSBEGIN", kLyrics3v2BeginSize) == 0;
}

int ParseLyrics3v2Fields(ByteSpan fields, std::string& lyrics) {
    lyrics.clear();
    if (!IsLyrics3v2Begin(fields))
        return 40;
    size_t pos = kLyrics3v2BeginSize;
    while (pos < fields.size()) {
        uint64_t length;
        // The tests run in this order so that the subtraction in the last one cannot wrap: at
        // least 8 header bytes are known to remain by then. A field of length 0 is accepted.
        if (fields.size() - pos < 8 || !ReadDigits(fields.subspan(pos + 3, 5), length) ||
            length > fields.size() - pos - 8)
            return 40;
        ByteSpan id = fields.subspan(pos, 3), value = fields.subspan(pos + 8, size_t(length));
        if (std::memcmp(id.data(), "IND", 3) == 0 && length >= 255)
            return 40;
        if (std::memcmp(id.data(), "LYR", 3) == 0)
            lyrics.assign(reinterpret_cast<const char*>(value.data()), value.size());
        pos += 8 + size_t(length);
    }
    return 0;
}

Bytes BuildLyrics3v2Block(std::string_view lyrics, bool withTimeStamps) {
    char number[16];
    Bytes out;
    AppendText(out, "LYRICSBEGIN");
    AppendText(out, withTimeStamps ? "IND00003110" : "IND00003100");
    std::snprintf(number, sizeof number, "LYR%05u", unsigned(lyrics.size()));
    AppendText(out, number);
    AppendText(out, lyrics);
    // Taken before the digits and end marker are added, so it counts neither: 100 bytes of lyrics
    // give 11 + 11 + 8 + 100 = 130, written "000130".
    std::snprintf(number, sizeof number, "%06u", unsigned(out.size()));
    AppendText(out, number);
    AppendText(out, "LYRICS200");
    return out;
}
