/*
 * Moves a window between its lyrics, playlist and info-text views by sending it the skin's own
 * commands. Events and timers end in SwitchTo, which sets a flag before it runs the command; when
 * OnSkinCommand then sees that command, the flag keeps the switch from being recorded as the
 * user's choice. Enable has to come before Start, because Start registers for events only while
 * the switch is enabled.
 */
#include "MPShared/shell/lyr_playlist_auto_switch.h"

#include "base/events.h"
#include "base/program_wide.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kShowMs = 3000;
// A status text shows 3 seconds longer for every 18 characters.
constexpr size_t kCharsPerStep = 18;
constexpr uint32_t kEvents[] = {ET_INFO_TEXT, ET_STATUS_TEXT, ET_LYRICS_CHANGED};

} // namespace

void CLyrPlaylistAutoSwitch::Enable(uint32_t toPlaylist, uint32_t toLyrics, uint32_t toInfoText) {
    m_enabled = true;
    m_commands[kLyrics] = toLyrics;
    m_commands[kPlaylist] = toPlaylist;
    m_commands[kInfoText] = toInfoText;
}

void CLyrPlaylistAutoSwitch::Start(CSkinWnd* window) {
    m_window = window;
    RegisterEvents(m_enabled);
}

void CLyrPlaylistAutoSwitch::Stop() {
    m_enabled = false;
    KillTimer(kInfoTextTimer);
    KillTimer(kSeekTimer);
    // The window pointer is kept, since killing the timers and unregistering both go through it.
    RegisterEvents(false);
}

void CLyrPlaylistAutoSwitch::RegisterEvents(bool on) {
    if (on == m_registered || !m_window)
        return;
    auto* handler = dynamic_cast<IEventHandler*>(m_window);
    CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find();
    if (!handler || !dispatcher)
        return;
    for (uint32_t type : kEvents) {
        if (on)
            dispatcher->RegisterHandler(type, handler);
        else
            dispatcher->UnregisterHandler(type, handler);
    }
    // Set only once a handler and a dispatcher were found, so a call that came too early can be
    // repeated.
    m_registered = on;
}

void CLyrPlaylistAutoSwitch::OnSkinCommand(uint32_t cmdId) {
    if (!m_enabled || cmdId == 0)
        return;
    for (int view = kLyrics; view <= kInfoText; ++view) {
        if (m_commands[view] != cmdId)
            continue;
        m_view = View(view);
        // The flag is good for one command: the next view command counts as the user's again.
        if (m_selfSwitch)
            m_selfSwitch = false;
        else
            m_userView = m_view;
        return;
    }
}

bool CLyrPlaylistAutoSwitch::OnTimer(uintptr_t id) {
    if (id != kInfoTextTimer && id != kSeekTimer)
        return false;
    KillTimer(id);
    // Only the end of a seek can lead back to the playlist; the other cases go to the lyrics.
    if (m_enabled)
        SwitchTo(id == kSeekTimer && m_userView == kPlaylist ? kPlaylist : kLyrics);
    return true;
}

void CLyrPlaylistAutoSwitch::OnEvent(const IEvent& event) {
    if (!m_enabled)
        return;
    switch (event.type) {
    case ET_INFO_TEXT:
        // A seek without lyrics has nothing to show in their place and is treated below as an
        // ordinary info text.
        if (event.s1 == L"seek" && HasLyrics()) {
            if (m_userView != kLyrics)
                SetTimer(kSeekTimer, kShowMs);
            if (m_view != kLyrics)
                SwitchTo(kLyrics);
            return;
        }
        SetTimer(kInfoTextTimer, kShowMs);
        if (m_view != kInfoText)
            SwitchTo(kInfoText);
        return;
    case ET_STATUS_TEXT:
        if (HasLyrics())
            return;
        // The division rounds down: 17 characters give 0 + 1 steps, 3000 ms, and 40 characters
        // give 2 + 1 steps, 9000 ms.
        SetTimer(kInfoTextTimer, uint32_t(event.s2.size() / kCharsPerStep + 1) * kShowMs);
        if (m_view != kInfoText)
            SwitchTo(kInfoText);
        return;
    case ET_LYRICS_CHANGED:
        // Arriving lyrics replace the info text, but they leave an open playlist alone.
        if (m_view == kInfoText)
            SwitchTo(kLyrics);
        return;
    default: return;
    }
}

void CLyrPlaylistAutoSwitch::SwitchTo(View view) {
    // A view the skin names no command for cannot be shown; a flag left set would take the user's
    // next command for one of ours.
    const uint32_t command = m_commands[view];
    if (command == 0)
        return;
    m_selfSwitch = true;
    RunCommand(command);
}

void CLyrPlaylistAutoSwitch::RunCommand(uint32_t cmdId) {
    if (m_window)
        m_window->OnSkinCommand(cmdId);
}

void CLyrPlaylistAutoSwitch::SetTimer(uintptr_t id, uint32_t milliseconds) {
    if (m_window && m_window->GetHwnd())
        m_window->SetTimer(id, milliseconds);
}

void CLyrPlaylistAutoSwitch::KillTimer(uintptr_t id) {
    if (m_window && m_window->GetHwnd())
        m_window->KillTimer(id);
}

bool CLyrPlaylistAutoSwitch::HasLyrics() const {
    const CTSData* document = ProgramWide<CTSData>::Find();
    return document && document->HasLyrics();
}
