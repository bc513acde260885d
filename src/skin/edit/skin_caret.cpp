/*
 * Draws and erases the caret with the same XOR: Toggle draws and flips m_shown, Redraw repeats the
 * drawing without flipping, and neither draws before Create.
 */
#include "skin/edit/skin_caret.h"

#include "gfx/raw_graph.h"

void CSkinCaret::Toggle(CRawGraph* canvas) {
    if (!m_created)
        return;
    if (canvas)
        canvas->XorRect(&m_rect, m_xorColor);
    m_shown = !m_shown;
}

void CSkinCaret::Redraw(CRawGraph* canvas) {
    if (m_created && m_shown && canvas)
        canvas->XorRect(&m_rect, m_xorColor);
}

void CSkinCaret::Create(int x, int y, int width, int height) {
    m_rect = CRect(x + m_originX, y + m_originY, x + m_originX + width, y + m_originY + height);
    m_created = true;
}
