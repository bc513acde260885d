/*
 * Writes small GIF files with GifWriter and checks the pixels, palettes and refusals they lead to.
 * Decode drives CImgGifFile directly and keeps the frame in its palette depth, so that Indices can
 * compare it with the numbers that were written. Load goes through LoadImageMemory instead, for
 * the tests concerned with refusals and with the finished colour picture. Pattern and
 * InterlaceOrder supply the pixel data.
 */
#include "gfx/image/gif_file.h"

#include <functional>

#include "gfx/image/image_file.h"
#include "gfx/image/image_test_support.h"

namespace {

// The result is kept beside the frame, so a test can look at the frame whatever Decode returned.
struct Decoded {
    bool ok = false;
    CGifFrame frame;
};

Decoded Decode(const Bytes& file, int selectedFrame = 0) {
    CBuffILIO stream;
    stream.Open(file.data(), uint32_t(file.size()));
    Decoded d;
    // The frame is input as well as output: the wanted picture, counted from 0, must be set before
    // decoding.
    d.frame.selectedFrame = selectedFrame;
    d.ok = CImgGifFile().Decode(stream, d.frame);
    return d;
}

RawBitmapPtr Load(const Bytes& file) {
    return LoadImageMemory(file.data(), uint32_t(file.size()));
}

// Palette indices of a decoded frame, from the top row down.
Bytes Indices(const CRawBitmap& b) {
    Bytes out;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x) {
            const uint8_t* row = b.GetRowPtr(y);
            // Packed pixels start at the high end of each byte. At 4 bits, x = 1 is the low half
            // of byte 0; at 1 bit, x = 9 is bit 6 of byte 1. Any depth other than 8 and 4 is read
            // as 1 bit.
            out.push_back(b.bpp == 8   ? row[x]
                          : b.bpp == 4 ? uint8_t(row[x / 2] >> (x % 2 ? 0 : 4) & 15)
                                       : uint8_t(row[x / 8] >> (7 - x % 8) & 1));
        }
    return out;
}

// The i / 5 term keeps rows from repeating: at width 4 with 4 colours they start 0 3 2 1, 0 0 3 2,
// 1 0 0 3, where i * 7 alone would make them all alike and hide swapped rows.
Bytes Pattern(int count, int colours) {
    Bytes p;
    for (int i = 0; i < count; ++i)
        p.push_back(uint8_t((i * 7 + i / 5) % colours));
    return p;
}

// Rows of a picture in the order an interlaced file stores them.
Bytes InterlaceOrder(const Bytes& pixels, int width, int height) {
    Bytes out;
    // Each pair is a pass's first row and its step. Five rows are stored as 0, 4, 2, 1, 3; a pass
    // that starts at or below the picture's end adds nothing.
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int y = start; y < height; y += step)
            out.insert(out.end(), pixels.begin() + y * width, pixels.begin() + (y + 1) * width);
    return out;
}

using GifFileTest = ImageLoaderTest;

TEST_F(GifFileTest, DepthFollowsTheTableAndTransparencyFillsThePaletteWithWhite) {
    struct Case {
        int entries;
        bool transparent;
        int bpp;
        int paletteWhiteFrom; // 256: no white tail
    };
    // There is no 2-bit bitmap, so 4 entries already take 4 bits, and 32 take 8. With 16 entries
    // and transparency, entries 16 to 255 must be white; a table of 256 leaves no room for such a
    // tail.
    for (const Case c : {Case{2, false, 1, 256},
                         {4, false, 4, 256},
                         {16, true, 4, 16},
                         {32, false, 8, 256},
                         {256, true, 8, 256}}) {
        SCOPED_TRACE(c.entries);
        GifWriter gif(5, 3, ColourTable(c.entries));
        if (c.transparent)
            gif.GraphicControl(1, 1);
        const Bytes pixels = Pattern(15, c.entries);
        const Decoded d = Decode(gif.Image(0, 0, 5, 3, pixels).Finish());
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.frame.bitmap.bpp, c.bpp);
        EXPECT_EQ(d.frame.transparentIndex, c.transparent ? 1 : -1);
        EXPECT_EQ(Indices(d.frame.bitmap), pixels);
        const uint8_t* palette = reinterpret_cast<const uint8_t*>(d.frame.bitmap.palette);
        const Bytes table = ColourTable(c.entries);
        // The file's table holds red, green, blue, while the palette holds blue, green, red and a
        // fourth byte that is not compared.
        for (int i = 0; i < c.entries; ++i)
            ASSERT_EQ(palette[4 * i] | palette[4 * i + 1] << 8 | palette[4 * i + 2] << 16,
                      table[3 * i + 2] | table[3 * i + 1] << 8 | table[3 * i] << 16);
        // The AND of the three bytes is 255 only if each of them is.
        for (int i = c.paletteWhiteFrom; i < 256; ++i)
            ASSERT_EQ(palette[4 * i] & palette[4 * i + 1] & palette[4 * i + 2], 255) << i;
    }
}

