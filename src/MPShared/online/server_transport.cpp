#include "MPShared/online/server_transport.h"

#include "base/encoding.h"
#include "base/log.h"
#include "base/result_codes.h"
#include "base/xml.h"
#include "MPShared/online/server_messages.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kMinimumPeek = 4;
constexpr size_t kInitialCapacity = 256;
constexpr char kMessagePath[] = "/searchlyrics.htm";

// The prefix in capitals.
bool StartsWithNoCase(std::string_view bytes, std::string_view prefix) {
    if (bytes.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(bytes[i])) != prefix[i])
            return false;
    return true;
}

std::span<const uint8_t> AsBytes(const std::string& buffer) {
    return {reinterpret_cast<const uint8_t*>(buffer.data()), buffer.size()};
}

} // namespace

void CMGCPCom::SetStream(IByteStream* stream, const HttpSocket* socket) {
    m_stream = stream;
    m_httpReadable = socket != nullptr;
    m_request.SetSocket(socket);
    m_response.SetSocket(socket);
}

int CMGCPCom::ReceiveHttp(CHttpProtocol& message, std::string& buffer, size_t maximum) {
    if (!m_httpReadable)
        return RC_HTTP_UNKNOWN_PROTOCOL;
    message.SetInitialData(buffer.data(), buffer.size());
    buffer.clear();
    if (int rc = message.ReceiveHeader(true))
        return rc;
    CTextBufA body;
    int rc = message.ReceiveBody(body, uint32_t(maximum));
    if (rc == 0 && body.Length() > 0)
        buffer.assign(body.Data(), size_t(body.Length()));
    return rc;
}

int CMGCPCom::ReceiveSome(std::string& buffer, size_t room) {
    if (!m_stream)
        return RC_NOT_CONNECTED;
    size_t old = buffer.size();
    buffer.resize(old + room);
    size_t count = 0;
    int rc = m_stream->Receive(buffer.data() + old, room, count);
    buffer.resize(old + (rc == 0 ? std::min(count, room) : 0));
    if (rc != 0)
        return rc;
    return count == 0 ? RC_PACKET_INCOMPLETE : RC_SUCCEED;
}

int CMGCPCom::ReceiveAny(int& kind, std::string& buffer, size_t maximum, bool* ownClient) {
    kind = kTransportNone;
    if (ownClient)
        *ownClient = false;
    buffer.swap(m_carryOver);
    m_carryOver.clear();
    // A first read may bring a single byte: keep reading until the message can be classified.
    while (buffer.size() < kMinimumPeek) {
        int rc = ReceiveSome(buffer, kInitialCapacity - 1 - buffer.size());
        if (rc == RC_PACKET_INCOMPLETE)
            return RC_BAD_MESSAGE;
        if (rc != 0)
            return rc;
    }
    if (StartsWithNoCase(buffer, "POST")) {
        int rc = ReceiveHttp(m_request, buffer, maximum);
        if (ownClient) {
            const char* agent = m_request.GetField(kHttpReqUserAgent);
            *ownClient = agent && StartsWithNoCase(agent, "TUNESTRAND");
        }
        kind = kTransportHttpPost;
        return rc;
    }
    if (StartsWithNoCase(buffer, "HTTP")) {
        kind = kTransportHttpResponse;
        return ReceiveHttp(m_response, buffer, maximum);
    }
    if (StartsWithNoCase(buffer, "GET")) {
        int rc = ReceiveHttp(m_request, buffer, maximum);
        if (rc != RC_HTTP_GET_NO_DATA)
            return rc == 0 ? RC_HTTP_INVALID_REQUEST : rc;
        kind = kTransportHttpGet;
        return RC_SUCCEED;
    }
    return ReceiveRawFrame(kind, buffer, maximum);
}

