#pragma once

// How a display fills its text: a plain colour, a three-colour gradient strip or a pattern picture, with
// the six colours that the settings name, and the border colour of outlined text.

#include "base/color_alpha.h"
#include "gfx/raw_image.h"

#include <array>
#include <memory>
#include <string>

enum LyrFillKind : int32_t {
    LFK_NOT_GIVEN = 0, // only in the skin-given copy
    LFK_COLOR = 1,
    LFK_GRADIENT = 2,
    LFK_PATTERN = 3,
};

enum LyrFillColor : int {
    LFC_FOREGROUND,
    LFC_GRADIENT1,
    LFC_GRADIENT2,
    LFC_GRADIENT3,
    LFC_AUTO_GRADIENT, // stored and passed on; nothing draws with it
    LFC_BORDER,
    kLyrFillColorCount
};

struct LyrFillColorValue {
    ColorAlpha color{0, 255};
    bool given = false;
};

struct LyrTextFill {
    int32_t kind = LFK_COLOR;
    std::array<LyrFillColorValue, kLyrFillColorCount> colors;
    // A 24-bit strip or pattern; null for a colour fill.
    std::unique_ptr<CRawImage> image;
    std::wstring patternName;

    const ColorAlpha& Foreground() const { return colors[LFC_FOREGROUND].color; }
    const ColorAlpha& Border() const { return colors[LFC_BORDER].color; }
    bool HasImage() const { return image != nullptr; }

    // Kind 3: the pattern again; kind 2: the strip at height; others drop the image. Without an image
    // the kind becomes 1.
    void PrepareImage(int32_t height);
};

// The settings keys of the six colours, highlight or lowlight, in LyrFillColor order.
const wchar_t* const* LyrFillColorKeys(bool highlight);

// A 24-bit strip twice as wide as high, gradient 1 at the top, 2 at half height, 3 at the bottom. The
// buffer is refilled when it already has that height. False when it cannot be allocated.
bool BuildGradientStrip(CRawImage& image, int32_t height, const ColorAlpha& c1, const ColorAlpha& c2,
                        const ColorAlpha& c3);
// "Patterns\" of the application folder when the file is there, else the name as a path; null when
// the picture does not load. 24-bit.
std::unique_ptr<CRawImage> LoadPatternImage(const std::wstring& name);

// Each of red, green and blue: (first * (255 - a) + second * a) / 255.
uint32_t BlendColor(uint32_t first, uint32_t second, int a);
