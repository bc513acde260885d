/*
 * Converts bitmaps of any supported depth to 24 or 32 bits by way of one scratch row. DecodeRow
 * turns a source row of whatever depth into B, G, R triples, and Convert copies these into the new
 * bitmap, adding an alpha byte for 32 bits. A new source depth therefore needs a case in DecodeRow
 * and a place in the depth check of Convert.
 */
#include "gfx/raw_bitmap.h"

#include <cstring>

namespace {

// Decodes row y of a loaded bitmap into B, G, R triples.
void DecodeRow(const CRawBitmap& in, int32_t y, uint8_t* bgr) {
    const uint8_t* row = in.GetRowPtr(y);
    const uint32_t* palette = in.palette;
    // Copies the first three bytes of an entry, B, G, R; without a palette the pixel turns black.
    auto fromPalette = [palette](uint8_t* out, unsigned index) {
        if (palette)
            std::memcpy(out, &palette[index], 3);
        else
            std::memset(out, 0, 3);
    };
    switch (in.bpp) {
    case 32:
        for (int32_t x = 0; x < in.width; ++x)
            std::memcpy(bgr + 3 * x, row + 4 * x, 3);
        break;
    case 24: std::memcpy(bgr, row, size_t(in.width) * 3); break;
    case 16:
        // 5-5-5, bit 15 unused; the low bits are not filled in, so 31 becomes 248.
        for (int32_t x = 0; x < in.width; ++x) {
            // Low byte first: the bytes 0xE0 0x03 give 0x03E0, which is green 31 and is stored as
            // 248.
            const unsigned word = row[2 * x] | unsigned(row[2 * x + 1]) << 8;
            bgr[3 * x] = uint8_t((word & 31) << 3);
            bgr[3 * x + 1] = uint8_t(((word >> 5) & 31) << 3);
            bgr[3 * x + 2] = uint8_t(((word >> 10) & 31) << 3);
        }
        break;
    case 8:
        for (int32_t x = 0; x < in.width; ++x)
            fromPalette(bgr + 3 * x, row[x]);
        break;
    default: {
        // 1, 2 and 4 bits: the leftmost pixel in the highest bits of its byte.
        const int depth = in.bpp, perByte = 8 / depth;
        const unsigned mask = (1u << depth) - 1;
        for (int32_t x = 0; x < in.width; ++x) {
            // At 4 bits, x = 1 gives a shift of 8 - 4 * 2 = 0, so the byte 0xA7 yields index 7; x
            // = 0 gives a shift of 4 and index 10.
            const int shift = 8 - depth * (x % perByte + 1);
            fromPalette(bgr + 3 * x, (row[x / perByte] >> shift) & mask);
        }
        break;
    }
    }
}

// Owns the input: it is freed on return, on failure too, unless it is itself the result.
RawBitmapPtr Convert(RawBitmapPtr in, int32_t outBpp) {
    if (!in)
        return nullptr;
    if (in->bpp == outBpp)
        return in;
    const int32_t depth = in->bpp;
    // DecodeRow relies on this check, as its default case divides by the depth and takes it for 1,
    // 2 or 4.
    if (depth != 1 && depth != 2 && depth != 4 && depth != 8 && depth != 16 && depth != 24 && depth != 32)
        return nullptr;
    if (!in->bits)
        return nullptr;
    RawBitmapPtr out(new (std::nothrow) CRawBitmap);
    if (!out || !out->Create(in->width, in->height, outBpp))
        return nullptr;
    // The extra byte keeps the request above zero for a width of 0.
    std::unique_ptr<uint8_t[]> bgr(new (std::nothrow) uint8_t[size_t(in->width) * 3 + 1]);
    if (!bgr)
        return nullptr;
    // Both bitmaps are addressed through GetRowPtr, so the picture stays upright whichever way the
    // input stores its rows.
    for (int32_t y = 0; y < in->height; ++y) {
        DecodeRow(*in, y, bgr.get());
        uint8_t* dst = out->GetRowPtr(y);
        if (outBpp == 24) {
            std::memcpy(dst, bgr.get(), size_t(in->width) * 3);
            continue;
        }
        for (int32_t x = 0; x < in->width; ++x) {
            std::memcpy(dst + 4 * x, bgr.get() + 3 * x, 3);
            dst[4 * x + 3] = 255;
        }
    }
    return out;
}

} // namespace

RawBitmapPtr ConvertRawBitmapTo24(RawBitmapPtr bitmap) {
    return Convert(std::move(bitmap), 24);
}

RawBitmapPtr ConvertRawBitmapTo32(RawBitmapPtr bitmap) {
    return Convert(std::move(bitmap), 32);
}
