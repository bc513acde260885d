/*
 * Checks text drawing through a bitmap font and through the canvas that forwards to it. A builder
 * with computable glyphs replaces the real one, so RefRun can redraw a run pixel by pixel from the
 * same glyph data and the result must match byte for byte. Other tests draw on the fixture's
 * canvas and on a twin with the same background: once through the call under test, once through a
 * simpler call with coordinates worked out by hand. SetUp must install the builder factory before
 * the font is created, and TearDown checks that no glyph set is left.
 */
#include "gfx/raw_bmp_font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "gfx/allocation_counter.h"
#include "gfx/pixels.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "gfx/raw_image.h"

namespace {

using GfxRaw::RawGlyph;

// Glyphs of a made-up font, so that pixels can be worked out exactly: '#' a solid block, '.' a
// one-pixel solid dot, other characters a pattern of coverages 0, 85, 170 and 255 that differs per
// channel; '~' cannot be drawn, nor '.' in the face "NoDot".
int16_t Advance(uint16_t ch) {
    // Run widths follow from these numbers: "abW" is 4 + 4 + 7 = 15.
    switch (ch) {
    case '.': return 2;
    case '&':
    case ' ': return 3;
    case 'W': return 7;
    default: return 4;
    }
}

class PatternBuilder : public GfxRaw::CRawGlyphBuilder {
public:
    // The size and face have to arrive before BuildGlyph, which derives the glyph height from the
    // size and refuses '.' by the face.
    void SetFont(const CFontInfo& font) override {
        m_size = font.size;
        m_noDot = font.faceName == L"NoDot";
    }
    bool BuildGlyph(uint16_t ch, RawGlyph& out) override {
        // A false result means that the font has no such glyph; out is left untouched.
        if (ch == '~' || (ch == '.' && m_noDot))
            return false;
        // Rows are two more than the font size, the height that GetGlyphHeight must report: 12 at
        // size 10.
        const int h = m_size + 2;
        out.code = ch;
        out.advance = Advance(ch);
        // A glyph is two pixels wider than its advance, so neighbouring glyph cells overlap by two
        // columns and the drawing order matters.
        out.width = int16_t(out.advance + 2);
        out.pixels.reset(new uint8_t[size_t(out.width) * h * 4]());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < out.width; ++x) {
                uint8_t* p = &out.pixels[(size_t(y) * out.width + x) * 4];
                int a = 0;
                if (ch == '#')
                    a = x >= 1 && x < out.width - 1 && y >= 1 && y < h - 1 ? 255 : 0;
                else if (ch == '.')
                    a = x == 1 && y == h - 3 ? 255 : 0;
                else
                    a = (x * 3 + y * 5 + ch) % 4 * 85;
                // Blue, green and red get different coverages, so swapped channels or one shared
                // coverage would show: a = 255 gives 255, 170, 167 and a = 85 gives 85, 56, 82.
                // Alpha keeps the plain value, which decides whether a pixel is empty or solid.
                p[0] = uint8_t(a);
                p[1] = uint8_t(a * 2 / 3);
                p[2] = uint8_t(a / 2 + (a ? 40 : 0));
                p[3] = uint8_t(a);
            }
        return true;
    }
    void Reset() override {}

private:
    int32_t m_size = 0;
    bool m_noDot = false;
};

// At size 10 a glyph cell is 12 rows high, so a run fits the 24 rows with room to push it past
// each edge.
constexpr int kW = 40, kH = 24, kSize = 10;
const wchar_t kText[] = L"ab#W~c.d";
constexpr int32_t kTextLength = 8;

// --- the plain reference -------------------------------------------------------------------------

// One glyph pixel onto a canvas pixel, as the blend is defined.
void RefBlend(uint8_t* d, const uint8_t* g, const int col[3], unsigned k) {
    // Alpha coverage 0 skips the pixel, destination alpha included.
    if (g[3] == 0)
        return;
    for (int c = 0; c < 3; ++c) {
        // The product is unsigned, so it is made an int before it meets col - d, which can be
        // negative.
        const int s = int(g[c] * k / 255);
        // Weights are parts of 256 while s ends at 255, so full coverage can miss the colour by
        // one: 200 over 100 gives (255 * 100 + 25600) >> 8 = 199. The sum never goes below 0,
        // because s is less than 256.
        d[c] = uint8_t((s * (col[c] - d[c]) + d[c] * 256) >> 8);
    }
    const unsigned a = g[3] * k / 255;
    // The part taken away is rounded up, so an opaque pixel stays opaque: at a = 128 the loss is
    // (255 * 128 + 255) >> 8 = 128, and 128 is added back. From 100 the result is 100 - 50 + 128 =
    // 178.
    d[3] = uint8_t(d[3] - ((d[3] * a + 255) >> 8) + a);
}

// What colours the glyphs. The kind picks the case in FillColour: 0 the text colour, 1 an image, 2
// two weighted images, 3 an image mixed with a colour. The images are only pointed to and must
// outlive the Fill.
struct Fill {
    int kind = 0;
    const CRawImage* image1 = nullptr;
    const CRawImage* image2 = nullptr;
    int w1 = 255, w2 = 255;
    ColorAlpha colour;
};

