/*
 * Checks the bitmap record on its own: geometry and addressing after Create, who owns the pixels,
 * conversion to 24 and 32 bits, hue shifts and fills. Most tests go through tables of inputs and
 * exact expected bytes. Rows are stored bottom-up with a negative stride, so pixels are reached
 * through GetRowPtr and GetPixelPtr, and bits is used directly only where the layout is known, as
 * in one-row bitmaps. Fields such as stride, kind and bpp are sometimes overwritten after Create
 * to reach a state that Create does not give.
 */
#include "gfx/raw_bitmap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(RawBitmap, CreateSetsGeometryKindAndPalette) {
    // A stride is the row's bits rounded up to whole 4-byte units and negated: 10 pixels of 24
    // bits are 30 bytes, stored as 32; 9 pixels of 1 bit take 2 bytes, stored as 4.
    struct Case {
        int width, height, bpp;
        int stride, kind;
        bool palette;
    } cases[] = {
        {10, 1, 24, -32, kRawKindBgr24, false},
        {3, 2, 4, -4, kRawKindOther, true},
        {5, 5, 32, -20, kRawKindBgra32, false},
        {9, 1, 1, -4, kRawKindOther, true},
        // Sides and strides beyond 16 bits.
        {40000, 2, 32, -160000, kRawKindBgra32, false},
    };
    for (const Case& c : cases) {
        CRawBitmap b;
        ASSERT_TRUE(b.Create(c.width, c.height, c.bpp)) << c.width;
        EXPECT_EQ(b.stride, c.stride) << c.width;
        EXPECT_EQ(b.kind, c.kind) << c.width;
        EXPECT_EQ(b.palette != nullptr, c.palette) << c.width;
        EXPECT_FALSE(b.hasPalette);
        EXPECT_EQ(b.GetDataSize(), uint32_t(-c.stride * c.height));
        // New pixels are zero.
        std::vector<uint8_t> zero(b.GetDataSize());
        EXPECT_EQ(std::memcmp(b.bits, zero.data(), zero.size()), 0) << c.width;
    }
}

TEST(RawBitmap, CreateRefusesWhatCannotBeHeld) {
    // The wide case would need only about 1 MB, so it is the side that is refused there. The last
    // case has allowed sides, but 30000 * 30000 * 4 is 3.6 billion bytes, beyond a signed 32-bit
    // size.
    struct Case {
        int width, height, bpp;
    } cases[] = {{-1, 5, 32}, {5, -1, 32}, {5, 5, 7}, {5, 5, 0}, {(1 << 20) + 1, 1, 8}, {30000, 30000, 32}};
    for (const Case& c : cases) {
        CRawBitmap b;
        EXPECT_FALSE(b.Create(c.width, c.height, c.bpp)) << c.width << "x" << c.height << "x" << c.bpp;
        EXPECT_EQ(b.bits, nullptr);
        EXPECT_EQ(b.GetDataSize(), 0u);
    }
}

TEST(RawBitmap, RowsAreBottomUpAndPixelsAddressedByKind) {
    CRawBitmap b;
    b.Create(8, 5, 32);
    ASSERT_EQ(b.stride, -32);
    // Row 0 is the last one in memory: 4 rows of 32 bytes above bits. Row 4 is the first, so pixel
    // 3 of it is at 3 * 4 = 12.
    EXPECT_EQ(b.GetRowPtr(0), b.bits + 128);
    EXPECT_EQ(b.GetRowPtr(4), b.bits);
    EXPECT_EQ(b.GetPixelPtr(3, 4), b.bits + 12);
    // A top-down record (positive stride) counts rows from bits.
    b.stride = 32;
    EXPECT_EQ(b.GetRowPtr(1), b.bits + 32);
    b.stride = -32;
    // From here only the fields change, not the block, so each kind's column step can be read off
    // the pointer: 3 bytes a pixel here, then 1.
    b.kind = kRawKindBgr24;
    EXPECT_EQ(b.GetPixelPtr(3, 4), b.bits + 9);
    b.kind = kRawKindIndexed8;
    EXPECT_EQ(b.GetPixelPtr(3, 4), b.bits + 3);
    b.kind = kRawKindPacked;
    // A packed kind takes its step from bpp: column 3 at 4 bits starts at bit 12, which is in byte
    // 1.
    b.bpp = 4;
    EXPECT_EQ(b.GetPixelPtr(3, 4), b.bits + 1);
    b.kind = kRawKindOther;
    EXPECT_EQ(b.GetPixelPtr(3, 4), b.bits);
}

