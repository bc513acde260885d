/*
 * Connects a lyric display to the lyrics document, the player, the settings and the mouse, and
 * gives derived displays their shared measuring and placing. OnCreate picks the settings section,
 * loads the settings and registers for events. A playback tick then draws into the container's
 * canvas through the virtual DrawLyrics and puts on the screen just the rectangle it reports,
 * while Draw passes no rectangle and has everything drawn. The display lines in m_lines are taken
 * from the document again when the lyrics change, and widths are cached in their segments, so a
 * changed font calls for clearing that cache.
 */
#include "MPShared/display/lyric_show_obj.h"

#include "MPShared/display/lyric_link.h"
#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/host_events.h"
#include "MPShared/host/player.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/resource.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kSeekStepMs = 5000;
constexpr int32_t kOffsetStepMs = 500;
constexpr int32_t kFadeMs = 1000;

int ReadInt(const wchar_t* section, const wchar_t* key, int def) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    return profile ? profile->GetInt(section, key, def) : def;
}

bool IsAutoAdjustWndWidth() {
    return ReadInt(L"Tunestrand", L"AutoAdjustWndWidth", 0) != 0;
}

void ShowCursor(const CCursor& cursor) {
    // SetCursor with null would take the cursor off the screen, so one that did not load leaves
    // the current one.
    if (cursor.GetHandle())
        ::SetCursor(cursor.GetHandle());
}

} // namespace

int32_t LyrDrawOptFromText(const wchar_t* text) {
    if (text && SkinNameEqual(text, L"normal"))
        return LDO_NORMAL;
    if (text && SkinNameEqual(text, L"fadeout"))
        return LDO_FADEOUT;
    // Null and unknown text count as fadein; LyrDrawOptToText gives unknown values the same word.
    return LDO_FADEIN;
}

const wchar_t* LyrDrawOptToText(int32_t value) {
    return value == LDO_NORMAL ? L"normal" : value == LDO_FADEOUT ? L"fadeout" : L"fadein";
}

int32_t LyrAlignFromText(const wchar_t* text) {
    if (text && SkinNameEqual(text, L"left"))
        return LA_LEFT;
    if (text && SkinNameEqual(text, L"right"))
        return LA_RIGHT;
    return LA_CENTER;
}

bool IsTrueText(const wchar_t* text) {
    return text && ParseSkinBool(text);
}

LyricLinkAction ClassifyLyricLink(std::wstring_view target, std::wstring* rateArgument) {
    constexpr std::wstring_view kRatePrefix = L"cmd://rate/";
    if (target.size() >= kRatePrefix.size() &&
        SkinNameEqual(target.substr(0, kRatePrefix.size()), kRatePrefix)) {
        if (rateArgument)
            *rateArgument = target.substr(kRatePrefix.size());
        return LyricLinkAction::Rate;
    }
    return IsOpenableUrl(target, true) ? LyricLinkAction::Open : LyricLinkAction::Refuse;
}

CLyricShowObj::CLyricShowObj() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_KEY | UO_MSG_MOUSEWHEEL;
    m_EnableAdjustVertAlignUser = ReadInt(L"LyrDispaly", L"EnableAdjustVertAlign", 0) != 0;
    m_skin.hilight.kind = m_skin.lowlight.kind = LFK_NOT_GIVEN;
    m_hilight.colors[LFC_FOREGROUND].color = m_lowlight.colors[LFC_FOREGROUND].color = ColorAlpha(0xFFFFFF);
    m_hilight.colors[LFC_BORDER].color = ColorAlpha(0x0000FF);
    m_lowlight.colors[LFC_BORDER].color = ColorAlpha(0xFF0000);
    m_linkCursor.Load(IDR_LINK_CURSOR);
    m_dragCursor.Load(IDR_LINK_CURSOR);
}

