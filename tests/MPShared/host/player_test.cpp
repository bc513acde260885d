#include "MPShared/host/player.h"

#include "MPShared/host/host_test_support.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// A host that answers from its fields and records the commands it got.
struct FakeHost {
    bool wide = true;
    std::map<intptr_t, std::wstring> wideTexts;
    std::map<intptr_t, std::string> narrowTexts;
    intptr_t length = 0;
    intptr_t isVideo = 2;
    std::vector<std::pair<intptr_t, intptr_t>> calls;
};
FakeHost* g_host = nullptr;

intptr_t FakeService(intptr_t command, intptr_t a, intptr_t b) {
    FakeHost& host = *g_host;
    host.calls.push_back({command, a});
    switch (command) {
    case SVC_WIDE_STRINGS: return host.wide ? 1 : 0;
    case SVC_GET_LENGTH: return host.length;
    case SVC_IS_VIDEO: return host.isVideo;
    case SVC_SET_POS_MODE: return 7;
    default: break;
    }
    if (auto text = host.wideTexts.find(command); text != host.wideTexts.end()) {
        wcsncpy(reinterpret_cast<wchar_t*>(a), text->second.c_str(), size_t(b) - 1);
        return 1;
    }
    if (auto text = host.narrowTexts.find(command); text != host.narrowTexts.end()) {
        strncpy(reinterpret_cast<char*>(a), text->second.c_str(), size_t(b) - 1);
        return 1;
    }
    return 0;
}

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest() {
        g_host = &host;
        player->SetService(&FakeService);
    }
    ~PlayerTest() override { g_host = nullptr; }

    int SongChanges() {
        PumpPending();
        return env.events.counts[ET_SONG_CHANGED];
    }

    FakeHost host;
    HostEnvironment env;
    ProgramWide<CPlayer> player;
};

TEST_F(PlayerTest, TransportUsesTheHostsServiceCodes) {
    player->Play();
    player->Pause();
    player->PlayPause();
    player->Stop();
    player->Previous();
    player->Next();
    player->Seek(-5);
    player->Seek(61000);
    std::vector<std::pair<intptr_t, intptr_t>> expected = {{1, 0}, {2, 0}, {3, 0}, {4, 0},
                                                           {5, 0}, {6, 0}, {7, 0}, {7, 61000}};
    EXPECT_EQ(host.calls, expected);
}

TEST_F(PlayerTest, SongRecordPathsAndChanges) {
    struct Case {
        const wchar_t* given;
        const wchar_t* kept;
    };
    const Case cases[] = {
        {L"file:///D:/Music/a%20b.mp3", L"D:\\Music\\a b.mp3"},
        {L"FILE:///D:/M%C3%BAsica/x.mp3", L"D:\\M\u00fasica\\x.mp3"},
        {L"file://server/x.mp3", L"server/x.mp3"},
        {L"C:\\Songs\\Artist - Title.mp3", L"C:\\Songs\\Artist - Title.mp3"},
    };
    for (const Case& c : cases) {
        TsSongRecord record{c.given, nullptr, nullptr, nullptr, 1000};
        player->OnSongInfo(&record);
        EXPECT_EQ(player->GetSongPath(), c.kept) << c.given;
    }
    // The last one had no artist and title: both come from the file name.
    EXPECT_EQ(player->GetArtist(), L"Artist");
    EXPECT_EQ(player->GetTitle(), L"Title");
    EXPECT_EQ(player->GetDisplayTitle(), L"Artist - Title");
    EXPECT_EQ(SongChanges(), 4);

    // The same plain record again changes nothing; a locator is compared raw and counts every time.
    TsSongRecord same{L"C:\\Songs\\Artist - Title.mp3", nullptr, nullptr, nullptr, 1000};
    player->OnSongInfo(&same);
    EXPECT_EQ(SongChanges(), 4);
    TsSongRecord locator{L"file:///D:/Music/a%20b.mp3", L"A", L"T", nullptr, 2000};
    player->OnSongInfo(&locator);
    player->OnSongInfo(&locator);
    EXPECT_EQ(SongChanges(), 6);
    EXPECT_EQ(player->GetDisplayTitle(), L"A - T");
    EXPECT_EQ(player->GetLength(), 2000u);

    player->OnSongInfo(nullptr);
    EXPECT_FALSE(player->HasSong());
    EXPECT_EQ(SongChanges(), 7);
    player->OnSongInfo(nullptr);
    EXPECT_EQ(SongChanges(), 7);
}

