/*
 * Wraps a native Windows scroll-bar control in a skin object. OnCreate makes the control on the
 * object's rectangle and registers the object as its sink; from then on, range and position live
 * in the control, and the bar interface is forwarded to it. Scrolls reported by the control come
 * back through the sink methods and leave through PassOn.
 */
#include "skin/controls/skin_scroll_bar_os_style.h"

#include "base/win32/scroll_bar_ctrl.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

// The thickness across the bar comes from the system metrics; the length is left to the layout.
CSkinScrollBarOSStyleBase::CSkinScrollBarOSStyleBase(bool vertical) : m_vertical(vertical) {
    m_msgFlags = UO_MSG_LBUTTON | UO_MSG_MOUSEWHEEL;
    if (vertical)
        m_formWidth.SetInt(GetSystemMetrics(SM_CXVSCROLL));
    else
        m_formHeight.SetInt(GetSystemMetrics(SM_CYHSCROLL));
}

CSkinScrollBarOSStyleBase::~CSkinScrollBarOSStyleBase() {
    // The native window may already be gone, since Windows destroys child windows together with
    // their parent.
    if (m_control && m_control->IsWindow())
        m_control->DestroyWindow();
}

// Makes the control at most once. If creation fails the member stays empty, so a later call can
// try again.
void CSkinScrollBarOSStyleBase::OnCreate() {
    if (!m_window || m_control)
        return;
    auto control = std::make_unique<CWidgetScrollBar>();
    if (!control->Create(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_vertical, m_window,
                         int(m_id)))
        return;
    control->SetNotify(this);
    control->ShowWindow(SW_SHOW);
    // Stored last, so the other methods see either no control or a finished one.
    m_control = std::move(control);
}

void CSkinScrollBarOSStyleBase::OnSize(int32_t width, int32_t height) {
    CUIObject::OnSize(width, height);
    if (m_control && m_control->IsWindow())
        m_control->MoveWindow(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), true);
}

void CSkinScrollBarOSStyleBase::OnSetFocus() {
    if (m_control && m_control->IsWindow())
        m_control->SetFocus();
}

void CSkinScrollBarOSStyleBase::OnMouseWheel(int32_t delta, uint32_t keys, int32_t /*x*/, int32_t /*y*/) {
    if (keys == 0 && m_control)
        m_control->HandleScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
}

// The position passed in is dropped here and in the two sink methods below, because PassOn reads
// it from the control.
void CSkinScrollBarOSStyleBase::OnScroll(int32_t code, int32_t /*position*/, int32_t /*barId*/) {
    PassOn(code);
}

// Values given before the control exists are not kept, so callers must set the range after
// OnCreate.
void CSkinScrollBarOSStyleBase::SetScrollInfo(int min, int max, int page, int position, int lineStep,
                                              bool redraw) {
    if (m_control)
        m_control->SetScrollInfo(min, max, page, position, lineStep, redraw);
}

void CSkinScrollBarOSStyleBase::SetScrollPos(int position, bool redraw) {
    if (m_control)
        m_control->SetScrollPos(position, redraw);
}

// Without a control the getters answer 0 and the yes-or-no queries false.
int CSkinScrollBarOSStyleBase::GetScrollPos() {
    return m_control ? m_control->GetScrollPos() : 0;
}

int CSkinScrollBarOSStyleBase::GetPageSize() {
    return m_control ? m_control->GetPageSize() : 0;
}

int CSkinScrollBarOSStyleBase::GetMin() {
    return m_control ? m_control->GetMin() : 0;
}

int CSkinScrollBarOSStyleBase::GetMaxPos() {
    return m_control ? m_control->GetMaxPos() : 0;
}

bool CSkinScrollBarOSStyleBase::IsScrollable() {
    return m_control && m_control->IsScrollable();
}

void CSkinScrollBarOSStyleBase::Reset() {
    if (m_control)
        m_control->Reset();
}

bool CSkinScrollBarOSStyleBase::HandleScroll(int code, int position) {
    return m_control && m_control->HandleScroll(code, position);
}

void CSkinScrollBarOSStyleBase::OnVScroll(int code, int /*position*/, IScrollBar* /*bar*/) {
    PassOn(code);
}

void CSkinScrollBarOSStyleBase::OnHScroll(int code, int /*position*/, IScrollBar* /*bar*/) {
    PassOn(code);
}

// Both directions arrive at OnVScroll, so a receiver that serves several bars has to tell them
// apart by the bar pointer. A sink takes the place of the window.
void CSkinScrollBarOSStyleBase::PassOn(int code) {
    if (m_notify)
        m_notify->OnVScroll(code, GetScrollPos(), this);
    else if (m_window)
        m_window->OnVScroll(code, GetScrollPos(), this);
}

bool CSkinVScrollBarOSStyle::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}

bool CSkinHScrollBarOSStyle::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