TEST(RawBitmap, GetPixelByKind) {
    CRawBitmap rgb;
    rgb.Create(2, 1, 24);
    const uint8_t bgr[3] = {1, 2, 3};
    std::memcpy(rgb.GetPixelPtr(1, 0), bgr, 3);
    uint8_t out[4] = {9, 9, 9, 9};
    rgb.GetPixel(out, 1, 0);
    const uint8_t want[4] = {1, 2, 3, 255};
    EXPECT_EQ(std::memcmp(out, want, 4), 0);

    CRawBitmap indexed;
    indexed.Create(2, 1, 8);
    indexed.kind = kRawKindIndexed8;
    // On a little-endian machine the entry's bytes lie in memory as 0x11, 0x22, 0x33, 0x44, the
    // order in which GetPixel must give them.
    indexed.palette[5] = 0x44332211;
    indexed.bits[1] = 5;
    indexed.GetPixel(out, 1, 0);
    const uint8_t entry[4] = {0x11, 0x22, 0x33, 0x44};
    EXPECT_EQ(std::memcmp(out, entry, 4), 0);
    // With the palette off, the same index must overwrite all four bytes with 0, not leave the
    // previous entry in out.
    indexed.SetPalette(false);
    indexed.GetPixel(out, 1, 0);
    const uint8_t zero[4] = {};
    EXPECT_EQ(std::memcmp(out, zero, 4), 0);

    // Other kinds (a 16-bit bitmap) write nothing.
    CRawBitmap high;
    high.Create(2, 1, 16);
    std::memset(out, 7, 4);
    high.GetPixel(out, 0, 0);
    EXPECT_EQ(out[0], 7);
}

TEST(RawBitmap, OwnershipFollowsSwapAndNotCopyFrom) {
    auto owner = std::make_unique<CRawBitmap>();
    owner->Create(4, 4, 8);
    owner->SetPalette(true);
    EXPECT_TRUE(owner->hasPalette);
    CRawBitmap view;
    // The view holds the same pointers as the owner, with no copy of the pixels. It must not free
    // them, because after the swap below the block belongs to the other record.
    view.CopyFrom(*owner);
    EXPECT_EQ(view.bits, owner->bits);
    EXPECT_EQ(view.palette, owner->palette);
    CRawBitmap other;
    other.Create(2, 2, 32);
    uint8_t* const otherBits = other.bits;
    other.Swap(*owner);
    EXPECT_EQ(owner->bits, otherBits);
    EXPECT_EQ(other.bits, view.bits);
    // The swapped-in pixels outlive the record that made them.
    DeleteRawBitmap(owner.release());
    // Byte 15 is the last of the 4 x 4 block. Writing it through one record and reading it through
    // the other shows that the block is still alive and shared.
    other.bits[15] = 1;
    EXPECT_EQ(view.bits[15], 1);
}

