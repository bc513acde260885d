/*
 * Plays the part of a music player towards a lyrics library, without producing sound: the position
 * is worked out from the system clock. Load fetches the library's callback, Start, Stop and Unload
 * take it through its life, and the Report methods tell it about song, state and position through
 * Send. Calls in the other direction enter at Service, which finds the session through g_session
 * and lets Serve answer. A message-only window made by the constructor drives Tick and receives
 * posted reports, so the creating thread has to pump messages. The last part asks the library's
 * window which lyric lines are current, and adds a message pump and a file name parser.
 */
#include "host_session.h"

#include <cstring>
#include <optional>

namespace {

// The service function is a plain C function: it finds the session through this pointer. One host
// per process, as for any player.
std::atomic<HostSession*> g_session{nullptr};

constexpr UINT kReportMsg = WM_APP + 1;
constexpr UINT_PTR kTickTimer = 1;
// Separate bits, so one message can carry several reports; ReportWndProc tests each on its own.
constexpr int kReportSong = 1, kReportState = 2, kReportPosition = 4;
constexpr UINT kCurrentLinesQuery = WM_USER + 11;
constexpr wchar_t kReportClass[] = L"TunestrandDemoHostReport";

// The count from the first call includes the terminator, which the final resize cuts off again. A
// failed conversion leaves a single NUL and so returns an empty string. Characters outside the
// system's ANSI code page are replaced, so text does not always survive a trip through here and
// back through Wide.
std::string Narrow(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? size_t(n) : 1, '\0');
    if (n > 0)
        WideCharToMultiByte(CP_ACP, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    out.resize(strlen(out.c_str()));
    return out;
}

std::wstring Wide(const char* text) {
    int n = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    std::wstring out(n > 0 ? size_t(n) : 1, L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_ACP, 0, text, -1, out.data(), n);
    out.resize(wcslen(out.c_str()));
    return out;
}

// Bounded copies into the library's buffers; size counts characters of the buffer's width.
intptr_t CopyOut(intptr_t buffer, intptr_t size, const std::string& text) {
    if (!buffer || size <= 0)
        return 0;
    // One place is kept for the terminator. A four-letter text fits whole in a buffer of 5 and
    // returns 4; in a buffer of 4 it is cut to three letters and returns 3. The result never
    // counts the terminator.
    size_t n = text.size() < size_t(size) ? text.size() : size_t(size) - 1;
    memcpy(reinterpret_cast<char*>(buffer), text.data(), n);
    reinterpret_cast<char*>(buffer)[n] = '\0';
    return intptr_t(n);
}

intptr_t CopyOut(intptr_t buffer, intptr_t size, const std::wstring& text) {
    if (!buffer || size <= 0)
        return 0;
    size_t n = text.size() < size_t(size) ? text.size() : size_t(size) - 1;
    // Here size counts wide characters while memcpy counts bytes, hence the multiplication.
    memcpy(reinterpret_cast<wchar_t*>(buffer), text.data(), n * sizeof(wchar_t));
    reinterpret_cast<wchar_t*>(buffer)[n] = L'\0';
    return intptr_t(n);
}

std::wstring DisplayTitle(const DemoSong& song) {
    return song.artist.empty() ? song.title : song.artist + L" - " + song.title;
}

} // namespace

// Must run on the thread that will pump messages, since the timer and the posted reports are
// delivered only there. The same thread has to destroy the session, because a window can be
// destroyed only by the thread that created it.
HostSession::HostSession(std::vector<DemoSong> songs, HostOptions options)
    : m_songs(std::move(songs)), m_options(std::move(options)) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = ReportWndProc;
    wc.hInstance = instance;
    wc.lpszClassName = kReportClass;
    // The result is not checked: for a second session the class already exists, and the window is
    // created from it all the same.
    RegisterClassW(&wc);
    m_reportWnd = CreateWindowExW(0, kReportClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance, this);
    // The lyrics move on each position report: often enough for a smooth word sweep.
    SetTimer(m_reportWnd, kTickTimer, 40, nullptr);
}

HostSession::~HostSession() {
    // Comes before the report window is destroyed, so that window is still there for whatever the
    // library triggers while it stops.
    Unload();
    if (m_reportWnd)
        DestroyWindow(m_reportWnd);
}

