#include "lyrics/tags/id3v1.h"

#include <algorithm>
#include <cstring>

namespace {

void PutField(uint8_t* field, size_t room, std::string_view text) {
    size_t n = std::min(room, text.size());
    std::memcpy(field, text.data(), n);
}

} // namespace

void MakeId3v1Record(uint8_t (&out)[kId3v1RecordSize], std::string_view title, std::string_view artist,
                     std::string_view album, std::string_view year, std::string_view comment, uint8_t track,
                     uint8_t genre) {
    std::memset(out, 0, sizeof out);
    std::memcpy(out, "TAG", 3);
    // One byte of each field stays zero; the comment's two leave byte 125 zero, marking v1.1.
    PutField(out + 3, 29, title);
    PutField(out + 33, 29, artist);
    PutField(out + 63, 29, album);
    PutField(out + 93, 4, year);
    PutField(out + 97, 28, comment);
    out[126] = track;
    out[127] = genre;
}

bool IsId3v1Record(const uint8_t* bytes) {
    return std::memcmp(bytes, "TAG", 3) == 0;
}
