#pragma once

// Long lines cut into pieces that fit a width, each piece a timed line of its own. Window-free: widths
// come from a callback, so that the display measures with its canvas and tests with a table.

#include "lyrics/lyrics_line.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The pixel width of a text in the display's font.
using TextWidthFn = std::function<int32_t(std::wstring_view)>;

// Texts of at most this many characters are never cut, nor measured.
inline constexpr size_t kWrapMinLength = 15;
// A piece is cut only once it holds this many characters.
inline constexpr size_t kWrapMinPiece = 10;

// Pieces of the text no wider than width where possible: cut after the last break candidate (a space,
// punctuation, any character from U+0100 on), or before the overflowing character without one. A
// carriage return ending a piece is dropped, a line feed following it skipped. pieces is emptied first.
void WrapText(const TextWidthFn& measure, int32_t width, std::wstring_view text,
              std::vector<std::wstring>& pieces);

// The line's width measured afresh, whatever its segments' cached widths say.
int32_t MeasureLineWidth(const TextWidthFn& measure, const LyricsLine& line);

// target becomes copies of source, each one-segment line wider than width split into lines that share
// its time by their lengths. Word-timed lines (several segments) are copied whole. True.
bool WrapLines(const std::vector<LyricsLine*>& source, LyricsLineList& target, const TextWidthFn& measure,
               int32_t width);