bool HostSession::Load(const std::wstring& dllPath) {
    HostSession* expected = nullptr;
    // The claim is made before the library is loaded, so a service call made from inside its entry
    // function already finds this session. Finding this same session in the pointer also counts as
    // success; another session there is refused.
    if (!g_session.compare_exchange_strong(expected, this) && expected != this) {
        m_error = L"another host session is loaded in this process";
        return false;
    }
    m_module = LoadLibraryW(dllPath.c_str());
    if (!m_module) {
        m_error = L"LoadLibrary failed for " + dllPath + L" (error " + std::to_wstring(GetLastError()) + L")";
        g_session = nullptr;
        return false;
    }
    auto init = reinterpret_cast<TsInitEntryPoint>(
        reinterpret_cast<void*>(GetProcAddress(m_module, TS_INIT_ENTRY_POINT_NAME)));
    if (!init) {
        m_error = L"the library has no " TS_INIT_ENTRY_POINT_NAME;
        // No callback is stored yet, so Unload sends nothing here: it frees the module and gives
        // up the claim on g_session.
        Unload();
        return false;
    }
    // A member and not a local, so the record handed to the library stays valid after the entry
    // function returns.
    m_hostRecord = {sizeof(TsHostRecord), TS_HOST_VERSION, &HostSession::Service};
    const TsLibraryRecord* library = init(&m_hostRecord);
    if (!library || !library->callback) {
        m_error = L"the entry function handed out no callback";
        Unload();
        return false;
    }
    m_callback = library->callback;
    return true;
}

// Needs a successful Load and returns 0 without one. Otherwise it returns the library's own
// answer, where 0 means it refused to start.
intptr_t HostSession::Start(intptr_t hostFlags) {
    if (!m_callback)
        return 0;
    intptr_t started = Send(HM_START, reinterpret_cast<intptr_t>(m_module), hostFlags);
    // Kept apart from m_started: this one says that a stop is owed, the other that reports may be
    // sent.
    m_startSent = true;
    m_started = started != 0;
    if (m_started && (m_options.container || !m_options.skinDir.empty()))
        Send(HM_SET_SKIN_MODE, 1);
    if (m_started) {
        // The Report methods send nothing until m_started is set, so the library gets the whole
        // picture here: first the song, then the state, then the position in it.
        ReportSong();
        ReportState();
        ReportPosition();
    }
    return started;
}

// Also after a refused start: a start can fail half-way and leave things for the stop to clean up.
void HostSession::Stop() {
    if (m_callback && m_startSent)
        Send(HM_STOP);
    // Clearing both flags turns a second Stop into a no-op, which matters because Unload calls it
    // again.
    m_started = m_startSent = false;
}

// The order matters. The two farewell messages need the callback, and the callback points into the
// module, so it is cleared before FreeLibrary. g_session stays set until the module is gone, so
// service calls made during the teardown are still answered. The container goes last because the
// library's window may be its child. Calling this again finds nothing left to do, which the
// destructor relies on.
void HostSession::Unload() {
    Stop();
    if (m_callback)
        Send(HM_DESTROY_NOTIFY_WND);
    m_callback = nullptr;
    if (m_module)
        FreeLibrary(m_module);
    m_module = nullptr;
    HostSession* self = this;
    // Clears the pointer only if it holds this session. One whose Load was refused must not drop
    // the claim of the session that is loaded.
    g_session.compare_exchange_strong(self, nullptr);
    if (m_containerWnd)
        DestroyWindow(m_containerWnd);
    m_containerWnd = nullptr;
}

// The player's own window with room for the lyrics below its header, in the player's colours.
HWND HostSession::Container() {
    // Created on first request and then reused until Unload destroys it.
    if (m_containerWnd)
        return m_containerWnd;
    WNDCLASSW wc{};
    wc.lpfnWndProc = ContainerWndProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = L"TunestrandDemoPlayer";
    RegisterClassW(&wc);
    m_containerWnd =
        CreateWindowExW(0, wc.lpszClassName, L"Demo player", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 40, 40,
                        520, 420, nullptr, nullptr, wc.hInstance, this);
    ShowWindow(m_containerWnd, SW_SHOWNOACTIVATE);
    return m_containerWnd;
}

