/*
 * Reads the text outline format and works out where each rectangle edge goes when the window size
 * changes. ParseTxtRgn2 takes the tag, the bands and the rectangles from the text in that order
 * and fills its outputs only once all are there; ScaleRegionRects then runs the edges through
 * ScaleRegionEdge.
 */
#include "skin/skin_rgn_file.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::string_view kTag = "txtrgn2";
constexpr size_t kLineBytes = 255;

int32_t Hold32(int64_t value) {
    return int32_t(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The rectangle with its edges mapped, in order again; a band centred in a size smaller than the design
// can swap two edges.
RegionRect ScaleRect(const RegionRect& rect, const RegionBands& b, int32_t width, int32_t height) {
    const int32_t left = ScaleRegionEdge(rect.left, b.x1, b.x2, b.designWidth, width);
    const int32_t right = ScaleRegionEdge(rect.right, b.x1, b.x2, b.designWidth, width);
    const int32_t top = ScaleRegionEdge(rect.top, b.y1, b.y2, b.designHeight, height);
    const int32_t bottom = ScaleRegionEdge(rect.bottom, b.y1, b.y2, b.designHeight, height);
    // With limits 100 and 200 and a size of 100, edges 90 and 150 map to 90 and 50, so they are
    // sorted to 50 and 90.
    return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

} // namespace

TxtRgn2Result ParseTxtRgn2(std::string_view text, RegionBands& bands, RegionRects& region) {
    if (!NextRegionLine(text, kLineBytes).starts_with(kTag))
        return TxtRgn2Result::kWrongTag;
    int32_t limits[4];
    if (!ReadFourNumbers(NextRegionLine(text, kLineBytes), limits))
        return TxtRgn2Result::kNoBands;
    std::vector<RegionRect> rects = ParseRegionRectLines(text);
    // One rectangle for the bounds and at least one for the region itself.
    if (rects.size() < 2)
        return TxtRgn2Result::kTooFewRects;
    bands = {limits[0], limits[1], limits[2], limits[3], rects.front().right, rects.front().bottom};
    region.bounds = rects.front();
    region.rects.assign(rects.begin() + 1, rects.end());
    return TxtRgn2Result::kOk;
}

int32_t ScaleRegionEdge(int32_t edge, int32_t limit1, int32_t limit2, int32_t designSize, int32_t size) {
    // With limits 100 and 200, a design size of 300 and a size of 400, edge 50 stays, 150 becomes
    // 50 + 150 = 200 and 250 becomes 350. The sums run in 64 bits so that extreme values cannot
    // overflow before Hold32.
    if (edge <= limit1 && edge <= limit2)
        return edge;
    if (edge > limit1 && edge <= limit2)
        return Hold32(int64_t(edge) - limit1 + (int64_t(limit1) - limit2 + size) / 2);
    return Hold32(int64_t(edge) + (int64_t(size) - designSize));
}

RegionRects ScaleRegionRects(const RegionRects& region, const RegionBands& bands, int32_t width,
                             int32_t height) {
    RegionRects scaled;
    scaled.bounds = ScaleRect(region.bounds, bands, width, height);
    for (const RegionRect& rect : region.rects) {
        const RegionRect moved = ScaleRect(rect, bands, width, height);
        // A rectangle squeezed to nothing by a small size is dropped.
        if (moved.right > moved.left && moved.bottom > moved.top)
            scaled.rects.push_back(moved);
    }
    return scaled;
}
