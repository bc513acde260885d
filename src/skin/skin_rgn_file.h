#pragma once

// The skin text region format "txtrgn2" and the resizing of a region's rectangles, on bytes and
// numbers alone (no windows).
//
//   txtrgn2
//   X1, X2, Y1, Y2              the bands
//   x, y, width, height         the bounds; right and bottom are the design size
//   x, y, width, height         one line per rectangle of the region; other lines are skipped

#include <cstdint>
#include <string_view>

#include "gfx/region_file.h"

struct RegionBands {
    int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    int32_t designWidth = 0, designHeight = 0;
};

enum class TxtRgn2Result { kOk, kWrongTag, kNoBands, kTooFewRects };

// The bands, the design size and the rectangles (bounds = the third line's rectangle).
TxtRgn2Result ParseTxtRgn2(std::string_view text, RegionBands& bands, RegionRects& region);

// Maps one edge: one at or before the first limit and at or before the second stays; one after the first
// but not after the second keeps its distance to the first limit, the band centred in size; any other
// moves with the far edge by size - designSize. Held to 32 bits.
int32_t ScaleRegionEdge(int32_t edge, int32_t limit1, int32_t limit2, int32_t designSize, int32_t size);
// Every rectangle and the bounds mapped for a window of width x height.
RegionRects ScaleRegionRects(const RegionRects& region, const RegionBands& bands, int32_t width,
                             int32_t height);
