#pragma once

// A stand-in media player as Tunestrand.dll sees it: it loads the library through the public host
// interface alone, keeps its own clock, answers the service function and obeys its player commands. No
// sound is played. The demo window and the system tests both drive one of these.

#include <windows.h>

#include "tunestrand/host.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

struct DemoSong {
    std::wstring path;
    std::wstring artist;
    std::wstring title;
    std::wstring album;
    uint32_t lengthMs = 0;
};

// Stopped is any state other than playing and paused.
constexpr int kDemoStateStopped = 0;

struct HostOptions {
    // An 8-bit host: SVC_WIDE_STRINGS answers 0, songs are reported with HM_SONG_CHANGED_A and the
    // library asks for the _A services.
    bool narrow = false;
    // A wide host that reports HM_SONG_CHANGED_W (the library then asks for the _W services) in place
    // of HM_SONG_INFO.
    bool titleMessages = false;
    // Player-skin mode, asked for right after the start: a window of the player that holds the lyrics
    // window (SVC_GET_EMBED_PARENT) and the player's colours (SVC_GET_SKIN_COLOR, 0x00BBGGRR)...
    bool container = false;
    uint32_t colours[4] = {0x00FFFFFF, 0x00E0C8A0, 0x00503A24, 0x00745636};
    // ... or a classic player's skin folder (SVC_GET_SKIN_DIR); its name is then "Winamp2".
    std::string skinDir;
    std::string playerName = "Tunestrand Demo Host";
};

class HostSession {
public:
    HostSession(std::vector<DemoSong> songs, HostOptions options);
    ~HostSession();
    HostSession(const HostSession&) = delete;
    HostSession& operator=(const HostSession&) = delete;

    // LoadLibrary and the entry function; false with the reason in Error().
    bool Load(const std::wstring& dllPath);
    // HM_START; its result (1 started). Reports the song, play state and position after a start.
    intptr_t Start(intptr_t hostFlags = 0);
    // HM_STOP, when a start was sent (even a refused one).
    void Stop();
    // Stop, HM_DESTROY_NOTIFY_WND, FreeLibrary.
    void Unload();
    intptr_t Send(intptr_t message, intptr_t wparam = 0, intptr_t lparam = 0);

    bool IsLoaded() const { return m_callback != nullptr; }
    bool IsStarted() const { return m_started; }
    const std::wstring& Error() const { return m_error; }
    HMODULE Module() const { return m_module; }
    // The window that SVC_GET_HOST_WND answers; the hidden report window unless set.
    void SetHostWindow(HWND wnd) { m_hostWnd = wnd; }
    HWND HostWindow() const { return m_hostWnd ? m_hostWnd : m_reportWnd; }

    // Transport, as the service function obeys it; each reports what changed to the library.
    void Play();
    void Pause();
    void PlayPause();
    void StopPlaying();
    void Seek(uint32_t ms);
    void Next();
    // The library's preferences, as a player's menu opens them.
    void ShowPreferences();
    void Previous();

    uint32_t Position() const;
    int PlayState() const;
    const DemoSong* CurrentSong() const;
    size_t SongIndex() const { return m_index; }
    // How often the library asked for a service, and the last mode it gave SVC_SET_POS_MODE.
    int ServiceCount(intptr_t command) const;
    intptr_t LastPositionMode() const { return m_lastPosMode; }

    // Called after every change of song, state or position (on the host's thread), for a window to
    // repaint.
    std::function<void()> onChange;

    void ReportSong();
    void ReportState();
    void ReportPosition();

private:
    static intptr_t TS_CDECL Service(intptr_t command, intptr_t a, intptr_t b);
    intptr_t Serve(intptr_t command, intptr_t a, intptr_t b);
    static LRESULT CALLBACK ReportWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
    void PostReport(int what);
    void Changed();
    void SetState(int state, uint32_t position);
    void ChangeSong(size_t index);
    // Called every second: position reports, and the next song when one ends.
    void Tick();

    std::vector<DemoSong> m_songs;
    HostOptions m_options;
    HMODULE m_module = nullptr;
    TsHostCallback m_callback = nullptr;
    TsHostRecord m_hostRecord{};
    bool m_started = false;
    bool m_startSent = false;
    // Inside a service call the library is not called back: reports are posted to the report window.
    bool m_inService = false;
    std::wstring m_error;
    HWND m_reportWnd = nullptr;
    HWND m_hostWnd = nullptr;
    HWND m_containerWnd = nullptr;
    HWND Container();
    static LRESULT CALLBACK ContainerWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

    mutable std::mutex m_lock;
    size_t m_index = 0;
    int m_state = kDemoStateStopped;
    uint32_t m_pausedAt = 0;    // the position while not playing
    uint64_t m_startedTick = 0; // tick count at which a playing song was at 0
    std::array<std::atomic<int>, 128> m_serviceCounts{};
    std::atomic<intptr_t> m_lastPosMode{0};
};

// The two lines around the current position, as the message window "MPMsg" answers WM_USER+11.
struct CurrentLine {
    int32_t index = -1;
    std::wstring text;
};
struct CurrentLines {
    int32_t current = -1;
    CurrentLine lines[2];
    // The record holding the current line, or null.
    const CurrentLine* Current() const;
};

// Asks the message window named by this process's "TunestrandWnd" variable; wide or 8-bit form (8-bit
// texts are converted back with the system code page). False when there is no window or no answer.
bool QueryCurrentLines(CurrentLines& out, bool wide = true);

// Pumps this thread's messages until done() is true or timeoutMs pass; done()'s last answer.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs);

// "Artist - Title.ext" gives artist and title; otherwise the file's name is the title.
DemoSong SongFromPath(const std::wstring& path, uint32_t lengthMs);