int CMGCPCom::ReceiveRawFrame(int& kind, std::string& buffer, size_t maximum) {
    size_t window = std::min(kInitialCapacity - 1, maximum);
    std::optional<RawFrameHeader> header;
    for (;;) {
        if (!header && buffer.size() >= kRawFrameHeaderSize) {
            RawFrameHeader parsed = ParseRawFrameHeader(AsBytes(buffer));
            if (parsed.status == RawFrameHeader::kBadLength) {
                buffer.clear();
                TS_LOG(kLogError, L"INVALID MSG!! Length: %d Invalid! CMGCPCom::OnRecieve(), Drop it!",
                       int(parsed.length));
                return RC_BAD_MESSAGE;
            }
            buffer.erase(0, kRawFrameHeaderSize);
            header = std::move(parsed);
        }
        // A frame that came whole with the first read is still held to the maximum.
        if (header && size_t(header->length) > maximum)
            return RC_INSUFFICIENT_BUFFER;
        if (header && buffer.size() >= size_t(header->length)) {
            m_carryOver.assign(buffer, size_t(header->length));
            buffer.resize(size_t(header->length));
            kind = header->tag == "XML" ? kTransportRawXml : kTransportNone;
            return RC_SUCCEED;
        }
        if (window <= buffer.size() + kReceiveWindowStep) {
            if (window >= maximum)
                return RC_INSUFFICIENT_BUFFER;
            window = std::min(window + kReceiveWindowStep, maximum);
        }
        if (int rc = ReceiveSome(buffer, window - buffer.size()))
            return rc;
    }
}

void CTSProtocol::SetStream(IByteStream* stream) {
    m_stream = stream;
    m_receiver.SetStream(stream);
}

int CTSProtocol::SetupHttp(HttpSocket socket, const char* host, uint32_t port) {
    SetSocket(socket);
    m_sendRequest.SetHost(host, port);
    m_sendRequest.SetMethod(kHttpPost);
    m_sendRequest.SetPath(kMessagePath);
    m_sendRequest.SetMask(kHttpReqHost | kHttpReqContentLength | kHttpReqUserAgent);
    m_sendRequest.SetField(kHttpReqUserAgent, "Tunestrand");
    m_sendResponse.SetMask(kHttpRetServer | kHttpRetConnection | kHttpRetContentLength);
    m_sendResponse.SetServer("Tunestrand Server/1.1");
    m_sendResponse.SetConnection("close");
    return RC_SUCCEED;
}

int CTSProtocol::SetupHttpW(HttpSocket socket, const wchar_t* host, uint32_t port) {
    std::string narrow = WideToMultiByteStr(host ? host : L"", 0);
    return SetupHttp(socket, narrow.c_str(), port);
}

void CTSProtocol::SetSocket(HttpSocket socket) {
    m_socket = socket;
    m_socketStream.socket = socket;
    m_stream = &m_socketStream;
    m_receiver.SetStream(&m_socketStream, &m_socket);
    m_sendRequest.SetSocket(&m_socket);
    m_sendResponse.SetSocket(&m_socket);
}

void CTSProtocol::SetProxy(bool useProxy, const char*, uint32_t, const char* credentials) {
    m_sendRequest.SetProxy(useProxy, credentials);
}

int CTSProtocol::Send(int kind, std::string& payload) {
    if (int rc = m_wrapper.Wrap(payload))
        return rc;
    CHttpProtocol* http = nullptr;
    if (kind == kTransportHttpPost) {
        m_sendRequest.SetContentLength(int32_t(payload.size()));
        http = &m_sendRequest;
    } else if (kind == kTransportHttpResponse) {
        m_sendResponse.SetContentLength(uint32_t(payload.size()));
        http = &m_sendResponse;
    }
    if (!http)
        return SendRawFrame("XML", payload);
    if (!m_socket)
        return RC_NOT_CONNECTED;
    if (int rc = http->SendHeader())
        return rc;
    return http->SendBody(payload.data(), payload.size());
}

int CTSProtocol::SendRawFrame(std::string_view tag, const std::string& payload) {
    if (!m_stream)
        return RC_NOT_CONNECTED;
    std::optional<std::string> frame = MakeRawFrame(tag, AsBytes(payload));
    if (!frame)
        return RC_INSUFFICIENT_BUFFER;
    // Header and payload in one piece; a partial send is continued, never taken for the whole.
    return m_stream->SendAll(frame->data(), frame->size());
}

int CTSProtocol::Receive(int& kind, std::string& buffer, bool* ownClient) {
    if (int rc = m_receiver.ReceiveAny(kind, buffer, kReceiveMaximum, ownClient))
        return rc;
    bool reply = kind == kTransportHttpResponse ||
                 (kind == kTransportHttpPost && m_receiver.Request().GetPath() == kMessagePath);
    if (!reply)
        return RC_SUCCEED;
    kind = kTransportUnwrapped;
    return m_wrapper.Unwrap(buffer);
}

int ParseMessage(const std::string& buffer, CXmlDoc& doc) {
    return doc.LoadBuffer(buffer.data(), buffer.size()) ? RC_SUCCEED : RC_PARSE_XML_FAILED;
}

int GetMessageCommandId(const CXmlDoc& doc) {
    return doc.Root() ? CommandIdFromName(doc.Root()->name) : 0;
}
