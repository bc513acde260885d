#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <vector>

class CBaseWnd;

// The snap of the moving rectangle to the window rectangle of a visible window (SnapRectToRect); 0, 0
// for none or a hidden one. Returns dx.
int SnapRectToWnd(const RECT& moving, CBaseWnd* window, int distance, int& dx, int& dy);
// AreRectsTouching on the two window rectangles; false when either window is missing.
bool AreWndsTouching(CBaseWnd* a, CBaseWnd* b);

// Moves a window without a system caption while the left button is held on it. Its edges snap to the
// edges of the snap targets and of its monitor, and a window docked to an anchor follows the anchor.
// The window passes its left-button and mouse-move messages to OnMouse. User-interface thread only.
class CWndDrag {
public:
    CWndDrag() = default;
    virtual ~CWndDrag() = default;
    CWndDrag(const CWndDrag&) = delete;
    CWndDrag& operator=(const CWndDrag&) = delete;

    // Sets the window moved and forgets the anchor.
    void Init(CBaseWnd* window);
    // A window whose edges attract this one: given as a wrapper, or by class name and title (null or
    // empty for any), found again each time it is needed. A target named twice is kept once.
    void AddSnapTarget(CBaseWnd* window, const wchar_t* className, const wchar_t* title);

    // The drag for a mouse message: the button held moves the window with the cursor (GetCursorPos; x
    // and y are not used), its release ends the drag. A maximized window is not dragged.
    void OnMouse(UINT keyFlags, int x, int y);
    // The same with the cursor's screen position given.
    void OnMouseAt(UINT keyFlags, POINT cursor);

    // Moves the window's top-left to (x + dx, y + dy), screen coordinates.
    virtual void MoveTo(int x, int y, int dx, int dy);
    // Snaps the window moved by (dx, dy): the first target that snaps an axis decides it, the monitor
    // only what none snapped. dx and dy become the snap adjustments. False when the window would stay
    // where it is; else, with `move`, it is moved.
    virtual bool CalcDragOffset(int& dx, int& dy, bool move);

    // Docked when the window touches the anchor, directly or through a chain of touching visible
    // windows from the list; each call starts from not docked.
    void AttachIfDocked(std::span<CBaseWnd* const> windows, CBaseWnd* anchor);
    // The anchor has moved its top-left to (x, y): a docked window moves by as much, unless the anchor
    // is minimized. The first argument is not used.
    void FollowAnchor(CBaseWnd* window, int x, int y);

    CBaseWnd* GetWindow() const { return m_window; }
    bool IsDragging() const { return m_dragging; }
    bool IsDocked() const { return m_docked; }
    CBaseWnd* GetAnchorWindow() const { return m_anchor; }
    bool IsSnapping() const { return m_snapping; }
    void SetSnapping(bool on) { m_snapping = on; }
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool on) { m_enabled = on; }

protected:
    // A wrapper, or the class name and title by which the window is found.
    struct SnapTarget {
        CBaseWnd* window;
        std::wstring className;
        std::wstring title;
    };

    // The target's window now: its wrapper, or the one FindWnd finds; null when there is none.
    static CBaseWnd* FindTargetWnd(const SnapTarget& target);

    std::vector<SnapTarget> m_snapTargets;
    CBaseWnd* m_window = nullptr;
    bool m_dragging = false;
    POINT m_lastCursor = {0, 0};
    bool m_snapping = true;
    bool m_docked = false;
    CBaseWnd* m_anchor = nullptr;
    POINT m_anchorPos = {0, 0};
    bool m_enabled = true;
};
