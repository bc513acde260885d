#include "MPShared/display/lyric_show_obj.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_test_support.h"
#include "MPShared/display/lyric_link.h"
#include "MPShared/host/command_table.h"
#include "skin/skin_wnd.h"

namespace {

// A window that is never created and only records the skin commands it is given.
class CommandWnd : public CSkinWnd {
public:
    bool OnSkinCommand(uint32_t cmdId) override {
        commands.push_back(cmdId);
        return true;
    }
    std::vector<uint32_t> commands;
};

class DisplayInput : public ::testing::Test {
protected:
    DisplayInput() {
        m_display.SetSkinWnd(&m_window);
        m_display.OnCreate();
        m_display.SetRect(CRect(0, 0, 300, 200));
    }
    ~DisplayInput() override { m_display.SetSkinWnd(nullptr); }

    DisplayWorld m_world;
    CommandWnd m_window;
    CLyricShowObj m_display;
};

TEST_F(DisplayInput, ArrowsSeekByFiveSecondsWithinTheSong) {
    m_world.SetSongLength(100000);
    struct Case {
        uint32_t key;
        intptr_t position, expected;
    };
    const Case cases[] = {
        {VK_RIGHT, 50000, 55000}, {VK_RIGHT, 97000, 100000}, {VK_LEFT, 50000, 45000}, {VK_LEFT, 3000, 0}};
    for (const Case& c : cases) {
        FakeHost::s_calls.clear();
        FakeHost::s_position = c.position;
        m_display.OnKeyDown(c.key, 0);
        ASSERT_EQ(FakeHost::s_calls.size(), 1u);
        EXPECT_EQ(FakeHost::s_calls[0], std::make_pair(intptr_t(SVC_SEEK), c.expected)) << c.position;
    }
}

TEST_F(DisplayInput, LetterKeysDriveThePlayer) {
    const std::pair<uint32_t, intptr_t> cases[] = {
        {'X', SVC_PLAY}, {'C', SVC_PAUSE}, {'V', SVC_STOP}, {'Z', SVC_PREV}, {'B', SVC_NEXT}};
    for (const auto& [key, service] : cases) {
        FakeHost::s_calls.clear();
        m_display.OnKeyDown(key, 0);
        ASSERT_EQ(FakeHost::s_calls.size(), 1u) << char(key);
        EXPECT_EQ(FakeHost::s_calls[0].first, service) << char(key);
    }
    m_display.OnKeyDown('D', 0);
    EXPECT_EQ(m_window.commands, std::vector<uint32_t>{ID_SEARCH_LYRICS});
}

TEST_F(DisplayInput, UpThenDownLeavesTheOffsetAndRedrawsTwice) {
    CTSData& document = m_world.Document();
    document.tags.offset = 300;
    document.SetPlayTime(10000);
    const int32_t time = document.GetPlayTime();
    EventCounter ticks(m_world.Events(), ET_PLAYBACK_POSITION_TICK);
    m_display.OnKeyDown(VK_UP, 0);
    EXPECT_EQ(document.tags.offset, -200);
    EXPECT_EQ(document.GetPlayTime(), time - 500); // shown at once, even while paused
    m_display.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(document.tags.offset, 300);
    EXPECT_EQ(document.GetPlayTime(), time);
    EXPECT_EQ(ticks.count, 2);
}

TEST_F(DisplayInput, CtrlWheelAloneChangesTheFontSize) {
    const struct {
        int32_t delta;
        uint32_t keys;
    } cases[] = {
        {120, MK_CONTROL}, {-120, MK_CONTROL}, {120, MK_CONTROL | MK_SHIFT}, {120, 0}, {1, MK_CONTROL}};
    for (const auto& c : cases)
        m_display.OnMouseWheel(c.delta, c.keys, 10, 10);
    EXPECT_EQ(m_window.commands,
              (std::vector<uint32_t>{ID_FONT_SIZE_INC, ID_FONT_SIZE_DEC, ID_FONT_SIZE_INC}));
}

TEST(LyricLinks, OnlyWebAddressesAreOpenedAndRatingTakesTheRest) {
    const struct {
        const wchar_t* target;
        LyricLinkAction action;
        const wchar_t* argument;
    } cases[] = {
        {L"http://example.com/a", LyricLinkAction::Open, L""},
        {L"HTTPS://example.com", LyricLinkAction::Open, L""},
        {L"mailto:someone@example.com", LyricLinkAction::Refuse, L""},
        {L"file:///C:/Windows/system32/calc.exe", LyricLinkAction::Refuse, L""},
        {L"C:\\Windows\\notepad.exe", LyricLinkAction::Refuse, L""},
        {L"javascript:alert(1)", LyricLinkAction::Refuse, L""},
        {L"http://", LyricLinkAction::Refuse, L""},
        {L"http://example.com/\"a b\"", LyricLinkAction::Refuse, L""},
        {L"cmd://other/1", LyricLinkAction::Refuse, L""},
        {L"cmd://rate/42", LyricLinkAction::Rate, L"42"},
        {L"CMD://RATE/Ab", LyricLinkAction::Rate, L"Ab"},
        {L"cmd://rate/", LyricLinkAction::Rate, L""},
    };
    for (const auto& c : cases) {
        std::wstring argument;
        EXPECT_EQ(ClassifyLyricLink(c.target, &argument), c.action) << c.target;
        EXPECT_EQ(argument, c.argument) << c.target;
    }
}

TEST_F(DisplayInput, ClicksOnLinksAreTakenAndTheListEmptiesOnAFullPaint) {
    LyricsLine line;
    m_display.m_links.push_back({&line, L"file:///C:/x.exe", CRect(10, 10, 60, 30)});
    EXPECT_TRUE(m_display.OnMouseMove(0, 20, 20));
    EXPECT_TRUE(m_display.OnLButtonDown(0, 20, 20));
    EXPECT_TRUE(m_display.OnLButtonUp(0, 20, 20));
    EXPECT_FALSE(m_display.OnLButtonDown(0, 100, 20));
    m_display.Draw(nullptr);
    EXPECT_TRUE(m_display.GetLinks().empty());
}

TEST_F(DisplayInput, AnAnchorDragStoresItsZoneAndOffsetForTheNextStart) {
    ASSERT_EQ(m_display.GetLineHeight(), 15);
    ASSERT_EQ(m_display.GetAnchorY(), 100);
    // Off unless the skin and the user both allow it.
    m_display.m_EnableAdjustVertAlignUser = false;
    EXPECT_FALSE(m_display.OnMouseMove(0, 50, 100));
    m_display.m_EnableAdjustVertAlignUser = true;
    EXPECT_TRUE(m_display.OnMouseMove(0, 50, 115));
    EXPECT_FALSE(m_display.OnMouseMove(0, 50, 116));

    ASSERT_TRUE(m_display.OnLButtonDown(0, 50, 100));
    EXPECT_TRUE(m_display.OnMouseMove(0, 50, 30));
    EXPECT_TRUE(m_display.OnLButtonUp(0, 50, 30));
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"VertAlign"), L"0");
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"VertAlignOffset"), L"30");

    CLyricShowObj next;
    next.OnCreate();
    next.SetRect(CRect(0, 0, 300, 200));
    EXPECT_EQ(next.GetAnchorY(), 30);

    // A lower zone is measured from the bottom.
    ASSERT_TRUE(m_display.OnLButtonDown(0, 50, 30));
    m_display.OnMouseMove(0, 50, 170);
    m_display.OnLButtonUp(0, 50, 170);
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"VertAlign"), L"2");
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"VertAlignOffset"), L"-30");
}

TEST_F(DisplayInput, ADisplayUnderThreeLinesTallHasNoAnchorToDrag) {
    m_display.m_EnableAdjustVertAlignUser = true;
    m_display.SetRect(CRect(0, 0, 300, 44));
    for (int32_t y = 0; y < 44; ++y)
        EXPECT_FALSE(m_display.OnMouseMove(0, 50, y)) << y;
    EXPECT_FALSE(m_display.OnLButtonDown(0, 50, 22));
}

} // namespace
