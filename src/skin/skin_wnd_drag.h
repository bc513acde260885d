#pragma once

// Moving and resizing skin windows: the generic drag and resize helpers, with the windows to snap to
// supplied by a host (the skin factory, through the window), the monitor and the taskbar as screen
// targets, and the main window dragging every window that touches it, directly or through a chain of
// touching windows, as one group.

#include <windows.h>

#include <vector>

#include "base/win32/wnd_drag.h"
#include "base/win32/wnd_resizer.h"

class CBaseWnd;

// What a dragged or resized skin window asks of the world around it.
class ISkinWndDragHost {
public:
    virtual ~ISkinWndDragHost() = default;
    // Appends the windows whose edges attract the moving one (it may be among them).
    virtual void GetSnapWindows(std::vector<CBaseWnd*>& windows) = 0;
    // Appends the windows that may move along with a dragged window.
    virtual void GetDockedWindows(std::vector<CBaseWnd*>& windows) = 0;
};

// The window rectangle of the taskbar; false when there is none.
bool GetTaskbarRect(RECT& rect);

class CSkinWndDrag : public CWndDrag {
public:
    void Init(CBaseWnd* window, ISkinWndDragHost* host);
    // The base drag, then the group: built from the host's docked windows when a drag starts, emptied
    // when it ends.
    void OnMouse(UINT keyFlags, int x, int y);
    void OnMouseAt(UINT keyFlags, POINT cursor);

    // The whole group snaps as one: later window hits override earlier ones per axis, and the monitor
    // and taskbar count only when no window edge snapped.
    bool CalcDragOffset(int& dx, int& dy, bool move) override;

    // While a drag is in progress: the dragged window first, then those that move with it.
    const std::vector<CBaseWnd*>& GetGroup() const { return m_group; }
    ISkinWndDragHost* GetHost() const { return m_host; }

private:
    void UpdateGroup(bool wasDragging);

    ISkinWndDragHost* m_host = nullptr;
    std::vector<CBaseWnd*> m_group;
};

class CSkinWndResizer : public CWndResizer {
public:
    void Init(CBaseWnd* window, ISkinWndDragHost* host);
    // The edges being moved snap to the monitor, the taskbar and the host's other visible windows, in
    // that order; the first target that snaps an axis decides it.
    void SnapFrame(int& dx, int& dy) override;

    ISkinWndDragHost* GetHost() const { return m_host; }
    void ClearAreas() { m_areas.clear(); }

private:
    ISkinWndDragHost* m_host = nullptr;
};
