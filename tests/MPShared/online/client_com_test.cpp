#include "MPShared/online/client_com.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "MPShared/online/loopback_server.h"
#include "MPShared/online/stalled_listener.h"
#include "base/file_bytes.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"

namespace {

const testing::Environment* const g_winsock = testing::AddGlobalTestEnvironment(new WinsockEnvironment);

// The log's records after the start record.
class ClientComTest : public testing::Test {
protected:
    ClientComTest() { m_log->Start(m_path.c_str()); }
    std::vector<std::string> Records() {
        std::vector<std::string> lines;
        std::string bytes = ReadFileBytes(m_path);
        for (size_t pos = 0, end; (end = bytes.find("\r\n", pos)) != std::string::npos; pos = end + 2)
            lines.push_back(bytes.substr(pos, end - pos));
        if (!lines.empty())
            lines.erase(lines.begin());
        return lines;
    }

    TempFolder m_folder;
    std::wstring m_path = m_folder / L"log.txt";
    ProgramWide<CLog> m_log;
};

TEST_F(ClientComTest, UnknownHostIsTheLookUpErrorWithOneLogLine) {
    CClientCom com;
    int error = com.Connect("no-such-host.invalid", 80);
    EXPECT_GE(error, 10000);
    EXPECT_FALSE(com.IsConnected());
    std::vector<std::string> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("|FNetServer|"), std::string::npos) << records[0];
    EXPECT_NE(records[0].find("|E2|Mgethostbyname() FAILED! LastError: " + std::to_string(error)),
              std::string::npos)
        << records[0];
}

TEST_F(ClientComTest, RefusedPortIsLoggedAndLeavesNoSocket) {
    uint16_t port = 0;
    closesocket(ListenOnLoopback(port));
    CClientCom com;
    EXPECT_EQ(com.ConnectW(L"127.0.0.1", port), WSAECONNREFUSED);
    EXPECT_FALSE(com.IsConnected());
    std::vector<std::string> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_NE(records[0].find("connect() FAILED! LastError: 10061"), std::string::npos) << records[0];
}

TEST(ClientCom, PeerClosingGivesCountZero) {
    LoopbackServer server({"ab"}, false);
    CClientCom com;
    ASSERT_EQ(com.Connect("127.0.0.1", server.Port()), 0);
    ASSERT_TRUE(com.IsConnected());
    ASSERT_EQ(SetSocketTimeouts(com.GetSocket(), 10000), 0);
    std::string got;
    char buffer[16];
    size_t count = 0;
    for (;;) {
        ASSERT_EQ(SocketRecv(com.GetSocket(), buffer, sizeof(buffer), count), 0);
        if (count == 0)
            break;
        got.append(buffer, count);
    }
    EXPECT_EQ(got, "ab");
    com.Close();
    EXPECT_FALSE(com.IsConnected());
}

TEST(ClientCom, SendAllDeliversEveryByte) {
    uint16_t port = 0;
    SOCKET listener = ListenOnLoopback(port);
    std::string received;
    std::thread reader([&] {
        SOCKET peer = accept(listener, nullptr, nullptr);
        char buffer[65536];
        for (int n; (n = recv(peer, buffer, sizeof(buffer), 0)) > 0;)
            received.append(buffer, size_t(n));
        closesocket(peer);
    });
    std::string data(8 * 1024 * 1024, '\0');
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 4099);
    {
        CClientCom com;
        ASSERT_EQ(com.Connect("127.0.0.1", port), 0);
        // A small send buffer makes the system take less than asked.
        int small = 4096;
        setsockopt(com.GetSocket(), SOL_SOCKET, SO_SNDBUF, reinterpret_cast<const char*>(&small),
                   sizeof(small));
        EXPECT_EQ(SocketSendAll(com.GetSocket(), data.data(), data.size()), 0);
    }
    reader.join();
    closesocket(listener);
    EXPECT_TRUE(received == data);
}

// Runs the call on a thread of its own under a cancel flag, sets the flag once the call has begun and
// gives back the call's result.
template <typename Call>
int CancelDuring(Call call) {
    std::atomic<bool> cancel{false};
    std::atomic<bool> begun{false};
    std::atomic<int> result{-1};
    std::thread worker([&] {
        CSocketCancelScope scope(&cancel);
        begun = true;
        result = call();
    });
    while (!begun)
        std::this_thread::yield();
    // Let the call reach its wait; it must end whether or not it got there.
    Sleep(100);
    cancel = true;
    worker.join();
    return result;
}

TEST(SocketCancelTest, CancelEndsAStalledConnectAndASilentReceive) {
    StalledListener stalled;
    if (stalled.stalls) {
        CClientCom com;
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(CancelDuring([&] { return com.ConnectW(L"127.0.0.1", stalled.port); }), WSAEINTR);
        // Far below the connect's own time-out.
        EXPECT_LT(GetTickCount64() - start, 10000u);
        EXPECT_FALSE(com.IsConnected());
    } else {
        ADD_FAILURE() << "could not make a connect stall";
    }

    uint16_t port = 0;
    SOCKET listener = ListenOnLoopback(port);
    CClientCom com;
    ASSERT_EQ(com.ConnectW(L"127.0.0.1", port), 0);
    SOCKET peer = accept(listener, nullptr, nullptr);
    char byte = 0;
    size_t count = 0;
    EXPECT_EQ(CancelDuring([&] { return SocketRecv(com.GetSocket(), &byte, 1, count); }), WSAEINTR);
    // Without a flag, and under one that is not set, the socket works as before.
    send(peer, "x", 1, 0);
    std::atomic<bool> notSet{false};
    CSocketCancelScope scope(&notSet);
    EXPECT_EQ(SocketRecv(com.GetSocket(), &byte, 1, count), 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(byte, 'x');
    closesocket(peer);
    closesocket(listener);
}

} // namespace
