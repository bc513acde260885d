#pragma once

// The plain GDI drawing device. Text is drawn in runs of one script, each with its own face (the Latin
// face or the face for other scripts); the fonts are made once per run key and kept until the font
// description changes. What the device selects into the context is put back by Detach.

#include "gfx/win32/gdi_device.h"
#include "gfx/win32/run_fonts.h"

class CGdiGraphics : public CGdiDevice {
public:
    CGdiGraphics() : CGdiDevice(kGraphicsGdi) {}
    ~CGdiGraphics() override { Detach(); }

    bool Attach(HDC dc);
    // Selects back the font, clip and pen the device replaced and forgets the context.
    virtual void Detach();

    bool TextOut(int x, int y, const wchar_t* text, int len) override;
    bool DrawText(const wchar_t* text, int len, const RECT& rect) override;
    // One DrawTextW with the Latin face, without runs.
    bool DrawTextEx(const wchar_t* text, int len, const RECT& rect, UINT flags) override;
    bool GetTextExtent(const wchar_t* text, int len, SIZE* size) override;

    bool SetTextColor(const ColorAlpha& colour) override;
    bool SetTextColor2(const ColorAlpha& colour) override { return SetTextColor(colour); }

    bool GetClipBox(RECT* rect) override;
    // The first call saves the clip there was; RestoreClip puts it back however many calls followed.
    bool SetClipRect(const RECT& rect) override;
    void RestoreClip() override;

    void SetFont(CTSFont* font) override;
    // Without runs the Latin face is selected into the context and used for all text.
    void SetCharsetRuns(bool runs) override;

    // The font of a run key (for tests and the glyph renderer); made on first use.
    HFONT RunFont(uint8_t key);

private:
    static void DeleteFont(HFONT font) { DeleteObject(font); }

    // Selects the Latin font into the context when drawing without runs.
    void SelectLatinFont();
    // Calls step(run text, run length) with the run's font selected; step returns false to stop.
    template <class Step>
    void ForEachRun(const wchar_t* text, int len, Step&& step);

    CRunFonts<HFONT, &CGdiGraphics::DeleteFont> m_fonts;
    HGDIOBJ m_savedFont = nullptr;
    // -1 nothing saved, 0 there was no clip region, 1 m_savedClip holds it.
    int m_clipState = -1;
    CRegionOwner m_savedClip;
};
