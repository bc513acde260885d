#include "gfx/win32/gdi_glyph_builder.h"

#include <windows.h>

#include <cstring>

#include "base/win32/handle_owner.h"

namespace GfxRaw {

namespace {

using CDcOwner = CHandleOwner<HDC, &::DeleteDC>;
using CBitmapOwner = CHandleOwner<HBITMAP, &::DeleteObject>;

CFontOwner MakeFont(const std::wstring& face, const CFontInfo& font) {
    const BYTE quality = GetAntialias() ? ANTIALIASED_QUALITY : CLEARTYPE_QUALITY;
    return CFontOwner(CreateFontW(font.size, 0, 0, 0, font.weight, font.italic, font.underline, FALSE,
                                  DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS, quality, 0x10,
                                  face.empty() ? L"Tahoma" : face.c_str()));
}

class CGdiGlyphBuilder : public CRawGlyphBuilder {
public:
    ~CGdiGlyphBuilder() override { Reset(); }

    void SetFont(const CFontInfo& font) override {
        if (m_dc && m_font.IsEqual(font))
            return;
        Reset();
        m_font.Assign(font);
        if (font.size < 1 || font.size > 199)
            return;
        m_cellWidth = 2 * font.size + 4;
        m_rows = font.size + 2;
        m_rowBytes = (m_cellWidth * 3 + 3) & ~3;

        HDC screen = GetDC(nullptr);
        CDcOwner dc(CreateCompatibleDC(screen));
        ReleaseDC(nullptr, screen);
        if (!dc)
            return;
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_cellWidth;
        info.bmiHeader.biHeight = m_rows; // bottom-up
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 24;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        CBitmapOwner cell(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_latin = MakeFont(font.faceName, font);
        if (font.otherFaceName != font.faceName)
            m_other = MakeFont(font.otherFaceName, font);
        if (!cell || !m_latin)
            return Reset();

        m_oldBitmap = SelectObject(dc.Get(), cell.Get());
        m_oldFont = SelectObject(dc.Get(), m_latin.Get());
        SetTextColor(dc.Get(), RGB(255, 255, 255));
        SetBkColor(dc.Get(), RGB(0, 0, 0));
        SetBkMode(dc.Get(), TRANSPARENT);
        m_bits = static_cast<uint8_t*>(bits);
        m_cell = std::move(cell);
        m_dc = std::move(dc);
    }

    bool BuildGlyph(uint16_t ch, RawGlyph& out) override {
        if (!m_dc)
            return false;
        HDC dc = m_dc.Get();
        SelectObject(dc, (m_other && !UsesLatinFace(ch) ? m_other : m_latin).Get());
        const wchar_t text = wchar_t(ch);
        SIZE extent;
        if (!GetTextExtentPoint32W(dc, &text, 1, &extent) || extent.cx < 0 || extent.cx > 0x7FFD)
            return false;
        std::memset(m_bits, 0, size_t(m_rowBytes) * m_rows);
        if (!TextOutW(dc, 1, 1, &text, 1))
            return false;
        GdiFlush();

        out.code = ch;
        out.advance = int16_t(extent.cx);
        out.width = int16_t(extent.cx + 2);
        out.effect.reset();
        out.lastUsed = GlyphTicks();
        const int width = out.width;
        out.pixels.reset(new uint8_t[size_t(width) * m_rows * 4]());
        // Wider than the cell: the rest stays clear, the copy stays inside the cell.
        const int copied = width < m_cellWidth ? width : m_cellWidth;
        for (int y = 0; y < m_rows; ++y) {
            const uint8_t* src = m_bits + size_t(m_rows - 1 - y) * m_rowBytes;
            uint8_t* dst = out.pixels.get() + size_t(y) * width * 4;
            for (int x = 0; x < copied; ++x, src += 3, dst += 4) {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
                dst[3] = uint8_t((3 * src[2] + 6 * src[1] + src[0] + 5) / 10);
            }
        }
        return true;
    }

    void Reset() override {
        if (m_dc) {
            SelectObject(m_dc.Get(), m_oldFont);
            SelectObject(m_dc.Get(), m_oldBitmap);
        }
        m_dc.Reset();
        m_cell.Reset();
        m_latin.Reset();
        m_other.Reset();
        m_bits = nullptr;
    }

private:
    CFontInfo m_font;
    CDcOwner m_dc;
    CBitmapOwner m_cell;
    CFontOwner m_latin;
    CFontOwner m_other; // none when both faces are the same
    HGDIOBJ m_oldBitmap = nullptr;
    HGDIOBJ m_oldFont = nullptr;
    uint8_t* m_bits = nullptr;
    int m_cellWidth = 0;
    int m_rows = 0;
    int m_rowBytes = 0;
};

} // namespace

bool UsesLatinFace(uint16_t ch) {
    return ch < 0x0300 || (ch >= 0x0400 && ch < 0x0530);
}

std::unique_ptr<CRawGlyphBuilder> MakeGdiGlyphBuilder() {
    return std::make_unique<CGdiGlyphBuilder>();
}

void UseGdiGlyphBuilder() {
    SetGlyphBuilderFactory(&MakeGdiGlyphBuilder);
}

} // namespace GfxRaw
