#include "skin/controls/skin_text_button.h"

#include <algorithm>
#include <cstdint>

#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

bool CSkinTextButton::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinButton::IsKindOf(kind));
}

bool CSkinTextButton::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinButton::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    if (!value)
        value = L"";
    if (SkinNameEqual(name, L"AlignText"))
        m_align = static_cast<uint32_t>(ParseAlignFlags(value));
    else if (SkinNameEqual(name, L"Text"))
        m_text = value;
    else if (SkinNameEqual(name, L"TextLeft"))
        m_textLeft = ParseSkinInt(value);
    else
        return m_font.SetProperty(name, value);
    return true;
}

void CSkinTextButton::OnCreate() {
    m_font.SetParent(m_window);
}

void CSkinTextButton::Draw(CRawGraph* canvas) {
    CSkinButton::Draw(canvas);
    CRect rect = m_rect;
    // The inset comes from the skin: kept inside 32 bits.
    rect.left =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{rect.left} + m_textLeft, INT32_MIN, INT32_MAX));
    SelectPropertyFont(canvas, m_font);
    DrawObjectText(canvas, m_text, rect, m_align, m_font.IsOutlined(), m_font.GetTextColor(),
                   m_font.GetOutlineColor());
}
