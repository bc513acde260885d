// The session against the Python test server on loopback: exchanges, fail-over, proxies, and what it
// does without configuration or with a server that never answers.

#include "base/app_env.h"
#include "base/base64.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "base/text_buf.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/secret_settings.h"
#include "loopback_server.h"
#include "lyrics_server_account.h"
#include "lyrics_server_process.h"

#include <windows.h>

#include <wincrypt.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

namespace {

// True when a connection waits on the listener.
bool HasPendingConnection(SOCKET listener) {
    // A listening socket counts as readable once a connection sits in its backlog, so no accept is
    // needed to see one. The zeroed timeout makes select a poll; a null pointer there would block
    // instead.
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener, &set);
    timeval none{};
    return select(0, &set, nullptr, nullptr, &none) == 1;
}

// Gives each test a temporary folder with its own install.ini and settings.ini. The application
// folder, the server list and the current server index belong to the whole process, so they are
// set before a test and put back after it.
class ClientSessionTest : public testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        m_oldAppDir = GetAppDir();
        SetAppDir((m_folder.Path() + L"\\").c_str());
        m_profile->Open((m_folder / L"settings.ini").c_str(), L"Settings");
        ResetDefaultServers();
        SetCurrentServerIndex(0);
    }

    void TearDown() override {
        ResetDefaultServers();
        SetCurrentServerIndex(0);
        SetAppDir(m_oldAppDir.c_str());
        WSACleanup();
    }

    // WritePrivateProfileStringW creates the file when it is not there and replaces one key at a
    // time, so a later call overwrites an earlier one. An empty value stays in the file as an
    // empty key, whereas a null pointer would delete the key.
    void Install(const wchar_t* key, const std::wstring& value) {
        WritePrivateProfileStringW(L"online", key, value.c_str(), (m_folder / L"install.ini").c_str());
    }
    // Both servers and the secret, read by the next Init.
    void Configure(const std::wstring& search, const std::wstring& web, const std::wstring& secret) {
        Install(L"SearchServer", search);
        Install(L"WebServer", web);
        Install(L"AccountSecret", secret);
        // Drops the list built from the previous values; a test that configures several times
        // would otherwise go on with the servers of an earlier round.
        ResetDefaultServers();
    }
    // The server runs with kSecret, so a session gets valid replies when it was configured with
    // the same text, widened.
    void StartServer() {
        server.Start(kSecret);
        ASSERT_FALSE(HasFatalFailure());
    }

    // Does one exchange on a connection of its own. A connect error is returned as it is, so
    // callers can tell WSAECONNREFUSED from a result of the search itself. The socket is closed
    // after a failed search too, which lets the same session connect again.
    int Search(CTSClientSession& session, TSMsgRetSearch& reply) {
        if (int rc = session.Connect())
            return rc;
        int rc = session.Search(L"Ärtist", L"Title", true, 0, reply);
        session.CloseSocket();
        return rc;
    }

    // Declared before m_profile and therefore destroyed after it, so the folder object outlives
    // the profile opened on a file in it.
    TempFolder m_folder;
    ProgramWide<CProfile> m_profile;
    LyricsServerProcess server;
    CPacketWrapperConfig config;

private:
    std::wstring m_oldAppDir;
};

