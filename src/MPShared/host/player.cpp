/*
 * Keeps what is known of the host player's song and position, and passes both on to the lyrics
 * document and the event dispatcher. Commands and questions go out through one service callback;
 * songs come in either by OnSongChanged, which asks the host for each field, or by OnSongInfo,
 * which is given a record. Positions come in through OnPosition. In position mode 2 a clock thread
 * fills the time between those reports, sharing its base, last position and stop flag with the
 * caller through atomics. Init should run before the first OnSongChanged, because it settles
 * whether texts are asked for as UTF-16 or 8-bit.
 */
#include "MPShared/host/player.h"

#include "MPShared/host/host_events.h"
#include "base/encoding.h"
#include "base/events.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/web_text.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/search/song_key.h"
#include "lyrics/text_scan.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace {

constexpr size_t kHostBufferChars = 260;
// 50 * 1024 * 1024 bytes.
constexpr uint64_t kVideoSizeBytes = 52428800;

struct PlayerKindRow {
    const char* name;
    PlayerKind kind;
};
constexpr PlayerKindRow kPlayerKinds[] = {
    {"Winamp2", PK_WINAMP2},
    {"Winamp5", PK_WINAMP5},
    {"windows media player", PK_WMP},
    {"foobar2000", PK_FOOBAR},
    // Adapters of that player report either spelling.
    {"Quintessenial Player", PK_QUINTESSENTIAL},
    {"Quintessential Player", PK_QUINTESSENTIAL},
    {"iTunes", PK_ITUNES},
};

// The equal length turns the prefix test into a whole comparison, so "Winamp" does not match
// "Winamp2".
bool EqualNoCaseA(std::string_view a, std::string_view b) {
    return a.size() == b.size() && lyrics_text::StartsWithNoCase(a, 0, b);
}

// The count includes a terminating zero, as for a buffer: 260 keeps at most 259 characters. It
// must be at least 1, since 0 would wrap around and cut nothing.
std::wstring Bounded(std::wstring_view text, size_t chars) {
    return std::wstring(text.substr(0, chars - 1));
}

void PostTick() {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->PostNewEvent(ET_PLAYBACK_POSITION_TICK);
}

// A null document means the program's registered one, looked up anew at each call; with neither,
// the time is dropped.
void SetDocumentTime(CTSData* document, int64_t positionMs) {
    if (!document)
        document = ProgramWide<CTSData>::Find();
    if (document)
        document->SetPlayTime(positionMs);
}

// 8-bit text from the host, in the system code page, cut to chars - 1 characters.
std::wstring FromHost(const char* text, size_t chars) {
    return Bounded(MultiByteToWideStr(text, kEncodingSystem), chars);
}

// The file name without its extension, whichever separator the path uses.
std::wstring FileTitleAnySep(const std::wstring& path) {
    // Only the last dot counts: "live.1999.mp3" becomes "live.1999".
    std::wstring name = GetFileNameAnySep(path.c_str());
    size_t dot = name.rfind(L'.');
    if (dot != std::wstring::npos)
        name.erase(dot);
    return name;
}

void NamesFromFileName(std::wstring& artist, std::wstring& title, std::wstring_view name) {
    GetArtistTitleFromFileName(artist, title, name);
    artist = Bounded(artist, CPlayer::kFieldChars);
    title = Bounded(title, CPlayer::kFieldChars);
}

void CopyOut(const std::wstring& text, wchar_t* buffer, size_t size) {
    if (buffer && size)
        StrCopyNW(buffer, size, text.c_str(), text.size());
}

} // namespace

PlayerKind PlayerKindFromName(const char* name) {
    if (!name)
        return PK_OTHER;
    for (const PlayerKindRow& row : kPlayerKinds)
        if (EqualNoCaseA(name, row.name))
            return row.kind;
    return PK_OTHER;
}

std::wstring GetPlayingSongKey() {
    CPlayer* player = ProgramWide<CPlayer>::Find();
    return player ? player->GetSongKey() : std::wstring();
}

// The clock.

CPlayerClock::~CPlayerClock() {
    // The thread works on this object through a raw pointer, so it has to end before the members
    // go.
    Stop();
}

// The tick count wraps to 0 after about 49.7 days. Callers use only unsigned differences of it,
// which stay right across the wrap.
uint32_t CPlayerClock::Now() const {
    return GetTickCount();
}

