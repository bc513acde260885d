#pragma once

// What both drawing devices do with plain GDI: lines, rectangles, fills, background, pens, copies and
// blends, each returning the result of its GDI call; and outlined text, drawn with the device's own
// text operations.

#include <windows.h>

#include "base/win32/graphics_base.h"
#include "base/win32/handle_owner.h"

using CDcOwner = CHandleOwner<HDC, &::DeleteDC>;

// A length of -1 measures the terminated text; a null text is empty.
int TextLength(const wchar_t* text, int len);

class CGdiDevice : public ITSGraphicsBase {
public:
    BOOL DrawLine(int x1, int y1, int x2, int y2) override;
    BOOL DrawRect(int x, int y, int w, int h) override;
    BOOL FillRect(int x, int y, int w, int h, const CTSBrush& brush) override;
    bool SetBkTransparent(bool transparent) override;
    bool SetBkColor(const ColorAlpha& colour) override;
    HPEN SelectPen(const CTSPen& pen) override;

    // The text in the outline colour one pixel left, right, above and below, then in the text colour.
    bool TextOutOutlined(int x, int y, const wchar_t* text, int len, const ColorAlpha& textColor,
                         const ColorAlpha& outlineColor) override;
    // The same with DrawText: the rectangle's left edge moved by -1 and +1 (the right edge stays), then
    // the whole rectangle up and down; no outline for a rectangle of one pixel or less. Flags unused.
    bool DrawTextOutlined(const wchar_t* text, int len, const RECT& rect, const ColorAlpha& textColor,
                          const ColorAlpha& outlineColor, UINT flags) override;

    BOOL BitBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy) override;
    BOOL StretchBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, int sw,
                    int sh) override;
    BOOL DrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy) override;
    BOOL StretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, int sw,
                          int sh) override;
    BOOL AlphaBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                    bool perPixel) override;
    BOOL AlphaStretchBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, int sw,
                           int sh, BYTE alpha, bool perPixel) override;
    BOOL AlphaDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                        bool perPixel) override;
    BOOL AlphaStretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, int sw,
                               int sh, BYTE alpha, bool perPixel) override;

protected:
    explicit CGdiDevice(int kind) : ITSGraphicsBase(kind) {}

    // Puts back the first pen replaced and drops the memory context; the context stays.
    void DetachGdi();

private:
    // For copies from bitmaps, made on first use.
    HDC MemoryDC();
    // Runs draw(memoryDC) with the image selected; false when the image has no bitmap or no context.
    template <class Draw>
    BOOL WithImage(const CTSImage& image, Draw&& draw);

    CDcOwner m_memory;
    HGDIOBJ m_savedPen = nullptr;
};
