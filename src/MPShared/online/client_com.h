#pragma once

// One TCP client socket, connected by host name and port, and the three operations the transports use
// on a bare socket handle. Failures are Windows Sockets error codes (10000 and above).

#include <winsock2.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

class CClientCom {
public:
    CClientCom() = default;
    virtual ~CClientCom();
    CClientCom(const CClientCom&) = delete;
    CClientCom& operator=(const CClientCom&) = delete;

    // 0 or a Winsock error; leaves no socket behind after a failure. A held socket is not closed first.
    int Connect(const char* host, uint16_t port);
    int ConnectW(const wchar_t* host, uint16_t port);
    bool IsConnected() const { return m_socket != 0; }
    void Close();
    SOCKET GetSocket() const { return m_socket; }

private:
    SOCKET m_socket = 0;
};

// While a scope lives, the socket waits of its thread (connect, send, receive) end with WSAEINTR soon
// after the flag turns true, so that a worker can be stopped without waiting out a stalled peer. Scopes
// nest; the flag must outlive the scope.
class CSocketCancelScope {
public:
    explicit CSocketCancelScope(const std::atomic<bool>* flag);
    ~CSocketCancelScope();
    CSocketCancelScope(const CSocketCancelScope&) = delete;
    CSocketCancelScope& operator=(const CSocketCancelScope&) = delete;

private:
    const std::atomic<bool>* m_outer;
};

// True when the calling thread's cancel flag is set.
bool IsSocketWaitCancelled();

// SO_SNDTIMEO then SO_RCVTIMEO; 0 or the first failure.
int SetSocketTimeouts(SOCKET socket, uint32_t milliseconds);
// One recv; count 0 with result 0: the peer closed.
int SocketRecv(SOCKET socket, void* buffer, size_t size, size_t& count);
// One send; count is what it took.
int SocketSend(SOCKET socket, const void* buffer, size_t size, size_t& count);
// Loops over SocketSend until everything is taken or it fails.
int SocketSendAll(SOCKET socket, const void* buffer, size_t size);
