// Downloads through a real HTTP proxy: the machine's tinyproxy, started by the test on a loopback port
// with a configuration of its own, run under Wine as the Unix program it is.

#include "MPShared/online/http_client.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MPShared/online/loopback_server.h"
#include "MPShared/online/tiny_proxy.h"

namespace {

const testing::Environment* const g_winsock = testing::AddGlobalTestEnvironment(new WinsockEnvironment);

using namespace tiny_proxy;

struct Fetched {
    int result = -1;
    uint32_t status = 0;
    std::string body;
};

Fetched FetchThrough(uint16_t proxyPort, uint16_t serverPort, const char* credentials) {
    CHttpClient client;
    client.SetUserAgent(L"Agent/1");
    client.SetRequest(L"127.0.0.1", L"/a.lrc", L"", serverPort);
    client.SetProxy(true, "127.0.0.1", proxyPort, credentials);
    Fetched fetched;
    CTextBufA body;
    fetched.result = client.Connect();
    if (fetched.result == 0)
        fetched.result = client.SendRequest();
    if (fetched.result == 0)
        fetched.result = client.ReceiveResponse(fetched.status, body);
    fetched.body = body.View();
    return fetched;
}

TEST(HttpClient, DownloadsThroughARealProxy) {
    std::string skip;
    std::unique_ptr<TinyProxy> started = StartTinyProxy(skip);
    if (!started)
        GTEST_SKIP() << skip;
    TinyProxy& proxy = *started;
    ASSERT_TRUE(proxy.Started()) << proxy.Log();

    // The proxy turns these away before it looks for the server, so none is needed. It asks for
    // missing credentials with 407; wrong ones get 401 from tinyproxy 1.11, 407 from others.
    const uint16_t nowhere = UnusedPort();
    Fetched missing = FetchThrough(proxy.Port(), nowhere, "");
    EXPECT_EQ(missing.result, 0);
    EXPECT_EQ(missing.status, 407u);
    Fetched wrong = FetchThrough(proxy.Port(), nowhere, "dXNlcjpwYXNz"); // "user:pass"
    EXPECT_EQ(wrong.result, 0);
    EXPECT_TRUE(wrong.status == 401 || wrong.status == 407) << wrong.status;

    LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"});
    Fetched fetched = FetchThrough(proxy.Port(), server.Port(), kCredentials);
    EXPECT_EQ(fetched.result, 0);
    EXPECT_EQ(fetched.status, 200u);
    EXPECT_EQ(fetched.body, "hello");
    if (fetched.status != 200) {
        Accepts(server.Port()); // the server waits for a client until one comes
        ADD_FAILURE() << proxy.Log();
    }
}

} // namespace
