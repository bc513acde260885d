// Downloads through a real HTTP proxy: the machine's tinyproxy, started by the test on a loopback port
// with a configuration of its own, run under Wine as the Unix program it is.

#include "MPShared/online/http_client.h"

#include <gtest/gtest.h>

#include <string>

#include "MPShared/online/loopback_server.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

namespace {

const testing::Environment* const g_winsock = testing::AddGlobalTestEnvironment(new WinsockEnvironment);

// Base64 of "user:pw", the account the proxy is given.
constexpr const char* kCredentials = "dXNlcjpwdw==";

using UnixNameFunction = char*(__cdecl*)(const wchar_t*);

// Wine's own export: the Unix name of a Windows path. Absent outside Wine.
UnixNameFunction UnixNames() {
    return reinterpret_cast<UnixNameFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

std::string UnixName(const std::wstring& path) {
    char* name = UnixNames()(path.c_str());
    std::string text = name ? name : "";
    HeapFree(GetProcessHeap(), 0, name);
    return text;
}

std::wstring FindProgram(std::initializer_list<const wchar_t*> candidates) {
    for (const wchar_t* path : candidates)
        if (GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES)
            return path;
    return {};
}

// Starts a Unix program; Wine gives no handle for one, so the caller waits on what it does.
bool StartUnixProgram(const std::wstring& program, const std::wstring& arguments, HANDLE output) {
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
    if (process.hThread)
        CloseHandle(process.hThread);
    if (process.hProcess)
        CloseHandle(process.hProcess);
    return true;
}

template <class Condition>
bool WaitUntil(Condition done) {
    const DWORD start = GetTickCount();
    while (!done()) {
        if (GetTickCount() - start > 10000)
            return false;
        Sleep(10);
    }
    return true;
}

bool Accepts(uint16_t port) {
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    bool connected = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    closesocket(s);
    return connected;
}

uint16_t UnusedPort() {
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

struct Fetched {
    int result = -1;
    uint32_t status = 0;
    std::string body;
};

Fetched FetchThrough(uint16_t proxyPort, uint16_t serverPort, const char* credentials) {
    CHttpClient client;
    client.SetUserAgent(L"Agent/1");
    client.SetRequest(L"127.0.0.1", L"/a.lrc", L"", serverPort);
    client.SetProxy(true, "127.0.0.1", proxyPort, credentials);
    Fetched fetched;
    CTextBufA body;
    fetched.result = client.Connect();
    if (fetched.result == 0)
        fetched.result = client.SendRequest();
    if (fetched.result == 0)
        fetched.result = client.ReceiveResponse(fetched.status, body);
    fetched.body = body.View();
    return fetched;
}

TEST(HttpClient, DownloadsThroughARealProxy) {
    const std::wstring program = FindProgram({L"Z:\\usr\\bin\\tinyproxy", L"Z:\\usr\\sbin\\tinyproxy"});
    const std::wstring shell = FindProgram({L"Z:\\bin\\sh"});
    if (program.empty() || shell.empty() || !UnixNames())
        GTEST_SKIP() << "tinyproxy is not installed here";
    TinyProxy proxy(program, shell);
    ASSERT_TRUE(proxy.Started()) << proxy.Log();

    // The proxy turns these away before it looks for the server, so none is needed. It asks for
    // missing credentials with 407; wrong ones get 401 from tinyproxy 1.11, 407 from others.
    const uint16_t nowhere = UnusedPort();
    Fetched missing = FetchThrough(proxy.Port(), nowhere, "");
    EXPECT_EQ(missing.result, 0);
    EXPECT_EQ(missing.status, 407u);
    Fetched wrong = FetchThrough(proxy.Port(), nowhere, "dXNlcjpwYXNz"); // "user:pass"
    EXPECT_EQ(wrong.result, 0);
    EXPECT_TRUE(wrong.status == 401 || wrong.status == 407) << wrong.status;

    LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"});
    Fetched fetched = FetchThrough(proxy.Port(), server.Port(), kCredentials);
    EXPECT_EQ(fetched.result, 0);
    EXPECT_EQ(fetched.status, 200u);
    EXPECT_EQ(fetched.body, "hello");
    if (fetched.status != 200) {
        Accepts(server.Port()); // the server waits for a client until one comes
        ADD_FAILURE() << proxy.Log();
    }
}

} // namespace
