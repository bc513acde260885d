// The end of a song file on any bytes: the ID3v1 record test and the Lyrics3v2 trailer and field
// readers stay inside the bytes and give only their documented codes; a block built for any lyrics
// reads back as those lyrics, and a record built for any texts holds them cut to fit.

#include "lyrics/tags/id3v1.h"
#include "lyrics/tags/lyrics3v2_block.h"
#include "check.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Finds the block in the file's last bytes as the file code does: before the record when there is
// one, and read only when its begin marker is where the trailer says.
void CheckTail(ByteSpan file) {
    size_t end = file.size();
    if (end >= kId3v1RecordSize && IsId3v1Record(file.data() + end - kId3v1RecordSize))
        end -= kId3v1RecordSize;
    if (end < kLyrics3v2TrailerSize)
        return;
    uint64_t size = 0;
    int rc = ReadLyrics3v2Trailer(file.subspan(end - kLyrics3v2TrailerSize, kLyrics3v2TrailerSize), size);
    Check(rc == 0 || rc == 39 || rc == 40);
    if (rc != 0 || size < kLyrics3v2BeginSize || size > end - kLyrics3v2TrailerSize)
        return;
    ByteSpan block = file.subspan(end - kLyrics3v2TrailerSize - size_t(size), size_t(size));
    if (!IsLyrics3v2Begin(block))
        return;
    std::string lyrics;
    rc = ParseLyrics3v2Fields(block, lyrics);
    Check((rc == 0 || rc == 40) && lyrics.size() <= std::min(block.size(), kLyrics3v2MaxLyrics));
}

void CheckBlock(std::string_view lyrics, bool withTimeStamps) {
    lyrics = lyrics.substr(0, kLyrics3v2MaxLyrics);
    Bytes block = BuildLyrics3v2Block(lyrics, withTimeStamps);
    uint64_t size = 0;
    Check(ReadLyrics3v2Trailer(ByteSpan(block).last(kLyrics3v2TrailerSize), size) == 0);
    Check(size == block.size() - kLyrics3v2TrailerSize);
    std::string back;
    Check(ParseLyrics3v2Fields(ByteSpan(block).first(size_t(size)), back) == 0 && back == lyrics);
}

// Each field holds the text's first bytes up to its room, zeros after them.
bool Holds(const uint8_t* field, size_t size, size_t room, std::string_view text) {
    size_t n = std::min(room, text.size());
    return std::memcmp(field, text.data(), n) == 0 &&
           std::all_of(field + n, field + size, [](uint8_t b) { return b == 0; });
}

void CheckRecord(std::string_view bytes) {
    // Five texts cut from the input at its zero bytes, then a track and a genre.
    std::string_view texts[5];
    for (std::string_view& text : texts) {
        size_t zero = bytes.find('\0');
        text = bytes.substr(0, zero);
        bytes.remove_prefix(zero == std::string_view::npos ? bytes.size() : zero + 1);
    }
    uint8_t track = bytes.size() > 0 ? uint8_t(bytes[0]) : 0,
            genre = bytes.size() > 1 ? uint8_t(bytes[1]) : 255;
    uint8_t record[kId3v1RecordSize];
    MakeId3v1Record(record, texts[0], texts[1], texts[2], texts[3], texts[4], track, genre);
    Check(IsId3v1Record(record));
    Check(Holds(record + 3, 30, 29, texts[0]) && Holds(record + 33, 30, 29, texts[1]) &&
          Holds(record + 63, 30, 29, texts[2]) && Holds(record + 93, 4, 4, texts[3]) &&
          Holds(record + 97, 29, 28, texts[4]));
    Check(record[126] == track && record[127] == genre);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteSpan bytes(data, size);
    std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckTail(bytes);
    std::string lyrics;
    int rc = ParseLyrics3v2Fields(bytes, lyrics);
    Check(rc == 0 || rc == 40);
    CheckBlock(rc == 0 ? std::string_view(lyrics) : text, size % 2 == 0);
    CheckRecord(text);
    return 0;
}
