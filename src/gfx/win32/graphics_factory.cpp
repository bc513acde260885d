/*
 * Makes the drawing device for a context by mode, and gives the window framework a table of
 * functions to create a device, release it and ask for its context.
 */
#include "gfx/win32/graphics_factory.h"

#include "base/win32/graphics_hook.h"
#include "gfx/win32/gdi_graphics.h"
#include "gfx/win32/gdiplus_graphics.h"

ITSGraphicsBase* CreateGraphics(HDC dc, int mode) {
    if (mode == kGraphicsGdiplus) {
        auto* graphics = new CGdiplusGraphics;
        graphics->Attach(dc);
        return graphics;
    }
    auto* graphics = new CGdiGraphics;
    graphics->Attach(dc);
    return graphics;
}

void ReleaseGraphics(ITSGraphicsBase* graphics) {
    delete graphics;
}

void RegisterGraphicsBackEnd() {
    // Static, so that the address passed on stays valid after this function returns.
    static const GraphicsBackEnd backEnd = {
        &CreateGraphics,
        &ReleaseGraphics,
        [](ITSGraphicsBase* graphics) { return graphics ? graphics->GetDC() : HDC(nullptr); },
    };
    SetGraphicsBackEnd(&backEnd);
}