LRESULT CALLBACK HostSession::ContainerWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(
            wnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    auto* self = reinterpret_cast<HostSession*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    constexpr int kHeader = 34, kMargin = 8;
    switch (msg) {
    case WM_SIZE:
    // Serve posts WM_APP when the library reports its window as embedded, so the child gets its
    // size without waiting for the user to resize. With a client area of 500 by 400 the child is
    // placed at 8, 34 and measures 484 by 358.
    case WM_APP: {
        RECT client;
        GetClientRect(wnd, &client);
        if (HWND child = GetWindow(wnd, GW_CHILD))
            MoveWindow(child, kMargin, kHeader, client.right - 2 * kMargin, client.bottom - kHeader - kMargin,
                       TRUE);
        return 0;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(wnd, &ps);
        RECT client;
        GetClientRect(wnd, &client);
        // The fourth colour fills the frame and the first is used for the header text. Grey and
        // white stand in if no session is attached.
        const uint32_t* colours = self ? self->m_options.colours : nullptr;
        HBRUSH frame = CreateSolidBrush(colours ? colours[3] : 0x808080);
        FillRect(dc, &client, frame);
        DeleteObject(frame);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, colours ? colours[0] : 0xFFFFFF);
        HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
        RECT header{kMargin + 4, 0, client.right - kMargin, kHeader};
        DrawTextW(dc, L"Demo player  -  lyrics panel", -1, &header, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        SelectObject(dc, old);
        EndPaint(wnd, &ps);
        return 0;
    }
    default: return DefWindowProcW(wnd, msg, wparam, lparam);
    }
}

// Without a loaded library each message yields 0, so callers such as ShowPreferences need no check
// of their own.
intptr_t HostSession::Send(intptr_t message, intptr_t wparam, intptr_t lparam) {
    return m_callback ? m_callback(message, wparam, lparam) : 0;
}

void HostSession::ReportSong() {
    const DemoSong* song = CurrentSong();
    if (m_inService)
        return PostReport(kReportSong);
    if (!m_started)
        return;
    // Having no song is reported as an empty HM_SONG_INFO whichever message form the options
    // select.
    if (!song) {
        Send(HM_SONG_INFO, 0, 0);
        return;
    }
    // The options pick one of three forms, and narrow wins over titleMessages. The two title forms
    // send artist and title joined in one string; the record keeps them apart and adds path, album
    // and length.
    if (m_options.narrow) {
        std::string title = Narrow(DisplayTitle(*song));
        // The string is a local, so the pointer is good only until Send returns.
        Send(HM_SONG_CHANGED_A, reinterpret_cast<intptr_t>(title.c_str()));
    } else if (m_options.titleMessages) {
        std::wstring title = DisplayTitle(*song);
        Send(HM_SONG_CHANGED_W, reinterpret_cast<intptr_t>(title.c_str()));
    } else {
        TsSongRecord record{song->path.c_str(), song->artist.c_str(), song->title.c_str(),
                            song->album.c_str(), song->lengthMs};
        Send(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&record));
    }
}

void HostSession::ReportState() {
    if (m_inService)
        return PostReport(kReportState);
    if (m_started)
        Send(HM_PLAY_STATUS, PlayState());
}

void HostSession::ReportPosition() {
    if (m_inService)
        return PostReport(kReportPosition);
    if (m_started)
        Send(HM_POSITION, Position());
}

void HostSession::Changed() {
    if (onChange)
        onChange();
}

// While playing, the position is the time since m_startedTick; otherwise it is the stored value.
// If SetState is given 30000 at tick 100000, it stores 70000 as the start, and at tick 102000 this
// returns 32000.
uint32_t HostSession::Position() const {
    std::lock_guard<std::mutex> hold(m_lock);
    if (m_state != TS_PLAY_STATE_PLAYING)
        return m_pausedAt;
    return uint32_t(GetTickCount64() - m_startedTick);
}

int HostSession::PlayState() const {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_state;
}

const DemoSong* HostSession::CurrentSong() const {
    return m_index < m_songs.size() ? &m_songs[m_index] : nullptr;
}

int HostSession::ServiceCount(intptr_t command) const {
    // Commands outside the table are not counted by Serve and read as 0 here.
    return command >= 0 && size_t(command) < m_serviceCounts.size() ? m_serviceCounts[size_t(command)].load()
                                                                    : 0;
}

