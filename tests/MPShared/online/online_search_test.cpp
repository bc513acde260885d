// The online search against the Python test server on loopback: the gate, the caches, scoring, the
// search thread and its stop, and what happens without a configured server.

#include "MPShared/host/data_folder.h"
#include "MPShared/host/host_test_support.h"
#include "MPShared/host/player.h"
#include "MPShared/host/stub_mp_app.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/online_search.h"
#include "base/app_env.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "loopback_server.h"
#include "lyrics_server_account.h"
#include "lyrics_server_process.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixes type, artist and title, so two results can differ in score only through file name, link
// and rating.
TSFileInfo Result(const std::wstring& link, const std::wstring& fileName, float rate = 0, int rateCount = 0) {
    TSFileInfo info;
    info.fileType = kFileTypeLyrics;
    info.artist = L"Beatles";
    info.title = L"Yesterday";
    info.fileName = fileName;
    info.link = link;
    info.rate = rate;
    info.rateCount = rateCount;
    return info;
}

// Events 17 and 21 as they reach the user-interface thread.
class Recorder : public IEventHandler {
public:
    // Registers itself for both event types and takes the same pair back in the destructor. The
    // dispatcher is kept as a reference, so it must outlive the recorder.
    explicit Recorder(CEventsDispatcher& dispatcher) : m_dispatcher(dispatcher) {
        dispatcher.RegisterHandler(ET_ONLINE_SEARCH_RESULTS, this);
        dispatcher.RegisterHandler(ET_STATUS_TEXT, this);
    }
    ~Recorder() override {
        m_dispatcher.UnregisterHandler(ET_ONLINE_SEARCH_RESULTS, this);
        m_dispatcher.UnregisterHandler(ET_STATUS_TEXT, this);
    }
    // Status texts are told apart by event type. The other registered type serves two ends: with
    // kSearchMessageMark in s1 it carries a text for the user, and without it the event counts as
    // one finished search. A marked event therefore never raises results.
    void OnEvent(IEvent* event) override {
        if (event->type == ET_STATUS_TEXT)
            statuses.push_back(event->s2);
        else if (event->s1 == kSearchMessageMark)
            messages.push_back(event->s2);
        else
            ++results;
    }

    int results = 0;
    std::vector<std::wstring> messages;
    std::vector<std::wstring> statuses;

private:
    CEventsDispatcher& m_dispatcher;
};

// Collects the texts of message boxes instead of showing them and answers IDOK at once, so a test
// never waits for a click. Tests only construct it and never pass it on: ShowSearchMessage reaches
// the application object by itself.
class CFakeApp : public CStubApp {
public:
    int MsgBox(const wchar_t* text, UINT, const wchar_t*) override {
        boxes.push_back(text);
        return IDOK;
    }

    std::vector<std::wstring> boxes;
};

