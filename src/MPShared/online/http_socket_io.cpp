// The socket side of the HTTP messages, kept apart so that their parsing needs no system headers.

#include "MPShared/online/client_com.h"
#include "MPShared/online/http_protocol.h"
#include "base/result_codes.h"

#include <type_traits>

static_assert(std::is_same_v<HttpSocket, SOCKET>);

int CHttpProtocol::Send(std::string_view bytes) const {
    if (!m_socket)
        return RC_NOT_CONNECTED;
    return SocketSendAll(*m_socket, bytes.data(), bytes.size());
}

int CHttpProtocol::Recv(char* buffer, size_t size, size_t& count) const {
    count = 0;
    if (!m_socket)
        return RC_NOT_CONNECTED;
    return SocketRecv(*m_socket, buffer, size, count);
}
