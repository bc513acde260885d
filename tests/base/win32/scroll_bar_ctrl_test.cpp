/*
 * Checks CWidgetScrollBar, a scroll bar control that keeps its own position and tells an
 * IScrollNotify sink about moves. Some tests call HandleScroll directly and compare the object's
 * position with the control's; others send scroll messages to the parent, which passes them to the
 * sink of the control they name. A message without a control, or from a control whose object is
 * gone, reaches the parent's own handler instead. The fixture attaches its sink after the windows
 * are shown, so set-up noise is not recorded.
 */
#include "base/win32/scroll_bar_ctrl.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/win32/window_test_support.h"

namespace {

// Records what a sink hears: "V 1 5" is OnVScroll (SB_LINEDOWN, position 5); the bar is checked apart.
class CRecordingSink : public IScrollNotify {
public:
    std::vector<std::string> heard;
    // Runs parallel to heard: entry i is the bar that sent report i.
    std::vector<IScrollBar*> bars;

    void OnVScroll(int code, int position, IScrollBar* bar) override { Note("V", code, position, bar); }
    void OnHScroll(int code, int position, IScrollBar* bar) override { Note("H", code, position, bar); }

private:
    void Note(const char* kind, int code, int position, IScrollBar* bar) {
        heard.push_back(std::string(kind) + " " + std::to_string(code) + " " + std::to_string(position));
        bars.push_back(bar);
    }
};

class ScrollBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_parent.Create(L"Scroll bar test", 120, 120, 300, 240, nullptr, WS_OVERLAPPEDWINDOW, 0));
        ASSERT_TRUE(m_vertical.Create(260, 0, 20, 200, true, &m_parent, 11));
        ASSERT_TRUE(m_horizontal.Create(0, 180, 240, 20, false, &m_parent, 12));
        m_vertical.ShowWindow(SW_SHOW);
        m_horizontal.ShowWindow(SW_SHOW);
        m_parent.ShowWindow(SW_SHOW);
        PumpPending();
        m_vertical.SetNotify(&m_sink);
        m_horizontal.SetNotify(&m_sink);
        m_parent.log.clear();
    }
    void TearDown() override {
        // A failed SetUp can leave no window, and TearDown still runs then.
        if (m_parent.IsWindow())
            m_parent.DestroyWindow();
    }

    void SendScroll(UINT message, int code, int position, HWND bar) {
        // The layout Windows uses for scroll messages: code in the low word, position in the high
        // word, the control's handle in lParam, null for a window's own bar.
        SendMessageW(m_parent, message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(bar));
    }

    WindowTestEnv m_env;
    CRecording<CBaseWnd> m_parent;
    CWidgetScrollBar m_vertical;
    CWidgetScrollBar m_horizontal;
    CRecordingSink m_sink;
};

TEST_F(ScrollBarTest, MovesFollowTheCodesWithinTheRange) {
    const struct {
        int min, max, page, line, start, code, thumb, expected;
    } cases[] = {
        {0, 99, 10, 1, 0, SB_BOTTOM, 0, 90},
        {0, 99, 10, 1, 85, SB_PAGEDOWN, 0, 90},
        {0, 99, 10, 1, 10, SB_PAGEDOWN, 0, 19}, // one line of the old page stays in view
        {0, 99, 10, 1, 5, SB_PAGEUP, 0, 0},
        {0, 99, 10, 1, 50, SB_LINEDOWN, 0, 51},
        {0, 99, 10, 1, 0, SB_LINEUP, 0, 0},
        {0, 99, 10, 3, 2, SB_LINEUP, 0, 0},
        {0, 99, 10, 1, 50, SB_TOP, 0, 0},
        {0, 99, 10, 1, 50, SB_THUMBTRACK, 40, 40},
        {0, 99, 10, 1, 50, SB_THUMBPOSITION, 500, 90},
        {5, 99, 10, 1, 50, SB_THUMBTRACK, 2, 5},
        {0, 99, 10, 1, 50, SB_ENDSCROLL, 0, 50},
        {-50, 50, 20, 5, -48, SB_LINEUP, 0, -50},
        {-50, 50, 20, 5, -40, SB_PAGEUP, 0, -50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " page " << c.page
                                        << " line " << c.line << " from " << c.start << " code " << c.code);
        m_vertical.SetScrollInfo(c.min, c.max, c.page, c.start, c.line, true);
        m_sink.heard.clear();
        // The result tells whether the position changed, so a move against an end returns false.
        EXPECT_EQ(m_vertical.HandleScroll(c.code, c.thumb), c.expected != c.start);
        EXPECT_EQ(m_vertical.GetScrollPos(), c.expected);
        // The control shows it.
        EXPECT_EQ(::GetScrollPos(m_vertical, SB_CTL), c.expected);
        // Only a change is told; the control's bar kind makes it a horizontal report.
        EXPECT_EQ(m_sink.heard.size(), c.expected != c.start ? 1u : 0u);
        if (!m_sink.heard.empty()) {
            EXPECT_EQ(m_sink.heard[0], "H " + std::to_string(c.code) + " " + std::to_string(c.expected));
        }
    }
}

