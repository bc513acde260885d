// What arrives from the lyrics server, from any bytes: raw frames (with bytes beyond one kept for the
// next), HTTP posts and responses, then the packet wrapper's unwrapping and the message parse. The
// first byte chooses the receive pieces, the maximum and the wrapper's configuration. Results are the
// documented codes; a payload that unwraps wraps and unwraps to itself.

#include "MPShared/online/server_transport.h"
#include "base/result_codes.h"
#include "base/xml.h"
#include "stand_ins/fuzz_peer.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

class CPeerStream : public IByteStream {
public:
    int Receive(void* buffer, size_t size, size_t& count) override {
        count = g_fuzzPeer.Take(buffer, size);
        return 0;
    }
    int SendAll(const void*, size_t) override { return 0; }
};

bool IsReceiveResult(int rc) {
    return rc == 0 || rc == RC_INSUFFICIENT_BUFFER || rc == RC_BAD_MESSAGE || rc == RC_PACKET_INCOMPLETE ||
           (rc >= RC_HTTP_INVALID_REQUEST && rc <= RC_HTTP_INCOMPLETE_BODY);
}

void CheckUnwrap(CPacketWrapperConfig& config, std::string& buffer) {
    CTSPacketWrapper wrapper(config);
    const std::string received = buffer;
    int rc = wrapper.Unwrap(buffer);
    Check(rc == 0 || rc == RC_BAD_MESSAGE || rc == RC_XML_PACKET_DISABLED || rc == RC_INVALID_SIGNATURE ||
          rc == RC_INVALID_PACKAGE_VERSION);
    if (rc != 0 || buffer.empty())
        return;
    Check(buffer.size() <= received.size());
    CXmlDoc doc;
    if (ParseMessage(buffer, doc) == 0)
        GetMessageCommandId(doc);

    CTSPacketWrapper again(config);
    again.accountId = 4;
    again.version = kPacketVersion2;
    std::string payload = buffer;
    Check(again.Wrap(payload) == 0);
    Check(again.Unwrap(payload) == 0 && payload == buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    const size_t pieces[] = {1, 5, 300, 70000};
    const size_t maximum = (switches & 4) ? 64 : kReceiveMaximum;
    g_fuzzPeer = {{reinterpret_cast<const char*>(data + 1), size - 1}, pieces[switches % 4]};

    CPacketWrapperConfig config;
    config.SetAccountSecret(4, "0123456789");
    config.acceptPlain = switches & 8;
    config.answerInKind = switches & 16;

    CPeerStream stream;
    const HttpSocket socket = 1;
    CMGCPCom receiver;
    receiver.SetStream(&stream, &socket);
    for (int i = 0; i < 4; ++i) {
        int kind = -1;
        bool own = true;
        std::string buffer;
        int rc = receiver.ReceiveAny(kind, buffer, maximum, &own);
        Check(IsReceiveResult(rc));
        if (rc != 0)
            break;
        Check(buffer.size() <= maximum);
        if (kind == kTransportHttpPost || kind == kTransportHttpResponse || kind == kTransportRawXml)
            CheckUnwrap(config, buffer);
    }
    return 0;
}
