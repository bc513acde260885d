#pragma once

// The contents of window-outline files, read from bytes without touching windows: the text format
// (first line "txtregion", then "x, y, width, height" per line) and the binary rectangle ("RG") and
// polygon ("PL") formats.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct RegionRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RegionRect&) const = default;
};

struct RegionPoint {
    int32_t x = 0, y = 0;
    bool operator==(const RegionPoint&) const = default;
};

// A region as rectangles: their union, with a bounding rectangle.
struct RegionRects {
    RegionRect bounds;
    std::vector<RegionRect> rects;
};

enum class TextRegionResult { kOk, kNoTag, kWrongTag, kTooFewRects };

// The text format. The first rectangle read is the bounds, the others the region; fewer than two fail.
// Lines are read in pieces of at most 255 bytes (the tag line 254); a piece that does not begin with
// four numbers, or whose rectangle leaves 32 bits, is skipped.
TextRegionResult ParseTextRegion(std::string_view text, RegionRects& region);

// The pieces of text a bounded line reader gives: up to and including a line feed, or at most limit
// bytes; the text advances past the piece.
std::string_view NextRegionLine(std::string_view& text, size_t limit);
// Four comma-separated decimal numbers at the start of a line, blanks allowed before each; false when
// one is missing or leaves 32 bits.
bool ReadFourNumbers(std::string_view line, int32_t (&numbers)[4]);
// The rectangles of every "x, y, width, height" piece of 255 bytes; other pieces are skipped.
std::vector<RegionRect> ParseRegionRectLines(std::string_view text);

// The binary formats: the tag, then the data after it.
enum class RegionFileTag { kNone, kRects, kPolygon };
RegionFileTag GetRegionFileTag(std::span<const uint8_t> file);

// A rectangle block as GetRegionData writes it (after the tag): a 32-byte header of size 32, type 1, the
// rectangle count, their byte size and the bounds, then the rectangles. False unless the header is
// sound and all its rectangles are there; bytes after them are ignored.
bool ParseRegionDataBlock(std::span<const uint8_t> data, RegionRects& region);

// Polygon vertices (after the tag): two 32-bit numbers each; a partial last vertex is ignored.
std::vector<RegionPoint> ParsePolygonPoints(std::span<const uint8_t> data);
