#pragma once

// The Python test server (lyrics_server.py) as a child process on a free loopback port.

#include "MPShared/online/client_com.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

struct SocketOwner {
    SOCKET s = INVALID_SOCKET;
    ~SocketOwner() {
        if (s != INVALID_SOCKET)
            closesocket(s);
    }
};

inline uint16_t FreePort() {
    SocketOwner probe{socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)};
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(probe.s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    int size = sizeof address;
    getsockname(probe.s, reinterpret_cast<sockaddr*>(&address), &size);
    return ntohs(address.sin_port);
}

inline bool Accepts(uint16_t port) {
    CClientCom probe;
    return probe.Connect("127.0.0.1", port) == 0;
}

inline std::wstring WidenAscii(const char* text) {
    return std::wstring(text, text + strlen(text));
}

// A Windows path as the machine's own programs see it (Wine maps every drive to a folder); empty
// outside Wine.
inline std::wstring WineUnixPath(const std::wstring& path) {
    using ToUnix = char*(CDECL*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    char* unix = toUnix ? toUnix(path.c_str()) : nullptr;
    const std::wstring out = unix ? WidenAscii(unix) : std::wstring();
    if (unix)
        HeapFree(GetProcessHeap(), 0, unix);
    return out;
}

class LyricsServerProcess {
public:
    LyricsServerProcess() = default;
    ~LyricsServerProcess() { Stop(); }
    LyricsServerProcess(const LyricsServerProcess&) = delete;
    LyricsServerProcess& operator=(const LyricsServerProcess&) = delete;

    // Starts it and waits until it accepts a connection (Winsock must be started). Options, when
    // given, follow the port and secret (" --log ...").
    void Start(const char* secret, const std::wstring& options = L"") {
        const char* testData = std::getenv("TS_TEST_DATA");
        ASSERT_TRUE(testData);
        port = FreePort();
        std::wstring command = L"Z:\\usr\\bin\\python3 " + WidenAscii(testData) +
                               L"/../MPShared/online/lyrics_server.py" + L" --port " + std::to_wstring(port) +
                               L" --secret " + WidenAscii(secret) + options;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                                   &startup, &process))
            << GetLastError();
        // A Unix program started through Wine comes without handles: its process id is 0 and the handle
        // fields may hold anything, in the 32-bit Wine one of this process's own handles. The port says
        // it runs.
        if (process.dwProcessId) {
            CloseHandle(process.hThread);
            m_process = process.hProcess;
        }
        m_started = true;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool ready = false;
        while (!ready && std::chrono::steady_clock::now() < deadline)
            ready = Accepts(port);
        ASSERT_TRUE(ready) << "the test server did not start";
    }

    // Asks it to stop with a "BYE" frame and waits for it.
    void Stop() {
        if (!m_started)
            return;
        m_started = false;
        CClientCom client;
        if (client.Connect("127.0.0.1", port) == 0)
            SocketSendAll(client.GetSocket(), "BYE     0", 9);
        client.Close();
        if (m_process) {
            WaitForSingleObject(m_process, 10000);
            CloseHandle(m_process);
            m_process = nullptr;
        }
    }

    uint16_t port = 0;

private:
    HANDLE m_process = nullptr;
    bool m_started = false;
};
