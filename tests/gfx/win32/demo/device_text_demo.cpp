// Shows Latin, Cyrillic and CJK text drawn by both devices, plain and outlined, and the glyph cache's
// coverage for the same text through both back ends, in a window that stays up for a few seconds.
//   device_text_demo.exe [seconds]

#include <windows.h>

#include <cwchar>
#include <string>

#include "gfx/raw_glyph_set.h"
#include "gfx/win32/dib_canvas.h"
#include "gfx/win32/gdi_graphics.h"
#include "gfx/win32/graphics_factory.h"
#include "demo_window.h"

namespace {

const wchar_t kText[] = L"Lyrics \x0422\x0435\x043A\x0441\x0442 \x6B4C\x8BCD \x03A3\x03BF\x03C6\x03AF\x03B1";
constexpr int kWidth = 760, kHeight = 420;

// Filled by the setup lambda in wmain; Paint and PasteGlyphs both read it, so devices and glyph
// cache work from the same font.
CTSFont g_font;

// Glyph coverage pasted as grey over the canvas, without any text drawing of its own.
void PasteGlyphs(CRawGraph& canvas, int x, int y, bool antialias) {
    // Chooses the back end before the glyph set is fetched, so the two calls in Paint show GDI and
    // GDI+ coverage in turn.
    GfxRaw::SetAntialias(antialias);
    GfxRaw::CRawGlyphSet* set = GfxRaw::CRawGlyphSetMgr::GetGlyphSet(g_font);
    const CRawBitmap& target = canvas.GetRawBitmap();
    for (const wchar_t* p = kText; *p; ++p) {
        // Looked up by single 16-bit unit. A unit without a glyph is skipped and does not move x.
        const GfxRaw::RawGlyph* glyph = set->GetGlyph(uint16_t(*p));
        if (!glyph)
            continue;
        // Reads g_font.size + 2 rows of each glyph, packed at width * 4 bytes a row; the pixel
        // buffer has to be at least that large.
        for (int row = 0; row < g_font.size + 2; ++row)
            for (int column = 0; column < glyph->width; ++column) {
                const int tx = x + column, ty = y + row;
                // Pixels are written straight to memory, past the canvas clip, so each one is
                // checked against the bitmap here.
                if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height)
                    continue;
                const uint8_t* src = glyph->pixels.get() + (row * glyph->width + column) * 4;
                uint8_t* dst = target.GetPixelPtr(tx, ty);
                // Keeps the brighter value per channel, so empty coverage leaves the background
                // and overlapping glyph boxes do not erase each other: over a blue of 48, coverage
                // 0 leaves 48 and 200 gives 200.
                for (int c = 0; c < 3; ++c)
                    dst[c] = uint8_t(dst[c] > src[c] ? dst[c] : src[c]);
            }
        x += glyph->advance;
    }
    // Gives back the set obtained from GetGlyphSet; its glyphs are no longer used after this.
    set->Release();
}

void Paint(HDC dc) {
    ITSGraphicsBase* screen = CreateGraphics(dc, kGraphicsGdi);
    CRawGraph canvas;
    if (CreateCanvas(canvas, kWidth, kHeight, screen, 24)) {
        canvas.FillRect(nullptr, ColorAlpha(RGB(24, 32, 48)), 1);
        // A context on the canvas's own pixels: what the devices draw through it ends up in the
        // bitmap that PasteGlyphs writes to.
        HDC memory = GetCanvasDC(canvas);
        const wchar_t* labels[] = {L"GDI", L"GDI outlined", L"GDI+", L"GDI+ outlined"};
        for (int i = 0; i < 4; ++i) {
            // Rows 0 and 1 use GDI, 2 and 3 GDI+; odd rows are outlined. They start at y 10, 70,
            // 130 and 190, above the glyph rows at 250 and 320.
            ITSGraphicsBase* device = CreateGraphics(memory, i < 2 ? kGraphicsGdi : kGraphicsGdiplus);
            device->SetFont(&g_font);
            device->SetBkTransparent(true);
            device->SetTextColor(ColorAlpha(RGB(255, 255, 255)));
            const int y = 10 + i * 60;
            device->TextOut(10, y, labels[i], -1);
            if (i % 2 == 0)
                device->TextOut(190, y, kText, -1);
            else
                device->TextOutOutlined(190, y, kText, -1, ColorAlpha(RGB(255, 230, 120)),
                                        ColorAlpha(RGB(200, 0, 0)));
            ReleaseGraphics(device);
        }
        ITSGraphicsBase* label = CreateGraphics(memory, kGraphicsGdi);
        label->SetFont(&g_font);
        label->SetBkTransparent(true);
        label->SetTextColor(ColorAlpha(RGB(160, 200, 255)));
        label->TextOut(10, 250, L"glyphs, GDI", -1);
        label->TextOut(10, 320, L"glyphs, GDI+", -1);
        ReleaseGraphics(label);
        // GDI may still hold queued drawing, and PasteGlyphs reads and writes the pixels directly,
        // so the queue has to be emptied first.
        GdiFlush();
        PasteGlyphs(canvas, 190, 250, false);
        PasteGlyphs(canvas, 190, 320, true);
        canvas.BitBltTo(screen, 0, 0, kWidth, kHeight, 0, 0);
    }
    ReleaseGraphics(screen);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // The font is created in setup because the first WM_PAINT already draws with it.
    return RunDemoWindow(argc, argv, L"Device text", kWidth, kHeight, Paint,
                         [] { g_font.Create(L"Tahoma", L"WenQuanYi Micro Hei", 26, 400, 0, 0); });
}
