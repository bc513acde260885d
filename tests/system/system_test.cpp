// The staged Tunestrand.dll driven as a player drives it, through the public host header alone: this
// program links none of the library's code. Each test copies the stage into a folder of its own on
// drive C: with an "install.ini" that keeps every setting beside the library, loads it, starts it,
// reports a song and asks the message window for the current line.
//
// "system_paths.txt" beside this program names the staged folder, the songs written by
// make_fixture_songs.py and the demo host (the second instance).

#include "host_session.h"

#include <gtest/gtest.h>

#include <tlhelp32.h>
#include <winsock2.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr DWORD kLyricsTimeoutMs = 20000;

// A "name=value" line of system_paths.txt.
std::wstring SystemPath(const std::string& name) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring file(program);
    file = file.substr(0, file.find_last_of(L"\\/") + 1) + L"system_paths.txt";
    std::ifstream in(file.c_str());
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(name + "=")) {
            std::string value = line.substr(name.size() + 1);
            int n = MultiByteToWideChar(CP_UTF8, 0, value.data(), int(value.size()), nullptr, 0);
            std::wstring out(size_t(n), L'\0');
            MultiByteToWideChar(CP_UTF8, 0, value.data(), int(value.size()), out.data(), n);
            return out;
        }
    }
    return {};
}

std::wstring Join(std::wstring folder, const std::wstring& name) {
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return folder + name;
}

bool CopyTree(const std::wstring& from, const std::wstring& to) {
    CreateDirectoryW(to.c_str(), nullptr);
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(from, L"*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    bool ok = true;
    do {
        std::wstring name = data.cFileName;
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ok = CopyTree(Join(from, name), Join(to, name)) && ok;
        else
            ok = CopyFileW(Join(from, name).c_str(), Join(to, name).c_str(), FALSE) && ok;
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return ok;
}

void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(Join(folder, L"*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = data.cFileName;
            if (name == L"." || name == L"..")
                continue;
            std::wstring path = Join(folder, name);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(path);
            else
                DeleteFileW(path.c_str());
        } while (FindNextFileW(find, &data));
        FindClose(find);
    }
    RemoveDirectoryW(folder.c_str());
}

// UTF-16 with its mark, as the settings store reads it.
void WriteUtf16(const std::wstring& path, const std::wstring& text) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write("\xff\xfe", 2);
    out.write(reinterpret_cast<const char*>(text.data()), std::streamsize(text.size() * sizeof(wchar_t)));
}

std::wstring ReadUtf16(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::wstring text;
    if (bytes.size() >= 2 && bytes[0] == '\xff' && bytes[1] == '\xfe') {
        text.resize((bytes.size() - 2) / 2);
        memcpy(text.data(), bytes.data() + 2, text.size() * 2);
    } else {
        int n = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), nullptr, 0);
        text.resize(size_t(n));
        MultiByteToWideChar(CP_UTF8, 0, bytes.data(), int(bytes.size()), text.data(), n);
    }
    return text;
}

std::string Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

size_t ThreadCount() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry{sizeof(entry)};
    size_t n = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
        n += entry.th32OwnerProcessID == GetCurrentProcessId();
    CloseHandle(snapshot);
    return n;
}

// Message boxes of this thread are read and closed from a thread timer, which runs inside their
// modal loops too; a test says which it expects.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        s_texts = &m_texts;
        m_timer = SetTimer(nullptr, 0, 100, &MessageBoxCloser::OnTimer);
    }
    ~MessageBoxCloser() {
        KillTimer(nullptr, m_timer);
        s_texts = nullptr;
    }
    const std::vector<std::wstring>& Texts() const { return m_texts; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &MessageBoxCloser::CloseBox, 0);
    }
    static BOOL CALLBACK CloseBox(HWND wnd, LPARAM) {
        wchar_t name[16] = {};
        GetClassNameW(wnd, name, 16);
        if (wcscmp(name, L"#32770") != 0 || !IsWindowVisible(wnd))
            return TRUE;
        std::wstring text;
        EnumChildWindows(wnd, &MessageBoxCloser::AddText, reinterpret_cast<LPARAM>(&text));
        if (s_texts)
            s_texts->push_back(text);
        PostMessageW(wnd, WM_COMMAND, IDOK, 0);
        PostMessageW(wnd, WM_CLOSE, 0, 0);
        return TRUE;
    }
    static BOOL CALLBACK AddText(HWND child, LPARAM out) {
        wchar_t part[512] = {}, kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (_wcsicmp(kind, L"Static") == 0 && GetWindowTextW(child, part, 512) > 0)
            reinterpret_cast<std::wstring*>(out)->append(part);
        return TRUE;
    }
    static inline std::vector<std::wstring>* s_texts = nullptr;
    std::vector<std::wstring> m_texts;
    UINT_PTR m_timer = 0;
};

// Every fixture song holds these lines (make_fixture_songs.py).
struct TimedLine {
    uint32_t start;
    const wchar_t* text;
};
constexpr TimedLine kLines[] = {{1000, L"Amber morning"},
                                {5000, L"Birch and river"},
                                {9000, L"Cedar evening"},
                                {13000, L"Dusk over the field"},
                                {17000, L"Ember night"}};
constexpr uint32_t kSongLength = 25000;
constexpr wchar_t kArtist[] = L"Quill Avenue";

bool IsFixtureLine(const std::wstring& text) {
    for (const TimedLine& line : kLines)
        if (text == line.text)
            return true;
    return false;
}

