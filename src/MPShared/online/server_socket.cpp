#include "MPShared/online/client_com.h"
#include "MPShared/online/server_transport.h"

// Apart from the transport, which stays free of the system's headers.

int CSocketStream::Receive(void* buffer, size_t size, size_t& count) {
    return SocketRecv(SOCKET(socket), buffer, size, count);
}

int CSocketStream::SendAll(const void* buffer, size_t size) {
    return SocketSendAll(SOCKET(socket), buffer, size);
}
