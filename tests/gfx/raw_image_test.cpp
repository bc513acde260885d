#include "gfx/raw_image.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gfx/blit_reference.h"
#include "gfx/pixels.h"
#include "gfx/raw_graph.h"

using namespace test_pixels;

namespace {

// Pixel (x, y) holds B = x, G = y, R = 7, A = 255, so a drawn pixel names its source.
void AttachCoordinates(CRawImage& image, int width, int height, int bpp = 32) {
    RawBitmapPtr b(new CRawBitmap);
    b->Create(width, height, bpp);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = b->GetPixelPtr(x, y);
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = 7;
            if (bpp == 32)
                p[3] = 255;
        }
    image.Attach(std::move(b));
}

// Where each source pixel landed: -1 for canvas pixels left as they were (zero).
struct Landed {
    int srcx, srcy;
};
Landed At(const CRawBitmap& b, int x, int y) {
    const uint8_t* p = b.GetPixelPtr(x, y);
    return p[2] == 7 ? Landed{p[0], p[1]} : Landed{-1, -1};
}

// Checks that canvas pixel (x, y) shows source (x + dx, y + dy) inside drawn and nothing outside it.
void ExpectShifted(const CRawBitmap& b, const CRect& drawn, int dx, int dy) {
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const Landed l = At(b, x, y);
            if (PtInRectXY(drawn, x, y)) {
                ASSERT_EQ(l.srcx, x + dx) << x << "," << y;
                ASSERT_EQ(l.srcy, y + dy) << x << "," << y;
            } else {
                ASSERT_EQ(l.srcx, -1) << x << "," << y;
            }
        }
}

TEST(RawImage, DrawIsClippedToTheCanvasClipAndOrigin) {
    CRawImage image;
    AttachCoordinates(image, 100, 50);
    CRawGraph canvas;
    canvas.Create(200, 200, 32);
    // At (-10, 0): source columns 10 to 99 land on canvas columns 0 to 89.
    EXPECT_TRUE(image.Draw(&canvas, -10, 0, 0x103));
    ExpectShifted(canvas.GetRawBitmap(), CRect(0, 0, 90, 50), 10, 0);

    // Origin (5, 5) and a clip of (0, 0, 20, 20) relative to it.
    CRawGraph moved;
    moved.Create(30, 30, 32);
    moved.SetOrigin({5, 5});
    moved.PushClip(CRect(0, 0, 20, 20));
    image.Draw(&moved, 0, 0, 0x103);
    ExpectShifted(moved.GetRawBitmap(), CRect(5, 5, 25, 25), -5, -5);
    CRawGraph again;
    again.Create(30, 30, 32);
    again.SetOrigin({5, 5});
    again.PushClip(CRect(0, 0, 20, 20));
    image.Draw(&again, -5, -5, 0x103);
    ExpectShifted(again.GetRawBitmap(), CRect(5, 5, 25, 25), 0, 0);
}

TEST(RawImage, ViewsAndSourcesFromSkinsAreHeldToTheBitmap) {
    CRawImage image;
    AttachCoordinates(image, 20, 10);
    // A view larger than the bitmap on every side, and a part starting before it.
    image.SetView(-4, -3, 40, 30);
    CRawGraph canvas;
    canvas.Create(50, 40, 32);
    EXPECT_TRUE(image.DrawPart(&canvas, 10, 10, 40, 30, -4, -3, 0x103));
    ExpectShifted(canvas.GetRawBitmap(), CRect(14, 13, 34, 23), -14, -13);

    // The same for the mask: it is read only where it has pixels.
    CRawImage mask;
    AttachCoordinates(mask, 8, 6);
    mask.SetView(-2, -1, 30, 30);
    CRawImage picture;
    AttachCoordinates(picture, 20, 10);
    CRawGraph masked, expected;
    masked.Create(50, 40, 32);
    expected.Create(50, 40, 32);
    EXPECT_TRUE(picture.DrawMasked(&masked, 0, 0, &mask, 0x103));
    ref::Blit(expected.GetRawBitmap(), CRect(2, 1, 10, 7), picture.GetBitmap(), nullptr, 2, 1,
              mask.GetBitmap(), 0, 0, 0x103, 255);
    EXPECT_TRUE(SamePixels(masked.GetRawBitmap(), expected.GetRawBitmap()))
        << FirstDifference(masked.GetRawBitmap(), expected.GetRawBitmap());

    // A stretch whose source starts before the bitmap loses the destination columns that map there.
    CRawGraph stretched;
    stretched.Create(50, 40, 32);
    EXPECT_TRUE(image.StretchDrawPart(&stretched, 0, 0, 24, 10, -4, 0, 24, 10, 0x103));
    ExpectShifted(stretched.GetRawBitmap(), CRect(4, 0, 24, 10), -4, 0);
}

