#include "base/events.h"

#include "base/profile.h"
#include "base/program_wide.h"

#include <algorithm>

CEventsDispatcher::~CEventsDispatcher() {
    Stop();
}

void CEventsDispatcher::RegisterHandler(uint32_t type, IEventHandler* handler) {
    if (type >= kEventTypeCount || !handler)
        return;
    CMutexLock lock(&m_lock);
    std::vector<Entry>& list = m_handlers[type];
    auto same = [handler](const Entry& entry) { return entry.handler == handler; };
    if (std::none_of(list.begin(), list.end(), same))
        list.push_back({handler, ++m_nextHandlerSerial});
}

void CEventsDispatcher::UnregisterHandler(uint32_t type, IEventHandler* handler) {
    if (type >= kEventTypeCount)
        return;
    CMutexLock lock(&m_lock);
    std::erase_if(m_handlers[type], [handler](const Entry& entry) { return entry.handler == handler; });
}

void CEventsDispatcher::RemoveAllHandlers() {
    CMutexLock lock(&m_lock);
    for (std::vector<Entry>& list : m_handlers)
        list.clear();
}

void CEventsDispatcher::Dispatch(IEvent* event) {
    std::unique_ptr<IEvent> owned(event);
    if (!event || event->type >= kEventTypeCount)
        return;
    CMutexLock lock(&m_lock);
    // Handlers may change the list under our feet: walk a copy and call only those still registered
    // as they were when the walk began.
    const std::vector<Entry>& list = m_handlers[event->type];
    const std::vector<Entry> walk = list;
    for (const Entry& entry : walk) {
        if (std::find(list.begin(), list.end(), entry) != list.end())
            entry.handler->OnEvent(event);
    }
    owned.reset();
}

void CEventsDispatcher::SetTargetWindow(HWND window) {
    CMutexLock lock(&m_queueLock);
    m_window = window;
}

void CEventsDispatcher::Stop() {
    std::map<IEvent*, uint64_t> dropped;
    {
        CMutexLock lock(&m_queueLock);
        m_window = nullptr;
        dropped.swap(m_queued);
    }
    for (const auto& queued : dropped)
        delete queued.first;
}

bool CEventsDispatcher::PostEvent(IEvent* event) {
    std::unique_ptr<IEvent> owned(event);
    if (!event)
        return false;
    CMutexLock lock(&m_queueLock);
    if (!m_window)
        return false;
    if (!m_queued.emplace(event, ++m_nextQueueSerial).second) {
        // Already on its way: posting it twice is the caller's fault, not a reason to free it.
        static_cast<void>(owned.release());
        return false;
    }
    if (!PostMessageW(m_window, kEventMessage, reinterpret_cast<WPARAM>(event), kEventMarker)) {
        m_queued.erase(event);
        return false;
    }
    static_cast<void>(owned.release());
    return true;
}

LRESULT CEventsDispatcher::SendEvent(IEvent* event) {
    std::unique_ptr<IEvent> owned(event);
    if (!event)
        return 0;
    HWND window;
    uint64_t serial;
    {
        CMutexLock lock(&m_queueLock);
        window = m_window;
        serial = ++m_nextQueueSerial;
        if (!window)
            return 0;
        static_cast<void>(owned.release());
        if (!m_queued.emplace(event, serial).second)
            return 0; // already on its way
    }
    LRESULT result = SendMessageW(window, kEventMessage, reinterpret_cast<WPARAM>(event), kEventMarker);
    // Not taken (the window is gone or did not hand it on): still ours, unless Stop dropped it. The
    // serial keeps a new event at the same address apart.
    CMutexLock lock(&m_queueLock);
    auto it = m_queued.find(event);
    if (it != m_queued.end() && it->second == serial) {
        m_queued.erase(it);
        delete event;
    }
    return result;
}

bool CEventsDispatcher::PostNewEvent(uint32_t type) {
    return PostEvent(new IEvent(type));
}

bool CEventsDispatcher::PostInfoTextEvent(const wchar_t* text, const wchar_t* id) {
    auto event = std::make_unique<IEvent>(ET_INFO_TEXT);
    if (id)
        event->s1 = id;
    if (text)
        event->s2 = text;
    return PostEvent(event.release());
}

bool CEventsDispatcher::PostStatusEvent(const wchar_t* text) {
    auto event = std::make_unique<IEvent>(ET_STATUS_TEXT);
    if (text)
        event->s2 = text;
    return PostEvent(event.release());
}

bool CEventsDispatcher::HandleEventMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kEventMessage || lParam != kEventMarker)
        return false;
    IEvent* event = reinterpret_cast<IEvent*>(wParam);
    bool ours;
    {
        CMutexLock lock(&m_queueLock);
        ours = m_queued.erase(event) != 0;
    }
    if (ours)
        Dispatch(event);
    return true;
}

namespace {

void NotifySetting(uint32_t type, const wchar_t* key, std::wstring value) {
    auto event = std::make_unique<IEvent>(type);
    if (key)
        event->s1 = key;
    event->s2 = std::move(value);
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->Dispatch(event.release());
}

} // namespace

bool WriteProfileStringAndNotify(uint32_t type, const wchar_t* section, const wchar_t* key,
                                 const wchar_t* value, bool notify) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    bool written = profile && profile->WriteString(section, key, value);
    if (notify)
        NotifySetting(type, key, value ? value : L"");
    return written;
}

bool WriteProfileIntAndNotify(uint32_t type, const wchar_t* section, const wchar_t* key, int value,
                              bool notify) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    bool written = profile && profile->WriteInt(section, key, value);
    if (notify)
        NotifySetting(type, key, std::to_wstring(value));
    return written;
}