// The colour a text pixel gets: the fill images are laid out from the run's first glyph column on,
// glyph after glyph by their widths, and from the first glyph row drawn down (from the top of the image
// when that row lies below it).
void FillColour(const Fill& f, const ColorAlpha& text, int column, int row, int firstRow, int out[3]) {
    const uint8_t textBgr[3] = {text.Blue(), text.Green(), text.Red()};
    const uint8_t fillBgr[3] = {f.colour.Blue(), f.colour.Green(), f.colour.Red()};
    auto pixel = [&](const CRawImage* image, int c) {
        const CRawBitmap& b = *image->GetBitmap();
        // With the first drawn row 5 and an image 3 rows high, row 5 takes image row 0 and row 8
        // takes it again. With an image 13 rows high, row 5 takes image row 5. The row must not be
        // before firstRow, or the index would go negative; RefRun clips first for that reason.
        const int start = firstRow < b.height ? firstRow : 0;
        return int(b.GetRowPtr((start + row - firstRow) % b.height)[(column % b.width) * (b.bpp / 8) + c]);
    };
    for (int c = 0; c < 3; ++c) {
        switch (f.kind) {
        case 0: out[c] = textBgr[c]; break;
        case 1: out[c] = pixel(f.image1, c); break;
        // The weights must add up to no more than 255 for the result to fit a byte: 200 at 150 and
        // 100 at 105 give 40500 / 255 = 158.
        case 2: out[c] = (pixel(f.image1, c) * f.w1 + pixel(f.image2, c) * f.w2) / 255; break;
        default: out[c] = (pixel(f.image1, c) * f.w1 + fillBgr[c] * (255 - f.w1)) / 255;
        }
    }
}

// A run drawn pixel by pixel inside clip (canvas pixels), glyph cells at (x, y); with an effect colour
// each glyph's effect box goes first, 2 pixels left of and above the glyph.
void RefRun(CRawBitmap& dst, CRawBmpFont& font, const wchar_t* text, int x, int y, const CRect& clip,
            unsigned k, const Fill& fill, const ColorAlpha& colour, const ColorAlpha* effect = nullptr) {
    const int h = font.GetGlyphHeight();
    // The first glyph row inside the clip: a clip top of 9 with y = 4 gives 5, while a clip that
    // starts above the run gives 0.
    const int firstRow = std::max(clip.top - y, 0);
    // Counts fill columns by glyph width, separately from x, which moves by the advance.
    int laidOut = 0;
    for (; *text; ++text) {
        const RawGlyph* g = font.GetGlyphSet()->GetGlyph(uint16_t(*text));
        // A character without a glyph moves neither x nor the fill column.
        if (!g)
            continue;
        if (effect) {
            const int effectColour[3] = {effect->Blue(), effect->Green(), effect->Red()};
            // The box has a margin of two pixels on each side of the glyph. PatternBuilder does
            // not fill g->effect, so the font must have drawn the run with its effect before this
            // reads it; CheckRun keeps that order.
            const int ew = g->width + 4;
            for (int ey = 0; ey < h + 4; ++ey)
                for (int ex = 0; ex < ew; ++ex)
                    if (PtInRectXY(clip, x + ex, y - 2 + ey))
                        RefBlend(dst.GetPixelPtr(x + ex, y - 2 + ey), &g->effect[(ey * ew + ex) * 4],
                                 effectColour, k);
        }
        for (int gy = 0; gy < h; ++gy)
            for (int gx = 0; gx < g->width; ++gx) {
                // With an effect the box starts at x and the glyph two pixels further right, so
                // the box's left margin is not drawn before x.
                const int px = (effect ? x + 2 : x) + gx, py = y + gy;
                // This test must come before FillColour, which relies on gy being at or after
                // firstRow.
                if (!PtInRectXY(clip, px, py))
                    continue;
                int col[3];
                FillColour(fill, colour, laidOut + gx, gy, firstRow, col);
                RefBlend(dst.GetPixelPtr(px, py), &g->pixels[(gy * g->width + gx) * 4], col, k);
            }
        // The width is added, not the advance: after an 'a' the next glyph starts 4 pixels on, but
        // its fill starts at column 6. In the two columns where the cells overlap, each glyph
        // blends with its own fill column.
        laidOut += g->width;
        x += g->advance;
    }
}

// --- fixture -------------------------------------------------------------------------------------

RawBitmapPtr Random(int w, int h, int bpp, std::mt19937& rng) {
    // Images of 24 bits have no alpha, so plain random bytes are enough; the canvas background
    // also gets clear and opaque runs.
    return test_pixels::Make(w, h, bpp, rng,
                             bpp == 32 ? test_pixels::Fill::MixedAlpha : test_pixels::Fill::Random);
}

void CopyInto(CRawGraph& canvas, const CRawBitmap& from) {
    CRawBitmap& b = canvas.GetRawBitmap();
    // Copying row by row through GetRowPtr works for any row order of the two bitmaps. Both must
    // have the same size and depth, since the row length is the canvas's.
    for (int y = 0; y < b.height; ++y)
        std::memcpy(b.GetRowPtr(y), from.GetRowPtr(y), size_t(b.AbsStride()));
}

