/*
 * Plays the part of the music player: it calls the entry point and HostCallback as a host would,
 * then checks the answers, the calls the fake host counted, the objects behind GetAppGlobals, the
 * windows and the files in the test's folder. A typical test writes its settings, starts the
 * application and then changes the song or sends a command. Song changes and searches finish later
 * through window messages, so those tests wait with PumpUntil before they look at the document.
 * Settings that the start reads must be written before Start, while the prompts are replaced after
 * it.
 */
#include "MPShared/app/app_globals.h"
#include "MPShared/app/common_cmd_handler.h"
#include "MPShared/app/host_entry.h"
#include "MPShared/app/notify_wnd.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/lyrics_server_account.h"
#include "MPShared/online/lyrics_server_process.h"
#include "MPShared/app/app_fixture.h"
#include "base/app_env.h"
#include "lyrics/search/song_key.h"
#include "skin/skin_wnd.h"
#include "lyrics/lyrics_kinds.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Adds to the fixture the steps that many cases share: a start with fixed flags, recorded prompts,
// a song change, edited lyrics and a search server. The application objects belong to the process
// and not to the test, so TearDown's HM_STOP is what separates one case from the next.
class AppTest : public AppFixture {
protected:
    // Hides the base's Start, so a plain Start() in a test passes the flags 7; the result keeps
    // its meaning of 1, 0 or -1.
    intptr_t Start() { return AppFixture::Start(7); }
    CAppGlobals& Globals() { return GetAppGlobals(); }
    // Every answer the user would give, recorded.
    void AnswerPrompts(int saveAnswer) {
        // A message box is answered with IDOK whatever it asks, and a save prompt with the value
        // given here, which is fixed from then on. Both functions hold a pointer to the test
        // object and write to its fields.
        Globals().app->SetPrompts({[this](HWND, const wchar_t* text, UINT, const wchar_t*) {
                                       m_messages.push_back(text);
                                       return IDOK;
                                   },
                                   [this, saveAnswer](HWND, bool) {
                                       ++m_savePrompts;
                                       return saveAnswer;
                                   }});
    }
    // Fills the host's fields first and notifies second, because the notification carries only the
    // joined text: "Band" and "Kept" are sent as "Band - Kept". Path and album can reach the
    // application only through the host's service. Leaving out the album clears the one of the
    // song before.
    void ChangeSong(std::wstring path, std::wstring artist, std::wstring title, std::wstring album = L"") {
        m_host.path = std::move(path);
        m_host.artist = std::move(artist);
        m_host.title = std::move(title);
        m_host.album = std::move(album);
        const std::wstring shown = m_host.artist + L" - " + m_host.title;
        HostCallback(HM_SONG_CHANGED_W, reinterpret_cast<intptr_t>(shown.c_str()), 0);
    }
    // Lyrics opened from a file and then edited.
    std::wstring OpenEditedLyrics() {
        // The file keeps the artist "A" while the document in memory has "edited", so the two
        // differ and the next song change or stop has something to save. Returns the path, so that
        // a case can make the file read-only or compare it with the document's location.
        const std::wstring lyrics = m_folder / L"song.lrc";
        WriteFileBytes(lyrics, "[ar:A]\r\n[ti:T]\r\n[00:01.00]one\r\n[00:02.00]two\r\n");
        CTSData& document = *Globals().document;
        EXPECT_EQ(0, document.OpenLocation(m_folder / L"song.mp3", 180000, lyrics, false, 0));
        document.tags.artist = L"edited";
        EXPECT_TRUE(document.IsModified());
        return lyrics;
    }
    // Copies the document's lines as text, in the order GetTimedLines gives them, so that a whole
    // document can be compared with one expected list.
    std::vector<std::wstring> DocumentTexts() {
        std::vector<std::wstring> texts;
        for (const LyricsLine* line : Globals().document->GetTimedLines()) {
            std::wstring text;
            CTSData::GetLineText(line, text);
            texts.push_back(text);
        }
        return texts;
    }

