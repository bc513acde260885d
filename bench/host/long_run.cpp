// The long run: the staged library loaded as a player loads it (through the demo host's session, which
// knows only the public host header), with its main lyrics window and the floating window open, taken
// through thousands of song changes mixed with seeks, display-style and skin switches, and then through
// a hundred starts and stops. The process's memory, handles, GDI and USER objects and threads are
// sampled after a warm-up and at the end of each run; growth beyond the tolerances below, a library
// that adds more than 25 MB to its host, or a step that never completes ends the program with 1.
//
// Timings are observed from outside, as a user sees them: on the screen. The windows are layered and
// drawn with UpdateLayeredWindow, so no WM_PAINT can be counted; the screen under the main window is
// read back instead (GetDC(NULL) and BitBlt, which needs an X display: scripts/bench runs this under
// Xvfb).
// - Start to first paint: from HM_START until the screen under the main window first differs from
//   what was there before the start.
// - Song change to lyrics: from HM_SONG_INFO until the published current line (the message window's
//   WM_USER+11 answer) is the new song's first line and the screen under the main window then differs
//   from its picture of the old song. Every song's lyrics differ, and the player is paused, so nothing
//   else moves there.
//
//   long_run [--long_run_changes=N] [--long_run_cycles=N] [--long_run_details] [--benchmark_filter=REGEX]
// --long_run_details adds the GDI objects by type and the handles by kind and name to every figure,
// for telling what grows.
// Other --benchmark_ arguments (which scripts/bench gives every program) are ignored; a filter that
// does not match "LongRun" skips the run.

#include "host_session.h"
#include "process_probe.h"
#include "stage_files.h"
#include "window_probe.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

// Growth allowed from the sample after the warm-up to the end of a run. The allocator keeps some
// memory it was given back, so memory gets a small margin; counted objects get almost none.
constexpr double kPrivateToleranceMb = 1.5;
constexpr double kWorkingSetToleranceMb = 3.0;
// Wine's print spooler library, which the common dialogs load with the library, leaves a named mutex
// behind at each unload: five loads and unloads show +5.
constexpr long kHandleTolerance = 8;
constexpr long kGdiTolerance = 8;
constexpr long kUserTolerance = 4;
constexpr long kThreadTolerance = 1;
constexpr double kAddedTargetMb = 25.0;
constexpr int kLoads = 5;

constexpr DWORD kStepTimeoutMs = 10000;
constexpr DWORD kPaintTimeoutMs = 3000;
constexpr uint32_t kClockToleranceMs = 300;
constexpr int kSongs = 7;
constexpr int kLinesPerSong = 5;
constexpr uint32_t kLineMs = 4000;
constexpr uint32_t kSongLengthMs = 25000;
constexpr wchar_t kArtist[] = L"Quill Avenue";

// Menu commands of the lyrics window's Style menu, in order.
constexpr UINT kFirstStyleCommand = 40193;
constexpr int kStyles = 6;
// The preferences' page tree and the skin page's list.
constexpr int kPrefTree = 1366;
constexpr UINT kSkinList = 1308;
constexpr wchar_t kPrefsCaption[] = L"Tunestrand Preferences";
// Host flag 1: the player has a look of its own, listed first on the skin page.
constexpr intptr_t kHostHasLook = 1;

// --- measuring the process ------------------------------------------------------------------------------

struct Sample {
    double privateMb = 0, workingSetMb = 0;
    long handles = 0, gdi = 0, user = 0, threads = 0;
    std::map<int, long> gdiByType;
    std::vector<USHORT> handleValues;
};

