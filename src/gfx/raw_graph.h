#pragma once

// The off-screen canvas every skinned control paints on: a 24- or 32-bit pixel buffer with a clip
// rectangle and its stack, a drawing origin, a pen, a bitmap font, a text colour and a constant alpha
// for image draws and text. Coordinates are relative to the origin (lines and rectangle outlines
// excepted); so is the stored clip rectangle. A canvas without pixels draws nothing.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/color_alpha.h"
#include "base/win_names.h"
#include "gfx/raw_bitmap.h"
#include "gfx/rect.h"

class CRawBmpFont;
class ITSGraphicsBase;

class CRawPen {
public:
    bool Create(int32_t penWidth, const ColorAlpha& colour) {
        width = penWidth;
        color = colour.color;
        alpha = colour.alpha;
        return true;
    }

    uint32_t color = 0;
    // Low byte used.
    uint32_t alpha = 0xFFFFFFFF;
    int32_t width = 1;
};

// Owns the pixel block a canvas draws on. A plain canvas keeps it on the heap; one that is copied to
// windows keeps it in a DIB section, which the GDI back end supplies.
class IRawGraphPixels {
public:
    virtual ~IRawGraphPixels() = default;
    // Bottom-up rows of the canvas's size and depth; null when there are none.
    virtual uint8_t* Bits() = 0;
    // Copies to the device's context (SRCCOPY); pixels that no device context holds copy nothing.
    virtual bool BitBltTo(ITSGraphicsBase*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {
        return false;
    }
    virtual bool StretchBltTo(ITSGraphicsBase*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t) {
        return false;
    }
};

class CRawGraphData {
public:
    CRawGraphData() = default;
    CRawGraphData(const CRawGraphData&) = delete;
    CRawGraphData& operator=(const CRawGraphData&) = delete;
    virtual ~CRawGraphData() = default;

    // Zeroed heap pixels of 24 or 32 bits. False, and no pixels, when they cannot be made.
    bool Create(int32_t width, int32_t height, int32_t bpp);
    // Takes pixels that another owner made for this size and depth.
    bool Create(std::unique_ptr<IRawGraphPixels> pixels, int32_t width, int32_t height, int32_t bpp);
    void Destroy();

    bool BitBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                  int32_t srcY);
    bool StretchBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                      int32_t srcY, int32_t srcW, int32_t srcH);

    CRawBitmap& GetRawBitmap() { return m_bitmap; }
    const CRawBitmap& GetRawBitmap() const { return m_bitmap; }
    IRawGraphPixels* GetPixels() const { return m_pixels.get(); }
    bool HasPixels() const { return m_bitmap.bits != nullptr; }

protected:
    CRawBitmap m_bitmap;
    std::unique_ptr<IRawGraphPixels> m_pixels;
};

class CRawGraph : public CRawGraphData {
public:
    // Clip (0, 0, width, height) and origin (0, 0) follow; the clip stack stays as it was.
    bool Create(int32_t width, int32_t height, int32_t bpp);
    bool Create(std::unique_ptr<IRawGraphPixels> pixels, int32_t width, int32_t height, int32_t bpp);

    void SetPen(const CRawPen& pen) { m_pen = pen; }
    const CRawPen& GetPen() const { return m_pen; }
    // Relative to the origin.
    bool GetClipRect(CRect* rect) const {
        *rect = m_clip;
        return true;
    }
    const CRect& GetClipRect() const { return m_clip; }
    // Saves the clip rectangle and replaces it (not intersects it) by the given one, limited to the
    // canvas.
    bool PushClip(const CRect& rect);
    // Restores the last saved rectangle, limited to the canvas; nothing on an empty stack.
    void PopClip();
    // Returns the old origin; the clip rectangle moves so that it stays on the same pixels.
    CPoint SetOrigin(CPoint origin);
    CPoint GetOrigin() const { return m_origin; }
    // Null is ignored. The font is not owned.
    void SetFont(CRawBmpFont* font) {
        if (font)
            m_font = font;
    }
    CRawBmpFont* GetFont() const { return m_font; }
    void SetTextColor(const ColorAlpha& colour) { m_textColor = colour; }
    const ColorAlpha& GetTextColor() const { return m_textColor; }
    // The constant alpha of image draws and text, low byte used; 255 is opaque.
    void SetAlpha(uint32_t alpha) { m_alpha = alpha; }
    uint32_t GetAlpha() const { return m_alpha; }