// The members are public because CheckRun, a plain function, works on them too.
class BmpFontTest : public testing::Test {
public:
    void SetUp() override {
        // The factory must be in place before Create below, so that the font's glyphs come from
        // PatternBuilder.
        GfxRaw::SetGlyphBuilderFactory(
            []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<PatternBuilder>(); });
        ASSERT_TRUE(font.Create(L"Pattern", nullptr, kSize, 400, 0, 0));
        background = Random(kW, kH, 32, rng);
        ASSERT_TRUE(canvas.Create(kW, kH, 32));
        CopyInto(canvas, *background);
        canvas.SetFont(&font);
        // The sizes 5 x 13 and 7 x 3 repeat at different columns and rows, and the second is lower
        // than a glyph, so its rows wrap within one. The 1 x 1 image wraps at every pixel.
        image1.Attach(Random(5, 13, 24, rng));
        image2.Attach(Random(7, 3, 24, rng));
        dot.Attach(Random(1, 1, 24, rng));
    }
    void TearDown() override {
        // The font gives up its glyph set here so that the list can be checked below. Fonts local
        // to a test body are gone by now, and their sets must be released as well. The factory is
        // reset so that later tests do not get PatternBuilder.
        font.Destroy();
        GfxRaw::SetGlyphBuilderFactory(nullptr);
        EXPECT_TRUE(GfxRaw::CRawGlyphSetMgr::GetGlyphSets().empty());
    }
    void Apply(const Fill& f) {
        // The numbers match the cases of FillColour, so one Fill drives both the font and the
        // reference. The setters take non-const images, hence the casts.
        switch (f.kind) {
        case 0: font.SetFillNone(); break;
        case 1: font.SetFillImage(const_cast<CRawImage*>(f.image1)); break;
        case 2:
            font.SetFillImages(const_cast<CRawImage*>(f.image1), const_cast<CRawImage*>(f.image2), f.w1,
                               f.w2);
            break;
        default: font.SetFillImageColor(const_cast<CRawImage*>(f.image1), f.w1, &f.colour, 99);
        }
    }
    // A second canvas with the same starting pixels, for comparisons.
    std::unique_ptr<CRawGraph> Twin() {
        // The twin shares the font and with it the current fill, but not the canvas's clip, alpha,
        // origin or text colour. A test that depends on one of these sets it on the twin itself.
        auto twin = std::make_unique<CRawGraph>();
        twin->Create(kW, kH, 32);
        CopyInto(*twin, *background);
        twin->SetFont(&font);
        return twin;
    }
    ::testing::AssertionResult SameAs(const CRawGraph& other) {
        if (test_pixels::SamePixels(canvas.GetRawBitmap(), other.GetRawBitmap()))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << test_pixels::FirstDifference(canvas.GetRawBitmap(), other.GetRawBitmap());
    }

    std::mt19937 rng{7};
    CRawBmpFont font;
    CRawGraph canvas;
    RawBitmapPtr background;
    CRawImage image1, image2, dot;
    const ColorAlpha red{0x2060F0}, glow{0x10C080};
};

// Glyph cells of kText at x = 3: a 3, b 7, # 11, W 15, c 22, . 26, d 28 (the '~' has no glyph). A
// clip's right edge never lies one column past a glyph's start, where the glyph before would be cut
// short and the next still drawn.
struct RunCase {
    // The visible part runs from startOffset to visibleWidth, both counted from x: with x = 3, 7
    // and 22 it covers columns 10 to 24.
    const char* name;
    int kind;
    unsigned alpha;
    CRect clip;
    int x, y, startOffset, visibleWidth;
    bool tinyImage;
};
// The clips lie within the canvas, because the reference has no other bounds. The case with the
// short image starts at glyph row 9 - 4 = 5, below its 3 rows. The last three runs lie fully
// outside, and their calls must still succeed.
const RunCase kRuns[] = {
    {"colour", 0, 255, {0, 0, kW, kH}, 3, 4, 0, 100, false},
    {"colour translucent", 0, 128, {0, 0, kW, kH}, 3, 4, 0, 100, false},
    {"image clipped left", 1, 255, {6, 0, kW, kH}, 3, 4, 0, 100, false},
    {"two images clipped top and bottom", 2, 200, {0, 6, kW, 12}, 3, 4, 0, 100, false},
    {"two images, first row below the short one", 2, 255, {0, 9, kW, kH}, 3, 4, 0, 100, false},
    {"image and colour, offset and width", 3, 255, {0, 0, kW, kH}, 3, 4, 7, 22, false},
    {"one-pixel image clipped right", 1, 77, {0, 0, 17, kH}, 3, 4, 0, 100, true},
    {"two images clipped right and bottom", 2, 255, {0, 0, 30, 10}, 3, 4, 0, 100, false},
    {"off the left edge", 1, 255, {0, 0, kW, kH}, -5, 4, 0, 100, false},
    {"off the top edge", 2, 255, {0, 0, kW, kH}, 3, -3, 0, 100, false},
    {"off the bottom edge", 3, 255, {0, 0, kW, kH}, 3, 19, 0, 100, false},
    {"past the right edge", 0, 255, {0, 0, kW, kH}, 41, 4, 0, 100, false},
    {"below the canvas", 0, 255, {0, 0, kW, kH}, 3, 24, 0, 100, false},
    {"above the clip", 0, 255, {0, 12, kW, kH}, 3, 0, 0, 100, false},
};