bool UnderWine() {
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

// Wine answers GetGuiResources with 0. Its GDI objects live in the process's handle table, which the
// process environment block names as on Windows; a live object has a type, a stock one a flag. The
// counts by type say what grows.
struct GdiCounts {
    long total = -1;
    std::map<int, long> byType;
};

GdiCounts WineGdiObjects() {
    struct Entry {
        uint64_t object;
        uint32_t owner;
        uint16_t unique;
        uint8_t type;
        uint8_t flags;
        uint64_t user;
    };
    static_assert(sizeof(Entry) == 24);
    constexpr size_t kEntries = 0x10000, kFirst = 32;
    constexpr uint16_t kStockFlag = 0x80;
#ifdef _WIN64
    const auto* peb = reinterpret_cast<const uint8_t*>(__readgsqword(0x60));
    const auto* table = *reinterpret_cast<const Entry* const*>(peb + 0xF8);
#else
    const auto* peb = reinterpret_cast<const uint8_t*>(__readfsdword(0x30));
    const auto* table = *reinterpret_cast<const Entry* const*>(peb + 0x94);
#endif
    GdiCounts counts;
    if (!table)
        return counts;
    counts.total = 0;
    for (size_t i = kFirst; i < kEntries; ++i) {
        if (table[i].type != 0 && !(table[i].unique & kStockFlag)) {
            ++counts.total;
            ++counts.byType[table[i].type];
        }
    }
    return counts;
}

// Wine leaves the private bytes of the memory counters 0: the committed private pages, summed.
double PrivateCommittedMb() {
    size_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* at = nullptr; VirtualQuery(at, &info, sizeof(info)) == sizeof(info);
         at = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE)
            total += info.RegionSize;
        if (info.RegionSize == 0)
            break;
    }
    return double(total) / (1024.0 * 1024.0);
}

BOOL CALLBACK CountWindow(HWND wnd, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(wnd, &process);
    if (process == GetCurrentProcessId()) {
        ++*reinterpret_cast<long*>(count);
        EnumChildWindows(wnd, &CountWindow, count);
    }
    return TRUE;
}

// Windows are the USER objects Wine lets a process count (menus and cursors are not among them).
long WindowCount() {
    long n = 0;
    EnumWindows(&CountWindow, reinterpret_cast<LPARAM>(&n));
    // Message-only windows are not top-level windows.
    for (HWND wnd = nullptr; (wnd = FindWindowExW(HWND_MESSAGE, wnd, nullptr, nullptr));)
        CountWindow(wnd, reinterpret_cast<LPARAM>(&n));
    return n;
}

Sample Measure() {
    Sample s;
    PROCESS_MEMORY_COUNTERS_EX memory{};
    memory.cb = sizeof(memory);
    if (GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                             sizeof(memory))) {
        s.privateMb = double(memory.PrivateUsage) / (1024.0 * 1024.0);
        s.workingSetMb = double(memory.WorkingSetSize) / (1024.0 * 1024.0);
    }
    DWORD handles = 0;
    s.handles = GetProcessHandleCount(GetCurrentProcess(), &handles) ? long(handles) : -1;
    s.gdi = long(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS));
    s.user = long(GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS));
    if (s.gdi == 0 && UnderWine()) {
        GdiCounts counts = WineGdiObjects();
        s.gdi = counts.total;
        s.gdiByType = std::move(counts.byType);
    }
    if (s.user == 0 && UnderWine())
        s.user = WindowCount();
    if (s.privateMb == 0)
        s.privateMb = PrivateCommittedMb();
    if (s.handles == 0) {
        s.handleValues = ProcessHandles();
        s.handles = s.handleValues.empty() ? -1 : long(s.handleValues.size());
    }
    s.threads = ProcessThreadCount();
    return s;
}

bool g_details = false;

std::string Narrow(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text)
        out += c < 128 ? char(c) : '?';
    return out;
}

void PrintSample(const char* label, const Sample& s) {
    if (g_details) {
        std::string types;
        for (const auto& [type, n] : s.gdiByType)
            types += " " + std::to_string(type) + ":" + std::to_string(n);
        printf("  %-34s GDI by type%s\n", label, types.c_str());
    }
    printf(
        "  %-34s private %8.2f MB  working set %8.2f MB  handles %5ld  GDI %5ld  USER %4ld  threads %3ld\n",
        label, s.privateMb, s.workingSetMb, s.handles, s.gdi, s.user, s.threads);
}