TEST_F(ClientSessionTest, LoginSearchAndUploadRoundTrips) {
    StartServer();
    Configure(Loopback(server.port), L"", WidenAscii(kSecret));
    CTSClientSession session(config);
    ASSERT_EQ(session.Init(L"Tunestrand test"), 0);

    std::wstring message;
    ASSERT_EQ(session.Connect(), 0);
    // A refused login leaves loggedIn false and does not spoil the session: the same object logs
    // in on its next connection.
    EXPECT_EQ(session.LoginAs(L"someone", L"secret", message), RC_BAD_USERPWD);
    EXPECT_FALSE(session.loggedIn);
    session.CloseSocket();
    ASSERT_EQ(session.Connect(), 0);
    EXPECT_EQ(session.LoginAs(L"tester", L"secret", message), 0);
    EXPECT_TRUE(session.loggedIn);
    session.CloseSocket();

    // The artist starts with a letter outside ASCII, so the comparison below also shows that the
    // text survives the encoding in both directions.
    TSMsgRetSearch reply;
    ASSERT_EQ(Search(session, reply), 0);
    EXPECT_EQ(reply.artist, L"Ärtist");
    EXPECT_EQ(reply.pageCount, 2);
    ASSERT_EQ(reply.results.size(), 2u);
    EXPECT_EQ(reply.results[0].fileName, L"Ärtist - Title.lrc");
    EXPECT_NE(session.LastReply().find("<return"), std::string::npos);

    // The server checks the file's digest against the Base64 data it receives.
    std::wstring path = m_folder / L"song.lrc";
    // Longer than one line of the encoder.
    std::ofstream(path.c_str(), std::ios::binary) << std::string(100, 'x') << "[00:01.00]la la";
    std::vector<TSFileInfo> results;
    ASSERT_EQ(session.Connect(), 0);
    EXPECT_EQ(session.Upload(L"A", L"B", L"T", L"", L"utf-8", 60, path.c_str(), true, results), 0);
    session.CloseSocket();
    // The session is closed at this point and no Connect precedes the call, so the result has to
    // come from looking for the file and not from the network.
    EXPECT_EQ(
        session.Upload(L"A", L"B", L"T", L"", L"utf-8", 60, (m_folder / L"none.lrc").c_str(), true, results),
        RC_FILE_NOT_EXIST);
}

TEST_F(ClientSessionTest, FailsOverToTheSecondServerAndUploadsOnlyToTheFirst) {
    StartServer();
    // Nothing listens on this port, so the connect is refused at once and the session moves on
    // without waiting for a timeout.
    uint16_t refused = FreePort();
    Configure(Loopback(refused), Loopback(server.port), WidenAscii(kSecret));
    CTSClientSession session(config);
    session.Init(L"test");
    EXPECT_EQ(GetDefaultServer(0).port, refused);

    TSMsgRetSearch reply;
    EXPECT_EQ(Search(session, reply), 0);
    // The index is shared by the process, not held by one session, which is why the next session
    // profits from the fail-over.
    EXPECT_EQ(GetCurrentServerIndex(), 1);
    // Another session goes straight to the second server.
    CTSClientSession other(config);
    other.Init(L"test");
    EXPECT_EQ(Search(other, reply), 0);
    EXPECT_EQ(GetCurrentServerIndex(), 1);

    std::vector<TSFileInfo> results;
    // The second server is running and has just answered a search, yet the upload check must fail:
    // it goes to the first server alone and leaves the index there.
    EXPECT_EQ(session.CanUpload(L"A", L"B", L"T", L"C:\\x.lrc", true, results), RC_CONNECT_FAILED);
    EXPECT_EQ(GetCurrentServerIndex(), 0);
}

TEST_F(ClientSessionTest, ConnectsThroughTheProxyOnlyWhenItIsChosen) {
    StartServer();
    // The test server takes the proxy's absolute request as its own.
    Configure(Loopback(FreePort()), L"", WidenAscii(kSecret));
    m_profile->WriteDefSectionString(L"Proxy", Loopback(server.port).c_str());
    CTSClientSession session(config);
    session.Init(L"test");
    TSMsgRetSearch reply;
    // The proxy's address is stored but no type is chosen yet, so the session goes to the refused
    // port directly and hands back the Winsock code.
    EXPECT_EQ(Search(session, reply), WSAECONNREFUSED);

    // Init is not called again, so the changed setting must be picked up by the next Connect.
    m_profile->WriteDefSectionInt(L"ProxyType", 4);
    EXPECT_EQ(Search(session, reply), 0);
    EXPECT_TRUE(session.viaProxy);
    // Via a proxy this is the proxy's port and not that of the configured server, which still
    // refuses.
    EXPECT_EQ(session.connectPort, server.port);
}

TEST_F(ClientSessionTest, ConnectsNowhereWithoutServerOrSecret) {
    // The listener accepts nothing, so a connection attempt would stay in its backlog, where
    // HasPendingConnection finds it. That matters for the third case, which names this reachable
    // server but has no secret.
    uint16_t port = 0;
    SocketOwner listener{ListenOnLoopback(port)};
    struct Case {
        std::wstring server, secret;
    } cases[] = {{L"", L""}, {L"", WidenAscii(kSecret)}, {Loopback(port), L""}};
    for (const Case& c : cases) {
        Configure(c.server, L"", c.secret);
        // A new config for each case, so that one without a secret cannot run on something the
        // case before left in a shared object.
        CPacketWrapperConfig fresh;
        CTSClientSession session(fresh);
        session.Init(L"test");
        EXPECT_EQ(session.Connect(), RC_CONNECT_FAILED);
        EXPECT_FALSE(session.Socket().IsConnected());
        EXPECT_FALSE(HasPendingConnection(listener.s));
    }
}

