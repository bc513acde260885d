/*
 * Draws the lyrics as a rising column of rows. DrawLyrics finds the current line, gets its y from
 * CurrentLineY and compares both with m_drawnLine and m_drawnY, which describe the last full
 * drawing. If they match on a tick, one of the two changed-rectangle methods narrows the repaint;
 * otherwise the whole object is drawn and both members are updated. Invalidate resets them to
 * force a full drawing. Without lyrics, DrawStaticLines takes over.
 */
#include "MPShared/display/lyric_show_multi_row.h"

#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

// Restores the draw option that a background picture overrides for one drawing.
class CDrawOptScope {
public:
    CDrawOptScope(int32_t& option, bool forceFadeout) : m_option(option), m_saved(option) {
        if (forceFadeout)
            m_option = LDO_FADEOUT;
    }
    ~CDrawOptScope() { m_option = m_saved; }
    CDrawOptScope(const CDrawOptScope&) = delete;
    CDrawOptScope& operator=(const CDrawOptScope&) = delete;

private:
    int32_t& m_option;
    int32_t m_saved;
};

} // namespace

CLyricShowMultiRowObj::CLyricShowMultiRowObj() {
    m_bandAbove = 1.6f;
    m_bandBelow = 1.6f;
}

CLyricShowMultiRowObj::~CLyricShowMultiRowObj() = default;

void CLyricShowMultiRowObj::Invalidate() {
    m_drawnY = -1;
    m_drawnLine = -1;
    CLyricShowObj::Invalidate();
}

bool CLyricShowMultiRowObj::IsKindOf(const wchar_t* kind) const {
    // Not "LyricShow": windows that look for a display by that kind do not take this one.
    // NOLINTNEXTLINE(bugprone-parent-virtual-call)
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

int CLyricShowMultiRowObj::GetAutoFitRowCount() {
    // Three rows hold the current line and a neighbour on either side; 0 makes AutoAdjustWndHeight
    // leave the window alone.
    return IsFloating() && m_LyrDrawOpt == LDO_FADEOUT ? 3 : 0;
}

int32_t CLyricShowMultiRowObj::CurrentLineY(int index, const LyricsLine& line) const {
    const int64_t duration = int64_t(line.end) - line.start;
    // A line without duration has no time to move in, so once drawn it stays where it was.
    if (duration == 0 && index == m_drawnLine)
        return m_drawnY;
    int32_t y = GetAnchorY();
    const int64_t t = m_document->GetPlayTime();
    if (t >= line.start && duration != 0) {
        // Anchor 100, step 20 and a line from 1000 to 3000 ms: at 1500 the row has 15 of its 20
        // pixels left to rise and y is 95, at the end it is 80. The next line then stands at 100,
        // the anchor, and takes over without a jump.
        const int32_t step = GetLineStep();
        if (t > line.end)
            y -= step;
        else
            y += int32_t((int64_t(line.end) - t) * step / duration) - step;
    }
    return y;
}

void CLyricShowMultiRowObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    if (!m_document || !m_document->HasLyrics()) {
        DrawStaticLines(canvas, changed);
        return;
    }
    canvas->SetFont(&m_font);
    CDrawOptScope option(m_LyrDrawOpt, HasBackgroundPicture());
    if (changed)
        *changed = m_rect;

    const int index = FindCurrentLine();
    if (index < 0) {
        DrawBackground(canvas, m_rect);
        return;
    }
    LyricsLine& current = *m_lines[size_t(index)];
    const int32_t step = GetLineStep();
    const int32_t y = CurrentLineY(index, current);

    CRect area = GetTextArea();
    // Draw passes no rectangle and so gets the full drawing.
    if (changed && y == m_drawnY && index == m_drawnLine) {
        *changed = area;
        if (m_LyrDrawOpt == LDO_FADEIN || m_LyrDrawOpt == LDO_FADEOUT)
            GetFadeChangedRect(*changed, y, index);
        else
            GetKaraokeChangedRect(*changed, y);
        if (changed->IsEmpty())
            return;
        DrawBackground(canvas, *changed);
        area = *changed;
    } else {
        m_drawnLine = index;
        m_drawnY = y;
        DrawBackground(canvas, m_rect);
    }
    // On a partial repaint this keeps rows from being drawn a second time over pixels whose
    // background was not redrawn.
    canvas->PushClip(area);

    DrawCurrentLine(canvas, current, kAlignedX, y);
    int32_t above = y - step;
    for (int j = index - 1; above + step > area.top && j >= 0; --j, above -= step) {
        if (!DrawLine(canvas, *m_lines[size_t(j)], kAlignedX, above, LR_BEFORE))
            break;
    }
    int32_t below = y + step;
    for (size_t j = size_t(index) + 1; below < area.bottom && j < m_lines.size(); ++j, below += step) {
        if (!DrawLine(canvas, *m_lines[j], kAlignedX, below, LR_AFTER))
            break;
    }
    // After the loops, above + step is the top of the highest row drawn and below is the bottom of
    // the lowest, even if a loop drew nothing. The clip is still on, so pixels kept from the last
    // drawing are not faded twice.
    DrawEdgeFades(canvas, above + step, below);
    canvas->PopClip();
}

