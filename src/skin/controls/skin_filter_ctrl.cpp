#include "skin/controls/skin_filter_ctrl.h"

#include <charconv>
#include <string>

#include "gfx/raw_graph.h"
#include "skin/skin_values.h"

namespace {

// Locale-free: the host may have set any locale.
float ParseFraction(const wchar_t* text) {
    std::string ascii;
    for (; text && *text && ascii.size() < 64; ++text)
        ascii.push_back(*text < 0x80 ? char(*text) : '?');
    float value = 0;
    const char* first = ascii.c_str();
    while (*first == ' ' || *first == '\t')
        ++first;
    if (std::from_chars(first, ascii.c_str() + ascii.size(), value).ec != std::errc())
        return 1.0f;
    return value;
}

} // namespace

bool CSkinFilterCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!SkinNameEqual(name, L"StartPercent"))
        return false;
    const float factor = ParseFraction(value);
    m_startFactor = (factor >= 0.0001f && factor <= 1.0f) ? factor : 1.0f;
    return true;
}

void CSkinFilterCtrl::Draw(CRawGraph* canvas) {
    if (!canvas || !canvas->HasPixels() || m_rect.Height() <= 0)
        return;
    const CRawBitmap& bitmap = canvas->GetRawBitmap();
    if (bitmap.kind != kRawKindBgra32 && bitmap.kind != kRawKindBgr24)
        return;
    const CRect area = canvas->GetClipRect().Intersect(m_rect);
    if (area.IsEmpty())
        return;
    // The clip and the object are relative to the origin; pixels are not.
    const CPoint origin = canvas->GetOrigin();
    const int32_t bytesPerPixel = bitmap.bpp / 8;
    float factor = m_startFactor;
    const float step = factor / float(m_rect.Height());
    for (int32_t row = area.top; row < area.bottom; ++row) {
        const int32_t mirror = m_rect.top - (row - m_rect.top) - 1 + origin.y;
        if (mirror < 0 || factor <= 1e-7f)
            break;
        const int32_t y = row + origin.y;
        if (y >= bitmap.height || mirror >= bitmap.height)
            break;
        uint8_t* dest = bitmap.GetRowPtr(y) + ptrdiff_t(area.left + origin.x) * bytesPerPixel;
        const uint8_t* source = bitmap.GetRowPtr(mirror) + ptrdiff_t(area.left + origin.x) * bytesPerPixel;
        for (int32_t x = area.left; x < area.right; ++x, dest += bytesPerPixel, source += bytesPerPixel) {
            for (int32_t channel = 0; channel < 3; ++channel)
                dest[channel] =
                    uint8_t(dest[channel] + int32_t(float(source[channel] - dest[channel]) * factor));
        }
        factor -= step;
    }
}

bool CSkinFilterCtrl::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
