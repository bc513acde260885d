#pragma once

// Carries one lyrics server message per exchange over a connected stream: wraps and frames what goes
// out; reads, classifies and (for replies) unwraps what comes in. Every length that arrives is checked
// before it is trusted. No windows.h: the bytes come through IByteStream.

#include "MPShared/online/http_protocol.h"
#include "MPShared/online/server_packet.h"

#include <cstddef>
#include <string>
#include <string_view>

class CXmlDoc;

// Kinds that Send is given and Receive reports.
enum TransportKind : int {
    kTransportNone = 0, // a raw frame with a tag other than "XML"
    kTransportRawXml = 1,
    kTransportHttpGet = 3,
    kTransportHttpPost = 4,
    kTransportUnwrapped = 5,
    kTransportHttpResponse = 6,
};

constexpr size_t kReceiveMaximum = 0x100000;
constexpr size_t kReceiveWindowStep = 20480;

// Where the transport's bytes come from and go: the session's socket, or a test's bytes.
class IByteStream {
public:
    virtual ~IByteStream() = default;
    // One receive of at most `size` bytes; count 0 with result 0: the peer closed.
    virtual int Receive(void* buffer, size_t size, size_t& count) = 0;
    // Everything or the first failure.
    virtual int SendAll(const void* buffer, size_t size) = 0;
};

// The session's socket as a byte stream.
class CSocketStream : public IByteStream {
public:
    int Receive(void* buffer, size_t size, size_t& count) override;
    int SendAll(const void* buffer, size_t size) override;

    HttpSocket socket = 0;
};

// The receive side: reads one message whole, keeping bytes beyond a raw frame for the next call.
class CMGCPCom {
public:
    // Raw frames come through the stream; HTTP messages through the socket that the handle points at
    // (null: none are read).
    void SetStream(IByteStream* stream, const HttpSocket* socket = nullptr);
    // 0, 4 (larger than the maximum), 7 (bad message), 18 (closed inside a frame), an HTTP result
    // (1000-1008) or the stream's error.
    int ReceiveAny(int& kind, std::string& buffer, size_t maximum, bool* ownClient = nullptr);
    const CHttpRequestProtocol& Request() const { return m_request; }

private:
    int ReceiveRawFrame(int& kind, std::string& buffer, size_t maximum);
    int ReceiveHttp(CHttpProtocol& message, std::string& buffer, size_t maximum);
    // Appends at most `room` bytes; 18 when the peer closed.
    int ReceiveSome(std::string& buffer, size_t room);

    IByteStream* m_stream = nullptr;
    std::string m_carryOver;
    CHttpRequestProtocol m_request;
    CHttpReturnProtocol m_response;
    bool m_httpReadable = false;
};

class CMsgProtocol {
public:
    virtual ~CMsgProtocol() = default;
};

class CTSProtocol : public CMsgProtocol {
public:
    explicit CTSProtocol(CPacketWrapperConfig& config = CPacketWrapperConfig::GetInstance())
        : m_wrapper(config) {}

    // Raw frames only, over a stream that outlives every call.
    void SetStream(IByteStream* stream);
    // Everything over the connected socket, with the HTTP form's request and response prepared. The
    // host is 8-bit text (the system code page for SetupHttpW). Always 0.
    int SetupHttp(HttpSocket socket, const char* host, uint32_t port);
    int SetupHttpW(HttpSocket socket, const wchar_t* host, uint32_t port);
    // A new connection of the same session.
    void SetSocket(HttpSocket socket);
    // Through a proxy the request names the whole target; credentials are Basic's Base64 text.
    void SetProxy(bool useProxy, const char* proxyHost, uint32_t proxyPort, const char* credentials);
    // Wraps the payload in place, then sends it: kind 4 as an HTTP POST, 6 as an HTTP response, any other
    // as a raw frame. 0, the wrapper's 7, or the first failure of a send.
    int Send(int kind, std::string& payload);
    // The next message, at most 1 MiB. HTTP responses and POSTs to "/searchlyrics.htm" come unwrapped as
    // kind 5 (the result is then Unwrap's); raw frames and other requests as they were sent.
    int Receive(int& kind, std::string& buffer, bool* ownClient = nullptr);
    int SendRawFrame(std::string_view tag, const std::string& payload);
    CTSPacketWrapper& Wrapper() { return m_wrapper; }

private:
    IByteStream* m_stream = nullptr;
    HttpSocket m_socket = 0;
    CSocketStream m_socketStream;
    CMGCPCom m_receiver;
    CHttpRequestProtocol m_sendRequest;
    CHttpReturnProtocol m_sendResponse;
    CTSPacketWrapper m_wrapper;
};

// 0, or 8 when the bytes are not one well-formed document for our XML reader.
int ParseMessage(const std::string& buffer, CXmlDoc& doc);
// The command id of the root element's name; 0 without a root.
int GetMessageCommandId(const CXmlDoc& doc);