    // Starts Winsock and the test server, and names it in install.ini as the search server.
    void UseSearchServer(LyricsServerProcess& server, const std::wstring& options = L"") {
        // An ASSERT leaves only the function it stands in, so a caller must test HasFatalFailure
        // afterwards, as both tests here do. Winsock has to be started before the server's port is
        // used, and StopWithServer holds the matching cleanup.
        WSADATA data;
        ASSERT_EQ(0, WSAStartup(MAKEWORD(2, 2), &data));
        server.Start(kSecret, options);
        // Start reports its trouble as a test failure and not as a result; without this check the
        // port of a server that never came up would go into install.ini.
        ASSERT_FALSE(HasFatalFailure());
        const std::wstring ini = m_folder / L"install.ini";
        WritePrivateProfileStringW(L"online", L"SearchServer", Loopback(server.port).c_str(), ini.c_str());
        WritePrivateProfileStringW(L"online", L"AccountSecret", WidenAscii(kSecret).c_str(), ini.c_str());
        // Comes after both values are in the file, so that the servers are worked out from this
        // install.ini and not from what an earlier test left.
        ResetDefaultServers();
    }

    // Ends a run that UseSearchServer began.
    void StopWithServer(LyricsServerProcess& server) {
        // The application stops first, while the server and Winsock still exist, since a search
        // may be using both. TearDown sends HM_STOP a second time, so a stop of a stopped
        // application has to do no harm.
        HostCallback(HM_STOP, 0, 0);
        // Keeps this test's server, whose port is about to close, from being used by the next test
        // in the same process.
        ResetDefaultServers();
        server.Stop();
        WSACleanup();
    }

    // Texts of the message boxes in the order they appeared; it stays empty until AnswerPrompts
    // has installed the recorder.
    std::vector<std::wstring> m_messages;
    int m_savePrompts = 0;
};

// Reads the log afresh on each call. The search goes on one character after a hit, so overlapping
// hits count too: "aa" is found twice in "aaa", at 0 and at 1.
size_t CountInLog(const TempFolder& folder, const std::string& text) {
    const std::string log = ReadFileBytes(folder / L"log.txt");
    size_t count = 0;
    for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
        ++count;
    return count;
}

// Follows the entry point from refusal to a running program. The two wrong versions leave one log
// entry each, which makes two; a missing service is refused as well but adds no such entry, so the
// count stays at two.
TEST_F(AppTest, EntryHandsOutOneRecordOnlyToAValidHostOnce) {
    // Compared with the log letter by letter, so the spelling has to stay the one the program
    // writes.
    const std::string complaint = "Invalid player serive interface version.";
    for (const uint32_t version : {15u, 17u})
        EXPECT_EQ(nullptr, Entry(version)) << version;
    EXPECT_EQ(2u, CountInLog(m_folder, complaint));
    EXPECT_EQ(nullptr, Entry(TS_HOST_VERSION, nullptr));
    EXPECT_EQ(2u, CountInLog(m_folder, complaint));

    // Until the application runs, a valid host may ask repeatedly and gets the same record, not a
    // new one. Once it has started, even a valid host gets null.
    const TsLibraryRecord* record = Entry();
    ASSERT_NE(nullptr, record);
    EXPECT_EQ(sizeof(TsLibraryRecord), record->size);
    EXPECT_EQ(uint32_t(TS_HOST_VERSION), record->version);
    EXPECT_EQ(&HostCallback, record->callback);
    EXPECT_EQ(record, Entry());

    ASSERT_EQ(1, Start());
    EXPECT_EQ(nullptr, Entry()) << "running";
}

// Checks the callbacks that give an answer back. The main window's handle travels as an integer,
// and the notification window must report a running program with 1.
TEST_F(AppTest, CallbackRowsAnswerAsTheHostExpects) {
    ASSERT_EQ(1, Start());
    EXPECT_EQ(1, HostCallback(42, 0, 0));
    EXPECT_EQ(1, HostCallback(16, 0, 0));
    const intptr_t main = HostCallback(HM_GET_MAIN_WND, 0, 0);
    EXPECT_NE(0, main);
    EXPECT_EQ(reinterpret_cast<intptr_t>(Globals().app->GetMainWnd()->GetHwnd()), main);
    EXPECT_EQ(2, HostCallback(HM_GET_SKIN_MODE, 0, 0));
    EXPECT_EQ(1, SendMessageW(GetNotifyWnd(), kNotifyWndMessage, kNotifyIsRunning, 0));
}

