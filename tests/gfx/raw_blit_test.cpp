/*
 * Compares the blitters with a plain per-pixel reference over wide combinations of flags, depths,
 * alphas and placements. Each combination clones one destination twice, draws with the blitter on
 * the first and with the ref functions on the second, and needs equal bytes in the whole bitmap.
 * That only shows agreement, so the later tests pin single pixels to numbers worked out by hand.
 * The shared tables and the Fixture bitmaps feed the large loops; the sources and the mask are
 * only read there.
 */
#include "gfx/raw_blit.h"

#include <gtest/gtest.h>

#include "gfx/blit_reference.h"
#include "gfx/pixels.h"

using namespace test_pixels;

namespace {

// The last entry asks for no channel at all, a call that must leave the destination as it was.
const uint32_t kChannelFlags[] = {RAWBLT_COLOR, RAWBLT_ALPHA, RAWBLT_COLOR | RAWBLT_ALPHA, 0};
// The last entry sets both operation bits, so the blitter and the reference must also agree on how
// the two combine.
const uint32_t kOperationFlags[] = {0, RAWBLT_ALPHA_BLEND, RAWBLT_ALPHA_MASK,
                                    RAWBLT_ALPHA_BLEND | RAWBLT_ALPHA_MASK};
// Both ends, their neighbours and the middle: shortcuts for 255 and 0 must not take in 254 or 1.
const int kAlphas[] = {255, 254, 128, 1, 0};

// Destination rectangle and source and mask origins: inside everything, odd widths for the tails of
// the four-pixel groups, and rectangles that stick out of the destination, source or mask on each side.
struct Placement {
    CRect rect;
    int srcx, srcy, maskx, masky;
};
// The destination is 41 x 23, the source 45 x 27 and the mask 38 x 26. The first rectangle is 37
// wide, nine groups of four and one pixel over. The second reads the source's last pixel. The
// fifth passes all four sides of the destination, and the sixth starts above the source and left
// of the mask.
const Placement kPlacements[] = {
    {{3, 2, 40, 19}, 1, 2, 0, 3},     {{10, 5, 11, 6}, 44, 26, 0, 0},  {{0, 0, 3, 1}, 0, 0, 2, 2},
    {{7, 7, 12, 9}, 5, 3, 1, 0},      {{-5, -3, 47, 28}, -2, 4, 3, 1}, {{2, 1, 39, 22}, 9, -3, -4, 20},
    {{30, 10, 60, 40}, 20, 10, 9, 9},
};

// Members are built in the order written, so rng must stay first and a change of order changes the
// pixels. The bitmaps that can meet in one call differ in size, so a limit taken from the wrong
// one shows.
struct Fixture {
    std::mt19937 rng{1234};
    RawBitmapPtr src32 = Make(45, 27, 32, rng, Fill::MixedAlpha);
    RawBitmapPtr src24 = Make(45, 27, 24, rng);
    RawBitmapPtr dst32 = Make(41, 23, 32, rng, Fill::MixedAlpha);
    RawBitmapPtr dst24 = Make(41, 23, 24, rng);
    RawBitmapPtr mask = Make(38, 26, 32, rng, Fill::Mask);
};

TEST(RawBlit, EveryStraightAndMaskedVariantEqualsTheFormula) {
    Fixture f;
    for (uint32_t channels : kChannelFlags)
        for (uint32_t operation : kOperationFlags)
            for (int srcBpp : {32, 24})
                for (int dstBpp : {32, 24})
                    for (int alpha : kAlphas)
                        for (bool masked : {false, true})
                            for (const Placement& at : kPlacements) {
                                const uint32_t flags = channels | operation;
                                const CRawBitmap& src = srcBpp == 32 ? *f.src32 : *f.src24;
                                // Each combination starts from fresh pixels, so an earlier result
                                // cannot hide or cause a difference.
                                RawBitmapPtr fast = Clone(dstBpp == 32 ? *f.dst32 : *f.dst24);
                                // The second copy has to be made before the first is drawn on.
                                RawBitmapPtr slow = Clone(*fast);
                                if (masked)
                                    BlitRectMasked(fast.get(), at.rect, &src, at.srcx, at.srcy, f.mask.get(),
                                                   at.maskx, at.masky, flags, uint8_t(alpha));
                                else
                                    BlitRect(fast.get(), at.rect, &src, at.srcx, at.srcy, flags,
                                             uint8_t(alpha));
                                ref::Blit(*slow, at.rect, &src, nullptr, at.srcx, at.srcy,
                                          masked ? f.mask.get() : nullptr, at.maskx, at.masky, flags, alpha);
                                // The whole bitmap is compared, so a write outside the clipped
                                // rectangle fails as well. The assertion ends the test at the
                                // first mismatch, since one error could otherwise repeat over the
                                // 4480 combinations.
                                ASSERT_TRUE(SamePixels(*fast, *slow))
                                    << "flags " << flags << " src " << srcBpp << " dst " << dstBpp
                                    << " alpha " << alpha << " masked " << masked << " rect " << at.rect.left
                                    << "," << at.rect.top << " " << FirstDifference(*fast, *slow);
                            }
}

TEST(RawBlit, EveryStretchVariantEqualsTheFormula) {
    Fixture f;
    // Magnified, minified and fractional source rectangles; the last ones end at the bitmap's edge,
    // where the last column would fall just outside without the clamp.
    const RawRectF sources[] = {
        {0, 0, 45, 27}, {2.5f, 1.25f, 9.75f, 26}, {40, 20, 45, 27}, {0, 0, 7, 3}, {43, 25, 45, 27}};
    // These rectangles lie inside the 41 x 23 destination, so this test is about sampling and not
    // about clipping. The single-pixel one reads just one source position.
    const CRect rects[] = {{0, 0, 41, 23}, {3, 1, 38, 22}, {5, 5, 6, 6}, {1, 2, 4, 21}};
    for (uint32_t channels : kChannelFlags)
        for (uint32_t operation : kOperationFlags)
            for (int srcBpp : {32, 24})
                for (int dstBpp : {32, 24})
                    for (int alpha : kAlphas)
                        for (const RawRectF& s : sources)
                            for (const CRect& rect : rects) {
                                const uint32_t flags = channels | operation;
                                const CRawBitmap& src = srcBpp == 32 ? *f.src32 : *f.src24;
                                RawBitmapPtr fast = Clone(dstBpp == 32 ? *f.dst32 : *f.dst24);
                                RawBitmapPtr slow = Clone(*fast);
                                EXPECT_TRUE(
                                    StretchBlitRect(fast.get(), rect, &src, s, flags, uint8_t(alpha)));
                                ref::Stretch(*slow, rect, src, s, flags, alpha);
                                ASSERT_TRUE(SamePixels(*fast, *slow))
                                    << "flags " << flags << " src " << srcBpp << " dst " << dstBpp
                                    << " alpha " << alpha << " source " << s.left << "," << s.top << " "
                                    << FirstDifference(*fast, *slow);
                            }
}

TEST(RawBlit, SolidFillsEqualTheFormula) {
    Fixture f;
    // The last colour is brighter than its alpha allows for a pre-multiplied pixel: by the blend
    // in WorkedExamples, over 200 it gives (200 * 249 >> 8) + 255 = 449, so both sides must treat
    // a sum beyond a byte alike.
    const uint8_t colours[][4] = {{10, 200, 30, 255}, {0, 0, 0, 0}, {60, 40, 128, 128}, {255, 255, 255, 7}};
    for (uint32_t channels : kChannelFlags)
        for (uint32_t operation : kOperationFlags)
            for (int dstBpp : {32, 24})
                for (const auto& colour : colours)
                    for (bool masked : {false, true})
                        for (const Placement& at : kPlacements) {
                            const uint32_t flags = channels | operation;
                            RawBitmapPtr fast = Clone(dstBpp == 32 ? *f.dst32 : *f.dst24);
                            RawBitmapPtr slow = Clone(*fast);
                            if (masked)
                                FillRectSolidMasked(fast.get(), at.rect, colour, f.mask.get(), at.maskx,
                                                    at.masky, flags);
                            else
                                FillRectSolid(fast.get(), at.rect, colour, flags);
                            // A null source makes the reference use the colour; its constant alpha
                            // is 255 because the fills take none.
                            ref::Blit(*slow, at.rect, nullptr, colour, 0, 0, masked ? f.mask.get() : nullptr,
                                      at.maskx, at.masky, flags, 255);
                            ASSERT_TRUE(SamePixels(*fast, *slow))
                                << "flags " << flags << " dst " << dstBpp << " masked " << masked << " "
                                << FirstDifference(*fast, *slow);
                        }
}

// Every value of each byte, against every value of another: a 256 x 256 grid in which source,
// destination and mask bytes run through their whole range, for the products that need 17 or 24 bits.
TEST(RawBlit, FormulasHoldOverTheWholeByteRange) {
    CRawBitmap src32, src24, dst, mask;
    src32.Create(256, 256, 32);
    src24.Create(256, 256, 24);
    dst.Create(256, 256, 32);
    mask.Create(256, 256, 32);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x) {
            // The bytes are paired so that blue meets every source and destination value (x
            // against y), and so does green (y against 255 - x). The alphas do too: for a fixed x,
            // 3 * y modulo 256 takes each value once.
            const uint8_t s[4] = {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(x + 3 * y)};
            const uint8_t d[4] = {uint8_t(y), uint8_t(255 - x), uint8_t(x * y), uint8_t(x)};
            std::memcpy(src32.GetPixelPtr(x, y), s, 4);
            std::memcpy(src24.GetPixelPtr(x, y), s, 3);
            std::memcpy(dst.GetPixelPtr(x, y), d, 4);
            // For a fixed x the mask alpha takes each value once as y runs, so it meets each
            // source blue and each destination alpha, both of which are x. Sums wrap: x = 1, y =
            // 250 gives 257, stored as 1.
            mask.GetPixelPtr(x, y)[3] = uint8_t(y + 7 * x);
        }
    const CRect all(0, 0, 256, 256);
    for (uint32_t operation : {0x0u, RAWBLT_ALPHA_BLEND, RAWBLT_ALPHA_MASK})
        for (const CRawBitmap* src : {&src32, &src24})
            for (int alpha : kAlphas)
                for (bool masked : {false, true}) {
                    RawBitmapPtr fast = Clone(dst), slow = Clone(dst);
                    const uint32_t flags = operation | RAWBLT_COLOR | RAWBLT_ALPHA;
                    if (masked)
                        BlitRectMasked(fast.get(), all, src, 0, 0, &mask, 0, 0, flags, uint8_t(alpha));
                    else
                        BlitRect(fast.get(), all, src, 0, 0, flags, uint8_t(alpha));
                    ref::Blit(*slow, all, src, nullptr, 0, 0, masked ? &mask : nullptr, 0, 0, flags, alpha);
                    ASSERT_TRUE(SamePixels(*fast, *slow))
                        << "flags " << flags << " src " << src->bpp << " alpha " << alpha << " masked "
                        << masked << " " << FirstDifference(*fast, *slow);
                }
}