// Gives each test an application folder, settings, log and playing song of its own in a temporary
// folder. No server is configured until a test calls StartServer or Configure.
class OnlineSearchTest : public testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        ASSERT_TRUE(m_env.created);
        m_oldAppDir = GetAppDir();
        // The application folder and install.ini must be in place before ResetDataFolder, which
        // makes the program settle on the data folder anew. The tests then expect the search cache
        // file directly in m_folder.
        SetAppDir((m_folder.Path() + L"\\").c_str());
        WritePrivateProfileStringW(L"install", L"PerUserSettings", L"0", Ini().c_str());
        ResetDataFolder();
        m_profile->Open((m_folder / L"settings.ini").c_str(), L"Settings");
        m_log->Start((m_folder / L"log.txt").c_str());
        ResetDefaultServers();
        SetCurrentServerIndex(0);
        SetBrandFlag(1);
        // Cached results are filed under the key of the playing song, so a song has to play before
        // any search.
        PlaySong(L"Beatles", L"Yesterday");
    }

    void TearDown() override {
        // The search is stopped first, so that PumpPending afterwards delivers the last queued
        // events while the recorder is still registered and nothing new can arrive.
        m_search.CloseCaches();
        PumpPending();
        m_log->Close();
        ResetDefaultServers();
        SetCurrentServerIndex(0);
        // The old folder must be back before ResetDataFolder, or later tests would go on with the
        // temporary folder, which is removed with the fixture.
        SetAppDir(m_oldAppDir.c_str());
        ResetDataFolder();
        WSACleanup();
    }

    std::wstring Ini() const { return m_folder / L"install.ini"; }
    // Writes both values and then resets the server list, so that the next search sees the new
    // pair. An empty string stands for a value that is not configured.
    void Configure(const std::wstring& server, const std::wstring& secret) {
        WritePrivateProfileStringW(L"online", L"SearchServer", server.c_str(), Ini().c_str());
        WritePrivateProfileStringW(L"online", L"AccountSecret", secret.c_str(), Ini().c_str());
        ResetDefaultServers();
    }
    void StartServer() {
        m_server.Start(kSecret);
        // A fatal assertion inside Start leaves only that function. This check stops here as well,
        // before a port that may not be valid is configured.
        ASSERT_FALSE(HasFatalFailure());
        Configure(Loopback(m_server.port), WidenAscii(kSecret));
    }
    void PlaySong(const wchar_t* artist, const wchar_t* title) {
        const std::wstring path = m_folder / (std::wstring(title) + L".mp3");
        // The record holds bare pointers, and path.c_str() is valid only while the local string
        // lives, which covers the call to OnSongInfo. The path is built from the title, so another
        // title gives another song key.
        TsSongRecord record{path.c_str(), artist, title, L"", 180000};
        m_player->OnSongInfo(&record);
    }
    // Waits for the thread to end and its events to arrive.
    bool SearchEnded(int results) {
        // Both conditions are needed: the thread can be finished while its event still waits in
        // the queue. The count runs over the whole test, so a second search is awaited with 2, not
        // 1.
        return PumpUntil([&] { return !m_search.IsBusy() && m_events.results >= results; });
    }

    // Members are built in this order and destroyed in reverse. m_events takes its dispatcher from
    // m_env, and m_search is destroyed before the server, player, log and profile.
    HostEnvironment m_env;
    Recorder m_events{*m_env.dispatcher};
    TempFolder m_folder;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CLog> m_log;
    ProgramWide<CPlayer> m_player;
    LyricsServerProcess m_server;
    COnlineSearch m_search;

private:
    std::wstring m_oldAppDir;
};

TEST(OnlineSearchGate, TitlesTooShortOrPoorAreNotSearched) {
    struct Case {
        const wchar_t* title;
        bool longEnough, poor;
    } cases[] = {
        {L"abc", false, false},          {L"abcd", true, false},
        {L"\u6b4c\u8bcd", true, false}, // weight 4
        {L"\u6b4ca", false, false},     // weight 3
        {L"Yesterday", true, false},     {L"Live at SITE.COM", true, true},
        {L"see www.lyrics", true, true}, {L"http://x/y", true, true},
        {L"MUSIC", true, true},          {L"Track 07", true, true},
        {L"(cd 2)", true, true},         {L"!!! 123 ???", true, true},
        {L"Musical", true, false},
    };
    for (const Case& c : cases) {
        // The weight must exceed the limit of 3, not just reach it. A Latin letter weighs 1 and a
        // Chinese character 2: "abc" has 3 and fails, two Chinese characters have 4 and pass, one
        // with an "a" has 3 and fails.
        EXPECT_EQ(IsTitleLongEnough(c.title, 3), c.longEnough) << c.title;
        // Web addresses, generic words and titles of only digits and signs are poor, whatever
        // their case. A generic word must stand alone: "MUSIC" is poor, "Musical" is not.
        EXPECT_EQ(IsPoorTitle(c.title), c.poor) << c.title;
    }
}

