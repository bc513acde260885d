#pragma once

// A one-connection server on 127.0.0.1 for socket and HTTP tests: it accepts one client, reads its
// request up to the blank line, sends the scripted pieces one send each, then closes.

#include <winsock2.h>
#include <ws2tcpip.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

// Windows Sockets for the whole test program, as the application starts it for the library.
class WinsockEnvironment : public testing::Environment {
public:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
    }
    void TearDown() override { WSACleanup(); }
};

inline SOCKET ListenOnLoopback(uint16_t& port) {
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(listener, 4) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        closesocket(listener);
        return INVALID_SOCKET;
    }
    port = ntohs(address.sin_port);
    return listener;
}

class LoopbackServer {
public:
    // With readRequest false the server answers without reading anything.
    explicit LoopbackServer(std::vector<std::string> pieces, bool readRequest = true)
        : m_pieces(std::move(pieces)), m_readRequest(readRequest) {
        m_listener = ListenOnLoopback(m_port);
        EXPECT_NE(m_listener, INVALID_SOCKET);
        m_thread = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() { Join(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    uint16_t Port() const { return m_port; }
    // Waits until the exchange is over; the request is then complete.
    const std::string& Request() {
        Join();
        return m_request;
    }
    // Each byte of a text as a piece of its own.
    static std::vector<std::string> Bytes(const std::string& text) {
        std::vector<std::string> pieces;
        for (char c : text)
            pieces.push_back(std::string(1, c));
        return pieces;
    }

private:
    void Join() {
        if (m_thread.joinable())
            m_thread.join();
        if (m_listener != INVALID_SOCKET)
            closesocket(m_listener);
        m_listener = INVALID_SOCKET;
    }

    void Serve() {
        SOCKET client = accept(m_listener, nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        BOOL noDelay = TRUE;
        setsockopt(client, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&noDelay),
                   sizeof(noDelay));
        char buffer[4096];
        while (m_readRequest && m_request.find("\r\n\r\n") == std::string::npos) {
            int n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            m_request.append(buffer, size_t(n));
        }
        for (const std::string& piece : m_pieces) {
            if (send(client, piece.data(), int(piece.size()), 0) != int(piece.size()))
                break;
        }
        shutdown(client, SD_SEND);
        // Waits for the client to close, so that nothing it still sends resets the connection.
        while (recv(client, buffer, sizeof(buffer), 0) > 0) {
        }
        closesocket(client);
    }

    std::vector<std::string> m_pieces;
    bool m_readRequest;
    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    std::string m_request;
    std::thread m_thread;
};
