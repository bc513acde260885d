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

// The calling thread's cancel flag; a plain pointer, so nothing is destroyed at thread exit.
thread_local const std::atomic<bool>* t_cancelFlag = nullptr;

// How often a cancellable wait looks at its flag.
constexpr int kCancelSliceMs = 50;
// A cancellable connect gives up after about as long as the system's own connect would.
constexpr DWORD kConnectTimeoutMs = 21000;

// Waits until the socket can be read (or written), the thread's flag is set or timeoutMs (0: no limit)
// passes. 0 when ready, else WSAEINTR or WSAETIMEDOUT or the select error.
int WaitSocket(SOCKET socket, bool forWrite, DWORD timeoutMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        if (IsSocketWaitCancelled())
            return WSAEINTR;
        fd_set ready;
        FD_ZERO(&ready);
        FD_SET(socket, &ready);
        fd_set failed;
        FD_ZERO(&failed);
        FD_SET(socket, &failed);
        timeval slice = {0, kCancelSliceMs * 1000};
        const int n = select(0, forWrite ? nullptr : &ready, forWrite ? &ready : nullptr, &failed, &slice);
        if (n == SOCKET_ERROR)
            return WSAGetLastError();
        if (n > 0)
            return 0;
        if (timeoutMs != 0 && GetTickCount64() - start >= timeoutMs)
            return WSAETIMEDOUT;
    }
}

// The socket's SO_RCVTIMEO or SO_SNDTIMEO; 0 when none is set.
DWORD SocketTimeout(SOCKET socket, int option) {
    DWORD value = 0;
    int size = sizeof(value);
    if (getsockopt(socket, SOL_SOCKET, option, reinterpret_cast<char*>(&value), &size) == SOCKET_ERROR)
        return 0;
    return value;
}

// A connect that ends when the thread's flag is set: non-blocking for the attempt, blocking again after.
int CancellableConnect(SOCKET socket, const sockaddr_in& address) {
    u_long nonBlocking = 1;
    if (ioctlsocket(socket, FIONBIO, &nonBlocking) == SOCKET_ERROR)
        return WSAGetLastError();
    int error = 0;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == SOCKET_ERROR) {
        error = WSAGetLastError();
        if (error == WSAEWOULDBLOCK) {
            error = WaitSocket(socket, true, kConnectTimeoutMs);
            if (error == 0) {
                int soError = 0;
                int size = sizeof(soError);
                if (getsockopt(socket, SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&soError), &size) ==
                    SOCKET_ERROR)
                    error = WSAGetLastError();
                else
                    error = soError;
            }
        }
    }
    u_long blocking = 0;
    if (ioctlsocket(socket, FIONBIO, &blocking) == SOCKET_ERROR && error == 0)
        error = WSAGetLastError();
    return error;
}

// One call moves at most this much, so that the size fits send's and recv's int.
int ClampSize(size_t size) {
    return static_cast<int>(std::min<size_t>(size, INT_MAX));
}

} // namespace

CClientCom::~CClientCom() {
    Close();
}

int CClientCom::Connect(const char* host, uint16_t port) {
    if (IsSocketWaitCancelled())
        return WSAEINTR;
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
    int error = 0;
    if (t_cancelFlag)
        error = CancellableConnect(socket.Get(), address);
    else if (connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
             SOCKET_ERROR)
        error = WSAGetLastError();
    if (error != 0) {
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

CSocketCancelScope::CSocketCancelScope(const std::atomic<bool>* flag) : m_outer(t_cancelFlag) {
    t_cancelFlag = flag;
}

CSocketCancelScope::~CSocketCancelScope() {
    t_cancelFlag = m_outer;
}

bool IsSocketWaitCancelled() {
    return t_cancelFlag && t_cancelFlag->load();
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
    if (t_cancelFlag)
        if (int error = WaitSocket(socket, false, SocketTimeout(socket, SO_RCVTIMEO)))
            return error;
    int n = recv(socket, static_cast<char*>(buffer), ClampSize(size), 0);
    if (n == SOCKET_ERROR)
        return WSAGetLastError();
    count = static_cast<size_t>(n);
    return 0;
}

int SocketSend(SOCKET socket, const void* buffer, size_t size, size_t& count) {
    count = 0;
    if (t_cancelFlag)
        if (int error = WaitSocket(socket, true, SocketTimeout(socket, SO_SNDTIMEO)))
            return error;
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
