/*
 * Draws text by blending each glyph's four-channel coverage bitmap onto a 32-bit canvas, coloured
 * by a plain colour or by tiled images. The formatted draws pass through DrawFormatted, which
 * shortens the text, removes the mnemonic mark, aligns the result and hands it to TextOut or
 * TextOutEffect. Those two narrow a copy of the canvas clip, walk the glyphs with a pen that moves
 * by each advance, and blend the visible patch of each glyph. A font must be bound with Create
 * first, because glyphs come from a reference-held glyph set. The fill settings stay on the font
 * and apply to every later draw until they are changed.
 */
#include "gfx/raw_bmp_font.h"

#include <agg_renderer_base.h> // agg_blur.h uses it without including it
#include <agg_blur.h>
#include <agg_pixfmt_rgba.h>
#include <agg_rendering_buffer.h>

#include <algorithm>
#include <new>

#include "gfx/blit_flags.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "gfx/raw_image.h"

using GfxRaw::RawGlyph;

namespace {

// One tiled fill image as a glyph blend reads it: rows and columns wrap at the bitmap's size.
struct Tile {
    // Null means there is no usable image; column may then hold any number, since nothing is read
    // through it.
    const CRawBitmap* bitmap = nullptr;
    // Bytes from one image pixel to the next, 3 or 4; 0 without an image.
    int32_t step = 0;
    // In: the column the glyph's rows start at; out: the column reached in its last row.
    int32_t column = 0;
};

// Fill images must have pixels of 24 or 32 bits (B, G, R first); any other image counts as none.
const CRawBitmap* UsableFill(const CRawImage* image) {
    // Rejecting empty bitmaps here lets the wrapping code divide by the width and read row 0
    // without further tests.
    const CRawBitmap* b = image ? image->GetBitmap() : nullptr;
    if (!b || !b->bits || b->width < 1 || b->height < 1 || (b->bpp != 24 && b->bpp != 32))
        return nullptr;
    return b;
}

Tile MakeTile(const CRawImage* image) {
    Tile t;
    t.bitmap = UsableFill(image);
    t.step = t.bitmap ? t.bitmap->bpp / 8 : 0;
    return t;
}

// What a glyph blend writes onto: the canvas pixels, the clip (device pixels, held to the bitmap) and
// the constant opacity.
struct Surface {
    CRawBitmap* bitmap;
    CRect clip;
    uint32_t opacity;
};

// Fails for a missing canvas, one without pixels, or one that is not 32 bits deep, since the blend
// steps 4 bytes per pixel and writes an alpha byte.
bool GetSurface(CRawGraph* canvas, Surface& out) {
    if (!canvas || !canvas->HasPixels() || canvas->GetRawBitmap().bpp != 32)
        return false;
    CRawBitmap& bitmap = canvas->GetRawBitmap();
    CRect clip = canvas->GetClipRect();
    const CPoint origin = canvas->GetOrigin();
    // The clip is relative to the origin, so it is shifted before being held to the bitmap. With
    // origin x 10, a clip left of -20 becomes -10 and then 0. The result can be empty; ClipPatch
    // then refuses every glyph.
    clip.Offset(origin.x, origin.y);
    clip.left = std::max(clip.left, 0);
    clip.top = std::max(clip.top, 0);
    clip.right = std::min(clip.right, bitmap.width);
    clip.bottom = std::min(clip.bottom, bitmap.height);
    out = {&bitmap, clip, canvas->GetAlpha() & 0xFF};
    return true;
}

// The part of a coverage bitmap that is drawn: columns c0..c1 and rows r0..r1 of a bitmap with rows
// of stride bytes, landing with (c0, r0) at canvas pixel (x, y).
struct Patch {
    // First byte of the whole glyph bitmap, not of the visible part; BlendPatch adds r0 and c0
    // itself.
    const uint8_t* pixels;
    int32_t stride;
    // c1 and r1 are exclusive.
    int32_t c0, c1, r0, r1;
    int32_t x, y;
};

// dst_c = (s_c * (col_c - dst_c) + dst_c * 256) >> 8 with s_c = coverage_c * k / 255, and the alpha
// as a source-over of a = coverage_A * k / 255. Kind 0 colours with colour, 1 with the first image, 2
// mixes both images by their weights, 3 the first image with colour (the colour gets 255 - w1).
template <int Kind, bool Opaque>
void BlendPatch(const Surface& s, const Patch& p, const uint8_t colour[3], Tile& t1, Tile& t2, int32_t w1,
                int32_t w2) {
    const uint32_t k = s.opacity;
    // A glyph cut at the top begins at the matching image row, so the pattern does not slide down
    // with the clip. A start outside the image becomes 0, which keeps the first read inside the
    // bitmap.
    auto tileStart = [&p](const Tile& t, int32_t& row, int32_t& column) {
        if (!t.bitmap)
            return;
        row = p.r0 < t.bitmap->height ? p.r0 : 0;
        column = t.column < t.bitmap->width ? t.column : 0;
    };
    int32_t row1 = 0, row2 = 0, start1 = 0, start2 = 0;
    tileStart(t1, row1, start1);
    tileStart(t2, row2, start2);
    int32_t col1 = start1, col2 = start2;
    for (int32_t r = p.r0; r < p.r1; ++r) {
        const uint8_t* g = p.pixels + ptrdiff_t(r) * p.stride + ptrdiff_t(p.c0) * 4;
        uint8_t* d = s.bitmap->GetRowPtr(p.y + r - p.r0) + ptrdiff_t(p.x) * 4;
        const uint8_t* img1 = Kind != 0 ? t1.bitmap->GetRowPtr(row1) : nullptr;
        const uint8_t* img2 = Kind == 2 ? t2.bitmap->GetRowPtr(row2) : nullptr;
        // Every row of the glyph begins at the same image column.
        col1 = start1;
        col2 = start2;
        for (int32_t c = p.c0; c < p.c1; ++c, g += 4, d += 4) {
            // Pixels without coverage are left untouched, but the image columns below still
            // advance, so the pattern runs on under the gaps.
            if (g[3] != 0) {
                int32_t col[3];
                for (int i = 0; i < 3; ++i) {
                    // Chosen at compile time, so the pixel loop carries no test of the kind. For
                    // kind 2, bytes 200 and 100 with weights 128 and 127 give 38300 / 255 = 150.
                    if constexpr (Kind == 0)
                        col[i] = colour[i];
                    else if constexpr (Kind == 1)
                        col[i] = img1[col1 * t1.step + i];
                    else if constexpr (Kind == 2)
                        col[i] = (img1[col1 * t1.step + i] * w1 + img2[col2 * t2.step + i] * w2) / 255;
                    else
                        col[i] = (img1[col1 * t1.step + i] * w1 + colour[i] * (255 - w1)) / 255;
                }
                for (int i = 0; i < 3; ++i) {
                    // Each colour channel has its own coverage. The arithmetic is signed because
                    // the target colour may be darker than the canvas: coverage 128, colour 200
                    // over 100 gives (12800 + 25600) >> 8 = 150.
                    const int32_t sc = Opaque ? g[i] : int32_t(g[i] * k / 255);
                    d[i] = uint8_t((sc * (col[i] - d[i]) + d[i] * 256) >> 8);
                }
                const uint32_t a = Opaque ? g[3] : g[3] * k / 255;
                // Adding 255 before the shift keeps an opaque canvas opaque: with d = 255 and a =
                // 128, (32640 + 255) >> 8 is 128, and 255 - 128 + 128 is 255 again.
                d[3] = uint8_t(d[3] - ((d[3] * a + 255) >> 8) + a);
            }
            // Columns move one at a time, so a comparison is enough to wrap and no division is
            // needed per pixel.
            if (Kind != 0 && ++col1 == t1.bitmap->width)
                col1 = 0;
            if (Kind == 2 && ++col2 == t2.bitmap->width)
                col2 = 0;
        }
        if (Kind != 0 && ++row1 == t1.bitmap->height)
            row1 = 0;
        if (Kind == 2 && ++row2 == t2.bitmap->height)
            row2 = 0;
    }
    // Hands the reached column back so the next glyph of the run continues the pattern. With no
    // rows drawn the column stays as it was.
    if (Kind != 0 && p.r0 < p.r1)
        t1.column = col1;
    if (Kind == 2 && p.r0 < p.r1)
        t2.column = col2;
}

// The blend of one kind, chosen once per run; an opaque canvas skips scaling the coverage.
using BlendFn = void (*)(const Surface&, const Patch&, const uint8_t*, Tile&, Tile&, int32_t, int32_t);
// The first index is 1 when the opacity is 255, the second is the fill kind; the order of the
// entries must match the template arguments.
constexpr BlendFn kBlends[2][4] = {
    {BlendPatch<0, false>, BlendPatch<1, false>, BlendPatch<2, false>, BlendPatch<3, false>},
    {BlendPatch<0, true>, BlendPatch<1, true>, BlendPatch<2, true>, BlendPatch<3, true>}};

// COLORREF bytes R, G, B as the canvas's B, G, R.
void CanvasOrder(const ColorAlpha* colour, uint8_t out[3]) {
    // A null colour means a default-constructed ColorAlpha. The colour's own alpha is not used;
    // opacity comes from the canvas.
    const ColorAlpha c = colour ? *colour : ColorAlpha();
    out[0] = c.Blue();
    out[1] = c.Green();
    out[2] = c.Red();
}

// A kind whose images cannot be read draws in the text colour.
int UsableKind(int32_t kind, const Tile& t1, const Tile& t2) {
    // BlendPatch reads the images without testing them, so kinds 1 and 3 need the first and kind 2
    // needs both. Any other number ends as 0.
    if ((kind == 1 || kind == 3) && t1.bitmap)
        return kind;
    return kind == 2 && t1.bitmap && t2.bitmap ? 2 : 0;
}

// The value must not be negative, as the remainder would be too. For an image 64 wide, 70 becomes
// 6.
int32_t Wrap(int32_t value, const Tile& t) {
    return t.bitmap ? value % t.bitmap->width : value;
}

// The clip of a run whose boxes are boxHeight high from boxTop; false when nothing can show.
bool ClipRun(CRect& clip, int32_t x, int32_t boxTop, int32_t boxHeight, int32_t visibleWidth,
             int32_t startOffset) {
    // Horizontally only the start is tested here, so true can still come with an empty clip.
    if (x + startOffset > clip.right || boxTop >= clip.bottom || boxTop + boxHeight <= clip.top)
        return false;
    // Both distances count from x, not from each other: x 100, startOffset 6 and visibleWidth 50
    // leave columns 106 to 149. Only the caller's copy of the clip is narrowed.
    clip.left = std::max(clip.left, x + startOffset);
    clip.right = std::min(clip.right, x + visibleWidth);
    return true;
}

// The columns and rows of a w x h bitmap at (x, y) inside the clip; false when none.
bool ClipPatch(const CRect& clip, const uint8_t* pixels, int32_t w, int32_t h, int32_t x, int32_t y,
               Patch& p) {
    // The patch is filled in even when the answer is false, and must not be blended then. With a
    // clip from 100 to 150, a glyph 12 wide at x 95 gives c0 5, c1 12 and landing column 100.
    p.pixels = pixels;
    p.stride = w * 4;
    p.c0 = std::max(clip.left - x, 0);
    p.c1 = std::min(w, clip.right - x);
    p.r0 = std::max(clip.top - y, 0);
    p.r1 = std::min(h, clip.bottom - y);
    p.x = x + p.c0;
    p.y = y + p.r0;
    return p.c0 < p.c1 && p.r0 < p.r1;
}

} // namespace

