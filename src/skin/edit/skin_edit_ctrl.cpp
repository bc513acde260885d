/*
 * Supplies what the board leaves open for a concrete edit box: the font, and the container's
 * canvas with that font selected. Drawing goes through the engine first and puts the caret on top.
 */
#include "skin/edit/skin_edit_ctrl.h"

#include "skin/skin_values.h"

std::wstring EditBarFormula(const std::wstring& a, const std::wstring& b, const std::wstring* c) {
    std::wstring text = c ? a + L"+" + b + L"-" + *c : a + L"-" + b;
    // The layout reads formulas of up to 259 characters; a longer one is cut there.
    if (text.size() > 259)
        text.resize(259);
    return text;
}

CSkinEditCtrl::CSkinEditCtrl() {
    m_flags &= ~kMultiLine;
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_KEY | UO_MSG_MOUSEWHEEL;
}

bool CSkinEditCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    // The object's own properties come first; the font is offered only the names that CUIObject
    // does not take.
    if (CUIObject::SetProperty(name, value))
        return true;
    return m_font.SetProperty(name, value);
}

void CSkinEditCtrl::OnCreate() {
    m_font.SetParent(m_window);
    CEditHandler::OnCreate();
    CalcCharWidth();
}

CRawGraph* CSkinEditCtrl::GetGraphics() {
    CRawGraph* canvas = m_parent ? m_parent->GetCanvas() : nullptr;
    // The canvas belongs to the container, so the control's font is selected each time before the
    // engine uses it.
    if (canvas)
        canvas->SetFont(m_font.GetFont());
    return canvas;
}

int CSkinEditCtrl::GetLineHeight() {
    return m_font.GetHeight();
}

void CSkinEditCtrl::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    canvas->SetFont(m_font.GetFont());
    CEditHandler::Draw(canvas, m_rect);
    // Painting the text covers the XORed caret, so a shown one is drawn again afterwards.
    m_caret.Redraw(canvas);
}

bool CSkinEditCtrl::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}
