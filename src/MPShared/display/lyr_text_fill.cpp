/*
 * Prepares what text is filled with and mixes its colours. PrepareImage turns the chosen kind into
 * a picture, loaded by LoadPatternImage or painted by BuildGradientStrip, and drops to a plain
 * colour when there is none. Afterwards an image is present exactly when the kind is gradient or
 * pattern.
 */
#include "MPShared/display/lyr_text_fill.h"

#include "base/app_env.h"
#include "base/files.h"
#include "gfx/image/image_file.h"

void LyrTextFill::PrepareImage(int32_t height) {
    if (kind == LFK_PATTERN) {
        image = patternName.empty() ? nullptr : LoadPatternImage(patternName);
    } else if (kind == LFK_GRADIENT) {
        // An existing image is kept so that BuildGradientStrip can repaint its buffer instead of
        // allocating.
        if (!image)
            image = std::make_unique<CRawImage>();
        if (!BuildGradientStrip(*image, height, colors[LFC_GRADIENT1].color, colors[LFC_GRADIENT2].color,
                                colors[LFC_GRADIENT3].color))
            image.reset();
    } else {
        image.reset();
    }
    // The fallback overwrites kind, so a later call does not try the pattern or gradient again
    // until kind is set anew.
    if (!image)
        kind = LFK_COLOR;
}

// The entries must follow the order of LyrFillColor, as callers index them by it.
const wchar_t* const* LyrFillColorKeys(bool highlight) {
    static const wchar_t* const kHilight[kLyrFillColorCount] = {
        L"FgColor",          L"HilightGradient1",    L"HilightGradient2",
        L"HilightGradient3", L"HilightAutoGradient", L"HilightBorderColor"};
    static const wchar_t* const kLowlight[kLyrFillColorCount] = {
        L"FgLowColor",        L"LowlightGradient1",    L"LowlightGradient2",
        L"LowlightGradient3", L"LowlightAutoGradient", L"LowlightBorderColor"};
    return highlight ? kHilight : kLowlight;
}

bool BuildGradientStrip(CRawImage& image, int32_t height, const ColorAlpha& c1, const ColorAlpha& c2,
                        const ColorAlpha& c3) {
    if (height <= 0)
        return false;
    CRawBitmap* bitmap = image.GetBitmap();
    if (!bitmap || !bitmap->HasPixels() || bitmap->height != height || bitmap->bpp != 24) {
        auto fresh = std::make_unique<CRawBitmap>();
        if (!fresh->Create(height * 2, height, 24))
            return false;
        // Attach replaces the old bitmap, so the pointer has to be fetched again before painting.
        image.Attach(std::move(fresh));
        bitmap = image.GetBitmap();
    }
    const uint32_t colours[3] = {c1.color, c2.color, c3.color};
    CRect rect = bitmap->Bounds();
    RawBmpFillGradient3(bitmap, &rect, colours);
    return true;
}

std::unique_ptr<CRawImage> LoadPatternImage(const std::wstring& name) {
    if (name.empty())
        return nullptr;
    const std::wstring inPatterns = GetAppDir() + L"Patterns\\" + name;
    RawBitmapPtr bitmap = LoadImageFile(FileExists(inPatterns.c_str()) ? inPatterns.c_str() : name.c_str());
    // Brings a pattern to the 24 bits that gradient strips have as well.
    if (bitmap)
        bitmap = ConvertRawBitmapTo24(std::move(bitmap));
    if (!bitmap)
        return nullptr;
    auto image = std::make_unique<CRawImage>();
    image->Attach(std::move(bitmap));
    return image;
}

// Expects a in 0 to 255; the top byte of the result is 0. With a = 51, channels 200 and 100 give
// (200 * 204 + 100 * 51) / 255 = 180.
uint32_t BlendColor(uint32_t first, uint32_t second, int a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t x = (first >> shift) & 0xFF, y = (second >> shift) & 0xFF;
        out |= ((x * uint32_t(255 - a) + y * uint32_t(a)) / 255) << shift;
    }
    return out;
}
