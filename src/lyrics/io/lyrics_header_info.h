#pragma once

// The header of a lyrics text for the Lyrics3v2 writer, which has no reader of its own.

#include "lyrics/tags/lyrics3v2.h"

#include <cstddef>

// Title, artist and album (8-bit, as the text holds them) and the encoding tag's name, read as the
// tag-header reader reads them: LRC tags, else plain header lines. A LyricsHeaderReader.
void ReadLyricsHeaderInfo(const char* text, size_t count, LyricsHeaderInfo& header);