TEST(OnlineSearchCaches, MemoryKeepsTheLastFiveSongsByExactKey) {
    CLyrSearchResultCacheMemDB cache;
    const std::vector<TSFileInfo> one = {Result(L"http://h/1.lrc", L"a.lrc")};
    for (int n = 1; n <= 6; ++n)
        cache.Put(L"song" + std::to_wstring(n), n == 3 ? one : std::vector<TSFileInfo>());
    // Six songs went in and five stay, so song1, the oldest, is gone. Only song3 carries a result;
    // the others are stored with empty lists.
    EXPECT_EQ(cache.GetCount(), 5u);
    EXPECT_FALSE(cache.Get(L"song1", L"", L"", nullptr, nullptr));
    EXPECT_FALSE(cache.Get(L"SONG3", L"", L"", nullptr, nullptr));
    CLyricsItemList items;
    int day = 0;
    ASSERT_TRUE(cache.Get(L"song3", L"Beatles", L"Yesterday", &items, &day));
    EXPECT_EQ(day, GetTodayDayNumber());
    ASSERT_EQ(items.GetCount(), 1u);
    EXPECT_EQ(items.GetAt(0)->location, L"http://h/1.lrc");

    // A full cache drops its oldest first, even when the key is already listed.
    cache.Put(L"song3", {});
    // Before this put the cache holds songs 2 to 6. Being full, it first drops song2, then
    // replaces the old song3 entry, which leaves 3, 4, 5 and 6. A put can thus shrink the cache by
    // one.
    EXPECT_EQ(cache.GetCount(), 4u);
    EXPECT_FALSE(cache.Get(L"song2", L"", L"", nullptr, nullptr));
    items.Clear();
    // An empty list is still a hit. Callers tell "searched, nothing found" from "never searched"
    // by the return value and not by the item count.
    ASSERT_TRUE(cache.Get(L"song3", L"", L"", &items, nullptr));
    EXPECT_TRUE(items.IsEmpty());
    cache.Close();
    EXPECT_EQ(cache.GetCount(), 0u);
}

TEST(OnlineSearchResults, XmlRoundTripsAndOtherTextsGiveNothing) {
    std::vector<TSFileInfo> results = {Result(L"http://h/1.lrc", L"\u6b4c.lrc", 4.5f, 3),
                                       Result(L"http://h/2.txt", L"b.txt")};
    results[1].uploader = L"someone";
    results[1].downloads = 7;
    const std::string xml = WriteResultsXml(results);
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(xml.rfind("<?xml", 0), 0u);
    const std::vector<TSFileInfo> back = ParseResultsXml(xml);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].fileName, L"\u6b4c.lrc");
    EXPECT_FLOAT_EQ(back[0].rate, 4.5f);
    EXPECT_EQ(back[0].rateCount, 3);
    EXPECT_EQ(back[1].link, L"http://h/2.txt");
    EXPECT_EQ(back[1].uploader, L"someone");
    EXPECT_EQ(back[1].downloads, 7);

    // Well-formed XML is not enough. The fileinfo here has a type and a link, yet under this root
    // element it yields no results.
    EXPECT_TRUE(ParseResultsXml("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<searchresults>"
                                "<fileinfo filetype=\"lyrics\" link=\"x\"/></searchresults>")
                    .empty());
    EXPECT_TRUE(ParseResultsXml("not xml").empty());
    EXPECT_TRUE(ParseResultsXml("").empty());
}

