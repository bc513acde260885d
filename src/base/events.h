#pragma once

#include "base/thread.h"

#include <windows.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Types 0, 2, 5-9 and 22 have no sender; the dispatcher routes every type up to kEventTypeCount - 1.
enum EventType : uint32_t {
    ET_NONE = 0,
    ET_PLAYER_STATUS_CHANGED = 1, // posted
    ET_PLAYER_POSITION = 2,
    ET_SONG_CHANGED = 3, // posted: look the playing song's lyrics up again
    ET_ALBUM_ART_CHANGED = 4,
    ET_PLAYER_SETTING_CHANGED = 6,
    ET_PLAYER_SEEK = 9,
    ET_MAIN_DISPLAY_SETTING_CHANGED = 10,
    ET_FLOATING_DISPLAY_SETTING_CHANGED = 11,
    ET_PLAYBACK_POSITION_TICK = 12, // posted from the clock thread and the host callback
    ET_LYRICS_CHANGED = 13,
    ET_LYRICS_SAVING = 14,
    ET_LYRICS_TAGS_CHANGED = 15,
    ET_LYRICS_EDITOR_CMD = 16,
    ET_ONLINE_SEARCH_RESULTS = 17, // posted from the search thread
    ET_DOWNLOAD_END = 18,          // sent from the download thread
    ET_SETTING_CHANGED = 19,       // s1 key, s2 new value as text
    ET_INFO_TEXT = 20,             // posted; s1 optional id, s2 text
    ET_STATUS_TEXT = 21,           // posted; s2 text
};
inline constexpr uint32_t kEventTypeCount = 23;

// The message that carries an event to the window thread, and the marker in its second parameter that
// sets it apart from other WM_USER+1 traffic.
inline constexpr UINT kEventMessage = WM_USER + 1;
inline constexpr LPARAM kEventMarker = 1212;

class IEvent {
public:
    IEvent() = default;
    explicit IEvent(uint32_t type) : type(type) {}
    virtual ~IEvent() = default;

    uint32_t type = ET_NONE;
    std::wstring s1;
    std::wstring s2;
};

class CEventPlayerStatusChanged : public IEvent {
public:
    explicit CEventPlayerStatusChanged(int status) : IEvent(ET_PLAYER_STATUS_CHANGED), status(status) {}
    int status; // the host's play status
};

class CEventLyricsEditorCmd : public IEvent {
public:
    explicit CEventLyricsEditorCmd(uint32_t cmdId) : IEvent(ET_LYRICS_EDITOR_CMD), cmdId(cmdId) {}
    uint32_t cmdId;
};

// Type 6: a setting of the host player changed.
class CEventPlayerSettingChanged : public IEvent {
public:
    enum Kind : int { kShuffle = 0, kRepeat = 1, kVolume = 3 };
    CEventPlayerSettingChanged(int kind, int value)
        : IEvent(ET_PLAYER_SETTING_CHANGED), kind(kind), value(value) {}
    int kind;
    int value;
};

class IEventHandler {
public:
    virtual ~IEventHandler() = default;
    virtual void OnEvent(IEvent* event) = 0;
};

// Calls the handlers of an event's type in registration order on the dispatching thread, then deletes
// the event. Worker threads post or send to the target window instead; its procedure passes the message
// to HandleEventMessage. Handlers may register, unregister and dispatch from inside OnEvent: a handler
// removed meanwhile is not called any more, one added meanwhile only for later events. The program's one
// dispatcher is a ProgramWide<CEventsDispatcher>.
class CEventsDispatcher {
public:
    CEventsDispatcher() = default;
    virtual ~CEventsDispatcher();
    CEventsDispatcher(const CEventsDispatcher&) = delete;
    CEventsDispatcher& operator=(const CEventsDispatcher&) = delete;

    // Types of kEventTypeCount and above are ignored; a handler stands at most once in a type's list.
    void RegisterHandler(uint32_t type, IEventHandler* handler);
    void UnregisterHandler(uint32_t type, IEventHandler* handler);
    void RemoveAllHandlers();

    // Takes the event (null is ignored); an unknown type reaches no handler.
    void Dispatch(IEvent* event);

    // The window that posted and sent events go to; its thread dispatches them.
    void SetTargetWindow(HWND window);
    // Forgets the window and deletes the events still on their way to it, undispatched.
    void Stop();

    // Both take the event. One that cannot be handed over (no window, the post fails) is deleted.
    bool PostEvent(IEvent* event);
    // Returns once the window's thread has dispatched the event, with the window procedure's result.
    LRESULT SendEvent(IEvent* event);
    // A plain event of the type, with empty texts.
    bool PostNewEvent(uint32_t type);
    // id may be null.
    bool PostInfoTextEvent(const wchar_t* text, const wchar_t* id);
    bool PostStatusEvent(const wchar_t* text);

    // For the target window's procedure: true for kEventMessage with kEventMarker, which is then
    // answered (with 0). Only events that this dispatcher handed to the window are dispatched; any other
    // pointer (another process may post the same message) is ignored.
    bool HandleEventMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    struct Entry {
        IEventHandler* handler;
        uint64_t serial; // tells a handler registered anew from its earlier self
        bool operator==(const Entry&) const = default;
    };

    Mutex m_lock; // the lists and every dispatch
    std::array<std::vector<Entry>, kEventTypeCount> m_handlers;
    uint64_t m_nextHandlerSerial = 0;

    Mutex m_queueLock; // the window and the events on their way; never held while handlers run
    HWND m_window = nullptr;
    std::map<IEvent*, uint64_t> m_queued;
    uint64_t m_nextQueueSerial = 0;
};

// Write the setting to the program's store; with notify set, the program's dispatcher then dispatches
// an event of the given type with s1 = key and s2 = value (as decimal text for the integer), whether or
// not the write succeeded. Return the write's result.
bool WriteProfileStringAndNotify(uint32_t type, const wchar_t* section, const wchar_t* key,
                                 const wchar_t* value, bool notify);
bool WriteProfileIntAndNotify(uint32_t type, const wchar_t* section, const wchar_t* key, int value,
                              bool notify);
