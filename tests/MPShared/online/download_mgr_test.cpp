// The lyrics download manager against loopback HTTP servers: where files go and what they are named,
// what a failing or hostile server leaves behind, and stopping while the worker waits.

#include "MPShared/online/lyrics_download_mgr.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "MPShared/host/host_test_support.h"
#include "MPShared/host/player.h"
#include "MPShared/host/skin_cmd_handler.h"
#include "MPShared/host/stub_mp_app.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/online/online_search.h"
#include "base/app_env.h"
#include "MPShared/online/loopback_server.h"
#include "MPShared/online/stalled_listener.h"
#include "MPShared/online/tiny_proxy.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "lyrics/embed/embedded_lyrics_queue.h"
#include "lyrics/search/local_search.h"

namespace {

const std::string kLyrics = "[00:01.00]first line\r\n[00:02.00]second line\r\n";
// Built from kLyrics, which must be defined above it: objects in one file are initialised in the
// order of their definitions. The length is computed, here 22 + 23 = 45 bytes, so a change of the
// text keeps the reply consistent.
const std::string kOk =
    "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLyrics.size()) + "\r\n\r\n" + kLyrics;
// A reply that holds the connection without answering, until the client goes.
const std::string kStall = "<stall>";

// Serves connections one after the other on loopback: the n-th gets the n-th reply of the script (the
// last one repeats), after its request has come.
class ScriptedServer {
public:
    // The script must hold at least one reply. The socket listens and m_port is filled in before
    // the thread starts, so Url can be used as soon as the object exists and an early connection
    // waits in the backlog.
    explicit ScriptedServer(std::vector<std::string> replies) : m_replies(std::move(replies)) {
        m_listener = ListenOnLoopback(m_port);
        EXPECT_NE(m_listener, INVALID_SOCKET);
        m_thread = std::thread([this] { Serve(); });
    }
    // The flag ends the waits in Readable within one 20 ms slice. The thread is joined before the
    // listener is closed, so it does not work on a closed socket.
    ~ScriptedServer() {
        m_done = true;
        m_thread.join();
        closesocket(m_listener);
    }
    // The thread works on this very object through the captured pointer, so a copy would have no
    // thread of its own.
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

    // Appends the path unchanged and without checking it, which lets a test build an address with
    // spaces, tabs or line breaks in it.
    std::wstring Url(const std::wstring& path) const {
        return L"http://127.0.0.1:" + std::to_wstring(m_port) + path;
    }
    int Requests() const { return m_requests.load(); }
    // Returns a copy made under the lock, because the server thread may be adding to the list. An
    // index that has not been reached gives an empty string.
    std::string Request(size_t index) {
        std::lock_guard lock(m_mutex);
        return index < m_texts.size() ? m_texts[index] : std::string();
    }

private:
    // Waits until the socket can be read or the server ends.
    bool Readable(SOCKET socket) const {
        // Waits in slices of 20,000 microseconds so that m_done is looked at again and again. An
        // error from select also counts as readable; the accept or recv that follows then fails
        // and ends the work.
        while (!m_done) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(socket, &set);
            timeval slice = {0, 20000};
            if (select(0, &set, nullptr, nullptr, &slice) != 0)
                return true;
        }
        return false;
    }

    void Serve() {
        for (size_t n = 0; Readable(m_listener); ++n) {
            SOCKET client = accept(m_listener, nullptr, nullptr);
            if (client == INVALID_SOCKET)
                return;
            std::string request;
            char buffer[4096];
            // Reads as far as the blank line that ends the request headers, which may arrive in
            // several pieces. It also stops when the client closes or the server ends, and what
            // has come by then is recorded.
            while (request.find("\r\n\r\n") == std::string::npos && Readable(client)) {
                int got = recv(client, buffer, sizeof(buffer), 0);
                if (got <= 0)
                    break;
                request.append(buffer, size_t(got));
            }
            {
                std::lock_guard lock(m_mutex);
                m_texts.push_back(request);
            }
            // Counted after the text is stored, so once Requests() returns n, Request(n - 1) has
            // its text.
            ++m_requests;
            // With a script of two replies, connection 0 gets the first, connection 1 the second,
            // and connection 5 has min(5, 1) = 1, the second again.
            const std::string& reply = m_replies[std::min(n, m_replies.size() - 1)];
            if (reply != kStall)
                send(client, reply.data(), int(reply.size()), 0);
            shutdown(client, SD_SEND);
            // Reads on until the client closes or the server ends. Closing a socket that still has
            // unread data can reset the connection and lose a reply under way.
            while (Readable(client) && recv(client, buffer, sizeof(buffer), 0) > 0) {
            }
            closesocket(client);
        }
    }

    std::vector<std::string> m_replies;
    SOCKET m_listener = INVALID_SOCKET;
    uint16_t m_port = 0;
    std::atomic<bool> m_done{false};
    std::atomic<int> m_requests{0};
    std::mutex m_mutex;
    std::vector<std::string> m_texts;
    std::thread m_thread;
};

// Opens a listener to learn a usable port and closes it again. With nobody listening there, a
// connect is refused quickly.
uint16_t RefusingPort() {
    uint16_t port = 0;
    closesocket(ListenOnLoopback(port));
    return port;
}

// Copies of what the completion event and its task say, so a test can look at them after OnEvent
// has returned without touching the task.
struct DownloadEnd {
    uint32_t success;
    int32_t result;
    int32_t status;
    std::wstring path;
};