TEST(OnlineSearchResults, RatingsMoveResultsAndDuplicatesGo) {
    SetBrandFlag(1);
    const std::vector<TSFileInfo> results = {
        Result(L"http://h/plain.lrc", L"plain.lrc"),
        Result(L"http://h/poor.lrc", L"poor.lrc", 3.0f, 10),
        Result(L"http://h/top.lrc", L"top.lrc", 5.0f, 10),
        Result(L"HTTP://H/PLAIN.LRC", L"again.lrc", 5.0f, 10),
        Result(L"http://h/few.lrc", L"few.lrc", 4.0f, 3),
        Result(L"http://h/wide.lrc", L"\u6b4c.lrc"),
        Result(L"http://h/plain2.lrc", L"plain2.lrc"),
    };
    CLyricsItemList items;
    ScoreSearchResults(L"Beatles", L"Yesterday", results, items);
    // Seven results give six items. The link in capitals equals the one of plain.lrc when case is
    // ignored, and the first one stays, although the later one has the better rating.
    ASSERT_EQ(items.GetCount(), 6u);
    std::vector<std::wstring> order;
    for (const LyricsItem& item : items)
        order.push_back(item.fileName);
    // Equal scores keep the server's order.
    EXPECT_EQ(order, (std::vector<std::wstring>{L"top.lrc", L"few.lrc", L"plain.lrc", L"plain2.lrc",
                                                L"poor.lrc", L"\u6b4c.lrc"}));
    // Scores are compared with the unrated plain.lrc, so the checks do not depend on what the
    // artist and title match itself is worth. With 10 votes a rating of 5.0 adds 3 and one of 3.0
    // takes 1 away; 4.0 from 3 votes adds 1.
    const float plain = items.FindByLocation(L"http://h/plain.lrc")->score;
    EXPECT_FLOAT_EQ(items.FindByLocation(L"http://h/top.lrc")->score - plain, 3.0f);
    EXPECT_FLOAT_EQ(items.FindByLocation(L"http://h/poor.lrc")->score - plain, -1.0f);
    EXPECT_FLOAT_EQ(items.FindByLocation(L"http://h/few.lrc")->score - plain, 1.0f);
    // Only plain file names get the bonus.
    EXPECT_FLOAT_EQ(items.FindByLocation(L"http://h/wide.lrc")->score - plain, -1.0f);
    const LyricsItem& top = *items.GetAt(0);
    EXPECT_FLOAT_EQ(top.rating, 5.0f);
    EXPECT_EQ(top.voteCount, 10);

    // Without a title every result starts at 2.
    CLyricsItemList untitled;
    ScoreSearchResults(L"", L"", {Result(L"http://h/x.lrc", L"x.lrc")}, untitled);
    // The start value 2 plus 1 for the plain file name gives 3.
    EXPECT_FLOAT_EQ(untitled.GetAt(0)->score, 3.0f);
}

TEST_F(OnlineSearchTest, ASearchIsStoredInMemoryAndOnDiskAndAnnounced) {
    StartServer();
    ASSERT_TRUE(m_search.StartAutoSearch(L"Beatles", L"Yesterday"));
    // Another song within 2 seconds is refused without a word; the results keep the first song's key.
    PlaySong(L"Beatles", L"Help Me Now");
    EXPECT_FALSE(m_search.StartAutoSearch(L"Beatles", L"Help Me Now"));
    ASSERT_TRUE(SearchEnded(1));
    // Exactly one text has arrived, which also proves that the refused second call announced
    // nothing.
    EXPECT_EQ(m_events.statuses, std::vector<std::wstring>{L"Searching lyrics: Beatles - Yesterday"});
    // GetCachedResults looks under the key of the playing song, so the first song must play again
    // before its results can be read.
    PlaySong(L"Beatles", L"Yesterday");

    CLyricsItemList items;
    int day = 0;
    ASSERT_TRUE(m_search.GetCachedResults(&items, &day));
    EXPECT_EQ(day, GetTodayDayNumber());
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(items.GetAt(0)->fileName, L"Beatles - Yesterday.lrc");
    EXPECT_TRUE(FileExists((m_folder / kSearchCacheFileName).c_str()));

    // After a restart the database answers.
    m_search.CloseCaches();
    // A new object starts with an empty memory cache, so its hit can come only from the database
    // file. Each object closes its caches before the other one uses the file.
    COnlineSearch restarted;
    items.Clear();
    ASSERT_TRUE(restarted.GetCachedResults(&items, &day));
    EXPECT_EQ(items.GetCount(), 2u);
    restarted.CloseCaches();

    // Later the other song is searched.
    PlaySong(L"Beatles", L"Help Me Now");
    // The call is repeated while events are pumped. It returns false until the 2 seconds between
    // automatic searches have passed, and 5000 ms is the limit for the whole wait.
    EXPECT_TRUE(PumpUntil([&] { return m_search.StartAutoSearch(L"Beatles", L"Help Me Now"); }, 5000));
    EXPECT_TRUE(SearchEnded(2));
}

