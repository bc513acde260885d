#pragma once

// The machine's tinyproxy as a real HTTP proxy for tests: started on a loopback port with a
// configuration of its own, run under Wine as the Unix program it is, ended by its process id.

#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "MPShared/online/loopback_server.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

namespace tiny_proxy {

// Base64 of "user:pw", the account the proxy is given.
constexpr const char* kCredentials = "dXNlcjpwdw==";

using UnixNameFunction = char*(__cdecl*)(const wchar_t*);

// Wine's own export: the Unix name of a Windows path. Absent outside Wine.
inline UnixNameFunction UnixNames() {
    return reinterpret_cast<UnixNameFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

inline std::string UnixName(const std::wstring& path) {
    char* name = UnixNames()(path.c_str());
    std::string text = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return text;
}

inline std::wstring FindProgram(std::initializer_list<const wchar_t*> candidates) {
    for (const wchar_t* path : candidates)
        if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
            return path;
    return {};
}

// Starts a Unix program; Wine gives no handle for one, so the caller waits on what it does.
inline bool StartUnixProgram(const std::wstring& program, const std::wstring& arguments, HANDLE output) {
    std::wstring line = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = output;
    startup.hStdOutput = output;
    startup.hStdError = output;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    // A Unix program started through Wine comes without handles (see lyrics_server_process.h).
    if (process.dwProcessId) {
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    return true;
}

template <class Condition>
inline bool WaitUntil(Condition done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 10000)
            return false;
        Sleep(10);
    }
    return true;
}

inline bool Accepts(uint16_t port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    closesocket(s);
    return connected;
}

inline uint16_t UnusedPort() {
    uint16_t port = 0;
    closesocket(ListenOnLoopback(port));
    return port;
}

// One tinyproxy for the test, everything it writes in a temporary folder, ended by its process id.
class TinyProxy {
public:
    TinyProxy(const std::wstring& program, const std::wstring& shell) : m_shell(shell), m_port(UnusedPort()) {
        const std::string folder = UnixName(m_folder.Path());
        WriteFileBytes(m_folder / L"tinyproxy.conf",
                       "Port " + std::to_string(m_port) +
                           "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\n" +
                           "MaxClients 4\nBasicAuth user pw\nLogLevel Info\nLogFile \"" + folder +
                           "/tinyproxy.log\"\nPidFile \"" + folder + "/tinyproxy.pid\"\n");
        SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
        m_output = CreateFileW((m_folder / L"tinyproxy.out").c_str(), GENERIC_READ | GENERIC_WRITE,
                               FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
        // In the foreground, so that the process id it records is the one that serves.
        m_started = m_output != INVALID_HANDLE_VALUE &&
                    StartUnixProgram(program, L"-d -c \"" + Widen(folder) + L"/tinyproxy.conf\"", m_output) &&
                    WaitUntil([this] { return Accepts(m_port) && !ProcessId().empty(); });
    }
    ~TinyProxy() {
        const std::string id = ProcessId();
        if (!id.empty() && StartUnixProgram(m_shell, L"-c \"kill " + Widen(id) + L"\"", m_output)) {
            // tinyproxy removes its process id file as it shuts down.
            EXPECT_TRUE(WaitUntil([this] { return ProcessId().empty(); }));
        }
        if (m_output != INVALID_HANDLE_VALUE)
            CloseHandle(m_output);
    }
    TinyProxy(const TinyProxy&) = delete;
    TinyProxy& operator=(const TinyProxy&) = delete;

    bool Started() const { return m_started; }
    uint16_t Port() const { return m_port; }
    std::string Log() const {
        return ReadFileBytes(m_folder / L"tinyproxy.out") + ReadFileBytes(m_folder / L"tinyproxy.log");
    }

private:
    // Unix names are UTF-8.
    static std::wstring Widen(const std::string& text) {
        std::wstring wide(text.size(), L'\0');
        wide.resize(size_t(
            MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), int(wide.size()))));
        return wide;
    }
    std::string ProcessId() const {
        std::string id = ReadFileBytes(m_folder / L"tinyproxy.pid");
        return id.substr(0, id.find_first_not_of("0123456789"));
    }

    TempFolder m_folder;
    std::wstring m_shell;
    uint16_t m_port;
    HANDLE m_output = INVALID_HANDLE_VALUE;
    bool m_started = false;
};

// The proxy of this machine, or null with the reason to skip.
inline std::unique_ptr<TinyProxy> StartTinyProxy(std::string& skipReason) {
    const std::wstring program = FindProgram({L"Z:\\usr\\bin\\tinyproxy", L"Z:\\usr\\sbin\\tinyproxy"});
    const std::wstring shell = FindProgram({L"Z:\\bin\\sh"});
    if (program.empty() || shell.empty() || !UnixNames()) {
        skipReason = "tinyproxy is not installed here";
        return nullptr;
    }
    return std::make_unique<TinyProxy>(program, shell);
}

} // namespace tiny_proxy
