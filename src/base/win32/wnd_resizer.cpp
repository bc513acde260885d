#include "base/win32/wnd_resizer.h"

#include "base/win32/base_wnd.h"
#include "base/win32/drag_geometry.h"
#include "base/win32/handle_owner.h"

void DrawFrameRect(HDC dc, int left, int top, int right, int bottom) {
    MoveToEx(dc, left, bottom, nullptr);
    LineTo(dc, left, top);
    LineTo(dc, right, top);
    LineTo(dc, right, bottom);
    LineTo(dc, left, bottom);
}

void CWndResizer::Init(CBaseWnd* window) {
    m_window = window;
    static const wchar_t* const ids[] = {IDC_ARROW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS};
    for (int i = 0; i < 5; ++i)
        m_cursors[i].LoadStandard(ids[i]);
}

void CWndResizer::SetArea(int id, unsigned edges, const RECT& clientRect) {
    if (id != -1) {
        for (ResizeArea& area : m_areas) {
            if (area.id == id) {
                area.edges = edges;
                area.rect = clientRect;
                return;
            }
        }
    }
    m_areas.push_back({id, edges, clientRect});
}

void CWndResizer::RemoveArea(int id) {
    if (id == -1)
        return;
    for (auto it = m_areas.begin(); it != m_areas.end(); ++it) {
        if (it->id == id) {
            m_areas.erase(it);
            return;
        }
    }
}

bool CWndResizer::HitTestArea(POINT client, ResizeArea* out) const {
    for (const ResizeArea& area : m_areas) {
        if (PtInRect(&area.rect, client)) {
            if (out)
                *out = area;
            return true;
        }
    }
    return false;
}

unsigned CWndResizer::AreaEdgesAt(POINT client) const {
    ResizeArea area;
    return HitTestArea(client, &area) ? area.edges : 0;
}

void CWndResizer::OnMouse(UINT keyFlags, int x, int y) {
    POINT cursor;
    if (GetCursorScreenPos(cursor))
        OnMouseAt(keyFlags, {x, y}, cursor);
}

void CWndResizer::OnMouseAt(UINT keyFlags, POINT client, POINT cursor) {
    if ((m_fixedWidth && m_fixedHeight) || !m_window)
        return;
    if (keyFlags & MK_LBUTTON) {
        if (!m_resizing)
            BeginResize(client, cursor);
        else
            TrackResize(cursor);
    } else if (m_resizing) {
        EndResize();
        ApplyCursor(m_cursors[kResizeCursorNone]);
    }
}

void CWndResizer::BeginResize(POINT client, POINT cursor) {
    if (IsZoomed(m_window->GetHwnd()))
        return;
    m_lastCursor = cursor;
    if (!m_window->GetWindowRect(m_frame))
        return;
    m_edges = PickResizeEdges(m_frame, cursor, AreaEdgesAt(client), m_fixedWidth, m_fixedHeight);
    m_resizing = m_edges != 0;
    if (m_resizing) {
        DrawXorFrame(m_frame);
        m_window->SetCapture();
        LockWindowUpdate(m_window->GetHwnd());
    }
    UpdateCursorAt(client, cursor);
}

void CWndResizer::TrackResize(POINT cursor) {
    if (cursor.x == m_lastCursor.x && cursor.y == m_lastCursor.y)
        return;
    const RECT previous = m_frame;
    const POINT step = StepResizeFrame(m_frame, m_edges, cursor.x - m_lastCursor.x, cursor.y - m_lastCursor.y,
                                       m_minWidth, m_minHeight);
    // An axis held at the minimum keeps its last cursor, so the edge moves again only once the cursor
    // is back where the limit was reached.
    if (step.x != 0)
        m_lastCursor.x = cursor.x;
    if (step.y != 0)
        m_lastCursor.y = cursor.y;
    if (m_snapping) {
        int sx = 0, sy = 0;
        SnapFrame(sx, sy);
        m_lastCursor.x += sx;
        m_lastCursor.y += sy;
    }
    if (!EqualRect(&previous, &m_frame)) {
        DrawXorFrame(previous);
        DrawXorFrame(m_frame);
    }
    ShowCursorFor(m_edges);
}

void CWndResizer::EndResize() {
    m_resizing = false;
    m_edges = 0;
    DrawXorFrame(m_frame);
    if (m_window->HasCapture())
        ReleaseCapture();
    LockWindowUpdate(nullptr);
    RECT current;
    if (m_window->GetWindowRect(current) && !EqualRect(&current, &m_frame))
        m_window->MoveWindowScreen(m_frame.left, m_frame.top, m_frame.right - m_frame.left,
                                   m_frame.bottom - m_frame.top, true);
}

void CWndResizer::SnapFrame(int& dx, int& dy) {
    dx = dy = 0;
}

void CWndResizer::UpdateCursor(UINT, int x, int y) {
    POINT cursor;
    if (GetCursorScreenPos(cursor))
        UpdateCursorAt({x, y}, cursor);
}

void CWndResizer::UpdateCursorAt(POINT client, POINT cursor) {
    if ((m_fixedWidth && m_fixedHeight) || !m_window || IsZoomed(m_window->GetHwnd()))
        return;
    if (m_resizing) {
        ShowCursorFor(m_edges);
        return;
    }
    RECT rect;
    if (m_window->GetWindowRect(rect))
        ShowCursorFor(HoverResizeEdges(rect, cursor, AreaEdgesAt(client), m_fixedWidth, m_fixedHeight));
}

void CWndResizer::ShowCursorFor(unsigned edges) {
    const ResizeCursorKind kind = ResizeCursorFor(edges);
    if (kind != kResizeCursorNone)
        ApplyCursor(m_cursors[kind]);
}

void CWndResizer::DrawXorFrame(const RECT& frame) {
    HDC screen = GetDC(nullptr);
    if (!screen)
        return;
    {
        CSelectGuard brush(screen, GetStockObject(NULL_BRUSH));
        CSelectGuard pen(screen, GetStockObject(WHITE_PEN));
        const int mode = SetROP2(screen, R2_XORPEN);
        DrawFrameRect(screen, frame.left, frame.top, frame.right, frame.bottom);
        SetROP2(screen, mode);
    }
    ReleaseDC(nullptr, screen);
}
