#pragma once

// The fixture of the system tests: each test copies the stage into a folder of its own on drive C:
// with an "install.ini" that keeps every setting beside the library, and drives it through the host
// session alone. "system_paths.txt" beside the test program names the staged folder, the songs written
// by make_fixture_songs.py and the demo host (the second instance).

#include "host_session.h"
#include "process_probe.h"
#include "stage_files.h"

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

constexpr DWORD kLyricsTimeoutMs = 20000;

// A "name=value" line of system_paths.txt.
inline std::wstring SystemPath(const std::string& name) {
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

inline std::wstring ReadUtf16(const std::wstring& path) {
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

inline std::string Utf8(const std::wstring& text) {
    int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), out.data(), n, nullptr, nullptr);
    return out;
}

inline size_t ThreadCount() {
    return size_t(std::max(0L, ProcessThreadCount()));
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
    // For a test that answers its dialogs itself.
    void Stop() {
        KillTimer(nullptr, m_timer);
        m_timer = 0;
    }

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

inline bool IsFixtureLine(const std::wstring& text) {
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

// A Windows path as the build machine's programs see it (Wine maps every drive to a folder).
inline std::string UnixPath(const std::wstring& path) {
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

inline std::wstring Widen(const std::string& text) {
    int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring out(size_t(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), out.data(), n);
    return out;
}

// Starts a program of the build machine. Wine gives no handle that waits for it: callers wait for
// what it writes. Its process id is 0 and the handle fields may hold anything, in the 32-bit Wine one
// of this process's own handles: they are left alone.
inline bool StartProgram(std::wstring command) {
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (process.dwProcessId) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return true;
}

inline std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Sends X input events as a user's keyboard and mouse would.
constexpr wchar_t kXdotool[] = L"Z:\\usr\\bin\\xdotool";

// A program of the machine the tests run on, as StartProgram; false when it is not installed.
inline bool RunMachineProgram(const std::wstring& path, const std::wstring& arguments) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
           StartProgram(path + L" " + arguments);
}
