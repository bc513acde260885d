#pragma once

#include <cstdint>

// A colour as dialogs, colour controls, skin objects and the canvas pass it on: a COLORREF (0x00BBGGRR,
// red in the low byte) and an alpha of which the low byte counts; -1 (like 255) is opaque.
struct ColorAlpha {
    uint32_t color = 0;
    int32_t alpha = -1;
};
