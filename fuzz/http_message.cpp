// HTTP requests and responses received from any bytes: header up to its blank line, fields, and a body
// by length, to the end or chunked, with messages following one another on one connection. The bytes
// arrive in pieces of a size the first byte chooses. Results are the documented codes; a body never
// passes its maximum.

#include "MPShared/online/http_protocol.h"
#include "base/result_codes.h"
#include "stand_ins/fuzz_peer.h"
#include "check.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void CheckResult(int rc) {
    Check(rc == 0 || rc == RC_INSUFFICIENT_BUFFER ||
          (rc >= RC_HTTP_INVALID_REQUEST && rc <= RC_HTTP_INCOMPLETE_BODY));
}

template <class Message>
void ReceiveMessages(Message& message, uint32_t maximum) {
    for (int i = 0; i < 3; ++i) {
        int rc = message.ReceiveHeader(true);
        CheckResult(rc);
        Check(message.GetHeaderEnd() <= kMaxHttpHeader);
        if (rc)
            return;
        CTextBufA body;
        rc = message.ReceiveBody(body, maximum);
        CheckResult(rc);
        Check(body.Length() <= maximum);
        if (rc)
            return;
        message.SetInitialData(nullptr, 0);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t switches = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const size_t pieces[] = {1, 3, 7, 64, 4096};
    const uint32_t maximum = (switches & 8) ? 16 : 1 << 20;
    const HttpSocket socket = 1;

    g_fuzzPeer = {bytes, pieces[(switches >> 4) % 5]};
    CHttpReturnProtocol response;
    response.SetSocket(&socket);
    ReceiveMessages(response, maximum);
    Check(response.GetReason().size() <= 127);

    g_fuzzPeer = {bytes, pieces[(switches >> 4) % 5]};
    CHttpRequestProtocol request;
    request.SetSocket(&socket);
    ReceiveMessages(request, maximum);

    uint32_t available = uint32_t(bytes.size());
    int32_t chunk = 0;
    const char* next = ParseChunkSize(bytes.data(), available, chunk);
    Check(next >= bytes.data() && next <= bytes.data() + bytes.size() && chunk >= -2);
    return 0;
}
