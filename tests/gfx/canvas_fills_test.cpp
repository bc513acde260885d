/*
 * Holds the canvas's fills and fades to the plain formulas in the ref namespace. The randomised
 * tests draw through CRawGraph, repeat the operation with the reference on a copy of the starting
 * pixels, and compare whole bitmaps, so a stray write outside the target fails as well as a wrong
 * value inside it. The reference knows nothing of origin or clip, so the expected rectangle is
 * first turned into canvas pixels. Small tests with hand-computed bytes stand beside them and do
 * not depend on the reference.
 */
#include "gfx/raw_graph.h"

#include <gtest/gtest.h>

#include "gfx/blit_reference.h"
#include "gfx/pixels.h"

using namespace test_pixels;

namespace {

// A canvas of random pixels with its origin moved and a clip rectangle pushed, and a copy of its
// pixels for the reference to work on.
struct Canvas {
    CRawGraph graph;
    RawBitmapPtr expected;

    // The copy is taken last, after the random pixels are in place, so both sides start equal. The
    // memcpy relies on both bitmaps having the same size, depth and row layout.
    Canvas(int bpp, std::mt19937& rng, CPoint origin = {3, 2}, CRect clip = {-1, 1, 30, 20}) {
        graph.Create(37, 25, bpp);
        RawBitmapPtr pixels = Make(37, 25, bpp, rng, Fill::MixedAlpha);
        std::memcpy(graph.GetRawBitmap().bits, pixels->bits, pixels->GetDataSize());
        graph.SetOrigin(origin);
        graph.PushClip(clip);
        expected = Clone(graph.GetRawBitmap());
    }
    // What a rectangle relative to the origin covers: its part inside the clip, in canvas pixels.
    CRect Visible(const CRect* rect) const {
        CRect clip = graph.GetClipRect();
        // The clip is expressed relative to the origin like the rectangle, so the two are
        // intersected before the shift. With the origin at (3, 2), {2, 3, 9, 8} lies inside the
        // clip and becomes {5, 5, 12, 10}. A null rectangle means the whole clip.
        CRect r = rect ? rect->Intersect(clip) : clip;
        r.Offset(graph.GetOrigin().x, graph.GetOrigin().y);
        return r;
    }
    bool Same() const { return SamePixels(graph.GetRawBitmap(), *expected); }
    std::string Difference() const { return FirstDifference(graph.GetRawBitmap(), *expected); }
};

// In order: inside the clip, larger than the canvas, across an edge, wholly outside, and of zero
// width. The last two must change nothing.
const CRect kRects[] = {{2, 3, 9, 8}, {-9, -9, 60, 60}, {25, 0, 40, 3}, {40, 40, 50, 50}, {5, 5, 5, 9}};

TEST(CanvasFills, FillRectEqualsTheFormulaWithOriginAndClip) {
    std::mt19937 rng(7);
    const ColorAlpha colours[] = {ColorAlpha(0x0000FF, 128), ColorAlpha(0x123456), ColorAlpha(0xFFFFFF, 0),
                                  ColorAlpha(0x808080, 0x1FF)};
    for (int bpp : {32, 24})
        for (uint32_t flags : {0x103u, 0x203u, 0x803u, 0x201u, 0x102u, 0x200u})
            for (const ColorAlpha& colour : colours)
                for (const CRect* rect : {static_cast<const CRect*>(nullptr), &kRects[0], &kRects[1],
                                          &kRects[2], &kRects[3], &kRects[4]}) {
                    // A fresh canvas for each combination keeps one result from feeding the next,
                    // while the shared generator goes on, so the pixels differ from case to case.
                    Canvas c(bpp, rng);
                    c.graph.FillRect(rect, colour, flags);
                    // Only the low byte of alpha counts: 0x1FF acts as 255. The colour is then
                    // premultiplied, in B, G, R, A order, so 0x0000FF at alpha 128 becomes 0, 0,
                    // 128, 128.
                    const int a = colour.alpha & 0xFF;
                    const uint8_t p[4] = {uint8_t(colour.Blue() * a / 255), uint8_t(colour.Green() * a / 255),
                                          uint8_t(colour.Red() * a / 255), uint8_t(a)};
                    // The alpha is already in the solid pixel, so the constant alpha stays at 255,
                    // which selects the reference's plain path.
                    ref::Blit(*c.expected, c.Visible(rect), nullptr, p, 0, 0, nullptr, 0, 0, flags, 255);
                    ASSERT_TRUE(c.Same()) << bpp << " " << flags << " " << c.Difference();
                }
}

TEST(CanvasFills, FillRectWorkedExamples) {
    CRawGraph canvas;
    canvas.Create(2, 1, 32);
    canvas.FillRect(nullptr, ColorAlpha(0x0000FF, 128), 0x103);
    const uint8_t half[4] = {0, 0, 128, 128};
    EXPECT_EQ(std::memcmp(canvas.GetRawBitmap().bits, half, 4), 0);
    canvas.FillRect(nullptr, ColorAlpha(0x00FF00, 255), 0x203);
    const uint8_t green[4] = {0, 255, 0, 255};
    EXPECT_EQ(std::memcmp(canvas.GetRawBitmap().bits, green, 4), 0);
    // Only the second pixel is cleared; comparing all eight bytes shows that the first one stays
    // green.
    canvas.FillRectXYWH(1, 0, 1, 1, ColorAlpha(0, 0), 0x803);
    const uint8_t cleared[8] = {0, 255, 0, 255, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(canvas.GetRawBitmap().bits, cleared, 8), 0);
}

TEST(CanvasFills, MaskedFillEqualsTheFormula) {
    std::mt19937 rng(8);
    RawBitmapPtr mask = Make(20, 16, 32, rng, Fill::Mask);
    for (int bpp : {32, 24})
        for (uint32_t flags : {0x103u, 0x203u, 0x803u, 0x202u, 0x101u}) {
            Canvas c(bpp, rng, {0, 0}, {0, 0, 37, 25});
            const CRect rect(4, 3, 30, 30), maskRect(2, 1, 19, 16);
            c.graph.FillRectMasked(&rect, mask.get(), maskRect, ColorAlpha(0x3366CC, 200), flags);
            // Red is the low byte of the colour, so 0x33 is blue. The premultiplied values are 40,
            // 80, 160 and 200.
            const uint8_t p[4] = {0x33 * 200 / 255, 0x66 * 200 / 255, 0xCC * 200 / 255, 200};
            // The target is cut to the mask rectangle's size: 17 x 15 from (4, 3).
            ref::Blit(*c.expected, CRect(4, 3, 21, 18), nullptr, p, 0, 0, mask.get(), 2, 1, flags, 255);
            ASSERT_TRUE(c.Same()) << bpp << " " << flags << " " << c.Difference();
        }
}

TEST(CanvasFills, MaskedFillFollowsClippingAndIsHeldToTheMask) {
    std::mt19937 rng(9);
    RawBitmapPtr mask = Make(10, 10, 32, rng, Fill::Mask);
    const uint8_t red[4] = {0, 0, 255, 255};
    // Clipped on the left and top by the clip rectangle: the mask origin moves with the target.
    Canvas clipped(32, rng, {0, 0}, {5, 4, 37, 25});
    const CRect all(0, 0, 37, 25);
    clipped.graph.FillRectMasked(&all, mask.get(), CRect(0, 0, 10, 10), ColorAlpha(0xFF), 0x103);
    // Canvas pixel (5, 4) reads mask pixel (5, 4). The reference rectangle runs on to (15, 14),
    // but it skips places beyond the 10 x 10 mask, so (9, 9) is the last pixel that can change.
    ref::Blit(*clipped.expected, CRect(5, 4, 15, 14), nullptr, red, 0, 0, mask.get(), 5, 4, 0x103, 255);
    EXPECT_TRUE(clipped.Same()) << clipped.Difference();

    // A mask rectangle from a skin that reaches past the mask on every side reads only the mask.
    Canvas outside(32, rng, {0, 0}, {0, 0, 37, 25});
    outside.graph.FillRectMasked(nullptr, mask.get(), CRect(-3, -2, 30, 30), ColorAlpha(0xFF), 0x103);
    // Canvas (0, 0) corresponds to mask (-3, -2) and is skipped. Drawing can start at (3, 2),
    // which reads mask (0, 0), and ends at (12, 11), which reads (9, 9).
    ref::Blit(*outside.expected, CRect(0, 0, 33, 32), nullptr, red, 0, 0, mask.get(), -3, -2, 0x103, 255);
    EXPECT_TRUE(outside.Same()) << outside.Difference();

    // Only 32-bit masks count.
    RawBitmapPtr mask24 = Make(10, 10, 24, rng);
    Canvas none(32, rng);
    none.graph.FillRectMasked(nullptr, mask24.get(), CRect(0, 0, 10, 10), ColorAlpha(0xFF), 0x103);
    // The expected copy was never drawn on, so equality means that the call did nothing.
    EXPECT_TRUE(none.Same());
}

TEST(CanvasFills, FadesEqualTheFormulaAlsoWhereClipped) {
    // In the ramps of 30010 steps the reference adds 1 / size again and again in single precision,
    // so the canvas has to match that running sum with its rounding.
    std::mt19937 rng(10);
    // Inside, cut by the clip on the left and top, reaching past the canvas, and ramps of many
    // thousand steps of which the end shows.
    const CRect rects[] = {{2, 3, 9, 11}, {-6, -4, 20, 12},    {10, 5, 41, 30},
                           {4, 4, 5, 5},  {0, -30000, 37, 10}, {-30000, 0, 10, 25}};
    const ColorAlpha colour(0x20C040, 160);
    for (bool vertical : {true, false})
        for (bool rising : {true, false})
            for (bool toColour : {false, true})
                for (const CRect& rect : rects) {
                    Canvas c(32, rng);
                    if (vertical)
                        toColour ? c.graph.FadeRectVertToColor(rect, colour, rising)
                                 : c.graph.FadeRectVert(rect, rising);
                    else
                        toColour ? c.graph.FadeRectHorzToColor(rect, colour, rising)
                                 : c.graph.FadeRectHorz(rect, rising);
                    // Premultiplied like the fills, with fractions dropped: 20, 120, 40 and 160.
                    const uint8_t q[4] = {0x20 * 160 / 255, 0xC0 * 160 / 255, 0x40 * 160 / 255, 160};
                    // The ramp belongs to the unclipped rectangle, so it is only shifted by the
                    // origin. If 4 of 16 rows are clipped off the top, the first visible row of a
                    // rising fade has factor 4/16, not 0.
                    CRect own = rect;
                    own.Offset(c.graph.GetOrigin().x, c.graph.GetOrigin().y);
                    ref::Fade(*c.expected, own, c.Visible(&rect), toColour ? q : nullptr, rising, vertical);
                    ASSERT_TRUE(c.Same())
                        << vertical << rising << toColour << " " << rect.left << " " << c.Difference();
                }
}

TEST(CanvasFills, FadeFactors) {
    CRawGraph canvas;
    canvas.Create(1, 4, 32);
    FillRawBitmap(&canvas.GetRawBitmap(), 200, 200, 200, 200);
    canvas.FadeRectVert(CRect(0, 0, 1, 4), true);
    // Four rows give a step of 1/4 and factors 0, 0.25, 0.5 and 0.75, so a rising fade does not
    // reach full strength inside its rectangle. Falling starts at 1 and ends at 0.25.
    const int rising[4] = {0, 50, 100, 150};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(canvas.GetRawBitmap().GetPixelPtr(0, y)[3], rising[y]) << y;
    FillRawBitmap(&canvas.GetRawBitmap(), 200, 200, 200, 200);
    canvas.FadeRectVert(CRect(0, 0, 1, 4), false);
    const int falling[4] = {200, 150, 100, 50};
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(canvas.GetRawBitmap().GetPixelPtr(0, y)[0], falling[y]) << y;
    // Fading to a colour: factor 0 gives the colour.
    FillRawBitmap(&canvas.GetRawBitmap(), 200, 200, 200, 200);
    canvas.FadeRectVertToColor(CRect(0, 0, 1, 4), ColorAlpha(0x0000FF, 255), true);
    const uint8_t red[4] = {0, 0, 255, 255};
    EXPECT_EQ(std::memcmp(canvas.GetRawBitmap().GetPixelPtr(0, 0), red, 4), 0);
}

TEST(CanvasFills, FadeRectScalesEveryByte) {
    std::mt19937 rng(11);
    for (int factor : {255, 128, 1, 0}) {
        Canvas c(32, rng);
        // The rectangle is larger than the canvas, so the clip alone decides which pixels are
        // scaled.
        c.graph.FadeRect(uint8_t(factor), &kRects[1]);
        ref::Scale(*c.expected, c.Visible(&kRects[1]), factor);
        ASSERT_TRUE(c.Same()) << factor << " " << c.Difference();
    }
    CRawGraph one;
    one.Create(1, 1, 32);
    FillRawBitmap(&one.GetRawBitmap(), 255, 255, 255, 255);
    one.FadeRect(255, nullptr);
    // A factor of 255 still darkens: 255 * 255 >> 8 is 254.
    EXPECT_EQ(one.GetRawBitmap().bits[0], 254);
}

TEST(CanvasFills, XorRectFlipsColourOnlyAndTwiceRestores) {
    std::mt19937 rng(12);
    Canvas c(32, rng);
    c.graph.XorRect(&kRects[0], ColorAlpha(0xFFFFFF));
    const CRect v = c.Visible(&kRects[0]);
    const uint8_t* p = c.graph.GetRawBitmap().GetPixelPtr(v.left, v.top);
    const uint8_t* q = c.expected->GetPixelPtr(v.left, v.top);
    // The complement is computed as an int and is negative, so it must be cut back to a byte
    // before the comparison.
    EXPECT_EQ(p[0], uint8_t(~q[0]));
    EXPECT_EQ(p[2], uint8_t(~q[2]));
    EXPECT_EQ(p[3], q[3]);
    c.graph.XorRect(&kRects[0], ColorAlpha(0xFFFFFF));
    // The whole bitmap is compared, so the second pass must undo every change the first one made.
    EXPECT_TRUE(c.Same());
}

} // namespace