bool CPlayerClock::Start() {
    if (!m_stopped.load())
        return true;
    // A thread told to stop is always joined before another may start.
    Join();
    // Cleared before the thread starts, because Run tests it first and would otherwise leave at
    // once. A failed start sets it again, so IsStopped stays true to the facts.
    m_stopped.store(false);
    if (!CThread::Start(&CPlayerClock::Run, reinterpret_cast<intptr_t>(this))) {
        m_stopped.store(true);
        return false;
    }
    return true;
}

// Blocks until the thread has ended. The thread notices the flag only when its current sleep is
// over, so this can take up to one period.
void CPlayerClock::Stop() {
    m_stopped.store(true);
    Join();
}

// m_base is the tick count at which the song stood at 0, so the clock's own position is now -
// m_base. With now 100000, base 40000 and a report of 60100, the drift is -100: the clock is 100
// ms behind the host.
void CPlayerClock::Resync(uint32_t positionMs) {
    uint32_t now = Now();
    int32_t drift = int32_t(now - positionMs - m_base.load());
    // A small drift only renews m_last, and the thread goes on ticking evenly. Moving the base for
    // each report would make the lyrics jitter.
    if (drift > -kTolerance && drift < kTolerance) {
        m_last.store(positionMs);
        return;
    }
    // A large drift with an unchanged position means that the host stands still, as in a pause,
    // and the base is left alone. A new position means a seek or a resumed song: the base moves,
    // and the document gets the time at once without waiting for the next tick.
    if (positionMs != m_last.load()) {
        m_base.store(now - positionMs);
        SetDocumentTime(m_document, positionMs);
        PostTick();
    }
    m_last.store(positionMs);
}

void CPlayerClock::Run(intptr_t self) {
    auto* clock = reinterpret_cast<CPlayerClock*>(self);
    while (!clock->m_stopped.load()) {
        Sleep(clock->m_periodMs);
        // Tested again because Stop may have come during the sleep; no tick should follow it.
        if (clock->m_stopped.load())
            break;
        uint32_t position = clock->Now() - clock->m_base.load();
        // Runs at most kTolerance ahead of the last report. When the host pauses or stops
        // reporting, m_last no longer grows and the ticks end by themselves, with no need for a
        // pause message. The signed difference lets a position behind m_last pass too.
        if (int32_t(position - clock->m_last.load()) < kTolerance) {
            SetDocumentTime(clock->m_document, position);
            PostTick();
        }
    }
}

// The player.

CPlayer::~CPlayer() {
    m_clock.Stop();
}

// Without a service the answer is 0, which callers cannot tell from a host that answers 0.
intptr_t CPlayer::CallService(intptr_t command, intptr_t a, intptr_t b) const {
    return m_service ? m_service(command, a, b) : 0;
}

// Mode 2 is the one in which the clock runs between host reports; any other mode stops the clock
// and returns the host's answer.
intptr_t CPlayer::SetPositionMode(int mode) {
    intptr_t result = CallService(SVC_SET_POS_MODE, mode);
    if (mode == 2) {
        m_clock.Start();
        return true;
    }
    m_clock.Stop();
    return result;
}

void CPlayer::Play() {
    CallService(SVC_PLAY);
}

void CPlayer::Pause() {
    CallService(SVC_PAUSE);
}

void CPlayer::PlayPause() {
    CallService(SVC_PLAY_PAUSE);
}

void CPlayer::Stop() {
    CallService(SVC_STOP);
}

void CPlayer::Previous() {
    CallService(SVC_PREV);
}

void CPlayer::Next() {
    CallService(SVC_NEXT);
}

void CPlayer::Seek(int64_t positionMs) {
    // Negative positions become 0, and the upper limit keeps the value whole where intptr_t has 32
    // bits.
    CallService(SVC_SEEK, intptr_t(std::clamp<int64_t>(positionMs, 0, INT32_MAX)));
}

int32_t CPlayer::GetPosition() const {
    return int32_t(CallService(SVC_GET_POSITION));
}

int32_t CPlayer::GetPlayState() const {
    return int32_t(CallService(SVC_GET_PLAY_STATE));
}

namespace {

// An 8-bit text service into a buffer of 260, converted into the caller's buffer.
intptr_t AskText(const CPlayer& player, intptr_t command, wchar_t* buffer, size_t size, std::string* raw) {
    // Zeroed first, so a host that writes nothing yields an empty text; the last byte is set again
    // afterwards in case the host filled the whole buffer.
    char text[kHostBufferChars] = {};
    intptr_t result = player.CallService(command, reinterpret_cast<intptr_t>(text), intptr_t(sizeof text));
    text[sizeof text - 1] = 0;
    if (raw)
        *raw = text;
    CopyOut(MultiByteToWideStr(text, kEncodingSystem), buffer, size);
    return result;
}

} // namespace

