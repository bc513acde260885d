// The staged Tunestrand.dll driven as a player drives it, through the public host header alone: this
// program links none of the library's code. Each test copies the stage into a folder of its own on
// drive C: with an "install.ini" that keeps every setting beside the library, loads it, starts it,
// reports a song and asks the message window for the current line.

#include "system_fixture.h"

namespace {

enum class Host { kWideRecord, kWideTitle, kNarrow };

struct SourceCase {
    const char* name;
    const wchar_t* folder;
    const wchar_t* title;
    Host host;
};

const SourceCase kSources[] = {
    {"BesideTheSong", L"beside", L"Beside The Song", Host::kWideRecord},
    {"BesideTheSongWideTitle", L"beside", L"Beside The Song", Host::kWideTitle},
    {"BesideTheSongNarrow", L"beside", L"Beside The Song", Host::kNarrow},
    {"SearchFolder", L"folder\\songs", L"Found In Folder", Host::kWideRecord},
    {"Sylt", L"sylt", L"Synced Tag", Host::kWideRecord},
    {"SyltNarrow", L"sylt", L"Synced Tag", Host::kNarrow},
    {"Uslt", L"uslt", L"Unsynced Tag", Host::kWideRecord},
    {"Lyrics3v2", L"lyrics3", L"Lyrics Three", Host::kWideTitle},
};

void PrintTo(const SourceCase& c, std::ostream* out) {
    *out << c.name;
}

class CurrentLineTest : public SystemTest, public testing::WithParamInterface<SourceCase> {};

// Positions in the middle of lines, forward and back, each a seek of the host.
TEST_P(CurrentLineTest, FollowsTheHostsPosition) {
    const SourceCase& c = GetParam();
    std::wstring song = FixtureSong(c.folder, c.title);
    if (wcscmp(c.folder, L"folder\\songs") == 0) {
        AddSettings(L"[SearverFodler]\r\nLyricFolder0=" + Join(m_root, L"songs\\folder\\lyrics") +
                    L"\r\nIncluedSub0=0\r\n");
    }
    HostOptions options;
    options.narrow = c.host == Host::kNarrow;
    options.titleMessages = c.host == Host::kWideTitle;
    ASSERT_TRUE(StartWith(song, options));
    bool wide = !options.narrow; // an 8-bit host reads the 8-bit form of the query
    ASSERT_TRUE(WaitForFixtureLyrics(wide)) << "no lyrics shown for " << Utf8(song);

    const struct {
        uint32_t position;
        const wchar_t* line;
    } kSteps[] = {{6500, L"Birch and river"},
                  {14500, L"Dusk over the field"},
                  {2500, L"Amber morning"},
                  {18500, L"Ember night"},
                  {10500, L"Cedar evening"}};
    for (const auto& step : kSteps)
        EXPECT_EQ(Utf8(LineAt(step.position, wide)), Utf8(step.line)) << "at " << step.position << " ms";
}

INSTANTIATE_TEST_SUITE_P(Sources, CurrentLineTest, testing::ValuesIn(kSources),
                         [](const testing::TestParamInfo<SourceCase>& info) { return info.param.name; });

// An offset tag moves the lines earlier; the lyrics delay setting moves them later.
TEST_F(SystemTest, OffsetTagAndLyricsDelayShiftTheCurrentLine) {
    ASSERT_TRUE(StartWith(FixtureSong(L"offset", L"Offset Tag")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    EXPECT_EQ(Utf8(LineAt(8000)), "Cedar evening");        // 9.5 s of lyrics
    EXPECT_EQ(Utf8(LineAt(12000)), "Dusk over the field"); // 13.5 s
    m_session.reset();

    AddSettings(L"[LyrDispaly]\r\nLyrDelayTime=2000\r\n");
    ASSERT_TRUE(StartWith(FixtureSong(L"beside", L"Beside The Song")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    EXPECT_EQ(Utf8(LineAt(10000)), "Birch and river"); // 8 s of lyrics
    EXPECT_EQ(Utf8(LineAt(6500)), "Amber morning");    // 4.5 s
}

TEST_F(SystemTest, SongWithoutLyricsShowsArtistAndTitle) {
    ASSERT_TRUE(StartWith(FixtureSong(L"none", L"No Lyrics Here")));
    std::set<std::wstring> shown;
    bool ok = WaitForLines(true, [&](const CurrentLines& lines) {
        shown.clear();
        for (const CurrentLine& line : lines.lines)
            if (line.index >= 0)
                shown.insert(line.text);
        return lines.current >= 0 && shown.size() == 2;
    });
    ASSERT_TRUE(ok);
    EXPECT_EQ(shown, (std::set<std::wstring>{L"Artist: Quill Avenue", L"Title: No Lyrics Here"}));
}

// Stop takes down every window and thread; a second start and a second load work as the first, and
// the second unload leaves no more unnamed handles than the first (the host thread's record in the
// thread library and the packet signer's lock once stayed behind, three handles a load).
TEST_F(SystemTest, StartStopStartAndUnloadAreClean) {
    std::wstring song = FixtureSong(L"beside", L"Beside The Song");
    size_t threadsBefore = ThreadCount();
    const auto unnamedHandles = [] {
        std::map<std::wstring, long> kinds;
        for (const auto& [kind, n] : CountHandleKinds(ProcessHandles()))
            if (kind.find(L' ') == std::wstring::npos)
                kinds[kind] = n;
        return kinds;
    };
    std::map<std::wstring, long> afterFirstUnload;
    for (int load = 0; load < 2; ++load) {
        HostSession& session = NewSession({SongFromPath(song, kSongLength)});
        ASSERT_TRUE(session.Load(Join(m_root, L"Tunestrand.dll"))) << Utf8(session.Error());
        for (int start = 0; start < 2; ++start) {
            ASSERT_EQ(session.Start(), 1) << "load " << load << ", start " << start;
            ASSERT_TRUE(WaitForFixtureLyrics()) << "load " << load << ", start " << start;
            EXPECT_NE(FindWindowW(L"Tunestrand", nullptr), nullptr);
            EXPECT_GE(session.ServiceCount(SVC_PLUGIN_READY), start + 1);
            session.Stop();
            EXPECT_GE(session.ServiceCount(SVC_PLUGIN_EXIT), start + 1);
            EXPECT_TRUE(PumpUntil([] { return FindWindowW(L"Tunestrand", nullptr) == nullptr; }, 5000))
                << "a main lyrics window outlives the stop";
            CurrentLines lines;
            EXPECT_FALSE(QueryCurrentLines(lines)) << "the message window outlives the stop";
        }
        session.Unload();
        EXPECT_EQ(GetModuleHandleW(L"Tunestrand.dll"), nullptr);
        EXPECT_EQ(FindWindowW(L"TSNotifyWnd", nullptr), nullptr);
        EXPECT_TRUE(PumpUntil([&] { return ThreadCount() <= threadsBefore; }, 5000))
            << ThreadCount() << " threads after unloading, " << threadsBefore << " before loading";
        m_session.reset();
        if (load == 0) {
            afterFirstUnload = unnamedHandles();
            EXPECT_FALSE(afterFirstUnload.empty()) << "the process's handles cannot be listed";
        } else {
            for (const auto& [kind, n] : unnamedHandles())
                EXPECT_LE(n, afterFirstUnload[kind]) << Utf8(kind) << " handles grow with each load";
        }
    }
}

// A start looks the kept song up after the host has told its position: the lyrics show the line where
// the paused player stands, with no seek to move them there.
TEST_F(SystemTest, ARestartShowsTheLineWhereThePausedPlayerStands) {
    ASSERT_TRUE(StartWith(FixtureSong(L"beside", L"Beside The Song")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    ASSERT_EQ(LineAt(9500), L"Cedar evening");
    m_session->Stop();
    ASSERT_EQ(m_session->Start(), 1);
    EXPECT_TRUE(WaitForLines(true, [](const CurrentLines& lines) {
        const CurrentLine* current = lines.Current();
        return current && current->text == L"Cedar evening";
    }));
}

// A second process (the demo host) gets a false start, and the first one's main window comes to the
// front.
TEST_F(SystemTest, SecondInstanceBringsTheFirstToTheFront) {
    std::wstring demoHost = SystemPath("demo_host");
    ASSERT_FALSE(demoHost.empty());
    std::wstring song = FixtureSong(L"beside", L"Beside The Song");
    ASSERT_TRUE(StartWith(song));
    ASSERT_TRUE(WaitForFixtureLyrics());
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);

    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(other);
    ASSERT_TRUE(PumpUntil([&] { return GetForegroundWindow() == other; }, 5000));

    std::wstring command = L"\"" + demoHost + L"\" --seconds 30 --dll \"" + Join(m_root, L"Tunestrand.dll") +
                           L"\" \"" + song + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    bool ended = PumpUntil([&] { return WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; }, 60000);
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    if (!ended)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ASSERT_TRUE(ended);
    EXPECT_EQ(code, 3u) << "the second instance's start should be refused";
    EXPECT_TRUE(PumpUntil(
        [&] { return GetAncestor(GetForegroundWindow(), GA_ROOTOWNER) == GetAncestor(main, GA_ROOTOWNER); },
        5000))
        << "the first instance's main window is not in front";
    DestroyWindow(other);
}

struct SkinCase {
    const char* name;
    // Settings of the start, or a skin file made unreadable.
    const wchar_t* settings;
    bool breakDefaultSkin;
    size_t boxes;
};

const SkinCase kSkinCases[] = {
    // The skin named in the settings is gone: the default skin opens and becomes the setting.
    {"MissingSkinFallsBackToTheDefault", L"DefaultSkin=Vanished\r\nMPSkinMode=1\r\n", false, 0},
    // The default skin is broken too: one message box, then the image-free fallback skin.
    {"BrokenDefaultSkinFallsBackToTheFallbackSkin", L"", true, 1},
};

void PrintTo(const SkinCase& c, std::ostream* out) {
    *out << c.name;
}

class SkinFallbackTest : public SystemTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(SkinFallbackTest, StartsAndShowsLyrics) {
    const SkinCase& c = GetParam();
    AddSettings(c.settings);
    if (c.breakDefaultSkin)
        WriteUtf16(Join(m_root, L"skins\\Fantasy\\tunestrand.xml"), L"<Skin><broken");
    m_expectedBoxes = c.boxes;
    ASSERT_TRUE(StartWith(FixtureSong(L"beside", L"Beside The Song")));
    EXPECT_NE(FindWindowW(L"Tunestrand", nullptr), nullptr);
    EXPECT_TRUE(WaitForFixtureLyrics());
    if (!c.breakDefaultSkin) {
        EXPECT_NE(ReadUtf16(Join(m_root, L"Tunestrand.ini")).find(L"DefaultSkin=Fantasy"),
                  std::wstring::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinFallbackTest, testing::ValuesIn(kSkinCases),
                         [](const testing::TestParamInfo<SkinCase>& info) { return info.param.name; });

// The lyrics test server (tests/MPShared/online/lyrics_server.py) on a free loopback port: its results
// link to the lyrics file it serves, and it logs every request.
class LyricsPeer {
public:
    static constexpr const char* kSecret = "system-secret";

    LyricsPeer() { WSAStartup(MAKEWORD(2, 2), &m_winsock); }
    ~LyricsPeer() {
        Stop();
        WSACleanup();
    }
    LyricsPeer(const LyricsPeer&) = delete;
    LyricsPeer& operator=(const LyricsPeer&) = delete;

    testing::AssertionResult Start(const std::wstring& folder, const std::string& lyrics) {
        m_log = Join(folder, L"peer.log");
        const std::wstring served = Join(folder, L"served.lrc");
        std::ofstream(served.c_str(), std::ios::binary) << lyrics;
        m_port = FreePort();
        const std::wstring command =
            L"\"" + SystemPath("python") + L"\" \"" + SystemPath("lyrics_server") + L"\" --port " +
            std::to_wstring(m_port) + L" --secret " + Widen(kSecret) + L" --lifetime 300 --lyrics \"" +
            Widen(UnixPath(served)) + L"\" --log \"" + Widen(UnixPath(m_log)) + L"\"";
        if (!StartProgram(command))
            return testing::AssertionFailure() << "cannot start " << Utf8(command);
        m_started = true;
        if (!PumpUntil([&] { return Accepts(); }, 20000))
            return testing::AssertionFailure() << "the lyrics server does not answer: " << Utf8(command);
        return testing::AssertionSuccess();
    }
    // Asks it to stop with a "BYE" frame and waits until its port is closed.
    void Stop() {
        if (!m_started)
            return;
        SOCKET s = Connect();
        if (s != INVALID_SOCKET) {
            send(s, "BYE     0", 9, 0);
            closesocket(s);
        }
        PumpUntil([&] { return !Accepts(); }, 10000);
        m_started = false;
    }

    // "[online]" of install.ini for this server.
    std::wstring InstallSection() const {
        return L"[online]\r\nSearchServer=127.0.0.1:" + std::to_wstring(m_port) + L"\r\nAccountSecret=" +
               Widen(kSecret) + L"\r\n";
    }
    // The log's lines that begin so ("search ", "get ").
    int Count(const std::string& start) const {
        std::istringstream log(ReadBytes(m_log));
        int n = 0;
        for (std::string line; std::getline(log, line);)
            n += line.starts_with(start);
        return n;
    }
    std::string Log() const { return ReadBytes(m_log); }

private:
    static uint16_t FreePort() {
        SOCKET probe = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
        int size = sizeof address;
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
        closesocket(probe);
        return ntohs(address.sin_port);
    }
    SOCKET Connect() const {
        SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            closesocket(s);
            return INVALID_SOCKET;
        }
        return s;
    }
    bool Accepts() const {
        SOCKET s = Connect();
        if (s == INVALID_SOCKET)
            return false;
        closesocket(s);
        return true;
    }

    WSADATA m_winsock{};
    bool m_started = false;
    uint16_t m_port = 0;
    std::wstring m_log;
};

// The fixture's lines as the server's lyrics file.
std::string FixtureLrc() {
    std::string lrc = "[ar:Quill Avenue]\r\n[ti:No Lyrics Here]\r\n";
    for (const TimedLine& line : kLines) {
        char stamp[16];
        snprintf(stamp, sizeof stamp, "[%02u:%02u.%02u]", line.start / 60000, line.start / 1000 % 60,
                 line.start % 1000 / 10);
        lrc += stamp + Utf8(line.text) + "\r\n";
    }
    return lrc + "[00:21.00]\r\n";
}

class OnlineSystemTest : public SystemTest {
protected:
    void SetUp() override {
        SystemTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_peer.Start(m_root, FixtureLrc()));
        WriteUtf16(Join(m_root, L"install.ini"),
                   L"[install]\r\nPerUserSettings=0\r\n" + m_peer.InstallSection());
        m_song = FixtureSong(L"none", L"No Lyrics Here");
        // Downloads stay inside the installation, where no other test finds them.
        AddSettings(L"[Download]\r\nLyricsDownPath=" + Join(m_root, L"Lyrics") + L"\r\n");
    }

    // The downloaded file beside the song ("DownSaveInSongDir" 0 means there).
    std::wstring Downloaded() const { return m_song.substr(0, m_song.size() - 4) + L".lrc"; }
    std::string PeerLog() const { return "the server saw:\n" + m_peer.Log(); }

    LyricsPeer m_peer;
    std::wstring m_song;
};

// Searched, downloaded, named after the song, associated and shown; the next time the search cache
// answers, in memory and after a restart from its file: the server sees one search only.
TEST_F(OnlineSystemTest, ASongWithoutLyricsGetsThemFromTheServerAndSearchesOnce) {
    AddSettings(L"DownSaveInSongDir=0\r\n");
    const std::wstring other = FixtureSong(L"beside", L"Beside The Song");
    HostSession& session = NewSession({SongFromPath(m_song, kSongLength), SongFromPath(other, kSongLength)});
    ASSERT_TRUE(session.Load(Join(m_root, L"Tunestrand.dll"))) << Utf8(session.Error());
    ASSERT_EQ(session.Start(), 1);
    ASSERT_TRUE(WaitForFixtureLyrics()) << PeerLog();
    EXPECT_EQ(Utf8(LineAt(14500)), "Dusk over the field");
    EXPECT_EQ(m_peer.Count("search "), 1) << PeerLog();
    EXPECT_EQ(m_peer.Count("get /lyrics/"), 1) << PeerLog();
    EXPECT_EQ(ReadBytes(Downloaded()), FixtureLrc());

    // Without the file the association is no use: the cached results fetch it again.
    for (int restart = 0; restart < 2; ++restart) {
        ASSERT_TRUE(DeleteFileW(Downloaded().c_str()));
        if (restart) {
            session.Stop();
            // The song's association, as the library keeps it in its data folder.
            std::string associations = ReadBytes(Join(m_root, L"TLyrics.S2L"));
            std::transform(associations.begin(), associations.end(), associations.begin(), ::tolower);
            EXPECT_NE(associations.find("quill avenue - no lyrics here.lrc"), std::string::npos)
                << associations;
            ASSERT_EQ(session.Start(), 1);
        } else {
            session.Next();
            ASSERT_TRUE(WaitForFixtureLyrics());
            session.Previous();
        }
        ASSERT_TRUE(PumpUntil([&] { return m_peer.Count("get /lyrics/") == 2 + restart; }, kLyricsTimeoutMs))
            << "restart " << restart << "; " << PeerLog();
        ASSERT_TRUE(WaitForFixtureLyrics()) << "restart " << restart;
        EXPECT_EQ(m_peer.Count("search "), 1) << PeerLog();
    }
}

// With "DownSaveEmbeded" the downloaded lyrics go into the song's own tags, as mutagen reads them.
TEST_F(OnlineSystemTest, DownloadedLyricsAreEmbeddedInTheSong) {
    AddSettings(L"DownSaveEmbeded=1\r\nDownSaveId3v2Sylt=1\r\nDownSaveId3v2Uslt=1\r\n");
    ASSERT_TRUE(StartWith(m_song));
    ASSERT_TRUE(WaitForFixtureLyrics()) << PeerLog();
    m_session->Stop(); // what is left to embed is written at the latest when the library stops
    m_session->Unload();

    const std::wstring found = Join(m_root, L"embedded.txt");
    ASSERT_TRUE(StartProgram(L"\"" + SystemPath("python") + L"\" \"" + SystemPath("read_embedded_lyrics") +
                             L"\" \"" + Widen(UnixPath(m_song)) + L"\" \"" + Widen(UnixPath(found)) + L"\""));
    ASSERT_TRUE(
        PumpUntil([&] { return GetFileAttributesW(found.c_str()) != INVALID_FILE_ATTRIBUTES; }, 30000));
    const std::string tags = ReadBytes(found);
    const size_t uslt = tags.find("uslt ");
    ASSERT_NE(uslt, std::string::npos) << tags;
    for (const TimedLine& line : kLines) {
        EXPECT_NE(tags.find("sylt " + std::to_string(line.start) + " " + Utf8(line.text)), std::string::npos)
            << tags;
        EXPECT_NE(tags.find(Utf8(line.text), uslt), std::string::npos) << tags;
    }
}

} // namespace

// Key presses that come from the X server as a user's would (xdotool): a global key acts while
// another window has the keyboard, a local one while the lyrics window has it.
TEST_F(SystemTest, RealKeyPressesRunAGlobalAndALocalHotkey) {
    if (GetFileAttributesW(kXdotool) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "xdotool is not installed";
    AddSettings(L"EnableGlobalHotkey=1\r\n");
    // Ctrl+Alt+Shift+N, global; Ctrl+P and Alt+Shift+S (a system key), local.
    std::ofstream(Join(m_root, L"hotkeys.cfg").c_str(), std::ios::binary)
        << "HotkeysV1.1\r\nID_NEXT,1,78,7\r\nID_PLAYPAUSE,0,80,2\r\nID_STOP,0,83,5\r\n";
    ASSERT_TRUE(StartWith(FixtureSong(L"beside", L"Beside The Song")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    HWND main = MainWnd();
    ASSERT_NE(main, nullptr);

    // Each press is tried a few times: the X server's focus follows Wine's foreground window a moment
    // later.
    auto press = [&](HWND focus, const wchar_t* keys, const std::function<bool()>& ran) {
        for (int attempt = 0; attempt < 3; ++attempt) {
            SetForegroundWindow(focus);
            SetFocus(focus);
            if (!PumpUntil([&] { return GetForegroundWindow() == focus; }, 5000))
                continue;
            if (!RunMachineProgram(kXdotool, std::wstring(L"key --clearmodifiers ") + keys))
                return false;
            if (PumpUntil(ran, 3000))
                return true;
        }
        return false;
    };

    HWND other = CreateWindowExW(0, L"STATIC", L"another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                                 200, 100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    EXPECT_TRUE(press(other, L"ctrl+alt+shift+n", [&] { return m_session->ServiceCount(SVC_NEXT) > 0; }))
        << "the global key did not reach the player";
    DestroyWindow(other);

    const int before = m_session->PlayState();
    EXPECT_TRUE(press(main, L"ctrl+p", [&] { return m_session->PlayState() != before; }))
        << "the local key did not play or pause";
    EXPECT_TRUE(press(main, L"alt+shift+s", [&] { return m_session->ServiceCount(SVC_STOP) > 0; }))
        << "the local key with Alt did not stop";
    // The global binding is no window key, nor the local one a global key.
    EXPECT_EQ(m_session->ServiceCount(SVC_NEXT), 1);
}

// A real click on the tray's play/pause icon. Under Xvfb there is no tray of the X server's, so Wine
// shows the icons in a window of its own ("Wine System Tray"), in the order they were added: the
// player-control icons come before the main icon.
TEST_F(SystemTest, AClickOnTheTraysPlayPauseIconPlaysOrPauses) {
    if (GetFileAttributesW(kXdotool) == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "xdotool is not installed";
    // The floating strip would cover the tray window, which Wine puts at the top left.
    AddSettings(L"FloatingLyr=0\r\nTrayIcon1=1\r\n");
    ASSERT_TRUE(StartWith(FixtureSong(L"beside", L"Beside The Song")));
    ASSERT_TRUE(WaitForFixtureLyrics());
    HWND tray = nullptr;
    if (!PumpUntil(
            [&] {
                tray = FindWindowW(nullptr, L"Wine System Tray");
                return tray && IsWindowVisible(tray);
            },
            5000))
        GTEST_SKIP() << "Wine shows no tray window here";
    RECT client = {};
    GetClientRect(tray, &client);
    // The first cell: small icons with a border of two pixels on each side.
    POINT first = {(GetSystemMetrics(SM_CXSMICON) + 4) / 2, client.bottom / 2};
    ClientToScreen(tray, &first);
    const int before = m_session->PlayState();
    ASSERT_TRUE(RunMachineProgram(kXdotool, L"mousemove " + std::to_wstring(first.x) + L" " +
                                                std::to_wstring(first.y) + L" click 1"));
    EXPECT_TRUE(PumpUntil([&] { return m_session->PlayState() != before; }, 5000))
        << "the click at " << first.x << "," << first.y << " did not play or pause";
}
