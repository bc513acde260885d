/*
 * Checks a control that reflects the picture above its rectangle into the rectangle itself,
 * weakest at the bottom. Paint builds a two-tone canvas, Draw changes it in place, and Grey reads
 * one pixel of a row to compare with worked values. The second test covers the limits: the top of
 * the canvas, an empty rectangle and a null canvas.
 */
#include "skin/controls/skin_filter_ctrl.h"

#include <gtest/gtest.h>

#include "skin/controls/control_test_support.h"

namespace {

// A canvas 4 wide: rows 0-3 grey 200 (the picture above), rows 4-7 grey 100 with alpha 7.
void Paint(CRawGraph& canvas) {
    ASSERT_TRUE(canvas.Create(4, 8, 32));
    const CRawBitmap& bitmap = canvas.GetRawBitmap();
    for (int y = 0; y < 8; ++y) {
        uint8_t* p = bitmap.GetRowPtr(y);
        for (int x = 0; x < 4; ++x, p += 4) {
            p[0] = p[1] = p[2] = y < 4 ? 200 : 100;
            p[3] = y < 4 ? 255 : 7;
        }
    }
}

uint8_t Grey(const CRawGraph& canvas, int y) {
    return uint8_t(PixelAt(canvas, 2, y));
}

TEST(SkinFilterCtrl, MirrorsThePixelsAboveFadingToTheBottom) {
    // The blend is own + (mirrored - own) * f: with 0.5, the second row has f = 0.375, and 100 +
    // 37.5 is cut to 137. The values 0, 2 and x give the same rows as 1.
    const struct {
        const wchar_t* startPercent;
        uint8_t rows[4];
    } cases[] = {
        // 100 + 100 * f, f from the start factor down in steps of start / 4.
        {L"0.5", {150, 137, 125, 112}}, {L"1", {200, 175, 150, 125}}, {L"0", {200, 175, 150, 125}},
        {L"2", {200, 175, 150, 125}},   {L"x", {200, 175, 150, 125}},
    };
    for (const auto& c : cases) {
        CSkinFilterCtrl filter;
        EXPECT_TRUE(filter.SetProperty(L"startpercent", c.startPercent));
        filter.SetRect(CRect(0, 4, 4, 8));
        CRawGraph canvas;
        Paint(canvas);
        filter.Draw(&canvas);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(Grey(canvas, 4 + row), c.rows[row]) << c.startPercent << ", row " << row;
        EXPECT_EQ(canvas.GetRawBitmap().GetRowPtr(5)[3], 7) << "alpha is left";
        EXPECT_EQ(Grey(canvas, 3), 200) << "above is only read";
    }
}

TEST(SkinFilterCtrl, StopsAtTheTopOfTheCanvasAndOutsideTheClip) {
    CSkinFilterCtrl filter;
    filter.SetRect(CRect(0, 1, 4, 5));
    CRawGraph canvas;
    Paint(canvas);
    // Only row 0 is bright, so a bright row 1 proves that the mirror axis is the rectangle's top
    // edge: row 1 takes row 0, and row 2 would need row -1.
    canvas.FillRect(nullptr, ColorAlpha(0x202020, 255), 0x103);
    canvas.FillRectXYWH(0, 0, 4, 1, ColorAlpha(0xF0F0F0, 255), 0x103);
    filter.Draw(&canvas);
    EXPECT_EQ(Grey(canvas, 1), 0xF0) << "mirrors row 0";
    EXPECT_EQ(Grey(canvas, 2), 0x20) << "its mirror row would lie above the canvas";

    filter.SetRect(CRect(0, 4, 4, 8));
    canvas.PushClip(CRect(0, 0, 4, 3));
    filter.Draw(&canvas);
    canvas.PopClip();
    EXPECT_EQ(Grey(canvas, 4), 0x20) << "outside the clip";

    // The next two calls pass if they return.
    filter.SetRect(CRect(0, 4, 4, 4));
    filter.Draw(&canvas);
    filter.Draw(nullptr);
    EXPECT_FALSE(filter.SetProperty(L"Image", L"x.bmp"));
    EXPECT_TRUE(filter.IsKindOf(L"FILTERCTRL"));
}

} // namespace
