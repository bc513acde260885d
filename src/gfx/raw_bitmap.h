#pragma once

// The plain pixel buffer under the graphics layer. Drawing works on two layouts only: 32-bit B, G, R, A
// with the colour pre-multiplied by the alpha, and 24-bit B, G, R. Other depths exist between loading
// a file and converting it. Rows are stored bottom-up (negative stride), as in a Windows DIB.

#include <cstdint>
#include <memory>

#include "gfx/rect.h"

enum RawPixelKind : int32_t {
    kRawKindOther = -1,
    kRawKindBgra32 = 0,
    kRawKindBgr24 = 1,
    kRawKindIndexed8 = 2,
    // 3 and 4: packed pixels of fewer than 8 bits.
    kRawKindPacked = 3,
    kRawKindPacked2 = 4,
};

class CRawBitmap {
public:
    // Sides beyond this, or pixel data beyond 2 GiB, are refused.
    static constexpr int32_t kMaxSide = 1 << 20;

    CRawBitmap() = default;
    CRawBitmap(const CRawBitmap&) = delete;
    CRawBitmap& operator=(const CRawBitmap&) = delete;
    CRawBitmap(CRawBitmap&&) = default;
    CRawBitmap& operator=(CRawBitmap&&) = default;
    ~CRawBitmap() = default;

    // Allocates zeroed pixels, bottom-up; depths of 8 bits or fewer also get a zeroed 256-entry palette
    // (has palette stays false). False, and an empty record, for a size or depth that cannot be held
    // or allocated. Depths: 1, 2, 4, 8, 16, 24 and 32.
    bool Create(int32_t width, int32_t height, int32_t bpp);
    // Points the record at pixels another owner keeps; pixels this record owned are freed. The palette
    // stays. False, and no pixels, for an impossible size.
    bool Attach(uint8_t* pixels, int32_t width, int32_t height, int32_t bpp);
    // Every field, the pixel and palette pointers shared: the copy owns nothing.
    void CopyFrom(const CRawBitmap& other);
    // Exchanges everything, ownership included.
    void Swap(CRawBitmap& other);
    // True allocates a palette when there is none; false frees it.
    void SetPalette(bool flag);

    uint32_t GetDataSize() const {
        return static_cast<uint32_t>(height) * static_cast<uint32_t>(AbsStride());
    }
    int32_t AbsStride() const { return stride < 0 ? -stride : stride; }
    uint8_t* GetRowPtr(int32_t y) const {
        return stride > 0 ? bits + ptrdiff_t(y) * stride
                          : bits + ptrdiff_t(height - 1 - y) * -ptrdiff_t(stride);
    }
    uint8_t* GetPixelPtr(int32_t x, int32_t y) const;
    // B, G, R, A of the pixel; kind 1 gives A 255, a palette kind the palette entry (zeros without a
    // palette), packed kinds zeros; other kinds leave out as it was. No bounds check.
    void GetPixel(uint8_t out[4], int32_t x, int32_t y) const;
    bool HasPixels() const { return bits != nullptr; }
    CRect Bounds() const { return CRect(0, 0, width, height); }

    uint8_t* bits = nullptr;
    int32_t width = 0;
    int32_t height = 0;
    int32_t stride = 0;
    int32_t bpp = 0;
    int32_t kind = kRawKindOther;
    bool hasPalette = false;
    // 256 entries of B, G, R and a fourth byte, or null.
    uint32_t* palette = nullptr;

private:
    bool SetGeometry(uint8_t* pixels, int32_t w, int32_t h, int32_t depth);

    std::unique_ptr<uint8_t[]> m_ownPixels;
    std::unique_ptr<uint32_t[]> m_ownPalette;
};

using RawBitmapPtr = std::unique_ptr<CRawBitmap>;

// Frees what the record owns and the record; null is ignored.
void DeleteRawBitmap(CRawBitmap* bitmap);

// Stores the values unchanged in every pixel: B, G, R for 24-bit bitmaps, B, G, R, A for 32-bit ones.
// A translucent pre-multiplied fill passes pre-multiplied values. Other depths are left alone.
void FillRawBitmap(CRawBitmap* bitmap, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// Vertical ramp top -> middle -> bottom (COLORREFs) into a 24- or 32-bit bitmap; the fourth byte of
// 32-bit pixels stays. The ramp's halves are measured from row 0 (callers pass a top of 0). The
// rectangle is cut to the bitmap and the cut written back.
void RawBmpFillGradient3(CRawBitmap* bitmap, CRect* rect, const uint32_t colours[3]);

// Hue shifts by whole degrees, through single-precision HSL; greys stay as they are.
void ShiftPixelHue(uint8_t bgr[3], int degrees);
void ShiftColorHue(uint32_t& colour, int degrees);
// 24- and 32-bit bitmaps; the alpha byte is not touched. Other depths are left alone.
void ShiftRawBitmapHue(CRawBitmap* bitmap, int degrees);

// Convert any loaded depth (1, 2, 4, 8, 16, 24 or 32 bits) to 24-bit B, G, R or to 32-bit B, G, R, A
// with A = 255, consuming the input; the picture keeps its orientation. 32 to 24 bits drops the
// alpha without dividing it out; a bitmap already of the asked depth comes back as it is. Null for an
// unsupported depth or when the new pixels cannot be allocated.
RawBitmapPtr ConvertRawBitmapTo24(RawBitmapPtr bitmap);
RawBitmapPtr ConvertRawBitmapTo32(RawBitmapPtr bitmap);