TEST_F(AppTest, StartsStopsAndStartsAgainInOneProcess) {
    // The host's counters are not cleared between rounds, so the number of ready and exit calls
    // equals the round: 1 after the first, 2 after the second. A start or stop that told the host
    // twice, or not at all, would show here.
    for (int round = 1; round <= 2; ++round) {
        ASSERT_EQ(1, Start()) << round;
        EXPECT_TRUE(Globals().app->IsRunning());
        // Other test programs make message windows of their own: look at this process's one only.
        const HWND msgWnd = Globals().msgWnd->GetHwnd();
        EXPECT_TRUE(IsWindow(msgWnd));
        EXPECT_EQ(round, m_host.calls[SVC_PLUGIN_READY]);
        HostCallback(HM_STOP, 0, 0);
        // The handle was taken before the stop, because afterwards the object answers null.
        // Checking both shows that the window is really gone and that the object has forgotten it.
        EXPECT_FALSE(Globals().app->IsRunning());
        EXPECT_FALSE(IsWindow(msgWnd));
        EXPECT_EQ(nullptr, Globals().msgWnd->GetHwnd());
        EXPECT_EQ(round, m_host.calls[SVC_PLUGIN_EXIT]);
    }
    EXPECT_EQ(0, SendMessageW(GetNotifyWnd(), kNotifyWndMessage, kNotifyIsRunning, 0));
}

// The menu's Exit goes through the message window's quit request to a whole stop; another process's
// start request brings the program back with the playing song's lyrics.
TEST_F(AppTest, ExitFromTheMenuStopsAndAStartRequestBringsItBack) {
    ASSERT_EQ(1, Start());
    const std::wstring lyrics = m_folder / L"kept.lrc";
    WriteFileBytes(lyrics, "[00:01.00]still here\r\n");
    // The key is made from the same path and the same "Band - Kept" text that ChangeSong sends;
    // with any other text the association would not be found. It is set before the song change,
    // which starts the search.
    Globals().localSearch->SetAssociation(MakeSongKey(m_folder / L"kept.mp3", L"Band - Kept"), lyrics);
    ChangeSong(m_folder / L"kept.mp3", L"Band", L"Kept");
    ASSERT_TRUE(PumpUntil([&] { return Globals().document->HasLyrics(); }));

    // Kept in a variable because the window has to be checked after the stop, when it can no
    // longer be asked for its handle.
    const HWND main = Globals().app->GetMainWnd()->GetHwnd();
    Globals().app->GetMainWnd()->OnCommand(40006, 0);
    // The quit request is a message, so the program is still to be stopped when OnCommand returns
    // and the messages must be pumped first.
    ASSERT_TRUE(PumpUntil([&] { return !Globals().app->IsRunning(); }));
    EXPECT_FALSE(IsWindow(main));
    EXPECT_EQ(nullptr, Globals().msgWnd->GetHwnd());
    EXPECT_FALSE(Globals().document->HasLyrics());
    EXPECT_EQ(0, SendMessageW(GetNotifyWnd(), kNotifyWndMessage, kNotifyIsRunning, 0));

    // The notification window outlives the stop, which is why it can take this request. No new
    // song change is sent: the lyrics come back only if the started program asks the host, whose
    // fields still describe the kept song.
    SendMessageW(GetNotifyWnd(), kNotifyWndMessage, kNotifyStartRequest, 0);
    EXPECT_TRUE(Globals().app->IsRunning());
    EXPECT_TRUE(IsWindow(Globals().app->GetMainWnd()->GetHwnd()));
    ASSERT_TRUE(PumpUntil([&] { return Globals().document->HasLyrics(); }));
    EXPECT_EQ(lyrics, Globals().document->location);
}

