#include "MPShared/online/server_transport.h"

#include "base/log.h"
#include "base/result_codes.h"
#include "base/xml.h"
#include "MPShared/online/server_messages.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr size_t kMinimumPeek = 4;
constexpr size_t kInitialCapacity = 256;

bool StartsWithNoCase(const std::string& bytes, std::string_view prefix) {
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
    if (StartsWithNoCase(buffer, "POST") || StartsWithNoCase(buffer, "HTTP") ||
        StartsWithNoCase(buffer, "GET"))
        return RC_HTTP_UNKNOWN_PROTOCOL;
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

int CTSProtocol::Send(int kind, std::string& payload) {
    if (int rc = m_wrapper.Wrap(payload))
        return rc;
    if (kind == kTransportHttpPost || kind == kTransportHttpResponse)
        return RC_HTTP_UNKNOWN_PROTOCOL;
    return SendRawFrame("XML", payload);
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
    return m_receiver.ReceiveAny(kind, buffer, kReceiveMaximum, ownClient);
}

int ParseMessage(const std::string& buffer, CXmlDoc& doc) {
    return doc.LoadBuffer(buffer.data(), buffer.size()) ? RC_SUCCEED : RC_PARSE_XML_FAILED;
}

int GetMessageCommandId(const CXmlDoc& doc) {
    return doc.Root() ? CommandIdFromName(doc.Root()->name) : 0;
}
