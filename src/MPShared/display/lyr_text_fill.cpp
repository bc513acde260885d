#include "MPShared/display/lyr_text_fill.h"

void LyrTextFill::PrepareImage(int32_t) {}

const wchar_t* const* LyrFillColorKeys(bool highlight) {
    static const wchar_t* const kHilight[] = {
        L"FgColor",          L"HilightGradient1",    L"HilightGradient2",
        L"HilightGradient3", L"HilightAutoGradient", L"HilightBorderColor"};
    static const wchar_t* const kLowlight[] = {L"FgLowColor",           L"LowlightGradient1",
                                               L"LowlightGradient2",    L"LowlightGradient3",
                                               L"LowlightAutoGradient", L"LowlightBorderColor"};
    return highlight ? kHilight : kLowlight;
}

bool BuildGradientStrip(CRawImage&, int32_t, const ColorAlpha&, const ColorAlpha&, const ColorAlpha&) {
    return false;
}

std::unique_ptr<CRawImage> LoadPatternImage(const std::wstring&) {
    return nullptr;
}

uint32_t BlendColor(uint32_t first, uint32_t second, int a) {
    uint32_t out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const uint32_t x = (first >> shift) & 0xFF, y = (second >> shift) & 0xFF;
        out |= ((x * uint32_t(255 - a) + y * uint32_t(a)) / 255) << shift;
    }
    return out;
}
