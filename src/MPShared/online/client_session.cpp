#include "MPShared/online/client_session.h"

#include "MPShared/online/secret_settings.h"

#include "base/base64.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/md5.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/thread.h"
#include "base/web_text.h"
#include "base/xml.h"
#include "base/xml_writer.h"
#include "MPShared/host/data_folder.h"

#include <windows.h>

#include <wincrypt.h>

#include <atomic>
#include <cwchar>

namespace {

constexpr wchar_t kProtocolVersion[] = L"0.9";
constexpr int kConnectAttempts = 2;
constexpr size_t kProxyServerMax = 260;
constexpr size_t kOldProxyHostMax = 128;
constexpr size_t kReplyStartRoom = 2048;

struct DefaultServers {
    Mutex lock;
    ServerEntry entries[2];
};

DefaultServers& Servers() {
    static DefaultServers servers;
    return servers;
}

std::atomic<int> g_currentServer{0};

// "host" or "host:port"; a port that is missing or not a positive number gives the default.
ServerEntry ParseServer(const std::wstring& text, uint32_t defaultPort) {
    ServerEntry entry{text, defaultPort};
    size_t colon = text.find(L':');
    if (colon != std::wstring::npos) {
        entry.host = text.substr(0, colon);
        long port = wcstol(text.c_str() + colon + 1, nullptr, 10);
        if (port > 0 && port <= 65535)
            entry.port = uint32_t(port);
    }
    return entry;
}

void FillDefaultServers() {
    DefaultServers& servers = Servers();
    CMutexLock hold(&servers.lock);
    if (!servers.entries[0].host.empty())
        return;
    ServerEntry search = ParseServer(GetInstallValue(L"SearchServer"), kSearchServerPort);
    ServerEntry web = ParseServer(GetInstallValue(L"WebServer"), kWebServerPort);
    if (search.host.empty())
        search = web;
    if (web.host.empty())
        web = search;
    bool searchFirst = GetBrandFlag() != 0;
    servers.entries[0] = searchFirst ? search : web;
    servers.entries[1] = searchFirst ? web : search;
}

const wchar_t* FileTypeOf(bool lyrics) {
    return lyrics ? L"lyrics" : L"song";
}

std::wstring SystemEncodingName() {
    const char* name = GetSystemEncoding().shortName;
    return name ? MultiByteToWideStr(name, kEncodingUtf8) : std::wstring();
}

std::wstring FileMd5(const wchar_t* path) {
    wchar_t hex[33] = {};
    GetFileMD5Hex(path, hex);
    return hex;
}

// Owns what the data protection hands out; its bytes are wiped first, since they may be a secret in
// the clear.
struct LocalMemory {
    void* p = nullptr;
    size_t size = 0;
    ~LocalMemory() {
        if (p) {
            SecureZeroMemory(p, size);
            LocalFree(p);
        }
    }
};

} // namespace

ServerEntry GetDefaultServer(int index) {
    DefaultServers& servers = Servers();
    CMutexLock hold(&servers.lock);
    return servers.entries[index & 1];
}

bool IsLyricsServerConfigured() {
    FillDefaultServers();
    return !GetDefaultServer(0).host.empty() && !GetInstallValue(L"AccountSecret").empty();
}

void ResetDefaultServers() {
    DefaultServers& servers = Servers();
    CMutexLock hold(&servers.lock);
    servers.entries[0] = {};
    servers.entries[1] = {};
}

int GetCurrentServerIndex() {
    return g_currentServer.load();
}

void SetCurrentServerIndex(int index) {
    g_currentServer.store(index & 1);
}

std::wstring MakePasswordMask(const std::wstring& password) {
    char hex[17] = {};
    MD5MiddleHex(WideToMultiByteStr(password, kEncodingSystem).c_str(), hex);
    return std::wstring(hex, hex + 16);
}

bool LoadProxySettings(std::wstring& server, int& port) {
    server.clear();
    port = 80;
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return false;
    std::wstring section = profile->GetDefaultSection();
    int type = profile->GetInt(section.c_str(), L"ProxyType", 1);
    server = profile->GetDefSectionString(L"ProxyServer", L"").substr(0, kProxyServerMax);
    port = profile->GetInt(section.c_str(), L"ProxyPort", 80);
    if (port < 1)
        port = 80;
    if (server.empty()) {
        SplitHostPort(profile->GetDefSectionString(L"Proxy", L""), server, port);
        server.resize(std::min(server.size(), kOldProxyHostMax));
    }
    return type == 4 && !server.empty();
}

bool TryUnprotectForUser(const std::string& stored, std::string& bytes) {
    bytes.clear();
    if (stored.empty())
        return false;
    CTextBufA decoded;
    Base64Decode(stored.c_str(), ptrdiff_t(stored.size()), decoded);
    DATA_BLOB in{decoded.Length(), reinterpret_cast<BYTE*>(decoded.Data())};
    DATA_BLOB out{};
    if (decoded.Length() == 0 || !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out))
        return false;
    LocalMemory owner{out.pbData, out.cbData};
    bytes.assign(reinterpret_cast<const char*>(out.pbData), out.cbData);
    return true;
}

