#pragma once

// An area that fades with the window's per-pixel translucency: while the current alpha differs from the
// alpha of the active state, its pixels are scaled by the current alpha.

#include "skin/ui_object.h"

class CSkinFadeArea : public CUIObject {
public:
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"FadeArea"; }
};
