#include "skin/controls/skin_fade_area.h"

#include <algorithm>

#include "gfx/raw_graph.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

bool CSkinFadeArea::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

void CSkinFadeArea::Draw(CRawGraph* canvas) {
    const CSkinWnd* window = GetSkinWnd();
    if (!canvas || !window || !window->IsTranslucent())
        return;
    const int alpha = window->GetCurrentAlpha();
    if (alpha == window->GetAlphaOnActive())
        return;
    // Every byte times alpha / 256.
    canvas->FadeRect(static_cast<uint8_t>(std::clamp(alpha, 0, 255)), &m_rect);
}
