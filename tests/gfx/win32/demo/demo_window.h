#pragma once

// The window both demos draw in: a client area of the given size that paint() fills on every
// WM_PAINT, kept up for some seconds, with GDI+ started and glyphs rendered through the devices.

#include <windows.h>

#include <cwchar>

#include "gfx/win32/gdi_glyph_builder.h"
#include "gfx/win32/gdiplus_graphics.h"

inline void (*g_demoPaint)(HDC dc) = nullptr;

inline LRESULT CALLBACK DemoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    g_demoPaint(dc);
    EndPaint(window, &paint);
    return 0;
}

// Runs until the seconds of argv[1] (default 5) have passed; setup() runs once GDI+ is up.
template <class Setup>
int RunDemoWindow(int argc, wchar_t** argv, const wchar_t* title, int width, int height, void (*paint)(HDC),
                  Setup setup) {
    const int seconds = argc > 1 ? _wtoi(argv[1]) : 5;
    ULONG_PTR token = 0;
    StartupGdiplus(&token);
    GfxRaw::UseGdiGlyphBuilder();
    setup();
    g_demoPaint = paint;

    WNDCLASSW wc = {};
    wc.lpfnWndProc = DemoWindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"TsGfxDemo";
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&wc);
    RECT frame = {0, 0, width, height};
    AdjustWindowRect(&frame, WS_OVERLAPPEDWINDOW, FALSE);
    HWND window = CreateWindowW(wc.lpszClassName, title, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                wc.hInstance, nullptr);
    SetTimer(window, 1, DWORD(seconds) * 1000, nullptr);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_TIMER)
            break;
        DispatchMessageW(&msg);
    }
    DestroyWindow(window);
    ShutdownGdiplus(token);
    return 0;
}
