#pragma once

// A hidden window of the user-interface thread through which other threads hand it events, the Quit
// command asks for a stop, and components in the same process ask for the lines around the current
// position. Its handle is published in the process environment as "TunestrandWnd".

#include "base/win32/base_wnd.h"

#include <cstdint>
#include <functional>

class IEvent;

inline constexpr UINT kMsgWndQuit = WM_USER + 2;
inline constexpr UINT kMsgWndCurrentLines = WM_USER + 11;

#pragma pack(push, 4)
// The caller's record of WM_USER+11; text is 8-bit (wparam 1) or UTF-16 (wparam 2).
template <class Char>
struct CurrentLineRecord {
    int32_t index; // -1: no line
    uint32_t valid;
    float progress; // always 0
    Char text[256];
};
template <class Char>
struct CurrentLinesRecord {
    uint32_t size;
    uint32_t version; // must be 1
    int32_t current;
    CurrentLineRecord<Char> lines[2]; // even and odd index
};
#pragma pack(pop)
static_assert(sizeof(CurrentLineRecord<char>) == 268);
static_assert(sizeof(CurrentLineRecord<wchar_t>) == 524);

class CTSData;

class CMPMsgWnd : public CBaseWnd {
public:
    CMPMsgWnd() = default;
    ~CMPMsgWnd() override;

    // 0 when created, 1 when not; sets "TunestrandWnd" on success.
    int Create();
    // WM_USER+1 with the event and 1212, sent or posted. The dispatcher's target window is this one.
    LRESULT SendEvent(IEvent* event);
    bool PostEvent(IEvent* event);
    // WM_USER+2: the application stops.
    void PostQuit();
    // What WM_USER+2 runs (the application's stop); nothing while not set.
    void SetStopHandler(std::function<void()> handler) { m_stopHandler = std::move(handler); }

    // Exactly one of the two is given. The document is the program's one.
    static void GetCurrentLines(const CTSData& document, CurrentLinesRecord<char>* narrow,
                                CurrentLinesRecord<wchar_t>* wide);

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::function<void()> m_stopHandler;
};