// Every height passes through all four passes or skips those that start below it; data for more
// rows than the picture has are ignored, and height 0 is refused rather than looping.
TEST_F(GifFileTest, InterlacedFramesMatchTheirPlainForm) {
    for (int height = 1; height <= 17; ++height) {
        SCOPED_TRACE(height);
        const Bytes pixels = Pattern(3 * height, 16);
        const Bytes plain =
            Indices(Decode(GifWriter(3, height, ColourTable(16)).Image(0, 0, 3, height, pixels).Finish())
                        .frame.bitmap);
        // The plain form is checked against the source first, so a later mismatch points at the
        // row order and not at the decoding of the codes.
        ASSERT_EQ(plain, pixels);
        Bytes stored = InterlaceOrder(pixels, 3, height);
        stored.insert(stored.end(), 3 * 9, 1); // nine rows too many
        const Decoded d =
            Decode(GifWriter(3, height, ColourTable(16)).Image(0, 0, 3, height, stored, {}, true).Finish());
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(Indices(d.frame.bitmap), pixels);
    }
    // Nine pixels are supplied although the area is zero, so the refusal cannot come from a lack
    // of data. The four records counted below also show that the loop above logged nothing.
    for (bool interlaced : {false, true}) {
        EXPECT_FALSE(
            Load(GifWriter(3, 0, ColourTable(4)).Image(0, 0, 3, 0, Pattern(9, 4), {}, interlaced).Finish()));
        EXPECT_FALSE(
            Load(GifWriter(0, 3, ColourTable(4)).Image(0, 0, 0, 3, Pattern(9, 4), {}, interlaced).Finish()));
    }
    EXPECT_EQ(ErrorRecords(), 4);
}

