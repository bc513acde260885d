#include "base/win32/scroll_bar_ctrl.h"

#include <algorithm>

// --- the handler ------------------------------------------------------------------------------------

void CScrollBarHandler::Init(CBaseWnd* window, int barKind) {
    m_window = window ? window->GetHwnd() : nullptr;
    m_barKind = barKind;
    m_info.cbSize = sizeof(m_info);
    m_info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
}

void CScrollBarHandler::SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) {
    m_info.nMin = min;
    m_info.nMax = max;
    m_info.nPage = static_cast<UINT>(page);
    m_lineStep = lineStep;
    m_info.nPos = std::min(position, GetMaxPos());
    if (m_disabled) {
        EnableScrollBar(m_window, m_barKind, ESB_ENABLE_BOTH);
        m_disabled = false;
    }
    ::SetScrollInfo(m_window, m_barKind, &m_info, redraw);
}

void CScrollBarHandler::SetScrollPos(int position, bool redraw) {
    m_info.nPos = position;
    ::SetScrollPos(m_window, m_barKind, position, redraw);
}

int CScrollBarHandler::GetScrollPos() {
    return m_disabled ? 0 : m_info.nPos;
}

int CScrollBarHandler::GetPageSize() {
    return static_cast<int>(m_info.nPage);
}

int CScrollBarHandler::GetMin() {
    return m_info.nMin;
}

int CScrollBarHandler::GetMaxPos() {
    return std::max(m_info.nMax - static_cast<int>(m_info.nPage) + m_lineStep, m_info.nMin);
}

int CScrollBarHandler::GetId() {
    return 0;
}

void CScrollBarHandler::SetNotify(IScrollNotify*) {}

bool CScrollBarHandler::IsScrollable() {
    return !m_disabled;
}

void CScrollBarHandler::Reset() {
    m_disabled = true;
    m_info.nPos = 0;
    EnableScrollBar(m_window, m_barKind, ESB_DISABLE_BOTH);
}

bool CScrollBarHandler::HandleScroll(int code, int position) {
    const int old = m_info.nPos;
    const int min = m_info.nMin;
    const int pageStep = static_cast<int>(m_info.nPage) - m_lineStep;
    int next = old;
    switch (code) {
    case SB_LINEUP:
        if (old > min)
            next = std::max(old - m_lineStep, min);
        break;
    case SB_LINEDOWN: next = old + m_lineStep; break;
    case SB_PAGEUP: next = std::max(old - pageStep, min); break;
    case SB_PAGEDOWN: next = old + pageStep; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = std::max(position, min); break;
    case SB_TOP: next = min; break;
    case SB_BOTTOM: next = m_info.nMax; break;
    }
    next = std::min(next, GetMaxPos());
    if (next == old)
        return false;
    SetScrollPos(next, true);
    return true;
}

// --- the control ------------------------------------------------------------------------------------

CWidgetScrollBar::~CWidgetScrollBar() {
    if (m_hwnd && GetScrollNotifyOf(m_hwnd) == static_cast<IScrollNotify*>(this))
        SetScrollNotifyOf(m_hwnd, nullptr);
}

bool CWidgetScrollBar::Create(int x, int y, int cx, int cy, bool vertical, CBaseWnd* parent, int id) {
    const DWORD style = WS_CHILD | (vertical ? SBS_VERT : SBS_HORZ);
    if (!CreateEx(L"SCROLLBAR", nullptr, x, y, cx, cy, parent, style, static_cast<UINT_PTR>(id)))
        return false;
    SetScrollNotifyOf(m_hwnd, static_cast<IScrollNotify*>(this));
    m_handler.Init(this, SB_CTL);
    return true;
}

void CWidgetScrollBar::SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) {
    m_handler.SetScrollInfo(min, max, page, position, lineStep, redraw);
}

void CWidgetScrollBar::SetScrollPos(int position, bool redraw) {
    if (m_handler.IsScrollable())
        m_handler.SetScrollPos(position, redraw);
}

int CWidgetScrollBar::GetScrollPos() {
    return m_handler.GetScrollPos();
}

int CWidgetScrollBar::GetPageSize() {
    return m_handler.GetPageSize();
}

int CWidgetScrollBar::GetMin() {
    return m_handler.GetMin();
}

int CWidgetScrollBar::GetMaxPos() {
    return m_handler.GetMaxPos();
}

int CWidgetScrollBar::GetId() {
    return 0;
}

void CWidgetScrollBar::SetNotify(IScrollNotify* notify) {
    m_notify = notify;
}

bool CWidgetScrollBar::IsScrollable() {
    return m_handler.IsScrollable();
}

void CWidgetScrollBar::Reset() {
    m_handler.Reset();
}

bool CWidgetScrollBar::HandleScroll(int code, int position) {
    if (!m_handler.HandleScroll(code, position))
        return false;
    if (m_notify) {
        if (m_handler.GetBarKind() == SB_VERT)
            m_notify->OnVScroll(code, m_handler.GetScrollPos(), this);
        else
            m_notify->OnHScroll(code, m_handler.GetScrollPos(), this);
    }
    return true;
}

void CWidgetScrollBar::OnVScroll(int code, int position, IScrollBar*) {
    m_handler.HandleScroll(code, position);
    if (m_notify)
        m_notify->OnVScroll(code, m_handler.GetScrollPos(), this);
}

void CWidgetScrollBar::OnHScroll(int code, int position, IScrollBar*) {
    m_handler.HandleScroll(code, position);
    if (m_notify)
        m_notify->OnHScroll(code, m_handler.GetScrollPos(), this);
}
