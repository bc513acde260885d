/*
 * Implements the drawing operations that need nothing but a GDI context, for devices that supply
 * their own text output. Shapes and context-to-context copies go straight to m_dc. Copies from an
 * image pass through WithImage, which selects the bitmap into a memory context made on demand,
 * runs the copy and selects it out again. A derived device sets m_dc before drawing and calls
 * DetachGdi while m_dc still holds the context, so that the first pen can be put back.
 */
#include "gfx/win32/gdi_device.h"

#include <cwchar>

#include "base/win32/window_styles.h"

namespace {

HDC SourceDC(ITSGraphicsBase* source) {
    return source ? source->GetDC() : nullptr;
}

// The constant alpha scales the whole source. With perPixel the source's own alpha channel counts
// too, and GDI then expects colours already multiplied by that alpha.
BLENDFUNCTION Blend(BYTE alpha, bool perPixel) {
    return {AC_SRC_OVER, 0, alpha, BYTE(perPixel ? AC_SRC_ALPHA : 0)};
}

} // namespace

int TextLength(const wchar_t* text, int len) {
    return !text ? 0 : len < 0 ? int(std::wcslen(text)) : len;
}

// The four outline copies come first so that the final text covers their overlap. The result is
// that of the last TextOut alone, and the device is left with textColor set.
bool CGdiDevice::TextOutOutlined(int x, int y, const wchar_t* text, int len, const ColorAlpha& textColor,
                                 const ColorAlpha& outlineColor) {
    SetTextColor(outlineColor);
    const POINT around[] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
    for (const POINT& at : around)
        TextOut(at.x, at.y, text, len);
    SetTextColor(textColor);
    return TextOut(x, y, text, len);
}

bool CGdiDevice::DrawTextOutlined(const wchar_t* text, int len, const RECT& rect, const ColorAlpha& textColor,
                                  const ColorAlpha& outlineColor, UINT) {
    // The box moved right loses one pixel of width: edges 10 and 12 give 11 to 12, still one
    // pixel, whereas edges 10 and 11 would give an empty box.
    if (rect.right - rect.left > 1) {
        SetTextColor(outlineColor);
        const RECT around[] = {{rect.left - 1, rect.top, rect.right, rect.bottom},
                               {rect.left + 1, rect.top, rect.right, rect.bottom},
                               {rect.left, rect.top - 1, rect.right, rect.bottom - 1},
                               {rect.left, rect.top + 1, rect.right, rect.bottom + 1}};
        for (const RECT& box : around)
            DrawText(text, len, box);
    }
    SetTextColor(textColor);
    return DrawText(text, len, rect);
}

BOOL CGdiDevice::DrawLine(int x1, int y1, int x2, int y2) {
    // LineTo stops short of its end point, so the pixel at (x2, y2) is not drawn.
    return MoveToEx(m_dc, x1, y1, nullptr) && LineTo(m_dc, x2, y2);
}

BOOL CGdiDevice::DrawRect(int x, int y, int w, int h) {
    // Uses the pen and brush selected in the context. The right and bottom edges are exclusive: x
    // = 5 and w = 10 pass 15 and cover columns 5 to 14.
    return Rectangle(m_dc, x, y, x + w, y + h);
}

BOOL CGdiDevice::FillRect(int x, int y, int w, int h, const CTSBrush& brush) {
    const RECT rect = {x, y, x + w, y + h};
    return ::FillRect(m_dc, &rect, brush.GetHandle());
}

bool CGdiDevice::SetBkTransparent(bool transparent) {
    // SetBkMode returns the previous mode, and zero just on failure, so the result tells success
    // and not the old state.
    return SetBkMode(m_dc, transparent ? TRANSPARENT : OPAQUE) != 0;
}

bool CGdiDevice::SetBkColor(const ColorAlpha& colour) {
    return ::SetBkColor(m_dc, colour.color) != CLR_INVALID;
}

HPEN CGdiDevice::SelectPen(const CTSPen& pen) {
    HGDIOBJ old = SelectObject(m_dc, pen.GetHandle());
    // Later calls replace pens that were selected through this method, so the first one replaced
    // is the context's own and must not be overwritten. The caller still gets the pen replaced by
    // this call.
    if (!m_savedPen)
        m_savedPen = old;
    return static_cast<HPEN>(old);
}

BOOL CGdiDevice::BitBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy) {
    return ::BitBlt(m_dc, x, y, w, h, SourceDC(source), sx, sy, SRCCOPY);
}

BOOL CGdiDevice::StretchBlt(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, int sw,
                            int sh) {
    return ::StretchBlt(m_dc, x, y, w, h, SourceDC(source), sx, sy, sw, sh, SRCCOPY);
}

HDC CGdiDevice::MemoryDC() {
    if (!m_memory)
        m_memory.Reset(CreateCompatibleDC(m_dc));
    return m_memory.Get();
}

// A bitmap can be selected into one context at a time, so it is taken out right after drawing,
// which also leaves its owner free to delete it. If selecting it fails, old is null and the
// closing SelectObject fails as well, giving FALSE whatever draw returned.
template <class Draw>
BOOL CGdiDevice::WithImage(const CTSImage& image, Draw&& draw) {
    HDC memory = image.GetHandle() ? MemoryDC() : nullptr;
    if (!memory)
        return FALSE;
    HGDIOBJ old = SelectObject(memory, image.GetHandle());
    const BOOL drawn = draw(memory);
    return SelectObject(memory, old) && drawn;
}

BOOL CGdiDevice::DrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy) {
    return WithImage(image, [&](HDC memory) { return ::BitBlt(m_dc, x, y, w, h, memory, sx, sy, SRCCOPY); });
}

BOOL CGdiDevice::StretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, int sw,
                                  int sh) {
    return WithImage(
        image, [&](HDC memory) { return ::StretchBlt(m_dc, x, y, w, h, memory, sx, sy, sw, sh, SRCCOPY); });
}

BOOL CGdiDevice::AlphaBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                            bool perPixel) {
    // Source and target sizes are equal here, so nothing is scaled.
    return AlphaBlendOrStretch(m_dc, x, y, w, h, SourceDC(source), sx, sy, w, h, Blend(alpha, perPixel));
}

BOOL CGdiDevice::AlphaStretchBlend(ITSGraphicsBase* source, int x, int y, int w, int h, int sx, int sy,
                                   int sw, int sh, BYTE alpha, bool perPixel) {
    return AlphaBlendOrStretch(m_dc, x, y, w, h, SourceDC(source), sx, sy, sw, sh, Blend(alpha, perPixel));
}

BOOL CGdiDevice::AlphaDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy, BYTE alpha,
                                bool perPixel) {
    return WithImage(image, [&](HDC memory) {
        return AlphaBlendOrStretch(m_dc, x, y, w, h, memory, sx, sy, w, h, Blend(alpha, perPixel));
    });
}

BOOL CGdiDevice::AlphaStretchDrawImage(const CTSImage& image, int x, int y, int w, int h, int sx, int sy,
                                       int sw, int sh, BYTE alpha, bool perPixel) {
    return WithImage(image, [&](HDC memory) {
        return AlphaBlendOrStretch(m_dc, x, y, w, h, memory, sx, sy, sw, sh, Blend(alpha, perPixel));
    });
}

void CGdiDevice::DetachGdi() {
    if (m_savedPen && m_dc)
        SelectObject(m_dc, m_savedPen);
    m_savedPen = nullptr;
    // The memory context was made to match m_dc, so it is dropped and a later context gets a
    // matching one.
    m_memory.Reset();
}
