#include "MPShared/display/lyric_show_horz_scroll.h"

#include "MPShared/host/player.h"
#include "base/program_wide.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>

namespace {

constexpr int kFinePositionMode = 2;
constexpr int kCoarsePositionMode = 1;
constexpr int32_t kEdgeFadeWidth = 30;

void SetPlayerPositionMode(int mode) {
    if (CPlayer* player = ProgramWide<CPlayer>::Find())
        player->SetPositionMode(mode);
}

} // namespace

CLyricShowHorzScrollObj::CFineClockUse::CFineClockUse() {
    ++s_users;
    SetPlayerPositionMode(kFinePositionMode);
}

CLyricShowHorzScrollObj::CFineClockUse::~CFineClockUse() {
    if (--s_users == 0)
        SetPlayerPositionMode(kCoarsePositionMode);
}

int CLyricShowHorzScrollObj::GetFineClockUsers() {
    return CFineClockUse::s_users;
}

CLyricShowHorzScrollObj::CLyricShowHorzScrollObj() {
    m_bandAbove = 0.65f;
    m_bandBelow = 0.65f;
    // One row: lines are never wrapped, and the window's width is never fitted to them.
    m_wrapEnabled = false;
}

CLyricShowHorzScrollObj::~CLyricShowHorzScrollObj() = default;

bool CLyricShowHorzScrollObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

void CLyricShowHorzScrollObj::LayoutLines() {
    CLyricShowObj::LayoutLines();
    CRawGraph* canvas = m_parent ? m_parent->GetCanvas() : nullptr;
    if (canvas) {
        canvas->SetFont(&m_font);
        ComputeScrollPlan(canvas);
    } else {
        // The next drawing plans with its own canvas.
        m_startSpeeds.clear();
        m_accelerations.clear();
    }
}

int32_t CLyricShowHorzScrollObj::GetLineDistance(CRawGraph* canvas, LyricsLine& line) {
    return GetLineWidth(canvas, line) + m_lineHeight / 2;
}

void CLyricShowHorzScrollObj::ComputeScrollPlan(CRawGraph* canvas) {
    m_startSpeeds.clear();
    m_accelerations.clear();
    double v = 0;
    for (auto& line : m_lines) {
        const double distance = GetLineDistance(canvas, *line);
        const double duration = double(int64_t(line->end) - line->start);
        const double start = v;
        double a = 0;
        if (duration != 0) {
            a = 2 * (distance - duration * v) / (duration * duration);
            v += duration * a;
            if (v < 0) {
                // Too fast for so short a way: brake to a stop after the distance and wait there.
                a = distance > 0 ? start * start / (-2 * distance) : 0;
                v = 0;
            }
        }
        m_startSpeeds.push_back(start);
        m_accelerations.push_back(a);
    }
}

int32_t CLyricShowHorzScrollObj::GetScrollOffset(CRawGraph* canvas, int index) {
    if (index < 0 || size_t(index) >= m_lines.size() || !m_document)
        return 0;
    if (m_startSpeeds.size() != m_lines.size())
        ComputeScrollPlan(canvas);
    LyricsLine& line = *m_lines[size_t(index)];
    const int32_t distance = GetLineDistance(canvas, line);
    const double t = double(m_document->GetPlayTime() - line.start);
    if (t <= 0)
        return 0;
    const double v = m_startSpeeds[size_t(index)], a = m_accelerations[size_t(index)];
    // A hair more, so that a line's end lands on its distance and not a rounding below it.
    const double p = v * t + 0.5 * a * t * t + 1e-6;
    // Compared as the whole pixels it truncates to; a row that has stopped stays at the end.
    if (p >= distance + 1.0 || p <= -1.0 || v + a * t < 0)
        return distance;
    return int32_t(p);
}

void CLyricShowHorzScrollObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    // The row moves on every tick: the whole object is repainted.
    if (changed)
        *changed = m_rect;
    const int index = FindCurrentLine();
    if (index < 0) {
        DrawBackground(canvas, m_rect);
        return;
    }
    canvas->SetFont(&m_font);
    LyricsLine& current = *m_lines[size_t(index)];
    const int32_t half = m_lineHeight / 2;
    const int32_t y = GetAnchorY() - GetLineStep() / 2;
    const int32_t x =
        m_rect.left + m_XMargin + (m_rect.Width() - 2 * m_XMargin) / 2 - GetScrollOffset(canvas, index);
    // Where the edges fade the row ends at the margins. Over a picture (the display's or the window's)
    // they cannot, and a row cut off short of the edges looks clipped: it runs on to them.
    ColorAlpha fadeColour;
    const int32_t margin = GetEdgeFade(fadeColour) == EF_NONE ? 0 : m_XMargin;
    const int32_t left = m_rect.left + margin, right = m_rect.right - margin;

    DrawBackground(canvas, m_rect);
    canvas->PushClip(CRect(left, m_rect.top + m_vertMargin, right, m_rect.bottom - m_vertMargin));
    int32_t position = x;
    for (int j = index - 1; j >= 0 && position > left; --j) {
        LyricsLine& line = *m_lines[size_t(j)];
        position -= GetLineWidth(canvas, line) + half;
        DrawLine(canvas, line, position, y, LR_BEFORE);
    }
    DrawCurrentLine(canvas, current, x, y);
    position = x + GetLineWidth(canvas, current) + half;
    for (size_t j = size_t(index) + 1; j < m_lines.size() && position < right; ++j) {
        LyricsLine& line = *m_lines[j];
        DrawLine(canvas, line, position, y, LR_AFTER);
        position += GetLineWidth(canvas, line) + half;
    }
    canvas->PopClip();
    DrawEdgeFades(canvas);
}

void CLyricShowHorzScrollObj::DrawEdgeFades(CRawGraph* canvas) {
    ColorAlpha colour;
    const EdgeFade edgeFade = GetEdgeFade(colour);
    if (edgeFade == EF_NONE)
        return;
    const int32_t width = std::clamp(m_rect.Width(), 0, kEdgeFadeWidth);
    const CRect strips[] = {CRect(m_rect.left, m_rect.top, m_rect.left + width, m_rect.bottom),
                            CRect(m_rect.right - width, m_rect.top, m_rect.right, m_rect.bottom)};
    // The left strip rises from the edge inwards, the right one falls towards its edge.
    for (const CRect& strip : strips) {
        const bool rising = &strip == &strips[0];
        if (edgeFade == EF_TO_TRANSPARENT)
            canvas->FadeRectHorz(strip, rising);
        else
            canvas->FadeRectHorzToColor(strip, colour, rising);
    }
}