// State, stored position and start tick change together under m_lock, so a query from another
// thread cannot combine a new state with an old start. The lock is not recursive: Position and
// PlayState must not be called from in here, and callers read them beforehand as arguments.
void HostSession::SetState(int state, uint32_t position) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_state = state;
    m_pausedAt = position;
    m_startedTick = GetTickCount64() - position;
}

void HostSession::Play() {
    // Resumes from the stored position after a pause and starts at 0 after a stop. If already
    // playing, the clock is left alone and only the report is repeated.
    if (PlayState() != TS_PLAY_STATE_PLAYING)
        SetState(TS_PLAY_STATE_PLAYING, PlayState() == TS_PLAY_STATE_PAUSED ? Position() : 0);
    ReportState();
    Changed();
}

void HostSession::Pause() {
    if (PlayState() == TS_PLAY_STATE_PLAYING)
        SetState(TS_PLAY_STATE_PAUSED, Position());
    ReportState();
    Changed();
}

void HostSession::PlayPause() {
    if (PlayState() == TS_PLAY_STATE_PLAYING)
        Pause();
    else
        Play();
}

void HostSession::StopPlaying() {
    SetState(kDemoStateStopped, 0);
    ReportState();
    // Tick reports the position only while playing, so the return to 0 has to be sent from here.
    ReportPosition();
    Changed();
}

void HostSession::Seek(uint32_t ms) {
    const DemoSong* song = CurrentSong();
    // A length of 0 means unknown and sets no limit. With a length of 200000, a seek to 250000
    // lands on 200000, and if the song is playing the next Tick moves on to the following one.
    if (song && song->lengthMs && ms > song->lengthMs)
        ms = song->lengthMs;
    SetState(PlayState(), ms);
    ReportPosition();
    Changed();
}

void HostSession::ChangeSong(size_t index) {
    m_index = index;
    // The play state carries over: a playing session plays the new song from 0, a paused one stays
    // paused at 0.
    SetState(PlayState(), 0);
    ReportSong();
    ReportPosition();
    Changed();
}

void HostSession::Next() {
    // Wraps from the last song to the first. The check also keeps the modulo from dividing by
    // zero.
    if (!m_songs.empty())
        ChangeSong((m_index + 1) % m_songs.size());
}

void HostSession::ShowPreferences() {
    Send(HM_SHOW_PREFERENCES);
}

void HostSession::Previous() {
    // Adding the size before subtracting 1 keeps the unsigned index from going below zero: with
    // three songs, index 0 gives (0 + 3 - 1) % 3 = 2.
    if (!m_songs.empty())
        ChangeSong((m_index + m_songs.size() - 1) % m_songs.size());
}

void HostSession::Tick() {
    const DemoSong* song = CurrentSong();
    // Reaching the end acts like Next, so a list of one song repeats. Songs with length 0 never
    // end by themselves.
    if (PlayState() == TS_PLAY_STATE_PLAYING && song && song->lengthMs && Position() >= song->lengthMs) {
        Next();
        // ChangeSong has already reported the new song and position and called Changed.
        return;
    }
    if (PlayState() == TS_PLAY_STATE_PLAYING)
        ReportPosition();
    Changed();
}

// Only the kind of report travels in the message. Its content is read when ReportWndProc handles
// it, so it describes the session as it is then.
void HostSession::PostReport(int what) {
    PostMessageW(m_reportWnd, kReportMsg, WPARAM(what), 0);
}

intptr_t TS_CDECL HostSession::Service(intptr_t command, intptr_t a, intptr_t b) {
    // Before Load and after Unload there is no session, and each command is answered with 0.
    HostSession* session = g_session.load();
    return session ? session->Serve(command, a, b) : 0;
}

