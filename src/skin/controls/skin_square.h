/*
 * Adds a colour to CUIObject for Draw to paint with; the colour arrives only through SetProperty,
 * and GetColor just reads it back.
 */
#pragma once

// A rectangle filled with one colour.

#include "base/color_alpha.h"
#include "skin/ui_object.h"

class CSkinSquare : public CUIObject {
public:
    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void Draw(CRawGraph* canvas) override;
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"Square"; }

    const ColorAlpha& GetColor() const { return m_color; }

private:
    ColorAlpha m_color;
};
