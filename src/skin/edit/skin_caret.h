#pragma once

// The caret of skinned editors: a rectangle XORed onto the window's canvas, so that drawing it twice
// takes it away again.

#include "base/color_alpha.h"
#include "gfx/rect.h"

class CRawGraph;

class CSkinCaret {
public:
    virtual ~CSkinCaret() = default;
    // Flips the caret on the canvas.
    virtual void Toggle(CRawGraph* canvas);
    // Puts a shown caret back after its area was painted again.
    virtual void Redraw(CRawGraph* canvas);
    // At (x, y) from the origin.
    virtual void Create(int x, int y, int width, int height);

    bool IsCreated() const { return m_created; }
    bool IsShown() const { return m_shown; }
    const CRect& GetRect() const { return m_rect; }
    void SetOrigin(int x, int y) {
        m_originX = x;
        m_originY = y;
    }
    // Created and shown off.
    void Drop() { m_created = m_shown = false; }

private:
    bool m_created = false;
    ColorAlpha m_xorColor{0xFFFFFF, 255};
    CRect m_rect;
    bool m_shown = false;
    int m_originX = 0, m_originY = 0;
};