// One row of each loaded depth and what it converts to.
TEST(RawBitmap, ConvertsEveryLoadedDepth) {
    // Bits are taken from the top of each byte down: 0xA0, 0x40 at one bit give the indices 1, 0,
    // 1, 0, 0, 0, 0, 0 and then 0, 1. At two bits 0x1B is 0, 1, 2, 3, of which a width of 3 uses
    // the first three.
    struct Case {
        int bpp, width;
        std::vector<uint8_t> row;
        std::vector<uint8_t> bgr;
    } cases[] = {
        // 32 bits: the pre-multiplied bytes stay, the alpha goes.
        {32, 1, {10, 20, 64, 128}, {10, 20, 64}},
        // 5-5-5 words: 0x7FFF is 248 in each channel, bit 15 alone is black.
        {16, 3, {0xFF, 0x7F, 0x00, 0x80, 0x1F, 0x00}, {248, 248, 248, 0, 0, 0, 248, 0, 0}},
        {8, 2, {1, 2}, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23}},
        // Even columns in the high nibble.
        {4, 3, {0x12, 0x30}, {0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33}},
        // One and two bits a pixel, leftmost pixel in the high bits.
        {1, 10, {0xA0, 0x40}, {0x11, 0x12, 0x13, 1, 2, 3, 0x11, 0x12, 0x13, 1, 2, 3, 1,    2,    3,
                               1,    2,    3,    1, 2, 3, 1,    2,    3,    1, 2, 3, 0x11, 0x12, 0x13}},
        {2, 3, {0x1B}, {1, 2, 3, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23}},
    };
    for (const Case& c : cases)
        for (int depth : {24, 32}) {
            RawBitmapPtr in(new CRawBitmap);
            ASSERT_TRUE(in->Create(c.width, 2, c.bpp));
            // Entry i has blue 16i + 1, green 16i + 2 and red 16i + 3, so entry 2 is 0x21, 0x22,
            // 0x23. Its high byte is 16i, yet the converted pixel must have alpha 255.
            if (in->palette)
                for (uint32_t i = 0; i < 4; ++i)
                    in->palette[i] = 0x10101010u * i + 0x030201;
            // Row 1 holds the case; row 0 stays zero, so an upside-down result shows.
            std::memcpy(in->GetRowPtr(1), c.row.data(), c.row.size());
            // The conversion takes the input over, which is why each depth builds its own bitmap.
            RawBitmapPtr out =
                depth == 24 ? ConvertRawBitmapTo24(std::move(in)) : ConvertRawBitmapTo32(std::move(in));
            ASSERT_TRUE(out) << c.bpp;
            ASSERT_EQ(out->bpp, depth);
            ASSERT_EQ(out->width, c.width);
            for (int x = 0; x < c.width; ++x) {
                uint8_t px[4];
                out->GetPixel(px, x, 1);
                EXPECT_EQ(std::memcmp(px, &c.bgr[3 * x], 3), 0) << c.bpp << " to " << depth << " at " << x;
                // A 32-bit input asked for 32 bits keeps its own alpha, 128 here, so only the
                // other pairs must give 255.
                if (c.bpp != 32 || depth != 32) {
                    EXPECT_EQ(px[3], 255);
                }
            }
            // Index 0 of the palette is 1, 2, 3.
            uint8_t top[4];
            out->GetPixel(top, 0, 0);
            EXPECT_EQ(top[0] | top[1] | top[2], c.bpp >= 16 ? 0 : 3) << c.bpp;
        }
}

