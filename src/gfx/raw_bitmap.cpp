/*
 * Manages the pixel and palette memory of a bitmap record and does simple drawing into it. The
 * public pointers bits and palette are what the code reads through; the private owners only decide
 * what gets freed, so a record can equally describe borrowed memory. SetGeometry fills in the size
 * fields for Create and Attach, and the row addressing used by the fills depends on the stride it
 * sets.
 */
#include "gfx/raw_bitmap.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

// Keeps the stride within int32_t and the data size within the uint32_t of GetDataSize.
constexpr int64_t kMaxDataSize = 0x7FFFFFFF;

bool IsKnownDepth(int32_t bpp) {
    return bpp == 1 || bpp == 2 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32;
}

// Depths of 16 bits and fewer all get kRawKindOther; code that handles them has to go by bpp.
int32_t KindOfDepth(int32_t bpp) {
    return bpp == 32 ? kRawKindBgra32 : bpp == 24 ? kRawKindBgr24 : kRawKindOther;
}

// Row bytes rounded up to a multiple of 4, or -1 when the size cannot be held.
int64_t StrideOf(int32_t width, int32_t height, int32_t bpp) {
    if (width < 0 || height < 0 || width > CRawBitmap::kMaxSide || height > CRawBitmap::kMaxSide ||
        bpp <= 0 || bpp > 32)
        return -1;
    // Computed in 64 bits so that large sides cannot overflow. Five 24-bit pixels take 15 bytes
    // and a stride of 16; three 1-bit pixels take 1 byte and a stride of 4.
    const int64_t stride = ((int64_t(width) * bpp + 7) / 8 + 3) & ~int64_t(3);
    return stride * height > kMaxDataSize ? -1 : stride;
}

} // namespace

// Sets the fields only; owners and palette are left to the caller. An impossible size clears the
// record, which Create uses on purpose by passing a depth of 0.
bool CRawBitmap::SetGeometry(uint8_t* pixels, int32_t w, int32_t h, int32_t depth) {
    const int64_t rowBytes = StrideOf(w, h, depth);
    if (rowBytes < 0) {
        bits = nullptr;
        width = height = stride = bpp = 0;
        kind = kRawKindOther;
        return false;
    }
    bits = pixels;
    width = w;
    height = h;
    bpp = depth;
    kind = KindOfDepth(depth);
    // Negative marks bottom-up: GetRowPtr(0) then gives the last row in memory.
    stride = -static_cast<int32_t>(rowBytes);
    return true;
}

// The old memory is released first, so a failed call does not keep the previous picture.
bool CRawBitmap::Create(int32_t w, int32_t h, int32_t depth) {
    m_ownPixels.reset();
    m_ownPalette.reset();
    palette = nullptr;
    hasPalette = false;
    // The depth needs its own check, since StrideOf takes any value from 1 to 32. The geometry
    // must be set before the allocation, because GetDataSize reads it.
    if (!IsKnownDepth(depth) || !SetGeometry(nullptr, w, h, depth))
        return SetGeometry(nullptr, 0, 0, 0), false;
    m_ownPixels.reset(new (std::nothrow) uint8_t[GetDataSize()]());
    if (depth <= 8)
        m_ownPalette.reset(new (std::nothrow) uint32_t[256]());
    if (!m_ownPixels || (depth <= 8 && !m_ownPalette)) {
        m_ownPixels.reset();
        m_ownPalette.reset();
        return SetGeometry(nullptr, 0, 0, 0), false;
    }
    bits = m_ownPixels.get();
    palette = m_ownPalette.get();
    return true;
}

// The pixels must not lie in the buffer this record owns, as that is freed first. The caller keeps
// them alive for as long as the record points at them.
bool CRawBitmap::Attach(uint8_t* pixels, int32_t w, int32_t h, int32_t depth) {
    m_ownPixels.reset();
    return SetGeometry(pixels, w, h, depth);
}

void CRawBitmap::CopyFrom(const CRawBitmap& other) {
    // Without this, the resets below would free the very buffers that the fields go on pointing
    // to.
    if (&other == this)
        return;
    m_ownPixels.reset();
    m_ownPalette.reset();
    bits = other.bits;
    width = other.width;
    height = other.height;
    stride = other.stride;
    bpp = other.bpp;
    kind = other.kind;
    hasPalette = other.hasPalette;
    palette = other.palette;
}

// Raw pointers and owners have to move together; otherwise one record would point into memory that
// the other frees.
void CRawBitmap::Swap(CRawBitmap& other) {
    std::swap(bits, other.bits);
    std::swap(width, other.width);
    std::swap(height, other.height);
    std::swap(stride, other.stride);
    std::swap(bpp, other.bpp);
    std::swap(kind, other.kind);
    std::swap(hasPalette, other.hasPalette);
    std::swap(palette, other.palette);
    m_ownPixels.swap(other.m_ownPixels);
    m_ownPalette.swap(other.m_ownPalette);
}