intptr_t HostSession::Serve(intptr_t command, intptr_t a, intptr_t b) {
    if (command >= 0 && size_t(command) < m_serviceCounts.size())
        ++m_serviceCounts[size_t(command)];
    const DemoSong* song = CurrentSong();
    // Lets the queries below work without a song: they give empty texts and length 0.
    static const DemoSong kNone;
    const DemoSong& s = song ? *song : kNone;
    // Player commands (from the host's thread) change the host at once; their reports wait for the
    // host's message loop. Queries may come from any thread.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    };
    std::optional<Leave> leave;
    if (command >= SVC_PLAY && command <= SVC_SEEK) {
        m_inService = true;
        leave.emplace(Leave{m_inService});
    }
    switch (command) {
    case SVC_PLAY: Play(); return 1;
    case SVC_PAUSE: Pause(); return 1;
    case SVC_PLAY_PAUSE: PlayPause(); return 1;
    case SVC_STOP: StopPlaying(); return 1;
    case SVC_PREV: Previous(); return 1;
    case SVC_NEXT: Next(); return 1;
    case SVC_SEEK: Seek(uint32_t(a < 0 ? 0 : a)); return 1;
    case SVC_GET_POSITION: return intptr_t(Position());
    case SVC_GET_LENGTH: return intptr_t(s.lengthMs);
    case SVC_GET_FILE_A: return CopyOut(a, b, Narrow(s.path));
    case SVC_GET_ARTIST_A: return CopyOut(a, b, Narrow(s.artist));
    case SVC_GET_TITLE_A: return CopyOut(a, b, Narrow(s.title));
    case SVC_GET_ALBUM_A: return CopyOut(a, b, Narrow(s.album));
    case SVC_GET_FILE_W: return CopyOut(a, b, s.path);
    case SVC_GET_ARTIST_W: return CopyOut(a, b, s.artist);
    case SVC_GET_TITLE_W: return CopyOut(a, b, s.title);
    case SVC_GET_ALBUM_W: return CopyOut(a, b, s.album);
    case SVC_GET_PLAY_STATE: return PlayState();
    case SVC_GET_PLAYER_NAME: return CopyOut(a, b, m_options.playerName);
    case SVC_GET_SKIN_DIR: return CopyOut(a, b, m_options.skinDir);
    case SVC_GET_SKIN_NAME: return CopyOut(a, b, std::string());
    case SVC_GET_EMBED_PARENT: return m_options.container ? reinterpret_cast<intptr_t>(Container()) : 0;
    case SVC_GET_SKIN_COLOR:
        // The library numbers the colours from 1 to 4, the array from 0 to 3. The colour goes out
        // through the pointer in b, and the return value only says whether one was written.
        if (!m_options.container || a < 1 || a > 4 || !b)
            return 0;
        *reinterpret_cast<uint32_t*>(b) = m_options.colours[a - 1];
        return 1;
    case SVC_WND_EMBEDDED:
        // Laid out once the library has returned.
        PostMessageW(Container(), WM_APP, 0, 0);
        return 1;
    case SVC_GET_HOST_WND: return reinterpret_cast<intptr_t>(HostWindow());
    case SVC_IS_VIDEO: return 0;
    case SVC_GET_HOST_MODULE: return reinterpret_cast<intptr_t>(GetModuleHandleW(nullptr));
    case SVC_SET_POS_MODE: m_lastPosMode = a; return a == 2 ? 1 : 0;
    // Agrees with ReportSong, which sends 8-bit titles when narrow is set.
    case SVC_WIDE_STRINGS: return m_options.narrow ? 0 : 1;
    case SVC_PLUGIN_READY:
    case SVC_PLUGIN_EXIT:
    case SVC_WND_DETACHED: return 1;
    default: return 0; // no embedding parent, no skin colours
    }
}

LRESULT CALLBACK HostSession::ReportWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(
            wnd, GWLP_USERDATA,
            reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams));
    auto* session = reinterpret_cast<HostSession*>(GetWindowLongPtrW(wnd, GWLP_USERDATA));
    if (session && msg == kReportMsg) {
        if (wparam & kReportSong)
            session->ReportSong();
        if (wparam & kReportState)
            session->ReportState();
        if (wparam & kReportPosition)
            session->ReportPosition();
        return 0;
    }
    if (session && msg == WM_TIMER && wparam == kTickTimer) {
        session->Tick();
        return 0;
    }
    return DefWindowProcW(wnd, msg, wparam, lparam);
}

const CurrentLine* CurrentLines::Current() const {
    // Query gives unused lines the index -1. The test for current >= 0 keeps a current of -1, when
    // no line is current, from matching one of those.
    for (const CurrentLine& line : lines)
        if (current >= 0 && line.index == current)
            return &line;
    return nullptr;
}