CLyricShowObj::~CLyricShowObj() {
    if (m_registered) {
        if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
            // The same four types as in OnCreate. m_settingsEvent must not change in between, or
            // the dispatcher would keep a handler that no longer exists.
            for (uint32_t type : {m_settingsEvent, uint32_t(ET_LYRICS_CHANGED),
                                  uint32_t(ET_PLAYBACK_POSITION_TICK), uint32_t(ET_SONG_CHANGED)})
                events->UnregisterHandler(type, this);
        }
    }
    // m_bgFilePos is the file to show next, so the following session goes on where this one
    // stopped. Floating displays do not store theirs.
    if (m_UseBgImage && !IsFloating()) {
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            profile->WriteInt(m_section.c_str(), L"NextPicInFolder", m_bgFilePos);
    }
    if (m_window)
        m_window->UnregisterTimers(this);
}

void CLyricShowObj::OnCreate() {
    m_document = ProgramWide<CTSData>::Find();
    bool floating = false;
    std::wstring key;
    GetLyrDisplayStyleKey(m_window, floating, key);
    // Decided before the calls below: the settings are read from m_section, and the registration
    // uses m_settingsEvent.
    if (floating) {
        m_settingsEvent = ET_FLOATING_DISPLAY_SETTING_CHANGED;
        m_section = L"FloatingLyr";
    }
    LoadSettings();
    if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
        for (uint32_t type : {m_settingsEvent, uint32_t(ET_LYRICS_CHANGED),
                              uint32_t(ET_PLAYBACK_POSITION_TICK), uint32_t(ET_SONG_CHANGED)})
            events->RegisterHandler(type, this);
        m_registered = true;
    }
    if (m_window)
        m_window->SetProperty(L"BgColor", ColorToText(m_bgColor.color));
    if (!(m_EnableAutoResize && IsAutoAdjustWndWidth() && m_wrapEnabled))
        CopyDocumentLines();
    if (m_UseBgImage)
        RestartSlideShow();
    // Sized before it was created: the first picture is chosen now, not at the next resize.
    if ((m_UseBgImage || m_UseAlbumArtAsBg) && !HasBackgroundPicture() && !m_rect.IsEmpty())
        NextBackgroundPicture();
}

// Fills the list with unwrapped lines and leaves it empty without a document. The reordering that
// follows writes into these lines.
void CLyricShowObj::CopyDocumentLines() {
    m_lines.clear();
    if (m_document)
        m_document->CopyTimedLines(m_lines);
    ReorderRtlLines();
}

void CLyricShowObj::OnEvent(IEvent* event) {
    if (!event)
        return;
    if (event->type == m_settingsEvent) {
        OnSettingChanged(event->s1.c_str(), event->s2.c_str());
    } else if (event->type == ET_LYRICS_CHANGED) {
        OnLyricsChanged();
    } else if (event->type == ET_PLAYBACK_POSITION_TICK) {
        OnPositionChanged();
    } else if (event->type == ET_SONG_CHANGED) {
        ResetBackground();
        Invalidate();
    }
}

void CLyricShowObj::OnPositionChanged() {
    // A tick draws into the container's canvas and puts only what changed on the screen.
    if (!m_window || !m_parent || m_window->IsIconic() || !IsVisible() || !IsParentVisible())
        return;
    CRawGraph* canvas = m_parent->GetCanvas();
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    // Starts as the whole object, so a DrawLyrics that does not narrow it has everything put on
    // the screen.
    CRect changed = m_rect;
    DrawLyrics(canvas, &changed);
    if (!changed.IsEmpty())
        m_parent->InvalidateRect(changed, this);
}

void CLyricShowObj::OnLyricsChanged() {
    // Fitting the window measures whole lines, so they are taken unwrapped here. If the fit then
    // does not happen, LayoutLines wraps them.
    if ((m_EnableAutoResize && IsAutoAdjustWndWidth()) || !m_wrapEnabled)
        CopyDocumentLines();
    else
        WrapDisplayLines();
    LayoutLines();
    Invalidate();
}

void CLyricShowObj::DrawLyrics(CRawGraph* /*canvas*/, CRect* changed) {
    if (changed)
        *changed = CRect(m_rect.left, m_rect.top, m_rect.left, m_rect.top);
}

void CLyricShowObj::Draw(CRawGraph* canvas) {
    // The mouse handlers look up this list, so rectangles from the last drawing must not stay in
    // it.
    m_links.clear();
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    DrawLyrics(canvas, nullptr);
}

