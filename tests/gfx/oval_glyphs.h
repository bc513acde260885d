/*
 * Supplies computed glyph bitmaps to the glyph code: UseOvalGlyphs installs a factory, the builder
 * takes its size from SetFont, and BuildGlyph then writes the same coverage to all four bytes of a
 * pixel.
 */
#pragma once

// Glyphs for text benchmarks without a drawing back end: soft-edged ovals as wide as a proportional
// font's letters.

#include <memory>

#include "gfx/raw_glyph_set.h"

namespace test_glyphs {

class OvalBuilder : public GfxRaw::CRawGlyphBuilder {
public:
    void SetFont(const CFontInfo& font) override { m_size = font.size; }
    bool BuildGlyph(uint16_t ch, GfxRaw::RawGlyph& out) override {
        const int h = m_size + 2;
        out.code = ch;
        // At size 12 an 'a' (code 97) advances 6 + 97 % 5 = 8 pixels.
        out.advance = int16_t(ch == ' ' ? m_size / 3 : m_size / 2 + ch % 5);
        out.width = int16_t(out.advance + 2);
        out.pixels.reset(new uint8_t[size_t(out.width) * h * 4]());
        // A space keeps its zeroed pixels but still advances, by 4 at size 12.
        if (ch == ' ')
            return true;
        const float cx = out.width / 2.0f, cy = h / 2.0f, rx = out.advance / 2.0f, ry = m_size / 2.5f;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < out.width; ++x) {
                const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry, d = dx * dx + dy * dy;
                // Coverage is full up to d = 0.6 and falls to 0 at d = 1, so d = 0.8 gives about
                // 127.
                const int a = d >= 1.0f ? 0 : d <= 0.6f ? 255 : int((1.0f - d) / 0.4f * 255);
                uint8_t* p = &out.pixels[(size_t(y) * out.width + x) * 4];
                p[0] = p[1] = p[2] = p[3] = uint8_t(a);
            }
        return true;
    }
    void Reset() override {}

private:
    int32_t m_size = 0;
};

inline void UseOvalGlyphs() {
    GfxRaw::SetGlyphBuilderFactory(
        []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<OvalBuilder>(); });
}

} // namespace test_glyphs
