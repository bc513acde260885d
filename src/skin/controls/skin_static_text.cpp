/*
 * Paints one line of text, held in m_toolTip, over a picture or a plain colour, either standing
 * still or sliding when it is too wide. Both Draw methods begin with DrawBackground, which also
 * puts the font into the canvas. The sliding text splits its work: Draw measures the text and
 * starts or stops the timer, OnTimer moves m_offset and asks for a repaint, and the next Draw
 * turns that offset into a position.
 */
#include "skin/controls/skin_static_text.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_resources.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kBlend = 0x203; // "alpha_blend"
constexpr uint32_t kCopy = 0x103;
constexpr uint32_t kLineFormat = 0x20 /* single line */ | 0x8000 /* end ellipsis */;
constexpr int32_t kBltCopy = 0;
constexpr int32_t kBltTile = 2;

// The canvas takes a 32-bit length, so a longer text is cut at INT32_MAX instead of wrapping to a
// negative count.
int32_t TextLength(const std::wstring& text) {
    return int32_t(std::min<size_t>(text.size(), INT32_MAX));
}

} // namespace

bool CSkinStaticText::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value)) {
        // Only a text with a command takes clicks; others leave them to what lies below (a caption
        // that drags the window).
        if (m_id != 0)
            m_msgFlags |= UO_MSG_LBUTTON;
        else
            m_msgFlags &= ~UO_MSG_LBUTTON;
        return true;
    }
    if (SkinNameEqual(name, L"Image")) {
        m_imageFile = value;
        m_image.Destroy();
        m_image.Load(GetControlResMgr(*this), value);
    } else if (SkinNameEqual(name, L"ImageRect")) {
        int32_t x = 0, y = 0, width = 0, height = 0;
        // A rectangle that can't be parsed is logged and leaves the view alone, yet the attribute
        // still counts as handled.
        if (ParseRect(value, x, y, width, height))
            m_image.SetView(x, y, width, height);
        else
            TS_LOG(2, L"Analysis Value: %s = %s FAILED.", name, value);
    } else if (SkinNameEqual(name, L"BltMode")) {
        m_bltMode = LookupBlitMode(value);
    } else if (m_font.SetProperty(name, value)) {
        // A font attribute.
    } else if (SkinNameEqual(name, L"PaintBg")) {
        m_paintBg = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"BgColor")) {
        ParseColor(value, m_bgColor.color);
    } else if (SkinNameEqual(name, L"LeftMargin")) {
        m_leftMargin = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"Text")) {
        SetText(value);
    } else if (SkinNameEqual(name, L"AlignText")) {
        m_alignment = uint32_t(ParseAlignFlags(value));
    } else {
        return false;
    }
    return true;
}

void CSkinStaticText::OnCreate() {
    m_font.SetParent(m_window);
}

void CSkinStaticText::AdjustHue(float /*hue*/, float /*saturation*/, float /*lightness*/) {
    m_font.AdjustHue();
}

bool CSkinStaticText::OnLButtonDown(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    return m_id != 0;
}

bool CSkinStaticText::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    if (m_id != 0 && m_window)
        m_window->PostSkinCommand(int(m_id));
    return true;
}

CRect CSkinStaticText::TextRect() const {
    CRect rect = m_rect;
    // Added in 64 bits and clamped so that an extreme margin can't wrap. The right edge stays:
    // left 10 with margin 2 gives 12 and a width smaller by 2.
    rect.left = int32_t(std::clamp<int64_t>(int64_t(rect.left) + m_leftMargin, INT32_MIN, INT32_MAX));
    return rect;
}

// A valid picture wins over the colour, which needs PaintBg set and m_useSkinBg off. The font is
// set in every case; CSkinScrollText::Draw relies on that when it measures the text.
void CSkinStaticText::DrawBackground(CRawGraph* canvas) {
    if (m_image.IsValid()) {
        if (m_bltMode == kBltCopy)
            m_image.Draw(canvas, m_rect.left, m_rect.top, kBlend);
        else if (m_bltMode == kBltTile)
            m_image.Tile(canvas, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), kBlend);
        else
            m_image.StretchDraw(canvas, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), kBlend);
    } else if (m_paintBg && !m_useSkinBg) {
        canvas->FillRectXYWH(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_bgColor, kCopy);
    }
    canvas->SetFont(m_font.GetFont());
}

