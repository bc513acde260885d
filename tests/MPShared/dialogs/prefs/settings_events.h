/*
 * A handler that, from its construction on, appends the type and both strings of each display or
 * general setting event to a public vector, so a test can compare order and content in one step
 * and clear the vector between steps.
 */
#pragma once

// Records the settings events that pages and the themes store dispatch.

#include "base/events.h"
#include "base/program_wide.h"

#include <cstdint>
#include <string>
#include <vector>

struct SettingEvent {
    uint32_t type;
    std::wstring key;
    std::wstring value;
    bool operator==(const SettingEvent&) const = default;
};

class SettingEventsRecorder : public IEventHandler {
public:
    SettingEventsRecorder() {
        for (uint32_t type :
             {ET_MAIN_DISPLAY_SETTING_CHANGED, ET_FLOATING_DISPLAY_SETTING_CHANGED, ET_SETTING_CHANGED})
            m_dispatcher->RegisterHandler(type, this);
    }
    ~SettingEventsRecorder() override { m_dispatcher->RemoveAllHandlers(); }

    void OnEvent(IEvent* event) override { events.push_back({event->type, event->s1, event->s2}); }

    std::vector<SettingEvent> events;

private:
    ProgramWide<CEventsDispatcher> m_dispatcher;
};
