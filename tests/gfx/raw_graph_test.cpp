/*
 * Checks the drawing canvas by reading its pixel buffer back after each operation. Most tests
 * create a canvas, set a clip, origin or pen, draw, and compare single pixels with values worked
 * out by hand. They pin down how clip and origin interact, what a canvas that failed to create
 * does, and which pixels lines and outlines cover at 24 and 32 bits.
 */
#include "gfx/raw_graph.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/raw_image.h"

namespace {

// Compares as many bytes as the list holds, in blue, green, red, alpha order. Three values leave
// alpha out, which suits both depths; a fourth makes sense only at 32 bits, since a 24-bit pixel
// has three bytes. The coordinates are buffer positions, not shifted by the origin, and are not
// range-checked here.
bool PixelIs(const CRawGraph& canvas, int x, int y, std::initializer_list<int> bgra) {
    const uint8_t* p = canvas.GetRawBitmap().GetPixelPtr(x, y);
    int i = 0;
    for (int v : bgra)
        if (p[i++] != v)
            return false;
    return true;
}

TEST(RawGraph, ClipFollowsOriginAndStack) {
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(100, 50, 32));
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 100, 50));
    const CPoint old = canvas.SetOrigin({10, 5});
    EXPECT_EQ(old.x, 0);
    // The clip is reported relative to the origin: with the origin at (10, 5), the canvas edges 0
    // and 100 become -10 and 90.
    EXPECT_EQ(canvas.GetClipRect(), CRect(-10, -5, 90, 45));
    canvas.SetOrigin(old);

    // Limited to the canvas, and replacing rather than intersecting the clip.
    canvas.PushClip(CRect(-20, 0, 500, 10));
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 100, 10));
    // The right edge lies left of the left one. It is raised to 50, giving an empty clip rather
    // than one of negative width.
    canvas.PushClip(CRect(50, 20, 40, 30));
    EXPECT_EQ(canvas.GetClipRect(), CRect(50, 20, 50, 30));
    canvas.PopClip();
    canvas.PopClip();
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 100, 50));
    // One pop more than there were pushes; the clip stays as it is.
    canvas.PopClip();
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 100, 50));

    // Recreating resets clip and origin; the stack stays.
    canvas.PushClip(CRect(1, 1, 2, 2));
    canvas.SetOrigin({3, 3});
    canvas.Create(20, 10, 24);
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 20, 10));
    EXPECT_EQ(canvas.GetOrigin().x, 0);
    // The saved clip was 100 by 50, from the larger canvas. Restoring it has to cut it to the new
    // 20 by 10, or drawing could run past the buffer.
    canvas.PopClip();
    EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 20, 10));
}

TEST(RawGraph, NewPixelsAreZeroAndFontAndColoursKeep) {
    CRawGraph canvas;
    EXPECT_EQ(canvas.GetTextColor().color, 0xFFFFFFu);
    EXPECT_EQ(canvas.GetPen().width, 1);
    EXPECT_EQ(canvas.GetAlpha(), 255u);
    ASSERT_TRUE(canvas.Create(7, 3, 24));
    const CRawBitmap& b = canvas.GetRawBitmap();
    for (uint32_t i = 0; i < b.GetDataSize(); ++i)
        ASSERT_EQ(b.bits[i], 0);
    canvas.SetFont(nullptr);
    EXPECT_EQ(canvas.GetFont(), nullptr);
}

// A canvas that could not be created has no pixels, and every drawing operation leaves it alone.
TEST(RawGraph, CanvasWithoutPixelsDrawsNothing) {
    // A zero side, an unsupported depth, and a size whose 70000 * 70000 * 4 bytes (19.6 billion)
    // do not fit in 32 bits.
    struct Case {
        int width, height, bpp;
    } cases[] = {{0, 10, 32}, {10, 10, 16}, {70000, 70000, 32}};
    CRawImage image;
    RawBitmapPtr pixels(new CRawBitmap);
    pixels->Create(4, 4, 32);
    image.Attach(std::move(pixels));
    for (const Case& c : cases) {
        CRawGraph canvas;
        EXPECT_FALSE(canvas.Create(c.width, c.height, c.bpp)) << c.width;
        EXPECT_FALSE(canvas.HasPixels());
        EXPECT_EQ(canvas.GetClipRect(), CRect());
        canvas.FillRect(nullptr, ColorAlpha(0xFF), 0x103);
        canvas.FadeRectVert(CRect(0, 0, 5, 5), true);
        canvas.XorRect(nullptr, ColorAlpha(0xFF));
        canvas.DrawLine(0, 0, 5, 5);
        // Drawing an image still reports success here, so the result does not tell whether any
        // pixel was written.
        EXPECT_TRUE(image.Draw(&canvas, 0, 0, 0x203));
        EXPECT_TRUE(image.StretchDraw(&canvas, 0, 0, 9, 9, 0x103));
    }
}

