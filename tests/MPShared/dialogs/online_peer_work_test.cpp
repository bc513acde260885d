// The search and login dialogs' work against the Python lyrics server on loopback: paging, download of
// a chosen row, login, and a cancel while the server holds the request without answering.

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/login_dlg.h"
#include "MPShared/dialogs/search_lyrics_dlg.h"
#include "MPShared/host/msg_wnd.h"
#include "MPShared/host/player.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/lyrics_download_mgr.h"
#include "MPShared/online/lyrics_server_account.h"
#include "MPShared/online/lyrics_server_process.h"
#include "MPShared/online/online_search.h"
#include "base/encoding.h"
#include "base/files.h"
#include "base/result_codes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

// Runs the real search, login and download code against a server process of its own. The
// constructor's order matters: the server's port is known only once it has started, the install
// file needs that port, and the server list is reset after that file is written.
class PeerWorkTest : public DialogsTest {
protected:
    PeerWorkTest() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
        EXPECT_EQ(m_window->Create(), 0);
        CreateDirectoryW(DownloadFolder().c_str(), nullptr);
        m_downloads->SetDownloadFolder(DownloadFolder());
        WriteFileBytes(m_folder / L"served.lrc", "[00:01.00]Served line\r\n");
        m_server.Start(kSecret, L" --password \"" + WidenAscii(kPassword) + L"\" --lyrics \"" +
                                    WineUnixPath(m_folder / L"served.lrc") + L"\" --log \"" +
                                    WineUnixPath(PeerLog()) + L"\"");
        // Both sides get the same kSecret: the server on its start, the client through this file.
        WriteInstall("SearchServer=127.0.0.1:" + std::to_string(m_server.port) +
                     "\r\nAccountSecret=" + kSecret + "\r\n");
        ResetDefaultServers();
        SetCurrentServerIndex(0);
        const std::wstring song = m_folder / L"Song.mp3";
        // The record points into song, so song must outlive the OnSongInfo call.
        TsSongRecord record{song.c_str(), L"Band", L"Song", L"", 180000};
        m_player->OnSongInfo(&record);
        PumpPending();
    }
    ~PeerWorkTest() override {
        // Downloads stop while their server still runs, and waiting events are pumped while the
        // window and the dispatcher still exist, since members are destroyed only after this body.
        m_downloads->Stop();
        m_server.Stop();
        m_search->CloseCaches();
        PumpPending();
        // The server list and its index outlive the fixture, so the next test would otherwise
        // start with this one's loopback server.
        ResetDefaultServers();
        SetCurrentServerIndex(0);
        WSACleanup();
    }

    std::wstring DownloadFolder() const { return m_folder / L"dl"; }
    std::wstring PeerLog() const { return m_folder / L"peer.log"; }
    // The peer's log lines equal to line.
    int PeerLines(const std::string& line) const {
        // The added line break lets the first log line match too. Whole lines are compared, so
        // "page 1" does not count "page 10".
        const std::string log = "\n" + ReadFileBytes(PeerLog());
        int count = 0;
        // The next search starts one character after the match, not behind it, because the break
        // that ends one line also begins the next. Four "login tester" lines in a row thus count
        // as four.
        for (size_t at = log.find("\n" + line + "\n"); at != std::string::npos;
             at = log.find("\n" + line + "\n", at + 1))
            ++count;
        return count;
    }

    // The names of the files below the test's folder.
    std::string Listing() const {
        // Used in failure messages. A folder that cannot be listed is skipped, so the download
        // folder may be missing.
        std::string names;
        for (const std::wstring& folder : {m_folder.Path(), DownloadFolder()}) {
            WIN32_FIND_DATAW data;
            HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
            if (find == INVALID_HANDLE_VALUE)
                continue;
            do
                names += WideToMultiByteStr(data.cFileName, kEncodingUtf8) + "\n";
            while (FindNextFileW(find, &data));
            FindClose(find);
        }
        return names;
    }

    // Events reach this thread through the message window.
    ProgramWide<CEventsDispatcher> m_dispatcher;
    // Members are destroyed in reverse order, so the player, search, downloads and session go
    // before the window and the dispatcher that carry their events.
    ProgramWide<CMPMsgWnd> m_window;
    ProgramWide<CPlayer> m_player;
    ProgramWide<COnlineSearch> m_search;
    ProgramWide<CLyricsDownloadMgr> m_downloads;
    ProgramWide<CTSClientSession> m_session;
    LyricsServerProcess m_server;
};