// Gives back the reference to the glyph set.
CRawBmpFont::~CRawBmpFont() {
    Destroy();
}

// Asking again for the font already bound keeps the current set and its glyphs. Otherwise the old
// set is released before the new one is fetched, so a failure leaves the font unbound.
bool CRawBmpFont::Create(const CFontInfo& font) {
    if (m_glyphSet && m_glyphSet->IsEqual(font))
        return true;
    Destroy();
    m_glyphSet = GfxRaw::CRawGlyphSetMgr::GetGlyphSet(font);
    return m_glyphSet != nullptr;
}

bool CRawBmpFont::Create(const wchar_t* faceName, const wchar_t* otherFaceName, int32_t size, int32_t weight,
                         uint8_t italic, uint8_t underline) {
    CFontInfo font;
    font.Set(faceName, otherFaceName, size, weight, italic, underline);
    return Create(font);
}

// Clearing the pointer makes a second call harmless and makes the draws return false until the
// next Create.
void CRawBmpFont::Destroy() {
    if (m_glyphSet)
        m_glyphSet->Release();
    m_glyphSet = nullptr;
}

// The row count the draws assume for every glyph bitmap, 2 more than the font size; 0 when
// unbound.
int32_t CRawBmpFont::GetGlyphHeight() const {
    return m_glyphSet ? m_glyphSet->size + 2 : 0;
}