// --- the screen -----------------------------------------------------------------------------------------

struct Picture {
    RECT rect{};
    std::vector<uint32_t> pixels;
};

Picture Capture(const RECT& rect) {
    Picture picture;
    picture.rect = rect;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    if (width <= 0 || height <= 0)
        return picture;
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
        GdiFlush();
        const auto* p = static_cast<const uint32_t*>(bits);
        picture.pixels.assign(p, p + size_t(width) * size_t(height));
        SelectObject(memory, old);
    }
    if (bitmap)
        DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

// The part of a picture of the whole screen that lies under rect.
Picture Crop(const Picture& screen, const RECT& rect) {
    Picture out;
    RECT r{};
    if (!IntersectRect(&r, &rect, &screen.rect))
        return out;
    out.rect = r;
    const int width = screen.rect.right - screen.rect.left;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            out.pixels.push_back(
                screen.pixels[size_t(y - screen.rect.top) * size_t(width) + size_t(x - screen.rect.left)]);
    return out;
}

bool Differs(const Picture& a, const Picture& b) {
    if (a.pixels.empty() || b.pixels.empty())
        return false;
    if (!EqualRect(&a.rect, &b.rect) || a.pixels.size() != b.pixels.size())
        return true;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if ((a.pixels[i] ^ b.pixels[i]) & 0xFFFFFF)
            return true;
    return false;
}

RECT WindowRect(HWND wnd) {
    RECT rect{};
    GetWindowRect(wnd, &rect);
    return rect;
}

// --- timings --------------------------------------------------------------------------------------------

double NowMs() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart) * 1000.0 / double(frequency.QuadPart);
}

struct Timings {
    std::vector<double> values;
    void Print(const char* label) const {
        if (values.empty()) {
            printf("  %-34s not observed\n", label);
            return;
        }
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        const auto at = [&](double q) { return v[std::min(v.size() - 1, size_t(q * double(v.size())))]; };
        printf("  %-34s median %7.1f ms  p95 %7.1f ms  max %7.1f ms  (%zu samples)\n", label, at(0.5),
               at(0.95), v.back(), v.size());
    }
};

// --- the installation -----------------------------------------------------------------------------------

void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream out(path.c_str(), std::ios::binary);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

std::wstring LineText(int song, int line) {
    return L"Song " + std::to_wstring(song + 1) + L", line " + std::to_wstring(line + 1);
}

// Each song is a few frames of silent MPEG audio with its lyrics beside it, each line kLineMs long
// and the first at 0, so a song shows its first line from the moment it is reported.
std::vector<DemoSong> WriteSongs(const std::wstring& folder) {
    CreateDirectoryW(folder.c_str(), nullptr);
    std::string audio;
    for (int frame = 0; frame < 8; ++frame)
        audio += std::string("\xff\xfb\x90\x44", 4) + std::string(413, '\0');
    std::vector<DemoSong> songs;
    for (int song = 0; song < kSongs; ++song) {
        const std::wstring name = std::wstring(kArtist) + L" - Long Run " + std::to_wstring(song + 1);
        WriteBytes(Join(folder, name + L".mp3"), audio);
        std::string lrc;
        for (int line = 0; line < kLinesPerSong; ++line) {
            char stamp[16];
            snprintf(stamp, sizeof stamp, "[00:%02u.00]", unsigned(line * kLineMs / 1000));
            lrc += stamp + std::string("Song ") + std::to_string(song + 1) + ", line " +
                   std::to_string(line + 1) + "\r\n";
        }
        WriteBytes(Join(folder, name + L".lrc"), lrc);
        songs.push_back(SongFromPath(Join(folder, name + L".mp3"), kSongLengthMs));
    }
    return songs;
}