void CSkinStaticText::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    DrawBackground(canvas);
    const CRect rect = TextRect();
    const uint32_t format = m_alignment | kLineFormat;
    const ColorAlpha textColor(m_font.GetTextColor());
    if (m_font.IsOutlined()) {
        canvas->DrawTextEffect(m_toolTip.c_str(), TextLength(m_toolTip), rect, textColor,
                               ColorAlpha(m_font.GetOutlineColor()), format);
    } else {
        canvas->SetTextColor(textColor);
        canvas->DrawText(m_toolTip.c_str(), TextLength(m_toolTip), rect, format);
    }
}

bool CSkinStaticText::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}

void CSkinScrollText::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    DrawBackground(canvas);
    CRect rect = TextRect();
    const int32_t room = rect.Width();
    CSize extent;
    if (!canvas->GetTextExtent(m_toolTip.c_str(), TextLength(m_toolTip), &extent))
        extent.cx = 0;
    const int32_t width = int32_t(std::min<int64_t>(int64_t(extent.cx) + 3, INT32_MAX));
    // A changed width starts the slide over: offset 0 with m_direction true makes OnTimer count
    // out the rest at the start before the text moves.
    if (width != m_textWidth) {
        m_textWidth = width;
        m_offset = 0;
        m_direction = true;
    }
    // A text exactly as wide as the room neither starts nor stops the timer.
    if (width > room && m_scrollTimer == 0 && m_window) {
        m_scrollTimer = m_window->RegisterTimer(this, kScrollMs);
    } else if (width < room && m_scrollTimer != 0) {
        if (m_window)
            m_window->UnregisterTimer(this, m_scrollTimer);
        m_scrollTimer = 0;
        m_offset = -kRestTicks;
    }
    int32_t start = 0;
    if (m_scrollTimer != 0 && m_offset > 0) {
        // Text 150 wide in a rectangle from 12 to 110 has 98 of room. Offset 20 gives left -8 and
        // start 20; from offset 52 on, left stays -40 and start 52, so the text stands still while
        // OnTimer counts on.
        if (int64_t(m_offset) + room >= width) {
            // The end of the text shows.
            start = width - room;
            rect.left = rect.right - width;
        } else {
            rect.left -= m_offset;
            start = m_offset;
        }
    }
    const ColorAlpha textColor(m_font.GetTextColor());
    if (m_font.IsOutlined()) {
        canvas->TextOutEffectInRect(m_toolTip.c_str(), TextLength(m_toolTip), rect, textColor,
                                    ColorAlpha(m_font.GetOutlineColor()), start);
    } else {
        canvas->SetTextColor(textColor);
        canvas->TextOutInRect(m_toolTip.c_str(), TextLength(m_toolTip), rect, start);
    }
}

void CSkinScrollText::OnTimer(uint32_t timerId) {
    // 0 stands for no timer, so without the first test a tick numbered 0 would match a stopped
    // text.
    if (timerId == 0 || timerId != m_scrollTimer)
        return;
    const int64_t end = int64_t(m_textWidth) - m_leftMargin - m_rect.Width();
    if (m_direction) {
        // Draw shows the start of the text for offsets of 0 and below, so counting down to -66 is
        // the rest: 66 ticks of 30 ms, about two seconds.
        if (--m_offset < -(kRestTicks - 1)) {
            m_offset = 0;
            m_direction = false;
        }
    } else if (++m_offset >= end + kRestTicks) {
        // The count ran kRestTicks past end to make the rest there. Setting the offset back to end
        // lets the return begin without counting those ticks down again.
        m_direction = true;
        m_offset = int32_t(std::clamp<int64_t>(end, INT32_MIN, INT32_MAX));
    }
    Invalidate();
}

bool CSkinScrollText::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CSkinStaticText::IsKindOf(kind);
}