TEST_F(AppTest, PlayerSwitchedOffByItsNameKeyDoesNotStart) {
    struct Case {
        const char* player;
        const char* settings;
        intptr_t started;
    };
    // The startup page writes one spelling of that player's name; adapters report either.
    const Case cases[] = {
        {"FakePlayer", "FakePlayer=0", 0},
        {"Quintessenial Player", "Quintessential Player=0", 0},
        {"Quintessential Player", "Quintessential Player=0", 0},
        {"FakePlayer", "Other Player=0", 1},
    };
    for (const Case& c : cases) {
        // Name and settings file are replaced before each start, since both are read there. In the
        // second case the player reports one spelling while the key holds the other, and the start
        // must still be refused.
        m_host.playerName = c.player;
        WriteFileBytes(m_folder / L"Tunestrand.ini", std::string("[Tunestrand]\r\n") + c.settings + "\r\n");
        EXPECT_EQ(c.started, Start()) << c.player;
        EXPECT_EQ(c.started == 1, Globals().app->IsRunning()) << c.player;
        wchar_t title[64] = {};
        GetWindowTextW(GetNotifyWnd(), title, 64);
        // The title is checked in the refused cases too: the notification window carries the
        // player's name as it was reported, whether or not the program started. The range
        // constructor widens the name character by character, which is enough for ASCII.
        EXPECT_EQ(L"Tunestrand for " + std::wstring(c.player, c.player + strlen(c.player)), title);
        HostCallback(HM_STOP, 0, 0);
    }
}

TEST_F(AppTest, BrokenSkinFallsBackToTheDefaultSkin) {
    // The folder holds just the skin "Fantasy", so "Missing" cannot be loaded. The start must
    // succeed all the same and write its choice back: the name becomes "Fantasy" and the mode goes
    // from 0 to 1. The defaults in the two reads differ from the expected values, so an absent key
    // would fail.
    WriteFileBytes(m_folder / L"Tunestrand.ini", "[Tunestrand]\r\nDefaultSkin=Missing\r\nMPSkinMode=0\r\n");
    ASSERT_EQ(1, Start());
    EXPECT_EQ(L"Fantasy", Globals().profile->GetString(L"Tunestrand", L"DefaultSkin", L""));
    EXPECT_EQ(1, Globals().profile->GetInt(L"Tunestrand", L"MPSkinMode", 0));
}

TEST_F(AppTest, SongWithoutLyricsShowsItsArtistAndTitle) {
    ASSERT_EQ(1, Start());
    ChangeSong(m_folder / L"nothing.mp3", L"Someone", L"Song", L"Record");
    // With an album the document gets three lines, without one it gets two, which is the count
    // other cases wait for. These lines only describe the song, so HasLyrics must stay false.
    ASSERT_TRUE(PumpUntil([&] { return Globals().document->GetLineCount() == 3; }));
    EXPECT_EQ((std::vector<std::wstring>{L"Artist: Someone", L"Title: Song", L"Album: Record"}),
              DocumentTexts());
    EXPECT_FALSE(Globals().document->HasLyrics());
}

TEST_F(AppTest, SongWithoutLyricsIsSearchedOnlineWithTheServerOfInstallIni) {
    LyricsServerProcess server;
    // Runs before Start, so that the application finds the server in install.ini from the
    // beginning.
    UseSearchServer(server);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, Start());
    AnswerPrompts(IDNO);

    // The server adds a text to its results: the user sees it once the search thread is done.
    ChangeSong(m_folder / L"nothing.mp3", L"Someone", L"mode:message");
    COnlineSearch& search = *Globals().onlineSearch;
    CLyricsItemList items;
    // Message and results may arrive one after the other, so the wait needs both; GetCachedResults
    // also fills the list that is counted below.
    ASSERT_TRUE(PumpUntil([&] { return !m_messages.empty() && search.GetCachedResults(&items, nullptr); }));
    EXPECT_EQ(std::vector<std::wstring>{L"A note from the server."}, m_messages);
    EXPECT_EQ(2u, items.GetCount());
    StopWithServer(server);
}