    // Anti-aliased, of the pen's width and colour. These take canvas pixels: the origin is not added
    // and the clip rectangle does not apply.
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h);

    // Fills with a colour pre-multiplied by its alpha, by the blit flags: blend, mask or copy, colour
    // and alpha channels. A null rectangle is the clip rectangle.
    void FillRect(const CRect* rect, const ColorAlpha& colour, uint32_t flags);
    void FillRectXYWH(int32_t x, int32_t y, int32_t w, int32_t h, const ColorAlpha& colour, uint32_t flags);
    // Through the alpha of a 32-bit mask, whose rectangle maps onto the target's top left.
    void FillRectMasked(const CRect* rect, const CRawBitmap* mask, const CRect& maskRect,
                        const ColorAlpha& colour, uint32_t flags);
    // Fades of 32-bit canvases; every byte, alpha included, is scaled. FadeRect: byte * factor >> 8.
    void FadeRect(uint8_t factor, const CRect* rect);
    // Towards transparent along the rows (Vert) or columns (Horz): the factor goes from 0 (rising) or
    // 1 in steps of 1 / size, counted from the rectangle's own edge even where it is clipped.
    void FadeRectVert(const CRect& rect, bool rising);
    void FadeRectHorz(const CRect& rect, bool rising);
    // The same towards the pre-multiplied colour.
    void FadeRectVertToColor(const CRect& rect, const ColorAlpha& colour, bool rising);
    void FadeRectHorzToColor(const CRect& rect, const ColorAlpha& colour, bool rising);
    // XORs the colour into B, G and R of a 32-bit canvas (the caret); twice restores the pixels.
    void XorRect(const CRect* rect, const ColorAlpha& colour);

    // Text through the canvas font, with the canvas text colour unless colours are given; false without a
    // font. Positions and rectangles are relative to the origin.
    bool TextOut(int32_t x, int32_t y, const wchar_t* text, int32_t length);
    bool TextOutInRect(const wchar_t* text, int32_t length, const CRect& rect, int32_t offset);
    bool TextOutEffect(int32_t x, int32_t y, const wchar_t* text, int32_t length,
                       const ColorAlpha& textColour, const ColorAlpha& effectColour);
    bool TextOutEffectInRect(const wchar_t* text, int32_t length, const CRect& rect,
                             const ColorAlpha& textColour, const ColorAlpha& effectColour, int32_t offset);
    bool DrawTextEffect(const wchar_t* text, int32_t length, const CRect& rect, const ColorAlpha& textColour,
                        const ColorAlpha& effectColour, uint32_t flags);
    bool DrawText(const wchar_t* text, int32_t length, const CRect& rect, uint32_t flags);
    // cx the measured width, cy the font size; false without a font or glyph set.
    bool GetTextExtent(const wchar_t* text, int32_t length, CSize* size);

    // A rectangle relative to the origin, cut to the clip rectangle, in canvas pixels; null is the clip
    // rectangle.
    CRect ClipToCanvas(const CRect* rect) const;

private:
    CRect LimitToCanvas(CRect rect) const;
    void Fade(const CRect& rect, const ColorAlpha* colour, bool rising, bool vertical);

    ColorAlpha m_textColor{0xFFFFFF};
    CRawPen m_pen;
    CRect m_clip;
    std::vector<CRect> m_clipStack;
    CRawBmpFont* m_font = nullptr;
    uint32_t m_alpha = 255;
    CPoint m_origin;
};
