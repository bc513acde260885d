/*
 * Paints the current line and one neighbour, and repaints as little as it can. DrawLyrics gets the
 * neighbour from OtherLineIndex and the place from TopRowY, then compares the pair with the one it
 * last painted. With the normal draw option an unchanged pair costs nothing, or just the current
 * row in karaoke mode. A new pair repaints both rows, and a call without changed repaints the
 * whole object.
 */
#include "MPShared/display/lyric_show_two_row.h"

#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_values.h"

#include <algorithm>

CLyricShowTwoRowObj::CLyricShowTwoRowObj() {
    m_bandAbove = 1.25f;
    m_bandBelow = 1.25f;
}

CLyricShowTwoRowObj::~CLyricShowTwoRowObj() = default;

bool CLyricShowTwoRowObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

int32_t CLyricShowTwoRowObj::TopRowY() const {
    // The rows meet around the anchor: with the anchor at 100, a step of 30 and a spacing of 6,
    // the upper row starts at 100 + 3 - 30 = 73 and the lower at 103.
    const int32_t step = GetLineStep();
    const int32_t half = m_LineSpacing / 2;
    const int32_t y = GetAnchorY() + half - step;
    // A window too low for the anchor: the rows are centred.
    if (y < m_rect.top + m_vertMargin)
        return m_rect.top + m_rect.Height() / 2 + half - step;
    return y;
}

// index must be a valid line. For a line from 3000 to 6000, the test at 3900 is 1800 < 2100 and
// picks the line before; at 4000 it is 2000 < 2000 and picks the next.
int CLyricShowTwoRowObj::OtherLineIndex(int index) const {
    const LyricsLine& line = *m_lines[size_t(index)];
    const int64_t t = m_document ? m_document->GetPlayTime() : 0;
    int other = index + 1;
    // The line before stays beside the current one during its first third (and before its start).
    if (2 * (t - line.start) < int64_t(line.end) - t)
        other = index == 0 ? 1 : index - 1;
    // The last line has no next one and keeps the line before; a lone line ends at -1.
    if (size_t(other) >= m_lines.size())
        other = index - 1;
    return other < 0 ? -1 : other;
}

void CLyricShowTwoRowObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    if (!m_document) {
        if (changed)
            *changed = CRect();
        return;
    }
    canvas->SetFont(&m_font);
    if (changed)
        *changed = m_rect;
    const int index = FindCurrentLine();
    if (index < 0) {
        DrawBackground(canvas, m_rect);
        return;
    }
    LyricsLine& current = *m_lines[size_t(index)];
    const int other = OtherLineIndex(index);
    const int32_t step = GetLineStep();
    const int32_t top = TopRowY();
    // Even lines take the upper row, odd ones the lower.
    const int32_t currentY = index % 2 == 0 ? top : top + step;
    const int32_t otherY = index % 2 == 0 ? top + step : top;
    const CRect area = GetTextArea();
    auto band = [&](int32_t from, int32_t to) {
        return CRect(area.left, std::max(from, area.top), area.right, std::min(to, area.bottom));
    };

    if (changed && index == m_shownLine && other == m_shownOther && m_LyrDrawOpt == LDO_NORMAL) {
        if (!IsKaraokeMode()) {
            *changed = CRect();
            return;
        }
        // Only the current line's sweep moves.
        *changed = band(currentY, currentY + step);
        DrawBackground(canvas, *changed);
        canvas->PushClip(*changed);
        DrawCurrentLine(canvas, current, kAlignedX, currentY);
        canvas->PopClip();
        return;
    }

    // Stored only where both rows are painted, so the shortcut above compares with a complete
    // picture.
    m_shownLine = index;
    m_shownOther = other;
    if (changed) {
        *changed = band(top, top + 2 * step);
        DrawBackground(canvas, *changed);
        canvas->PushClip(*changed);
    } else {
        DrawBackground(canvas, m_rect);
        canvas->PushClip(area);
    }
    DrawCurrentLine(canvas, current, kAlignedX, currentY);
    if (other >= 0)
        DrawLine(canvas, *m_lines[size_t(other)], kAlignedX, otherY, other < index ? LR_BEFORE : LR_AFTER);
    canvas->PopClip();
}
