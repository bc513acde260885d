#include "skin/skin_wnd_drag.h"

void CSkinWndDrag::Init(CBaseWnd* window, ISkinWndDragHost* host) {
    CWndDrag::Init(window);
    m_host = host;
}
void CSkinWndDrag::OnMouse(UINT keyFlags, int x, int y) {
    CWndDrag::OnMouse(keyFlags, x, y);
}
void CSkinWndDrag::OnMouseAt(UINT keyFlags, POINT cursor) {
    CWndDrag::OnMouseAt(keyFlags, cursor);
}
bool CSkinWndDrag::CalcDragOffset(int& dx, int& dy, bool move) {
    return CWndDrag::CalcDragOffset(dx, dy, move);
}
void CSkinWndDrag::UpdateGroup(bool) {}

void CSkinWndResizer::Init(CBaseWnd* window, ISkinWndDragHost* host) {
    CWndResizer::Init(window);
    m_host = host;
}
void CSkinWndResizer::SnapFrame(int& dx, int& dy) {
    dx = dy = 0;
}

bool GetTaskbarRect(RECT& rect) {
    HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr);
    return taskbar && ::GetWindowRect(taskbar, &rect);
}
