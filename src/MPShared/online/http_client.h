#pragma once

// Fetches one resource with an HTTP GET, directly or through an HTTP proxy. One client serves a
// sequence of attempts: set it up once, then connect, send and receive as often as needed.

#include <cstdint>
#include <string>

#include "MPShared/online/client_com.h"
#include "MPShared/online/http_protocol.h"
#include "base/text_buf.h"

// The largest body a download takes; a larger one is refused with 4.
constexpr uint32_t kMaxHttpDownload = 1024000;

class CHttpClient {
public:
    CHttpClient();
    virtual ~CHttpClient() = default;
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    void SetUserAgent(const wchar_t* userAgent);
    // A GET of path on host:port with the given referer (the line is sent even when it is empty), on a
    // direct connection until SetProxy says otherwise.
    void SetRequest(const wchar_t* host, const wchar_t* path, const wchar_t* referer, uint32_t port);
    // With use set and a host, connects to the proxy and asks it for the absolute target; credentials
    // are the Base64 text for Basic authorisation. Otherwise connects to the server.
    void SetProxy(bool use, const char* proxyHost, uint32_t proxyPort, const char* credentials);

    // Closes an open socket first; 10-second send and receive time-outs.
    int Connect();
    int SendRequest();
    // Any status is a success here; the caller judges it.
    int ReceiveResponse(uint32_t& status, CTextBufA& body);
    void Close();

    const CHttpReturnProtocol& GetResponse() const { return m_response; }

private:
    CClientCom m_com;
    CHttpRequestProtocol m_request;
    CHttpReturnProtocol m_response;
    HttpSocket m_socket = 0;
    std::string m_serverHost;
    uint32_t m_serverPort = 80;
    std::string m_connectHost;
    uint32_t m_connectPort = 80;
    std::string m_userAgent;
};