TEST(RawImage, MaskedDrawMovesTheMaskWithTheClip) {
    CRawImage picture, mask;
    AttachCoordinates(picture, 10, 10);
    AttachCoordinates(mask, 10, 10);
    RawBitmapPtr holes = Clone(*mask.GetBitmap());
    holes->GetPixelPtr(3, 2)[3] = 0; // the mask is empty at (3, 2)
    mask.Attach(std::move(holes));
    CRawGraph canvas, expected;
    canvas.Create(10, 10, 32);
    expected.Create(10, 10, 32);
    picture.DrawMasked(&canvas, -1, -1, &mask, 0x103);
    ref::Blit(expected.GetRawBitmap(), CRect(0, 0, 9, 9), picture.GetBitmap(), nullptr, 1, 1,
              mask.GetBitmap(), 1, 1, 0x103, 255);
    EXPECT_TRUE(SamePixels(canvas.GetRawBitmap(), expected.GetRawBitmap()))
        << FirstDifference(canvas.GetRawBitmap(), expected.GetRawBitmap());
    // Canvas (2, 1) is source and mask pixel (3, 2), where the mask is empty.
    EXPECT_EQ(canvas.GetRawBitmap().GetPixelPtr(2, 1)[2], 0);
    // Without a mask bitmap nothing is drawn; the call still succeeds.
    CRawImage empty;
    EXPECT_TRUE(picture.DrawMasked(&canvas, 0, 0, &empty, 0x103));
    EXPECT_FALSE(empty.Draw(&canvas, 0, 0, 0x103));
}

TEST(RawImage, FlagsKindsAndCanvasAlpha) {
    CRawImage image32, image24;
    AttachCoordinates(image32, 4, 4);
    AttachCoordinates(image24, 4, 4, 24);
    CRawGraph canvas, canvas24;
    canvas.Create(4, 4, 32);
    canvas24.Create(4, 4, 24);
    EXPECT_TRUE(image32.Draw(&canvas, 0, 0, 0x200));
    EXPECT_TRUE(image32.Draw(&canvas24, 0, 0, 0x202));
    EXPECT_EQ(At(canvas.GetRawBitmap(), 1, 1).srcx, -1);
    EXPECT_EQ(At(canvas24.GetRawBitmap(), 1, 1).srcx, -1);
    // A 24-bit source ignores the blend bit: colour copied, alpha 255.
    image24.Draw(&canvas, 0, 0, 0x203);
    EXPECT_EQ(At(canvas.GetRawBitmap(), 2, 3).srcx, 2);
    EXPECT_EQ(canvas.GetRawBitmap().GetPixelPtr(2, 3)[3], 255);
    // The canvas alpha cross-fades a copy: 255 over 0 at 128 gives 127.
    CRawImage white;
    RawBitmapPtr b(new CRawBitmap);
    b->Create(1, 1, 32);
    std::memset(b->bits, 255, 4);
    white.Attach(std::move(b));
    CRawGraph faded;
    faded.Create(1, 1, 32);
    faded.SetAlpha(128);
    white.Draw(&faded, 0, 0, 0x103);
    EXPECT_EQ(faded.GetRawBitmap().bits[0], 127);
}

TEST(RawImage, StretchFrontEndCutsSourceWithTheDestination) {
    CRawImage image;
    AttachCoordinates(image, 10, 10);
    CRawGraph canvas;
    canvas.Create(30, 30, 32);
    // Twice the size at (-4, -4): the destination starts at 0 and the source at 2.0.
    EXPECT_TRUE(image.StretchDraw(&canvas, -4, -4, 20, 20, 0x103));
    CRawGraph expected;
    expected.Create(30, 30, 32);
    ref::Stretch(expected.GetRawBitmap(), CRect(0, 0, 16, 16), *image.GetBitmap(), {2, 2, 10, 10}, 0x103,
                 255);
    EXPECT_TRUE(SamePixels(canvas.GetRawBitmap(), expected.GetRawBitmap()))
        << FirstDifference(canvas.GetRawBitmap(), expected.GetRawBitmap());
    EXPECT_EQ(At(canvas.GetRawBitmap(), 0, 0).srcx, 2);
    // A source starting at the bitmap's width draws nothing.
    CRawGraph none;
    none.Create(30, 30, 32);
    EXPECT_TRUE(image.StretchDrawPart(&none, 0, 0, 5, 5, 10, 0, 3, 3, 0x103));
    EXPECT_EQ(At(none.GetRawBitmap(), 0, 0).srcx, -1);
}

