/*
 * Checks how CSFImage and CSFImgList lay picture cells on a canvas by comparing the whole canvas
 * with a function that gives the wanted colour of each position. The fixture writes small bitmaps,
 * registers their folder with a resource manager and loads the pattern from it; a drawing test
 * then draws and calls ExpectCanvas. Because pixels outside the target are compared too, a canvas
 * has to be wiped before a different picture is expected on it.
 */
#include "skin/sf_image.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "skin/skin_factory.h"
#include "skin/skin_res_mgr.h"
#include "skin_res_test_support.h"

namespace {

// Stands for untouched pixels and for wiped ones alike, since filling with ColorAlpha{0, 0} leaves
// the same value.
constexpr Bgra kBlank{0, 0, 0, 0};
constexpr uint32_t kCopy = 0x103;

// A canvas and the 3 x 2 pattern picture (PatternPixel), plus a strip of four 2 x 3 cells whose blue
// byte is the cell number.
class SFImageTest : public SkinFolderTest {
protected:
    SFImageTest() {
        WriteFile(SkinPath(L"pattern.bmp"), MakeBmp(3, 2, 24, PatternPixel));
        // Each pixel encodes its own place: x = 5, y = 1 is cell 2, column 1, row 1. A wrong cell
        // and a wrong offset inside a cell therefore give different colours.
        WriteFile(SkinPath(L"strip.bmp"), MakeBmp(8, 3, 24, [](int x, int y) {
                      return Bgra{uint8_t(x / 2), uint8_t(x % 2), uint8_t(y), 255};
                  }));
        m_res.AddResourceFolder((m_folder / L"skin").c_str());
        m_canvas.Create(40, 20, 32);
        // EXPECT rather than ASSERT, because the fatal macros return from the function and can't
        // be used in a constructor.
        EXPECT_TRUE(m_image.Load(&m_res, L"pattern.bmp"));
    }

    // Every canvas pixel against the expected one (kBlank where nothing may be drawn).
    void ExpectCanvas(const std::function<Bgra(int, int)>& expected, const char* what) {
        // Only the first three mismatches are reported; the counter rises on a mismatch alone,
        // because && tests the pixel first.
        int faults = 0;
        for (int y = 0; y < m_canvas.GetRawBitmap().height; ++y)
            for (int x = 0; x < m_canvas.GetRawBitmap().width; ++x)
                if (CanvasPixel(m_canvas, x, y) != expected(x, y) && ++faults < 4)
                    ADD_FAILURE() << what << " at " << x << "," << y << ": " << CanvasPixel(m_canvas, x, y)
                                  << " wanted " << expected(x, y);
    }

    // The pattern tiled from (x0, y0) with the given phase, inside the rectangle only.
    static std::function<Bgra(int, int)> Tiled(int left, int top, int right, int bottom, int phaseX = 0,
                                               int phaseY = 0) {
        // Captures by value, as the function outlives this call. Right and bottom are exclusive.
        // With left = 2 and no phase, x = 5 gives (5-2) % 3 = 0, the start of the second cell. A
        // phase must not be negative, or % could yield a negative column.
        return [=](int x, int y) {
            if (x < left || x >= right || y < top || y >= bottom)
                return kBlank;
            return PatternPixel((x - left + phaseX) % 3, (y - top + phaseY) % 2);
        };
    }