TEST(RawBitmap, ConversionKeepsOrientationOfTopDownInput) {
    RawBitmapPtr in(new CRawBitmap);
    in->Create(1, 2, 24);
    // Flipping the sign makes row 0 start at bits. The checks below read the result through
    // GetRowPtr, so they hold for either storage order as long as row 0 stays row 0.
    in->stride = -in->stride; // the same block read top-down
    in->GetRowPtr(0)[0] = 7;
    RawBitmapPtr out = ConvertRawBitmapTo32(std::move(in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->GetRowPtr(0)[0], 7);
    EXPECT_EQ(out->GetRowPtr(1)[0], 0);
}

TEST(RawBitmap, ConversionOfSameDepthOrUnsupportedDepth) {
    RawBitmapPtr in(new CRawBitmap);
    in->Create(2, 2, 32);
    CRawBitmap* const same = in.get();
    RawBitmapPtr out = ConvertRawBitmapTo32(std::move(in));
    EXPECT_EQ(out.get(), same);
    RawBitmapPtr odd(new CRawBitmap);
    odd->Create(2, 2, 8);
    // The block was made for 8 bits; only the depth field is changed, to one that no conversion
    // knows. The result must then be null, as it is for a null input.
    odd->bpp = 12;
    EXPECT_FALSE(ConvertRawBitmapTo24(std::move(odd)));
    EXPECT_FALSE(ConvertRawBitmapTo32(nullptr));
}

TEST(RawBitmap, HueShift) {
    struct Case {
        uint8_t bgr[3];
        int degrees;
        uint8_t want[3];
    } cases[] = {
        {{0, 0, 255}, 120, {0, 255, 0}},
        {{0, 0, 255}, -120, {255, 0, 0}},
        {{128, 128, 128}, 77, {128, 128, 128}},
        {{0, 0, 0}, 200, {0, 0, 0}},
        {{255, 255, 255}, -33, {255, 255, 255}},
        // The single-precision round trip truncates even without a shift.
        {{10, 200, 30}, 0, {9, 200, 30}},
    };
    for (const Case& c : cases) {
        uint8_t px[3] = {c.bgr[0], c.bgr[1], c.bgr[2]};
        ShiftPixelHue(px, c.degrees);
        EXPECT_EQ(std::memcmp(px, c.want, 3), 0) << int(c.bgr[0]) << " by " << c.degrees << ": " << int(px[0])
                                                 << " " << int(px[1]) << " " << int(px[2]);
    }
    // Here red is in the low byte, while in the pixel arrays above it is the third byte.
    uint32_t red = 0x0A0000FF; // COLORREF red; the high byte stays
    ShiftColorHue(red, 120);
    EXPECT_EQ(red, 0x0A00FF00u);

    CRawBitmap b32, b8;
    b32.Create(1, 1, 32);
    const uint8_t px[4] = {0, 0, 255, 77};
    std::memcpy(b32.bits, px, 4);
    ShiftRawBitmapHue(&b32, 120);
    const uint8_t want[4] = {0, 255, 0, 77};
    EXPECT_EQ(std::memcmp(b32.bits, want, 4), 0);
    // An 8-bit bitmap holds indices, not colours, so the shift must leave the byte alone.
    b8.Create(4, 1, 8);
    b8.bits[0] = 200;
    ShiftRawBitmapHue(&b8, 120);
    EXPECT_EQ(b8.bits[0], 200);
}

TEST(RawBitmap, FillsAndThreeColourGradient) {
    CRawBitmap b24;
    b24.Create(3, 1, 24);
    // The arguments are red, green, blue, alpha, while pixels store blue first: byte 0 is 3 and
    // byte 2 is 1. At 24 bits the alpha of 4 has no place.
    FillRawBitmap(&b24, 1, 2, 3, 4);
    EXPECT_EQ(b24.GetPixelPtr(2, 0)[0], 3);
    EXPECT_EQ(b24.GetPixelPtr(2, 0)[2], 1);

    CRawBitmap b;
    b.Create(3, 6, 32);
    FillRawBitmap(&b, 0, 0, 0, 99);
    // Top black, middle (R 90, G 60, B 30), bottom white: half = 3 rows a ramp.
    const uint32_t colours[3] = {0x000000, 0x1E3C5A, 0xFFFFFF};
    CRect rect(0, 0, 10, 9);
    RawBmpFillGradient3(&b, &rect, colours);
    // The rectangle is cut to the 3 x 6 bitmap and written back to the caller; the ramps are
    // spread over the cut height.
    EXPECT_EQ(rect, CRect(0, 0, 3, 6));
    // Red rises by 90 / 3 = 30 a row, then by (255 - 90) / 3 = 55. A ramp stops one step before
    // its end colour, so the last row is 200, not 255.
    const int red[6] = {0, 30, 60, 90, 145, 200};
    for (int y = 0; y < 6; ++y) {
        EXPECT_EQ(b.GetPixelPtr(2, y)[2], red[y]) << y;
        EXPECT_EQ(b.GetPixelPtr(2, y)[3], 99);
    }
}

} // namespace