// Records what the manager tells the application.
class Recorder : public IEventHandler {
public:
    // The type field decides which class the event is, so the cast is made only for
    // ET_DOWNLOAD_END. Events of other types are passed to the hook without being recorded.
    void OnEvent(IEvent* event) override {
        if (event->type == ET_STATUS_TEXT)
            statusTexts.push_back(event->s2);
        else if (event->type == ET_SONG_CHANGED)
            ++songChanges;
        else if (event->type == ET_DOWNLOAD_END) {
            auto* end = static_cast<CEventDownloadEnd*>(event);
            ends.push_back({end->success, end->task->result, end->task->httpStatus, end->task->destPath});
        }
        // Called after recording, so a hook sees the counters with the current event included. It
        // runs inside the notification, which lets a test start a download from there.
        if (onEvent)
            onEvent(event->type);
    }
    bool SawText(const std::wstring& part) const {
        for (const std::wstring& text : statusTexts)
            if (text.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    // Counts the texts that contain the part, not its occurrences. An empty part is found in every
    // text.
    int CountTexts(const std::wstring& part) const {
        int count = 0;
        for (const std::wstring& text : statusTexts)
            count += text.find(part) != std::wstring::npos;
        return count;
    }

    std::vector<std::wstring> statusTexts;
    std::vector<DownloadEnd> ends;
    int songChanges = 0;
    std::function<void(uint32_t)> onEvent;
};

// Returns paths relative to the folder: for dl\A\x.lrc the innermost call gives x.lrc, the next
// A\x.lrc and the outermost dl\A\x.lrc. A folder that cannot be listed gives an empty set, and
// empty subfolders do not appear. The names are compared with letter case, unlike in the file
// system.
std::set<std::wstring> FilesBelow(const std::wstring& folder) {
    std::set<std::wstring> files;
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return files;
    do {
        const std::wstring name = data.cFileName;
        // The entries for the folder itself and its parent must be passed over, or the recursion
        // would not end.
        if (name == L"." || name == L"..")
            continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            for (const std::wstring& inner : FilesBelow(folder + L"\\" + name))
                files.insert(name + L"\\" + inner);
        else if (name != L"settings.ini")
            files.insert(name);
    } while (FindNextFileW(find, &data));
    FindClose(find);
    return files;
}

// Sets up a root with a download folder dl and a folder Music that holds one song, and records the
// manager's events. Completions arrive through the message queue, so a test has to pump to see
// them. A successful download shows as ET_SONG_CHANGED, a failed one as ET_DOWNLOAD_END.
class DownloadTest : public testing::Test {
protected:
    void SetUp() override {
        WSADATA data;
        ASSERT_EQ(WSAStartup(MAKEWORD(2, 2), &data), 0);
        ASSERT_TRUE(m_env.created);
        // Opened before the first call of Setting below, which writes into this profile.
        m_profile->Open((m_root / L"settings.ini").c_str(), L"Settings");
        for (uint32_t type : {ET_STATUS_TEXT, ET_SONG_CHANGED, ET_DOWNLOAD_END})
            m_env.dispatcher->RegisterHandler(type, &events);
        CreateDirectoryW(DownloadFolder().c_str(), nullptr);
        CreateDirectoryW(MusicFolder().c_str(), nullptr);
        // The bytes are not a playable song; they are a known content by which a test can tell
        // that a download did not overwrite the file.
        WriteFileBytes(SongPath(), "ID3 song bytes");
        downloads.SetDownloadFolder(DownloadFolder());
        // Whatever the key's name suggests, 1 sends files to the download folder and 0 to the
        // folder of the song, as the table in NamesTheFileForTheSongItIsFor shows.
        Setting(L"DownSaveInSongDir", 1);
    }
    void TearDown() override {
        // Stopped first, so no worker is left to report to the recorder once it is unregistered,
        // or to use the network after WSACleanup.
        downloads.Stop();
        for (uint32_t type : {ET_STATUS_TEXT, ET_SONG_CHANGED, ET_DOWNLOAD_END})
            m_env.dispatcher->UnregisterHandler(type, &events);
        WSACleanup();
    }

    std::wstring DownloadFolder() const { return m_root / L"dl"; }
    std::wstring MusicFolder() const { return m_root / L"Music"; }
    std::wstring SongPath() const { return MusicFolder() + L"\\Song A.mp3"; }
    void Setting(const wchar_t* key, int value) { m_profile->WriteInt(L"Download", key, value); }

    // Makes the song the playing one and waits until the change is announced. The count is
    // compared with its value before the call, so an earlier announcement cannot end the wait.
    void Play(const std::wstring& path) {
        TsSongRecord record = {path.c_str(), L"Artist", L"Title", L"", 1000};
        const int before = events.songChanges;
        m_player->OnSongInfo(&record);
        ASSERT_TRUE(PumpUntil([&] { return events.songChanges > before; }));
    }

    // Milliseconds that Stop took.
    int64_t TimeStop() {
        const auto start = std::chrono::steady_clock::now();
        downloads.Stop();
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
            .count();
    }
    // Downloads one file for the song and waits for its completion; false when none came.
    bool Fetch(const std::wstring& songKey, const std::wstring& url, const std::wstring& serverName) {
        // Both counts are taken before the start, since success raises one and failure the other.
        // The 20 seconds leave room for one retry after the manager's wait of 10 seconds. A true
        // result therefore means finished, not succeeded; a refused start, for instance with
        // RC_EXIST, gives false at once.
        const int before = events.songChanges;
        const size_t ends = events.ends.size();
        if (downloads.StartLyricsDownload(songKey, url, serverName) != 0)
            return false;
        return PumpUntil([&] { return events.songChanges > before || events.ends.size() > ends; }, 20000);
    }
    // Stays empty when the song has no associated lyrics, so tests compare with an empty string
    // for none.
    std::wstring Association(const std::wstring& songKey) {
        std::wstring location;
        m_search->GetAssociation(songKey, location);
        return location;
    }

    // Members are destroyed in reverse order: the manager goes first, then the recorder, the
    // search, the player and the profile, and the host environment last.
    HostEnvironment m_env;
    TempFolder m_root;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CPlayer> m_player;
    ProgramWide<CLyricsLocalSearch> m_search;
    Recorder events;
    CLyricsDownloadMgr downloads;
};

TEST(SafeLyricsFileName, KeepsOneHarmlessNameWithALyricsExtension) {
    // The result has 255 characters: the stem is cut to 251 and the four of the extension are
    // kept.
    const std::wstring longStem(300, L'a');
    // The rows show the order of the rules. Folders go first, then trailing dots and spaces, so
    // that x.exe. . is judged by .exe and becomes x.lrc. A colon is replaced because NTFS would
    // take the part behind it as a stream name. Device names get an underscore whatever their
    // extension, but console.lrc is not one. When nothing is left the result is empty, and the
    // caller must find a name.
    const struct {
        std::wstring given;
        std::wstring expected;
    } cases[] = {
        {L"Artist - Title.lrc", L"Artist - Title.lrc"},
        {L"..\\x.lrc", L"x.lrc"},
        {L"C:\\song.mp3", L"song.lrc"},
        {L"a/b.lrc", L"b.lrc"},
        {L"\\\\server\\share\\y.txt", L"y.txt"},
        {L"con.lrc", L"_con.lrc"},
        {L"Com1.txt", L"_Com1.txt"},
        {L"lpt\u00B9.srt", L"_lpt\u00B9.srt"},
        {L"nul", L"_nul.lrc"},
        {L"console.lrc", L"console.lrc"},
        {L"x.exe", L"x.lrc"},
        {L"x.exe. . ", L"x.lrc"},
        {L"x.lrc:evil.exe", L"x.lrc_evil.lrc"},
        {L"a<b>|\"?*.SNC", L"a_b_____.SNC"},
        {L"tab\there\r\n.lrc", L"tab_here__.lrc"},
        {L"..", L""},
        {L"", L""},
        {L".lrc", L"lrc.lrc"},
        {longStem + L".srt", std::wstring(251, L'a') + L".srt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MakeSafeLyricsFileName(c.given), c.expected) << testing::PrintToString(c.given);
}

TEST_F(DownloadTest, NamesTheFileForTheSongItIsFor) {
    ScriptedServer server({kOk});
    const std::wstring playing = SongPath();
    Play(playing);
    // Another song, not playing: its key names its file.
    const std::wstring otherFolder = m_root / L"Other";
    CreateDirectoryW(otherFolder.c_str(), nullptr);
    const std::wstring other = otherFolder + L"\\B side.mp3";

    // By letter, a file goes into a folder named after its first letter in upper case, digits go
    // into #, and an accented letter gets no folder. With songName the stem is the song's and the
    // extension the server's: x.srt becomes Song A.srt. A server name of which nothing remains,
    // like the last one, also falls back to the song's stem.
    const struct {
        int inDownloadFolder, byLetter, songName;
        std::wstring songKey, serverName, expected; // expected below the root
    } cases[] = {
        {1, 0, 0, playing, L"Artist - Title.lrc", L"dl\\Artist - Title.lrc"},
        {1, 1, 0, playing, L"artist - Title.lrc", L"dl\\A\\artist - Title.lrc"},
        {1, 1, 0, playing, L"9 lives.txt", L"dl\\#\\9 lives.txt"},
        {1, 1, 0, playing, L"\u00E9t\u00E9.lrc", L"dl\\\u00E9t\u00E9.lrc"},
        {0, 0, 0, playing, L"x.lrc", L"Music\\x.lrc"},
        {0, 0, 1, playing, L"x.srt", L"Music\\Song A.srt"},
        {0, 0, 1, other, L"x.lrc", L"Other\\B side.lrc"},
        // The song's own name from the server must not replace the song.
        {0, 0, 0, playing, L"Song A.mp3", L"Music\\Song A.lrc"},
        {1, 0, 0, playing, L"..\\..\\escape.lrc", L"dl\\escape.lrc"},
        {1, 0, 0, playing, L"C:\\windows\\win.ini", L"dl\\win.lrc"},
        {1, 0, 0, playing, L"con.lrc", L"dl\\_con.lrc"},
        {1, 0, 0, playing, L"..", L"dl\\Song A.lrc"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        Setting(L"DownSaveInSongDir", c.inDownloadFolder);
        Setting(L"DownSaveByABC", c.byLetter);
        Setting(L"DownSaveName", c.songName);
        const std::wstring path = m_root / c.expected;
        // Each case asks for an address of its own, /get/1.lrc, /get/2.lrc and so on, so the check
        // for addresses already queued cannot turn one away.
        ASSERT_TRUE(Fetch(c.songKey, server.Url(L"/get/" + std::to_wstring(++n) + L".lrc"), c.serverName));
        EXPECT_EQ(ReadFileBytes(path), kLyrics);
        EXPECT_EQ(Association(c.songKey), path);
        EXPECT_TRUE(events.ends.empty());
    }
    // Twelve downloads and the Play make 13, so the download for the song that is not playing is
    // announced as well.
    EXPECT_EQ(events.songChanges, int(std::size(cases)) + 1); // and the Play
    EXPECT_NE(server.Request(0).find("GET /get/1.lrc HTTP/1.1\r\n"), std::string::npos);
    // One case was offered the song's own file name; the song must still have its old content.
    EXPECT_EQ(ReadFileBytes(SongPath()), "ID3 song bytes");

    std::set<std::wstring> expected = {L"Music\\Song A.mp3"};
    for (const auto& c : cases)
        expected.insert(c.expected);
    // Compares the whole tree, so a file in a wrong folder or a leftover of the writing would fail
    // the test as surely as one that is not there.
    EXPECT_EQ(FilesBelow(m_root.Path()), expected);
}

TEST_F(DownloadTest, FailuresAreReportedAndWriteNothing) {
    // The body is exactly the 34 bytes announced, so this is a complete reply with an error
    // status. The expected text shows that the tags are removed before the page is quoted.
    ScriptedServer notFound(
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 34\r\n\r\n<html><b>No such</b> lyrics</html>"});
    // A page far longer than anyone reads, with a terminal escape in it.
    const std::string page = "\x1b[2J" + std::string(200000, 'y');
    ScriptedServer hugePage(
        {"HTTP/1.1 500 Oops\r\nContent-Length: " + std::to_string(page.size()) + "\r\n\r\n" + page});
    // Would answer with success, so an address that slips through the check shows up as a request
    // and as a file.
    ScriptedServer unused({kOk});
    const std::wstring refused = L"http://127.0.0.1:" + std::to_wstring(RefusingPort()) + L"/a.lrc";
    // A reply with an error status has result 0 and its HTTP status; a failure before a reply has
    // a result code and status 0. The last column says how many status texts must contain the
    // given part. It is 2 for the refused connect, which is reported twice, and 0 where no text is
    // checked.
    const struct {
        std::wstring url;
        int32_t result, status;
        std::wstring text;
        int texts;
    } cases[] = {
        {notFound.Url(L"/missing.lrc"), 0, 404, L"\r\nHttp 404 error!\r\nNo such lyrics", 1},
        {hugePage.Url(L"/a.lrc"), 0, 500, L"\r\nHttp 500 error!\r\n [2Jyyy", 1},
        {refused, WSAECONNREFUSED, 0, L"Failed to download lyrics with error:\r\n", 2},
        {L"ftp://127.0.0.1/a.lrc", RC_HTTP_INVALID_REQUEST, 0, L"", 0},
        {unused.Url(L"/a.lrc HTTP/1.0\r\nX-Injected: 1\r\n\r\n"), RC_HTTP_INVALID_REQUEST, 0,
         L"Invalid http url: ", 1},
        {unused.Url(L"/tab\t.lrc"), RC_HTTP_INVALID_REQUEST, 0, L"Invalid http url: ", 1},
    };
    const std::wstring song = SongPath();
    Play(song);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.url));
        // Emptied for each case, so that exactly one completion can be demanded and the texts
        // belong to this address.
        events.ends.clear();
        events.statusTexts.clear();
        const int changes = events.songChanges;
        ASSERT_TRUE(Fetch(song, c.url, L"x.lrc"));
        ASSERT_EQ(events.ends.size(), 1u);
        EXPECT_EQ(events.ends[0].success, 0u);
        EXPECT_EQ(events.ends[0].result, c.result);
        EXPECT_EQ(events.ends[0].status, c.status);
        // Skipped for 0, because the empty part would match whatever text has come.
        if (c.texts) {
            EXPECT_EQ(events.CountTexts(c.text), c.texts);
        }
        // The page of the second server has 200,004 characters; the message may quote just its
        // beginning.
        for (const std::wstring& text : events.statusTexts)
            EXPECT_LT(text.size(), 1200u);
        // None of these failures is worth a second attempt. The retry belongs to replies that
        // break off, as in ACutReplyIsRetriedAfterTheWait.
        EXPECT_FALSE(events.SawText(L"Wait 10 seconds and retry."));
        EXPECT_EQ(events.songChanges, changes);
        EXPECT_EQ(Association(song), L"");
    }
    EXPECT_EQ(unused.Requests(), 0);
    EXPECT_EQ(FilesBelow(m_root.Path()), std::set<std::wstring>{L"Music\\Song A.mp3"});
}

TEST_F(DownloadTest, ACutReplyIsRetriedAfterTheWait) {
    // Announces 400 bytes and sends 13, so the client can tell from the length that the reply is
    // incomplete although the status is 200. The second connection gets the full text.
    ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\n[00:01.00]cut", kOk});
    const std::wstring song = SongPath();
    ASSERT_TRUE(Fetch(song, server.Url(L"/a.lrc"), L"a.lrc"));
    EXPECT_TRUE(events.SawText(L"Wait 10 seconds and retry."));
    EXPECT_EQ(server.Requests(), 2);
    // The file holds the second reply alone; nothing of the broken one was kept.
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\a.lrc"), kLyrics);
    EXPECT_EQ(Association(song), DownloadFolder() + L"\\a.lrc");
}

TEST_F(DownloadTest, StopReturnsAtOnceWhileTheWorkerWaits) {
    // During the retry wait.
    {
        ScriptedServer server({"HTTP/1.1 200 OK\r\nContent-Length: 400\r\n\r\ncut"});
        ASSERT_EQ(downloads.StartLyricsDownload(SongPath(), server.Url(L"/a.lrc"), L"a.lrc"), 0);
        // Waiting for this text places the Stop inside the 10 second pause. Returning in under 2
        // seconds then proves that the pause was cut short and not sat out.
        ASSERT_TRUE(PumpUntil([&] { return events.SawText(L"Wait 10 seconds and retry."); }, 20000));
        EXPECT_LT(TimeStop(), 2000);
        // A stopped manager accepts tasks but does not run them, so it must be released before the
        // next block can start its download.
        downloads.ResetStop();
    }
    // During a reply that does not come.
    {
        ScriptedServer server({kStall});
        ASSERT_EQ(downloads.StartLyricsDownload(SongPath(), server.Url(L"/b.lrc"), L"b.lrc"), 0);
        // The server counts a request once it has read it, so the worker is past connecting and
        // sending when Stop is called.
        ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 1; }));
        EXPECT_LT(TimeStop(), 2000);
        downloads.ResetStop();
    }
    // During a connect that does not end.
    {
        StalledListener listener;
        // Without a listener that stalls, the connect would end by itself and the block would
        // prove nothing, so the test is skipped here, after the other blocks have been checked.
        if (!listener.stalls)
            GTEST_SKIP() << "could not make a connect stall";
        const std::wstring url = L"http://127.0.0.1:" + std::to_wstring(listener.port) + L"/c.lrc";
        ASSERT_EQ(downloads.StartLyricsDownload(SongPath(), url, L"c.lrc"), 0);
        // Nothing tells when the worker is inside the connect: give it a moment to get there.
        PumpUntil([] { return false; }, 300);
        EXPECT_LT(TimeStop(), 2000);
    }
    // A download ended by Stop is reported neither as a success nor as a failure, and leaves no
    // file.
    EXPECT_TRUE(events.ends.empty());
    EXPECT_EQ(FilesBelow(DownloadFolder()), std::set<std::wstring>{});
}

