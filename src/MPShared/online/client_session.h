#pragma once

// The client's side of the lyrics server: one connection per exchange (the caller connects, runs one
// exchange and closes), the two servers with fail-over between them, the proxy settings, and the
// login, search, can-upload and upload exchanges.
//
// No server or secret is built in: section "online" of install.ini names "SearchServer" and
// "WebServer" (host with an optional ":port") and "AccountSecret". Without a server or a secret
// nothing is looked up or connected.

#include "MPShared/online/client_com.h"
#include "MPShared/online/server_messages.h"
#include "MPShared/online/server_transport.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ServerEntry {
    std::wstring host;
    uint32_t port = 0;
};

constexpr uint32_t kSearchServerPort = 80;
constexpr uint32_t kWebServerPort = 1212;
constexpr uint32_t kSessionAccountId = 4;
constexpr uint32_t kSessionTimeoutMs = 10000;

// The two servers, read from install.ini at the first Init; with the brand flag 0 the web server comes
// first. A copy: sessions on other threads may fill the table.
ServerEntry GetDefaultServer(int index);
// Forgets the table, so that the next Init reads install.ini again.
void ResetDefaultServers();
// Shared by every session: a failed connection moves it to the other entry.
int GetCurrentServerIndex();
void SetCurrentServerIndex(int index);

// 16 upper-case hexadecimal digits of the MD5 of the password in the system code page (bytes 4-11).
std::wstring MakePasswordMask(const std::wstring& password);
// A server and a secret are set in install.ini; without them nothing is connected.
bool IsLyricsServerConfigured();
// From the settings store's default section; true when a proxy is to be used and a server is set.
bool LoadProxySettings(std::wstring& server, int& port);
// "Base64ProxyUserPass" unprotected for this user (a value that does not unprotect as it stands), on
// one line.
std::string GetProxyCredentials();
// Secrets in the settings store: Base64 of the text protected for the current user. Unprotecting gives
// a value that does not unprotect as it stands (written in the clear by older versions); protecting
// gives empty text when the system refuses.
std::string ProtectForUser(std::string_view text);
std::string UnprotectForUser(const std::string& stored);
// False, with no bytes, when the value does not decode and unprotect.
bool TryUnprotectForUser(const std::string& stored, std::string& bytes);

class CTSClientSession {
public:
    explicit CTSClientSession(CPacketWrapperConfig& config = CPacketWrapperConfig::GetInstance());
    virtual ~CTSClientSession();
    CTSClientSession(const CTSClientSession&) = delete;
    CTSClientSession& operator=(const CTSClientSession&) = delete;

    // Servers, stored login, proxy and the packet wrapper's account. Always 0.
    int Init(const wchar_t* clientId);
    // 0, 16 when no server or no secret is configured, or the last attempt's Winsock error.
    int Connect();
    // The exchanges: a send or receive failure, 1053 for a reply to another command, 1054 from the
    // reads, else the server's result.
    int Login(std::wstring& message);
    int LoginAs(const wchar_t* user, const wchar_t* password, std::wstring& message);
    int Search(const wchar_t* artist, const wchar_t* title, bool lyrics, int page, TSMsgRetSearch& reply);
    // Only to the first server: 16 (and the first server made current) while the second is current.
    int CanUpload(const wchar_t* artist, const wchar_t* album, const wchar_t* title, const wchar_t* path,
                  bool lyrics, std::vector<TSFileInfo>& results);
    // Also 9 for a missing file, 35 for one that cannot be read.
    int Upload(const wchar_t* artist, const wchar_t* album, const wchar_t* title, const wchar_t* comment,
               const wchar_t* encodingName, int timeLength, const wchar_t* path, bool lyrics,
               std::vector<TSFileInfo>& results);

    // Stores the user, the mask of the password and the client id, and aims the HTTP form at the
    // current server.
    void SetCredentials(const wchar_t* user, const wchar_t* password, const wchar_t* clientId);
    void SetupProxy(bool useProxy, const char* host, uint32_t port, const char* credentials);
    int ReceiveReply(TSRetMsg& reply, int expectedCommand);

    CClientCom& Socket() { return m_socket; }
    // Closes the connection after an exchange.
    void CloseSocket();
    CTSProtocol& Transport() { return m_transport; }
    // The last reply's bytes, unwrapped but not parsed.
    const std::string& LastReply() const { return m_lastReply; }

    std::wstring userName;
    std::wstring passwordMask;
    std::wstring clientId;
    bool loggedIn = false;
    uint32_t transportKind = kTransportRawXml;
    std::string connectHost;
    uint32_t connectPort = 80;
    bool viaProxy = false;
    // Send and receive time-out of every connection.
    uint32_t timeoutMs = kSessionTimeoutMs;

private:
    void ApplyProxySettings();
    int SendRequest(const CXMLMsgCmd& request);
    int Exchange(const CXMLMsgCmd& request, TSRetMsg& reply, int command);

    CPacketWrapperConfig& m_config;
    CClientCom m_socket;
    CTSProtocol m_transport;
    HttpSocket m_transportSocket = 0;
    std::string m_lastReply;
};