class SystemTest : public testing::Test {
protected:
    void SetUp() override {
        m_stage = SystemPath("stage");
        m_fixtures = SystemPath("fixtures");
        ASSERT_FALSE(m_stage.empty() || m_fixtures.empty()) << "system_paths.txt names no stage or songs";
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_root = Join(temp, L"ts-system-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(GetTickCount64()));
        ASSERT_TRUE(CopyTree(m_stage, m_root)) << "cannot copy the stage " << Utf8(m_stage);
        ASSERT_NE(GetFileAttributesW(Join(m_root, L"Tunestrand.dll").c_str()), INVALID_FILE_ATTRIBUTES);
        WriteUtf16(Join(m_root, L"install.ini"), L"[install]\r\nPerUserSettings=0\r\n");
        // Nothing of these tests goes online.
        m_settings = L"[Tunestrand]\r\nCheckNewVer=0\r\n";
    }

    void TearDown() override {
        m_session.reset();
        if (!m_root.empty())
            RemoveTree(m_root);
        EXPECT_EQ(m_closer.Texts().size(), m_expectedBoxes) << "message boxes: " << BoxTexts();
    }

    std::string BoxTexts() const {
        std::string all;
        for (const std::wstring& text : m_closer.Texts())
            all += "\"" + Utf8(text) + "\" ";
        return all;
    }

    // A fixture folder (its top folder, with everything in it) copied into the installation; the
    // path of the copy.
    std::wstring UseFixture(const std::wstring& folder) {
        std::wstring songs = Join(m_root, L"songs");
        CreateDirectoryW(songs.c_str(), nullptr);
        std::wstring top = folder.substr(0, folder.find(L'\\'));
        EXPECT_TRUE(CopyTree(Join(m_fixtures, top), Join(songs, top))) << Utf8(top);
        return Join(songs, folder);
    }
    std::wstring FixtureSong(const std::wstring& folder, const std::wstring& title) {
        return Join(UseFixture(folder), std::wstring(kArtist) + L" - " + title + L".mp3");
    }

    // Settings written before the start, as sections in the settings file's syntax.
    void AddSettings(const std::wstring& text) { m_settings += text; }

    HostSession& NewSession(std::vector<DemoSong> songs, HostOptions options = {}) {
        WriteUtf16(Join(m_root, L"Tunestrand.ini"), m_settings);
        m_session = std::make_unique<HostSession>(std::move(songs), options);
        m_session->Play();
        m_session->Pause(); // the clock stands still: only seeks move it
        return *m_session;
    }

    testing::AssertionResult StartWith(const std::wstring& songPath, HostOptions options = {}) {
        HostSession& session = NewSession({SongFromPath(songPath, kSongLength)}, options);
        if (!session.Load(Join(m_root, L"Tunestrand.dll")))
            return testing::AssertionFailure() << Utf8(session.Error());
        if (intptr_t started = session.Start(); started != 1)
            return testing::AssertionFailure() << "HM_START gave " << started;
        return testing::AssertionSuccess();
    }

    // Waits until the song's lyrics are current (or any text, for songs without lyrics).
    bool WaitForLines(bool wide, const std::function<bool(const CurrentLines&)>& ready) {
        return PumpUntil(
            [&] {
                CurrentLines lines;
                return QueryCurrentLines(lines, wide) && ready(lines);
            },
            kLyricsTimeoutMs);
    }
    // From a position inside the first line.
    bool WaitForFixtureLyrics(bool wide = true) {
        m_session->Seek(2500);
        return WaitForLines(wide, [](const CurrentLines& lines) {
            const CurrentLine* current = lines.Current();
            return current && IsFixtureLine(current->text);
        });
    }

    // Seeks the paused host and reads the current line at once.
    std::wstring LineAt(uint32_t ms, bool wide = true) {
        m_session->Seek(ms);
        CurrentLines lines;
        if (!QueryCurrentLines(lines, wide))
            return L"(no answer)";
        const CurrentLine* current = lines.Current();
        return current ? current->text : L"(none)";
    }

    HWND MainWnd() { return reinterpret_cast<HWND>(m_session->Send(HM_GET_MAIN_WND)); }

    std::wstring m_stage, m_fixtures, m_root, m_settings;
    MessageBoxCloser m_closer;
    size_t m_expectedBoxes = 0;
    std::unique_ptr<HostSession> m_session;
};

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

// Stop takes down every window and thread; a second start and a second load work as the first.
TEST_F(SystemTest, StartStopStartAndUnloadAreClean) {
    std::wstring song = FixtureSong(L"beside", L"Beside The Song");
    size_t threadsBefore = ThreadCount();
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
    }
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

// A Windows path as the build machine's programs see it (Wine maps every drive to a folder).
std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix)
        return {};
    char* unix = toUnix(path.c_str());
    std::string out = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

std::wstring Widen(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

// Starts a program of the build machine. Wine gives no handle that waits for it: callers wait for
// what it writes.
bool StartProgram(std::wstring command) {
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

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

// Sends X input events as a user's keyboard and mouse would.
constexpr wchar_t kXdotool[] = L"Z:\\usr\\bin\\xdotool";

// A program of the machine the tests run on (Wine starts it outside Windows, so there is no handle to
// wait for); false when it is not installed.
bool RunMachineProgram(const std::wstring& path, const std::wstring& arguments) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return false;
    std::wstring command = path + L" " + arguments;
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.hProcess)
        CloseHandle(process.hProcess);
    if (process.hThread)
        CloseHandle(process.hThread);
    return true;
}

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
