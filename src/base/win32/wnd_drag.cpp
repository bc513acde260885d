#include "base/win32/wnd_drag.h"

#include "base/sys_helpers.h"
#include "base/win32/base_wnd.h"
#include "base/win32/drag_geometry.h"

namespace {

bool GetVisibleWndRect(CBaseWnd* window, RECT& rect) {
    return window && window->IsWindow() && window->IsWindowVisible() && window->GetWindowRect(rect);
}

const wchar_t* NullIfEmpty(const std::wstring& text) {
    return text.empty() ? nullptr : text.c_str();
}

} // namespace

int SnapRectToWnd(const RECT& moving, CBaseWnd* window, int distance, int& dx, int& dy) {
    dx = dy = 0;
    RECT target;
    if (GetVisibleWndRect(window, target))
        SnapRectToRect(moving, target, dx, dy, distance);
    return dx;
}

bool AreWndsTouching(CBaseWnd* a, CBaseWnd* b) {
    RECT ra, rb;
    return a && b && a->GetWindowRect(ra) && b->GetWindowRect(rb) && AreRectsTouching(ra, rb);
}

void CWndDrag::Init(CBaseWnd* window) {
    m_window = window;
    m_anchor = nullptr;
}

void CWndDrag::AddSnapTarget(CBaseWnd* window, const wchar_t* className, const wchar_t* title) {
    const std::wstring name = className ? className : L"";
    const std::wstring text = title ? title : L"";
    for (const SnapTarget& target : m_snapTargets) {
        if (window ? target.window == window
                   : !target.window && target.className == name && target.title == text)
            return;
    }
    if (window)
        m_snapTargets.push_back({window, {}, {}});
    else
        m_snapTargets.push_back({nullptr, name, text});
}

CBaseWnd* CWndDrag::FindTargetWnd(const SnapTarget& target) {
    if (target.window)
        return target.window;
    return FindWnd(NullIfEmpty(target.className), NullIfEmpty(target.title));
}

void CWndDrag::OnMouse(UINT keyFlags, int, int) {
    POINT cursor;
    if (GetCursorScreenPos(cursor))
        OnMouseAt(keyFlags, cursor);
}

void CWndDrag::OnMouseAt(UINT keyFlags, POINT cursor) {
    if (!m_enabled || !m_window)
        return;
    if (!(keyFlags & MK_LBUTTON)) {
        if (m_dragging) {
            m_dragging = false;
            if (m_window->HasCapture())
                ReleaseCapture();
        }
        return;
    }
    if (!m_dragging) {
        if (IsZoomed(m_window->GetHwnd()))
            return;
        m_lastCursor = cursor;
        m_dragging = true;
        m_window->SetCapture();
        return;
    }
    if (cursor.x == m_lastCursor.x && cursor.y == m_lastCursor.y)
        return;
    int dx = cursor.x - m_lastCursor.x;
    int dy = cursor.y - m_lastCursor.y;
    if (!m_snapping) {
        RECT rect;
        if (m_window->GetWindowRect(rect))
            MoveTo(rect.left, rect.top, dx, dy);
        m_lastCursor = cursor;
        return;
    }
    CalcDragOffset(dx, dy, true);
    // The last cursor stays where the cursor would be without the snap, so that a snapped window keeps
    // to the edge until the unsnapped position is out of reach.
    m_lastCursor = {cursor.x + dx, cursor.y + dy};
}

void CWndDrag::MoveTo(int x, int y, int dx, int dy) {
    if (m_window)
        m_window->MoveToScreenPos(x + dx, y + dy);
}

bool CWndDrag::CalcDragOffset(int& dx, int& dy, bool move) {
    RECT current;
    if (!m_window || !m_window->GetWindowRect(current)) {
        dx = dy = 0;
        return false;
    }
    RECT requested = current;
    OffsetRect(&requested, dx, dy);

    std::vector<RECT> targets;
    for (const SnapTarget& target : m_snapTargets) {
        CBaseWnd* window = FindTargetWnd(target);
        RECT rect;
        if (window && window->GetHwnd() != m_window->GetHwnd() && GetVisibleWndRect(window, rect))
            targets.push_back(rect);
    }
    RECT monitor;
    GetMonitorRect(requested, &monitor);
    const POINT snap = SnapRectToTargets(requested, targets, monitor, kSnapDistance);
    dx = snap.x;
    dy = snap.y;

    OffsetRect(&requested, dx, dy);
    if (EqualRect(&requested, &current))
        return false;
    if (move)
        MoveTo(current.left, current.top, requested.left - current.left, requested.top - current.top);
    return true;
}

void CWndDrag::AttachIfDocked(std::span<CBaseWnd* const> windows, CBaseWnd* anchor) {
    m_docked = false;
    RECT self, anchorRect;
    if (!m_window || !anchor || !m_window->GetWindowRect(self) || !anchor->GetWindowRect(anchorRect))
        return;
    std::vector<RECT> candidates;
    for (CBaseWnd* window : windows) {
        RECT rect;
        if (GetVisibleWndRect(window, rect))
            candidates.push_back(rect);
    }
    if (!IsLinkedThroughChain(self, anchorRect, candidates))
        return;
    m_docked = true;
    m_anchor = anchor;
    m_anchorPos = {anchorRect.left, anchorRect.top};
}

void CWndDrag::FollowAnchor(CBaseWnd*, int x, int y) {
    if (!m_enabled || !m_docked || !m_anchor || !m_window || m_anchor->IsIconic())
        return;
    RECT rect;
    if (m_window->GetWindowRect(rect))
        MoveTo(rect.left, rect.top, x - m_anchorPos.x, y - m_anchorPos.y);
    RECT anchorRect;
    if (m_anchor->GetWindowRect(anchorRect))
        m_anchorPos = {anchorRect.left, anchorRect.top};
}