TEST_F(ClientSessionTest, SecretMismatchGivesTheWrappersResult) {
    StartServer();
    Configure(Loopback(server.port), L"", L"Zz9yX8wV7u");
    CTSClientSession session(config);
    session.Init(L"test");
    TSMsgRetSearch reply;
    // The connect succeeds here; the mismatch shows up in the exchange and must come back as its
    // own code, not as a connection failure.
    EXPECT_EQ(Search(session, reply), RC_INVALID_SIGNATURE);
}

TEST_F(ClientSessionTest, StalledServerTimesOut) {
    uint16_t port = 0;
    // Listens but never accepts: the connection completes, no reply ever comes.
    SocketOwner listener{ListenOnLoopback(port)};
    Configure(Loopback(port), L"", WidenAscii(kSecret));
    CTSClientSession session(config);
    session.Init(L"test");
    session.timeoutMs = 300;
    auto start = std::chrono::steady_clock::now();
    TSMsgRetSearch reply;
    EXPECT_EQ(Search(session, reply), WSAETIMEDOUT);
    // The limit is far above the 300 ms timeout, so a slow machine passes and a wait that goes on
    // does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(ClientSessionTest, ProxyCredentialsAreReadFromTheProtectedForm) {
    const char plain[] = "dXNlcjpwYXNz";
    // The size leaves out the terminating zero, so the text that comes back equals the original.
    // CryptProtectData only reads its input; the const_cast is there because the blob's pointer
    // type is not const.
    DATA_BLOB in{DWORD(sizeof plain - 1), reinterpret_cast<BYTE*>(const_cast<char*>(plain))};
    DATA_BLOB out{};
    ASSERT_TRUE(CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, 0, &out));
    CTextBufA stored;
    Base64Encode(out.pbData, out.cbData, stored, true, false);
    // CryptProtectData allocates the output itself and leaves it to the caller to release with
    // LocalFree, which may happen once the Base64 copy exists.
    LocalFree(out.pbData);
    m_profile->WriteDefSectionString(L"Base64ProxyUserPass",
                                     std::wstring(stored.Data(), stored.Data() + stored.Length()).c_str());
    EXPECT_EQ(GetProxyCredentials(), plain);
    // Values from before the protection are used as they stand.
    m_profile->WriteDefSectionString(L"Base64ProxyUserPass", L"b2xkOmZvcm0=");
    EXPECT_EQ(GetProxyCredentials(), "b2xkOmZvcm0=");

    // Digest bytes 4 to 11 of the empty text's MD5.
    EXPECT_EQ(MakePasswordMask(L""), L"8F19E90435DEF2B0");
}

} // namespace

// A secret in the clear leaves no copy behind: its characters are overwritten before it is emptied, in
// a buffer the string still owns, and a wiper does it when its scope ends.
TEST(SecretWipe, OverwritesTheCharactersBeforeEmptying) {
    // The pointer is taken before the wipe and read after it, through the string's own buffer,
    // since the emptied string no longer shows those characters.
    std::string narrow(100, 'p');
    const char* bytes = narrow.data();
    WipeSecret(narrow);
    EXPECT_TRUE(narrow.empty());
    EXPECT_EQ(std::string(bytes, 100), std::string(100, '\0'));

    std::wstring wide(80, L'w');
    const wchar_t* units = wide.data();
    WipeSecret(wide);
    EXPECT_TRUE(wide.empty());
    EXPECT_EQ(std::wstring(units, 80), std::wstring(80, L'\0'));

    std::string scoped(64, 'c');
    const char* held = scoped.data();
    { const CSecretWiper wiper(scoped); }
    // The wiper's block has ended while the string lives on, so what is checked here is the work
    // of its destructor.
    EXPECT_TRUE(scoped.empty());
    EXPECT_EQ(std::string(held, 64), std::string(64, '\0'));
}