// Also records the player kind, from the raw 8-bit name before conversion. A null buffer is
// allowed and skips only the copy.
intptr_t CPlayer::GetPlayerName(wchar_t* buffer, size_t size) {
    std::string name;
    intptr_t result = AskText(*this, SVC_GET_PLAYER_NAME, buffer, size, &name);
    m_kind = PlayerKindFromName(name.c_str());
    return result;
}

intptr_t CPlayer::GetSkinDir(wchar_t* buffer, size_t size) {
    return AskText(*this, SVC_GET_SKIN_DIR, buffer, size, nullptr);
}

intptr_t CPlayer::GetSkinName(wchar_t* buffer, size_t size) {
    return AskText(*this, SVC_GET_SKIN_NAME, buffer, size, nullptr);
}

// Three sources in order: the host's answer if it is 0 or 1, then the file extension, then the
// file size. Because a missing service answers 0, the later two serve only hosts that return some
// other value.
bool CPlayer::IsVideo() const {
    intptr_t answer = CallService(SVC_IS_VIDEO);
    if (answer == 0 || answer == 1)
        return answer == 1;
    if (m_path.empty())
        return false;
    struct ExtensionRow {
        const wchar_t* extension;
        bool video;
    };
    static constexpr ExtensionRow kExtensions[] = {
        {L"mp3", false}, {L"wma", false}, {L"ogg", false}, {L"ape", false}, {L"mpc", false}, {L"wav", false},
        {L"rmvb", true}, {L"mpg", true},  {L"mpeg", true}, {L"avi", true},  {L"wmv", true},
    };
    const wchar_t* extension = GetFileExt(m_path.c_str());
    if (extension && *extension == L'.')
        ++extension;
    if (extension && *extension) {
        for (const ExtensionRow& row : kExtensions)
            if (StrEqualNoCase(extension, row.extension))
                return row.video;
    }
    // Unknown: a big file is taken for a film.
    uint64_t size = 0;
    return GetFileSize64(m_path.c_str(), size) && size >= kVideoSizeBytes;
}

bool CPlayer::GetSongFile(wchar_t* buffer, size_t size) const {
    CopyOut(m_path, buffer, size);
    return true;
}

std::wstring CPlayer::GetSongField(int kind) const {
    switch (kind) {
    case 0: return m_artist;
    case 1: return m_album;
    case 2: return m_title;
    default: return {};
    }
}

// Built from the current fields at each call, so it changes as soon as a song report changes path,
// artist or title.
std::wstring CPlayer::GetSongKey() const {
    return MakeSongKey(m_path, m_artist + L" - " + m_title);
}

void CPlayer::Init() {
    // Asked before the host hears that the plug-in is ready, so the text form is known if the host
    // then reports a song. Any answer but 1 means 8-bit texts.
    m_wide = CallService(SVC_WIDE_STRINGS, 1) == 1;
    CallService(SVC_PLUGIN_READY);
}

void CPlayer::Exit() {
    CallService(SVC_PLUGIN_EXIT);
    m_clock.Stop();
}

// Replaces all song data with what the host answers now, and posts the event even if nothing
// differs. OnSongInfo, by contrast, posts only on a change.
void CPlayer::OnSongChanged(const wchar_t* displayTitle) {
    m_path.clear();
    m_artist.clear();
    m_title.clear();
    m_album.clear();
    m_displayTitle.clear();
    m_namesFromFile = false;
    m_length = uint32_t(CallService(SVC_GET_LENGTH));

    struct FieldRow {
        std::wstring* field;
        intptr_t wideCommand;
        intptr_t narrowCommand;
        size_t chars;
    };
    const FieldRow fields[] = {
        {&m_path, SVC_GET_FILE_W, SVC_GET_FILE_A, kPathChars},
        {&m_artist, SVC_GET_ARTIST_W, SVC_GET_ARTIST_A, kFieldChars},
        {&m_album, SVC_GET_ALBUM_W, SVC_GET_ALBUM_A, kFieldChars},
        {&m_title, SVC_GET_TITLE_W, SVC_GET_TITLE_A, kFieldChars},
    };
    for (const FieldRow& row : fields) {
        if (m_wide) {
            // The host is given the field's own limit, so kPathChars and kFieldChars must not
            // exceed this buffer's size.
            wchar_t text[kHostBufferChars] = {};
            CallService(row.wideCommand, reinterpret_cast<intptr_t>(text), intptr_t(row.chars));
            text[row.chars - 1] = 0;
            *row.field = text;
        } else {
            // The whole buffer is offered and the cut comes after conversion, because a character
            // may take more than one byte.
            char text[kHostBufferChars] = {};
            CallService(row.narrowCommand, reinterpret_cast<intptr_t>(text), intptr_t(sizeof text));
            text[sizeof text - 1] = 0;
            *row.field = FromHost(text, row.chars);
        }
    }

    if (lyrics_text::StartsWithNoCase(std::wstring_view(m_path), 0, "file://"))
        m_path.erase(0, 7);
    std::replace(m_path.begin(), m_path.end(), L'/', L'\\');

    if (displayTitle)
        m_displayTitle = Bounded(displayTitle, kTitleChars);
    // The fallbacks build on each other: without a title from the host the file name serves as
    // one, and without artist and title both are then guessed from that display title.
    if (m_displayTitle.empty())
        m_displayTitle = FileTitleAnySep(m_path);
    if (m_artist.empty() && m_title.empty())
        NamesFromFileName(m_artist, m_title, m_displayTitle);
    PostSongChangedEvent();
}