TEST_F(PlayerTest, EmptyNamesOfTheSameFileAreNoChange) {
    // Hosts that know no names often give empty texts rather than none.
    TsSongRecord record{L"C:\\Songs\\Artist - Title.mp3", L"", L"", L"", 1000};
    player->OnSongInfo(&record);
    player->OnSongInfo(&record);
    EXPECT_EQ(SongChanges(), 1);
    EXPECT_EQ(player->GetArtist(), L"Artist");
    EXPECT_EQ(player->GetTitle(), L"Title");

    TsSongRecord named{record.path, L"", L"Real Title", L"", 1000};
    player->OnSongInfo(&named);
    EXPECT_EQ(SongChanges(), 2);
    EXPECT_EQ(player->GetArtist(), L"");
    EXPECT_EQ(player->GetDisplayTitle(), L"Real Title");
}

TEST_F(PlayerTest, SongKeyIsTheAssociationForm) {
    TsSongRecord stream{L"http://radio.example/live", L"Band", L"Tune", nullptr, 0};
    player->OnSongInfo(&stream);
    EXPECT_EQ(GetPlayingSongKey(), L"http://radio.example/live/[shoutcast]Band - Tune");
}

TEST_F(PlayerTest, SongChangeReadsTheSongFromWideAndNarrowHosts) {
    struct Case {
        bool wide;
        const wchar_t* titleText;
        const wchar_t* path;
        const wchar_t* artist;
        const wchar_t* title;
        const wchar_t* displayTitle;
    };
    const Case cases[] = {
        {true, L"", L"C:\\M\u00fasica\\Artist - Title.mp3", L"Artist", L"Title", L"Artist - Title"},
        {false, L"", L"C:\\Music\\Artist - Title.mp3", L"Artist", L"Title", L"Artist - Title"},
        {true, L"Shown Text", L"C:\\x\\song.mp3", L"", L"Shown Text", L"Shown Text"},
    };
    int changes = 0;
    for (const Case& c : cases) {
        host.wide = c.wide;
        host.length = 180000;
        host.wideTexts.clear();
        host.narrowTexts.clear();
        std::wstring hostPath = std::wstring(L"file://") + c.path;
        for (wchar_t& ch : hostPath)
            ch = ch == L'\\' ? L'/' : ch;
        if (c.wide) {
            host.wideTexts[SVC_GET_FILE_W] = hostPath;
            host.wideTexts[SVC_GET_ALBUM_W] = L"Album";
        } else {
            host.narrowTexts[SVC_GET_FILE_A] = std::string(hostPath.begin(), hostPath.end());
            host.narrowTexts[SVC_GET_ALBUM_A] = "Album";
        }
        player->Init();
        ASSERT_EQ(player->IsWideHost(), c.wide);
        player->OnSongChanged(c.titleText);
        EXPECT_EQ(player->GetSongPath(), c.path);
        EXPECT_EQ(player->GetArtist(), c.artist);
        EXPECT_EQ(player->GetTitle(), c.title);
        EXPECT_EQ(player->GetAlbum(), L"Album");
        EXPECT_EQ(player->GetDisplayTitle(), c.displayTitle);
        EXPECT_EQ(player->GetLength(), 180000u);
        EXPECT_EQ(SongChanges(), ++changes);
    }
}

TEST_F(PlayerTest, IsVideo) {
    TempFolder folder;
    auto makeFile = [&](const wchar_t* name, int64_t size) {
        std::wstring path = folder / name;
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        LARGE_INTEGER end;
        end.QuadPart = size;
        SetFilePointerEx(file, end, nullptr, FILE_BEGIN);
        SetEndOfFile(file);
        CloseHandle(file);
        return path;
    };
    const std::wstring bigFlac = makeFile(L"big.flac", 60000000);
    const std::wstring smallFlac = makeFile(L"small.flac", 1000);
    const std::wstring bigBare = makeFile(L"big", 60000000);
    struct Case {
        intptr_t answer;
        std::wstring path;
        bool video;
    };
    const Case cases[] = {
        {1, L"C:\\a\\x.mp3", true},   {0, L"C:\\a\\x.avi", false}, {2, L"C:\\a\\x.AVI", true},
        {2, L"C:\\a\\x.mp3", false},  {2, L"C:\\a\\x.wmv", true},  {2, bigFlac, true},
        {2, smallFlac, false},        {2, bigBare, true},          {2, L"C:\\a\\missing.flac", false},
        {-1, L"C:\\a\\x.rmvb", true},
    };
    for (const Case& c : cases) {
        host.isVideo = c.answer;
        TsSongRecord record{c.path.c_str(), nullptr, nullptr, nullptr, 0};
        player->OnSongInfo(&record);
        EXPECT_EQ(player->IsVideo(), c.video) << c.answer << " " << std::string(c.path.begin(), c.path.end());
    }
    player->OnSongInfo(nullptr);
    host.isVideo = 2;
    EXPECT_FALSE(player->IsVideo());
}