// The worked examples of the formulas, one pixel each.
TEST(RawBlit, WorkedExamples) {
    // Pixels are blue, green, red, alpha. The alpha field is the constant one passed to BlitRect,
    // apart from the pixel's own As. In the flags, 0x3 holds the two channel bits, and the higher
    // bits choose the operation.
    struct Case {
        uint32_t flags;
        int alpha;
        uint8_t src[4], dst[4], want[4];
    } cases[] = {
        // A clear source leaves the destination; an opaque one replaces it.
        {0x203, 255, {0, 0, 0, 0}, {9, 99, 200, 77}, {9, 99, 200, 77}},
        {0x203, 255, {5, 6, 7, 255}, {9, 99, 200, 77}, {5, 6, 7, 255}},
        // As 128, s 64 over d 200: (200 * 128 >> 8) + 64.
        {0x203, 255, {64, 64, 64, 128}, {200, 200, 200, 255}, {164, 164, 164, 255}},
        // An alpha mask of As 0 clears, of 255 keeps.
        {0x803, 255, {1, 2, 3, 0}, {9, 99, 200, 77}, {0, 0, 0, 0}},
        {0x803, 255, {1, 2, 3, 255}, {9, 99, 200, 77}, {9, 99, 200, 77}},
        // A constant-alpha copy of 255 over 0 at 128 gives 127; the alpha 255 * 128 / 255.
        {0x103, 128, {255, 255, 255, 255}, {0, 0, 0, 0}, {127, 127, 127, 128}},
        // Without a channel bit nothing changes.
        {0x200, 255, {5, 6, 7, 255}, {9, 99, 200, 77}, {9, 99, 200, 77}},
    };
    for (const Case& c : cases) {
        CRawBitmap src, dst;
        src.Create(1, 1, 32);
        dst.Create(1, 1, 32);
        std::memcpy(src.bits, c.src, 4);
        std::memcpy(dst.bits, c.dst, 4);
        // The call succeeds in the case without channels as well: changing nothing is not a
        // failure.
        EXPECT_TRUE(BlitRect(&dst, CRect(0, 0, 1, 1), &src, 0, 0, c.flags, uint8_t(c.alpha)));
        EXPECT_EQ(std::memcmp(dst.bits, c.want, 4), 0)
            << c.flags << ": " << int(dst.bits[0]) << " " << int(dst.bits[1]) << " " << int(dst.bits[2])
            << " " << int(dst.bits[3]);
    }
}

