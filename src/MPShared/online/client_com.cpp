#include "MPShared/online/client_com.h"

#include <ws2tcpip.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>

#include "base/encoding.h"
#include "base/log.h"

namespace {

// Connection failures name the network layer, not the file that noticed them.
#define NET_LOG(format, ...) LogWrite(kLogError, L"NetServer", __LINE__, format __VA_OPT__(, ) __VA_ARGS__)

// Owns a socket until it is handed over.
class SocketOwner {
public:
    explicit SocketOwner(SOCKET socket) : m_socket(socket) {}
    ~SocketOwner() {
        if (m_socket != INVALID_SOCKET)
            closesocket(m_socket);
    }
    SocketOwner(const SocketOwner&) = delete;
    SocketOwner& operator=(const SocketOwner&) = delete;
    SOCKET Get() const { return m_socket; }
    SOCKET Release() { return std::exchange(m_socket, INVALID_SOCKET); }

private:
    SOCKET m_socket;
};

// One call moves at most this much, so that the size fits send's and recv's int.
int ClampSize(size_t size) {
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

} // namespace

CClientCom::~CClientCom() {
    Close();
}

int CClientCom::Connect(const char* host, uint16_t port) {
    const hostent* entry = gethostbyname(host ? host : "");
    if (!entry || entry->h_addrtype != AF_INET || !entry->h_addr_list || !entry->h_addr_list[0]) {
        int error = WSAGetLastError();
        if (error == 0)
            error = WSAHOST_NOT_FOUND;
        NET_LOG(L"gethostbyname() FAILED! LastError: %d", error);
        return error;
    }
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    std::memcpy(&address.sin_addr, entry->h_addr_list[0], sizeof(address.sin_addr));

    SocketOwner socket(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (socket.Get() == INVALID_SOCKET) {
        int error = WSAGetLastError();
        NET_LOG(L"socket() FAILED! LastError: %d", error);
        return error;
    }
    if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == SOCKET_ERROR) {
        int error = WSAGetLastError();
        NET_LOG(L"connect() FAILED! LastError: %d", error);
        return error;
    }
    // Closing waits at most this long for unsent data.
    linger option = {1, 20};
    setsockopt(socket.Get(), SOL_SOCKET, SO_LINGER, reinterpret_cast<const char*>(&option), sizeof(option));
    m_socket = socket.Release();
    return 0;
}

int CClientCom::ConnectW(const wchar_t* host, uint16_t port) {
    char name[129];
    WideToMultiByteEnc(host ? host : L"", -1, name, 0);
    return Connect(name, port);
}

void CClientCom::Close() {
    if (m_socket != 0)
        closesocket(m_socket);
    m_socket = 0;
}

int SetSocketTimeouts(SOCKET socket, uint32_t milliseconds) {
    const DWORD value = milliseconds;
    for (int option : {SO_SNDTIMEO, SO_RCVTIMEO}) {
        if (setsockopt(socket, SOL_SOCKET, option, reinterpret_cast<const char*>(&value), sizeof(value)) ==
            SOCKET_ERROR)
            return WSAGetLastError();
    }
    return 0;
}

int SocketRecv(SOCKET socket, void* buffer, size_t size, size_t& count) {
    count = 0;
    int n = recv(socket, static_cast<char*>(buffer), ClampSize(size), 0);
    if (n == SOCKET_ERROR)
        return WSAGetLastError();
    count = static_cast<size_t>(n);
    return 0;
}

int SocketSend(SOCKET socket, const void* buffer, size_t size, size_t& count) {
    count = 0;
    int n = send(socket, static_cast<const char*>(buffer), ClampSize(size), 0);
    if (n == SOCKET_ERROR)
        return WSAGetLastError();
    count = static_cast<size_t>(n);
    return 0;
}

int SocketSendAll(SOCKET socket, const void* buffer, size_t size) {
    const char* p = static_cast<const char*>(buffer);
    while (size > 0) {
        size_t count = 0;
        if (int error = SocketSend(socket, p, size, count))
            return error;
        // A send that takes nothing without an error would loop for ever.
        if (count == 0)
            return WSAECONNRESET;
        p += count;
        size -= count;
    }
    return 0;
}