TEST(RawImage, DrawToImageIsClippedToTheDestinationView) {
    CRawImage source, dest;
    AttachCoordinates(source, 10, 10);
    RawBitmapPtr b(new CRawBitmap);
    b->Create(12, 12, 32);
    dest.Attach(std::move(b));
    // The view sticks out of its bitmap; only the bitmap's part of it is drawn on.
    dest.SetView(4, 4, 20, 20);
    EXPECT_TRUE(source.DrawToImage(&dest, 2, 3, 0x103, 255));
    ExpectShifted(*dest.GetBitmap(), CRect(4, 4, 12, 12), -2, -3);
    // Starting at the view's right edge draws nothing.
    CRawImage other;
    RawBitmapPtr c(new CRawBitmap);
    c->Create(12, 12, 32);
    other.Attach(std::move(c));
    other.SetView(0, 0, 6, 6);
    EXPECT_TRUE(source.DrawToImage(&other, 6, 0, 0x103, 255));
    EXPECT_TRUE(source.DrawToImage(&other, -2, -2, 0x103, 255));
    ExpectShifted(*other.GetBitmap(), CRect(0, 0, 6, 6), 2, 2);
    EXPECT_FALSE(source.DrawToImage(nullptr, 0, 0, 0x103, 255));
}

TEST(RawImage, BilinearStretchWhitensAndBlendsOverWhite) {
    CRawImage half, dest;
    RawBitmapPtr b(new CRawBitmap);
    b->Create(4, 4, 32);
    FillRawBitmap(b.get(), 0, 0, 64, 128); // pre-multiplied: half-transparent blue
    half.Attach(std::move(b));
    RawBitmapPtr d(new CRawBitmap);
    d->Create(16, 16, 32);
    dest.Attach(std::move(d));
    EXPECT_TRUE(half.StretchDrawToImage(&dest, 2, 2, 8, 8, 0x20103, 255));
    const uint8_t* inside = dest.GetBitmap()->GetPixelPtr(5, 5);
    // 64 + 255 * (255 - 128) / 255 in blue, white scaled by the same in green and red.
    EXPECT_NEAR(inside[0], 191, 2);
    EXPECT_NEAR(inside[1], 127, 2);
    EXPECT_EQ(inside[3], 255);
    const uint8_t white[4] = {255, 255, 255, 255};
    EXPECT_EQ(std::memcmp(dest.GetBitmap()->GetPixelPtr(14, 14), white, 4), 0);
    EXPECT_EQ(std::memcmp(dest.GetBitmap()->GetPixelPtr(0, 0), white, 4), 0);

    // Different depths: false and nothing drawn.
    CRawImage rgb;
    AttachCoordinates(rgb, 4, 4, 24);
    CRawGraph canvas;
    canvas.Create(8, 8, 32);
    EXPECT_FALSE(rgb.StretchDraw(&canvas, 0, 0, 8, 8, 0x20103));
    EXPECT_EQ(canvas.GetRawBitmap().bits[0], 0);
}

TEST(RawImage, AttachDetachAndSize) {
    CRawImage image;
    int w = 0, h = 0;
    EXPECT_FALSE(image.GetSize(w, h));
    AttachCoordinates(image, 6, 3);
    image.SetView(1, 1, 2, 2);
    EXPECT_TRUE(image.GetSize(w, h));
    EXPECT_EQ(w, 6);
    EXPECT_EQ(image.Width(), 6);
    std::unique_ptr<CRawBitmap> taken(image.Detach());
    EXPECT_EQ(image.GetBitmap(), nullptr);
    EXPECT_EQ(taken->width, 6);
    image.Attach(nullptr);
    EXPECT_EQ(image.GetBitmap(), nullptr);
}

} // namespace
