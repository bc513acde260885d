#pragma once

// Making drawing devices for device contexts, and handing that to the window framework.

#include <windows.h>

class ITSGraphicsBase;

enum : int { kGraphicsDefault = 1 };

// Mode 3 (kGraphicsGdiplus) makes a GDI+ device, any other mode a GDI device, attached to the context.
// A GDI+ device that could not attach is returned all the same: it draws no text.
ITSGraphicsBase* CreateGraphics(HDC dc, int mode);
// Null is ignored. Before the context is released.
void ReleaseGraphics(ITSGraphicsBase* graphics);

// Windows and dialogs paint through these devices from now on; the application calls it at start.
void RegisterGraphicsBackEnd();
