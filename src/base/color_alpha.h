#pragma once

#include <cstdint>

// A colour with its opacity, as dialogs, colour controls, skin objects and the canvas pass it. The
// colour is a Windows COLORREF (red in the low byte); of the alpha only the low byte counts, and the
// all-ones default means opaque. The canvas pre-multiplies the colour by the alpha when it writes.
struct ColorAlpha {
    uint32_t color = 0;
    uint32_t alpha = 0xFFFFFFFF;

    constexpr ColorAlpha() = default;
    constexpr ColorAlpha(uint32_t colorRef, uint32_t alphaValue = 0xFFFFFFFF)
        : color(colorRef), alpha(alphaValue) {}

    constexpr uint8_t Red() const { return static_cast<uint8_t>(color); }
    constexpr uint8_t Green() const { return static_cast<uint8_t>(color >> 8); }
    constexpr uint8_t Blue() const { return static_cast<uint8_t>(color >> 16); }
    constexpr uint8_t Alpha() const { return static_cast<uint8_t>(alpha); }
};
