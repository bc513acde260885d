#include "base/win32/window_styles.h"

namespace {

LONG_PTR ExStyle(HWND window) {
    return GetWindowLongPtrW(window, GWL_EXSTYLE);
}

void SetExStyle(HWND window, LONG_PTR style) {
    SetWindowLongPtrW(window, GWL_EXSTYLE, style);
}

// An entry point of a system library, looked up on every call so that a missing one only disables its
// feature.
template <class Function>
Function FindEntry(const wchar_t* library, const char* name, bool load) {
    HMODULE module = GetModuleHandleW(library);
    if (!module && load)
        module = LoadLibraryW(library);
    if (!module)
        return nullptr;
    // Through the generic function type, which converts to any other without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

void ShowFrameChange(HWND window) {
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The shell sees a change of the task-bar styles only while the window is hidden.
bool ChangeTaskBarStyle(HWND window, bool toTool) {
    const LONG_PTR style = ExStyle(window);
    if (((style & WS_EX_TOOLWINDOW) != 0) == toTool)
        return false;
    const LONG_PTR remove = toTool ? WS_EX_APPWINDOW : WS_EX_PALETTEWINDOW;
    const LONG_PTR add = toTool ? WS_EX_TOOLWINDOW : WS_EX_APPWINDOW;
    ShowWindow(window, SW_HIDE);
    SetExStyle(window, (style & ~remove) | add);
    ShowWindow(window, SW_SHOW);
    return true;
}

} // namespace

bool IsTopmostWindow(HWND window) {
    return (ExStyle(window) & WS_EX_TOPMOST) != 0;
}

void SetTopmostWindow(HWND window, bool on) {
    const LONG_PTR style = ExStyle(window);
    SetExStyle(window, on ? (style | WS_EX_TOPMOST) : (style & ~static_cast<LONG_PTR>(WS_EX_TOPMOST)));
    SetWindowPos(window, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

void BringWindowToFront(HWND window) {
    SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
    ShowWindow(window, SW_SHOW);
    if (!IsTopmostWindow(window)) {
        SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    }
    // The system would refuse us the foreground while the user works elsewhere; lift the lock for the
    // call and put it back.
    DWORD timeout = 0;
    SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, nullptr, SPIF_SENDCHANGE);
    if (GetForegroundWindow() != window)
        SetForegroundWindow(window);
    if (IsWindowEnabled(window))
        SetActiveWindow(window);
    SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0,
                          reinterpret_cast<void*>(static_cast<UINT_PTR>(timeout)), SPIF_SENDCHANGE);
}

bool SetToolWindowStyle(HWND window) {
    return ChangeTaskBarStyle(window, true);
}

bool SetAppWindowStyle(HWND window) {
    return ChangeTaskBarStyle(window, false);
}

bool IsToolWindowStyle(HWND window) {
    return (ExStyle(window) & WS_EX_TOOLWINDOW) != 0;
}

bool IsWin2000OrLater() {
    OSVERSIONINFOW info = {sizeof(info)};
    return GetVersionExW(&info) && info.dwMajorVersion >= 5;
}

bool IsChildWindowStyle(HWND window) {
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CHILD) != 0;
}

bool HasCaptionStyle(HWND window) {
    return (GetWindowLongPtrW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

void RemoveCaptionStyle(HWND window) {
    SetWindowLongPtrW(window, GWL_STYLE,
                      GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_CAPTION));
    ShowFrameChange(window);
}

void AddCaptionStyle(HWND window) {
    if (HasCaptionStyle(window))
        return;
    SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) | WS_CAPTION);
    ShowFrameChange(window);
}

bool MoveWindowToScreenPos(HWND window, int x, int y, int cx, int cy, bool repaint) {
    HWND parent = GetParent(window);
    if (IsChildWindowStyle(window) && parent) {
        POINT point = {x, y};
        ScreenToClient(parent, &point);
        x = point.x;
        y = point.y;
    }
    const bool caption = HasCaptionStyle(window);
    if (caption)
        RemoveCaptionStyle(window);
    const bool moved = MoveWindow(window, x, y, cx, cy, repaint) != 0;
    if (caption)
        AddCaptionStyle(window);
    return moved;
}

BOOL AlphaBlendOrStretch(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                         BLENDFUNCTION blend) {
    using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    if (auto alphaBlend = FindEntry<AlphaBlendFn>(L"Msimg32.dll", "AlphaBlend", true))
        return alphaBlend(dest, x, y, cx, cy, source, sx, sy, scx, scy, blend);
    return StretchBlt(dest, x, y, cx, cy, source, sx, sy, scx, scy, SRCCOPY);
}

BOOL SetLayeredAttributes(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags) {
    using SetLayeredFn = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
    SetExStyle(window, ExStyle(window) | WS_EX_LAYERED);
    auto setLayered = FindEntry<SetLayeredFn>(L"user32.dll", "SetLayeredWindowAttributes", false);
    return setLayered ? setLayered(window, colourKey, alpha, flags) : 0;
}

BOOL UpdateLayeredWnd(HWND window, HDC dest, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                      COLORREF colourKey, BLENDFUNCTION* blend, DWORD flags) {
    using UpdateLayeredFn =
        BOOL(WINAPI*)(HWND, HDC, POINT*, SIZE*, HDC, POINT*, COLORREF, BLENDFUNCTION*, DWORD);
    auto update = FindEntry<UpdateLayeredFn>(L"user32.dll", "UpdateLayeredWindow", false);
    return update ? update(window, dest, position, size, source, sourcePoint, colourKey, blend, flags) : 0;
}

void ClearLayeredStyle(HWND window) {
    SetExStyle(window, ExStyle(window) & ~static_cast<LONG_PTR>(WS_EX_LAYERED));
}