Fill MakeFill(const RunCase& c, const CRawImage& image1, const CRawImage& image2, const CRawImage& dot) {
    Fill f;
    f.kind = c.kind;
    f.image1 = c.tinyImage ? &dot : &image1;
    f.image2 = &image2;
    // Two images get 150 and 105, which add up to 255. With a colour the image gets 90 and the
    // colour the remaining 165.
    f.w1 = c.kind == 2 ? 150 : 90;
    f.w2 = 105;
    f.colour = ColorAlpha(0x3399CC);
    return f;
}

// Draws the run through the font, plain or with the glow, and compares it with the reference.
void CheckRun(BmpFontTest& t, const RunCase& c, const ColorAlpha* effect) {
    SCOPED_TRACE(c.name);
    // Cases share one canvas, so pixels, clip, alpha and fill are all set again here; the clip is
    // a stack and is popped at the end.
    CopyInto(t.canvas, *t.background);
    t.canvas.PushClip(c.clip);
    t.canvas.SetAlpha(c.alpha);
    const Fill fill = MakeFill(c, t.image1, t.image2, t.dot);
    t.Apply(fill);
    if (effect)
        EXPECT_TRUE(t.font.TextOutEffect(&t.red, effect, &t.canvas, c.x, c.y, c.visibleWidth, c.startOffset,
                                         kText, kTextLength));
    else
        EXPECT_TRUE(
            t.font.TextOut(&t.red, kText, &t.canvas, c.x, c.y, c.visibleWidth, c.startOffset, kTextLength));

    RawBitmapPtr expected = test_pixels::Clone(*t.background);
    CRect clip = c.clip;
    // The reference takes a single rectangle, so the run's visible part is folded into the clip:
    // the case with offset 7 and width 22 at x = 3 becomes columns 10 up to 25, 25 excluded.
    clip.left = std::max(clip.left, c.x + c.startOffset);
    clip.right = std::min(clip.right, c.x + c.visibleWidth);
    // This comes after the font has drawn, because the reference reads the font's own glyphs and
    // effects.
    RefRun(*expected, t.font, kText, c.x, c.y, clip, c.alpha, fill, t.red, effect);
    EXPECT_TRUE(test_pixels::SamePixels(t.canvas.GetRawBitmap(), *expected))
        << test_pixels::FirstDifference(t.canvas.GetRawBitmap(), *expected);
    t.canvas.PopClip();
}

TEST_F(BmpFontTest, TextOutEqualsThePlainReference) {
    for (const RunCase& c : kRuns)
        CheckRun(*this, c, nullptr);
}

TEST_F(BmpFontTest, TextOutEffectEqualsThePlainReference) {
    // The effect path's fill starts at the clip's left edge, so these runs start inside the clip.
    const RunCase runs[] = {
        {"colour", 0, 255, {0, 0, kW, kH}, 3, 4, 0, 100, false},
        {"translucent, clipped all round", 0, 140, {5, 3, 33, 13}, 3, 4, 0, 100, false},
        {"image", 1, 255, {0, 0, kW, kH}, 3, 4, 0, 100, false},
        {"two images, first glyph cut", 2, 255, {7, 0, kW, kH}, 3, 4, 0, 100, false},
        {"image and colour, clipped right", 3, 200, {0, 0, 26, kH}, 3, 4, 0, 100, false},
        {"off the top edge", 0, 255, {0, 0, kW, kH}, 3, 1, 0, 100, false},
    };
    for (const RunCase& c : runs)
        CheckRun(*this, c, &glow);
}

TEST_F(BmpFontTest, CharactersWithoutGlyphsNeitherDrawNorAdvance) {
    EXPECT_EQ(font.GetTextWidth(L"a~b~", 4), 8);
    // The advances are 4 + 4 + 4 + 7 + 0 + 4 + 2 + 4 = 29.
    EXPECT_EQ(font.GetTextWidth(kText, kTextLength), 29);
    font.TextOut(&red, L"a~b", &canvas, 2, 2, 100, 0, 3);
    auto twin = Twin();
    // Leaving the '~' out must give the same pixels, so it leaves no gap and does not end the run.
    font.TextOut(&red, L"ab", twin.get(), 2, 2, 100, 0, 2);
    EXPECT_TRUE(SameAs(*twin));
}

TEST_F(BmpFontTest, OnlyBoundFontsOn32BitCanvasesDraw) {
    // A font without Create fails each drawing call and measures as 0.
    CRawBmpFont unbound;
    EXPECT_FALSE(unbound.TextOut(&red, kText, &canvas, 0, 0, 100, 0, kTextLength));
    EXPECT_FALSE(unbound.TextOutEffect(&red, &glow, &canvas, 0, 0, 100, 0, kText, kTextLength));
    EXPECT_FALSE(unbound.DrawText(&canvas, CRect(0, 0, kW, kH), &red, kText, kTextLength, 0));
    EXPECT_FALSE(unbound.DrawTextEffect(&canvas, CRect(0, 0, kW, kH), &red, &glow, kText, kTextLength, 0));
    EXPECT_EQ(unbound.GetTextWidth(kText, kTextLength), 0);
    EXPECT_EQ(unbound.GetGlyphHeight(), 0);

    // With a bound font the result is success even where nothing can be drawn: one canvas has no
    // bitmap and the other has 24 bits.
    CRawGraph none, rgb;
    ASSERT_TRUE(rgb.Create(kW, kH, 24));
    RawBitmapPtr before = test_pixels::Clone(rgb.GetRawBitmap());
    for (CRawGraph* target : {&none, &rgb}) {
        EXPECT_TRUE(font.TextOut(&red, kText, target, 0, 0, 100, 0, kTextLength));
        EXPECT_TRUE(font.TextOutEffect(&red, &glow, target, 0, 0, 100, 0, kText, kTextLength));
        EXPECT_TRUE(font.DrawText(target, CRect(0, 0, kW, kH), &red, L"&ab", 3, kTextPrefix));
    }
    EXPECT_TRUE(test_pixels::SamePixels(rgb.GetRawBitmap(), *before));

    // Rebinding to an equal font keeps the set; another font swaps it.
    GfxRaw::CRawGlyphSet* set = font.GetGlyphSet();
    EXPECT_TRUE(font.Create(L"Pattern", L"Pattern", kSize, 400, 0, 0));
    EXPECT_EQ(font.GetGlyphSet(), set);
    EXPECT_TRUE(font.Create(L"Pattern", nullptr, kSize + 1, 400, 0, 0));
    // One set in the list means that the old one was released when the size changed. The height is
    // then 11 + 2 = 13.
    EXPECT_EQ(GfxRaw::CRawGlyphSetMgr::GetGlyphSets().size(), 1u);
    EXPECT_EQ(font.GetGlyphHeight(), kSize + 3);
}

