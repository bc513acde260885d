#include "skin/controls/skin_toggle_ctrl_container.h"

#include <algorithm>

#include "gfx/raw_blit.h"
#include "skin/controls/control_support.h"
#include "skin/controls/skin_decorative_container.h"
#include "skin/skin_env.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

// The object is the target or holds it.
bool Contains(CUIObject* object, CUIObject* target) {
    if (object == target)
        return true;
    CSkinContainer* container = object->GetContainer();
    return container && target && container->FindUIObjectById(target->GetId()) == target;
}

} // namespace

bool CSkinToggleCtrlContainer::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinContainer::IsKindOf(kind));
}

bool CSkinToggleCtrlContainer::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CSkinContainer::SetProperty(name, value))
        return true;
    if (!name || !SkinNameEqual(name, L"CmdToggle"))
        return false;
    ToggleTo(GetObjectCmdId(*this, value ? value : L""));
    return true;
}

void CSkinToggleCtrlContainer::OnCreate() {
    m_currentId = 0;
}

void CSkinToggleCtrlContainer::ToggleTo(uint32_t targetId) {
    m_targetId = targetId;
    if (!FindUIObjectById(targetId)) {
        m_targetId = 0;
        return;
    }
    // A new toggle during a fade starts again from the same current child.
    if (m_animating)
        StopObjectTimer(*this, m_animTimer);
    m_animTimer = StartObjectTimer(*this, kStepMs);
    m_animating = true;
    if (CUIObject* current = FindUIObjectById(m_currentId))
        current->SetVisible(false);
    m_animStart = GetSkinEnv().GetTickCount();
}

void CSkinToggleCtrlContainer::FinishAnimation() {
    StopObjectTimer(*this, m_animTimer);
    m_animTimer = 0;
    m_animating = false;
    CUIObject* target = FindUIObjectById(m_targetId);
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (!Contains(m_children[i], target))
            m_children[i]->SetVisible(false);
    }
    if (target)
        target->SetVisible(true);
    m_currentId = target ? m_targetId : 0;
}

void CSkinToggleCtrlContainer::OnTimer(uint32_t timerId) {
    if (!m_animating || timerId != m_animTimer) {
        CSkinContainer::OnTimer(timerId);
        return;
    }
    if (GetSkinEnv().GetTickCount() - m_animStart >= m_duration)
        FinishAnimation();
    Invalidate();
}

CRawGraph* CSkinToggleCtrlContainer::GetCanvas() {
    if (!m_animating)
        return CSkinContainer::GetCanvas();
    const int32_t width = m_rect.Width(), height = m_rect.Height();
    const CRawBitmap& bits = m_offscreen.GetRawBitmap();
    if (!m_offscreen.HasPixels() || bits.width != width || bits.height != height) {
        if (!m_offscreen.Create(width, height, 32))
            return nullptr;
    }
    // Children draw in window coordinates.
    m_offscreen.SetOrigin(CPoint{-m_rect.left, -m_rect.top});
    return &m_offscreen;
}

void CSkinToggleCtrlContainer::Draw(CRawGraph* canvas) {
    if (!m_animating) {
        CSkinContainer::Draw(canvas);
        return;
    }
    if (!canvas)
        return;
    if (CUIObject* current = FindUIObjectById(m_currentId)) {
        current->Draw(canvas);
        current->DrawTranslucency(canvas);
    }
    CUIObject* target = FindUIObjectById(m_targetId);
    CRawGraph* offscreen = target ? GetCanvas() : nullptr;
    if (!offscreen)
        return;
    // What the last step drew must not show through this one.
    offscreen->FillRect(nullptr, ColorAlpha(0, 0), 0x103);
    if (m_window && (m_useSkinBg || target->IsUseSkinBg()))
        m_window->DrawBackground(offscreen, &m_rect, false);
    target->Draw(offscreen);
    target->DrawTranslucency(canvas);

    const uint32_t elapsed = GetSkinEnv().GetTickCount() - m_animStart;
    const uint32_t alpha = m_duration ? std::min<uint64_t>(uint64_t{elapsed} * 255 / m_duration, 255) : 255;
    const uint32_t saved = canvas->GetAlpha();
    canvas->SetAlpha(alpha);
    // The container's rectangle in the canvas's pixels, and where that part starts off screen.
    const CRect dest = canvas->ClipToCanvas(&m_rect);
    const CPoint origin = canvas->GetOrigin();
    if (!dest.IsEmpty())
        BlitRect(&canvas->GetRawBitmap(), dest, &offscreen->GetRawBitmap(),
                 dest.left - (m_rect.left + origin.x), dest.top - (m_rect.top + origin.y), 0x103,
                 static_cast<uint8_t>(alpha));
    canvas->SetAlpha(saved);
}

void CSkinToggleCtrlContainer::InvalidateChild(CUIObject*) {
    InvalidateWholeContainer(*this);
}

void CSkinToggleCtrlContainer::InvalidateRect(const CRect&, CUIObject*) {
    InvalidateChild(this);
}
