#pragma once

// The canvas font: draws text by blending cached glyph bitmaps onto a 32-bit pre-multiplied canvas, in
// one colour, from one or two tiled 24-bit fill images or an image mixed with a colour, optionally with
// a glow or outline behind every glyph. Coordinates are device coordinates (the canvas adds its origin
// before it calls). Characters without a glyph neither draw nor advance. Drawing cached text allocates
// nothing.

#include <cstdint>
#include <string>

#include "base/color_alpha.h"
#include "base/font_info.h"
#include "base/win_names.h"
#include "gfx/rect.h"

class CRawGraph;
class CRawImage;

namespace GfxRaw {
class CRawGlyphSet;
struct RawGlyph;
} // namespace GfxRaw

// DrawText flags (the Windows values where one exists); other bits are ignored.
enum : uint32_t {
    kTextCenter = 0x1,
    kTextRight = 0x2,
    kTextVCenter = 0x4,
    kTextBottom = 0x8,
    kTextNoClip = 0x100,
    kTextEndEllipsis = 0x8000,
    kTextPrefix = 0x2000000,
};

// The default effect: a blurred glow. Any other mode is a one-pixel outline.
constexpr int32_t kEffectGlow = 2;

class CRawBmpFont {
public:
    CRawBmpFont() = default;
    CRawBmpFont(const CRawBmpFont&) = delete;
    CRawBmpFont& operator=(const CRawBmpFont&) = delete;
    virtual ~CRawBmpFont();

    // Binds the shared glyph set of the font; true at once when already bound to an equal one.
    virtual bool Create(const CFontInfo& font);
    virtual bool Create(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t size, int32_t weight,
                        uint8_t italic, uint8_t underline);
    virtual void Destroy();

    bool IsBound() const { return m_glyphSet != nullptr; }
    GfxRaw::CRawGlyphSet* GetGlyphSet() const { return m_glyphSet; }
    // Font size + 2, or 0 when unbound.
    int32_t GetGlyphHeight() const;
    // The font size, or 0 when unbound.
    int32_t GetSize() const;

    // Fill images are borrowed and must be 24-bit; the caller keeps them alive while they are set.
    void SetFillNone();
    void SetFillImage(CRawImage* image);
    void SetFillImages(CRawImage* image1, CRawImage* image2, int32_t weight1, int32_t weight2);
    // The colour gets 255 minus the image weight; colourWeight is only stored.
    void SetFillImageColor(CRawImage* image, int32_t imageWeight, const ColorAlpha* colour,
                           int32_t colourWeight);
    void SetEffectMode(int32_t mode) { m_effectMode = mode; }
    int32_t GetEffectMode() const { return m_effectMode; }

    // Sum of the advances of the characters that have a glyph.
    int32_t GetTextWidth(const wchar_t* text, int32_t length);

    // Lengths of -1 mean NUL-terminated texts.
    // A run with its top-left glyph cell at (x, y); only the columns from x + startOffset to
    // x + visibleWidth, inside the canvas clip, are drawn. Only the colour's COLORREF is read.
    bool TextOut(const ColorAlpha* colour, const wchar_t* text, CRawGraph* canvas, int32_t x, int32_t y,
                 int32_t visibleWidth, int32_t startOffset, int32_t length);
    bool TextOutEffect(const ColorAlpha* textColour, const ColorAlpha* effectColour, CRawGraph* canvas,
                       int32_t x, int32_t y, int32_t visibleWidth, int32_t startOffset, const wchar_t* text,
                       int32_t length);
    // Aligned, cut with an ellipsis and with an underlined mnemonic by the flags above; false when unbound.
    bool DrawText(CRawGraph* canvas, const CRect& rect, const ColorAlpha* colour, const wchar_t* text,
                  int32_t length, uint32_t flags);
    bool DrawTextEffect(CRawGraph* canvas, const CRect& rect, const ColorAlpha* textColour,
                        const ColorAlpha* effectColour, const wchar_t* text, int32_t length, uint32_t flags);

    struct Alignment {
        int32_t x = 0;
        int32_t y = 0;
        int32_t visibleWidth = 0;
        int32_t startOffset = 0;
    };
    Alignment AlignText(const wchar_t* text, int32_t length, uint32_t flags, const CRect& rect);
    // True, with the cut text in out, when the text is wider than maxWidth.
    bool MakeEllipsisText(const wchar_t* text, int32_t length, int32_t maxWidth, std::wstring& out);
    // Finds the first '&' among the first length characters; out is those characters without it.
    bool StripPrefix(const wchar_t* text, int32_t length, std::wstring& out, int32_t& prefixWidth,
                     int32_t& underlineWidth);
    // Makes the glyph's effect bitmap: (width + 4) x (h + 4), the glyph at (2, 2).
    static void MakeGlyphEffect(GfxRaw::RawGlyph& glyph, int32_t h, int32_t mode);

private:
    GfxRaw::CRawGlyphSet* m_glyphSet = nullptr;
    CRawImage* m_fillImage = nullptr;
    CRawImage* m_fillImage2 = nullptr;
    ColorAlpha m_fillColor;
    int32_t m_fillWeight = 255;
    int32_t m_fillWeight2 = 255;
    int32_t m_fillKind = 0;
    int32_t m_effectMode = kEffectGlow;
};