TEST(RawBlit, MaskedCopyAndOpaqueCopyWriteTheMaskAsAlpha) {
    CRawBitmap src, dst, mask;
    src.Create(2, 1, 24);
    dst.Create(2, 1, 32);
    mask.Create(2, 1, 32);
    // Only the blue of the first pixel is set. The source has no alpha of its own, so the 255
    // expected in dst.bits[3] can only come from the mask.
    src.bits[0] = 10;
    std::memset(dst.bits, 250, 8);
    mask.bits[3] = 255; // the first pixel fully, the second not at all
    BlitRectMasked(&dst, CRect(0, 0, 2, 1), &src, 0, 0, &mask, 0, 0, 0x103, 255);
    // ((10 - 250) * 255 + 250 * 256) >> 8 = 10, and the alpha takes the mask value.
    EXPECT_EQ(dst.bits[0], 10);
    EXPECT_EQ(dst.bits[3], 255);
    const uint8_t untouched[4] = {250, 250, 250, 250};
    EXPECT_EQ(std::memcmp(dst.bits + 4, untouched, 4), 0);
}

TEST(RawBlit, StretchSamplesNearestColumnsAndTruncatedRows) {
    // A 2-wide source to 4 columns samples 0, 1, 1 and then the clamped last column; 4 rows to 2
    // sample rows 0 and 2.
    CRawBitmap src, dst;
    src.Create(2, 4, 32);
    dst.Create(4, 2, 32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            src.GetPixelPtr(x, y)[0] = uint8_t(10 * y + x);
    StretchBlitRect(&dst, CRect(0, 0, 4, 2), &src, {0, 0, 2, 4}, 0x103, 255);
    // Columns step by 0.5, so the positions 0, 0.5, 1, 1.5 round to 0, 1, 1, 2, and 2 is clamped
    // to 1. Rows step by 2, and row 2 holds 10 * 2 + x, hence 20 and 21.
    const int want[2][4] = {{0, 1, 1, 1}, {20, 21, 21, 21}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.GetPixelPtr(x, y)[0], want[y][x]) << x << "," << y;
}

TEST(RawBlit, MissingBitmapsAndUnsupportedKinds) {
    CRawBitmap src, dst, indexed;
    src.Create(4, 4, 32);
    dst.Create(4, 4, 32);
    indexed.Create(4, 4, 8);
    // A null source is the failing case, unlike the unsupported kind below.
    EXPECT_FALSE(BlitRect(&dst, CRect(0, 0, 4, 4), nullptr, 0, 0, 0x103, 255));
    // An unsupported source kind draws nothing and succeeds.
    std::memset(indexed.bits, 7, indexed.GetDataSize());
    EXPECT_TRUE(BlitRect(&dst, CRect(0, 0, 4, 4), &indexed, 0, 0, 0x103, 255));
    // The destination is still zero from Create; any copied byte would be 7.
    EXPECT_EQ(dst.bits[0], 0);
    // Bilinear needs equal depths.
    CRawBitmap src24;
    src24.Create(4, 4, 24);
    // The flags are 0x103 with 0x20000 added. Without that bit, mixed depths are drawn, as the
    // stretch test above does for all four pairs.
    EXPECT_FALSE(StretchBlitRect(&dst, CRect(0, 0, 4, 4), &src24, {0, 0, 4, 4}, 0x20103, 255));
}

} // namespace
