#include "MPShared/online/http_client.h"

#include "base/encoding.h"

namespace {

constexpr uint32_t kTimeoutMs = 10000;

// Texts go on the wire in the system code page.
std::string ToSystemText(const wchar_t* text) {
    CTextBufA buffer;
    if (!text || !WideToMultiByteBuf(text, -1, buffer, 0))
        return {};
    return std::string(buffer.View().substr(0, buffer.View().find('\0')));
}

} // namespace

CHttpClient::CHttpClient() {
    m_request.SetSocket(&m_socket);
    m_response.SetSocket(&m_socket);
}

void CHttpClient::SetUserAgent(const wchar_t* userAgent) {
    m_userAgent = ToSystemText(userAgent);
}

void CHttpClient::SetRequest(const wchar_t* host, const wchar_t* path, const wchar_t* referer,
                             uint32_t port) {
    m_serverHost = ToSystemText(host);
    m_serverPort = port;
    m_request.SetSocket(&m_socket);
    m_response.SetSocket(&m_socket);

    m_request.SetHost(m_serverHost.c_str(), port);
    m_request.SetMethod(kHttpGet);
    m_request.SetPath(ToSystemText(path).c_str());
    m_request.SetVersion(1);
    m_request.SetMask(kHttpReqHost | kHttpReqAccept | kHttpReqReferer | kHttpReqUserAgent |
                      kHttpReqConnection | kHttpReqPragma | kHttpReqCacheControl);
    m_request.SetField(kHttpReqAccept, "*/*");
    m_request.SetField(kHttpReqReferer, ToSystemText(referer).c_str());
    m_request.SetField(kHttpReqUserAgent, m_userAgent.c_str());
    m_request.SetField(kHttpReqConnection, "close");
    m_request.SetField(kHttpReqPragma, "no-cache");
    m_request.SetField(kHttpReqCacheControl, "no-cache");

    m_response.SetMask(kHttpRetServer | kHttpRetConnection | kHttpRetContentLength);
    m_response.SetServer("Tunestrand Server/1.1");
    m_response.SetConnection("close");

    m_connectHost = m_serverHost;
    m_connectPort = m_serverPort;
}

void CHttpClient::SetProxy(bool use, const char* proxyHost, uint32_t proxyPort, const char* credentials) {
    if (use && proxyHost && *proxyHost) {
        m_connectHost = proxyHost;
        m_connectPort = proxyPort;
        m_request.SetProxy(true, credentials);
    } else {
        m_connectHost = m_serverHost;
        m_connectPort = m_serverPort;
    }
}

int CHttpClient::Connect() {
    Close();
    if (int error = m_com.Connect(m_connectHost.c_str(), static_cast<uint16_t>(m_connectPort)))
        return error;
    m_socket = m_com.GetSocket();
    return SetSocketTimeouts(m_socket, kTimeoutMs);
}

int CHttpClient::SendRequest() {
    return m_request.SendHeader();
}

int CHttpClient::ReceiveResponse(uint32_t& status, CTextBufA& body) {
    body.Clear();
    m_response.SetInitialData(nullptr, 0);
    if (int error = m_response.ReceiveHeader(true))
        return error;
    if (int error = m_response.ReceiveBody(body, kMaxHttpDownload))
        return error;
    status = m_response.GetStatus();
    return 0;
}

void CHttpClient::Close() {
    m_com.Close();
    m_socket = 0;
}
