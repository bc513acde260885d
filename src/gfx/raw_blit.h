#pragma once

// The rectangle blits under every image draw and canvas fill. A loop is chosen from the flags, the
// source and destination pixel kinds and the constant alpha (255 means none); every loop follows the
// integer formulas exactly, in SSE2. Rectangles are in bitmap pixels, right and bottom exclusive, and
// are held to the real bounds of every bitmap involved, whatever the caller passes.

#include <cstdint>

#include "gfx/blit_flags.h"
#include "gfx/raw_bitmap.h"

// A source rectangle of a stretch, in source pixels.
struct RawRectF {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
};

// Source kinds other than 32 and 24 bits draw nothing. True unless a bitmap is missing.
bool BlitRect(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, int32_t srcx, int32_t srcy,
              uint32_t flags, uint8_t alpha);
// The same through the alpha of a 32-bit mask; pixels whose mask alpha is 0 stay. The constant alpha
// scales the mask.
bool BlitRectMasked(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, int32_t srcx, int32_t srcy,
                    const CRawBitmap* mask, int32_t maskx, int32_t masky, uint32_t flags, uint8_t alpha);
// Nearest-neighbour, or bilinear with RAWBLT_BILINEAR (false unless both depths are equal and 24 or 32
// bits). Samples are clamped to the source rectangle and the bitmap.
bool StretchBlitRect(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, const RawRectF& srcRect,
                     uint32_t flags, uint8_t alpha);
// First whitens the whole destination (opaque white), then draws the source filtered over it.
bool StretchBlitBilinear(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, const RawRectF& srcRect);

// Fills with one pre-multiplied B, G, R, A pixel, as a blit of a source of that colour: the blend,
// mask and copy operations by the flags, plain or through the alpha of a 32-bit mask.
void FillRectSolid(CRawBitmap* dst, const CRect& rect, const uint8_t bgra[4], uint32_t flags);
void FillRectSolidMasked(CRawBitmap* dst, const CRect& rect, const uint8_t bgra[4], const CRawBitmap* mask,
                         int32_t maskx, int32_t masky, uint32_t flags);