// The size without the 2 extra rows; alignment and the underline position are worked out from this
// one.
int32_t CRawBmpFont::GetSize() const {
    return m_glyphSet ? m_glyphSet->size : 0;
}

void CRawBmpFont::SetFillNone() {
    m_fillKind = 0;
    m_fillImage = nullptr;
    m_fillImage2 = nullptr;
}

// Only the pointer is kept, and its bitmap is looked up at each draw, so the image must live as
// long as the font may draw with it.
void CRawBmpFont::SetFillImage(CRawImage* image) {
    m_fillKind = 1;
    m_fillImage = image;
    m_fillImage2 = nullptr;
}

// The weights are parts of 255; both images must be readable at draw time, or the text colour is
// used instead.
void CRawBmpFont::SetFillImages(CRawImage* image1, CRawImage* image2, int32_t weight1, int32_t weight2) {
    m_fillKind = 2;
    m_fillImage = image1;
    m_fillImage2 = image2;
    m_fillWeight = weight1;
    m_fillWeight2 = weight2;
}

// A null colour keeps the fill colour set before. With an image weight of 100 the blend gives the
// colour 155 parts of 255.
void CRawBmpFont::SetFillImageColor(CRawImage* image, int32_t imageWeight, const ColorAlpha* colour,
                                    int32_t colourWeight) {
    m_fillKind = 3;
    m_fillImage = image;
    m_fillImage2 = nullptr;
    m_fillWeight = imageWeight;
    m_fillWeight2 = colourWeight;
    if (colour)
        m_fillColor = *colour;
}