void CLyricShowObj::OnTimer(uint32_t timerId) {
    // m_slideTimer is 0 while no slide show runs, so an id of 0 must not match it.
    if (timerId != 0 && timerId == m_slideTimer)
        NextBackgroundPicture();
    Invalidate();
}

void CLyricShowObj::OnSize(int32_t width, int32_t height) {
    // Set first, because NextBackgroundPicture returns at once without it. Scaling and wrapping
    // both read m_rect, which must already hold the new size.
    m_sized = true;
    // A new size gets the next picture, scaled for it; a layout that keeps the size changes nothing.
    if ((m_UseBgImage || m_UseAlbumArtAsBg) &&
        (m_bgImage.Width() != width || m_bgImage.Height() != height || !HasBackgroundPicture()))
        NextBackgroundPicture();
    if (m_wrapEnabled)
        WrapDisplayLines();
}

bool CLyricShowObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

void CLyricShowObj::OnKeyDown(uint32_t key, uint32_t /*flags*/) {
    CPlayer* player = ProgramWide<CPlayer>::Find();
    switch (key) {
    case VK_LEFT:
        // The subtraction is done in 64 bits so that it can go below zero and be clamped: from
        // 3000 ms the seek goes to 0.
        if (player)
            player->Seek(std::max<int64_t>(int64_t(player->GetPosition()) - kSeekStepMs, 0));
        break;
    case VK_RIGHT:
        if (player) {
            int64_t position = int64_t(player->GetPosition()) + kSeekStepMs;
            // A length of 0 is not known yet and bounds nothing.
            if (player->GetLength() > 0)
                position = std::min<int64_t>(position, player->GetLength());
            player->Seek(position);
        }
        break;
    case VK_UP:
    case VK_DOWN:
        // The old offset and the delay are taken out of the play time before the offset changes.
        // With play time 10000, offset 500 and delay 0 the position is 9500; Up makes the offset
        // 0, and SetPlayTime gets the same 9500 to work from.
        if (m_document) {
            // The play time follows the offset at once, so that the redraw shows it even while paused.
            const int64_t position =
                int64_t(m_document->GetPlayTime()) - m_document->tags.offset + m_document->delay;
            m_document->tags.offset = SaturateTime(int64_t(m_document->tags.offset) +
                                                   (key == VK_UP ? -kOffsetStepMs : kOffsetStepMs));
            m_document->SetPlayTime(position);
        }
        // Sent as a tick, so that other displays registered for it follow the new offset as well.
        DispatchEventOfType(ET_PLAYBACK_POSITION_TICK);
        break;
    case 'X':
        if (player)
            player->Play();
        break;
    case 'C':
        if (player)
            player->Pause();
        break;
    case 'V':
        if (player)
            player->Stop();
        break;
    case 'Z':
        if (player)
            player->Previous();
        break;
    case 'B':
        if (player)
            player->Next();
        break;
    case 'D':
        if (m_window)
            m_window->OnSkinCommand(ID_SEARCH_LYRICS);
        break;
    default: break;
    }
}

void CLyricShowObj::OnMouseWheel(int32_t delta, uint32_t keys, int32_t /*x*/, int32_t /*y*/) {
    // Ctrl has to be the one flag set: with Shift or a mouse button down too, nothing happens.
    if (keys == MK_CONTROL && m_window)
        m_window->OnSkinCommand(delta >= 1 ? ID_FONT_SIZE_INC : ID_FONT_SIZE_DEC);
}

// Serves moving, pressing and releasing. True means that the point is on a link and the caller has
// nothing more to do. OnLButtonDown is the caller that passes click as true, so a link opens on
// the press.
bool CLyricShowObj::OnLinkMouse(int32_t x, int32_t y, bool click) {
    const auto link = std::find_if(m_links.begin(), m_links.end(),
                                   [&](const LyricLink& l) { return PtInRectXY(l.rect, x, y); });
    if (link == m_links.end())
        return false;
    if (click) {
        // The target is copied: opening may repaint, which rebuilds the list.
        const std::wstring target = link->target;
        std::wstring rateArgument;
        switch (ClassifyLyricLink(target, &rateArgument)) {
        case LyricLinkAction::Rate:
            // The rate-lyrics dialog opens here, modally over the window, with rateArgument; it is not
            // built yet, so the click only takes the link.
            break;
        case LyricLinkAction::Open:
            ShellOpenUrl(m_window ? m_window->GetHwnd() : nullptr, target.c_str());
            break;
        case LyricLinkAction::Refuse: break;
        }
    }
    ShowCursor(m_linkCursor);
    return true;
}