void CRawBitmap::SetPalette(bool flag) {
    hasPalette = flag;
    if (flag) {
        // An existing palette is kept with its entries, whether owned or borrowed.
        if (!palette) {
            m_ownPalette.reset(new (std::nothrow) uint32_t[256]());
            palette = m_ownPalette.get();
        }
    } else {
        // Frees an owned palette; a borrowed one is only let go of.
        m_ownPalette.reset();
        palette = nullptr;
    }
}

uint8_t* CRawBitmap::GetPixelPtr(int32_t x, int32_t y) const {
    uint8_t* row = GetRowPtr(y);
    switch (kind) {
    case kRawKindBgra32: return row + ptrdiff_t(x) * 4;
    case kRawKindBgr24: return row + ptrdiff_t(x) * 3;
    case kRawKindIndexed8: return row + x;
    case kRawKindPacked:
    // The byte that holds the pixel: at 4 bits, x = 5 gives 20 / 8 = 2.
    case kRawKindPacked2: return row + ptrdiff_t(bpp) * x / 8;
    default: return row;
    }
}

void CRawBitmap::GetPixel(uint8_t out[4], int32_t x, int32_t y) const {
    const uint8_t* p = GetPixelPtr(x, y);
    switch (kind) {
    case kRawKindBgra32: std::memcpy(out, p, 4); break;
    case kRawKindBgr24:
        std::memcpy(out, p, 3);
        out[3] = 255;
        break;
    case kRawKindIndexed8:
        if (palette)
            std::memcpy(out, &palette[*p], 4);
        else
            std::memset(out, 0, 4);
        break;
    case kRawKindPacked:
    case kRawKindPacked2: std::memset(out, 0, 4); break;
    default: break;
    }
}

// Pixels set by Attach or CopyFrom survive, since the record has no owner for them.
void DeleteRawBitmap(CRawBitmap* bitmap) {
    delete bitmap;
}

void FillRawBitmap(CRawBitmap* bitmap, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    if (!bitmap || !bitmap->bits || (bitmap->bpp != 24 && bitmap->bpp != 32))
        return;
    const int step = bitmap->bpp / 8;
    // In memory order; a 24-bit bitmap copies only the first three bytes.
    const uint8_t pixel[4] = {b, g, r, a};
    for (int32_t y = 0; y < bitmap->height; ++y) {
        uint8_t* p = bitmap->GetRowPtr(y);
        for (int32_t x = 0; x < bitmap->width; ++x, p += step)
            std::memcpy(p, pixel, step);
    }
}

void RawBmpFillGradient3(CRawBitmap* bitmap, CRect* rect, const uint32_t colours[3]) {
    if (!bitmap || !bitmap->bits || !rect || (bitmap->bpp != 24 && bitmap->bpp != 32))
        return;
    const int step = bitmap->bpp == 32 ? 4 : 3;
    // The cut comes before half is computed, so a rectangle taller than the bitmap has its ramp
    // fitted to the visible rows.
    rect->right = std::min(rect->right, bitmap->width);
    rect->bottom = std::min(rect->bottom, bitmap->height);
    // Rows above the rectangle or the bitmap are not drawn; they still count in the ramp.
    const int32_t left = std::max(rect->left, 0);
    const int32_t firstRow = std::max(rect->top, 0);
    const int32_t half = rect->bottom / 2;
    // Steps the colour once per row in floating point. With a bottom of 100, half is 50; a channel
    // going from 0 to 200 gains 4 a row, reaches 196 in row 49, and the second ramp starts at 200
    // in row 50.
    auto ramp = [&](uint32_t from, uint32_t to, int32_t rampRow, int32_t endRow) {
        float v[3], dv[3];
        for (int c = 0; c < 3; ++c) {
            // COLORREF bytes are R, G, B; pixel bytes B, G, R.
            const int shift = (2 - c) * 8;
            const int a = int((from >> shift) & 0xFF), b = int((to >> shift) & 0xFF);
            // The added half makes the truncation below round to the nearest value.
            v[c] = float(a) + 0.5f;
            // A bottom of 0 or 1 gives a half of 0; the step is then 0 instead of a division by
            // zero.
            dv[c] = half > 0 ? float(b - a) / float(half) : 0.0f;
        }
        for (int32_t y = rampRow; y < endRow; ++y) {
            if (y >= firstRow) {
                const uint8_t pixel[3] = {uint8_t(int(v[0])), uint8_t(int(v[1])), uint8_t(int(v[2]))};
                uint8_t* p = bitmap->GetRowPtr(y) + ptrdiff_t(left) * step;
                for (int32_t x = left; x < rect->right; ++x, p += step)
                    std::memcpy(p, pixel, 3);
            }
            for (int c = 0; c < 3; ++c)
                v[c] += dv[c];
        }
    };
    ramp(colours[0], colours[1], rect->top, half);
    ramp(colours[1], colours[2], half, rect->bottom);
}
