// The region-file readers on any bytes: no read out of bounds, and a rectangle block yields no more
// rectangles than its bytes hold.

#include "gfx/region_file.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    RegionRects region;
    ParseTextRegion(std::string_view(reinterpret_cast<const char*>(data), size), region);
    if (GetRegionFileTag(bytes) == RegionFileTag::kNone)
        return 0;
    const std::span<const uint8_t> rest = bytes.subspan(2);
    RegionRects rects;
    if (ParseRegionDataBlock(rest, rects) && 32 + rects.rects.size() * 16 > rest.size())
        std::abort();
    if (ParsePolygonPoints(rest).size() != rest.size() / 8)
        std::abort();
    return 0;
}