    // Declared before the image, so the image is destroyed first, while the manager it was loaded
    // from still exists.
    CSkinResMgr m_res;
    CRawGraph m_canvas;
    CSFImage m_image;
};

TEST_F(SFImageTest, TileCoversTheRectangleAndCutsTheLastCells) {
    // Eight columns hold two whole cells and two columns of a third; five rows hold two cells and
    // one row.
    EXPECT_TRUE(m_image.Tile(&m_canvas, 2, 1, 8, 5, kCopy));
    ExpectCanvas(Tiled(2, 1, 10, 6), "tile");
}

TEST_F(SFImageTest, HorizontalAndVerticalTilesKeepTheCellsOtherSide) {
    // The destination height is not used: one row of the picture's height.
    EXPECT_TRUE(m_image.TileHorz(&m_canvas, 1, 1, 7, 9, kCopy));
    ExpectCanvas(Tiled(1, 1, 8, 3), "horizontal");

    m_canvas.FillRect(nullptr, ColorAlpha{0, 0}, kCopy);
    // Here the width of 30 is not used: one column of cells, 3 pixels wide, fills x 4 to 6.
    EXPECT_TRUE(m_image.TileVert(&m_canvas, 4, 2, 30, 5, kCopy));
    ExpectCanvas(Tiled(4, 2, 7, 7), "vertical");

    // An explicit source rectangle: column 1 and 2 of row 1, cut to the picture.
    m_canvas.FillRect(nullptr, ColorAlpha{0, 0}, kCopy);
    // The source 1,1,9,9 shrinks to 2 x 1 pixels, so only one row is drawn and its columns
    // alternate between 1 and 2.
    EXPECT_TRUE(m_image.TileHorzPart(&m_canvas, 0, 0, 5, 1, 1, 1, 9, 9, kCopy));
    ExpectCanvas([](int x, int y) { return y == 0 && x < 5 ? PatternPixel(1 + x % 2, 1) : kBlank; }, "part");
}

TEST_F(SFImageTest, TileFromKeepsThePatternOfTheWhole) {
    // Repainting x 25.. of a pattern anchored at 0 starts (25 mod 3) = 1 column into the picture.
    EXPECT_TRUE(m_image.TileFrom(&m_canvas, 0, 0, 25, 3, 10, 4, kCopy));
    ExpectCanvas(Tiled(25, 3, 35, 7, 25 % 3, 3 % 2), "from");

    // A part repainted under a clip equals the whole painted under that clip.
    CRawGraph whole;
    // Has to be as large as m_canvas, because it is read at every position of that canvas.
    whole.Create(40, 20, 32);
    whole.PushClip(CRect(7, 5, 19, 13));
    m_image.Tile(&whole, -4, -3, 40, 30, kCopy);
    m_canvas.FillRect(nullptr, ColorAlpha{0, 0}, kCopy);
    m_canvas.PushClip(CRect(7, 5, 19, 13));
    // The area is exactly the clip: 7+12 = 19 and 5+8 = 13. It starts 11 columns and 8 rows after
    // the origin, which is a phase of 2 and 0.
    EXPECT_TRUE(m_image.TileFrom(&m_canvas, -4, -3, 7, 5, 12, 8, kCopy));
    ExpectCanvas([&](int x, int y) { return CanvasPixel(whole, x, y); }, "part of the whole");

    // Origins after the rectangle still give a phase inside the picture.
    m_canvas.PopClip();
    m_canvas.FillRect(nullptr, ColorAlpha{0, 0}, kCopy);
    EXPECT_TRUE(m_image.TileFrom(&m_canvas, 100, 51, 0, 0, 6, 2, kCopy));
    // x = 0 lies 100 columns before the origin. 100 % 3 is 1, and adding 3 before the last % turns
    // -1 into phase 2; 51 rows give phase 1.
    ExpectCanvas(Tiled(0, 0, 6, 2, (0 - 100 % 3 + 3) % 3, 1), "origin after");
}

TEST_F(SFImageTest, TilesFollowTheCanvasOrigin) {
    m_canvas.SetOrigin(CPoint{10, 4});
    // The origin shifts the target: -2+10 = 8 and -1+4 = 3, while CanvasPixel still reads
    // unshifted positions.
    EXPECT_TRUE(m_image.Tile(&m_canvas, -2, -1, 7, 4, kCopy));
    ExpectCanvas(Tiled(8, 3, 15, 7), "origin");
}

TEST_F(SFImageTest, EmptyCellsAndAreasDrawNothing) {
    struct Case {
        const char* name;
        // Holds left, top, width and height for SetView, not corners: {7, 0, 2, 2} is a 2 x 2 view
        // starting at column 7.
        CRect view;
        std::function<bool(CSFImage&)> draw;
    } cases[] = {
        {"tile, zero width",
         {0, 0, 0, 2},
         [&](CSFImage& i) { return i.Tile(&m_canvas, 0, 0, 40, 20, kCopy); }},
        {"tile, zero height",
         {0, 0, 3, 0},
         [&](CSFImage& i) { return i.Tile(&m_canvas, 0, 0, 40, 20, kCopy); }},
        {"horizontal, zero width",
         {0, 0, 0, 2},
         [&](CSFImage& i) { return i.TileHorz(&m_canvas, 0, 0, 40, 20, kCopy); }},
        {"vertical, zero height",
         {0, 0, 3, 0},
         [&](CSFImage& i) { return i.TileVert(&m_canvas, 0, 0, 40, 20, kCopy); }},
        {"from, zero width",
         {0, 0, 0, 2},
         [&](CSFImage& i) { return i.TileFrom(&m_canvas, 3, 3, 0, 0, 40, 20, kCopy); }},
        {"masked, zero height",
         {0, 0, 3, 0},
         [&](CSFImage& i) { return i.TileMasked(&m_canvas, 0, 0, 40, 20, &i, kCopy); }},
        {"part, zero source",
         {0, 0, 3, 2},
         [&](CSFImage& i) { return i.TileHorzPart(&m_canvas, 0, 0, 40, 20, 1, 1, 0, 5, kCopy); }},
        {"part, outside the picture",
         {0, 0, 3, 2},
         [&](CSFImage& i) { return i.TileHorzPart(&m_canvas, 0, 0, 40, 20, 5, 0, 2, 2, kCopy); }},
        {"view outside the picture",
         {7, 0, 2, 2},
         [&](CSFImage& i) { return i.Tile(&m_canvas, 0, 0, 40, 20, kCopy); }},
        {"negative area", {0, 0, 3, 2}, [&](CSFImage& i) { return i.Tile(&m_canvas, 5, 5, -10, -3, kCopy); }},
    };
    for (const Case& c : cases) {
        m_image.SetView(c.view.left, c.view.top, c.view.right, c.view.bottom);
        // Having nothing to draw counts as success. False is kept for an image that has no
        // picture, as checked after the loop.
        EXPECT_TRUE(c.draw(m_image)) << c.name;
        ExpectCanvas([](int, int) { return kBlank; }, c.name);
    }
    CSFImage empty;
    EXPECT_FALSE(empty.Tile(&m_canvas, 0, 0, 10, 10, kCopy));
}

TEST_F(SFImageTest, ATinyCellOverAHugeAreaCostsOnlyTheVisiblePixels) {
    m_image.SetView(1, 1, 1, 1);
    const auto start = std::chrono::steady_clock::now();
    // The right edge is -2000000000 + 2100000000 = 100000000, so the canvas is covered. Visiting
    // each cell would take about 4.4e18 steps.
    EXPECT_TRUE(m_image.Tile(&m_canvas, -2000000000, -2000000000, 2100000000, 2100000000, kCopy));
    // INT32_MIN + INT32_MAX is -1, so this area ends before the canvas and adds nothing. Its
    // distance from the origin at 7 is 2147483655, more than an int32_t holds.
    EXPECT_TRUE(m_image.TileFrom(&m_canvas, 7, 7, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kCopy));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    ExpectCanvas([](int, int) { return PatternPixel(1, 1); }, "all");
}

TEST_F(SFImageTest, MaskedTilesDrawWhereTheMaskIsSet) {
    // A 32-bit mask of the cell's size, clear in its middle column (full alpha multiplies by 255 / 256).
    WriteFile(SkinPath(L"mask.bmp"), MakeBmp(3, 2, 32, [](int x, int) {
                  return x == 1 ? kBlank : Bgra{255, 255, 255, 255};
              }));
    // Every non-zero colour byte loses one: 200 * 255 >> 8 is 199.
    const auto masked = [](int x, int y) {
        const Bgra p = PatternPixel(x, y);
        return Bgra{uint8_t(p.b * 255 >> 8), uint8_t(p.g * 255 >> 8), uint8_t(p.r * 255 >> 8), 255};
    };
    CSFImage mask;
    ASSERT_TRUE(mask.Load(&m_res, L"mask.bmp"));
    EXPECT_TRUE(m_image.TileMasked(&m_canvas, 0, 0, 7, 2, &mask, kCopy));
    // The mask repeats with each cell, so columns 1 and 4 stay blank.
    ExpectCanvas([&](int x, int y) { return y < 2 && x < 7 && x % 3 != 1 ? masked(x % 3, y) : kBlank; },
                 "masked");
}

TEST_F(SFImageTest, ImagesBorrowFromTheFactorysManager) {
    CSkinFactory factory;
    factory.GetResMgr()->AddResourceFolder((m_folder / L"skin").c_str());
    CSFImgList list;
    ASSERT_TRUE(list.Load(&factory, L"strip.bmp", 2));
    EXPECT_EQ(list.GetResMgr(), factory.GetResMgr());
    EXPECT_EQ(factory.GetResMgr()->GetRefCount(list.GetBitmap()), 1);
    // The cast selects the overload, as a bare nullptr would fit the manager's pointer as well.
    // The failed load also drops the strip held so far, which leaves the cache empty.
    EXPECT_FALSE(list.Load(static_cast<CSkinFactory*>(nullptr), L"strip.bmp", 2));
    EXPECT_EQ(factory.GetResMgr()->GetCachedCount(), 0u);
}

TEST_F(SFImageTest, ImageListsDrawCellsByIndex) {
    CSFImgList list;
    ASSERT_TRUE(list.Load(&m_res, L"strip.bmp", 2));
    EXPECT_EQ(list.GetCellCount(), 4);
    EXPECT_TRUE(list.DrawCell(&m_canvas, 2, 5, 6));
    EXPECT_TRUE(list.DrawCell(&m_canvas, 3, 30, 0));
    ExpectCanvas(
        [](int x, int y) {
            if (x >= 5 && x < 7 && y >= 6 && y < 9)
                return Bgra{2, uint8_t(x - 5), uint8_t(y - 6), 255};
            if (x >= 30 && x < 32 && y < 3)
                return Bgra{3, uint8_t(x - 30), uint8_t(y), 255};
            return kBlank;
        },
        "cells");

    m_canvas.FillRect(nullptr, ColorAlpha{0, 0}, kCopy);
    // 4 is the first index past the end. Times the cell width of 2, 1000000000 still fits an
    // int32_t, but INT32_MAX does not.
    for (int index : {-1, 4, 1000000000, INT32_MAX})
        EXPECT_FALSE(list.DrawCell(&m_canvas, index, 0, 0)) << index;
    // A width of 0 has to give a count of 0 instead of a division by zero.
    list.SetCellWidth(0);
    EXPECT_FALSE(list.DrawCell(&m_canvas, 0, 0, 0));
    EXPECT_EQ(list.GetCellCount(), 0);
    list.SetCellWidth(-3);
    EXPECT_FALSE(list.DrawCell(&m_canvas, 1, 0, 0));
    ExpectCanvas([](int, int) { return kBlank; }, "nothing");
}

} // namespace
