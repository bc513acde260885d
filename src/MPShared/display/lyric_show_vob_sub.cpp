/*
 * Paints the current line and an overlapping next one while their time spans last, and otherwise
 * leaves bare background. DrawLyrics remembers the last pair and whether the area is cleared, so
 * that ticks which change nothing report an empty rectangle.
 */
#include "MPShared/display/lyric_show_vob_sub.h"

#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_values.h"

namespace {

// Both ends count: of two lines from 1000 to 2000 and from 2000 to 3000, both are active at 2000.
bool IsActive(const LyricsLine& line, int64_t t) {
    return line.start <= t && t <= line.end;
}

} // namespace

CLyricShowVobSub::CLyricShowVobSub() {
    m_bandAbove = 0.65f;
    m_bandBelow = 0.65f;
}

CLyricShowVobSub::~CLyricShowVobSub() = default;

bool CLyricShowVobSub::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

void CLyricShowVobSub::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    if (changed)
        *changed = m_rect;
    if (!m_document) {
        if (changed)
            *changed = CRect();
        return;
    }
    const int index = FindCurrentLine();
    if (index < 0) {
        DrawBackground(canvas, m_rect);
        return;
    }
    const int64_t t = m_document->GetPlayTime();
    LyricsLine& current = *m_lines[size_t(index)];
    LyricsLine* next = nullptr;
    if (size_t(index) + 1 < m_lines.size() && t >= m_lines[size_t(index) + 1]->start)
        next = m_lines[size_t(index) + 1].get();
    const bool currentActive = IsActive(current, t);
    const bool nextActive = next && IsActive(*next, t);
    const int shownNext = nextActive ? index + 1 : -1;

    const int32_t step = GetLineStep();
    // With the anchor at 100, a step of 30 and a spacing of 6, a single line starts at 85 and a
    // pair at 67 and 97.
    int32_t y = next ? GetAnchorY() - m_LineSpacing / 2 - step : GetAnchorY() - step / 2;

    // A line that starts or ends beneath the current one changes the picture too, and a cleared area no
    // longer holds the line last shown (a seek back into it).
    if (changed && currentActive && !m_cleared && index == m_lastShownLine && shownNext == m_lastShownNext &&
        m_LyrDrawOpt == LDO_NORMAL && !IsKaraokeMode()) {
        *changed = CRect();
        return;
    }
    bool drawn = false;
    // The first tick of a gap erases the old line and later ones skip this. A line that starts
    // after the gap is drawn straight onto the background left here, and drawing it resets
    // m_cleared.
    if (!m_cleared || !changed) {
        DrawBackground(canvas, m_rect);
        m_cleared = true;
        drawn = true;
    }
    canvas->PushClip(GetTextArea());
    if (currentActive) {
        DrawCurrentLine(canvas, current, kAlignedX, y);
        m_cleared = false;
        drawn = true;
        y += step;
    }
    if (nextActive) {
        DrawCurrentLine(canvas, *next, kAlignedX, y);
        m_cleared = false;
        drawn = true;
    }
    canvas->PopClip();
    if (currentActive) {
        m_lastShownLine = index;
        m_lastShownNext = shownNext;
    }
    // A gap already cleared: the screen holds what the canvas holds.
    if (changed && !drawn)
        *changed = CRect();
}