std::wstring ProgramFolder() {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::wstring path = program;
    return path.substr(0, path.find_last_of(L"\\/"));
}

// --- driving the library --------------------------------------------------------------------------------

// Runs this thread's messages until nothing is queued: what the library posted itself is done.
void PumpIdle() {
    PumpUntil([] { return GetQueueStatus(QS_ALLINPUT) == 0; }, 200);
}

std::wstring CurrentLineText() {
    CurrentLines lines;
    if (!QueryCurrentLines(lines))
        return {};
    const CurrentLine* current = lines.Current();
    return current ? current->text : std::wstring();
}

class LongRun {
public:
    LongRun(int changes, int cycles) : m_changes(changes), m_cycles(cycles) {}

    int Run() {
        if (!Install())
            return Fail("cannot make the installation in " + Narrow(m_root));
        NewSession();
        m_host = Measure();
        printf(
            "Long run: %d song changes with seeks, %d styles and %zu skins; %d starts and stops; %d loads\n",
            m_changes, kStyles, m_skinNames.size(), m_cycles, kLoads);
        PrintSample("the host alone", m_host);

        if (!m_session->Load(Join(m_root, L"Tunestrand.dll")))
            return Fail("cannot load the library: " + Narrow(m_session->Error()));
        if (!StartAndShow(true))
            return Fail("the first start failed");
        if (int open = VisibleLibraryWindows(); open < 2)
            return Fail("the main and the floating lyrics windows should be open; visible: " +
                        std::to_string(open));
        m_loaded = Measure();
        PrintSample("started, both windows open", m_loaded);

        if (!SongChanges())
            return Fail(m_error);
        m_session->Stop();
        PumpIdle();
        if (!StartStopCycles())
            return Fail(m_error);
        m_session->Unload();
        m_session.reset();
        m_unloaded = Settled();
        PrintSample("unloaded", m_unloaded);
        PrintGdiTypes("GDI objects left after unloading, by type:", m_host, m_unloaded);
        if (!LoadCycles())
            return Fail(m_error);
        return Report();
    }

    ~LongRun() {
        m_session.reset();
        if (!m_root.empty())
            RemoveTree(m_root);
    }

private:
    int Fail(const std::string& why) {
        printf("FAILED: %s\n", why.c_str());
        return 1;
    }

