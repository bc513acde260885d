#include "skin/skin_wnd_drag.h"

#include <algorithm>

#include "base/sys_helpers.h"
#include "base/win32/base_wnd.h"
#include "base/win32/drag_geometry.h"

namespace {

bool HasHandle(const std::vector<CBaseWnd*>& windows, HWND handle) {
    return std::any_of(windows.begin(), windows.end(),
                       [handle](CBaseWnd* window) { return window && window->GetHwnd() == handle; });
}

// Applies one snap result: a non-zero offset replaces the axis. True once both axes have snapped.
bool TakeSnap(int sx, int sy, int& dx, int& dy) {
    if (sx != 0)
        dx = sx;
    if (sy != 0)
        dy = sy;
    return dx != 0 && dy != 0;
}

} // namespace

bool GetTaskbarRect(RECT& rect) {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar && ::GetWindowRect(taskbar, &rect);
}

void CSkinWndDrag::Init(CBaseWnd* window, ISkinWndDragHost* host) {
    CWndDrag::Init(window);
    m_host = host;
    m_group.clear();
}

void CSkinWndDrag::OnMouse(UINT keyFlags, int x, int y) {
    const bool wasDragging = m_dragging;
    CWndDrag::OnMouse(keyFlags, x, y);
    UpdateGroup(wasDragging);
}

void CSkinWndDrag::OnMouseAt(UINT keyFlags, POINT cursor) {
    const bool wasDragging = m_dragging;
    CWndDrag::OnMouseAt(keyFlags, cursor);
    UpdateGroup(wasDragging);
}

void CSkinWndDrag::UpdateGroup(bool wasDragging) {
    if (wasDragging == m_dragging)
        return;
    m_group.clear();
    if (!m_dragging || !m_window)
        return;
    m_group.push_back(m_window);
    std::vector<CBaseWnd*> candidates;
    if (m_host)
        m_host->GetDockedWindows(candidates);
    // Grow the group by every candidate touching a member until a pass adds nothing.
    for (bool added = true; added;) {
        added = false;
        for (auto it = candidates.begin(); it != candidates.end();) {
            CBaseWnd* candidate = *it;
            const bool joins =
                candidate && !HasHandle(m_group, candidate->GetHwnd()) &&
                std::any_of(m_group.begin(), m_group.end(), [candidate](CBaseWnd* member) {
                    return member->GetHwnd() != candidate->GetHwnd() && AreWndsTouching(member, candidate);
                });
            if (joins) {
                m_group.push_back(candidate);
                it = candidates.erase(it);
                added = true;
            } else {
                ++it;
            }
        }
    }
}

bool CSkinWndDrag::CalcDragOffset(int& dx, int& dy, bool move) {
    if (!m_window) {
        dx = dy = 0;
        return false;
    }
    // Outside a drag (a direct call) the window moves alone.
    std::vector<CBaseWnd*> group = m_group;
    if (group.empty())
        group.push_back(m_window);

    std::vector<CBaseWnd*> snapWindows;
    if (m_host)
        m_host->GetSnapWindows(snapWindows);
    for (const SnapTarget& target : m_snapTargets) {
        CBaseWnd* window = FindTargetWnd(target);
        if (window && !HasHandle(snapWindows, window->GetHwnd()))
            snapWindows.push_back(window);
    }
    std::erase_if(snapWindows,
                  [&group](CBaseWnd* window) { return !window || HasHandle(group, window->GetHwnd()); });

    std::vector<RECT> moving;
    for (CBaseWnd* member : group) {
        RECT rect = {};
        member->GetWindowRect(rect);
        OffsetRect(&rect, dx, dy);
        moving.push_back(rect);
    }

    dx = dy = 0;
    bool done = false;
    for (CBaseWnd* target : snapWindows) {
        for (size_t i = 0; i < moving.size() && !done; ++i) {
            if (target->GetHwnd() == group[i]->GetHwnd())
                continue;
            int sx = 0, sy = 0;
            SnapRectToWnd(moving[i], target, kSnapDistance, sx, sy);
            done = TakeSnap(sx, sy, dx, dy);
        }
        if (done)
            break;
    }
    if (dx == 0 && dy == 0) {
        std::vector<RECT> screens(1);
        GetMonitorRect(moving[0], &screens[0]);
        RECT taskbar;
        if (GetTaskbarRect(taskbar))
            screens.push_back(taskbar);
        for (const RECT& screen : screens) {
            for (size_t i = 0; i < moving.size() && !done; ++i) {
                int sx = 0, sy = 0;
                SnapRectToRect(moving[i], screen, sx, sy, kSnapDistance);
                done = TakeSnap(sx, sy, dx, dy);
            }
            if (done)
                break;
        }
    }

    RECT current = {};
    m_window->GetWindowRect(current);
    RECT target = moving[0];
    OffsetRect(&target, dx, dy);
    if (EqualRect(&target, &current))
        return false;
    if (move) {
        m_window->MoveToScreenPos(target.left, target.top);
        for (size_t i = 1; i < group.size(); ++i)
            group[i]->MoveToScreenPos(moving[i].left + dx, moving[i].top + dy);
    }
    return true;
}

void CSkinWndResizer::Init(CBaseWnd* window, ISkinWndDragHost* host) {
    CWndResizer::Init(window);
    m_host = host;
}

void CSkinWndResizer::SnapFrame(int& dx, int& dy) {
    dx = dy = 0;
    if (!m_host || !m_window)
        return;
    std::vector<RECT> targets(1);
    GetMonitorRect(m_frame, &targets[0]);
    RECT taskbar;
    if (GetTaskbarRect(taskbar))
        targets.push_back(taskbar);
    std::vector<CBaseWnd*> windows;
    m_host->GetSnapWindows(windows);
    for (CBaseWnd* window : windows) {
        RECT rect;
        if (window && window->GetHwnd() != m_window->GetHwnd() && window->IsWindow() && !window->IsIconic() &&
            window->GetWindowRect(rect))
            targets.push_back(rect);
    }

    // The first target that catches the edge moves it; the top and left edges take precedence.
    using EdgeSnap = int (*)(int, int, int, const RECT&, int&, int);
    auto snapEdge = [&targets](EdgeSnap snap, LONG from, LONG to, LONG& edge) {
        for (const RECT& target : targets) {
            int offset = 0;
            if (snap(from, to, edge, target, offset, kSnapDistance) != 0) {
                edge += offset;
                return offset;
            }
        }
        return 0;
    };
    if (m_edges & (kEdgeTop | kEdgeBottom))
        dy = snapEdge(SnapHorzEdgeToRect, m_frame.left, m_frame.right,
                      (m_edges & kEdgeTop) ? m_frame.top : m_frame.bottom);
    if (m_edges & (kEdgeLeft | kEdgeRight))
        dx = snapEdge(SnapVertEdgeToRect, m_frame.top, m_frame.bottom,
                      (m_edges & kEdgeLeft) ? m_frame.left : m_frame.right);
}
