#pragma once

#include <windows.h>

#include <vector>

#include "base/win32/cursor.h"

class CBaseWnd;

// The outline of left..right, top..bottom with the current pen, every pixel once, from the bottom-left
// corner round, so that drawing it twice in XOR mode leaves the picture as it was.
void DrawFrameRect(HDC dc, int left, int top, int right, int bottom);

// Resizes a window without a system frame by its outer border or by resize areas that the window
// registers (a resize grip). While the button is held an XOR frame on the screen shows the new size and
// the window itself is locked; the release gives the window the frame. The window passes its
// left-button and mouse-move messages to OnMouse and calls UpdateCursor on mouse moves. User-interface
// thread only.
class CWndResizer {
public:
    // edges: ResizeEdge flags; rect: in the window's client coordinates.
    struct ResizeArea {
        int id;
        unsigned edges;
        RECT rect;
    };

    CWndResizer() = default;
    virtual ~CWndResizer() = default;
    CWndResizer(const CWndResizer&) = delete;
    CWndResizer& operator=(const CWndResizer&) = delete;

    // Sets the window and loads the cursors.
    void Init(CBaseWnd* window);

    // A registered id (other than -1) gets the new edges and rectangle; else an area is added.
    void SetArea(int id, unsigned edges, const RECT& clientRect);
    // The first area of the id; -1 does nothing.
    void RemoveArea(int id);
    // The first area, in registration order, that holds the client point.
    bool HitTestArea(POINT client, ResizeArea* out) const;

    // x, y: the message's client position; the cursor's screen position is read with GetCursorPos.
    void OnMouse(UINT keyFlags, int x, int y);
    // The same with the cursor's screen position given.
    void OnMouseAt(UINT keyFlags, POINT client, POINT cursor);
    // The resize cursor for the position, or the one of the edges being moved; nothing over the middle,
    // for a window of fixed size or a maximized one.
    void UpdateCursor(UINT keyFlags, int x, int y);
    void UpdateCursorAt(POINT client, POINT cursor);

    // Adjusts the frame for snapping and reports the offsets applied; the base snaps nothing.
    virtual void SnapFrame(int& dx, int& dy);

    bool IsResizing() const { return m_resizing; }
    // ResizeEdge flags of the edges being moved.
    unsigned GetEdges() const { return m_edges; }
    const RECT& GetFrame() const { return m_frame; }
    CBaseWnd* GetWindow() const { return m_window; }
    void SetFixedWidth(bool on) { m_fixedWidth = on; }
    void SetFixedHeight(bool on) { m_fixedHeight = on; }
    bool IsFixedWidth() const { return m_fixedWidth; }
    bool IsFixedHeight() const { return m_fixedHeight; }
    void SetMinSize(int width, int height) {
        m_minWidth = width;
        m_minHeight = height;
    }
    int GetMinWidth() const { return m_minWidth; }
    int GetMinHeight() const { return m_minHeight; }
    bool IsSnapping() const { return m_snapping; }
    void SetSnapping(bool on) { m_snapping = on; }

protected:
    void BeginResize(POINT client, POINT cursor);
    void TrackResize(POINT cursor);
    void EndResize();
    // Drawn twice, a frame is gone again.
    static void DrawXorFrame(const RECT& frame);
    void ShowCursorFor(unsigned edges);
    // The flags of the area at the client point, else 0.
    unsigned AreaEdgesAt(POINT client) const;

    std::vector<ResizeArea> m_areas;
    bool m_fixedWidth = false;
    bool m_fixedHeight = false;
    bool m_resizing = false;
    unsigned m_edges = 0;
    RECT m_frame = {};
    POINT m_lastCursor = {0, 0};
    bool m_snapping = true;
    CBaseWnd* m_window = nullptr;
    int m_minWidth = 0;
    int m_minHeight = 0;
    // Indexed by ResizeCursorKind; the arrow takes the place of "none".
    CCursor m_cursors[5];
};
