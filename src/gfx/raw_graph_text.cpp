#include "gfx/raw_bmp_font.h"
#include "gfx/raw_graph.h"

// The canvas's text hands over to its font in canvas pixels: positions and rectangles are shifted by
// the origin. A run at a point may use the rest of the bitmap's width; one in a rectangle gets the
// rectangle's width and starts showing at the given offset from its left edge.

bool CRawGraph::TextOut(int32_t x, int32_t y, const wchar_t* text, int32_t length) {
    if (!m_font || !m_font->IsBound())
        return false;
    x += m_origin.x;
    y += m_origin.y;
    return m_font->TextOut(&m_textColor, text, this, x, y, m_bitmap.width - x, 0, length);
}

bool CRawGraph::TextOutInRect(const wchar_t* text, int32_t length, const CRect& rect, int32_t offset) {
    if (!m_font || !m_font->IsBound())
        return false;
    return m_font->TextOut(&m_textColor, text, this, rect.left + m_origin.x, rect.top + m_origin.y,
                           rect.Width(), offset, length);
}

bool CRawGraph::TextOutEffect(int32_t x, int32_t y, const wchar_t* text, int32_t length,
                              const ColorAlpha& textColour, const ColorAlpha& effectColour) {
    if (!m_font || !m_font->IsBound())
        return false;
    x += m_origin.x;
    y += m_origin.y;
    return m_font->TextOutEffect(&textColour, &effectColour, this, x, y, m_bitmap.width - x, 0, text, length);
}

bool CRawGraph::TextOutEffectInRect(const wchar_t* text, int32_t length, const CRect& rect,
                                    const ColorAlpha& textColour, const ColorAlpha& effectColour,
                                    int32_t offset) {
    if (!m_font || !m_font->IsBound())
        return false;
    return m_font->TextOutEffect(&textColour, &effectColour, this, rect.left + m_origin.x,
                                 rect.top + m_origin.y, rect.Width(), offset, text, length);
}

bool CRawGraph::DrawTextEffect(const wchar_t* text, int32_t length, const CRect& rect,
                               const ColorAlpha& textColour, const ColorAlpha& effectColour, uint32_t flags) {
    if (!m_font || !m_font->IsBound())
        return false;
    CRect shifted = rect;
    shifted.Offset(m_origin.x, m_origin.y);
    return m_font->DrawTextEffect(this, shifted, &textColour, &effectColour, text, length, flags);
}

bool CRawGraph::DrawText(const wchar_t* text, int32_t length, const CRect& rect, uint32_t flags) {
    if (!m_font || !m_font->IsBound())
        return false;
    CRect shifted = rect;
    shifted.Offset(m_origin.x, m_origin.y);
    return m_font->DrawText(this, shifted, &m_textColor, text, length, flags);
}

bool CRawGraph::GetTextExtent(const wchar_t* text, int32_t length, CSize* size) {
    if (!m_font || !m_font->IsBound() || !size)
        return false;
    size->cx = m_font->GetTextWidth(text, length);
    size->cy = m_font->GetSize();
    return true;
}