// Looks at y alone: with the anchor at 100 and a line height of 20, the grip is 80 to 120 across
// the whole width. Skin and user must both allow it, and the display must be at least three lines
// high.
bool CLyricShowObj::IsOverAnchor(int32_t y) const {
    return m_EnableAdjustVertAlignSkin && m_EnableAdjustVertAlignUser && m_lineHeight > 0 &&
           m_rect.Height() >= 3 * m_lineHeight && std::abs(y - GetAnchorY()) <= m_lineHeight;
}

bool CLyricShowObj::OnMouseMove(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (OnLinkMouse(x, y, false))
        return true;
    if (m_dragStart != -1) {
        const int32_t h = m_rect.Height();
        const int32_t q = h / 4;
        // The outer quarters tie the anchor to the nearer edge, the middle half to the centre.
        // With top 0 and height 200, y 30 is stored as top and 30, y 170 as bottom and -30.
        // GetAnchorY adds them up again, so after a resize the distance from that edge is kept.
        m_VertAlign = y < m_rect.top + q ? 0 : y > m_rect.bottom - q ? 2 : 1;
        const int32_t base = m_VertAlign == 0   ? m_rect.top
                             : m_VertAlign == 2 ? m_rect.bottom
                                                : m_rect.top + h / 2;
        m_VertAlignOffset = y - base;
        ShowCursor(m_dragCursor);
        Invalidate();
        return true;
    }
    if (!IsOverAnchor(y))
        return false;
    ShowCursor(m_dragCursor);
    return true;
}

bool CLyricShowObj::OnLButtonDown(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (OnLinkMouse(x, y, true))
        return true;
    if (!IsOverAnchor(y))
        return false;
    ShowCursor(m_dragCursor);
    // Captured so that the release arrives even if the pointer has left the display; without it
    // m_dragStart would stay set and the drag go on.
    if (m_window)
        m_window->SetCapture(this);
    m_dragStart = y;
    return true;
}

bool CLyricShowObj::OnLButtonUp(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (m_dragStart == -1)
        return OnLinkMouse(x, y, false);
    m_dragStart = -1;
    ShowCursor(m_dragCursor);
    if (m_window)
        m_window->ReleaseCapture(this);
    // Written once, at the end of the drag; the moves change just the members.
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        profile->WriteInt(m_section.c_str(), L"VertAlign", m_VertAlign);
        profile->WriteInt(m_section.c_str(), L"VertAlignOffset", m_VertAlignOffset);
    }
    return true;
}

// The width is cached in layout, where 0 means not measured yet. The cached value serves later
// callers whatever canvas they bring, so a canvas passed here must have the lyric font selected.
// If the canvas cannot measure, m_font does.
int32_t CLyricShowObj::GetSegmentWidth(LyricsSegment& segment, CRawGraph* canvas) {
    if (segment.layout == 0 && !segment.text.empty()) {
        int32_t width = 0;
        CSize size;
        if (canvas && canvas->GetFont() &&
            canvas->GetTextExtent(segment.text.c_str(), int32_t(segment.Length()), &size))
            width = size.cx;
        else
            width = m_font.GetTextWidth(segment.text.c_str(), int32_t(segment.Length()));
        // The field has 16 bits: a width of 70000 is kept as 65535, where a plain cast would give
        // 4464.
        segment.layout = uint16_t(std::clamp(width, 0, 0xFFFF));
    }
    return segment.layout;
}

int32_t CLyricShowObj::GetLineWidth(CRawGraph* canvas, LyricsLine& line) {
    int32_t width = 0;
    for (auto& segment : line.segments)
        width += GetSegmentWidth(*segment, canvas);
    return width;
}