std::string UnprotectForUser(const std::string& stored) {
    std::string bytes;
    // A value written before values were protected stands as it is.
    return TryUnprotectForUser(stored, bytes) ? bytes : stored;
}

std::string ProtectForUser(std::string_view text) {
    if (text.empty())
        return {};
    DATA_BLOB in{DWORD(text.size()), reinterpret_cast<BYTE*>(const_cast<char*>(text.data()))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return {};
    LocalMemory owner{out.pbData};
    CTextBufA encoded;
    Base64Encode(out.pbData, out.cbData, encoded, true, false);
    return std::string(encoded.Data(), encoded.Length());
}

std::string GetProxyCredentials() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return {};
    std::string stored = WideToMultiByteStr(profile->GetDefSectionString(L"Base64ProxyUserPass", L""), 0);
    std::string credentials = UnprotectForUser(stored);
    // A value of earlier versions is the credentials themselves.
    WipeSecret(stored);
    // Earlier versions broke their Base64 text into lines, which would end the header early.
    std::erase_if(credentials, [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; });
    return credentials;
}

CTSClientSession::CTSClientSession(CPacketWrapperConfig& config) : m_config(config), m_transport(config) {}

CTSClientSession::~CTSClientSession() {
    CloseSocket();
}

void CTSClientSession::CloseSocket() {
    m_socket.Close();
    m_transportSocket = 0;
}

int CTSClientSession::Init(const wchar_t* id) {
    FillDefaultServers();
    std::wstring user, mask;
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        user = profile->GetDefSectionString(L"Loginname", L"");
        mask = profile->GetDefSectionString(L"PwdMask", L"");
    }
    SetCredentials(user.c_str(), mask.c_str(), id);
    ApplyProxySettings();
    transportKind = kTransportHttpPost;
    std::wstring secret = GetInstallValue(L"AccountSecret");
    if (!secret.empty())
        m_config.SetAccountSecret(kSessionAccountId, WideToMultiByteStr(secret, kEncodingSystem));
    m_transport.Wrapper().accountId = kSessionAccountId;
    m_config.answerInKind = false;
    m_config.sendVersion = kPacketVersion2;
    return RC_SUCCEED;
}

void CTSClientSession::ApplyProxySettings() {
    std::wstring server;
    int port = 80;
    bool use = LoadProxySettings(server, port);
    std::string credentials = GetProxyCredentials();
    SetupProxy(use, WideToMultiByteStr(server, kEncodingSystem).c_str(), uint32_t(port), credentials.c_str());
    WipeSecret(credentials);
}

void CTSClientSession::SetCredentials(const wchar_t* user, const wchar_t* password, const wchar_t* id) {
    userName = user ? user : L"";
    passwordMask = MakePasswordMask(password ? password : L"");
    clientId = id ? id : L"";
    ServerEntry server = GetDefaultServer(GetCurrentServerIndex());
    m_transport.SetupHttpW(m_transportSocket, server.host.c_str(), server.port);
}

void CTSClientSession::SetupProxy(bool useProxy, const char* host, uint32_t port, const char* credentials) {
    viaProxy = useProxy && host && *host;
    if (viaProxy) {
        connectHost = host;
        connectPort = port;
    }
    m_transport.SetProxy(useProxy, host, port, credentials);
}

int CTSClientSession::Connect() {
    CloseSocket();
    if (GetDefaultServer(0).host.empty() || !m_config.FindSecret(kSessionAccountId))
        return RC_CONNECT_FAILED;
    ApplyProxySettings();
    int rc = RC_CONNECT_FAILED;
    for (int attempt = 0; attempt < kConnectAttempts; ++attempt) {
        if (viaProxy) {
            rc = m_socket.Connect(connectHost.c_str(), uint16_t(connectPort));
        } else {
            ServerEntry server = GetDefaultServer(GetCurrentServerIndex());
            rc = m_socket.ConnectW(server.host.c_str(), uint16_t(server.port));
        }
        // A cancelled wait says nothing about the server: stay with it.
        if (rc == 0 || IsSocketWaitCancelled())
            break;
        SetCurrentServerIndex(GetCurrentServerIndex() + 1);
    }
    if (rc != 0)
        return rc;
    m_transportSocket = m_socket.GetSocket();
    m_transport.SetSocket(m_transportSocket);
    return SetSocketTimeouts(m_socket.GetSocket(), timeoutMs);
}