namespace {

// The record of the query: two line records, 8-bit or wide.
template <typename Char>
struct LineRecord {
    int32_t index;
    uint32_t valid;
    float progress;
    Char text[256];
};
template <typename Char>
struct LinesRecord {
    uint32_t size;
    uint32_t version;
    int32_t current;
    LineRecord<Char> lines[2];
};
// The layout is shared with the library, so its size is pinned: 12 bytes of numbers plus 256
// characters of one or two bytes, 12 + 256 = 268 and 12 + 512 = 524.
static_assert(sizeof(LineRecord<char>) == 268 && sizeof(LineRecord<wchar_t>) == 524);

template <typename Char>
bool Query(HWND wnd, WPARAM form, CurrentLines& out) {
    LinesRecord<Char> record{};
    record.size = sizeof(record);
    record.version = 1;
    record.current = -2; // an answer always writes it
    // The record's address is passed as it is, so the window must belong to this process. A window
    // that does not know the message normally returns 0, and one that returns 1 without touching
    // the record leaves -2; both count as no answer.
    if (SendMessageW(wnd, kCurrentLinesQuery, form, reinterpret_cast<LPARAM>(&record)) != 1 ||
        record.current == -2)
        return false;
    out.current = record.current;
    for (int n = 0; n < 2; ++n) {
        const LineRecord<Char>& line = record.lines[n];
        out.lines[n].index = line.valid ? line.index : -1;
        Char text[256];
        memcpy(text, line.text, sizeof(text));
        // Ends the copy even if the library filled all 256 characters, so building the string
        // cannot read past it.
        text[255] = 0;
        // Decided at compile time, because a std::wstring cannot be built from the 8-bit array;
        // that form goes through Wide.
        if constexpr (sizeof(Char) == 1)
            out.lines[n].text = line.valid ? Wide(text) : std::wstring();
        else
            out.lines[n].text = line.valid ? std::wstring(text) : std::wstring();
    }
    return true;
}

} // namespace

bool QueryCurrentLines(CurrentLines& out, bool wide) {
    wchar_t value[32] = {};
    DWORD n = GetEnvironmentVariableW(L"TunestrandWnd", value, 32);
    // 0 means the variable is missing or empty; 32 or more means that it did not fit and the
    // buffer holds no usable value.
    if (n == 0 || n >= 32)
        return false;
    // The handle is stored as hexadecimal text. Text that is no number parses to 0, which IsWindow
    // rejects.
    HWND wnd = reinterpret_cast<HWND>(uintptr_t(wcstoull(value, nullptr, 16)));
    if (!IsWindow(wnd))
        return false;
    // From here on old contents are gone even if the query fails; the earlier returns leave out as
    // it was.
    out = {};
    return wide ? Query<wchar_t>(wnd, 2, out) : Query<char>(wnd, 1, out);
}

// Waits while keeping the session alive, since its timer and posted reports need a running message
// loop. The condition is tested after the queue is emptied and at least once, even with a timeout
// of 0.
bool PumpUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done())
            return true;
        ULONGLONG now = GetTickCount64();
        if (now >= deadline)
            return false;
        // Waits at most 20 ms, so a condition that changes without any message is still noticed
        // soon. With 7 ms left it waits only 7.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(deadline - now < 20 ? deadline - now : 20),
                                  QS_ALLINPUT);
    }
}

// Splits at the first " - " only: "D:\Music\Band - Song - Live.mp3" gives artist "Band" and title
// "Song - Live". Without a separator the whole name becomes the title and the artist stays empty.
DemoSong SongFromPath(const std::wstring& path, uint32_t lengthMs) {
    DemoSong song;
    song.path = path;
    song.lengthMs = lengthMs;
    size_t slash = path.find_last_of(L"\\/");
    std::wstring name = path.substr(slash == std::wstring::npos ? 0 : slash + 1);
    size_t dot = name.rfind(L'.');
    // A dot in first place is part of the name, so ".mp3" is not reduced to nothing.
    if (dot != std::wstring::npos && dot > 0)
        name.resize(dot);
    size_t dash = name.find(L" - ");
    if (dash != std::wstring::npos) {
        song.artist = name.substr(0, dash);
        song.title = name.substr(dash + 3);
    } else {
        song.title = name;
    }
    return song;
}