// Local lyrics without times are looked for online, timed ones are not; a title of two characters
// starts no search at all, even one of two wide characters that the online search alone would take.
TEST_F(AppTest, SongChangeSearchesOnlineOnlyForWhatLocalLyricsLack) {
    const std::wstring serverLog = m_folder / L"server.log";
    LyricsServerProcess server;
    // Gives the server a log inside the test's folder, from which the test later reads which
    // searches arrived. The path stands in quotes so that a space in it does not split the option.
    UseSearchServer(server, L" --log \"" + WineUnixPath(serverLog) + L"\"");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(1, Start());
    AnswerPrompts(IDNO);

    // Both files lie beside the songs and carry their base names: "Band - Timed.lrc" belongs to
    // "Band - Timed.mp3". The middle case gets no file, so its document holds the artist and title
    // lines.
    WriteFileBytes(m_folder / L"Band - Timed.lrc", "[00:01.00]timed line\r\n");
    WriteFileBytes(m_folder / L"Band - Plain.txt", "a line without a time\r\nand another\r\n");
    struct Case {
        const wchar_t* title;
        int timingLevel; // of the lyrics shown, 0 for the song's own lines
    };
    // The order matters: "Plain" is the one song expected to search and comes last, so a search
    // wrongly started for either earlier song would stand before it in the log.
    const Case cases[] = {{L"Timed", kTimingTimed}, {L"\u591C\u66F2", 0}, {L"Plain", kTimingUntimed}};
    for (const Case& c : cases) {
        ChangeSong(m_folder / (std::wstring(L"Band - ") + c.title + L".mp3"), L"Band", c.title);
        ASSERT_TRUE(PumpUntil([&] {
            const CTSData& document = *Globals().document;
            // A line count of 2 cannot be left over from the first song, whose file has one line.
            // The plain file has two lines like the placeholder before it, so it is recognised by
            // HasLyrics and its timing level instead.
            return c.timingLevel ? document.HasLyrics() && document.timingLevel == c.timingLevel
                                 : document.GetLineCount() == 2;
        })) << c.title;
    }
    // Searches reach the server in the order the songs came: the last one's shows that none came before.
    const auto searches = [&] {
        // Another process writes the log while the test waits, so it is read again at every call.
        // Lines that do not begin with "search " are passed over.
        std::vector<std::string> lines;
        std::istringstream log(ReadFileBytes(serverLog));
        for (std::string line; std::getline(log, line);)
            if (line.rfind("search ", 0) == 0)
                lines.push_back(line);
        return lines;
    };
    ASSERT_TRUE(PumpUntil([&] { return !searches().empty(); }));
    EXPECT_EQ(std::vector<std::string>{"search Band - Plain"}, searches());
    StopWithServer(server);
}

// A film without lyrics minimises the windows unless the user said no; the next lyrics show the main
// window again.
TEST_F(AppTest, AMovieWithoutLyricsHidesTheWindowsUntilLyricsOpen) {
    const std::wstring lyrics = m_folder / L"song.lrc";
    WriteFileBytes(lyrics, "[00:01.00]back again\r\n");
    for (const int hide : {1, 0}) {
        // Written before the start of each round: with 1 the film must minimise the main window,
        // with 0 it must leave it alone.
        WriteFileBytes(m_folder / L"Tunestrand.ini",
                       "[Tunestrand]\r\nAutoHideOnPlayMovie=" + std::to_string(hide) + "\r\n");
        ASSERT_EQ(1, Start()) << hide;
        const HWND main = Globals().app->GetMainWnd()->GetHwnd();
        ASSERT_FALSE(IsIconic(main));
        // Set before the song change, because the application asks for it while handling the new
        // song.
        m_host.isVideo = 1;
        ChangeSong(m_folder / L"film.avi", L"Band", L"Film");
        // Artist and title lines mean that the search for lyrics has ended without a result.
        // Looking at the window earlier could pass or fail by timing alone.
        ASSERT_TRUE(PumpUntil([&] { return Globals().document->GetLineCount() == 2; })) << hide;
        EXPECT_EQ(hide == 1, IsIconic(main) != FALSE) << hide;

        m_host.isVideo = 0;
        Globals().localSearch->SetAssociation(MakeSongKey(m_folder / L"song.mp3", L"Band - Song"), lyrics);
        ChangeSong(m_folder / L"song.mp3", L"Band", L"Song");
        ASSERT_TRUE(PumpUntil([&] { return Globals().document->HasLyrics(); })) << hide;
        // In the round with 1 this shows that the window was restored, in the round with 0 that it
        // was never minimised.
        EXPECT_FALSE(IsIconic(main)) << hide;
        HostCallback(HM_STOP, 0, 0);
    }
}

