// The socket calls of the HTTP messages and the transport: what is received comes from the peer; nothing is
// sent.

#include "MPShared/online/server_transport.h"
#include "fuzz_peer.h"

#include <algorithm>
#include <cstring>

FuzzPeer g_fuzzPeer;

size_t FuzzPeer::Take(void* buffer, size_t size) {
    size_t count = std::min({size, piece, bytes.size()});
    if (count)
        std::memcpy(buffer, bytes.data(), count);
    bytes.remove_prefix(count);
    return count;
}

int CHttpProtocol::Send(std::string_view) const {
    return 0;
}

int CHttpProtocol::Recv(char* buffer, size_t size, size_t& count) const {
    count = g_fuzzPeer.Take(buffer, size);
    return 0;
}

int CSocketStream::Receive(void* buffer, size_t size, size_t& count) {
    count = g_fuzzPeer.Take(buffer, size);
    return 0;
}

int CSocketStream::SendAll(const void*, size_t) {
    return 0;
}