int CTSClientSession::ReceiveReply(TSRetMsg& reply, int expectedCommand) {
    int kind = 0;
    m_lastReply.clear();
    m_lastReply.reserve(kReplyStartRoom);
    if (int rc = m_transport.Receive(kind, m_lastReply))
        return rc;
    if (kind == kTransportRawXml) {
        if (int rc = m_transport.Wrapper().Unwrap(m_lastReply))
            return rc;
    }
    CXmlDoc doc;
    if (int rc = ParseMessage(m_lastReply, doc))
        return rc;
    if (GetMessageCommandId(doc) != kCmdReturn)
        return RC_CMD_NOT_MATCH;
    if (int rc = reply.Read(*doc.Root()))
        return rc;
    if (CommandIdFromName(reply.answeredCommand) != expectedCommand)
        return RC_CMD_NOT_MATCH;
    return reply.result;
}

int CTSClientSession::SendRequest(const CXMLMsgCmd& request) {
    CXMLWriter writer;
    if (int rc = request.Write(writer))
        return rc;
    std::string payload(writer.Output().Data(), writer.Output().Length());
    return m_transport.Send(int(transportKind), payload);
}

int CTSClientSession::Exchange(const CXMLMsgCmd& request, TSRetMsg& reply, int command) {
    if (int rc = SendRequest(request))
        return rc;
    return ReceiveReply(reply, command);
}

int CTSClientSession::Login(std::wstring& message) {
    TSMsgCmdLogin request;
    request.protocolVersion = kProtocolVersion;
    request.user = userName;
    request.password = passwordMask;
    request.client = clientId;
    if (int rc = SendRequest(request)) {
        loggedIn = false;
        return rc;
    }
    TSMsgRetLogin reply;
    int rc = ReceiveReply(reply, kCmdLogin);
    if (rc == 0)
        loggedIn = true;
    message = reply.message;
    return rc;
}

int CTSClientSession::LoginAs(const wchar_t* user, const wchar_t* password, std::wstring& message) {
    userName = user ? user : L"";
    passwordMask = MakePasswordMask(password ? password : L"");
    return Login(message);
}

int CTSClientSession::Search(const wchar_t* artist, const wchar_t* title, bool lyrics, int page,
                             TSMsgRetSearch& reply) {
    reply.message.clear();
    TSMsgCmdSearch request;
    request.fileType = FileTypeFromName(FileTypeOf(lyrics));
    request.artist = artist ? artist : L"";
    request.title = title ? title : L"";
    request.requestPage = page;
    request.protocolVersion = kProtocolVersion;
    request.client = clientId;
    request.clientEncoding = SystemEncodingName();
    return Exchange(request, reply, kCmdSearch);
}

int CTSClientSession::CanUpload(const wchar_t* artist, const wchar_t* album, const wchar_t* title,
                                const wchar_t* path, bool lyrics, std::vector<TSFileInfo>& results) {
    if (GetCurrentServerIndex() != 0) {
        SetCurrentServerIndex(0);
        return RC_CONNECT_FAILED;
    }
    TSMsgCmdCanUpload request;
    request.clientEncoding = SystemEncodingName();
    request.fileType = FileTypeFromName(FileTypeOf(lyrics));
    request.title = title ? title : L"";
    request.album = album ? album : L"";
    request.artist = artist ? artist : L"";
    request.fileName = GetFileName(path);
    request.md5 = FileMd5(path);
    TSMsgRetSearch reply;
    int rc = Exchange(request, reply, kCmdCanUpload);
    results = reply.results;
    return rc;
}

int CTSClientSession::Upload(const wchar_t* artist, const wchar_t* album, const wchar_t* title,
                             const wchar_t* comment, const wchar_t* encodingName, int timeLength,
                             const wchar_t* path, bool lyrics, std::vector<TSFileInfo>& results) {
    if (GetCurrentServerIndex() != 0) {
        SetCurrentServerIndex(0);
        return RC_CONNECT_FAILED;
    }
    if (!FileExists(path))
        return RC_FILE_NOT_EXIST;
    CTextBufA bytes;
    if (!ReadFileToBuffer(path, bytes))
        return RC_OPEN_FILE_FAILED;
    CTextBufA base64;
    Base64Encode(bytes.Data(), bytes.Length(), base64, true, true);
    TSMsgCmdUpload request;
    request.clientEncoding = SystemEncodingName();
    if (loggedIn)
        request.userName = userName;
    request.fileType = FileTypeFromName(FileTypeOf(lyrics));
    request.title = title ? title : L"";
    request.album = album ? album : L"";
    request.artist = artist ? artist : L"";
    request.comment = comment ? comment : L"";
    request.encoding = encodingName ? encodingName : L"";
    request.timeLength = timeLength;
    request.fileName = GetFileName(path);
    request.md5 = FileMd5(path);
    request.fileDataBase64 =
        MultiByteToWideStr(std::string_view(base64.Data(), base64.Length()), kEncodingUtf8);
    TSMsgRetSearch reply;
    int rc = Exchange(request, reply, kCmdUpload);
    results = reply.results;
    return rc;
}