TEST_F(OnlineSearchTest, AStreamWithALongKeyFindsItsResults) {
    StartServer();
    const std::wstring path = L"http://radio.example/" + std::wstring(230, L'x');
    TsSongRecord record{path.c_str(), L"Beatles", L"Yesterday", L"", 0};
    m_player->OnSongInfo(&record);
    // The address alone has 21 + 230 = 251 characters, so the key passes 260 only because it holds
    // more than the path. The assertion keeps the test from quietly losing its long key.
    ASSERT_GT(GetPlayingSongKey().size(), 260u);
    ASSERT_TRUE(m_search.StartSearchThread(L"Beatles", L"Yesterday"));
    ASSERT_TRUE(SearchEnded(1));
    CLyricsItemList items;
    EXPECT_TRUE(m_search.GetCachedResults(&items, nullptr));
    EXPECT_EQ(items.GetCount(), 2u);
}

TEST_F(OnlineSearchTest, NotFoundIsCachedAndRefusesTheSongForTenDays) {
    StartServer();
    PlaySong(L"Nobody", L"mode:notfound");
    ASSERT_TRUE(m_search.StartSearchThread(L"Nobody", L"mode:notfound"));
    ASSERT_TRUE(SearchEnded(1));
    CLyricsItemList items;
    int day = -1;
    // The call succeeds with an empty list: a search without results leaves a record too, and that
    // record is what refuses the next automatic search.
    ASSERT_TRUE(m_search.GetCachedResults(&items, &day));
    EXPECT_TRUE(items.IsEmpty());

    // Starts from an empty list, so the comparison below sees the text of the refusal alone.
    m_events.statuses.clear();
    EXPECT_FALSE(m_search.StartAutoSearch(L"Nobody", L"mode:notfound"));
    PumpPending();
    EXPECT_EQ(
        m_events.statuses,
        std::vector<std::wstring>{L"Searched lyrics 0 days ago, no results returned. Auto search canceled."});
}

