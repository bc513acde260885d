#pragma once

#include <windows.h>

class CTextBufW;

// 0 Windows 95, 1 NT 4.0, 2 Windows 98, 3 Windows Me, 4 another 9x 4.x, 5 NT 3.51, 6 Windows 2000,
// 7 XP, 8 anything later or of another major version, 9 unknown (or GetVersionExW failed).
int GetOSVersionClass();
// The class of a given platform id and version.
int ClassifyOSVersion(unsigned long platformId, unsigned long major, unsigned long minor);
// Classes 0 to 4.
bool IsPreWin2000();

// The module's path cut after its last '\' (kept). False when the path holds no '\'.
bool GetModuleDirectory(wchar_t dest[MAX_PATH], HMODULE module);

// The full rectangle of the monitor that holds `rect`. When monitors cannot be asked (old systems, no
// monitor holds the rectangle) it is the primary screen at 0, 0 and the result is false.
bool GetMonitorRect(const RECT& rect, RECT* out);
// Centres the window on the monitor of its current position; size, Z order and activation stay.
void CenterWindowOnMonitor(HWND window);

// Puts the text on the clipboard as CF_UNICODETEXT.
bool SetClipboardText(const wchar_t* text);
// CF_UNICODETEXT, else CF_TEXT in the system code page; false when neither is there.
bool GetClipboardText(CTextBufW& out);
