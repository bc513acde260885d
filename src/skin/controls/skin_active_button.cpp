/*
 * Draws the hover image while the button is neither pressed nor hovered and its window is active;
 * each other case, a missing hover image included, is left to CSkinButton::Draw.
 */
#include "skin/controls/skin_active_button.h"

#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

bool CSkinActiveButton::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinButton::IsKindOf(kind));
}

void CSkinActiveButton::Draw(CRawGraph* canvas) {
    if (!m_pressed && !m_hover && IsObjectWndActive(*this)) {
        // Without a hover image the button looks as it does inactive.
        if (const CSFImage* image = GetImage(m_curStatus, kImageHover)) {
            DrawObjectImage(*this, canvas, *image, m_rect.left, m_rect.top, m_blendMode);
            return;
        }
    }
    CSkinButton::Draw(canvas);
}