TEST_F(OnlineSearchTest, RecordDaysDecideAgainstTheTimeLimit) {
    // The server refuses: a search that starts ends with a failure text.
    Configure(Loopback(FreePort()), WidenAscii(kSecret));
    const std::wstring key = GetPlayingSongKey();
    struct Case {
        int daysAgo;
        // Without loaded lyrics an empty record blocks a new search for 10 days, with loaded
        // lyrics for 30. The pairs 9/10 and 29/30 sit on both sides of each limit, and the limit
        // day itself already searches.
        bool lyrics, searched;
    } cases[] = {{9, false, false}, {10, false, true}, {29, true, false}, {30, true, true}};
    for (const Case& c : cases) {
        CLyrSearchResultCacheDB db;
        ASSERT_TRUE(db.OpenFile((m_folder / kSearchCacheFileName).c_str()));
        // The record is planted with a back-dated day. Every round uses the same key, so it
        // replaces what the round before left.
        ASSERT_TRUE(db.PutXml(key, WriteResultsXml({}), GetTodayDayNumber() - c.daysAgo));
        db.Close();
        m_env.document->loaded = c.lyrics;
        m_events.statuses.clear();
        // A new object for each round has nothing in memory and has to read the planted record
        // from the file.
        COnlineSearch search;
        EXPECT_EQ(search.StartAutoSearch(L"Beatles", L"Yesterday"), c.searched) << c.daysAgo;
        // A refused search is never busy, so waiting for the thread alone would end before its
        // text arrives. For a search that starts, the first text may be the "Searching lyrics"
        // one, and PumpPending below fetches the rest.
        EXPECT_TRUE(PumpUntil([&] { return !search.IsBusy() && !m_events.statuses.empty(); }));
        search.CloseCaches();
        PumpPending();
        ASSERT_FALSE(m_events.statuses.empty());
        if (c.searched) {
            // The failure text comes last, after the announcement. Only its beginning is compared,
            // because the rest depends on the error.
            EXPECT_EQ(m_events.statuses.back().rfind(L"Failed to search lyrics with error: ", 0), 0u);
        } else {
            EXPECT_EQ(m_events.statuses,
                      std::vector<std::wstring>{L"Searched lyrics " + std::to_wstring(c.daysAgo) +
                                                L" days ago, no results returned. Auto search canceled."});
        }
    }
    m_env.document->loaded = false;
}

TEST_F(OnlineSearchTest, AServerMessageReachesTheUserOnce) {
    StartServer();
    PlaySong(L"Beatles", L"mode:message");
    // Both rounds finish with a result event of their own, but the server's text is passed on only
    // the first time.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_TRUE(m_search.StartSearchThread(L"Beatles", L"mode:message"));
        ASSERT_TRUE(SearchEnded(round));
    }
    EXPECT_EQ(m_events.messages, std::vector<std::wstring>{L"A note from the server."});

    CFakeApp app;
    IEvent message(ET_ONLINE_SEARCH_RESULTS);
    message.s1 = kSearchMessageMark;
    message.s2 = L"A note from the server.";
    EXPECT_TRUE(ShowSearchMessage(message));
    // An event without the mark is left to others: the function returns false and opens no box.
    EXPECT_FALSE(ShowSearchMessage(IEvent(ET_ONLINE_SEARCH_RESULTS)));
    EXPECT_EQ(app.boxes, std::vector<std::wstring>{L"A note from the server."});

    // The manual search shows the server's text through the same road; results are scored and kept.
    CTSClientSession session;
    CLyricsItemList items;
    std::wstring text;
    int page = 0, pages = 0;
    // This search runs on the calling thread with the caller's session and returns 0 for success.
    // Page 1 of 2 comes from the server's reply.
    EXPECT_EQ(m_search.Search(session, L"Beatles", L"Let It Be", items, text, page, pages), 0);
    EXPECT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(pages, 2);
    EXPECT_TRUE(text.empty());
}

TEST_F(OnlineSearchTest, CloseCachesEndsAStalledSearchAtOnce) {
    uint16_t port = 0;
    // Listens but never accepts: the connection completes, no reply ever comes.
    SocketOwner listener{ListenOnLoopback(port)};
    Configure(Loopback(port), WidenAscii(kSecret));
    ASSERT_TRUE(m_search.StartSearchThread(L"Beatles", L"Yesterday"));
    // One object runs one search at a time, so a second start is refused while the first is busy,
    // even for the same song.
    EXPECT_FALSE(m_search.StartSearchThread(L"Beatles", L"Yesterday"));
    EXPECT_TRUE(m_search.IsBusy());
    // Let the exchange begin and stall.
    PumpUntil([] { return false; }, 200);
    const auto start = std::chrono::steady_clock::now();
    m_search.CloseCaches();
    // No reply will come, so a quick return shows that closing breaks off the wait instead of
    // sitting it out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    EXPECT_FALSE(m_search.IsBusy());
    PumpPending();
    EXPECT_EQ(m_events.results, 0);
    // Still empty after 200 ms of pumping: StartSearchThread sends no "Searching lyrics" text,
    // which comes only with StartAutoSearch.
    EXPECT_TRUE(m_events.statuses.empty());
    EXPECT_FALSE(m_search.GetCachedResults(nullptr, nullptr));
}

