#pragma once

// The drawing device that renders text anti-aliased through GDI+ and does everything else with GDI.
// GDI+ is not linked: the library is loaded by name and its flat entry points looked up, so that the
// program runs without it (text then draws nothing and measures nothing).

#include <windows.h>

#include "gfx/win32/gdi_device.h"
#include "gfx/win32/run_fonts.h"

// Loads "Gdiplus.dll" from the system, else from the application folder; null when neither loads.
HMODULE LoadGdiplusLibrary();
// Starts GDI+ once at start; true when it answered Ok.
bool StartupGdiplus(ULONG_PTR* token);
// At stop, when GDI+ was found.
void ShutdownGdiplus(ULONG_PTR token);
// False on Windows 95 and NT 4, or when the library does not load.
bool IsGdiplusAvailable();

namespace GdiplusFlat {
struct GpGraphics;
struct GpFont;
struct GpBrush;
struct GpStringFormat;
} // namespace GdiplusFlat

class CGdiplusGraphics : public CGdiDevice {
public:
    CGdiplusGraphics() : CGdiDevice(kGraphicsGdiplus) {}
    ~CGdiplusGraphics() override;

    // False, and a device that draws no text, when GDI+ or one of its entry points is missing or a
    // call fails.
    bool Attach(HDC dc);
    bool IsReady() const { return m_ready; }

    bool TextOut(int x, int y, const wchar_t* text, int len) override;
    bool DrawText(const wchar_t* text, int len, const RECT& rect) override;
    // Of the DrawText flags only centring (DT_CENTER, DT_VCENTER) and the three ellipses count.
    bool DrawTextEx(const wchar_t* text, int len, const RECT& rect, UINT flags) override;
    // Sizes truncated to whole pixels; 0 x 0 and false when not ready.
    bool GetTextExtent(const wchar_t* text, int len, SIZE* size) override;

    // A failed brush makes the device not ready.
    bool SetTextColor(const ColorAlpha& colour) override;
    bool SetTextColor2(const ColorAlpha& colour) override { return SetTextColor(colour); }

    bool GetClipBox(RECT* rect) override;
    // RestoreClip puts back the clip there was before the first SetClipRect (none of its own).
    bool SetClipRect(const RECT& rect) override;
    void RestoreClip() override;

    // Takes the font description; no font is selected into the context.
    void SetFont(CTSFont* font) override;

    // The GDI+ font of a run key, made on first use; a face that is not installed or that GDI+ cannot
    // make is "Tahoma".
    GdiplusFlat::GpFont* RunFont(uint8_t key);

private:
    struct Layout {
        float x, y, width, height;
    };
    static void DeleteFont(GdiplusFlat::GpFont* font);

    bool Draw(const wchar_t* text, int len, Layout layout);
    bool Measure(const wchar_t* text, int len, SIZE* size);

    GdiplusFlat::GpGraphics* m_graphics = nullptr;
    GdiplusFlat::GpBrush* m_brush = nullptr;
    GdiplusFlat::GpStringFormat* m_format = nullptr;
    bool m_ready = false;
    bool m_clipSet = false;
    CRunFonts<GdiplusFlat::GpFont*, &CGdiplusGraphics::DeleteFont> m_fonts;
};
