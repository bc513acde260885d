#pragma once

// A picture: a rectangular view (position and size) onto a pixel buffer it owns. Skin images and image
// lists derive from it. Draws take the view's pixels onto a canvas (at origin-relative coordinates,
// cut to its clip rectangle, with its constant alpha) or onto another image (cut to its view, with an
// explicit constant alpha). They return false only when an image has no bitmap, or a bilinear stretch
// cannot run; a draw clipped away entirely returns true. Views and source rectangles, which come from
// skin files, are held to the real bitmaps.

#include <cstdint>

#include "gfx/blit_flags.h"
#include "gfx/raw_bitmap.h"

class CRawGraph;

class CRawImage {
public:
    CRawImage() = default;
    CRawImage(const CRawImage&) = delete;
    CRawImage& operator=(const CRawImage&) = delete;
    virtual ~CRawImage() = default;
    // Deletes the bitmap.
    virtual void Destroy() { m_bitmap.reset(); }

    // Takes the bitmap and views all of it; null destroys instead.
    void Attach(RawBitmapPtr bitmap);
    // Gives the bitmap up without freeing it.
    CRawBitmap* Detach() { return m_bitmap.release(); }
    // Resets the view's size to the bitmap's; false without a bitmap.
    bool GetSize(int32_t& width, int32_t& height);
    CRawBitmap* GetBitmap() const { return m_bitmap.get(); }
    void SetView(int32_t x, int32_t y, int32_t width, int32_t height) {
        m_x = x;
        m_y = y;
        m_width = width;
        m_height = height;
    }
    int32_t X() const { return m_x; }
    int32_t Y() const { return m_y; }
    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }

    bool Draw(CRawGraph* canvas, int32_t x, int32_t y, uint32_t flags) const;
    bool DrawPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx, int32_t srcy,
                  uint32_t flags) const;
    // Through the alpha of the mask image's 32-bit pixels, from the mask's view position on.
    bool DrawMasked(CRawGraph* canvas, int32_t x, int32_t y, const CRawImage* mask, uint32_t flags) const;
    bool DrawPartMasked(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                        int32_t srcy, const CRawImage* mask, uint32_t flags) const;
    // x and y are destination bitmap pixels.
    bool DrawToImage(CRawImage* dest, int32_t x, int32_t y, uint32_t flags, uint8_t alpha) const;
    bool DrawPartToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                         int32_t srcy, uint32_t flags, uint8_t alpha) const;
    bool StretchDraw(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags) const;
    bool StretchDrawPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                         int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags) const;
    bool StretchDrawToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags,
                            uint8_t alpha) const;
    bool StretchDrawPartToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                                int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags,
                                uint8_t alpha) const;

protected:
    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    RawBitmapPtr m_bitmap;
};