// A null record means that no song is loaded. Within a record, a null text leaves the field as it
// is, while an empty text clears it.
void CPlayer::OnSongInfo(const TsSongRecord* record) {
    bool changed = false;
    if (!record) {
        for (std::wstring* field : {&m_path, &m_artist, &m_album, &m_title}) {
            changed = changed || !field->empty();
            field->clear();
        }
        m_length = 0;
        m_namesFromFile = false;
    } else {
        std::wstring_view path = record->path ? std::wstring_view(record->path) : std::wstring_view();
        bool locator = false;
        if (lyrics_text::StartsWithNoCase(path, 0, "file://")) {
            path.remove_prefix(7);
            if (path.size() >= 3 && path[0] == L'/' && path[2] == L':') {
                path.remove_prefix(1);
                locator = true;
            }
        }
        auto take = [&changed](std::wstring& field, const wchar_t* text, std::wstring_view given,
                               size_t chars) {
            if (!text)
                return;
            // The text is cut before the comparison, so an over-long title reported twice counts
            // as a change only once.
            std::wstring value = Bounded(given, chars);
            if (value != field) {
                field = std::move(value);
                changed = true;
            }
        };
        // Names guessed from the file stand for the empty names the host gave, for that file only: the
        // same empty names again are no change, and any name given replaces both guesses.
        const bool namesGiven = (record->artist && *record->artist) || (record->title && *record->title);
        if (m_namesFromFile && (namesGiven || (record->path && Bounded(path, kPathChars) != m_path))) {
            m_artist.clear();
            m_title.clear();
            m_namesFromFile = false;
        }
        take(m_path, record->path, path, kPathChars);
        // While guesses stand, the host's empty names are not taken; they would wipe the guesses
        // and count as a change with each report.
        if (!m_namesFromFile) {
            take(m_artist, record->artist, record->artist ? record->artist : L"", kFieldChars);
            take(m_title, record->title, record->title ? record->title : L"", kFieldChars);
        }
        take(m_album, record->album, record->album ? record->album : L"", kFieldChars);
        // A new length alone is no change, so no event follows from it.
        m_length = record->length;
        if (locator && record->path) {
            std::replace(m_path.begin(), m_path.end(), L'/', L'\\');
            wchar_t decoded[kPathChars];
            UrlDecodeText(m_path, decoded, kPathChars);
            m_path = decoded;
        }
    }
    if (!changed)
        return;
    if (m_artist.empty() && m_title.empty()) {
        NamesFromFileName(m_artist, m_title, GetFileNameAnySep(m_path.c_str()));
        m_namesFromFile = true;
    }
    // Gives "artist - title", or the title alone without an artist; if both are empty, the file
    // name without its extension is used.
    m_displayTitle = m_artist.empty() ? m_title : m_artist + L" - " + m_title;
    if (m_displayTitle.empty())
        m_displayTitle = FileTitleAnySep(m_path);
    m_displayTitle = Bounded(m_displayTitle, kTitleChars);
    PostSongChangedEvent();
}

// With the clock running, a report only corrects it and the clock does the ticking. With the clock
// stopped, each report sets the document's time and posts one tick itself.
void CPlayer::OnPosition(uint32_t positionMs) {
    if (!m_clock.IsStopped()) {
        m_clock.Resync(positionMs);
        return;
    }
    SetDocumentTime(m_clock.GetDocument(), positionMs);
    PostTick();
}
