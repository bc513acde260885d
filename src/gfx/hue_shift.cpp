/*
 * Rotates the hue of a single pixel, a packed colour or a whole bitmap. The pixel routine does the
 * arithmetic on three bytes in B, G, R order; the other two only bring their data into that form
 * and leave the alpha byte alone.
 */
#include "gfx/raw_bitmap.h"

#include <algorithm>

// Hue shifts go through HSL. Each named quantity is rounded to single precision where it is computed
// and the arithmetic between is double, which the stored skins' colours were tuned against.

namespace {

// Subtracts a turn at most twice and adds one at most once, which covers shifts from -240 to 600
// degrees. The channel then rises from m1 to m2 until 60, holds until 180, falls until 240 and
// stays at m1.
float HueToChannel(float m1, float m2, float h) {
    if (h > 360) {
        h = float(h - 360.0);
        if (h > 360)
            h = float(h - 360.0);
    } else if (h < 0) {
        h = float(h + 360.0);
    }
    if (h < 60)
        return float(m1 + (double(m2) - m1) * h / 60.0);
    if (h < 180)
        return m2;
    if (h < 240)
        return float(m1 + (double(m2) - m1) * (240.0 - h) / 60.0);
    return m1;
}

uint8_t ToByte(float value) {
    // Truncates instead of rounding: 0.5 gives 127.
    return static_cast<uint8_t>(static_cast<int>(value * 255.0));
}

} // namespace

void ShiftPixelHue(uint8_t bgr[3], int degrees) {
    const int b = bgr[0], g = bgr[1], r = bgr[2];
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const float l = float((mx + mn) / 510.0);
    float h = 0, s = 0;
    // Grey is left out because delta would be a zero divisor.
    if (mx != mn) {
        const int delta = mx - mn;
        s = float(l <= 0.5 ? double(delta) / (mx + mn) : double(delta) / (510 - mx - mn));
        const float dr = float(double(mx - r) / delta);
        const float dg = float(double(mx - g) / delta);
        const float db = float(double(mx - b) / delta);
        // Starting red at 6 instead of 0 keeps the hue positive: it runs from 300 to 420 before
        // the wrap.
        if (r == mx)
            h = float((6.0 + db - dg) * 60.0);
        else if (g == mx)
            h = float((2.0 + dr - db) * 60.0);
        else
            h = float((4.0 + dg - dr) * 60.0);
        if (h > 360)
            h = float(h - 360.0);
    }
    const float shifted = float(double(h) + degrees);
    if (s == 0) {
        bgr[0] = bgr[1] = bgr[2] = ToByte(l);
        return;
    }
    const float m2 = float(l <= 0.5 ? l * (1.0 + s) : double(l) + s - double(l) * s);
    const float m1 = float(2.0 * l - m2);
    // Pure red shifted by 120 has m1 = 0, m2 = 1 and shifted = 480. Red looks up 600, wrapped to
    // 240, and gets 0; green looks up 120 and gets 255; blue looks up 360 and gets 0.
    bgr[2] = ToByte(HueToChannel(m1, m2, float(shifted + 120.0)));
    bgr[1] = ToByte(HueToChannel(m1, m2, shifted));
    bgr[0] = ToByte(HueToChannel(m1, m2, float(shifted - 120.0)));
}

void ShiftColorHue(uint32_t& colour, int degrees) {
    // The packed colour holds red in its lowest byte, so the bytes are reordered here and back
    // below.
    uint8_t bgr[3] = {uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
    ShiftPixelHue(bgr, degrees);
    colour = (colour & 0xFF000000u) | uint32_t(bgr[0]) << 16 | uint32_t(bgr[1]) << 8 | bgr[2];
}

void ShiftRawBitmapHue(CRawBitmap* bitmap, int degrees) {
    if (!bitmap || !bitmap->bits || (bitmap->bpp != 24 && bitmap->bpp != 32))
        return;
    const int step = bitmap->bpp / 8;
    for (int32_t y = 0; y < bitmap->height; ++y) {
        uint8_t* p = bitmap->GetRowPtr(y);
        for (int32_t x = 0; x < bitmap->width; ++x, p += step)
            ShiftPixelHue(p, degrees);
    }
}