// Adds up advances, not bitmap widths. Characters without a glyph add nothing, which agrees with
// the draws, where they do not move the pen.
int32_t CRawBmpFont::GetTextWidth(const wchar_t* text, int32_t length) {
    int32_t width = 0;
    if (!m_glyphSet || !text)
        return 0;
    for (int32_t i = 0; i < length; ++i)
        if (const RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i])))
            width += g->advance;
    return width;
}

// False means only that no font is bound; a null text, an unusable canvas or a run outside the
// clip returns true with nothing drawn.
bool CRawBmpFont::TextOut(const ColorAlpha* colour, const wchar_t* text, CRawGraph* canvas, int32_t x,
                          int32_t y, int32_t visibleWidth, int32_t startOffset, int32_t length) {
    if (!m_glyphSet)
        return false;
    Surface s;
    const int32_t h = GetGlyphHeight();
    if (!text || !GetSurface(canvas, s) || !ClipRun(s.clip, x, y, h, visibleWidth, startOffset))
        return true;
    Tile t1 = MakeTile(m_fillImage), t2 = MakeTile(m_fillImage2);
    const int kind = UsableKind(m_fillKind, t1, t2);
    uint8_t col[3], fill[3];
    CanvasOrder(colour, col);
    CanvasOrder(&m_fillColor, fill);
    const BlendFn blend = kBlends[s.opacity == 255][kind];
    for (int32_t i = 0; i < length; ++i) {
        const RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i]));
        if (!g)
            continue;
        // The pen is already past the clip, so the rest of the text is not visited.
        if (x >= s.clip.right)
            break;
        // A glyph wholly left of the clip still moves the image columns by its width, so the
        // pattern on the visible glyphs does not depend on where the clip begins.
        if (x + g->width <= s.clip.left) {
            x += g->advance;
            t1.column = Wrap(t1.column + g->width, t1);
            t2.column = Wrap(t2.column + g->width, t2);
            continue;
        }
        Patch p;
        if (ClipPatch(s.clip, g->pixels.get(), g->width, h, x, y, p)) {
            // Skips the image columns that fall under the cut left part of the glyph: at column 60
            // of an image 64 wide, a cut of 5 starts the blend at column 1.
            t1.column = Wrap(t1.column + p.c0, t1);
            if (kind == 2)
                t2.column = Wrap(t2.column + p.c0, t2);
            // Only kind 3 mixes in the stored fill colour; the other kinds get the text colour,
            // which kind 0 alone reads.
            blend(s, p, kind == 3 ? fill : col, t1, t2, m_fillWeight, m_fillWeight2);
        }
        x += g->advance;
    }
    return true;
}