    bool Install() {
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        m_root = Join(temp, L"ts-long-run-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                std::to_wstring(GetTickCount64()));
        if (!CopyTree(Join(ProgramFolder(), L"stage"), m_root))
            return false;
        WriteUtf16(Join(m_root, L"install.ini"), L"[install]\r\nPerUserSettings=0\r\n");
        // Nothing goes online. The floating window sits apart from the main window, so that the screen
        // under the main window shows only what the main window draws.
        WriteUtf16(Join(m_root, L"Tunestrand.ini"),
                   L"[Tunestrand]\r\nCheckNewVer=0\r\nFloatingLyr=1\r\n[FloatingLyr]\r\nwnd_left=0\r\n"
                   L"wnd_top=600\r\nwnd_width=640\r\nwnd_height=150\r\n");
        m_songs = WriteSongs(Join(m_root, L"songs"));
        // The player's look is listed first on the skin page, then the installed skins.
        m_skinNames.push_back(L"(the player's look)");
        WIN32_FIND_DATAW data;
        HANDLE find = FindFirstFileW(Join(m_root, L"skins\\*").c_str(), &data);
        if (find != INVALID_HANDLE_VALUE) {
            do {
                if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && data.cFileName[0] != L'.')
                    m_skinNames.push_back(data.cFileName);
            } while (FindNextFileW(find, &data));
            FindClose(find);
        }
        return GetFileAttributesW(Join(m_root, L"Tunestrand.dll").c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    // The player is paused: the lyrics move only when it seeks.
    void NewSession() {
        m_session = std::make_unique<HostSession>(m_songs, HostOptions{});
        m_session->Play();
        m_session->Pause();
        PumpIdle();
    }

    // A sample once the library is idle: what it posted is done and passing threads have ended.
    Sample Settled() {
        PumpIdle();
        PumpUntil([&] { return ProcessThreadCount() <= std::max(m_host.threads, m_loaded.threads); }, 10000);
        return Measure();
    }

    HWND MainWnd() { return reinterpret_cast<HWND>(m_session->Send(HM_GET_MAIN_WND)); }

    static BOOL CALLBACK CountVisible(HWND wnd, LPARAM count) {
        *reinterpret_cast<int*>(count) += IsWindowVisible(wnd) ? 1 : 0;
        return TRUE;
    }
    // The host shows no window of its own: every visible top-level window of this thread is the library's.
    int VisibleLibraryWindows() {
        int n = 0;
        EnumThreadWindows(GetCurrentThreadId(), &CountVisible, reinterpret_cast<LPARAM>(&n));
        return n;
    }

    // The line at the player's position, or `aheadMs` later.
    std::wstring ExpectedLine(uint32_t aheadMs = 0) const {
        const uint32_t position = m_session->Position() + aheadMs;
        const int line = std::min<int>(int(position / kLineMs), kLinesPerSong - 1);
        return LineText(int(m_session->SongIndex()), line);
    }

    bool WaitForLine(const char* what) {
        // A report that differs from the library's clock by less than its 300 ms tolerance does not
        // move it, and the clock runs on that far past a report: a short seek back may show the line
        // that begins within those 300 ms.
        const std::wstring expected = ExpectedLine(), ahead = ExpectedLine(kClockToleranceMs);
        if (PumpUntil(
                [&] {
                    const std::wstring shown = CurrentLineText();
                    return shown == expected || shown == ahead;
                },
                kStepTimeoutMs))
            return true;
        m_error = std::string(what) + " to " + std::to_string(m_session->Position()) +
                  " ms: the current line stays \"" + Narrow(CurrentLineText()) + "\", not \"" +
                  Narrow(expected) + "\"";
        return false;
    }

    // Until the screen under the main window differs from before; the time it took, or -1.
    double WaitForPaint(const Picture& before, double since) {
        HWND main = MainWnd();
        double painted = -1;
        PumpUntil(
            [&] {
                if (!IsWindowVisible(main))
                    return false;
                Picture now = Capture(WindowRect(main));
                if (Differs(Crop(before, now.rect), now))
                    painted = NowMs() - since;
                return painted >= 0;
            },
            kPaintTimeoutMs);
        return painted;
    }

    bool StartAndShow(bool timed) {
        RECT screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        Picture before = timed ? Capture(screen) : Picture{};
        const double start = NowMs();
        if (m_session->Start(kHostHasLook) != 1) {
            m_error = "HM_START gave 0";
            return false;
        }
        if (timed) {
            m_startCall.values.push_back(NowMs() - start);
            if (double ms = WaitForPaint(before, start); ms >= 0)
                m_firstPaint.values.push_back(ms);
        }
        // The paused player tells its position once, right after the start.
        return WaitForLine("after a start");
    }

    bool ChangeSong(bool timed) {
        HWND main = MainWnd();
        Picture before = timed ? Capture(WindowRect(main)) : Picture{};
        const double start = NowMs();
        m_session->Next();
        if (!WaitForLine("after a song change"))
            return false;
        if (timed) {
            m_documentLatency.values.push_back(NowMs() - start);
            if (double ms = WaitForPaint(before, start); ms >= 0)
                m_shownLatency.values.push_back(ms);
        }
        return true;
    }

    bool Seek(uint32_t ms) {
        m_session->Seek(ms);
        PumpIdle();
        return WaitForLine("after a seek");
    }

    void SwitchStyle() {
        PostMessageW(MainWnd(), WM_COMMAND, kFirstStyleCommand + UINT(m_style), 0);
        m_style = (m_style + 1) % kStyles;
        PumpIdle();
    }

    // As a user does it: the preferences from the player's menu, the skin page, the next skin in its
    // list, then the dialog closed.
    bool SwitchSkin() {
        m_session->ShowPreferences();
        HWND prefs = nullptr;
        if (!PumpUntil([&] { return (prefs = WindowWithCaption(kPrefsCaption)) != nullptr; },
                       kStepTimeoutMs)) {
            m_error = "the preferences do not open";
            return false;
        }
        HWND tree = GetDlgItem(prefs, kPrefTree);
        HTREEITEM page = FindTreeItem(tree, TreeView_GetRoot(tree), L"Skins");
        if (!page) {
            m_error = "the preferences have no page \"Skins\"";
            return false;
        }
        TreeView_SelectItem(tree, page);
        HWND list = nullptr;
        if (!PumpUntil([&] { return (list = VisibleChild(prefs, kSkinList)) != nullptr; }, kStepTimeoutMs)) {
            m_error = "the skin page shows no list";
            return false;
        }
        const int count = int(SendMessageW(list, LB_GETCOUNT, 0, 0));
        const int current = int(SendMessageW(list, LB_GETCURSEL, 0, 0));
        const int next = count > 0 ? (current + 1) % count : 0;
        const intptr_t modeBefore = m_session->Send(HM_GET_SKIN_MODE);
        SendMessageW(list, LB_SETCURSEL, WPARAM(next), 0);
        SendMessageW(GetParent(list), WM_COMMAND, MAKEWPARAM(kSkinList, LBN_SELCHANGE), LPARAM(list));
        // The page switches after a short delay; the player's look and an own skin differ in mode.
        const bool toPlayerLook = next == 0;
        if (!PumpUntil([&] { return m_session->Send(HM_GET_SKIN_MODE) == (toPlayerLook ? 1 : 2); },
                       kStepTimeoutMs)) {
            m_error = "the skin page's choice " + std::to_string(next) + " changes nothing (mode " +
                      std::to_string(modeBefore) + ")";
            return false;
        }
        ++m_skinSwitches;
        PostMessageW(prefs, WM_CLOSE, 0, 0);
        if (!PumpUntil([&] { return !IsWindow(prefs); }, kStepTimeoutMs)) {
            m_error = "the preferences do not close";
            return false;
        }
        PumpIdle();
        return true;
    }

    // Pseudo-random positions, the same every run.
    uint32_t NextPosition() {
        m_random = m_random * 1103515245u + 12345u;
        return (m_random >> 8) % (kLinesPerSong * kLineMs);
    }

    bool SongChanges() {
        // The warm-up has seen every style and both skins twice (the first skin switch opens the
        // preferences, whose first showing fills the system's caches), and ends away from a switch.
        const int warmUp = std::min(m_changes, std::max(m_changes / 10, 100) + 25);
        const double start = NowMs();
        for (int change = 1; change <= m_changes; ++change) {
            // Every tenth change is timed on the screen: reading it back costs more than the change.
            if (!ChangeSong(change % 10 == 0))
                return false;
            for (int seek = 0; seek < 1 + change % 2; ++seek)
                if (!Seek(NextPosition()))
                    return false;
            if (change % 7 == 0)
                SwitchStyle();
            if (change % 50 == 0 && !SwitchSkin())
                return false;
            if (change == warmUp)
                m_changesWarm = Settled();
            if (change % std::max(1, m_changes / 10) == 0)
                PrintSample(("after " + std::to_string(change) + " changes").c_str(), Settled());
        }
        m_changesEnd = Settled();
        m_changesSeconds = (NowMs() - start) / 1000.0;
        m_changeSkinSwitches = m_skinSwitches;
        return true;
    }

    bool StartStopCycles() {
        const int warmUp = std::max(1, m_cycles / 10);
        const double start = NowMs();
        for (int cycle = 1; cycle <= m_cycles; ++cycle) {
            if (!StartAndShow(cycle % 10 == 0))
                return false;
            m_session->Stop();
            if (!PumpUntil([] { return FindWindowW(L"Tunestrand", nullptr) == nullptr; }, kStepTimeoutMs)) {
                m_error = "a main lyrics window outlives the stop";
                return false;
            }
            if (cycle == warmUp)
                m_cyclesWarm = Settled();
            if (cycle % std::max(1, m_cycles / 5) == 0)
                PrintSample(("after " + std::to_string(cycle) + " starts").c_str(), Settled());
        }
        m_cyclesEnd = Settled();
        m_cyclesSeconds = (NowMs() - start) / 1000.0;
        return true;
    }

    // The whole life of the library in a player that unloads it after each use: load, start, both
    // skins, stop, unload. Compared with the first unload, so that what loading leaves once (in the
    // system's libraries) does not count.
    bool LoadCycles() {
        for (int load = 1; load <= kLoads; ++load) {
            NewSession();
            if (!m_session->Load(Join(m_root, L"Tunestrand.dll"))) {
                m_error = "cannot load the library again: " + Narrow(m_session->Error());
                return false;
            }
            if (!StartAndShow(false) || !SwitchSkin() || !SwitchSkin())
                return false;
            m_session->Unload();
            m_session.reset();
        }
        m_loadsEnd = Settled();
        PrintSample(("after " + std::to_string(kLoads) + " more loads").c_str(), m_loadsEnd);
        return true;
    }

    struct Check {
        const char* name;
        double growth, tolerance;
        const char* unit;
    };

    static void PrintGdiTypes(const char* label, const Sample& before, const Sample& after) {
        std::string types;
        for (const auto& [type, n] : after.gdiByType) {
            const auto was = before.gdiByType.find(type);
            const long grown = n - (was == before.gdiByType.end() ? 0 : was->second);
            if (grown != 0)
                types +=
                    " type " + std::to_string(type) + " " + (grown > 0 ? "+" : "") + std::to_string(grown);
        }
        if (g_details && !types.empty())
            printf("%s%s\n", label, types.c_str());
    }

    static bool PrintGrowth(const char* run, const Sample& warm, const Sample& end) {
        const Check checks[] = {
            {"private bytes", end.privateMb - warm.privateMb, kPrivateToleranceMb, "MB"},
            {"working set", end.workingSetMb - warm.workingSetMb, kWorkingSetToleranceMb, "MB"},
            {"handles", double(end.handles - warm.handles), double(kHandleTolerance), ""},
            {"GDI objects", double(end.gdi - warm.gdi), double(kGdiTolerance), ""},
            {"USER objects", double(end.user - warm.user), double(kUserTolerance), ""},
            {"threads", double(end.threads - warm.threads), double(kThreadTolerance), ""},
        };
        bool flat = true;
        printf("  growth after the warm-up, %s:\n", run);
        PrintGdiTypes("    GDI objects by type:", warm, end);
        if (g_details) {
            std::map<std::wstring, long> kinds = CountHandleKinds(end.handleValues);
            for (const auto& [kind, n] : CountHandleKinds(warm.handleValues))
                kinds[kind] -= n;
            for (const auto& [kind, n] : kinds)
                if (n != 0)
                    printf("    handles %+ld: %s\n", n, Narrow(kind).c_str());
        }
        for (const Check& c : checks) {
            const bool ok = c.growth <= c.tolerance;
            flat = flat && ok;
            printf("    %-14s %+9.2f %-2s (tolerance %.1f)  %s\n", c.name, c.growth, c.unit, c.tolerance,
                   ok ? "flat" : "GROWS");
        }
        return flat;
    }

    int Report() {
        const Sample& unloaded = m_unloaded;
        printf("\nSong changes: %d in %.1f s (%d skin switches)\n", m_changes, m_changesSeconds,
               m_changeSkinSwitches);
        PrintSample("after the warm-up", m_changesWarm);
        PrintSample("at the end", m_changesEnd);
        const bool changesFlat = PrintGrowth("song changes", m_changesWarm, m_changesEnd);
        printf("\nStarts and stops: %d in %.1f s\n", m_cycles, m_cyclesSeconds);
        PrintSample("after the warm-up", m_cyclesWarm);
        PrintSample("at the end", m_cyclesEnd);
        const bool cyclesFlat = PrintGrowth("starts and stops", m_cyclesWarm, m_cyclesEnd);
        printf("\nLoads and unloads: %d more after the first unload\n", kLoads);
        PrintSample("after the first unload", m_unloaded);
        PrintSample("at the end", m_loadsEnd);
        const bool loadsFlat = PrintGrowth("loads and unloads", m_unloaded, m_loadsEnd);

        // Private bytes are what the library costs its host. The working set also counts the pages of the
        // system's libraries that the library brings in (common controls, GDI+, OLE, fonts), which other
        // programs share, and it moves with the system's own state from run to run.
        const double added = std::max(m_loaded.privateMb, m_changesEnd.privateMb) - m_host.privateMb;
        printf("\nWhat the library adds to its host (both windows open):\n");
        printf("  private bytes %+.2f MB after the start, %+.2f MB after the song changes (target %.0f MB)\n",
               m_loaded.privateMb - m_host.privateMb, m_changesEnd.privateMb - m_host.privateMb,
               kAddedTargetMb);
        printf("  working set   %+.2f MB after the start, %+.2f MB after the song changes\n",
               m_loaded.workingSetMb - m_host.workingSetMb, m_changesEnd.workingSetMb - m_host.workingSetMb);
        printf("  after unloading: private bytes %+.2f MB, threads %+ld\n",
               unloaded.privateMb - m_host.privateMb, unloaded.threads - m_host.threads);
        const bool small = added <= kAddedTargetMb;

        printf("\nTimings (on the screen under the main window):\n");
        m_startCall.Print("HM_START returns");
        m_firstPaint.Print("start to first paint");
        m_documentLatency.Print("song change to current line");
        m_shownLatency.Print("song change to lyrics shown");

        const bool ok = changesFlat && cyclesFlat && loadsFlat && small;
        printf("\nVerdict: %s\n", ok ? "memory, handles and threads stay flat; the library stays within 25 MB"
                                     : "FAILED (see GROWS and the target above)");
        return ok ? 0 : 1;
    }

    int m_changes, m_cycles;
    std::wstring m_root;
    std::vector<DemoSong> m_songs;
    std::vector<std::wstring> m_skinNames;
    std::unique_ptr<HostSession> m_session;
    std::string m_error;
    int m_style = 0, m_skinSwitches = 0, m_changeSkinSwitches = 0;
    uint32_t m_random = 1;
    Sample m_host, m_loaded, m_changesWarm, m_changesEnd, m_cyclesWarm, m_cyclesEnd, m_unloaded, m_loadsEnd;
    double m_changesSeconds = 0, m_cyclesSeconds = 0;
    Timings m_startCall, m_firstPaint, m_documentLatency, m_shownLatency;
};

} // namespace

int main(int argc, char** argv) {
    int changes = 2000, cycles = 100;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](const char* name) -> const char* {
            return arg.rfind(name, 0) == 0 ? arg.c_str() + strlen(name) : nullptr;
        };
        if (const char* v = value("--long_run_changes="))
            changes = std::max(1, atoi(v));
        else if (const char* v = value("--long_run_cycles="))
            cycles = std::max(1, atoi(v));
        else if (arg == "--long_run_details")
            g_details = true;
        else if (const char* v = value("--benchmark_filter=")) {
            if (!std::regex_search("LongRun", std::regex(v))) {
                printf("long_run: skipped by the filter\n");
                return 0;
            }
        }
    }
    setvbuf(stdout, nullptr, _IONBF, 0);
    LongRun run(changes, cycles);
    return run.Run();
}
