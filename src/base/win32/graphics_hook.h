#pragma once

#include <windows.h>

// The drawing device is supplied by the graphics library, which sits above the window framework: it
// registers its factory at start. Without one, windows paint with a null device.
class ITSGraphicsBase;

struct GraphicsBackEnd {
    // A device over the context; mode 1 GDI, 3 GDI+.
    ITSGraphicsBase* (*create)(HDC dc, int mode);
    // Deletes a device made by create, before its context is released.
    void (*release)(ITSGraphicsBase* graphics);
    // The context a device draws on.
    HDC (*getDC)(ITSGraphicsBase* graphics);
};

// The table must outlive every window; null unregisters.
void SetGraphicsBackEnd(const GraphicsBackEnd* backEnd);

// Null when no back end is registered or it made none.
ITSGraphicsBase* HookCreateGraphics(HDC dc, int mode);
void HookReleaseGraphics(ITSGraphicsBase* graphics);
// The context a device draws on; null for a null device or without a back end.
HDC HookGraphicsDC(ITSGraphicsBase* graphics);
