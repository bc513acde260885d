#pragma once

// Switches a window between the views that its skin puts in one place (lyrics, playlist, info text):
// the info text shows for a while after an info or status text, the lyrics come back while the user
// seeks and when lyrics arrive, and the view the user chose returns afterwards. Only a skin with the
// property element "LyrAutoSwitch" enables it; a disabled auto-switch does nothing at all.

#include <cstdint>

class CSkinWnd;
class IEvent;

class CLyrPlaylistAutoSwitch {
public:
    enum View : int { kLyrics = 0, kPlaylist = 1, kInfoText = 2 };
    // Timers of the owning window.
    static constexpr uintptr_t kInfoTextTimer = 11;
    static constexpr uintptr_t kSeekTimer = 12;

    CLyrPlaylistAutoSwitch() = default;
    virtual ~CLyrPlaylistAutoSwitch() = default;
    CLyrPlaylistAutoSwitch(const CLyrPlaylistAutoSwitch&) = delete;
    CLyrPlaylistAutoSwitch& operator=(const CLyrPlaylistAutoSwitch&) = delete;

    // From the skin's "LyrAutoSwitch" element: the commands that show each view.
    void Enable(uint32_t toPlaylist, uint32_t toLyrics, uint32_t toInfoText);
    bool IsEnabled() const { return m_enabled; }
    // When the window's skin is loaded: the window forwards info-text, status-text and lyrics-changed
    // events (registered here while enabled).
    void Start(CSkinWnd* window);
    // When the skin is cleared: disabled, timers killed, events unregistered.
    void Stop();
    // Before anything else handles a skin command: follows the view commands.
    void OnSkinCommand(uint32_t cmdId);
    // True for the timers it owns.
    bool OnTimer(uintptr_t id);
    void OnEvent(const IEvent& event);

    View GetView() const { return m_view; }
    View GetUserView() const { return m_userView; }

protected:
    // What it asks of the window.
    virtual void RunCommand(uint32_t cmdId);
    virtual void SetTimer(uintptr_t id, uint32_t milliseconds);
    virtual void KillTimer(uintptr_t id);
    // A lyrics document is loaded.
    virtual bool HasLyrics() const;

private:
    void SwitchTo(View view);
    void RegisterEvents(bool on);

    CSkinWnd* m_window = nullptr;
    bool m_enabled = false;
    bool m_registered = false;
    uint32_t m_commands[3] = {}; // by view
    View m_view = kLyrics;
    View m_userView = kLyrics;
    bool m_selfSwitch = false;
};
