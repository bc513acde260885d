#pragma once

// A loopback listener that never accepts, its queue filled, so that a connect to it stalls.

#include <winsock2.h>

#include <cstdint>
#include <vector>

// A listener whose queue is full drops further connection requests, so a connect to it stalls.
class StalledListener {
public:
    StalledListener() {
        m_listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
        sockaddr_in address = {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int size = sizeof(address);
        if (bind(m_listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            listen(m_listener, 0) != 0 ||
            getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port = ntohs(address.sin_port);
        // Fill the queue: each client connects until one no longer does within a moment.
        for (int i = 0; i < 16; ++i) {
            SOCKET client = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
            u_long nonBlocking = 1;
            ioctlsocket(client, FIONBIO, &nonBlocking);
            connect(client, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            m_clients.push_back(client);
            fd_set writable;
            FD_ZERO(&writable);
            FD_SET(client, &writable);
            timeval wait = {0, 300000};
            if (select(0, nullptr, &writable, nullptr, &wait) == 0) {
                stalls = true;
                break;
            }
        }
    }
    ~StalledListener() {
        for (SOCKET client : m_clients)
            closesocket(client);
        closesocket(m_listener);
    }
    uint16_t port = 0;
    bool stalls = false;

private:
    SOCKET m_listener = INVALID_SOCKET;
    std::vector<SOCKET> m_clients;
};
