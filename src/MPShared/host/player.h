#pragma once

// The program's only way to the host player: its service function, the song it reported, and the clock
// that keeps the play position between its position reports. One CPlayer lives as a
// ProgramWide<CPlayer>; every caller reaches the host through it.

#include "base/thread.h"
#include "tunestrand/host.h"

#include <atomic>
#include <cstdint>
#include <string>

class CTSData;

// Kinds derived from the player's name (service 18); kPlayerKindUnknown until it was asked.
enum PlayerKind : uint32_t {
    PK_OTHER = 0,
    PK_WINAMP2 = 1,
    PK_WMP = 3,
    PK_FOOBAR = 4,
    PK_QUINTESSENTIAL = 5,
    PK_WINAMP5 = 6,
    PK_ITUNES = 7,
    kPlayerKindUnknown = 255,
};
PlayerKind PlayerKindFromName(const char* name);

// The association key of the playing song (MakeSongKey of its path and "artist - title"); empty while
// no CPlayer lives.
std::wstring GetPlayingSongKey();

// Interpolates the play position between the host's reports on a thread of its own: every period it
// sets the lyrics document's play time and posts a position tick, for at most 300 ms past the last
// report. Start and Stop come from the user-interface thread; Stop joins.
class CPlayerClock : public CThread {
public:
    CPlayerClock() = default;
    ~CPlayerClock() override;

    // Starts the thread when it is stopped; false when it could not start.
    bool Start();
    // Tells the thread to end and waits for it; the thread itself must not call it.
    void Stop();
    bool IsStopped() const { return m_stopped.load(); }
    // A host position report while the clock runs.
    void Resync(uint32_t positionMs);

    // The document the clock writes; the program's one when not set.
    void SetDocument(CTSData* document) { m_document = document; }
    CTSData* GetDocument() const { return m_document; }

    static constexpr int32_t kTolerance = 300;

private:
    static void Run(intptr_t self);
    uint32_t Now() const;

    std::atomic<uint32_t> m_base{0};
    std::atomic<uint32_t> m_last{0};
    std::atomic<bool> m_stopped{true};
    uint32_t m_periodMs = 12;
    CTSData* m_document = nullptr;
};

class CPlayer {
public:
    CPlayer() = default;
    virtual ~CPlayer();
    CPlayer(const CPlayer&) = delete;
    CPlayer& operator=(const CPlayer&) = delete;

    // Mode 2: the clock keeps time (the thread starts), true. Other modes stop it; the service's result.
    virtual intptr_t SetPositionMode(int mode);
    // The host interface cannot tell: always on.
    virtual bool GetShuffle() { return true; }

    void SetService(TsHostService service) { m_service = service; }
    TsHostService GetService() const { return m_service; }
    // Calls the host; 0 without a service function.
    intptr_t CallService(intptr_t command, intptr_t a = 0, intptr_t b = 0) const;

    // Transport; results ignored.
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Previous();
    void Next();
    // A negative position is sent as 0.
    void Seek(int64_t positionMs);

    int32_t GetPosition() const;
    int32_t GetPlayState() const;
    // Service 18 into 260 bytes, converted into buffer; sets the player kind. Returns the service's result.
    intptr_t GetPlayerName(wchar_t* buffer, size_t size);
    intptr_t GetSkinDir(wchar_t* buffer, size_t size);
    intptr_t GetSkinName(wchar_t* buffer, size_t size);
    bool IsVideo() const;
    // The path or the display title is not empty.
    bool HasSong() const { return !m_path.empty() || !m_displayTitle.empty(); }
    PlayerKind GetPlayerKind() const { return m_kind; }

    const std::wstring& GetArtist() const { return m_artist; }
    const std::wstring& GetTitle() const { return m_title; }
    const std::wstring& GetAlbum() const { return m_album; }
    const std::wstring& GetSongPath() const { return m_path; }
    const std::wstring& GetDisplayTitle() const { return m_displayTitle; }
    // MakeSongKey of the path and "artist - title", the form every association uses.
    std::wstring GetSongKey() const;
    uint32_t GetLength() const { return m_length; }
    // Copies the path (cut to size - 1); true.
    bool GetSongFile(wchar_t* buffer, size_t size) const;
    // 0 artist, 1 album, 2 title; anything else empty.
    std::wstring GetSongField(int kind) const;
    // The host interface cannot serve these.
    bool GetRepeat() const { return false; }
    bool GetVolume(int& /*volume*/) const { return false; }

    // Services 60 and 19, at the end of start-up.
    void Init();
    // Service 20, then the clock stops (joined).
    void Exit();
    bool IsWideHost() const { return m_wide; }

    // Song change from a title text (messages 4 and 34): reads the song from the host, posts event 3.
    void OnSongChanged(const wchar_t* displayTitle);
    // Message 41; record null when nothing plays. Posts event 3 when anything changed.
    void OnSongInfo(const TsSongRecord* record);
    // Message 6.
    void OnPosition(uint32_t positionMs);

    CPlayerClock& GetClock() { return m_clock; }

    // Bounds of the kept texts, in characters.
    static constexpr size_t kPathChars = 260;
    static constexpr size_t kFieldChars = 128;
    static constexpr size_t kTitleChars = 256;

private:
    TsHostService m_service = nullptr;
    bool m_wide = false;
    PlayerKind m_kind = kPlayerKindUnknown;
    uint32_t m_length = 0;
    std::wstring m_path;
    std::wstring m_artist;
    std::wstring m_title;
    std::wstring m_album;
    std::wstring m_displayTitle;
    // Artist and title were guessed from the file name, not given by the host.
    bool m_namesFromFile = false;
    CPlayerClock m_clock;
};