// Each glyph has an effect box 2 pixels larger on every side than its body. The box stands at (x,
// y - 2) and the body at (x + 2, y), so the run is clipped with the taller box.
bool CRawBmpFont::TextOutEffect(const ColorAlpha* textColour, const ColorAlpha* effectColour,
                                CRawGraph* canvas, int32_t x, int32_t y, int32_t visibleWidth,
                                int32_t startOffset, const wchar_t* text, int32_t length) {
    if (!m_glyphSet)
        return false;
    Surface s;
    const int32_t h = GetGlyphHeight();
    if (!text || !GetSurface(canvas, s) || !ClipRun(s.clip, x, y - 2, h + 4, visibleWidth, startOffset))
        return true;
    Tile t1 = MakeTile(m_fillImage), t2 = MakeTile(m_fillImage2);
    const int kind = UsableKind(m_fillKind, t1, t2);
    // Sets the image columns for the clip's left edge in one step, measured from the first body at
    // x + 2, so the loop passes over hidden glyphs without touching them. With x 100 and a clip
    // from 130, an image 16 wide starts at 28 % 16 = 12.
    if (x + 2 < s.clip.left) {
        t1.column = Wrap(s.clip.left - x - 2, t1);
        t2.column = Wrap(s.clip.left - x - 2, t2);
    }
    uint8_t col[3], fill[3], glow[3];
    CanvasOrder(textColour, col);
    CanvasOrder(&m_fillColor, fill);
    CanvasOrder(effectColour, glow);
    const BlendFn blend = kBlends[s.opacity == 255][kind], blendEffect = kBlends[s.opacity == 255][0];
    // The effect is blended as kind 0, which never reads an image, so an empty tile serves for
    // both.
    Tile none;
    for (int32_t i = 0; i < length; ++i) {
        RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i]));
        if (!g)
            continue;
        if (x >= s.clip.right)
            break;
        if (x + g->width + 4 > s.clip.left) {
            // Built when the glyph first becomes visible and kept with it, so later draws reuse
            // the bitmap.
            if (!g->effect)
                MakeGlyphEffect(*g, h, m_effectMode);
            Patch p;
            // The effect goes down first and the body over it. If its memory could not be had,
            // effect is still null and the body is drawn alone.
            if (g->effect && ClipPatch(s.clip, g->effect.get(), g->width + 4, h + 4, x, y - 2, p))
                blendEffect(s, p, glow, none, none, 0, 0);
            if (ClipPatch(s.clip, g->pixels.get(), g->width, h, x + 2, y, p))
                blend(s, p, kind == 3 ? fill : col, t1, t2, m_fillWeight, m_fillWeight2);
        }
        x += g->advance;
    }
    return true;
}

CRawBmpFont::Alignment CRawBmpFont::AlignText(const wchar_t* text, int32_t length, uint32_t flags,
                                              const CRect& rect) {
    // Height uses the font size, not the 2 rows taller glyph bitmap.
    const int32_t w = GetTextWidth(text, length), size = GetSize();
    Alignment a;
    // Centring wins when both flags are set. A width of 40 in a rectangle from 10 to 110 gives x
    // 40; text wider than the rectangle starts left of it.
    a.x = (flags & kTextCenter)  ? (rect.right - w + rect.left) / 2
          : (flags & kTextRight) ? rect.right - w
                                 : rect.left;
    a.y = (flags & kTextVCenter)  ? (rect.bottom - size + rect.top) / 2
          : (flags & kTextBottom) ? rect.bottom - size
                                  : rect.top;
    if (flags & kTextNoClip) {
        a.visibleWidth = w + 8;
        a.startOffset = 0;
    } else {
        // Hides what sticks out on the left. Width 140 centred between 10 and 110 gives x -10, so
        // startOffset is 20 and visibleWidth 120, which leaves just the rectangle's columns.
        a.startOffset = a.x < rect.left ? rect.left - a.x : 0;
        a.visibleWidth = rect.right - a.x;
    }
    return a;
}

