#pragma once

// Carries one lyrics server message per exchange over a connected stream: wraps and frames what goes
// out; reads, classifies and (for replies) unwraps what comes in. Every length that arrives is checked
// before it is trusted. No windows.h: the bytes come through IByteStream.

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

// The receive side: reads one message whole, keeping bytes beyond it for the next call.
class CMGCPCom {
public:
    void SetStream(IByteStream* stream) { m_stream = stream; }
    // 0, 4 (larger than the maximum), 7 (bad message), 18 (closed inside a frame), 1002 (an HTTP
    // message, which this transport does not read yet) or the stream's error.
    int ReceiveAny(int& kind, std::string& buffer, size_t maximum, bool* ownClient = nullptr);

private:
    int ReceiveRawFrame(int& kind, std::string& buffer, size_t maximum);
    // Appends at most `room` bytes; 18 when the peer closed.
    int ReceiveSome(std::string& buffer, size_t room);

    IByteStream* m_stream = nullptr;
    std::string m_carryOver;
};

class CMsgProtocol {
public:
    virtual ~CMsgProtocol() = default;
};

class CTSProtocol : public CMsgProtocol {
public:
    explicit CTSProtocol(CPacketWrapperConfig& config = CPacketWrapperConfig::GetInstance())
        : m_wrapper(config) {}

    // The stream is the session's and outlives every call.
    void SetStream(IByteStream* stream);
    // Wraps the payload in place, then sends it as a raw frame; 0, the wrapper's 7, or the stream's error.
    int Send(int kind, std::string& payload);
    // The next message, at most 1 MiB. Raw frames come as they were sent (still wrapped); the caller
    // unwraps them with Wrapper().
    int Receive(int& kind, std::string& buffer, bool* ownClient = nullptr);
    int SendRawFrame(std::string_view tag, const std::string& payload);
    CTSPacketWrapper& Wrapper() { return m_wrapper; }

private:
    IByteStream* m_stream = nullptr;
    CMGCPCom m_receiver;
    CTSPacketWrapper m_wrapper;
};

// 0, or 8 when the bytes are not one well-formed document for our XML reader.
int ParseMessage(const std::string& buffer, CXmlDoc& doc);
// The command id of the root element's name; 0 without a root.
int GetMessageCommandId(const CXmlDoc& doc);