TEST_F(AppTest, StreamSongFindsItsLyricsByTheCommonSongKey) {
    ASSERT_EQ(1, Start());
    const std::wstring lyrics = m_folder / L"stream.lrc";
    WriteFileBytes(lyrics, "[00:01.00]from the association\r\n");
    const std::wstring stream = L"http://radio.example/live";
    // The stream's address says nothing about the song, so the key can match only if the
    // application joins the record's artist and title to "Band - Tune" as well. The host's own
    // fields stay empty here, so the data must come from the record.
    Globals().localSearch->SetAssociation(MakeSongKey(stream, L"Band - Tune"), lyrics);
    const TsSongRecord song = {stream.c_str(), L"Band", L"Tune", nullptr, 200000};
    HostCallback(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&song));
    ASSERT_TRUE(PumpUntil([&] { return Globals().document->HasLyrics(); }));
    EXPECT_EQ(lyrics, Globals().document->location);
}

TEST_F(AppTest, ASongRecordCountsInEitherParameter) {
    ASSERT_EQ(1, Start());
    // The records hold bare pointers into these strings, which therefore have to live until the
    // callbacks are done.
    const std::wstring first = m_folder / L"first.mp3", second = m_folder / L"second.mp3";
    const TsSongRecord a = {first.c_str(), L"Band", L"First", nullptr, 1000};
    const TsSongRecord b = {second.c_str(), L"Band", L"Second", nullptr, 1000};
    HostCallback(HM_SONG_INFO, 0, reinterpret_cast<intptr_t>(&a));
    EXPECT_EQ(first, Globals().player->GetSongPath());
    HostCallback(HM_SONG_INFO, reinterpret_cast<intptr_t>(&b), 0);
    EXPECT_EQ(second, Globals().player->GetSongPath());
    // Two null parameters mean that no song is playing, so the song before must be dropped.
    HostCallback(HM_SONG_INFO, 0, 0);
    EXPECT_FALSE(Globals().player->HasSong());
}

TEST_F(AppTest, StopAsksOnceToSaveAndCancelDoesNotKeepItRunning) {
    ASSERT_EQ(1, Start());
    // The user's Cancel normally holds an action back, but a host that is closing cannot be held:
    // the program stops after one prompt.
    AnswerPrompts(IDCANCEL);
    OpenEditedLyrics();
    HostCallback(HM_STOP, 0, 0);
    EXPECT_EQ(1, m_savePrompts);
    EXPECT_FALSE(Globals().app->IsRunning());
}

