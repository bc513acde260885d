/*
 * Runs the 8-bit tag reader straight into the header's own fields, which are reset first so that
 * nothing stays from an earlier call.
 */
#include "lyrics/io/lyrics_header_info.h"

#include "base/encoding.h"
#include "lyrics/formats/tag_header.h"

void ReadLyricsHeaderInfo(const char* text, size_t count, LyricsHeaderInfo& header) {
    header = {};
    CLyricsTagReader<char> reader;
    reader.SetTagTargets(&header.title, &header.artist, &header.album, nullptr, nullptr);
    // Not forced, since a forced index would leave the encoding tag unread.
    reader.Read(std::string_view(text, count), false, false, kEncodingSystem);
    // Encoding names are ASCII.
    header.encodingName = MultiByteToWideStr(reader.GetEncodingName(), kEncodingSystem);
}