// True when the one connection waiting at the listener was closed by its client: what it sent is read
// and then its end, before the time-out.
bool PeerClosed(SOCKET listener) {
    // accept blocks when no connection is waiting, so call this only after a client has connected.
    SocketOwner peer{accept(listener, nullptr, nullptr)};
    if (peer.s == INVALID_SOCKET)
        return false;
    const DWORD timeoutMs = 1000;
    // Winsock takes this time-out as a DWORD of milliseconds. Without it, recv would hang on a
    // client that keeps its connection open.
    setsockopt(peer.s, SOL_SOCKET, SO_RCVTIMEO, reinterpret_cast<const char*>(&timeoutMs), sizeof(timeoutMs));
    char buffer[512];
    for (;;) {
        const int got = recv(peer.s, buffer, sizeof(buffer), 0);
        // Zero is the orderly end of the stream and the only success. A negative value is an
        // error, such as the time-out, and counts as not closed. Positive counts are request
        // bytes, read and dropped.
        if (got <= 0)
            return got == 0;
    }
}

TEST_F(OnlineSearchTest, DestroyingTheSearchEndsAndJoinsItsThread) {
    uint16_t port = 0;
    SocketOwner listener{ListenOnLoopback(port)};
    Configure(Loopback(port), WidenAscii(kSecret));
    auto search = std::make_unique<COnlineSearch>();
    ASSERT_TRUE(search->StartSearchThread(L"Beatles", L"Yesterday"));
    PumpUntil([] { return false; }, 200);
    const auto start = std::chrono::steady_clock::now();
    // CloseCaches is deliberately not called, so the destructor alone has to stop the thread and
    // wait for it.
    search.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The thread had ended its exchange when the object went: it no longer runs on freed memory.
    EXPECT_TRUE(PeerClosed(listener.s));
    PumpPending();
    EXPECT_EQ(m_events.results, 0);
}

TEST_F(OnlineSearchTest, WithoutServerOrSecretNothingIsAskedOrKept) {
    uint16_t port = 0;
    // Serves as a witness: any attempt to connect to this port would stay waiting in its queue.
    SocketOwner listener{ListenOnLoopback(port)};
    CFakeApp app;
    struct Case {
        std::wstring server, secret;
    } cases[] = {{L"", L""}, {L"", WidenAscii(kSecret)}, {Loopback(port), L""}};
    for (const Case& c : cases) {
        Configure(c.server, c.secret);
        EXPECT_FALSE(m_search.StartAutoSearch(L"Beatles", L"Yesterday"));
        EXPECT_FALSE(m_search.IsBusy());

        CTSClientSession session;
        CLyricsItemList items;
        std::wstring text;
        int page = 0, pages = 0;
        EXPECT_EQ(m_search.Search(session, L"Beatles", L"Yesterday", items, text, page, pages),
                  RC_CONNECT_FAILED);
    }
    PumpPending();
    fd_set set;
    FD_ZERO(&set);
    FD_SET(listener.s, &set);
    timeval none{};
    // A zero time-out makes select a mere poll, and 0 means that no connection is waiting. Winsock
    // ignores the first argument.
    EXPECT_EQ(select(0, &set, nullptr, nullptr, &none), 0);
    EXPECT_TRUE(m_events.statuses.empty());
    EXPECT_EQ(m_events.results, 0);
    // One message for each of the three cases, though each case also tries an automatic search.
    EXPECT_EQ(m_events.messages, std::vector<std::wstring>(3, L"No lyrics server is configured."));
    EXPECT_FALSE(FileExists((m_folder / kSearchCacheFileName).c_str()));
}

} // namespace