TEST_F(AppTest, FailedSaveToAFileKeepsTheEditedLyrics) {
    ASSERT_EQ(1, Start());
    AnswerPrompts(IDYES);
    const std::wstring lyrics = OpenEditedLyrics();
    // Makes the save fail after the user said Yes, so that the case reaches the path on which
    // edits could be lost.
    SetFileAttributesW(lyrics.c_str(), FILE_ATTRIBUTE_READONLY);
    ChangeSong(m_folder / L"next.mp3", L"Other", L"Song");
    ASSERT_TRUE(PumpUntil([&] { return m_savePrompts == 1 && !m_messages.empty(); }));
    // A condition that is never true lets messages run for the full 100 ms, so that a late song
    // change would have the chance to replace the document before it is checked.
    PumpUntil([] { return false; }, 100);
    // Windows does not delete a read-only file, so the attribute must go before the folder is
    // cleared.
    SetFileAttributesW(lyrics.c_str(), FILE_ATTRIBUTE_NORMAL);

    CTSData& document = *Globals().document;
    EXPECT_EQ(lyrics, document.location);
    EXPECT_EQ(L"edited", document.tags.artist);
    EXPECT_TRUE(document.IsModified());
    ASSERT_EQ(1u, m_messages.size());
    EXPECT_EQ(std::wstring::npos, m_messages[0].find(L"try again")) << "nothing is queued for a file";
    // Counts the waiting jobs for embedded lyrics while WithJobs gives access to the list. Lyrics
    // from a file must not add one.
    int queued = 0;
    (*Globals().embeddedLyrics)->WithJobs([&](auto& jobs) { queued = int(jobs.size()); });
    EXPECT_EQ(0, queued);
}

TEST_F(AppTest, TransportCommandsAskTheHostOnlyWhatTheStateCallsFor) {
    ASSERT_EQ(1, Start());
    CMPCommonCmdHandler handler(false);
    struct Case {
        uint32_t id;
        intptr_t state;
        intptr_t position;
        intptr_t expected; // the one transport service sent, 0 for none
        intptr_t seek;     // for SVC_SEEK
    };
    // Pause turns into play when paused and sends nothing in state 0. The seek values fit a
    // position cut to whole seconds and moved by 2000: 5999 becomes 5000 and then 3000, 61999
    // becomes 61000 and then 63000, and 1500 would give -1000 and is held at 0.
    const Case cases[] = {
        {ID_PAUSE, TS_PLAY_STATE_PLAYING, 0, SVC_PAUSE, 0},
        {ID_PAUSE, TS_PLAY_STATE_PAUSED, 0, SVC_PLAY, 0},
        {ID_PAUSE, 0, 0, 0, 0},
        {ID_BACKWARD, TS_PLAY_STATE_PLAYING, 1500, SVC_SEEK, 0},
        {ID_BACKWARD, TS_PLAY_STATE_PLAYING, 5999, SVC_SEEK, 3000},
        {ID_FORWARD, TS_PLAY_STATE_PLAYING, 61999, SVC_SEEK, 63000},
    };
    for (const Case& c : cases) {
        m_host.playState = c.state;
        m_host.position = c.position;
        // The counters add up over a test, so without clearing them a call from the case before
        // would count here.
        m_host.calls.clear();
        m_host.seeks.clear();
        EXPECT_TRUE(handler.OnSkinCommand(c.id)) << c.id;
        // Looks at all three services, so that an extra call fails as well as a missing one; a
        // service that was never called reads as 0 from the map.
        for (const intptr_t service : {SVC_PLAY, SVC_PAUSE, SVC_SEEK})
            EXPECT_EQ(service == c.expected ? 1 : 0, m_host.calls[service]) << c.id << " " << c.position;
        if (c.expected == SVC_SEEK) {
            EXPECT_EQ(std::vector<intptr_t>{c.seek}, m_host.seeks) << c.position;
        }
    }
}

TEST_F(AppTest, FontSizeCommandsStopEachAtItsOwnLimit) {
    ASSERT_EQ(1, Start());
    CMPCommonCmdHandler handler(false);
    // Builds the complete font setting. The result is compared as a whole, so a command that
    // changed the face, the weight or the last name along with the height would fail.
    const auto font = [](int height) {
        return L"Verdana, " + std::to_wstring(height) + L", bold, 0, 0, Tahoma";
    };
    struct Case {
        uint32_t id;
        int before, after;
    };
    // Larger stops at 191 and smaller at 8, but neither command corrects a value beyond the
    // other's limit: 5 grows to 6 and 200 shrinks to 199 instead of jumping into the range.
    const Case cases[] = {
        {ID_FONT_SIZE_INC, 16, 17}, {ID_FONT_SIZE_INC, 191, 191}, {ID_FONT_SIZE_INC, 5, 6},
        {ID_FONT_SIZE_DEC, 9, 8},   {ID_FONT_SIZE_DEC, 8, 8},     {ID_FONT_SIZE_DEC, 200, 199},
    };
    CProfile& settings = *Globals().profile;
    for (const Case& c : cases) {
        settings.WriteString(L"LyrDispaly", L"Font", font(c.before).c_str());
        handler.OnSkinCommand(c.id);
        EXPECT_EQ(font(c.after), settings.GetString(L"LyrDispaly", L"Font", L"")) << c.id << " " << c.before;
    }
}