void CLyricShowObj::ClearSegmentWidthCache(std::vector<std::unique_ptr<LyricsLine>>& lines) {
    for (auto& line : lines)
        for (auto& segment : line->segments)
            segment->layout = 0;
}

int32_t CLyricShowObj::GetAlignedX(CRawGraph* canvas, LyricsLine& line) {
    if (m_LyrAlign == LA_LEFT)
        return m_rect.left + m_XMargin;
    const int32_t width = GetLineWidth(canvas, line);
    if (m_LyrAlign == LA_RIGHT)
        return m_rect.right - m_XMargin - width;
    // Centred in the whole object, without regard to the margins. A line of 300 in an object of
    // 200 starts 50 to the left of it.
    return m_rect.left + (m_rect.Width() - width) / 2;
}

int32_t CLyricShowObj::GetAnchorY() const {
    const int32_t middle = m_rect.top + m_rect.Height() / 2;
    const int32_t base = m_VertAlign == 0 ? m_rect.top : m_VertAlign == 2 ? m_rect.bottom : middle;
    const int32_t y = base + m_VertAlignOffset;
    const int32_t lowest = m_rect.bottom - (m_outline ? 2 : 0) - m_lineHeight - m_vertMargin;
    // A place too near an edge for a whole row gives way to the middle. With top 0, bottom 200,
    // line height 20 and no margin or outline, 6 to 179 is kept; bottom with offset 0 gives 200,
    // so 100 is used.
    return y > m_rect.top + m_vertMargin + 5 && y < lowest ? y : middle;
}

int32_t CLyricShowObj::GetLineFadeAlpha(const LyricsLine& line) const {
    const int64_t t = m_document ? m_document->GetPlayTime() : 0;
    int64_t d = 0;
    if (t > line.end)
        d = t - line.end;
    else if (t < line.start)
        d = line.start - t;
    // Full at any moment within the line's time, then falling evenly: 250 ms away gives 255 * 750
    // / 1000 = 191, and from 1000 ms on it is 0.
    return d >= kFadeMs ? 0 : int32_t(255 * (kFadeMs - d) / kFadeMs);
}

bool CLyricShowObj::IsKaraokeMode() const {
    return m_Karaoke || (m_document && m_document->wordTiming == 2);
}

// The distance from one row's top to the next. Row placing, the column's movement, the dark band
// and the changed rectangles must all use this same value, or rows and repaints drift apart.
int32_t CLyricShowObj::GetLineStep() const {
    return m_lineHeight + m_LineSpacing + (m_outline ? 2 : 0);
}

CRect CLyricShowObj::GetTextArea() const {
    return CRect(m_rect.left + m_XMargin, m_rect.top + m_vertMargin, m_rect.right - m_XMargin,
                 m_rect.bottom - m_vertMargin);
}

CLyricShowObj::EdgeFade CLyricShowObj::GetEdgeFade(ColorAlpha& colour) const {
    CSkinWnd* window = GetSkinWnd();
    colour = window ? window->GetBgFillColor() : m_bgColor;
    int translucency = window ? window->GetAlpha() : -1;
    // An opaque window that sets no translucency shows its picture whole: nothing to fade into.
    if (window && !window->IsTranslucent() && translucency < 0)
        translucency = 255;
    const bool underPicture = (window && window->HasBgImage()) || HasBackgroundPicture();
    // An opaque window with a picture has a translucency above 0 here unless it sets 0 itself, and
    // gets no fade. A translucent window at 0 or -1 goes on to the transparent fade even under a
    // picture. Without a window the value stays -1 and the fade is to m_bgColor.
    if (underPicture && translucency > 0)
        return EF_NONE;
    return window && window->IsTranslucent() && translucency <= 0 ? EF_TO_TRANSPARENT : EF_TO_COLOUR;
}

int CLyricShowObj::FindCurrentLine() {
    if (!m_document)
        return -1;
    // Gathered anew on each call, since wrapping or new lyrics replace the lines these pointers
    // lead to. The result is an index into m_lines, not into the document's own lines, and is
    // negative when there is no current line.
    m_lineRefs.clear();
    for (auto& line : m_lines)
        m_lineRefs.push_back(line.get());
    return m_document->FindLineIndex(m_lineRefs);
}
