// Shows canvas text from the glyph cache: Latin, Cyrillic and CJK, plain, outlined, glowing and
// filled from a gradient image, rendered through the GDI and the GDI+ back end, in a window that stays
// up for a few seconds.
//   canvas_text_demo.exe [seconds]

#include <windows.h>

#include <cwchar>
#include <memory>

#include "gfx/raw_bmp_font.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_image.h"
#include "gfx/win32/dib_canvas.h"
#include "gfx/win32/graphics_factory.h"
#include "demo_window.h"

namespace {

const wchar_t kText[] = L"Lyrics \x0422\x0435\x043A\x0441\x0442 \x6B4C\x8BCD";
// Holds two blocks of four rows: the second starts at 10 + 4 * 54 + 14 = 240 and ends at 456.
constexpr int kWidth = 900, kHeight = 470, kRow = 54;

// Global because Paint is a plain function pointer and gets no context; wmain fills it before the
// window exists.
CRawImage g_gradient;

void DrawRows(CRawGraph& canvas, int top, bool antialias) {
    // Set before any text is drawn, and set again by each call, because the block drawn before
    // used the other back end.
    GfxRaw::SetAntialias(antialias);
    CRawBmpFont font;
    font.Create(L"Tahoma", L"WenQuanYi Micro Hei", 30, 700, 0, 0);
    CRawBmpFont label;
    label.Create(L"Tahoma", L"Tahoma", 15, 400, 0, 0);
    const wchar_t* names[] = {L"plain", L"outlined", L"glow", L"gradient"};
    for (int i = 0; i < 4; ++i) {
        const int y = top + i * kRow;
        // The canvas has one current font, so each row selects the label font and then switches
        // back to the sample font.
        canvas.SetFont(&label);
        canvas.SetTextColor(ColorAlpha(RGB(150, 170, 200)));
        canvas.TextOut(12, y + 12, antialias ? L"GDI+" : L"GDI", -1);
        canvas.TextOut(60, y + 12, names[i], -1);
        canvas.SetFont(&font);
        const ColorAlpha white(RGB(250, 250, 250)), dark(RGB(20, 30, 90)), glow(RGB(255, 160, 40));
        switch (i) {
        case 0:
            canvas.SetTextColor(white);
            canvas.TextOut(170, y, kText, -1);
            break;
        case 1:
            // The effect belongs to the font and not to the draw call, so it has to be chosen
            // before TextOutEffect.
            font.SetEffectMode(1);
            canvas.TextOutEffect(170, y, kText, -1, white, dark);
            break;
        case 2:
            font.SetEffectMode(kEffectGlow);
            canvas.TextOutEffect(170, y, kText, -1, ColorAlpha(RGB(255, 250, 230)), glow);
            break;
        case 3:
            // The font holds a pointer to the image while it draws; the fill is removed again
            // right after the row.
            font.SetFillImage(&g_gradient);
            canvas.TextOut(170, y, kText, -1);
            font.SetFillNone();
            break;
        }
    }
}

void Paint(HDC dc) {
    // Everything is drawn off screen and copied once, so the window does not show half-finished
    // rows. If the canvas cannot be created nothing is copied, but the screen device is still
    // released.
    ITSGraphicsBase* screen = CreateGraphics(dc, kGraphicsGdi);
    CRawGraph canvas;
    if (CreateCanvas(canvas, kWidth, kHeight, screen, 32)) {
        canvas.FillRect(nullptr, ColorAlpha(RGB(40, 48, 64)), 0x103);
        DrawRows(canvas, 10, false);
        DrawRows(canvas, 10 + 4 * kRow + 14, true);
        canvas.BitBltTo(screen, 0, 0, kWidth, kHeight, 0, 0);
    }
    ReleaseGraphics(screen);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    // The setup lambda runs after GDI+ has started and before the first WM_PAINT, so Paint finds
    // the gradient ready. Attach takes over the bitmap.
    return RunDemoWindow(argc, argv, L"Canvas text", kWidth, kHeight, Paint, [] {
        auto bitmap = std::make_unique<CRawBitmap>();
        bitmap->Create(64, 32, 24);
        CRect all(0, 0, 64, 32);
        const uint32_t stops[3] = {RGB(255, 240, 120), RGB(255, 120, 60), RGB(200, 40, 140)};
        RawBmpFillGradient3(bitmap.get(), &all, stops);
        g_gradient.Attach(std::move(bitmap));
    });
}