TEST_F(AppTest, HueCommandsWrapAroundTheCircle) {
    ASSERT_EQ(1, Start());
    CMPCommonCmdHandler handler(false);
    CProfile& settings = *Globals().profile;
    const std::wstring skin = Globals().app->GetMPSkinFactory().GetSkinName();
    // The hue is stored in a section named after the skin. One step is 30 degrees: 340 + 30 = 370
    // wraps to 10, and 10 - 30 = -20 wraps back to 340. The default -1 is no hue, so a missing
    // value cannot pass.
    settings.WriteInt(skin.c_str(), L"Hue", 340);
    handler.OnSkinCommand(ID_CLR_NEXT_HUE);
    EXPECT_EQ(10, settings.GetInt(skin.c_str(), L"Hue", -1));
    handler.OnSkinCommand(ID_CLR_PREV_HUE);
    EXPECT_EQ(340, settings.GetInt(skin.c_str(), L"Hue", -1));
}

TEST_F(AppTest, MenuMarksShowWhatEachDisplayDrawsByDefault) {
    ASSERT_EQ(1, Start());
    struct Case {
        bool floating;
        uint32_t group, checked;
    };
    // The main display draws "fadein" without a setting, the floating one has "fadeout" registered.
    const Case cases[] = {{false, 40200, 40201}, {true, 40200, 40202}, {false, 40135, 40136}};
    // No display setting is written first, so the answers come from the defaults. A group goes by
    // the id of its first item, and the result is the id of the item to mark; 0 would mean that
    // none was set.
    for (const Case& c : cases) {
        CMPCommonCmdHandler handler(c.floating);
        uint32_t checked = 0;
        EXPECT_TRUE(handler.GetRadioState(c.group, checked));
        EXPECT_EQ(c.checked, checked) << c.floating << " " << c.group;
    }
}

TEST_F(AppTest, WebLinksOpenWebPagesAndTheContactAddressOnly) {
    // Replaces the fixture's whole install.ini, so PerUserSettings=0 has to be repeated. No start
    // is needed, because the links are built from this file alone.
    WriteFileBytes(m_folder / L"install.ini", "[install]\r\nPerUserSettings=0\r\n[online]\r\n"
                                              "WebHost=www.example.org\r\nForumHost=a\"b\r\n"
                                              "Contact=team@example.org\r\n");
    EXPECT_EQ(L"mailto:team@example.org?subject=feedback", OpenableWebLink(15, L"?subject=feedback"));
    EXPECT_EQ(L"http://www.example.org/", OpenableWebLink(0));
    EXPECT_EQ(L"", OpenableWebLink(5)) << "a quote could break out of the browser's command line";
    EXPECT_EQ(L"", OpenableWebLink(12)) << "no sign-up host";
    EXPECT_EQ(L"", OpenableWebLink(16)) << "the bare address is no link";
}

// The manual update check; with no web host for the version file it says so instead.
TEST_F(AppTest, CheckForUpdatesWithoutAWebHostSaysNoServerIsConfigured) {
    ASSERT_EQ(1, Start());
    AnswerPrompts(IDNO);
    CMPCommonCmdHandler handler(false);
    EXPECT_TRUE(handler.OnMenuCommand(40125));
    EXPECT_EQ(std::vector<std::wstring>{L"No lyrics server is configured."}, m_messages);
    // Besides showing the message, the command must not have queued a download for the version
    // file's link.
    EXPECT_FALSE(Globals().downloadMgr->IsUrlQueued(GetWebLink(9)));
}

} // namespace