TEST_F(ScrollBarTest, ALargerPageThanTheRangeLeavesThePositionAtTheMinimum) {
    // The highest position, max - page + 1, is raised to the minimum when it falls below it. For
    // 10..20 with page 50 it would be -29 and becomes 10; for 0..99 page 100 gives exactly 0, and
    // page 101 gives -1, raised to 0.
    const struct {
        int min, max, page, line, position, maxPos, stored;
    } cases[] = {
        {0, 99, 10, 1, 95, 90, 90}, {0, 99, 100, 1, 7, 0, 0},    {0, 99, 101, 1, 7, 0, 0},
        {0, 9, 20, 1, 5, 0, 0},     {10, 20, 50, 1, 15, 10, 10}, {-20, -10, 30, 2, -15, -20, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "range " << c.min << ".." << c.max << " page " << c.page);
        m_vertical.SetScrollInfo(c.min, c.max, c.page, c.position, c.line, true);
        EXPECT_EQ(m_vertical.GetMaxPos(), c.maxPos);
        EXPECT_EQ(m_vertical.GetScrollPos(), c.stored);
        // The first row still has room to move; the checks below need a bar with a single
        // position.
        if (c.maxPos != c.min)
            continue;
        for (int code : {SB_LINEDOWN, SB_PAGEDOWN, SB_BOTTOM, SB_LINEUP, SB_PAGEUP, SB_TOP})
            EXPECT_FALSE(m_vertical.HandleScroll(code, 0)) << code;
        EXPECT_FALSE(m_vertical.HandleScroll(SB_THUMBTRACK, c.min + 3));
        EXPECT_EQ(m_vertical.GetScrollPos(), c.min);
    }
}

TEST_F(ScrollBarTest, ResetDisablesUntilTheNextRange) {
    m_vertical.SetScrollInfo(0, 99, 10, 40, 1, true);
    m_vertical.Reset();
    EXPECT_EQ(m_vertical.GetScrollPos(), 0);
    EXPECT_FALSE(m_vertical.IsScrollable());
    SCROLLBARINFO info = {sizeof(info)};
    ASSERT_TRUE(GetScrollBarInfo(m_vertical, OBJID_CLIENT, &info));
    // Element 0 is the state of the bar as a whole, the others describe its parts.
    EXPECT_TRUE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
    // Moves wait for a range.
    m_vertical.SetScrollPos(30, true);
    EXPECT_EQ(m_vertical.GetScrollPos(), 0);

    m_vertical.SetScrollInfo(0, 99, 10, 30, 1, true);
    EXPECT_TRUE(m_vertical.IsScrollable());
    EXPECT_EQ(m_vertical.GetScrollPos(), 30);
    ASSERT_TRUE(GetScrollBarInfo(m_vertical, OBJID_CLIENT, &info));
    EXPECT_FALSE(info.rgstate[0] & STATE_SYSTEM_UNAVAILABLE);
}

TEST_F(ScrollBarTest, TheParentHandsTheControlsMessagesToTheirSinks) {
    m_vertical.SetScrollInfo(0, 99, 10, 0, 1, true);
    m_horizontal.SetScrollInfo(0, 50, 10, 20, 1, true);
    SendScroll(WM_VSCROLL, SB_LINEDOWN, 0, m_vertical);
    // A thumb held still is reported on every message.
    SendScroll(WM_VSCROLL, SB_THUMBTRACK, 30, m_vertical);
    SendScroll(WM_VSCROLL, SB_THUMBTRACK, 30, m_vertical);
    SendScroll(WM_HSCROLL, SB_PAGEUP, 0, m_horizontal);
    // From 0 a line down gives 1, the thumb is reported at 30 twice, and a page up on the other
    // bar takes 20 to 20 - (10 - 1) = 11. The middle numbers are the scroll codes.
    EXPECT_EQ(m_sink.heard, (std::vector<std::string>{"V 1 1", "V 5 30", "V 5 30", "H 2 11"}));
    EXPECT_EQ(m_sink.bars, (std::vector<IScrollBar*>{&m_vertical, &m_vertical, &m_vertical, &m_horizontal}));
    // A message that a sink took must not reach the parent's own handler as well.
    EXPECT_TRUE(m_parent.log.empty());
    // The window's own bar still reaches the window.
    SendScroll(WM_VSCROLL, SB_LINEDOWN, 0, nullptr);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"OnVScroll 1 0"}));
}

TEST_F(ScrollBarTest, ClickingTheControlsArrowScrollsOneLine) {
    m_vertical.SetScrollInfo(0, 99, 10, 0, 1, true);
    RECT client;
    m_vertical.GetClientRect(client);
    // A point 3 pixels above the lower end lies in the bottom arrow.
    const LPARAM downArrow = MAKELPARAM(client.right / 2, client.bottom - 3);
    // The control tracks the press until the release, which is waiting already.
    PostMessageW(m_vertical, WM_LBUTTONUP, 0, downArrow);
    SendMessageW(m_vertical, WM_LBUTTONDOWN, MK_LBUTTON, downArrow);
    // Waits for both reports, the line step and the end of the scroll.
    PumpUntil([&] { return m_sink.heard.size() >= 2; });
    ASSERT_FALSE(m_sink.heard.empty());
    EXPECT_EQ(m_sink.heard.front(), "V 1 1");
    EXPECT_EQ(m_sink.heard.back(), "V 8 1"); // SB_ENDSCROLL at the release
    EXPECT_EQ(m_vertical.GetScrollPos(), 1);
    EXPECT_EQ(::GetScrollPos(m_vertical, SB_CTL), 1);
}

TEST_F(ScrollBarTest, AControlWhoseObjectWentReportsToTheParent) {
    auto bar = std::make_unique<CWidgetScrollBar>();
    ASSERT_TRUE(bar->Create(0, 0, 20, 100, true, &m_parent, 13));
    const HWND control = bar->GetHwnd();
    bar.reset();
    EXPECT_TRUE(IsWindow(control));
    // The window outlives its object here, so the lookup by handle has to find nothing rather than
    // lead to the deleted object.
    EXPECT_EQ(GetScrollNotifyOf(control), nullptr);
    SendScroll(WM_VSCROLL, SB_LINEDOWN, 0, control);
    EXPECT_EQ(m_parent.log, (std::vector<std::string>{"OnVScroll 1 0"}));
}

} // namespace