TEST_F(BmpFontTest, AlignTextByTheFlags) {
    // "abW" is 15 wide, the size 10.
    struct Case {
        CRect rect;
        uint32_t flags;
        int x, y, visibleWidth, startOffset;
    } cases[] = {
        {{10, 5, 50, 30}, 0, 10, 5, 40, 0},
        {{10, 5, 50, 30}, kTextCenter, 22, 5, 28, 0},
        {{10, 5, 50, 30}, kTextRight, 35, 5, 15, 0},
        {{10, 5, 50, 30}, kTextCenter | kTextRight, 22, 5, 28, 0},
        {{10, 5, 50, 30}, kTextVCenter, 10, 12, 40, 0},
        {{10, 5, 50, 30}, kTextBottom, 10, 20, 40, 0},
        {{10, 5, 50, 30}, kTextVCenter | kTextBottom, 10, 12, 40, 0},
        {{10, 5, 50, 30}, kTextNoClip | kTextBottom, 10, 20, 23, 0},
        {{10, 5, 20, 30}, kTextRight, 5, 5, 15, 5},
        {{10, 5, 20, 30}, kTextCenter, 7, 5, 13, 3},
        {{10, 5, 20, 30}, kTextRight | kTextNoClip, 5, 5, 23, 0},
        {{-20, -9, -10, 0}, kTextCenter | kTextVCenter, -22, -9, 12, 2},
        {{10, 5, 50, 30}, 0x10 | 0x20 | 0x400, 10, 5, 40, 0},
    };
    // The case with negative sides fixes the rounding: (-20 - 10 - 15) / 2 is -22, towards zero,
    // where rounding down would give -23.
    for (const Case& c : cases) {
        const CRawBmpFont::Alignment a = font.AlignText(L"abW", 3, c.flags, c.rect);
        EXPECT_EQ(a.x, c.x) << std::hex << c.flags << " in " << std::dec << c.rect.left << ".."
                            << c.rect.right;
        EXPECT_EQ(a.y, c.y) << std::hex << c.flags;
        EXPECT_EQ(a.visibleWidth, c.visibleWidth) << std::hex << c.flags;
        EXPECT_EQ(a.startOffset, c.startOffset) << std::hex << c.flags;
    }
}

TEST_F(BmpFontTest, DrawTextDrawsTheAlignedRunTwoPixelsUpAndLeft) {
    const CRect rect(4, 3, 36, 20);
    // The right and bottom flags are set as well and must lose to the centring ones.
    const uint32_t flags = kTextCenter | kTextRight | kTextVCenter | kTextBottom;
    EXPECT_TRUE(font.DrawText(&canvas, rect, &red, L"abW", 3, flags));
    auto twin = Twin();
    // x = (36 - 15 + 4) / 2 = 12, y = (20 - 10 + 3) / 2 = 6.
    font.TextOut(&red, L"abW", twin.get(), 10, 4, 36 - 12, 0, 3);
    EXPECT_TRUE(SameAs(*twin));

    // Both canvases get the background back, so the effect run is compared without the plain run
    // beneath it.
    CopyInto(canvas, *background);
    EXPECT_TRUE(font.DrawTextEffect(&canvas, rect, &red, &glow, L"abW", 3, flags));
    CopyInto(*twin, *background);
    font.TextOutEffect(&red, &glow, twin.get(), 10, 4, 36 - 12, 0, L"abW", 3);
    EXPECT_TRUE(SameAs(*twin));
}