TEST(RawGraph, LinesIgnoreOriginAndClipAndSetFullyCoveredPixels) {
    for (int bpp : {32, 24}) {
        CRawGraph canvas;
        canvas.Create(12, 12, bpp);
        // With this origin and a one-pixel clip the line would be moved or cut away if either
        // applied, so finding it at its plain coordinates proves that both are ignored.
        canvas.SetOrigin({10, 10});
        canvas.PushClip(CRect(0, 0, 1, 1));
        CRawPen pen;
        pen.Create(2, ColorAlpha(0x0000FF));
        canvas.SetPen(pen);
        // Two pixels thick about y = 5, butt caps at x = 2 and 8.
        canvas.DrawLine(2, 5, 8, 5);
        // Width 2 about y = 5 spans 4 to 6, which is rows 4 and 5. The span from x = 2 to 8 fills
        // columns 2 to 7, so 1 and 8 stay black.
        for (int x = 2; x < 8; ++x) {
            EXPECT_TRUE(PixelIs(canvas, x, 4, {0, 0, 255})) << x;
            EXPECT_TRUE(PixelIs(canvas, x, 5, {0, 0, 255})) << x;
        }
        EXPECT_TRUE(PixelIs(canvas, 1, 4, {0, 0, 0}));
        EXPECT_TRUE(PixelIs(canvas, 8, 5, {0, 0, 0}));
        EXPECT_TRUE(PixelIs(canvas, 4, 3, {0, 0, 0}));
        if (bpp == 32) {
            EXPECT_TRUE(PixelIs(canvas, 4, 4, {0, 0, 255, 255}));
        }
    }
}

TEST(RawGraph, TranslucentPenMovesPixelsTowardItsColour) {
    CRawGraph canvas;
    canvas.Create(10, 10, 32);
    // Colours are stored multiplied by alpha: 0x64 is 100, and 100 * 200 / 255 gives 78.
    canvas.FillRect(nullptr, ColorAlpha(0x646464, 200), 0x103); // stores 78, 78, 78, 200
    CRawPen pen;
    pen.Create(2, ColorAlpha(0x0000FF, 128));
    canvas.SetPen(pen);
    canvas.DrawLine(0, 5, 10, 5);
    // a = 256 * 128 >> 8 = 128: B 78 + ((0 - 78) * 128 >> 8) = 39, R 78 + (177 * 128 >> 8) = 166,
    // A 200 + 128 - ((200 * 128 + 255) >> 8) = 228.
    EXPECT_TRUE(PixelIs(canvas, 3, 5, {39, 39, 166, 228}));
}

TEST(RawGraph, RectangleOutlineHasMiteredCornersAndAnOpenInside) {
    CRawGraph canvas;
    canvas.Create(12, 12, 32);
    CRawPen pen;
    pen.Create(2, ColorAlpha(0xFFFFFF));
    canvas.SetPen(pen);
    // The last two arguments are width and height, so the outline runs from (2, 2) to (8, 6). One
    // pixel to each side covers columns 1 to 8 and rows 1 to 6, leaving columns 3 to 6 of rows 3
    // and 4 open.
    canvas.DrawRect(2, 2, 6, 4);
    // The extreme corner pixels are fully covered, which a bevelled or rounded join would not
    // give.
    EXPECT_TRUE(PixelIs(canvas, 1, 1, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(canvas, 8, 6, {255, 255, 255, 255}));
    EXPECT_TRUE(PixelIs(canvas, 4, 3, {0, 0, 0, 0}));
    EXPECT_TRUE(PixelIs(canvas, 6, 4, {0, 0, 0, 0}));
    EXPECT_TRUE(PixelIs(canvas, 0, 0, {0, 0, 0, 0}));
    EXPECT_TRUE(PixelIs(canvas, 9, 7, {0, 0, 0, 0}));
}

} // namespace
