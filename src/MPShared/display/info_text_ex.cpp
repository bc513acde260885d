/*
 * Shows info and status messages in place of lyrics, using the lyric display's font, margins and
 * line drawing. An event replaces the unwrapped lines, which are then wrapped to the current width
 * into a second list that Draw paints. Keeping the unwrapped lines lets a change of size wrap them
 * afresh. Both kinds of message share these lists, so the latest one replaces whatever was there.
 */
#include "MPShared/display/info_text_ex.h"

#include "MPShared/display/line_wrap.h"
#include "base/program_wide.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>

CMPSkinInfoTextCtrlEx::CMPSkinInfoTextCtrlEx() {
    m_msgFlags = 0;
}

void CMPSkinInfoTextCtrlEx::OnCreate() {
    CLyricShowObj::OnCreate();
    m_infoEvents.Subscribe(this, {ET_INFO_TEXT, ET_STATUS_TEXT});
    // Only the display's settings stay: the lyrics and their ticks are not shown here.
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        // Must follow the base class's OnCreate, so that registrations made there for these types
        // are undone.
        for (uint32_t type : {ET_SONG_CHANGED, ET_LYRICS_CHANGED, ET_PLAYBACK_POSITION_TICK})
            events->UnregisterHandler(type, this);
    }
    // This element paints no background, so it needs no timers for one.
    if (m_UseBgImage && m_window)
        m_window->UnregisterTimers(this);
}

bool CMPSkinInfoTextCtrlEx::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CLyricShowObj::IsKindOf(kind);
}

void CMPSkinInfoTextCtrlEx::OnEvent(IEvent* event) {
    if (!event)
        return;
    if (event->type == ET_INFO_TEXT) {
        m_infoLines.clear();
        AddInfoLine(event->s2);
    } else if (event->type == ET_STATUS_TEXT) {
        m_infoLines.clear();
        std::wstring_view rest = event->s2;
        // Splits at LF and strips CRs from both ends of a piece. Empty pieces count: a text ending
        // in LF gives an empty last line, and an empty text gives one empty line.
        for (;;) {
            const size_t feed = rest.find(L'\n');
            std::wstring_view piece = rest.substr(0, feed);
            while (!piece.empty() && piece.front() == L'\r')
                piece.remove_prefix(1);
            while (!piece.empty() && piece.back() == L'\r')
                piece.remove_suffix(1);
            AddInfoLine(piece);
            if (feed == std::wstring_view::npos)
                break;
            rest.remove_prefix(feed + 1);
        }
    } else {
        // Other events belong to the base class and leave the message lines alone.
        CLyricShowObj::OnEvent(event);
        return;
    }
    // Wrapping comes before the repaint, as Draw reads only the wrapped lines.
    RewrapInfoLines();
    Invalidate();
}

void CMPSkinInfoTextCtrlEx::AddInfoLine(std::wstring_view text) {
    auto line = CTSData::NewLineW(0, 0, L"", kLineLyric);
    line->segments.push_back(CTSData::NewSegmentW(0, 0, text, true, true, 0));
    m_infoLines.push_back(std::move(line));
}

void CMPSkinInfoTextCtrlEx::RewrapInfoLines() {
    const TextWidthFn measure = [this](std::wstring_view text) {
        // Without a bound font each text measures 0.
        return m_font.IsBound() ? m_font.GetTextWidth(text.data(), int32_t(text.size())) : 0;
    };
    std::vector<LyricsLine*> source;
    for (auto& line : m_infoLines)
        source.push_back(line.get());
    WrapLines(source, m_wrapped, measure, m_rect.Width() - 4 * m_XMargin);
}

void CMPSkinInfoTextCtrlEx::OnSize(int32_t /*width*/, int32_t /*height*/) {
    RewrapInfoLines();
}

void CMPSkinInfoTextCtrlEx::Draw(CRawGraph* canvas) {
    if (!canvas)
        return;
    // No background: the container's shows behind the text.
    canvas->SetFont(&m_font);
    const int32_t step = GetLineStep();
    const int32_t n = int32_t(m_wrapped.size());
    // Centred vertically: 3 lines of step 20 in a rectangle from 0 to 100 start at 20. Six lines
    // would start at -10, so the top margin takes over and the clip cuts off the end.
    int32_t y = std::max((m_rect.top + m_rect.bottom) / 2 - (n * step) / 2, m_rect.top + m_vertMargin);
    // Several lines share a left edge; a single one passes kAlignedX instead of a position.
    const int32_t x = n > 1 ? m_rect.left + m_XMargin : kAlignedX;
    canvas->PushClip(GetTextArea());
    for (auto& line : m_wrapped) {
        DrawLine(canvas, *line, x, y, LR_CURRENT);
        y += step;
    }
    canvas->PopClip();
}