TEST_F(PlayerTest, PlayerKindsFromTheName) {
    EXPECT_EQ(player->GetPlayerKind(), kPlayerKindUnknown);
    struct Case {
        const char* name;
        PlayerKind kind;
    };
    const Case cases[] = {
        {"Winamp2", PK_WINAMP2},
        {"WINAMP5", PK_WINAMP5},
        {"Windows Media Player", PK_WMP},
        {"foobar2000", PK_FOOBAR},
        {"Quintessenial Player", PK_QUINTESSENTIAL},
        {"quintessential player", PK_QUINTESSENTIAL},
        {"itunes", PK_ITUNES},
        {"Winamp", PK_OTHER},
        {"", PK_OTHER},
    };
    for (const Case& c : cases) {
        host.narrowTexts[SVC_GET_PLAYER_NAME] = c.name;
        wchar_t name[128] = {L'?'};
        player->GetPlayerName(name, 128);
        EXPECT_EQ(player->GetPlayerKind(), c.kind) << c.name;
        EXPECT_EQ(std::wstring(name), std::wstring(c.name, c.name + strlen(c.name)));
    }
}

// The clock, driven as the host drives it: position mode 2, then position reports.
class PlayerClockTest : public PlayerTest {
protected:
    int Ticks() {
        PumpPending();
        return env.events.counts[ET_PLAYBACK_POSITION_TICK];
    }
};

TEST_F(PlayerClockTest, ResyncMovesTheBaseOnlyBeyondTheTolerance) {
    CPlayerClock& clock = player->GetClock();
    // Far from the estimate of a clock that never ran: taken at once.
    const uint32_t first = GetTickCount() + 1000000;
    clock.Resync(first);
    EXPECT_EQ(env.document->GetPlayTime(), int32_t(first));
    EXPECT_EQ(Ticks(), 1);
    DWORD base = GetTickCount() - first;

    // 250 ms ahead of the estimate: only remembered.
    clock.Resync(GetTickCount() - base + 250);
    EXPECT_EQ(env.document->GetPlayTime(), int32_t(first));
    EXPECT_EQ(Ticks(), 1);
    // 350 ms ahead: the base moves, the time is set and a tick posted at once.
    uint32_t report = GetTickCount() - base + 350;
    clock.Resync(report);
    EXPECT_EQ(env.document->GetPlayTime(), int32_t(report));
    EXPECT_EQ(Ticks(), 2);
}

TEST_F(PlayerClockTest, RunsOnForAtMostTheToleranceAfterAReport) {
    EXPECT_EQ(player->SetPositionMode(2), 1);
    ASSERT_FALSE(player->GetClock().IsStopped());
    DWORD reported = GetTickCount();
    player->OnPosition(50000);
    // It ticks on from the report...
    ASSERT_TRUE(PumpUntil([&] { return env.document->GetPlayTime() > 50100; }));
    // ...and stands once 300 ms have passed without another.
    ASSERT_TRUE(PumpUntil([&] { return GetTickCount() - reported > 450; }));
    int ticks = Ticks();
    int32_t time = env.document->GetPlayTime();
    EXPECT_LT(time, 50000 + CPlayerClock::kTolerance + 20);
    DWORD since = GetTickCount();
    PumpUntil([&] { return GetTickCount() - since > 150; });
    EXPECT_EQ(Ticks(), ticks);
    EXPECT_EQ(env.document->GetPlayTime(), time);

    // A new report lets it run again.
    player->OnPosition(60000);
    EXPECT_TRUE(PumpUntil([&] { return env.document->GetPlayTime() > 60050; }));
}

TEST_F(PlayerClockTest, StoppedClockAppliesPositionsDirectly) {
    player->OnPosition(1234);
    EXPECT_EQ(env.document->GetPlayTime(), 1234);
    EXPECT_EQ(Ticks(), 1);
    EXPECT_EQ(player->SetPositionMode(1), 7);
    EXPECT_TRUE(player->GetClock().IsStopped());
}

TEST_F(PlayerClockTest, ThreadIsJoinedByExitAndByTheDestructor) {
    CPlayerClock& clock = player->GetClock();
    player->SetPositionMode(2);
    HANDLE first = clock.GetHandle();
    // Starting a running clock starts no second thread.
    player->SetPositionMode(2);
    EXPECT_EQ(clock.GetHandle(), first);
    EXPECT_TRUE(clock.IsRunning());
    player->Exit();
    EXPECT_TRUE(clock.IsStopped());
    EXPECT_FALSE(clock.IsRunning());
    EXPECT_EQ(host.calls.back().first, intptr_t(SVC_PLUGIN_EXIT));

    HANDLE thread = nullptr;
    {
        CPlayer local;
        local.SetService(&FakeService);
        local.SetPositionMode(2);
        DuplicateHandle(GetCurrentProcess(), local.GetClock().GetHandle(), GetCurrentProcess(), &thread, 0,
                        FALSE, DUPLICATE_SAME_ACCESS);
        ASSERT_NE(thread, nullptr);
    }
    EXPECT_EQ(WaitForSingleObject(thread, 0), WAIT_OBJECT_0);
    CloseHandle(thread);
}

} // namespace
