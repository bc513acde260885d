// The view switch of skins that show lyrics, playlist and info text in one place: its rules with a
// window of its own making, whose timers are recorded and fired by the test.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "MPShared/shell/lyr_playlist_auto_switch.h"
#include "base/events.h"

namespace {

constexpr uint32_t kToPlaylist = 101, kToLyrics = 102, kToInfo = 103;
using View = CLyrPlaylistAutoSwitch::View;

class CRecordingSwitch : public CLyrPlaylistAutoSwitch {
public:
    // The window passes every skin command through the switch first, ours too.
    void UserCommand(uint32_t cmdId) { OnSkinCommand(cmdId); }
    void Fire(uintptr_t id) {
        ASSERT_TRUE(timers.count(id)) << "timer " << id << " is not running";
        EXPECT_TRUE(OnTimer(id));
    }
    void Info(const wchar_t* text, const wchar_t* source = L"") {
        IEvent event(ET_INFO_TEXT);
        event.s1 = source;
        event.s2 = text;
        OnEvent(event);
    }
    void Status(const std::wstring& text) {
        IEvent event(ET_STATUS_TEXT);
        event.s2 = text;
        OnEvent(event);
    }
    void LyricsChanged() {
        IEvent event(ET_LYRICS_CHANGED);
        OnEvent(event);
    }
    std::vector<uint32_t> TakeCommands() { return std::exchange(commands, {}); }

    std::vector<uint32_t> commands;
    std::map<uintptr_t, uint32_t> timers; // running: id -> milliseconds
    bool lyrics = true;

protected:
    void RunCommand(uint32_t cmdId) override {
        commands.push_back(cmdId);
        OnSkinCommand(cmdId);
    }
    void SetTimer(uintptr_t id, uint32_t milliseconds) override { timers[id] = milliseconds; }
    void KillTimer(uintptr_t id) override { timers.erase(id); }
    bool HasLyrics() const override { return lyrics; }
};

using Commands = std::vector<uint32_t>;
constexpr uintptr_t kInfoTimer = CLyrPlaylistAutoSwitch::kInfoTextTimer;
constexpr uintptr_t kSeekTimer = CLyrPlaylistAutoSwitch::kSeekTimer;

class AutoSwitchTest : public testing::Test {
protected:
    AutoSwitchTest() {
        m_switch.Enable(kToPlaylist, kToLyrics, kToInfo);
        m_switch.Start(nullptr);
    }
    CRecordingSwitch m_switch;
};

TEST_F(AutoSwitchTest, SeekingShowsTheLyricsThenThePlaylistTheUserChose) {
    m_switch.UserCommand(kToPlaylist);
    EXPECT_EQ(m_switch.GetUserView(), View::kPlaylist);
    m_switch.Info(L"Seek 00:10/03:00 (5%)", L"seek");
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToLyrics});
    EXPECT_EQ(m_switch.GetView(), View::kLyrics);
    EXPECT_EQ(m_switch.GetUserView(), View::kPlaylist); // our own command is not the user's choice
    m_switch.Info(L"Seek 00:11/03:00 (6%)", L"seek");
    EXPECT_EQ(m_switch.TakeCommands(), Commands{}); // the lyrics show already; the wait starts again
    EXPECT_EQ(m_switch.timers, (std::map<uintptr_t, uint32_t>{{kSeekTimer, 3000}}));
    m_switch.Fire(kSeekTimer);
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToPlaylist});
    EXPECT_TRUE(m_switch.timers.empty());

    // With the lyrics chosen there is nothing to come back to, and without a document seeks are info.
    m_switch.UserCommand(kToLyrics);
    m_switch.Info(L"Seek", L"seek");
    EXPECT_TRUE(m_switch.timers.empty());
    m_switch.lyrics = false;
    m_switch.Info(L"Seek", L"seek");
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToInfo});
    EXPECT_EQ(m_switch.timers, (std::map<uintptr_t, uint32_t>{{kInfoTimer, 3000}}));
}

TEST_F(AutoSwitchTest, InfoTextShowsForAWhileThenTheLyricsReturn) {
    m_switch.UserCommand(kToPlaylist);
    m_switch.Info(L"Set Volume 40%");
    m_switch.Info(L"Set Volume 41%");
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToInfo});
    EXPECT_EQ(m_switch.GetView(), View::kInfoText);
    m_switch.Fire(kInfoTimer);
    // The lyrics, even though the user had the playlist.
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToLyrics});
    EXPECT_FALSE(m_switch.OnTimer(13)); // the window's own timers are not ours
}

TEST_F(AutoSwitchTest, StatusTextShowsLongerTheLongerItIsWhileNoLyricsAreLoaded) {
    const std::pair<size_t, uint32_t> cases[] = {{0, 3000}, {17, 3000}, {18, 6000}, {40, 9000}};
    m_switch.lyrics = false;
    for (auto [length, ms] : cases) {
        m_switch.Status(std::wstring(length, L'x'));
        EXPECT_EQ(m_switch.timers[kInfoTimer], ms) << length;
    }
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToInfo});
    m_switch.lyrics = true;
    m_switch.timers.clear();
    m_switch.Status(L"Downloading");
    EXPECT_TRUE(m_switch.timers.empty());

    // New lyrics end the info text at once; in any other view they change nothing.
    m_switch.LyricsChanged();
    EXPECT_EQ(m_switch.TakeCommands(), Commands{kToLyrics});
    m_switch.UserCommand(kToPlaylist);
    m_switch.LyricsChanged();
    EXPECT_EQ(m_switch.TakeCommands(), Commands{});
}

TEST(AutoSwitch, DisabledDoesNothingAndAViewWithoutCommandIsNotSwitchedTo) {
    CRecordingSwitch off;
    off.Start(nullptr);
    off.UserCommand(kToPlaylist);
    off.Info(L"Seek", L"seek");
    off.Info(L"Set Volume 3%");
    off.lyrics = false;
    off.Status(L"Searching");
    off.LyricsChanged();
    EXPECT_TRUE(off.OnTimer(kInfoTimer));
    EXPECT_TRUE(off.OnTimer(kSeekTimer));
    EXPECT_EQ(off.TakeCommands(), Commands{});
    EXPECT_TRUE(off.timers.empty());
    EXPECT_EQ(off.GetUserView(), View::kLyrics);

    // A skin that names no info-text command: the user's next view command stays the user's.
    CRecordingSwitch noInfo;
    noInfo.Enable(kToPlaylist, kToLyrics, 0);
    noInfo.Start(nullptr);
    noInfo.Info(L"Set Volume 3%");
    EXPECT_EQ(noInfo.TakeCommands(), Commands{});
    noInfo.UserCommand(kToPlaylist);
    EXPECT_EQ(noInfo.GetUserView(), View::kPlaylist);

    // Stopping disables it and ends its timers.
    noInfo.Info(L"Seek", L"seek");
    ASSERT_FALSE(noInfo.timers.empty());
    noInfo.Stop();
    EXPECT_FALSE(noInfo.IsEnabled());
    EXPECT_TRUE(noInfo.timers.empty());
}

} // namespace