TEST_F(GifFileTest, ExtensionsAndStrayBytesAreSkipped) {
    const Bytes pixels = Pattern(12, 4);
    // Eleven bytes is the size GIF prescribes for an application block's header; the last case
    // uses ten to break that.
    const Bytes loop = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    struct Case {
        const char* what;
        std::function<void(GifWriter&)> before;
        bool loads;
    };
    const Case cases[] = {
        {"loop count",
         [&](GifWriter& g) {
             g.Extension(0xFF, {loop, {1, 0, 0}});
         },
         true},
        {"application data of other sizes",
         [&](GifWriter& g) {
             // 255 is the largest block a single length byte can announce.
             g.Extension(0xFF, {loop, {1, 2, 3, 4, 5}, Bytes(255, 7)});
         },
         true},
        {"comment",
         [&](GifWriter& g) {
             g.Extension(0xFE, {{'h', 'i'}});
         },
         true},
        {"stray bytes",
         [&](GifWriter& g) {
             // None of these starts a block: 0xFE is a comment's label, but without 0x21 before it
             // the byte means nothing.
             g.Raw({0x00, 0x17, 0xFE});
         },
         true},
        {"application header of 10 bytes", [&](GifWriter& g) { g.Extension(0xFF, {Bytes(10, 'x')}); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GifWriter gif(4, 3, ColourTable(4));
        // The extra bytes have to go in ahead of the image, as the writer appends blocks in the
        // order of the calls.
        c.before(gif);
        const Decoded d = Decode(gif.Image(0, 0, 4, 3, pixels).Finish());
        if (c.loads) {
            ASSERT_TRUE(d.ok);
            EXPECT_EQ(Indices(d.frame.bitmap), pixels);
        } else {
            // Decoding ends at the block, before any picture.
            EXPECT_FALSE(d.frame.bitmap.HasPixels());
        }
    }
}

// A code size outside 2 to 9 abandons that frame's data; the blocks after it are still read.
TEST_F(GifFileTest, BadCodeSizesAbandonOnlyTheirFrame) {
    const Bytes second = Pattern(6, 4);
    // These are the nearest sizes on either side of the range. The writer codes its data to match
    // them, so the size itself is what is wrong.
    for (int codeSize : {1, 10}) {
        SCOPED_TRACE(codeSize);
        const Bytes file = GifWriter(3, 2, ColourTable(4))
                               .Image(0, 0, 3, 2, Pattern(6, 2), {}, false, codeSize)
                               .Image(0, 0, 3, 2, second)
                               .Finish();
        const Decoded first = Decode(file, 0);
        ASSERT_TRUE(first.ok);
        // The abandoned frame still counts as decoded, with all six pixels left at index 0.
        EXPECT_EQ(Indices(first.frame.bitmap), Bytes(6, 0));
        // The same file is decoded anew for frame 1, which is reached only if the first frame's
        // data blocks were stepped over correctly.
        const Decoded next = Decode(file, 1);
        ASSERT_TRUE(next.ok);
        EXPECT_EQ(Indices(next.frame.bitmap), second);
    }
}

// A frame that says "do not dispose" is painted over the one before, but for its transparent pixels.
TEST_F(GifFileTest, LaterFramesAreComposedOverKeptOnes) {
    const Bytes first = Pattern(16, 4);
    // Index 3 is transparent here, and 4 | 1 in the control block means "keep" plus "has a
    // transparent index". Placed at (1, 2), the left column of this 2 x 2 frame lets the old
    // picture through and the right column paints index 2 at x = 2 in rows 2 and 3.
    const Bytes over = {3, 2, 3, 2};
    const Decoded d = Decode(GifWriter(4, 4, ColourTable(4))
                                 .Image(0, 0, 4, 4, first)
                                 .GraphicControl(4 | 1, 3)
                                 .Image(1, 2, 2, 2, over)
                                 .Finish(),
                             1);
    ASSERT_TRUE(d.ok);
    Bytes expected = first;
    expected[2 * 4 + 2] = 2;
    expected[3 * 4 + 2] = 2;
    EXPECT_EQ(Indices(d.frame.bitmap), expected);
}

// Without a global table, frames smaller than the screen are painted in colour onto a screen picture.
TEST_F(GifFileTest, FramesWithoutGlobalTableBuildAScreenPicture) {
    // Both frames use index 0, which is red in one table and green in the other, so each must be
    // painted with its own colours. The second frame, 3 x 3 at (3, 2), reaches one column and one
    // row beyond the 5 x 4 screen and has to be clipped.
    const Bytes red = {255, 0, 0, 0, 0, 255}, green = {0, 255, 0, 9, 9, 9};
    const Bytes file =
        GifWriter(5, 4).Image(1, 1, 2, 2, {0, 1, 1, 0}, red).Image(3, 2, 3, 3, Bytes(9, 0), green).Finish();
    const RawBitmapPtr b = Load(file);
    ASSERT_TRUE(b);
    ASSERT_EQ(b->bpp, 24);
    ASSERT_EQ(b->width, 5);
    // Rows are stored as blue, green, red; the result reads as 0xRRGGBB.
    auto at = [&](int x, int y) {
        const uint8_t* p = b->GetRowPtr(y) + 3 * x;
        return p[2] << 16 | p[1] << 8 | p[0]; // R, G, B
    };
    // Pixels that no frame covers stay black, here and at (2, 3).
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(1, 1), 0xFF0000);
    EXPECT_EQ(at(2, 1), 0x0000FF);
    EXPECT_EQ(at(3, 2), 0x00FF00);
    EXPECT_EQ(at(4, 3), 0x00FF00);
    EXPECT_EQ(at(2, 3), 0);
}

TEST_F(GifFileTest, PicturesBeyondTheLimitsAreRefused) {
    // 16384 is the widest picture accepted, and the count of two below shows that it loads without
    // a record.
    EXPECT_TRUE(Load(GifWriter(16384, 1, ColourTable(2)).Image(0, 0, 16384, 1, Pattern(16384, 2)).Finish()));
    EXPECT_FALSE(Load(GifWriter(16385, 1, ColourTable(2)).Image(0, 0, 16385, 1, Pattern(16385, 2)).Finish()));
    // A screen picture of 8,200 x 8,200 pixels is not made for a small frame.
    EXPECT_FALSE(Load(GifWriter(8200, 8200).Image(0, 0, 2, 2, {0, 1, 1, 0}, ColourTable(2)).Finish()));
    EXPECT_EQ(ErrorRecords(), 2);
}

} // namespace
