#pragma once

// The Lyrics3 v2.00 block that stands before the ID3v1 record (or at the very end of the file):
// "LYRICSBEGIN", fields (3-character id, 5 decimal digits of length, value), 6 digits of the size of all
// that, "LYRICS200".

#include "lyrics/tags/id3v2/bytes.h"

#include <string>

// The 5-digit length of a field.
constexpr size_t kLyrics3v2MaxLyrics = 99999;
constexpr size_t kLyrics3v2TrailerSize = 6 + 9;
constexpr size_t kLyrics3v2BeginSize = 11;

// From the 15 bytes that end a block: the size of "LYRICSBEGIN" and the fields. 39 without the end
// marker, 40 when the size is not 6 digits.
int ReadLyrics3v2Trailer(ByteSpan trailer, uint64_t& size);
// True when the bytes start with "LYRICSBEGIN".
bool IsLyrics3v2Begin(ByteSpan bytes);
// The "LYR" value from the bytes of a block, "LYRICSBEGIN" to the end of the fields. 40 when a field
// passes the end, has no decimal length or is an "IND" of 255 bytes or more; other fields are skipped.
int ParseLyrics3v2Fields(ByteSpan fields, std::string& lyrics);
// A whole block with "IND" ("110" with time stamps, else "100") and "LYR" holding at most
// kLyrics3v2MaxLyrics bytes.
Bytes BuildLyrics3v2Block(std::string_view lyrics, bool withTimeStamps);
