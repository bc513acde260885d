#pragma once

// The program-wide objects a display reaches: settings in a temporary ini file, the event dispatcher,
// the lyrics document and a player whose host records the services asked of it.

#include <windows.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "MPShared/host/player.h"
#include "base/events.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "lyrics/lyrics_document.h"

class FakeHost {
public:
    FakeHost() {
        s_calls.clear();
        s_position = 0;
    }
    static intptr_t TS_CDECL Service(intptr_t command, intptr_t a, intptr_t /*b*/) {
        if (command == SVC_GET_POSITION)
            return s_position;
        s_calls.emplace_back(command, a);
        return 0;
    }
    static inline std::vector<std::pair<intptr_t, intptr_t>> s_calls;
    static inline intptr_t s_position = 0;
};

class DisplayWorld {
public:
    DisplayWorld() {
        m_profile->Open((m_folder / L"settings.ini").c_str(), L"Tunestrand");
        m_player->SetService(&FakeHost::Service);
    }
    ~DisplayWorld() { m_profile->Close(); }

    CProfile& Profile() { return *m_profile; }
    CEventsDispatcher& Events() { return *m_events; }
    CTSData& Document() { return *m_document; }
    CPlayer& Player() { return *m_player; }
    const TempFolder& Folder() const { return m_folder; }

    // The host reports a song of that length.
    void SetSongLength(uint32_t lengthMs) {
        const TsSongRecord record = {L"C:\\song.mp3", L"artist", L"title", L"album", lengthMs};
        m_player->OnSongInfo(&record);
    }
    // What the file holds: the store would keep a default it was asked with as the key's value.
    std::wstring Read(const wchar_t* section, const wchar_t* key) {
        wchar_t value[512];
        GetPrivateProfileStringW(section, key, L"<absent>", value, 512, m_profile->GetPath().c_str());
        return value;
    }

private:
    TempFolder m_folder;
    FakeHost m_host;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CEventsDispatcher> m_events;
    ProgramWide<CTSData> m_document;
    ProgramWide<CPlayer> m_player;
};

// Counts the events of one type.
class EventCounter : public IEventHandler {
public:
    EventCounter(CEventsDispatcher& events, uint32_t type) : m_events(events), m_type(type) {
        m_events.RegisterHandler(type, this);
    }
    ~EventCounter() override { m_events.UnregisterHandler(m_type, this); }
    void OnEvent(IEvent*) override { ++count; }
    int count = 0;

private:
    CEventsDispatcher& m_events;
    uint32_t m_type;
};
