#include "MPShared/display/lyric_show_single_row.h"

#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr int64_t kFade = CLyricShowSingleRowObj::kCrossFadeMs;

// How far a line has faded with left ms to its end: 0 at the whole fade time, 255 at none and after.
int32_t FadedOut(int64_t left) {
    return left >= 0 && left <= kFade ? int32_t((kFade - left) * 255 / kFade) : 255;
}

// How far a line still is from showing with left ms to its start: 255 at the whole fade time and
// before, 0 at its start; 255 again once it has started.
int32_t NotYetIn(int64_t left) {
    return left >= 0 && left <= kFade ? int32_t(left * 255 / kFade) : 255;
}

} // namespace

CLyricShowSingleRowObj::CLyricShowSingleRowObj() {
    m_bandAbove = 0.65f;
    m_bandBelow = 0.65f;
    m_XMargin = 5;
    m_vertMargin = 0;
}

CLyricShowSingleRowObj::~CLyricShowSingleRowObj() = default;

bool CLyricShowSingleRowObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

void CLyricShowSingleRowObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    if (changed)
        *changed = m_rect;
    const int index = FindCurrentLine();
    if (index < 0) {
        DrawBackground(canvas, m_rect);
        return;
    }
    LyricsLine& line = *m_lines[size_t(index)];
    DrawBackground(canvas, m_rect);
    const int64_t t = m_document->GetPlayTime();
    const int32_t y = GetAnchorY() - (m_lineHeight + (m_outline ? 2 : 0)) / 2;
    canvas->PushClip(GetTextArea());
    if (t + kCrossFadeMs >= line.end) {
        LyricsLine* next = size_t(index) + 1 < m_lines.size() ? m_lines[size_t(index) + 1].get() : nullptr;
        DrawCrossFade(canvas, line, next, y);
    } else {
        DrawLine(canvas, line, kAlignedX, y, LR_CURRENT);
    }
    canvas->PopClip();
}

void CLyricShowSingleRowObj::DrawCrossFade(CRawGraph* canvas, LyricsLine& line, LyricsLine* next, int32_t y) {
    const int64_t t = m_document ? m_document->GetPlayTime() : 0;
    // out: how far the line has gone; in: how far the next one still has to come.
    const int32_t out = FadedOut(line.end - t);
    const int32_t in = next ? NotYetIn(next->start - t) : 255 - out;
    const ColorAlpha text = m_hilight.Foreground(), border = m_hilight.Border();
    m_font.SetFillNone();

    CSkinWnd* window = GetSkinWnd();
    if (!(window && window->IsTranslucent()) && !HasBackgroundPicture()) {
        auto towardsBackground = [&](const ColorAlpha& colour, int32_t a) {
            return ColorAlpha(BlendColor(colour.color, m_bgColor.color, a), colour.alpha);
        };
        DrawLineText(canvas, line, kAlignedX, y, towardsBackground(text, out),
                     towardsBackground(border, out));
        if (next)
            DrawLineText(canvas, *next, kAlignedX, y, towardsBackground(text, in),
                         towardsBackground(border, in));
        return;
    }
    const uint32_t oldAlpha = canvas->GetAlpha();
    canvas->SetAlpha(uint32_t(in));
    DrawLineText(canvas, line, kAlignedX, y, text, border);
    if (next) {
        canvas->SetAlpha(uint32_t(out));
        DrawLineText(canvas, *next, kAlignedX, y, text, border);
    }
    canvas->SetAlpha(oldAlpha);
}