TEST_F(DownloadTest, StopAnswersAWorkerThatSendsToThisThread) {
    const std::wstring url = L"http://127.0.0.1:" + std::to_wstring(RefusingPort()) + L"/a.lrc";
    ASSERT_EQ(downloads.StartLyricsDownload(SongPath(), url, L"a.lrc"), 0);
    // Without pumping: the failure report waits for this thread.
    const ULONGLONG start = GetTickCount64();
    // The high word tells what is in the queue now, and QS_SENDMESSAGE there means that another
    // thread is blocked in a send to this one. Neither GetQueueStatus nor Sleep delivers the
    // message, so the worker stays blocked until Stop runs. A Stop that merely waited for the
    // worker would hang: each thread would wait for the other.
    while (!(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) && GetTickCount64() - start < 20000)
        Sleep(5);
    ASSERT_TRUE(HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE);
    EXPECT_LT(TimeStop(), 2000);
    // The task that was under way is forgotten too, so its address could be queued again.
    EXPECT_FALSE(downloads.IsUrlQueued(url));
}

TEST_F(DownloadTest, AnAddressIsQueuedOnceUntilStopped) {
    ScriptedServer server({kStall, kOk});
    const std::wstring song = SongPath();
    ASSERT_EQ(downloads.StartLyricsDownload(song, server.Url(L"/a.lrc"), L"a.lrc"), 0);
    // Once the request has come, the first task is the running one, and the next one queued has to
    // wait behind it.
    ASSERT_TRUE(PumpUntil([&] { return server.Requests() == 1; }));
    ASSERT_EQ(downloads.StartLyricsDownload(song, server.Url(L"/b.lrc"), L"b.lrc"), 0);
    // Running and pending, letter case ignored.
    EXPECT_EQ(downloads.StartLyricsDownload(song, server.Url(L"/A.LRC"), L"a.lrc"), RC_EXIST);
    // Replaces the first four characters, http, by capitals, so the address differs from the
    // pending one in the letter case of its scheme alone.
    EXPECT_EQ(downloads.StartLyricsDownload(song, L"HTTP" + server.Url(L"/b.lrc").substr(4), L"b.lrc"),
              RC_EXIST);
    EXPECT_TRUE(downloads.IsUrlQueued(server.Url(L"/b.lrc")));

    // Clears the running task and the pending one alike; /b.lrc is not requested, as the count of
    // 1 below confirms.
    downloads.Stop();
    EXPECT_FALSE(downloads.IsUrlQueued(server.Url(L"/a.lrc")));
    EXPECT_FALSE(downloads.IsUrlQueued(server.Url(L"/b.lrc")));
    // Queued while stopped: kept, and fetched once the manager is usable again.
    const int before = events.songChanges;
    ASSERT_EQ(downloads.StartLyricsDownload(song, server.Url(L"/c.lrc"), L"c.lrc"), 0);
    EXPECT_TRUE(downloads.IsUrlQueued(server.Url(L"/c.lrc")));
    EXPECT_EQ(server.Requests(), 1);
    // Starts the kept task by itself; no further StartLyricsDownload is needed. This is the second
    // connection, so the script answers it with kOk.
    downloads.ResetStop();
    ASSERT_TRUE(PumpUntil([&] { return events.songChanges > before; }, 20000));
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\c.lrc"), kLyrics);
    // The same address was refused with RC_EXIST before the Stop. Fetch would return false if it
    // were still remembered.
    ASSERT_TRUE(Fetch(song, server.Url(L"/a.lrc"), L"a.lrc"));
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\a.lrc"), kLyrics);
}