void CLyricShowMultiRowObj::DrawEdgeFades(CRawGraph* canvas, int32_t highestTop, int32_t lowestBottom) {
    ColorAlpha colour;
    const EdgeFade edgeFade = GetEdgeFade(colour);
    if (edgeFade == EF_NONE)
        return;
    auto fade = [&](const CRect& strip, bool rising) {
        if (edgeFade == EF_TO_TRANSPARENT)
            canvas->FadeRectVert(strip, rising);
        else
            canvas->FadeRectVertToColor(strip, colour, rising);
    };
    const CRect top(m_rect.left, m_rect.top, m_rect.right, m_rect.top + m_lineHeight);
    // With the object's top at 0 and a line height of 20, a row starting at 12 reaches into the
    // strip and is faded; one starting at 20 is not.
    if (top.bottom > highestTop)
        fade(top, true);
    const CRect bottom(m_rect.left, m_rect.bottom - m_lineHeight, m_rect.right, m_rect.bottom);
    if (bottom.top < lowestBottom)
        fade(bottom, false);
}

// Stores the fades it compares, so a second call on the same tick would find no change. Outside
// karaoke mode, with y 100 and step 20, a change above gives 80 to 100, one below 120 to 140, and
// both 80 to 140.
void CLyricShowMultiRowObj::GetFadeChangedRect(CRect& rect, int32_t y, int index) {
    const CRect area = GetTextArea();
    const int32_t step = GetLineStep();
    rect = CRect(area.left, y, area.right, y);
    if (IsKaraokeMode())
        rect.bottom = y + step;
    if (index > 0) {
        const int a = GetLineFadeAlpha(*m_lines[size_t(index) - 1]);
        if (a != m_prevFade) {
            m_prevFade = a;
            rect.top = y - step;
        }
    }
    if (size_t(index) + 1 < m_lines.size()) {
        const int a = GetLineFadeAlpha(*m_lines[size_t(index) + 1]);
        if (a != m_nextFade) {
            m_nextFade = a;
            // Nothing is included yet, so the rectangle starts at the next line and leaves the
            // current one out.
            if (rect.top == rect.bottom)
                rect.top = y + step;
            rect.bottom = y + 2 * step;
        }
    }
    rect.top = std::max(rect.top, m_rect.top + m_vertMargin);
    rect.bottom = std::min(rect.bottom, m_rect.bottom - m_vertMargin);
}

void CLyricShowMultiRowObj::GetKaraokeChangedRect(CRect& rect, int32_t y) {
    if (!IsKaraokeMode()) {
        rect = CRect();
        return;
    }
    const CRect area = GetTextArea();
    rect = CRect(area.left, std::max(y, m_rect.top + m_vertMargin), area.right,
                 std::min(y + GetLineStep(), m_rect.bottom - m_vertMargin));
}

void CLyricShowMultiRowObj::DrawStaticLines(CRawGraph* canvas, CRect* changed) {
    // These lines do not depend on the time: a tick reports an empty rectangle and draws nothing.
    if (changed) {
        *changed = CRect();
        return;
    }
    DrawBackground(canvas, m_rect);
    canvas->SetFont(&m_font);
    const int32_t step = GetLineStep();
    const int32_t n = int32_t(m_lines.size());
    const int32_t y0 = (m_rect.top + m_rect.bottom) / 2 - (n * step) / 2;
    // A block too tall for the display starts at the top margin, so that its first lines are the
    // ones seen.
    int32_t y = std::max(y0, m_rect.top + m_vertMargin);
    const int32_t x = n > 1 ? m_rect.left + m_XMargin : kAlignedX;
    canvas->PushClip(GetTextArea());
    for (auto& line : m_lines) {
        DrawLine(canvas, *line, x, y, LR_CURRENT);
        y += step;
    }
    canvas->PopClip();
}
