/*
 * Draws a string by copying equal-width cells out of one glyph strip. Changing the text, the
 * character width or the character set empties the cached source offsets, and the next Draw
 * rebuilds them. Draw then covers the object from left to right: blanks before centred text, the
 * glyphs, and blanks up to the right edge.
 */
#include "skin/controls/skin_pic_text.h"

#include <algorithm>

#include "skin/controls/control_resources.h"
#include "skin/skin_values.h"

namespace {

constexpr uint32_t kBlend = 0x203; // "alpha_blend"
constexpr int32_t kAlignCenter = 1;
// Glyph widths from the skin are held to this, so that offsets cannot overflow.
constexpr int32_t kMaxCharWidth = 0xFFFF;

} // namespace

bool CSkinPicText::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (SkinNameEqual(name, L"Text")) {
        SetText(value);
    } else if (SkinNameEqual(name, L"AlignText")) {
        m_align = ParseAlignFlags(value);
    } else if (SkinNameEqual(name, L"CharWidth")) {
        // A negative width becomes 0, with which no glyphs are drawn.
        m_charWidth = std::clamp(ParseSkinInt(value), 0, kMaxCharWidth);
        m_glyphOffsets.clear();
    } else if (SkinNameEqual(name, L"TextImage")) {
        m_glyphFile = value;
        m_glyphs.Destroy();
        m_glyphs.Load(GetControlResMgr(*this), value);
    } else if (SkinNameEqual(name, L"ImageChars")) {
        m_charSet = value;
        const size_t blank = m_charSet.find(L' ');
        // A set without a space uses its first glyph as the blank.
        m_blankIndex = blank == std::wstring::npos ? 0 : int32_t(blank);
        m_glyphOffsets.clear();
    } else {
        return false;
    }
    return true;
}

void CSkinPicText::SetText(std::wstring text) {
    m_toolTip = std::move(text);
    // Needed because Draw compares only lengths: going from "12:30" to "12:31" would otherwise
    // keep the old glyphs.
    m_glyphOffsets.clear();
}

void CSkinPicText::BuildGlyphOffsets() {
    m_glyphOffsets.clear();
    m_glyphOffsets.reserve(m_toolTip.size());
    for (wchar_t ch : m_toolTip) {
        const size_t index = m_charSet.find(ch);
        const int64_t glyph = index == std::wstring::npos ? m_blankIndex : int64_t(index);
        // With the default set, '3' is at index 4, so a width of 8 gives offset 32. The product is
        // taken in 64 bits and capped.
        m_glyphOffsets.push_back(int32_t(std::min<int64_t>(glyph * m_charWidth, INT32_MAX)));
    }
}

void CSkinPicText::FillBlank(CRawGraph* canvas, int32_t x, int32_t width) const {
    const int64_t source = int64_t(m_blankIndex) * m_charWidth;
    if (width <= 0 || source > INT32_MAX)
        return;
    m_glyphs.TileHorzPart(canvas, x, m_rect.top, width, m_glyphs.Height(), int32_t(source), m_glyphs.Y(),
                          m_charWidth, m_glyphs.Height(), kBlend);
}

void CSkinPicText::Draw(CRawGraph* canvas) {
    if (!canvas || !m_glyphs.IsValid())
        return;
    if (m_glyphOffsets.size() != m_toolTip.size())
        BuildGlyphOffsets();
    const int64_t textWidth = int64_t(m_toolTip.size()) * m_charWidth;
    int64_t x = m_rect.left;
    if (m_align == kAlignCenter) {
        // Five characters of width 8 in an object 100 wide start 30 from the left. Text wider than
        // the object starts at the left edge instead and loses its end.
        x = m_rect.left + (int64_t(m_rect.Width()) - textWidth) / 2;
        if (x > m_rect.left)
            FillBlank(canvas, m_rect.left, int32_t(x - m_rect.left));
        else
            x = m_rect.left;
    }
    for (int32_t offset : m_glyphOffsets) {
        // A glyph that begins before the right edge is still drawn at full width.
        if (x >= m_rect.right || m_charWidth == 0)
            break;
        m_glyphs.DrawPart(canvas, int32_t(x), m_rect.top, m_charWidth, m_glyphs.Height(), offset,
                          m_glyphs.Y(), kBlend);
        x += m_charWidth;
    }
    if (x < m_rect.right)
        FillBlank(canvas, int32_t(x), int32_t(m_rect.right - x));
}

bool CSkinPicText::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