TEST_F(DownloadTest, ATaskQueuedAsTheWorkerEndsStillRuns) {
    ScriptedServer server({kOk});
    const std::wstring song = SongPath();
    // Each completion queues the next at once, while the worker is about to look at an empty queue.
    int queued = 1;
    // The hook starts at 1 for the download begun below and queues 2.lrc to 20.lrc, one for each
    // completion. At 20 it stops, so there are 20 song changes and 20 requests in all. If a task
    // were left lying in the queue, the chain would break and the wait run out.
    events.onEvent = [&](uint32_t type) {
        if (type == ET_SONG_CHANGED && queued < 20) {
            const std::wstring name = std::to_wstring(++queued) + L".lrc";
            downloads.StartLyricsDownload(song, server.Url(L"/" + name), name);
        }
    };
    ASSERT_EQ(downloads.StartLyricsDownload(song, server.Url(L"/1.lrc"), L"1.lrc"), 0);
    EXPECT_TRUE(PumpUntil([&] { return events.songChanges == 20; }, 20000));
    EXPECT_EQ(server.Requests(), 20);
}

TEST_F(DownloadTest, AFolderThatCannotBeMadeFallsBackToTheDownloadFolder) {
    ScriptedServer server({kOk});
    // A file where the song's folder would be.
    WriteFileBytes(m_root / L"blocker", "");
    // A folder cannot be made below a file, so creating blocker\sub must fail whatever the rights
    // of the account.
    const std::wstring song = m_root / L"blocker\\sub\\Song.mp3";
    // Asks for the song's folder, which makes the fallback necessary in the first place.
    Setting(L"DownSaveInSongDir", 0);
    ASSERT_TRUE(Fetch(song, server.Url(L"/a.lrc"), L"a.lrc"));
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\a.lrc"), kLyrics);
    EXPECT_EQ(Association(song), DownloadFolder() + L"\\a.lrc");

    // And when that cannot be written either, it is a failure.
    WriteFileBytes(m_root / L"blocked", "");
    // The download folder now lies below a file as well, so there is no place left to fall back
    // to.
    downloads.SetDownloadFolder(m_root / L"blocked\\dl");
    ASSERT_TRUE(Fetch(song, server.Url(L"/b.lrc"), L"b.lrc"));
    ASSERT_EQ(events.ends.size(), 1u);
    EXPECT_EQ(events.ends[0].success, 0u);
    EXPECT_EQ(events.ends[0].result, RC_WRITE_FILE_FAILED);
    // DownloadFolder() is still the fixture's folder: the failed download leaves the association
    // of the earlier one alone.
    EXPECT_EQ(Association(song), DownloadFolder() + L"\\a.lrc");
}

