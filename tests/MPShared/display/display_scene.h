#pragma once

// A display with a document and a canvas, and a font of solid blocks, so that a pixel tells which colour
// a line was drawn in.

#include "MPShared/display/lyric_show_multi_row.h"
#include "gfx/raw_glyph_set.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"

#include <initializer_list>
#include <memory>
#include <utility>

namespace display_test {

// Every character a solid block `advance` wide (10 pixels for letters, 5 for spaces).
class BlockBuilder : public GfxRaw::CRawGlyphBuilder {
public:
    void SetFont(const CFontInfo& font) override { m_size = font.size; }
    bool BuildGlyph(uint16_t ch, GfxRaw::RawGlyph& out) override {
        const int h = m_size + 2;
        out.code = ch;
        out.advance = int16_t(ch == ' ' ? 5 : 10);
        out.width = int16_t(out.advance + 2);
        out.pixels.reset(new uint8_t[size_t(out.width) * h * 4]());
        for (int y = 1; y < h - 1; ++y)
            for (int x = 1; x < out.advance + 1; ++x)
                for (int c = 0; c < 4; ++c)
                    out.pixels[(size_t(y) * out.width + x) * 4 + c] = 255;
        return true;
    }
    void Reset() override {}

private:
    int32_t m_size = 0;
};

// A line of one segment per word, each word [start, end) in milliseconds.
struct Word {
    const wchar_t* text;
    int32_t start, end;
};

inline std::unique_ptr<LyricsLine> MakeLine(std::initializer_list<Word> words) {
    auto line = CTSData::NewLineW(words.begin()->start, (words.end() - 1)->end, L"", kLineLyric);
    for (const Word& w : words)
        line->segments.push_back(CTSData::NewSegmentW(w.start, w.end, w.text, false, false, 0));
    return line;
}

constexpr uint32_t kHiColour = 0x0000FF;  // red
constexpr uint32_t kLowColour = 0xFF0000; // blue
constexpr uint32_t kBgColour = 0x00FF00;  // green

// Of any style; the multi-row one unless named.
template <class Display = CLyricShowMultiRowObj>
struct StyleScene {
    CTSData doc;
    Display obj;
    CRawGraph canvas;

    explicit StyleScene(int32_t width = 400, int32_t height = 120, int32_t fontSize = 20) {
        GfxRaw::SetGlyphBuilderFactory(
            []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<BlockBuilder>(); });
        CFontInfo font;
        font.faceName = L"Block";
        font.size = fontSize;
        obj.SetFont(font);
        obj.SetDocument(&doc);
        obj.SetRect(CRect(0, 0, width, height));
        obj.m_hilight.colors[LFC_FOREGROUND].color = ColorAlpha(kHiColour);
        obj.m_lowlight.colors[LFC_FOREGROUND].color = ColorAlpha(kLowColour);
        obj.m_bgColor = ColorAlpha(kBgColour);
        canvas.Create(width, height, 32);
        canvas.SetFont(&obj.GetFont());
        doc.loaded = true;
    }

    // The document's lines, and the display's copies of them.
    void SetLines(std::initializer_list<std::initializer_list<Word>> lines) {
        for (auto words : lines)
            doc.AddLine(MakeLine(words));
        doc.CopyTimedLines(obj.GetDisplayLines());
    }

    // COLORREF of a canvas pixel, (x, y) from the top left.
    uint32_t Pixel(int32_t x, int32_t y) const {
        const uint8_t* p = canvas.GetRawBitmap().GetRowPtr(y) + x * 4;
        return uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16;
    }
};
using Scene = StyleScene<CLyricShowMultiRowObj>;

// Every channel within one step of rounding.
inline bool NearColour(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (d > 2 || d < -2)
            return false;
    }
    return true;
}

} // namespace display_test
