/*
 * Binds the editing board to a plain CUIObject and CEditHandler and adds a font, which decides the
 * line height, the text drawing and the character width.
 */
#pragma once

// The skinned one-line edit box, with a font of its own.

#include "skin/edit/skin_edit_board.h"
#include "skin/skin_font_property.h"

class CSkinEditCtrl : public CSkinEditBoard_t<CUIObject, CEditHandler> {
public:
    CSkinEditCtrl();

    bool SetProperty(const wchar_t* name, const wchar_t* value) override;
    void OnCreate() override;
    CRawGraph* GetGraphics() override;
    int GetLineHeight() override;
    void Draw(CRawGraph* canvas) override;
    // The character width comes from the font, so it has to be calculated again when the font
    // changes.
    void OnFontChanged() override { CalcCharWidth(); }
    const wchar_t* GetClassName() const override { return ClassName(); }
    bool IsKindOf(const wchar_t* kind) const override;

    static const wchar_t* ClassName() { return L"EditCtrl"; }
    CSkinFontProperty& GetFontProperty() { return m_font; }

private:
    CSkinFontProperty m_font;
};
