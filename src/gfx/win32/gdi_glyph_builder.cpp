/*
 * Turns single characters into coverage bitmaps by drawing them with a device and reading the
 * pixels back. SetFont prepares a cell canvas and a device on its context; BuildGlyph then clears
 * the cell, draws one character and copies it out, and fails until a font has been set
 * successfully. The device refers to both the font and the cell's context, so Reset runs before
 * either is replaced.
 */
#include "gfx/win32/gdi_glyph_builder.h"

#include <windows.h>

#include <cstring>

#include "base/profile.h"
#include "base/strings.h"
#include "base/win32/graphics_base.h"
#include "gfx/win32/dib_canvas.h"
#include "gfx/win32/gdi_graphics.h"
#include "gfx/win32/graphics_factory.h"

namespace GfxRaw {

namespace {

struct ReleaseDevice {
    void operator()(ITSGraphicsBase* device) const { ReleaseGraphics(device); }
};

class CDeviceGlyphBuilder : public CRawGlyphBuilder {
public:
    ~CDeviceGlyphBuilder() override { Reset(); }

    void SetFont(const CFontInfo& font) override {
        // A font whose setup failed leaves m_device null, so asking for it again retries instead
        // of returning here.
        if (m_device && m_font.IsEqual(font))
            return;
        Reset();
        m_font.Create(font);
        if (!m_font.IsValid())
            return;
        // A font of size 12 gets a cell of 28 by 14 pixels.
        m_cellWidth = 2 * font.size + 4;
        m_rows = font.size + 2;

        HDC screen = ::GetDC(nullptr);
        CGdiGraphics screenDevice;
        screenDevice.Attach(screen);
        const bool made = CreateCanvas(m_cell, m_cellWidth, m_rows, &screenDevice, 24);
        // Detached first, while the screen's context is still valid, so that the device does not
        // touch it after its release.
        screenDevice.Detach();
        ReleaseDC(nullptr, screen);
        if (!made)
            return;
        m_device.reset(CreateGraphics(GetCanvasDC(m_cell), GetAntialias() ? kGraphicsGdiplus : kGraphicsGdi));
        m_device->SetFont(&m_font);
        m_device->SetTextColor(ColorAlpha(0xFFFFFF, 255));
        m_device->SetBkColor(ColorAlpha(0, 255));
    }

    bool BuildGlyph(uint16_t ch, RawGlyph& out) override {
        if (!m_device)
            return false;
        const wchar_t text = wchar_t(ch);
        SIZE extent;
        // The width stored below is the extent plus 2 in an int16_t: 0x7FFD + 2 is 0x7FFF, the
        // largest value that fits. Failures here and at TextOut leave out untouched.
        if (!m_device->GetTextExtent(&text, 1, &extent) || extent.cx < 0 || extent.cx > 0x7FFD)
            return false;
        const CRawBitmap& cell = m_cell.GetRawBitmap();
        // Text still batched from an earlier glyph could otherwise land after the cell is cleared.
        GdiFlush();
        std::memset(cell.bits, 0, cell.GetDataSize());
        // Drawing at (1, 1) leaves a pixel of margin at the left and top; the extra 2 in the width
        // covers both sides.
        if (!m_device->TextOut(1, 1, &text, 1))
            return false;
        GdiFlush();

        out.code = ch;
        out.advance = int16_t(extent.cx);
        out.width = int16_t(extent.cx + 2);
        out.effect.reset();
        out.lastUsed = GlyphTicks();
        const int width = out.width;
        // The buffer starts zeroed, so columns wider than the cell stay empty.
        out.pixels.reset(new uint8_t[size_t(width) * m_rows * 4]());
        const int copied = width < m_cellWidth ? width : m_cellWidth;
        for (int y = 0; y < m_rows; ++y) {
            const uint8_t* src = cell.GetRowPtr(y);
            uint8_t* dst = out.pixels.get() + size_t(y) * width * 4;
            for (int x = 0; x < copied; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                // Coverage is a rounded weighted brightness of the blue, green and red bytes. Full
                // white gives (765 + 1530 + 255 + 5) / 10 = 255, and black gives 0.
                dst[3] = uint8_t((3 * src[2] + 6 * src[1] + src[0] + 5) / 10);
            }
        }
        return true;
    }

    void Reset() override {
        // The device puts back what it selected while the cell's context still exists.
        m_device.reset();
        m_cell.Destroy();
    }

private:
    CTSFont m_font;
    std::unique_ptr<ITSGraphicsBase, ReleaseDevice> m_device;
    CRawGraph m_cell;
    int m_cellWidth = 0;
    int m_rows = 0;
};

} // namespace

std::unique_ptr<CRawGlyphBuilder> MakeGdiGlyphBuilder() {
    return std::make_unique<CDeviceGlyphBuilder>();
}

void UseGdiGlyphBuilder() {
    SetGlyphBuilderFactory(&MakeGdiGlyphBuilder);
}

void LoadAntialiasSetting() {
    const std::wstring value = GetProfileWString(L"Tunestrand", L"Antialias");
    SetAntialias(StrEqualNoCase(value.c_str(), L"TRUE") || value == L"1");
}

} // namespace GfxRaw
