#pragma once

#include <windows.h>

// Style changes of any window, ours or not.

bool IsTopmostWindow(HWND window);
// Sets or clears WS_EX_TOPMOST and moves the window into or out of the top-most band.
void SetTopmostWindow(HWND window, bool on);
// Restores, shows and raises the window and makes it the foreground window; the system's foreground
// lock time-out is as it was afterwards.
void BringWindowToFront(HWND window);
// The window leaves the task bar; false when it already was a tool window.
bool SetToolWindowStyle(HWND window);
// Back into the task bar; false when it was no tool window.
bool SetAppWindowStyle(HWND window);
bool IsToolWindowStyle(HWND window);
bool IsWin2000OrLater();
bool IsChildWindowStyle(HWND window);
bool HasCaptionStyle(HWND window);
void RemoveCaptionStyle(HWND window);
void AddCaptionStyle(HWND window);
// MoveWindow from screen coordinates, also for a child window; a captioned window keeps its frame.
bool MoveWindowToScreenPos(HWND window, int x, int y, int cx, int cy, bool repaint);

// The functions below are looked up at run time so that the library loads where the system lacks them:
// 0 means "not available".

// AlphaBlend from Msimg32.dll, else a plain StretchBlt (the blend is then ignored).
BOOL AlphaBlendOrStretch(HDC dest, int x, int y, int cx, int cy, HDC source, int sx, int sy, int scx, int scy,
                         BLENDFUNCTION blend);
// Adds WS_EX_LAYERED, then SetLayeredWindowAttributes.
BOOL SetLayeredAttributes(HWND window, COLORREF colourKey, BYTE alpha, DWORD flags);
// UpdateLayeredWindow; the style is left alone.
BOOL UpdateLayeredWnd(HWND window, HDC dest, POINT* position, SIZE* size, HDC source, POINT* sourcePoint,
                      COLORREF colourKey, BLENDFUNCTION* blend, DWORD flags);
void ClearLayeredStyle(HWND window);