TEST_F(DownloadTest, AnMp3SongIsQueuedForEmbedding) {
    EmbeddedLyricsHost host;
    host.dataFolder = m_root.Path() + L"\\";
    host.playingSong = [] { return PlayingSongInfo{}; };
    // The queue has to exist before the download completes, since that is when the manager hands
    // the song over.
    ProgramWide<CAutoProcessEmbeddedLyrics> embedding(host);
    ScriptedServer server({kOk});
    Setting(L"DownSaveEmbeded", 1);
    Setting(L"DownSaveLyrics3v2", 1);
    Setting(L"DownSaveId3v2Uslt", 0);
    // The player holds the song open, so the job waits in the queue.
    HANDLE held = CreateFileW(SongPath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    // The result is kept and checked only after CloseHandle, because a failing ASSERT returns from
    // the test and would leave the song's handle open.
    const bool fetched = Fetch(SongPath(), server.Url(L"/a.lrc"), L"a.lrc");
    CloseHandle(held);
    ASSERT_TRUE(fetched);
    size_t jobs = 0;
    // The list is reached through a callback, so the number is copied out for the check below. The
    // front is looked at only when there is exactly one job; front() of an empty list is
    // undefined.
    embedding->WithJobs([&](CAutoProcessEmbeddedLyrics::JobList& list) {
        jobs = list.size();
        if (jobs == 1) {
            EXPECT_EQ(list.front().mediaPath, SongPath());
            EXPECT_EQ(list.front().lyricsLocation, DownloadFolder() + L"\\a.lrc");
            EXPECT_EQ(list.front().kinds, 8u + 32u);
        }
    });
    EXPECT_EQ(jobs, 1u);
    EXPECT_EQ(Association(SongPath()), DownloadFolder() + L"\\a.lrc");
}

TEST_F(DownloadTest, SettingsGiveTheFolderTheSwitchAndTheUserAgent) {
    CStubApp app;
    const std::wstring stored = m_root / L"stored\\lyrics";
    WriteProfilePath(L"Download", L"LyricsDownPath", stored.c_str());
    Setting(L"EnableAuoDownload", 0);
    ASSERT_EQ(downloads.LoadSettings(), 0);
    // The stored folder and its parent do not exist before; LoadSettings has to create both
    // levels.
    EXPECT_EQ(downloads.GetDownloadFolder(), stored);
    EXPECT_TRUE(IsDirectory(stored.c_str()));
    EXPECT_FALSE(downloads.IsAutoDownload());
    // The system's proxy settings are taken over once.
    EXPECT_NE(m_profile->GetInt(L"Settings", L"ProxyType", 255), 255);

    ScriptedServer server({kOk});
    ASSERT_TRUE(Fetch(SongPath(), server.Url(L"/a.lrc"), L"a.lrc"));
    EXPECT_EQ(ReadFileBytes(stored + L"\\a.lrc"), kLyrics);
    EXPECT_NE(server.Request(0).find("\r\nUser-Agent: Tunestrand 1.0.0 for Test Player\r\n"),
              std::string::npos);
}

TEST_F(DownloadTest, DownloadsThroughTheConfiguredProxy) {
    std::string skip;
    std::unique_ptr<tiny_proxy::TinyProxy> proxy = tiny_proxy::StartTinyProxy(skip);
    // A null result means that no proxy could be started, and skip then holds the reason. That is
    // no failure of the manager, so the test is skipped.
    if (!proxy)
        GTEST_SKIP() << skip;
    ASSERT_TRUE(proxy->Started()) << proxy->Log();
    m_profile->WriteDefSectionInt(L"ProxyType", 4);
    m_profile->WriteDefSectionString(L"ProxyServer", L"127.0.0.1");
    m_profile->WriteDefSectionInt(L"ProxyPort", proxy->Port());
    const std::string account = tiny_proxy::kCredentials;
    m_profile->WriteDefSectionString(L"Base64ProxyUserPass",
                                     std::wstring(account.begin(), account.end()).c_str());

    ScriptedServer server({kOk});
    ASSERT_TRUE(Fetch(SongPath(), server.Url(L"/via.lrc"), L"via.lrc")) << proxy->Log();
    EXPECT_TRUE(events.ends.empty()) << proxy->Log();
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\via.lrc"), kLyrics);
    // The minor version is left open, because the request reaches the server as the proxy passes
    // it on, not as the manager wrote it.
    EXPECT_NE(server.Request(0).find("GET /via.lrc HTTP/1."), std::string::npos);

    // Without the account the proxy refuses: a failure, nothing written.
    m_profile->WriteDefSectionString(L"Base64ProxyUserPass", L"");
    // No settings are reloaded in between, so the changed account must be read for each download.
    ASSERT_TRUE(Fetch(SongPath(), server.Url(L"/refused.lrc"), L"refused.lrc"));
    ASSERT_EQ(events.ends.size(), 1u);
    // 407 is the status for a proxy that wants authentication. The count of requests stays at 1,
    // so the refused one did not get past the proxy.
    EXPECT_EQ(events.ends[0].status, 407);
    EXPECT_FALSE(FileExists((DownloadFolder() + L"\\refused.lrc").c_str()));
    EXPECT_EQ(server.Requests(), 1);
}

// Records the commands that the application's common handler is asked to run.
class CommandRecorder : public ISkinCmdHandler {
public:
    // Keeps a reference to the list and not a copy, because the handler is given away as a
    // unique_ptr and the test reads the list from the application. That list must outlive the
    // handler.
    explicit CommandRecorder(std::vector<uint32_t>& commands) : m_commands(commands) {}
    // Returning true reports the command as handled, so no real dialog is needed for the test.
    bool OnMenuCommand(uint32_t id) override {
        m_commands.push_back(id);
        return true;
    }
    bool OnSkinCommand(uint32_t) override { return false; }
    bool OnCtrlNotify(const IUIObjNotify&) override { return false; }
    bool GetCheckState(uint32_t, bool&) override { return false; }
    bool GetRadioState(uint32_t, uint32_t&) override { return false; }

private:
    std::vector<uint32_t>& m_commands;
};

class CommandApp : public CStubApp {
public:
    // Handlers of other names are not provided. Handlers made here, however many, write into the
    // one list.
    std::unique_ptr<ISkinCmdHandler> CreateCmdHandler(std::wstring_view name) override {
        if (name != L"ch_common")
            return nullptr;
        return std::make_unique<CommandRecorder>(commands);
    }
    std::vector<uint32_t> commands;
};

// The cached results of the playing song decide what happens.
class SearchResultsTest : public DownloadTest {
protected:
    void SetUp() override {
        // The base comes first: it creates the root folder and the player that the rest of this
        // method uses.
        DownloadTest::SetUp();
        m_oldAppDir = GetAppDir();
        const std::wstring app = m_root / L"app";
        CreateDirectoryW(app.c_str(), nullptr);
        SetAppDir((app + L"\\").c_str());
        WritePrivateProfileStringW(L"install", L"PerUserSettings", L"0", (app + L"\\install.ini").c_str());
        // The data folder is worked out anew after the application folder and its install.ini are
        // in place; an earlier result would point outside the test's root.
        ResetDataFolder();
        Play(SongPath());
    }
    void TearDown() override {
        // The caches are closed while the test's application folder is still in force, and the
        // base is torn down last, as it was set up first.
        m_online->CloseCaches();
        SetAppDir(m_oldAppDir.c_str());
        ResetDataFolder();
        DownloadTest::TearDown();
    }
    // A matching result carries the artist and title that Play reports for the song; the other has
    // nothing in common with them, which makes it a weak candidate.
    TSFileInfo Result(const std::wstring& link, const std::wstring& fileName, bool matching) {
        TSFileInfo info;
        info.fileType = kFileTypeLyrics;
        info.artist = matching ? L"Artist" : L"Somebody Else";
        info.title = matching ? L"Title" : L"Another Song Entirely";
        info.fileName = fileName;
        info.link = link;
        return info;
    }
    // Stored under the path of the playing song, the key by which the manager looks for results.
    // Caching again replaces what a previous case stored.
    void Cache(std::vector<TSFileInfo> results) { ASSERT_EQ(m_online->PutResults(SongPath(), results), 0); }

    ProgramWide<COnlineSearch> m_online;
    CommandApp m_app;

private:
    std::wstring m_oldAppDir;
};

TEST_F(SearchResultsTest, WithoutResultsNothingIsDownloaded) {
    // Nothing is cached at first, which differs from a cached empty list below. Both give 0, but
    // each has a status text of its own.
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(downloads.ProcessSearchResults(true), 0);
    Cache({});
    EXPECT_EQ(downloads.ProcessSearchResults(true), 0);
    ASSERT_TRUE(PumpUntil([&] { return events.SawText(L"Search returned no results."); }));
    EXPECT_TRUE(
        events.SawText(L"Failed to get searching lyrics results. Please contact us to report this issue."));
    EXPECT_EQ(FilesBelow(DownloadFolder()), std::set<std::wstring>{});
}

TEST_F(SearchResultsTest, AGoodCandidateIsDownloadedForThePlayingSong) {
    ScriptedServer server({kOk});
    // The weak candidate stands first, so taking the first result would fetch poor.lrc and fail
    // the checks below.
    Cache({Result(server.Url(L"/poor.lrc"), L"poor.lrc", false),
           Result(server.Url(L"/best.lrc"), L"best.lrc", true)});
    const int changes = events.songChanges;
    // The return value tells that there were results, not that a download began: the weak
    // candidates in the next test give 1 as well.
    EXPECT_EQ(downloads.ProcessSearchResults(false), 1);
    ASSERT_TRUE(PumpUntil([&] { return events.songChanges > changes; }, 20000));
    EXPECT_TRUE(events.SawText(L"Downloading lyrics: best.lrc"));
    EXPECT_EQ(ReadFileBytes(DownloadFolder() + L"\\best.lrc"), kLyrics);
    EXPECT_EQ(Association(SongPath()), DownloadFolder() + L"\\best.lrc");
    EXPECT_NE(server.Request(0).find("GET /best.lrc "), std::string::npos);
}

TEST_F(SearchResultsTest, WeakOrPlainCandidatesAreLeftToTheUser) {
    // With onlyTimed a .txt file is refused even when it matches the song perfectly. A weak .lrc
    // is left to the dialog, or to a text alone when the dialog is switched off. If the song
    // already has lyrics, there is neither a text nor a dialog.
    const struct {
        bool matching;
        const wchar_t* fileName;
        int onlyTimed, userSelect;
        bool hasLyrics;
        const wchar_t* text; // null: none
        bool dialog;
    } cases[] = {
        {true, L"best.txt", 1, 1, false,
         L"None of the lyrics are .lrc extension lyrics, so they are not downloaded.", false},
        {false, L"weak.txt", 1, 1, false,
         L"None of the lyrics are .lrc extension lyrics, so they are not downloaded.", false},
        {false, L"weak.lrc", 0, 1, false, L"Found lyrics, please select the lyrics in the popup dialog.",
         true},
        {false, L"weak.lrc", 0, 0, false,
         L"Found lyrics, but popup dialog is disabled, please download lyrics manually.", false},
        {false, L"weak.lrc", 0, 1, true, nullptr, false},
    };
    ScriptedServer server({kOk});
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.fileName)));
        Setting(L"OnlyDlSyncLyr", c.onlyTimed);
        Setting(L"DownLrcUserSelect", c.userSelect);
        m_env.document->loaded = c.hasLyrics;
        events.statusTexts.clear();
        m_app.commands.clear();
        Cache({Result(server.Url(L"/") + c.fileName, c.fileName, c.matching)});
        EXPECT_EQ(downloads.ProcessSearchResults(true), 1);
        // Delivers what is already in the queue. The last case has no text to wait for, so without
        // this an unwanted one would go unnoticed.
        PumpPending();
        if (c.text) {
            EXPECT_TRUE(PumpUntil([&] { return events.SawText(c.text); }));
        }
        EXPECT_EQ(events.statusTexts.size(), c.text ? 1u : 0u);
        // The dialog is asked for through a command to the common handler, which CommandRecorder
        // notes. An empty list shows that it was not asked for.
        EXPECT_EQ(m_app.commands, c.dialog ? std::vector<uint32_t>{40062} : std::vector<uint32_t>{});
    }
    EXPECT_EQ(server.Requests(), 0);
}

