#include "skin/skin_rgn.h"

#include <gtest/gtest.h>

#include <string>

#include "skin/skin_rgn_file.h"
#include "skin_res_test_support.h"

namespace {

constexpr const char* kOutline = "txtrgn2\n"
                                 "20, 40, 10, 10\n"
                                 "0, 0, 100, 50\n"
                                 "0, 0, 100, 10\n"
                                 "not a rectangle\n"
                                 "30, 10, 20, 40\n";

TEST(TxtRgn2Parse, ReadsBandsDesignSizeAndRectangles) {
    struct Case {
        const char* name;
        std::string text;
        TxtRgn2Result result;
    } cases[] = {
        {"outline", kOutline, TxtRgn2Result::kOk},
        {"crlf", "txtrgn2 extra\r\n1,2,3,4\r\n0,0,9,9\r\n1,1,2,2\r\n", TxtRgn2Result::kOk},
        {"tag", "txtregion\n1, 2, 3, 4\n0, 0, 9, 9\n1, 1, 2, 2\n", TxtRgn2Result::kWrongTag},
        {"empty", "", TxtRgn2Result::kWrongTag},
        {"bands", "txtrgn2\n1, 2, 3\n0, 0, 9, 9\n1, 1, 2, 2\n", TxtRgn2Result::kNoBands},
        {"bounds only", "txtrgn2\n1, 2, 3, 4\n0, 0, 9, 9\n", TxtRgn2Result::kTooFewRects},
        {"overflow", "txtrgn2\n1,2,3,4\n0,0,9,9\n2147483647,0,1,1\n", TxtRgn2Result::kTooFewRects},
    };
    for (const Case& c : cases) {
        RegionBands bands;
        RegionRects rects;
        EXPECT_EQ(ParseTxtRgn2(c.text, bands, rects), c.result) << c.name;
    }
    RegionBands bands;
    RegionRects rects;
    ASSERT_EQ(ParseTxtRgn2(kOutline, bands, rects), TxtRgn2Result::kOk);
    EXPECT_EQ(bands.x1, 20);
    EXPECT_EQ(bands.x2, 40);
    EXPECT_EQ(bands.designWidth, 100);
    EXPECT_EQ(bands.designHeight, 50);
    EXPECT_EQ(rects.bounds, (RegionRect{0, 0, 100, 50}));
    ASSERT_EQ(rects.rects.size(), 2u);
    EXPECT_EQ(rects.rects[1], (RegionRect{30, 10, 50, 50}));
}

TEST(ScaleRegionEdge, EdgesStayMoveOrAreCentred) {
    struct Case {
        int32_t edge, limit1, limit2, design, size, expected;
    } cases[] = {
        {30, 20, 40, 100, 100, 50}, // inside the band: the band is centred
        {20, 20, 40, 100, 160, 20}, // at the first limit: stays
        {10, 20, 40, 100, 160, 10},
        {41, 20, 40, 100, 160, 101}, // after the band: with the far edge
        {30, 20, 40, 100, 160, 80},
        {0, 0, 0, 100, 160, 0}, // both limits 0: only edges at 0 stay
        {1, 0, 0, 100, 160, 61},
        {100, 0, 0, 100, 60, 60},
        {5, 10, 0, 100, 120, 25}, // after the second limit only
        {INT32_MAX, 0, 0, 0, INT32_MAX, INT32_MAX},
        {INT32_MIN + 1, INT32_MIN, INT32_MAX, 0, INT32_MAX, 1 + INT32_MIN / 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleRegionEdge(c.edge, c.limit1, c.limit2, c.design, c.size), c.expected)
            << c.edge << " " << c.limit1 << " " << c.limit2 << " " << c.size;
}

bool Contains(HRGN region, int x, int y) {
    return PtInRegion(region, x, y) != FALSE;
}

class SkinRgnTest : public SkinFolderTest {};

TEST_F(SkinRgnTest, LoadsTxtRgn2AndScalesFromTheLoadedRectangles) {
    const std::wstring path = SkinPath(L"outline.TR2");
    WriteFile(path, kOutline);
    CSkinRgn region;
    EXPECT_FALSE(region.CreateScaled(100, 50)) << "nothing loaded";
    ASSERT_TRUE(region.Load(path.c_str()));
    EXPECT_EQ(region.GetBands().designWidth, 100);
    EXPECT_TRUE(region.PtInRegion(35, 30));
    EXPECT_FALSE(region.PtInRegion(10, 30));

    // Wider by 60: the column of x 30..50 lies in the band 20..40 at its left edge and after it at its
    // right edge, so it widens and its left edge is centred: 30 - 20 + (20 - 40 + 160) / 2 = 80.
    ASSERT_TRUE(region.CreateScaled(160, 50));
    EXPECT_TRUE(region.PtInRegion(80, 30));
    EXPECT_TRUE(region.PtInRegion(109, 30));
    EXPECT_FALSE(region.PtInRegion(79, 30));
    EXPECT_FALSE(region.PtInRegion(110, 30));
    EXPECT_TRUE(region.PtInRegion(159, 5)) << "the top bar reaches the right edge";

    // At the design size the band is centred too: the column's left edge moves from 30 to
    // 30 - 20 + (20 - 40 + 100) / 2 = 50, onto its right edge, and the column is gone.
    ASSERT_TRUE(region.CreateScaled(100, 50));
    EXPECT_TRUE(region.PtInRegion(99, 5));
    EXPECT_FALSE(region.PtInRegion(100, 5));
    EXPECT_FALSE(region.PtInRegion(35, 30));
    // Every size is made from the loaded rectangles: resizing does not add up.
    HRGN first = region.CopyRegion();
    for (int size : {30, 500, 7})
        region.CreateScaled(size, size);
    ASSERT_TRUE(region.CreateScaled(100, 50));
    EXPECT_TRUE(EqualRgn(first, region.Get()));
    DeleteObject(first);
}

TEST_F(SkinRgnTest, FailuresAreLogged) {
    WriteFile(SkinPath(L"tag.tr2"), "txtregion\n1, 2, 3, 4\n0, 0, 9, 9\n1, 1, 2, 2\n");
    WriteFile(SkinPath(L"few.tr2"), "txtrgn2\n1, 2, 3, 4\n0, 0, 9, 9\n");
    CSkinRgn region;
    EXPECT_FALSE(region.Load(SkinPath(L"missing.tr2").c_str()));
    EXPECT_FALSE(region.Load(SkinPath(L"tag.tr2").c_str()));
    EXPECT_TRUE(Logged("CSkinRg::LoadTxtRgn2File, file tag should be: txtrgn2"));
    EXPECT_FALSE(region.Load(SkinPath(L"few.tr2").c_str()));
    EXPECT_TRUE(Logged("less than 2 rect in region data: "));
    EXPECT_FALSE(region.HasData());
    EXPECT_FALSE(region.CreateScaled(10, 10));
}

TEST_F(SkinRgnTest, OtherRegionFilesAreKeptToo) {
    const std::wstring path = SkinPath(L"outline.trg");
    WriteFile(path, "txtregion\n0, 0, 20, 20\n0, 0, 10, 20\n");
    CSkinRgn region;
    ASSERT_TRUE(region.Load(path.c_str()));
    ASSERT_EQ(region.GetData().rects.size(), 1u);
    EXPECT_EQ(region.GetData().rects[0], (RegionRect{0, 0, 10, 20}));
    region.SetWidthOrg(20);
    region.SetHeightOrg(20);
    ASSERT_TRUE(region.CreateScaled(30, 20));
    EXPECT_TRUE(region.PtInRegion(19, 5)) << "x1 = x2 = 0: the right edge moves by 10";
}

TEST_F(SkinRgnTest, AnOutlineOfTooManyRectanglesIsRefused) {
    // Separate rectangles that no system merges, 16 bytes each: 1000 fit in 20480 bytes, 1400 do not.
    for (int count : {1000, 1400}) {
        std::string text = "txtrgn2\n0, 0, 0, 0\n0, 0, 4000, 2\n";
        for (int i = 0; i < count; ++i)
            text += std::to_string(i * 2) + ", 0, 1, 1\n";
        WriteFile(SkinPath(L"many.tr2"), text);
        CSkinRgn region;
        EXPECT_EQ(region.Load(SkinPath(L"many.tr2").c_str()), count == 1000) << count;
        EXPECT_EQ(region.HasData(), count == 1000) << count;
    }
}

TEST_F(SkinRgnTest, TheWindowGetsACopyThatOutlivesTheRegion) {
    const std::wstring path = SkinPath(L"outline.tr2");
    WriteFile(path, kOutline);
    HRGN copy = nullptr;
    {
        CSkinRgn region;
        ASSERT_TRUE(region.Load(path.c_str()));
        copy = region.CopyRegion();
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(copy, region.Get());
        // Resizing replaces (deletes) the region's own handle; the copy stays whole.
        region.CreateScaled(160, 50);
    }
    EXPECT_TRUE(Contains(copy, 35, 30));
    EXPECT_FALSE(Contains(copy, 10, 30));
    // A window owns what it was given and deletes it with itself.
    HWND window =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(SetWindowRgn(window, copy, FALSE), 0);
    HRGN check = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(window, check), COMPLEXREGION);
    DeleteObject(check);
    DestroyWindow(window);
    EXPECT_EQ(CSkinRgn().CopyRegion(), nullptr);
}

} // namespace