// False means the text fits, or no ellipsis can be made; out is then untouched and the caller
// draws the original text.
bool CRawBmpFont::MakeEllipsisText(const wchar_t* text, int32_t length, int32_t maxWidth, std::wstring& out) {
    if (!m_glyphSet || !text)
        return false;
    // The first pass only finds whether and where the text overflows; cut is the first character
    // that does not fit even without dots.
    int32_t sum = 0, cut = -1;
    for (int32_t i = 0; i < length && cut < 0; ++i) {
        if (const RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i]))) {
            sum += g->advance;
            if (sum > maxWidth)
                cut = i;
        }
    }
    if (cut < 0)
        return false;
    const RawGlyph* dot = m_glyphSet->GetGlyph(L'.');
    if (!dot)
        return false;
    // Room left once three dots are set aside. With maxWidth 50, dots of 4 and glyphs of 10 the
    // limit is 38, so three characters stay. A negative limit leaves the dots alone.
    const int32_t limit = maxWidth - 3 * dot->advance;
    out.clear();
    sum = 0;
    for (int32_t i = 0; i < cut; ++i) {
        const RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i]));
        if (!g)
            continue;
        if (sum + g->advance > limit)
            break;
        sum += g->advance;
        out += text[i];
    }
    out += L"...";
    return true;
}

// Removes the first ampersand only and measures the text before it and the character after it. For
// "A&Bc" it yields "ABc", the advance of A as prefixWidth and that of B as underlineWidth.
bool CRawBmpFont::StripPrefix(const wchar_t* text, int32_t length, std::wstring& out, int32_t& prefixWidth,
                              int32_t& underlineWidth) {
    if (!m_glyphSet || !text)
        return false;
    int32_t at = -1, width = 0;
    for (int32_t i = 0; i < length && at < 0; ++i) {
        const RawGlyph* g = m_glyphSet->GetGlyph(uint16_t(text[i]));
        if (g && g->code == uint32_t(L'&'))
            at = i;
        else if (g)
            width += g->advance;
    }
    if (at < 0)
        return false;
    // The tail is copied up to the terminating null, not up to length, so text must be terminated;
    // the caller limits the count it draws.
    out.assign(text, size_t(at));
    out += text + at + 1;
    prefixWidth = width;
    // When the mark was the last character, this index is the string's own end and reads as null,
    // which gives an underline width of 0.
    const RawGlyph* next = out[size_t(at)] ? m_glyphSet->GetGlyph(uint16_t(out[size_t(at)])) : nullptr;
    underlineWidth = next ? next->advance : 0;
    return true;
}

// Spreads the coverage by one pixel in four directions, may blur it, then clears it under fully
// covered body pixels. An empty glyph returns early and keeps no effect.
void CRawBmpFont::MakeGlyphEffect(RawGlyph& glyph, int32_t h, int32_t mode) {
    const int32_t w = glyph.width, ew = w + 4, eh = h + 4;
    if (!glyph.pixels || w < 1 || h < 1)
        return;
    // The trailing parentheses zero the buffer, which the maximum below relies on. A failed
    // allocation leaves the pointer null instead of throwing.
    glyph.effect.reset(new (std::nothrow) uint8_t[size_t(ew) * eh * 4]());
    uint8_t* effect = glyph.effect.get();
    if (!effect)
        return;
    const uint8_t* pixels = glyph.pixels.get();
    // The pair (2, 2) lies exactly under the body; the others are its neighbours. Offsets reach 3
    // at most, so writes stay inside the 4 extra columns and rows.
    static constexpr int kPlus[5][2] = {{2, 2}, {1, 2}, {3, 2}, {2, 1}, {2, 3}};
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* g = pixels + (ptrdiff_t(y) * w + x) * 4;
            // Taking the maximum per channel lets overlapping copies merge without adding up
            // beyond full coverage.
            for (const auto& [dx, dy] : kPlus) {
                uint8_t* e = effect + (ptrdiff_t(y + dy) * ew + x + dx) * 4;
                for (int c = 0; c < 4; ++c)
                    e[c] = std::max(e[c], g[c]);
            }
        }
    // The radius follows the height, so 22 rows blur by 2. Below 8 rows it would be 0, and the
    // shape stays sharp.
    if (mode == kEffectGlow && h / 8 > 0) {
        // Wraps the effect's own memory without a copy, so the blur works in place.
        agg::rendering_buffer buffer(effect, unsigned(ew), unsigned(eh), ew * 4);
        agg::pixfmt_bgra32 image(buffer);
        agg::stack_blur_rgba32(image, unsigned(h / 8), unsigned(h / 8));
    }
    // The effect stays behind the glyph: none under its solid body.
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x)
            if (pixels[(ptrdiff_t(y) * w + x) * 4 + 3] == 255)
                std::fill_n(effect + (ptrdiff_t(y + 2) * ew + x + 2) * 4, 4, uint8_t(0));
}

