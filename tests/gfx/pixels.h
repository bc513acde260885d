/*
 * Builds, copies and compares raw bitmaps for tests that run two drawing paths on equal inputs.
 * The caller owns the random generator, so a fixed seed and a fixed order of Make calls give the
 * same bitmaps again. A test clones one destination, draws on each copy its own way, then checks
 * SamePixels and prints FirstDifference on failure.
 */
#pragma once

// Random bitmaps for the pixel tests: sources mix clear, opaque and arbitrary pixels in runs, so that
// both the whole-group shortcuts and the per-pixel formulas are reached; masks have runs of zeros.

#include <cstring>
#include <random>

#include "gfx/raw_bitmap.h"

namespace test_pixels {

enum class Fill { Random, MixedAlpha, Mask };

inline RawBitmapPtr Make(int width, int height, int bpp, std::mt19937& rng, Fill fill = Fill::Random) {
    RawBitmapPtr b(new CRawBitmap);
    if (!b->Create(width, height, bpp))
        return nullptr;
    std::uniform_int_distribution<int> byte(0, 255), kind(0, 3), run(1, 9);
    const int step = bpp / 8;
    for (int y = 0; y < height; ++y) {
        uint8_t* p = b->GetRowPtr(y);
        int left = 0, current = 0;
        for (int x = 0; x < width; ++x, p += step) {
            // A run covers one pixel more than the number drawn: after a draw of 1 the next kind
            // is picked at the third pixel, so runs last 2 to 10 pixels.
            if (left-- == 0) {
                left = run(rng);
                current = kind(rng);
            }
            // Random bytes are taken for every pixel whatever the fill, so the fill mode does not
            // shift the sequence by itself.
            for (int c = 0; c < step; ++c)
                p[c] = uint8_t(byte(rng));
            if (step != 4 || fill == Fill::Random)
                continue;
            if (fill == Fill::Mask && current == 0)
                p[3] = 0;
            else if (fill == Fill::MixedAlpha && current == 0)
                std::memset(p, 0, 4);
            else if (fill == Fill::MixedAlpha && current == 1)
                p[3] = 255;
        }
    }
    return b;
}

inline RawBitmapPtr Clone(const CRawBitmap& from) {
    RawBitmapPtr b(new CRawBitmap);
    b->Create(from.width, from.height, from.bpp);
    // Only the pixel block is copied; a palette or a reversed stride is not.
    std::memcpy(b->bits, from.bits, from.GetDataSize());
    return b;
}

// Row padding is compared too, which FirstDifference skips: a stray write there fails with "none".
inline bool SamePixels(const CRawBitmap& a, const CRawBitmap& b) {
    return a.GetDataSize() == b.GetDataSize() && std::memcmp(a.bits, b.bits, a.GetDataSize()) == 0;
}

// The first differing pixel, for failure messages.
inline std::string FirstDifference(const CRawBitmap& a, const CRawBitmap& b) {
    const int step = a.bpp / 8;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const uint8_t* p = a.GetRowPtr(y) + x * step;
            const uint8_t* q = b.GetRowPtr(y) + x * step;
            if (std::memcmp(p, q, step) != 0) {
                std::string s = "at " + std::to_string(x) + "," + std::to_string(y) + ":";
                for (int c = 0; c < step; ++c)
                    s += " " + std::to_string(p[c]) + "/" + std::to_string(q[c]);
                return s;
            }
        }
    return "none";
}

} // namespace test_pixels
