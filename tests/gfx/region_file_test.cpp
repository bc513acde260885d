/*
 * Checks the parsers for region files: a binary rectangle block, a leading tag, raw polygon points
 * and a text form. Binary input is built in memory by Put32 and RectBlock, so that a header can be
 * made to disagree with the rectangles behind it. The block and text tests walk tables of named
 * cases and stream the name on failure, since one loop serves them all.
 */
#include "gfx/region_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first whatever the host's byte order: 0x10000001 is stored as 01 00 00 10.
void Put32(Bytes& b, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        b.push_back(uint8_t(value >> (8 * i)));
}

// A rectangle block: header fields as given, then `stored` of the rectangles.
Bytes RectBlock(uint32_t headerSize, uint32_t type, uint32_t count, const std::vector<RegionRect>& stored) {
    // The header is eight 32-bit fields, 32 bytes, the last four being the bounds (0, 0, 40, 30).
    // The fourth follows from count and not from stored, and wraps in 32 bits: 0x10000001 * 16
    // gives 16, which the 32 bytes of kTwo would cover.
    Bytes b;
    for (uint32_t field : {headerSize, type, count, count * 16, 0u, 0u, 40u, 30u})
        Put32(b, field);
    for (const RegionRect& r : stored)
        for (int32_t v : {r.left, r.top, r.right, r.bottom})
            Put32(b, uint32_t(v));
    return b;
}

// The second rectangle starts at -5, left of the header's bounds. That checks the sign of a
// coordinate, and that the bounds come from the header and are not computed from the rectangles.
const std::vector<RegionRect> kTwo = {{0, 0, 10, 10}, {-5, 20, 40, 30}};

TEST(RegionFile, RectangleBlocksAreHeldToTheirSize) {
    struct Case {
        const char* name;
        Bytes data;
        bool ok;
    };
    // The good block is 32 + 2 * 16 = 64 bytes, so trailing has 65 and cut has 63; header is one
    // byte short of the bare 32.
    Bytes trailing = RectBlock(32, 1, 2, kTwo);
    trailing.push_back(7);
    Bytes cut = RectBlock(32, 1, 2, kTwo);
    cut.pop_back();
    Bytes header = RectBlock(32, 1, 0, {});
    header.pop_back();
    const Case cases[] = {
        {"good", RectBlock(32, 1, 2, kTwo), true},
        {"bytes after the rectangles", trailing, true},
        {"no rectangles", RectBlock(32, 1, 0, {}), true},
        {"last rectangle cut", cut, false},
        {"count beyond the file", RectBlock(32, 1, 3, kTwo), false},
        {"count that wraps when multiplied", RectBlock(32, 1, 0x10000001, kTwo), false},
        {"header size", RectBlock(28, 1, 2, kTwo), false},
        {"type", RectBlock(32, 2, 2, kTwo), false},
        {"header cut", header, false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) {
        RegionRects region;
        ASSERT_EQ(ParseRegionDataBlock(c.data, region), c.ok) << c.name;
        // Leaves out the accepted block without rectangles, which is 32 bytes long and would not
        // match kTwo; for it the return value is the whole check.
        if (c.ok && c.data.size() > 32 + 16) {
            EXPECT_EQ(region.bounds, (RegionRect{0, 0, 40, 30})) << c.name;
            EXPECT_EQ(region.rects, kTwo) << c.name;
        }
    }
}

TEST(RegionFile, TagsAndPolygonPoints) {
    // The tag is two bytes and case-sensitive; bytes after it do not matter, and a single byte is
    // no tag.
    EXPECT_EQ(GetRegionFileTag(Bytes{'R', 'G'}), RegionFileTag::kRects);
    EXPECT_EQ(GetRegionFileTag(Bytes{'P', 'L', 1}), RegionFileTag::kPolygon);
    EXPECT_EQ(GetRegionFileTag(Bytes{'r', 'g'}), RegionFileTag::kNone);
    EXPECT_EQ(GetRegionFileTag(Bytes{'R'}), RegionFileTag::kNone);

    // A vertex is 8 bytes. 16 + 7 = 23 bytes hold two of them, and the remainder is dropped
    // without an error.
    Bytes points;
    for (uint32_t v : {1u, 2u, uint32_t(-3), 4u})
        Put32(points, v);
    points.insert(points.end(), {9, 9, 9, 9, 9, 9, 9}); // a partial vertex
    EXPECT_EQ(ParsePolygonPoints(points), (std::vector<RegionPoint>{{1, 2}, {-3, 4}}));
    EXPECT_TRUE(ParsePolygonPoints(Bytes(7, 0)).empty());
}

TEST(RegionFile, TextFiles) {
    struct Case {
        const char* name;
        std::string text;
        TextRegionResult result;
        // A text line gives left, top, width and height, but a parsed rectangle holds edges: 10,
        // 20, 30, 40 becomes {10, 20, 40, 60}.
        std::vector<RegionRect> rects; // bounds first
    };
    const std::string longLine = "0,0,1,1" + std::string(300, ' ') + "\n";
    // Blanks may follow a comma but not precede one, and the last line needs no line feed. In the
    // 32-bit case 2147483647 + 1 overflows the right edge, which leaves one rectangle, while
    // success takes the bounds and at least one more.
    const Case cases[] = {
        {"two",
         "txtregion\n0,0,100,100\n10, 20, 30, 40\n",
         TextRegionResult::kOk,
         {{0, 0, 100, 100}, {10, 20, 40, 60}}},
        {"carriage returns, blanks, extra text",
         "txtregion v1\r\n 0,0,9,9 bounds\r\n-1,\t2,3,4\r\n",
         TextRegionResult::kOk,
         {{0, 0, 9, 9}, {-1, 2, 2, 6}}},
        {"lines not of four numbers skipped",
         "txtregion\n1,2\n0,0,5,5\nx,1,2,3\n1 ,2,3,4\n\n1,2,3,\n0,0,1,1",
         TextRegionResult::kOk,
         {{0, 0, 5, 5}, {0, 0, 1, 1}}},
        {"long line read in pieces",
         "txtregion\n" + longLine + "2,2,1,1\n",
         TextRegionResult::kOk,
         {{0, 0, 1, 1}, {2, 2, 3, 3}}},
        {"rectangle beyond 32 bits skipped",
         "txtregion\n0,0,1,1\n2147483647,0,1,1\n99999999999,0,1,1\n",
         TextRegionResult::kTooFewRects,
         {}},
        {"one rectangle", "txtregion\n0,0,1,1\n", TextRegionResult::kTooFewRects, {}},
        {"tag only", "txtregion", TextRegionResult::kTooFewRects, {}},
        {"tag in another case", "TXTREGION\n0,0,1,1\n0,0,1,1\n", TextRegionResult::kWrongTag, {}},
        {"tag on a later line", "\ntxtregion\n0,0,1,1\n0,0,1,1\n", TextRegionResult::kWrongTag, {}},
        {"tag beyond the first line's limit",
         std::string(254, ' ') + "txtregion\n0,0,1,1\n0,0,1,1\n",
         TextRegionResult::kWrongTag,
         {}},
        {"empty", "", TextRegionResult::kNoTag, {}},
    };
    for (const Case& c : cases) {
        RegionRects region;
        ASSERT_EQ(ParseTextRegion(c.text, region), c.result) << c.name;
        if (c.result != TextRegionResult::kOk)
            continue;
        std::vector<RegionRect> got = {region.bounds};
        got.insert(got.end(), region.rects.begin(), region.rects.end());
        EXPECT_EQ(got, c.rects) << c.name;
    }
}

} // namespace
