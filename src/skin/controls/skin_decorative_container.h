#pragma once

// A container whose children lie over other objects: a child's repaint request repaints the whole
// container, and a repainted area is redrawn with the container's children on top.

#include "skin/skin_container.h"

class CSkinDecorativeContainer : public CSkinContainer {
public:
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;
    void InvalidateChild(CUIObject* child) override;
    void InvalidateRect(const CRect& rect, CUIObject* child) override;

    static const wchar_t* ClassName() { return L"DecorativeContainer"; }
};

// The repaint request of a whole container, to its parent or at the top to the window.
void InvalidateWholeContainer(CSkinContainer& container);
