/*
 * Builds BMP files in memory, field by field, and checks which ones the loader accepts, what it
 * logs when it refuses, and where it takes the pixels from. A test describes a file in a
 * BmpLayout, MakeBmp turns that into bytes, and Bmp runs them through LoadBmp over a memory
 * stream. The layout's defaults form a plain 2 x 2 picture of 24 bits, so a test sets just the
 * fields it is about. Refusals are told apart by the text they leave in the fixture's log.
 */
#include "gfx/image/bmp_file.h"

#include "gfx/image/image_file.h"
#include "gfx/image/image_test_support.h"

namespace {

struct BmpLayout {
    int32_t width = 2, height = 2;
    uint16_t bpp = 24;
    uint32_t compression = 0, coloursUsed = 0, infoSize = 40;
    Bytes table;     // palette entries or bit fields, right after the information header
    int32_t gap = 0; // filler between the table and the pixels, which the offset skips
    int32_t pixelBytes = -1;
    uint32_t offset = 0; // 0: where the pixels are // -1: as many as the picture needs
};

Bytes MakeBmp(const BmpLayout& s) {
    // Rows are padded to whole 4-byte units: 3 pixels at 8 bits give (24 + 31) / 32 * 4 = 4 bytes,
    // 2 pixels at 24 bits give 8.
    const int64_t stride = (int64_t(s.width) * s.bpp + 31) / 32 * 4;
    const int64_t rows = s.height < 0 ? -int64_t(s.height) : s.height;
    // Zero is a real request for no pixel data; a negative count falls back to the full picture.
    const size_t pixels = s.pixelBytes >= 0 ? size_t(s.pixelBytes) : size_t(stride * rows);
    const uint32_t pixelsAt = 14 + s.infoSize + uint32_t(s.table.size()) + uint32_t(s.gap);
    const uint32_t offset = s.offset ? s.offset : pixelsAt;
    Bytes b;
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.push_back(uint8_t(value >> (8 * i)));
    };
    put('B' | 'M' << 8, 2);
    put(uint32_t(pixelsAt + pixels), 4);
    put(0, 4);
    put(offset, 4);
    put(s.infoSize, 4);
    put(uint32_t(s.width), 4);
    put(uint32_t(s.height), 4);
    put(1, 2);
    put(s.bpp, 2);
    put(s.compression, 4);
    put(0, 4); // image size
    put(0, 4); // resolution
    put(0, 4);
    put(s.coloursUsed, 4);
    put(0, 4);
    // The fields above come to 54 bytes whatever infoSize says, so an infoSize of 12 cuts the
    // headers back to 26 bytes.
    b.resize(14 + s.infoSize, 0);
    b.insert(b.end(), s.table.begin(), s.table.end());
    b.insert(b.end(), size_t(s.gap), 0xEE);
    // 37 is odd, so the values repeat only after 256 bytes and a read from a wrong offset nearby
    // shows.
    for (size_t i = 0; i < pixels; ++i)
        b.push_back(uint8_t(i * 37 + 11));
    return b;
}

RawBitmapPtr Bmp(const Bytes& file) {
    CBuffILIO stream;
    stream.Open(file.data(), uint32_t(file.size()));
    return LoadBmp(stream);
}

Bytes Fields(uint32_t r, uint32_t g, uint32_t b) {
    Bytes out;
    for (uint32_t v : {r, g, b})
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    return out;
}

using BmpFileTest = ImageLoaderTest;

TEST_F(BmpFileTest, RefusesWhatItCannotRead) {
    struct Case {
        const char* what;
        BmpLayout layout;
        const char* logged;
    };
    // Several cases miss by little: 15 pixel bytes where 2 x 2 at 24 bits need 16, or 20 palette
    // bytes where 200 colours need 800. The core header comes with 40 pixel bytes, which makes the
    // file 66 bytes long, more than the 54 that are refused as too short.
    const Case cases[] = {
        {"54 bytes", {.width = 0, .height = 0, .pixelBytes = 0}, "too short"},
        {"RLE", {.bpp = 8, .compression = 1, .table = Bytes(1024, 0)}, "compression"},
        {"5-6-5 bit fields",
         {.bpp = 16, .compression = 3, .table = Fields(0xF800, 0x07E0, 0x001F)},
         "bit fields"},
        {"core header", {.infoSize = 12, .pixelBytes = 40}, "header"},
        {"3 bits", {.bpp = 3}, "depth"},
        {"no width", {.width = 0, .pixelBytes = 4}, "no pixels"},
        {"too wide", {.width = 16385, .height = 1, .bpp = 1, .table = Bytes(8, 0)}, "too many"},
        // 64 megapixels and a few more: refused before anything is allocated or read.
        {"too many pixels", {.width = 8192, .height = -8193, .pixelBytes = 16}, "too many"},
        {"offset past the end", {.offset = 5000}, "offset"},
        {"offset in the headers", {.offset = 20}, "offset"},
        {"short pixels", {.pixelBytes = 15}, "truncated pixels"},
        {"short palette",
         {.bpp = 8, .coloursUsed = 200, .table = Bytes(20, 0), .pixelBytes = 0},
         "truncated palette"},
    };
    ASSERT_EQ(MakeBmp(cases[0].layout).size(), 54u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Searching from the log's earlier end keeps a previous case's message, such as the other
        // "too many", from satisfying this one.
        const size_t before = LogText().size();
        EXPECT_FALSE(Bmp(MakeBmp(c.layout)));
        EXPECT_NE(LogText().find(c.logged, before), std::string::npos);
    }
}

TEST_F(BmpFileTest, PixelsComeFromTheOffsetAtTheirOwnDepth) {
    BmpLayout wide;
    wide.width = 16384;
    wide.height = 1;
    wide.bpp = 1;
    wide.table = Bytes(8, 0);
    const RawBitmapPtr widest = Bmp(MakeBmp(wide));
    ASSERT_TRUE(widest);
    EXPECT_EQ(widest->width, 16384);

    // 0 colours used: 256 entries; the filler after the palette is skipped.
    BmpLayout eight;
    eight.bpp = 8;
    eight.width = 3;
    for (int i = 0; i < 256; ++i)
        eight.table.insert(eight.table.end(), {uint8_t(i), uint8_t(255 - i), 7, 0});
    eight.gap = 5;
    const Bytes file = MakeBmp(eight);
    const RawBitmapPtr b = Bmp(file);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->bpp, 8);
    EXPECT_EQ(b->palette[255] & 0xFFFFFF, 0x0700FFu); // B 255, G 0, R 7
    // The file ends with two rows of 3 pixels, each padded to 4 bytes, so offset + 6 is the third
    // pixel of the second stored row.
    const size_t offset = file.size() - 8;
    EXPECT_EQ(b->GetRowPtr(1)[0], file[offset]); // bottom-up: the file's first row is the lowest
    EXPECT_EQ(b->GetRowPtr(0)[2], file[offset + 6]);

    // Bit fields of the plain layouts read as if there were none.
    BmpLayout fields;
    fields.bpp = 16;
    fields.compression = 3;
    // These are 5-5-5 masks, the layout of 16-bit pixels without bit fields, unlike the 5-6-5 set
    // refused above.
    fields.table = Fields(0x7C00, 0x03E0, 0x001F);
    EXPECT_TRUE(Bmp(MakeBmp(fields)));
    EXPECT_EQ(ErrorRecords(), 0);
}

} // namespace
