#pragma once

#include "MPShared/host/msg_wnd.h"
#include "base/events.h"
#include "base/program_wide.h"
#include "lyrics/lyrics_document.h"

#include <windows.h>

#include <array>
#include <functional>

// Counts the events of every type that reach the program's dispatcher.
class EventCounter : public IEventHandler {
public:
    explicit EventCounter(CEventsDispatcher& dispatcher) : m_dispatcher(dispatcher) {
        for (uint32_t type = 0; type < kEventTypeCount; ++type)
            dispatcher.RegisterHandler(type, this);
    }
    ~EventCounter() override {
        for (uint32_t type = 0; type < kEventTypeCount; ++type)
            m_dispatcher.UnregisterHandler(type, this);
    }
    void OnEvent(IEvent* event) override { ++counts[event->type]; }

    std::array<int, kEventTypeCount> counts{};

private:
    CEventsDispatcher& m_dispatcher;
};

// Delivers every message already posted to this thread.
inline void PumpPending() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Pumps until the condition holds or the time is up; the condition's last answer.
inline bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
    DWORD start = GetTickCount();
    for (;;) {
        PumpPending();
        if (condition())
            return true;
        if (GetTickCount() - start > timeoutMs)
            return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

// The program-wide objects that the host boundary reaches for: a dispatcher whose target is a live
// message window on this thread, a lyrics document, and a count of the events dispatched.
struct HostEnvironment {
    HostEnvironment() { created = window->Create() == 0; }
    ~HostEnvironment() { PumpPending(); }

    ProgramWide<CEventsDispatcher> dispatcher;
    ProgramWide<CTSData> document;
    ProgramWide<CMPMsgWnd> window;
    EventCounter events{*dispatcher};
    bool created = false;
};