TEST_F(SearchResultsTest, AutoDownloadActsOnlyForASongWithoutLyrics) {
    ScriptedServer server({kOk});
    Cache({Result(server.Url(L"/best.lrc"), L"best.lrc", true)});
    // Two reasons to stay idle are tried in turn with a perfect result in the cache: first the
    // switch is off, then the document already shows lyrics from a file.
    downloads.SetAutoDownload(false);
    downloads.AutoDownload();
    downloads.SetAutoDownload(true);
    m_env.document->location = m_root / L"shown.lrc";
    downloads.AutoDownload();
    PumpPending();
    EXPECT_FALSE(downloads.IsUrlQueued(server.Url(L"/best.lrc")));
    EXPECT_EQ(server.Requests(), 0);

    // Only the location changes here, and the same cached result is now downloaded. So it was the
    // condition that held the manager back, not an unusable result.
    m_env.document->location.clear();
    const int changes = events.songChanges;
    downloads.AutoDownload();
    ASSERT_TRUE(PumpUntil([&] { return events.songChanges > changes; }, 20000));
    EXPECT_EQ(Association(SongPath()), DownloadFolder() + L"\\best.lrc");
}

TEST(SplitHttpUrl, TakesHostPortAndPath) {
    // The buffers are small on purpose. Seven characters and the terminator fit into path, so
    // /a/b.lrc loses its last letter, and fifteen fit into host, so the long name ends at hos.
    // Longer parts are cut and the call still returns 1.
    wchar_t host[16];
    wchar_t path[8];
    uint32_t port = 0;
    ASSERT_EQ(
        SplitHttpUrl(L"HTTP://example.org:8080/a/b.lrc", host, std::size(host), port, path, std::size(path)),
        1);
    EXPECT_STREQ(host, L"example.org");
    EXPECT_EQ(port, 8080u);
    EXPECT_STREQ(path, L"/a/b.lr"); // bounded
    ASSERT_EQ(
        SplitHttpUrl(L"http://a.very.long.host.name", host, std::size(host), port, path, std::size(path)), 1);
    EXPECT_STREQ(host, L"a.very.long.hos");
    // The port still held 8080 from the call before, so 80 shows that the default is written when
    // the address names none.
    EXPECT_EQ(port, 80u);
    EXPECT_STREQ(path, L"");
    // Only the http scheme with both slashes is taken, in any letter case; an https address and a
    // broken one give 0.
    EXPECT_EQ(SplitHttpUrl(L"https://example.org/", host, std::size(host), port, path, std::size(path)), 0);
    EXPECT_EQ(SplitHttpUrl(L"http:/", host, std::size(host), port, path, std::size(path)), 0);
}

} // namespace