TEST_F(BmpFontTest, EllipsisKeepsTheLongestPrefixThatFitsWithThreeDots) {
    CRawBmpFont noDot;
    ASSERT_TRUE(noDot.Create(L"NoDot", nullptr, kSize, 400, 0, 0));
    // Letters are 4 wide, the '.' 2.
    struct Case {
        // The dots take 6, so a width of 23 leaves 17, room for four letters; 10 leaves 4, room
        // for one. At 5 the dots alone are already too wide but are still returned. A '~' is
        // dropped from the result, and a font without '.' does not cut.
        CRawBmpFont* font;
        const wchar_t* text;
        int maxWidth;
        bool cut;
        const wchar_t* out;
    } cases[] = {
        {&font, L"abcdef", 24, false, L""},        {&font, L"abcdef", 23, true, L"abcd..."},
        {&font, L"abcdef", 10, true, L"a..."},     {&font, L"abcdef", 5, true, L"..."},
        {&font, L"a~bcdef", 23, true, L"abcd..."}, {&noDot, L"abcdef", 10, false, L""},
    };
    for (const Case& c : cases) {
        std::wstring out;
        const int32_t length = int32_t(wcslen(c.text));
        EXPECT_EQ(c.font->MakeEllipsisText(c.text, length, c.maxWidth, out), c.cut) << c.maxWidth;
        // When nothing is cut, the result is the return value alone and out is not looked at.
        if (c.cut) {
            EXPECT_EQ(out, c.out);
        }

        // Drawn: the cut text, or the whole text clipped by the rectangle.
        const CRect rect(2, 2, 2 + c.maxWidth, 20);
        CopyInto(canvas, *background);
        EXPECT_TRUE(c.font->DrawText(&canvas, rect, &red, c.text, length, kTextEndEllipsis));
        auto twin = Twin();
        const std::wstring drawn = c.cut ? std::wstring(c.out) : std::wstring(c.text);
        c.font->DrawText(twin.get(), rect, &red, drawn.c_str(), int32_t(drawn.size()), 0);
        EXPECT_TRUE(SameAs(*twin)) << c.maxWidth;
    }
}

TEST_F(BmpFontTest, StripPrefixFindsTheFirstAmpersand) {
    // The prefix width is that of the text before the ampersand, the underline width that of the
    // character after it. "Fi&le" gives 8 and 4, and an ampersand at the end gives 0 to underline.
    // Only the first one is removed, so "&&W" keeps an '&' of width 3. With length 2 the ampersand
    // lies beyond the text.
    struct Case {
        const wchar_t* text;
        int32_t length;
        bool found;
        const wchar_t* out;
        int prefixWidth, underlineWidth;
    } cases[] = {
        {L"&File", 5, true, L"File", 0, 4},  {L"Fi&le", 5, true, L"File", 8, 4},
        {L"File&", 5, true, L"File", 16, 0}, {L"&&W", 3, true, L"&W", 0, 3},
        {L"File", 4, false, L"", 0, 0},      {L"Fi&le", 2, false, L"", 0, 0},
        {L"a~&W", 4, true, L"a~W", 4, 7},
    };
    for (const Case& c : cases) {
        std::wstring out;
        // Starting from -1 shows whether both widths are really written, since 0 is a valid
        // result.
        int32_t prefixWidth = -1, underlineWidth = -1;
        EXPECT_EQ(font.StripPrefix(c.text, c.length, out, prefixWidth, underlineWidth), c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(out, c.out);
        EXPECT_EQ(prefixWidth, c.prefixWidth) << static_cast<const void*>(c.text);
        EXPECT_EQ(underlineWidth, c.underlineWidth);
    }
}

TEST_F(BmpFontTest, MnemonicIsDrawnWithoutItsAmpersandAndUnderlined) {
    // The line starts one pixel left of the prefix width: the text is drawn two pixels left of the
    // aligned x and the line one pixel into the glyph. "ab&W" gives 8 - 1 = 7, and 9 with an
    // effect, whose glyphs sit two pixels further right. The line is as wide as the underlined
    // character's advance.
    struct Case {
        const wchar_t* text;
        const wchar_t* stripped;
        bool effect;
        CPoint origin;
        int lineLeft, lineWidth; // relative to the aligned x; 0 wide: no line
    } cases[] = {
        {L"&abc", L"abc", false, {0, 0}, -1, 4}, {L"ab&W", L"abW", false, {0, 0}, 7, 7},
        {L"ab&W", L"abW", true, {0, 0}, 9, 7},   {L"abc&", L"abc", false, {0, 0}, 0, 0},
        {L"a&bc", L"abc", false, {3, -2}, 3, 4}, {L"&abc", L"abc", true, {-1, 2}, 1, 4},
    };
    const CRect rect(0, 2, 30, 20);
    canvas.SetTextColor(red);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.text) << (c.effect ? " effect" : ""));
        CopyInto(canvas, *background);
        // The origin has to move the text and its line together; the twin gets the same shift
        // through its rectangle and keeps origin 0.
        canvas.SetOrigin(c.origin);
        const int32_t length = int32_t(wcslen(c.text));
        if (c.effect)
            EXPECT_TRUE(canvas.DrawTextEffect(c.text, length, rect, red, glow, kTextPrefix | kTextVCenter));
        else
            EXPECT_TRUE(canvas.DrawText(c.text, length, rect, kTextPrefix | kTextVCenter));
        canvas.SetOrigin({0, 0});

        // The same in canvas pixels: the stripped text, then a line at y + size - 3.
        auto twin = Twin();
        twin->SetTextColor(red);
        CRect shifted = rect;
        shifted.Offset(c.origin.x, c.origin.y);
        const int32_t n = int32_t(wcslen(c.stripped));
        if (c.effect)
            twin->DrawTextEffect(c.stripped, n, shifted, red, glow, kTextVCenter);
        else
            twin->DrawText(c.stripped, n, shifted, kTextVCenter);
        // With no origin this is 2 + (18 - 10) / 2 + 10 - 3 = 13.
        const int y = shifted.top + (rect.Height() - kSize) / 2 + kSize - 3;
        if (c.lineWidth > 0)
            twin->FillRectXYWH(shifted.left + c.lineLeft, y, c.lineWidth, 1, red, 0x101);
        EXPECT_TRUE(SameAs(*twin));
    }
}

