#pragma once

// A hidden window per process by which another process finds the library, asks whether it runs, and
// starts it (WM_USER+1 with kNotifyStartRequest or kNotifyIsRunning).

#include <windows.h>

inline constexpr const wchar_t* kNotifyWndClass = L"TSNotifyWnd";
inline constexpr UINT kNotifyWndMessage = WM_USER + 1;
inline constexpr WPARAM kNotifyStartRequest = 100;
inline constexpr WPARAM kNotifyIsRunning = 101;

// Once per module; no class styles, arrow cursor, window-colour background.
bool RegisterNotifyWndClass(HINSTANCE module);
// Hidden popup of 1 x 1 at 0,0 without parent, titled "TSNotifyWnd".
HWND CreateNotifyWnd(HINSTANCE module);
// The window goes, and so does its class, so that a library loaded again registers its own procedure.
void DestroyNotifyWnd();
HWND GetNotifyWnd();
LRESULT CALLBACK NotifyWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