namespace {

// Both formatted draws: cut with an ellipsis, then strip and underline the mnemonic, then align. The
// effect path's glyphs stand 2 pixels further right, and so does its underline.
bool DrawFormatted(CRawBmpFont& font, CRawGraph* canvas, const CRect& rect, const ColorAlpha* colour,
                   const ColorAlpha* effectColour, bool effect, const wchar_t* text, int32_t length,
                   uint32_t flags) {
    if (!font.IsBound())
        return false;
    if (flags & kTextEndEllipsis) {
        // Each flag is cleared before the recursive call, so a step runs once and alignment
        // measures the changed text. The local string outlives that call, which keeps its c_str()
        // valid.
        flags &= ~kTextEndEllipsis;
        std::wstring cut;
        if (font.MakeEllipsisText(text, length, rect.Width(), cut))
            return DrawFormatted(font, canvas, rect, colour, effectColour, effect, cut.c_str(),
                                 int32_t(cut.size()), flags);
    }
    if (flags & kTextPrefix) {
        flags &= ~kTextPrefix;
        std::wstring stripped;
        int32_t prefixWidth = 0, underlineWidth = 0;
        if (font.StripPrefix(text, length, stripped, prefixWidth, underlineWidth)) {
            // One character is gone, so at most length - 1 remain, even where the stripped string
            // runs on to the terminator.
            const int32_t n = std::min(int32_t(stripped.size()), length - 1);
            DrawFormatted(font, canvas, rect, colour, effectColour, effect, stripped.c_str(), n, flags);
            Surface s;
            if (underlineWidth <= 0 || !GetSurface(canvas, s))
                return true;
            // Must use the same text, count and flags as the draw above, or the line would not
            // stand under its character.
            const CRawBmpFont::Alignment a = font.AlignText(stripped.c_str(), n, flags, rect);
            // The plain draw starts at a.x - 2 and the effect body at a.x, so the line begins one
            // pixel right of the character's box in both. Text starts at a.y - 2, which puts the
            // line in glyph row size - 1: row 11 for size 12.
            const int32_t left = a.x + prefixWidth + (effect ? 1 : -1), top = a.y + font.GetSize() - 3;
            // Only a line that reaches into the rectangle.
            if (left + underlineWidth <= rect.left)
                return true;
            // The canvas fill takes origin-relative coordinates; ours are the canvas's pixels.
            const CPoint origin = canvas->GetOrigin();
            // One pixel high, as the bottom is exclusive.
            CRect line(left, top, left + underlineWidth, top + 1);
            line.Offset(-origin.x, -origin.y);
            canvas->FillRect(&line, colour ? *colour : ColorAlpha(), RAWBLT_COLOR | 0x100);
            return true;
        }
    }
    // Reached once the ellipsis and prefix steps are done or did not apply, so this measures the
    // text as it is drawn.
    const CRawBmpFont::Alignment a = font.AlignText(text, length, flags, rect);
    if (effect)
        return font.TextOutEffect(colour, effectColour, canvas, a.x - 2, a.y - 2, a.visibleWidth,
                                  a.startOffset, text, length);
    return font.TextOut(colour, text, canvas, a.x - 2, a.y - 2, a.visibleWidth, a.startOffset, length);
}

} // namespace

// The null effect colour is never read, because the effect argument is false.
bool CRawBmpFont::DrawText(CRawGraph* canvas, const CRect& rect, const ColorAlpha* colour,
                           const wchar_t* text, int32_t length, uint32_t flags) {
    return DrawFormatted(*this, canvas, rect, colour, nullptr, false, text, length, flags);
}

// Same path as DrawText, but each glyph gets its effect bitmap in effectColour beneath the body.
bool CRawBmpFont::DrawTextEffect(CRawGraph* canvas, const CRect& rect, const ColorAlpha* textColour,
                                 const ColorAlpha* effectColour, const wchar_t* text, int32_t length,
                                 uint32_t flags) {
    return DrawFormatted(*this, canvas, rect, textColour, effectColour, true, text, length, flags);
}
