#pragma once

// A handler's registration with the program's event dispatcher for some event types, undone when the
// subscription goes (or is cancelled). Without a dispatcher it does nothing.

#include "base/events.h"
#include "base/program_wide.h"

#include <initializer_list>
#include <vector>

class CEventSubscription {
public:
    CEventSubscription() = default;
    CEventSubscription(const CEventSubscription&) = delete;
    CEventSubscription& operator=(const CEventSubscription&) = delete;
    ~CEventSubscription() { Cancel(); }

    void Subscribe(IEventHandler* handler, std::initializer_list<uint32_t> types) {
        CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find();
        if (!events || !handler)
            return;
        m_handler = handler;
        for (uint32_t type : types) {
            events->RegisterHandler(type, handler);
            m_types.push_back(type);
        }
    }
    void Cancel() {
        if (CEventsDispatcher* events = ProgramWide<CEventsDispatcher>::Find()) {
            for (uint32_t type : m_types)
                events->UnregisterHandler(type, m_handler);
        }
        m_types.clear();
    }

private:
    IEventHandler* m_handler = nullptr;
    std::vector<uint32_t> m_types;
};
