/*
 * Checks the HTTP layer from the bottom up: first the chunk-size parser on plain strings, then the
 * request object's parsing and header building without a socket, then whole exchanges over
 * loopback. In those exchanges a LoopbackServer thread plays scripted pieces to a CHttpClient, or
 * to a bare protocol object on a CClientCom socket, and the test compares the result code, status,
 * body and the request text the server recorded. The server thread ends only once its client has
 * closed, so each server is declared before its client, and Request() is called after the client's
 * Close().
 */
#include "MPShared/online/http_client.h"
#include "MPShared/online/http_protocol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MPShared/online/loopback_server.h"
#include "base/result_codes.h"

namespace {

// GoogleTest takes ownership of the environment, so nothing deletes it here. Registering it during
// static initialisation puts WSAStartup ahead of the first test, and the socket calls depend on
// that.
const testing::Environment* const g_winsock = testing::AddGlobalTestEnvironment(new WinsockEnvironment);

// Each case fixes three things together: the parsed size, how far the returned pointer moved and
// how many bytes are left. Leading line ends are skipped and counted, as are blanks around the
// number: "\r\n1a \r\nx" takes 2 + 2 + 1 + 2 = 7 bytes and gives 26.
TEST(ParseChunkSize, SizesAndLines) {
    struct Case {
        std::string bytes;
        // Negative values are verdicts: -1 means more bytes are needed before the line can be
        // judged, -2 means the line can't be a chunk size. Zero is a real size, that of the last
        // chunk.
        int32_t size;
        // Zero for both verdicts, so a caller that gets -1 can append more bytes and parse again
        // from the same place.
        uint32_t consumed;
    };
    const Case cases[] = {
        {"5\r\nhello", 5, 3},
        {"\r\n1a \r\nx", 0x1a, 7},
        {"\r\n\r\n  Ff\r\nx", 0xff, 10},
        {"0\r\n\r\n", 0, 3},
        {"5\r\n", -1, 0},       // the line needs a byte after it
        {"5", -1, 0},           // too short to tell
        {"12345", -1, 0},       // no line end yet
        {"5;ext\r\nx", -2, 0},  // extensions are not spoken
        {"5\nxyz", -2, 0},      // a bare line feed
        {"\r\nzz\r\nx", -2, 0}, // not a number
        {"8000000\r\nx", 0x8000000, 9},
        {"80000000\r\nx", -2, 0}, // beyond any body
    };
    for (const Case& c : cases) {
        uint32_t available = uint32_t(c.bytes.size());
        // No case expects 7, so a parser that left the size unset would fail here.
        int32_t size = 7;
        // available goes in as the bytes on hand and comes back as the bytes after the size line:
        // 8 becomes 5 for "5\r\nhello".
        const char* next = ParseChunkSize(c.bytes.data(), available, size);
        EXPECT_EQ(size, c.size) << c.bytes;
        EXPECT_EQ(uint32_t(next - c.bytes.data()), c.consumed) << c.bytes;
        EXPECT_EQ(available, c.bytes.size() - c.consumed) << c.bytes;
    }
}

// One object parses several requests in turn, which also shows that a new SetInitialData starts
// from a clean state.
TEST(HttpRequest, ParsesTheStartLineAndKnownFields) {
    CHttpRequestProtocol request;
    // The method matches in lower case, the first Host wins over the later "host", and the unknown
    // field X leaves no bit in the mask.
    const char* text = "get /a HTTP/1.0\r\nHost: h\r\nContent-Length: 12\r\nhost: other\r\nX: y\r\n\r\n";
    request.SetInitialData(text, strlen(text));
    ASSERT_EQ(request.ParseHeader(), 0);
    // Starts at a value the parser can't yield for HTTP/1.0, so the 0 below, the minor version,
    // must come from GetVersion.
    uint32_t version = 9;
    request.GetVersion(version);
    EXPECT_EQ(request.GetMethod(), kHttpGet);
    EXPECT_EQ(request.GetPath(), "/a");
    EXPECT_EQ(version, 0u);
    EXPECT_STREQ(request.GetField(kHttpReqHost), "h");
    EXPECT_EQ(request.GetContentLength(), 12);
    EXPECT_EQ(request.GetMask(), kHttpReqHost | kHttpReqContentLength);
    const char* next = "POST /b HTTP/1.1\r\n\r\n";
    request.SetInitialData(next, strlen(next));
    ASSERT_EQ(request.ParseHeader(), 0);
    EXPECT_EQ(request.GetContentLength(), 0) << "the last request's length is forgotten";

    // Each text breaks one part of the head, and the code tells which: the method, the end of the
    // start line, the protocol name, or the end of a field line.
    const std::pair<const char*, int> bad[] = {
        {"PUT / HTTP/1.1\r\n\r\n", RC_HTTP_INVALID_REQUEST},
        {"GET /no-line-end HTTP/1.1", RC_HTTP_INVALID_FORMAT},
        {"GET / FTP/1.1\r\n\r\n", RC_HTTP_UNKNOWN_PROTOCOL},
        {"POST / HTTP/1.1\r\nHost: x", RC_HTTP_INVALID_FORMAT},
    };
    for (auto [line, code] : bad) {
        request.SetInitialData(line, strlen(line));
        EXPECT_EQ(request.ParseHeader(), code) << line;
    }
}

// With a proxy the target carries scheme, host and port, and the path "x" gains its leading slash.
TEST(HttpRequest, BuildsAnAbsoluteTargetForAProxy) {
    CHttpRequestProtocol request;
    request.SetMethod(kHttpPost);
    request.SetHost("lyrics.test", 8080);
    request.SetPath("x");
    request.SetProxy(true, "dTpw");
    // The header expected below holds exactly these four fields, in the order the builder writes
    // them, which isn't the order of the setters.
    request.SetMask(kHttpReqHost | kHttpReqContentLength | kHttpReqRange | kHttpReqProxyAuth);
    request.SetContentLength(3);
    // An end of 0 stands for an open range, written as "bytes=10-".
    request.SetRange(10, 0);
    // Without a socket the header is built and then not sent.
    EXPECT_EQ(request.SendHeader(), RC_NOT_CONNECTED);
    EXPECT_EQ(request.GetHeader(), "POST http://lyrics.test:8080/x HTTP/1.1\r\nHost: lyrics.test\r\n"
                                   "Content-Length: 3\r\nRange: bytes=10-\r\n"
                                   "Proxy-Authorization: Basic dTpw\r\n\r\n");
    // There is still no socket, yet the expected code is RC_BAD_MESSAGE and not RC_NOT_CONNECTED.
    EXPECT_EQ(request.SendBody("", 0), RC_BAD_MESSAGE);
}

// One scripted reply and what the client must make of it. The server sends each piece with a send
// of its own, so the split between pieces varies how the reply reaches the client.
struct Exchange {
    const char* name;
    std::vector<std::string> pieces;
    int result;
    std::string body;
    // Last on purpose of the initialisers: a case that leaves it out gets 0, which says that a
    // failed exchange must not report a status.
    uint32_t status;
};

// Two spaces stand before "chunked", so the value has to be trimmed before it is compared.
const std::string kChunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding:  chunked\r\n\r\n"
                             "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";

std::vector<Exchange> Exchanges() {
    // One byte past the download limit, for a reply without a length, where only the running total
    // can reveal the excess.
    const std::string huge(kMaxHttpDownload + 1, 'x');
    // Truncation keeps what arrived: with Content-Length 10 and six bytes sent, the result is an
    // error but the body is "123456". A chunk size is hexadecimal, so "a" promises ten bytes and
    // five are too few. A close between two chunks, by contrast, counts as a normal end, and so
    // does a close when neither a length nor chunking was given.
    return {
        {"plain", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello"}, 0, "hello", 200},
        {"chunked", {kChunked}, 0, "hello world", 200},
        {"chunked byte by byte", LoopbackServer::Bytes(kChunked), 0, "hello world", 200},
        {"to the end", {"HTTP/1.0 404 Not Found\r\n", "\r\nabc"}, 0, "abc", 404},
        {"line feeds only", {"HTTP/1.1 200 OK\nContent-Length: 2\n\nok"}, 0, "ok", 200},
        {"other coding",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 3\r\n\r\nabcdef"},
         0,
         "abc",
         200},
        {"longer than its length", {"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n", "abcd"}, 0, "ab", 200},
        {"cut off",
         {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\n123456"},
         RC_HTTP_INCOMPLETE_BODY,
         "123456"},
        {"cut inside a chunk",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nhello"},
         RC_HTTP_INCOMPLETE_BODY,
         "hello"},
        {"closed between chunks",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nab\r\n"},
         0,
         "ab",
         200},
        {"chunk extension",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\n\r\n"},
         RC_HTTP_INVALID_CHUNK_SIZE,
         ""},
        {"oversized length",
         {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\nabc"},
         RC_INSUFFICIENT_BUFFER,
         ""},
        {"oversized chunk",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\nabc"},
         RC_INSUFFICIENT_BUFFER,
         ""},
        {"oversized to the end", {"HTTP/1.1 200 OK\r\n\r\n", huge}, RC_INSUFFICIENT_BUFFER, ""},
        {"two-digit status", {"HTTP/1.1 20 OK\r\n\r\n"}, RC_HTTP_INVALID_FORMAT, ""},
        {"not HTTP", {"ICY 200 OK\r\n\r\n"}, RC_HTTP_UNKNOWN_PROTOCOL, ""},
        {"header never ends", {"HTTP/1.1 200 OK\r\nServer: x\r\n"}, RC_HTTP_INCOMPLETE_HEAD, ""},
        {"oversized header",
         {"HTTP/1.1 200 OK\r\nX: " + std::string(kMaxHttpHeader, 'h') + "\r\n\r\n"},
         RC_INSUFFICIENT_BUFFER,
         ""},
    };
}

TEST(HttpClient, ResponsesOfEveryShape) {
    for (const Exchange& e : Exchanges()) {
        SCOPED_TRACE(e.name);
        // Declared before the client so that it is destroyed after it: its destructor joins a
        // thread that reads until the client's socket closes.
        LoopbackServer server(e.pieces);
        CHttpClient client;
        client.SetRequest(L"127.0.0.1", L"/f", L"", server.Port());
        ASSERT_EQ(client.Connect(), 0);
        ASSERT_EQ(client.SendRequest(), 0);
        uint32_t status = 0;
        CTextBufA body;
        EXPECT_EQ(client.ReceiveResponse(status, body), e.result);
        EXPECT_EQ(status, e.status);
        // An expected body that is empty beside an error code is not compared, so those cases make
        // no promise about the buffer's content.
        if (!e.body.empty() || e.result == 0) {
            EXPECT_EQ(std::string(body.View()), e.body);
        }
    }
}

TEST(HttpClient, SendsTheDownloadRequestDirectly) {
    LoopbackServer server({"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"});
    CHttpClient client;
    client.SetUserAgent(L"Agent/1");
    client.SetRequest(L"127.0.0.1", L"/lrc?id=1", L"", server.Port());
    client.SetProxy(true, "", 3128, "dTpw"); // no proxy host: straight to the server
    ASSERT_EQ(client.Connect(), 0);
    ASSERT_EQ(client.SendRequest(), 0);
    uint32_t status = 0;
    CTextBufA body;
    EXPECT_EQ(client.ReceiveResponse(status, body), 0);
    // Request() joins the server thread, which waits for this close; asking for the request first
    // could block the test.
    client.Close();
    // The target stays relative and no Proxy-Authorization appears, although credentials were set.
    // An empty referrer still gets its line.
    EXPECT_EQ(server.Request(), "GET /lrc?id=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept: */*\r\nReferer: \r\n"
                                "User-Agent: Agent/1\r\nConnection: close\r\nPragma: no-cache\r\n"
                                "Cache-control: no-cache\r\n\r\n");
}

TEST(HttpClient, AsksAProxyForTheAbsoluteTargetWithCredentials) {
    LoopbackServer proxy({"HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"});
    CHttpClient client;
    client.SetUserAgent(L"Agent/1");
    client.SetRequest(L"lyrics.test", L"/a.lrc", L"http://r/", 8080);
    // The loopback server stands in as the proxy. The client connects to this address, while
    // lyrics.test appears only in the request text.
    client.SetProxy(true, "127.0.0.1", proxy.Port(), "dXNlcjpwdw==");
    ASSERT_EQ(client.Connect(), 0);
    ASSERT_EQ(client.SendRequest(), 0);
    uint32_t status = 0;
    CTextBufA body;
    EXPECT_EQ(client.ReceiveResponse(status, body), 0);
    EXPECT_EQ(std::string(body.View()), "ok");
    client.Close();
    EXPECT_EQ(proxy.Request(),
              "GET http://lyrics.test:8080/a.lrc HTTP/1.1\r\nHost: lyrics.test\r\nAccept: */*\r\n"
              "Referer: http://r/\r\nUser-Agent: Agent/1\r\nConnection: close\r\n"
              "Pragma: no-cache\r\nCache-control: no-cache\r\n"
              "Proxy-Authorization: Basic dXNlcjpwdw==\r\n\r\n");
}

// The second reply has neither a length nor chunking, so its body runs to the close. A chunked
// flag left from the first would make the client read "to the end" as a chunk size and fail.
TEST(HttpClient, ReusedClientForgetsTheLastLengthAndCoding) {
    LoopbackServer first({kChunked});
    LoopbackServer second({"HTTP/1.0 200 OK\r\n\r\n", "to the end"});
    CHttpClient client;
    uint32_t status = 0;
    // Shared by both rounds: the final comparison also proves that the second body replaces "hello
    // world" and isn't appended to it.
    CTextBufA body;
    for (LoopbackServer* server : {&first, &second}) {
        client.SetRequest(L"127.0.0.1", L"/", L"", server->Port());
        ASSERT_EQ(client.Connect(), 0); // closes the last socket first
        ASSERT_EQ(client.SendRequest(), 0);
        EXPECT_EQ(client.ReceiveResponse(status, body), 0);
    }
    EXPECT_EQ(std::string(body.View()), "to the end");
    EXPECT_FALSE(client.GetResponse().IsChunked());
}

TEST(HttpResponse, FindsATerminatorSplitBetweenReceives) {
    // Nothing is sent to this server, so it must not wait for a request; with reading on, both
    // sides would wait.
    LoopbackServer server({"\nxyz"}, false);
    CClientCom com;
    ASSERT_EQ(com.Connect("127.0.0.1", server.Port()), 0);
    HttpSocket socket = com.GetSocket();
    CHttpReturnProtocol response;
    response.SetSocket(&socket);
    // Holds three of the terminator's four bytes; the last "\n" comes first in the server's piece.
    // The search must therefore span old and new data.
    const std::string early = "HTTP/1.1 206 Partial\r\nContent-Length: 2\r\nServer: s\r\n\r";
    response.SetInitialData(early.data(), early.size());
    ASSERT_EQ(response.ReceiveHeader(true), 0);
    EXPECT_EQ(response.GetStatus(), 206u);
    EXPECT_EQ(response.GetReason(), "Partial");
    EXPECT_STREQ(response.GetField(kHttpRetServer), "s");
    CTextBufA body;
    EXPECT_EQ(response.ReceiveBody(body, 100), 0);
    // The server sent "xyz" after the line feed's place, but Content-Length 2 ends the body before
    // the "z".
    EXPECT_EQ(std::string(body.View()), "xy");
}

// After sending, the buffer holds the sent header: none of it may come back as a received message.
TEST(HttpProtocol, ObjectReusedAfterSendingReadsOnlyWhatArrives) {
    LoopbackServer requestPeer({"hello"});
    LoopbackServer responsePeer({"HTTP/1.1 404 Gone\r\nContent-Length: 5\r\n\r\nworld"});
    CClientCom requestCom, responseCom;
    ASSERT_EQ(requestCom.Connect("127.0.0.1", requestPeer.Port()), 0);
    ASSERT_EQ(responseCom.Connect("127.0.0.1", responsePeer.Port()), 0);
    HttpSocket requestSocket = requestCom.GetSocket(), responseSocket = responseCom.GetSocket();
    CTextBufA body;

    CHttpRequestProtocol request;
    request.SetSocket(&requestSocket);
    request.SetMethod(kHttpPost);
    // Serves twice: it is announced in the sent header and then tells ReceiveBody how much to
    // read, as this peer answers with five bare bytes and no header.
    request.SetContentLength(5);
    ASSERT_EQ(request.SendHeader(), 0);
    EXPECT_EQ(request.ReceiveBody(body, 100), 0);
    EXPECT_EQ(std::string(body.View()), "hello");

    CHttpReturnProtocol response;
    response.SetSocket(&responseSocket);
    // Differs from the 5 in the peer's reply: if the sent length survived ReceiveHeader, the body
    // would stop at "wor".
    response.SetContentLength(3);
    ASSERT_EQ(response.SendHeader(), 0);
    ASSERT_EQ(response.ReceiveHeader(true), 0);
    EXPECT_EQ(response.GetStatus(), 404u);
    EXPECT_EQ(response.ReceiveBody(body, 100), 0);
    EXPECT_EQ(std::string(body.View()), "world");
}

} // namespace
