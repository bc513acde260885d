/*
 * Fills the object's rectangle with the one colour that the BgColor attribute sets; CUIObject is
 * asked about every attribute first.
 */
#include "skin/controls/skin_square.h"

#include "gfx/raw_graph.h"
#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

bool CSkinSquare::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

bool CSkinSquare::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name || !SkinNameEqual(name, L"BgColor"))
        return false;
    // The attribute counts as handled whatever the value holds.
    ParseColorAttr(value, m_color);
    return true;
}

void CSkinSquare::Draw(CRawGraph* canvas) {
    if (canvas)
        canvas->FillRect(&m_rect, m_color, 0x103);
}