TEST_F(PeerWorkTest, EachPageIsAskedForByNumberKeptByItAndAChosenRowIsDownloaded) {
    CSearchPages pages;
    // Out of order on purpose: a store that numbered pages by arrival would put page 2 in place 1.
    for (int page : {0, 2, 1}) {
        CSearchWorkObj work(L"Band", L"mode:paged", page);
        // DoWork is called directly, so the request is over when it returns and no thread or
        // message is involved.
        ASSERT_EQ(work.DoWork(), 0) << page;
        EXPECT_EQ(work.page, page);
        EXPECT_EQ(work.pageCount, 3);
        ASSERT_EQ(work.results.GetCount(), 2u) << page;
        pages.Accept(page, work.page, work.pageCount, work.results);
        EXPECT_EQ(PeerLines("page " + std::to_string(page)), 1);
    }
    EXPECT_EQ(pages.GetPageCount(), 3);
    for (int page : {0, 1, 2}) {
        const CLyricsItemList* kept = pages.Find(page);
        ASSERT_TRUE(kept) << page;
        // A set, because the order of rows within a page is not under test.
        std::set<std::wstring> titles;
        for (const LyricsItem& item : *kept)
            titles.insert(item.title);
        const std::wstring prefix = L"Page " + std::to_wstring(page) + L" row ";
        EXPECT_EQ(titles, (std::set<std::wstring>{prefix + L"1", prefix + L"2"}));
    }

    // The row the user chose goes to the download manager, which writes the served file.
    const LyricsItem* chosen = nullptr;
    // chosen points into the list kept by pages, which must not change until the download has been
    // started.
    for (const LyricsItem& item : *pages.Find(2))
        if (item.fileName == L"p2-2.lrc")
            chosen = &item;
    ASSERT_TRUE(chosen);
    ASSERT_EQ(m_downloads->StartLyricsDownload(GetPlayingSongKey(), chosen->location, chosen->fileName), 0);
    // Under the server's name, in the download folder.
    const std::wstring file = DownloadFolder() + L"\\p2-2.lrc";
    // Waits for the whole content, as the file may exist before it is fully written. The log and
    // the listing are read only if the wait fails.
    ASSERT_TRUE(PumpUntil([&] { return ReadFileBytes(file) == "[00:01.00]Served line\r\n"; }, 20000))
        << ReadFileBytes(PeerLog()) << Listing();
    EXPECT_EQ(PeerLines("get /lyrics/22.lrc"), 1);
}

TEST_F(PeerWorkTest, LoginTakesTheRightPasswordOrItsStoredMaskAndRefusesAWrongOne) {
    const struct {
        std::wstring password;
        bool isMask;
        int result;
    } cases[] = {
        {WidenAscii(kPassword), false, 0},
        {MakePasswordMask(WidenAscii(kPassword)), true, 0},
        {L"wrong horse", false, RC_BAD_USERPWD},
        {MakePasswordMask(L"wrong horse"), true, RC_BAD_USERPWD},
    };
    for (const auto& c : cases) {
        // A login that succeeded in the case before would leave this true and hide a refusal.
        m_session->loggedIn = false;
        CLoginWorkObj work(L"tester", c.password, c.isMask);
        work.DoWork();
        EXPECT_EQ(work.result, c.result) << c.isMask;
        EXPECT_EQ(m_session->loggedIn, c.result == 0) << c.isMask;
    }
    // All four cases reached the server, so the wrong passwords were refused there and not by the
    // client beforehand.
    EXPECT_EQ(PeerLines("login tester"), 4);
}

// The server takes the request and never answers: a cancel ends the wait at once and keeps the server.
TEST_F(PeerWorkTest, CancellingAStalledSearchOrLoginEndsItAtOnce) {
    const struct {
        const char* request; // the peer's log line once it holds the request
        // Builds the work only when its case runs; the shared base type lets one loop handle
        // search and login.
        std::function<std::unique_ptr<CWorkObjBase>()> make;
    } cases[] = {
        {"search Band - mode:stall",
         [] { return std::make_unique<CSearchWorkObj>(L"Band", L"mode:stall", 0); }},
        {"login stall", [] { return std::make_unique<CLoginWorkObj>(L"stall", L"any", false); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CWorkObjBase> work = c.make();
        ASSERT_TRUE(work->Start(nullptr));
        // Cancelling before the server has logged the request would test a connection being made,
        // not a wait for an answer.
        ASSERT_TRUE(PumpUntil([&] { return PeerLines(c.request) == 1; }, 10000)) << c.request;
        EXPECT_TRUE(work->IsRunning());
        const ULONGLONG cancelled = GetTickCount64();
        work->Cancel();
        work->Join();
        // The time covers Join as well, so the worker thread itself must have ended within the
        // limit.
        EXPECT_LT(GetTickCount64() - cancelled, kPromptMs) << c.request;
        EXPECT_TRUE(work->IsDone());
        EXPECT_EQ(GetCurrentServerIndex(), 0) << c.request;
    }
}

} // namespace