// The effect: a plus-shaped dilation of every channel, blurred by h / 8 for the glow, and cleared under
// the glyph's solid pixels.
std::vector<uint8_t> Dilated(const RawGlyph& g, int h) {
    // The box is the glyph with two pixels added on each side, so glyph pixel (1, 1) is at (3, 3)
    // in it.
    const int ew = g.width + 4;
    std::vector<uint8_t> e(size_t(ew) * (h + 4) * 4);
    for (int y = 0; y < h + 4; ++y)
        for (int x = 0; x < ew; ++x)
            for (int c = 0; c < 4; ++c) {
                int v = 0;
                // The pixel itself and its four direct neighbours; diagonals do not count. The
                // reach is one pixel, so the outermost ring of the box stays 0 without a blur.
                for (auto [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const int gx = x - 2 + dx, gy = y - 2 + dy;
                    // Neighbours outside the glyph count as 0.
                    if (gx >= 0 && gx < g.width && gy >= 0 && gy < h)
                        v = std::max<int>(v, g.pixels[(gy * g.width + gx) * 4 + c]);
                }
                const int gx = x - 2, gy = y - 2;
                // Only an alpha of exactly 255 is solid. All four channels are cleared there,
                // while pixels partly covered keep the outline beneath them.
                const bool solid = gx >= 0 && gx < g.width && gy >= 0 && gy < h &&
                                   g.pixels[(gy * g.width + gx) * 4 + 3] == 255;
                e[(size_t(y) * ew + x) * 4 + c] = solid ? 0 : uint8_t(v);
            }
    return e;
}

RawGlyph HandMade(int h) {
    // The two partly covered pixels touch, and each is stronger in other channels, so the maximum
    // must be taken per channel: at (2, 2) it is 90, 200, 250, 130, mixed from both. The solid
    // pixel in the bottom right corner makes the outline spread outside the glyph.
    RawGlyph g;
    g.advance = 3;
    g.width = 5;
    g.pixels.reset(new uint8_t[size_t(5) * h * 4]());
    auto set = [&](int x, int y, std::initializer_list<int> bgra) {
        int c = 0;
        for (int v : bgra)
            g.pixels[(y * 5 + x) * 4 + c++] = uint8_t(v);
    };
    set(1, 1, {255, 255, 255, 255});
    set(2, 1, {10, 200, 30, 120});
    set(2, 2, {90, 0, 250, 130});
    set(4, h - 1, {255, 255, 255, 255});
    return g;
}

TEST(GlyphEffectTest, SmallFontsGetThePlainOutlineInEitherMode) {
    // At these heights h / 8 is 0, so even the glow has nothing to blur and must equal the plain
    // outline.
    for (int h : {5, 7}) {
        for (int mode : {kEffectGlow, 1, 0}) {
            // Each mode starts with a new glyph, so no effect is left over from the mode before.
            RawGlyph g = HandMade(h);
            CRawBmpFont::MakeGlyphEffect(g, h, mode);
            ASSERT_NE(g.effect, nullptr);
            const std::vector<uint8_t> expected = Dilated(g, h);
            EXPECT_EQ(std::memcmp(g.effect.get(), expected.data(), expected.size()), 0)
                << h << " mode " << mode;
        }
    }
}

TEST(GlyphEffectTest, GlowIsBlurredBeyondTheOutlineButNeverUnderSolidPixels) {
    const int h = 16; // radius 2
    RawGlyph glowing = HandMade(h), outlined = HandMade(h);
    CRawBmpFont::MakeGlyphEffect(glowing, h, kEffectGlow);
    CRawBmpFont::MakeGlyphEffect(outlined, h, 1);
    const std::vector<uint8_t> dilated = Dilated(outlined, h);
    // The glyph is 5 wide, plus 2 on each side.
    const int ew = 9;
    EXPECT_EQ(std::memcmp(outlined.effect.get(), dilated.data(), dilated.size()), 0);
    auto alpha = [ew](const RawGlyph& g, int x, int y) { return g.effect[(y * ew + x) * 4 + 3]; };
    // Solid glyph pixels (1, 1) and (4, h - 1) sit at (3, 3) and (6, h + 1).
    EXPECT_EQ(alpha(glowing, 3, 3), 0);
    EXPECT_EQ(alpha(glowing, 6, h + 1), 0);
    // Two pixels out from the dilated ring: blurred, where the outline has nothing.
    EXPECT_EQ(alpha(outlined, 6, h - 2), 0);
    EXPECT_GT(alpha(glowing, 6, h - 2), 0);
    // Column 8 is the last of the box; the outline ends at column 7.
    EXPECT_EQ(alpha(outlined, 8, h + 1), 0);
    EXPECT_GT(alpha(glowing, 8, h + 1), 0);
    EXPECT_NE(std::memcmp(glowing.effect.get(), outlined.effect.get(), dilated.size()), 0);
}

TEST_F(BmpFontTest, CanvasHandsOverShiftedByItsOrigin) {
    const CPoint origin{5, 3};
    // Runs one call through the canvas with an origin set, then its counterpart on the font with
    // the origin added by hand, and compares the pixels. The background is restored first, so the
    // checks do not build on each other.
    auto check = [&](const char* what, auto viaCanvas, auto direct) {
        SCOPED_TRACE(what);
        CopyInto(canvas, *background);
        canvas.SetOrigin(origin);
        EXPECT_TRUE(viaCanvas());
        // The origin goes back to 0 so that the next check starts from a known state.
        canvas.SetOrigin({0, 0});
        auto twin = Twin();
        direct(*twin);
        EXPECT_TRUE(SameAs(*twin));
    };
    canvas.SetTextColor(red);
    // The position (-2, 1) plus the origin (5, 3) is (3, 4). Without a rectangle the visible width
    // reaches to the canvas's right edge, kW - 3.
    check(
        "TextOut", [&] { return canvas.TextOut(-2, 1, kText, kTextLength); },
        [&](CRawGraph& t) { font.TextOut(&red, kText, &t, 3, 4, kW - 3, 0, kTextLength); });
    check(
        "TextOutEffect", [&] { return canvas.TextOutEffect(-2, 1, kText, kTextLength, red, glow); },
        [&](CRawGraph& t) { font.TextOutEffect(&red, &glow, &t, 3, 4, kW - 3, 0, kText, kTextLength); });
    // In a rectangle: its width and the offset from its left edge, whatever the origin.
    check(
        "TextOutInRect", [&] { return canvas.TextOutInRect(kText, kTextLength, CRect(-2, 1, 20, 9), 6); },
        [&](CRawGraph& t) { font.TextOut(&red, kText, &t, 3, 4, 22, 6, kTextLength); });
    // The rectangle runs from -2 to 20, so 22 columns are visible, and the first 6 are skipped.
    check(
        "TextOutEffectInRect",
        [&] { return canvas.TextOutEffectInRect(kText, kTextLength, CRect(-2, 1, 20, 9), red, glow, 6); },
        [&](CRawGraph& t) { font.TextOutEffect(&red, &glow, &t, 3, 4, 22, 6, kText, kTextLength); });
    check(
        "DrawText", [&] { return canvas.DrawText(kText, kTextLength, CRect(0, 0, 30, 15), kTextRight); },
        [&](CRawGraph& t) { font.DrawText(&t, CRect(5, 3, 35, 18), &red, kText, kTextLength, kTextRight); });

    CSize extent;
    EXPECT_TRUE(canvas.GetTextExtent(L"abW", 3, &extent));
    EXPECT_EQ(extent.cx, 15);
    // The height is the font size, not the 12 rows of a glyph cell.
    EXPECT_EQ(extent.cy, kSize);
}

TEST_F(BmpFontTest, CanvasWithoutABoundFontDrawsNothing) {
    CRawBmpFont unbound;
    // Two ways to lack a font: none was set, or the one set was never created. Each call must fail
    // in both and leave the pixels alone.
    CRawGraph bare, withUnbound;
    for (CRawGraph* c : {&bare, &withUnbound}) {
        c->Create(kW, kH, 32);
        CopyInto(*c, *background);
    }
    withUnbound.SetFont(&unbound);
    const CRect rect(0, 0, kW, kH);
    for (CRawGraph* c : {&bare, &withUnbound}) {
        CSize extent;
        EXPECT_FALSE(c->TextOut(0, 0, kText, kTextLength));
        EXPECT_FALSE(c->TextOutInRect(kText, kTextLength, rect, 0));
        EXPECT_FALSE(c->TextOutEffect(0, 0, kText, kTextLength, red, glow));
        EXPECT_FALSE(c->TextOutEffectInRect(kText, kTextLength, rect, red, glow, 0));
        EXPECT_FALSE(c->DrawTextEffect(kText, kTextLength, rect, red, glow, 0));
        EXPECT_FALSE(c->DrawText(kText, kTextLength, rect, 0));
        EXPECT_FALSE(c->GetTextExtent(kText, kTextLength, &extent));
        EXPECT_TRUE(test_pixels::SamePixels(c->GetRawBitmap(), *background));
    }
}

TEST_F(BmpFontTest, DrawingCachedTextAllocatesNothing) {
    const wchar_t line[] = L"a line of lyrics, forty characters long.";
    const int32_t n = int32_t(wcslen(line));
    // Two images make the fill blend per pixel, so that path is covered by the count as well.
    font.SetFillImages(&image1, &image2, 128, 127);
    // The flags leave out kTextPrefix and kTextEndEllipsis, whose helpers write a std::wstring and
    // could allocate.
    auto draw = [&] {
        canvas.TextOut(0, 2, line, n);
        canvas.TextOutEffect(0, 2, line, n, red, glow);
        canvas.DrawText(line, n, CRect(0, 0, kW, kH), kTextCenter | kTextVCenter);
        canvas.DrawTextEffect(line, n, CRect(0, 0, kW, kH), red, glow, kTextRight);
    };
    // This has to stay outside the counted scope; the loop then repeats exactly these calls, so
    // each glyph it needs is already there.
    draw(); // builds the glyphs and their effects
    // Counting starts with this object, after the text, the fill and the lambda are set up.
    allocation_counter::Scope allocations;
    for (int i = 0; i < 10; ++i)
        draw();
    EXPECT_EQ(allocations.Count(), 0);
}

} // namespace
