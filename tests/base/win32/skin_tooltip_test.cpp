#include "base/win32/skin_tooltip.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/win32/modal_driver.h"
#include "base/win32/window_test_support.h"

namespace {

class SkinToolTipTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_frame.Create(L"Tooltip test", 200, 200, 320, 200, nullptr, WS_POPUP | WS_BORDER, 0));
        ASSERT_TRUE(m_owner.Create(L"", 10, 10, 200, 100, &m_frame, WS_CHILD | WS_VISIBLE, 5));
        m_frame.ShowWindow(SW_SHOW);
        PumpPending();
        ASSERT_TRUE(m_tip.Create(m_owner));
    }
    void TearDown() override {
        if (m_frame.IsWindow())
            m_frame.DestroyWindow();
    }

    LRESULT Count() { return SendMessageW(m_tip.GetHwnd(), TTM_GETTOOLCOUNT, 0, 0); }
    // The id of the tool under a point of the owner; 0 for none. The owner-wide tool answers with the
    // owner's handle.
    UINT_PTR ToolAt(HWND window, int x, int y) {
        TTHITTESTINFOW hit = {window, {x, y}, {}};
        hit.ti.cbSize = TTTOOLINFOW_V2_SIZE;
        return SendMessageW(m_tip.GetHwnd(), TTM_HITTESTW, 0, reinterpret_cast<LPARAM>(&hit)) ? hit.ti.uId
                                                                                              : 0;
    }

    WindowTestEnv m_env;
    CBaseWnd m_frame;
    CBaseWnd m_owner;
    CSkinToolTip m_tip;
};

TEST_F(SkinToolTipTest, ToolsCoverTheirRectanglesOrTheWholeOwner) {
    wchar_t className[64] = {};
    GetClassNameW(m_tip.GetHwnd(), className, 64);
    EXPECT_STREQ(className, TOOLTIPS_CLASSW);
    EXPECT_EQ(GetWindow(m_tip.GetHwnd(), GW_OWNER), m_frame.GetHwnd());

    const RECT lyrics = {10, 10, 60, 30};
    m_tip.AddTool(L"Show lyrics", &lyrics, 7);
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(ToolAt(m_owner, 20, 20), 7u);
    EXPECT_EQ(ToolAt(m_owner, 100, 50), 0u);

    // Id 0: the owner window is a tool of its parent.
    m_tip.AddTool(L"Lyrics window", nullptr, 0);
    EXPECT_EQ(Count(), 2);
    TTTOOLINFOW info;
    CSkinToolTip::InitToolInfo(info, m_owner, 0);
    wchar_t text[80] = {};
    info.lpszText = text;
    ASSERT_TRUE(SendMessageW(m_tip.GetHwnd(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&info)));
    EXPECT_EQ(info.hwnd, m_frame.GetHwnd());
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(m_owner.GetHwnd()));
    EXPECT_TRUE(info.uFlags & TTF_IDISHWND);
    EXPECT_STREQ(text, L"Lyrics window");
    EXPECT_EQ(ToolAt(m_owner, 150, 80), reinterpret_cast<UINT_PTR>(m_owner.GetHwnd()));

    m_tip.DelTool(99);
    EXPECT_EQ(Count(), 2);
    m_tip.DelTool(7);
    EXPECT_EQ(Count(), 1);
    EXPECT_NE(ToolAt(m_owner, 20, 20), 7u);
}

TEST_F(SkinToolTipTest, RelayedMouseMovesShowTheTip) {
    const RECT button = {20, 20, 120, 60};
    m_tip.AddTool(L"Show lyrics", &button, 3);
    // Away from the other test programs' windows, which share the desktop and the pointer: when the
    // pointer was moved, or another window became active before the tooltip's wait ended, the frame
    // takes them back and the tooltip is told again (which restarts its wait).
    SetWindowPos(m_frame, HWND_TOPMOST, 1250, 950, 0, 0, SWP_NOSIZE);
    POINT inside = {70, 40};
    m_owner.ClientToScreen(inside);
    ULONGLONG told = 0;
    // Wakes the wait now and then, since nothing else may arrive.
    const UINT_PTR ticks = SetTimer(nullptr, 0, 100, nullptr);
    const bool shown = PumpUntil(
        [&] {
            POINT now;
            GetCursorPos(&now);
            if (now.x != inside.x || now.y != inside.y || GetTickCount64() - told > 1500) {
                m_frame.SetForegroundWindow();
                SetCursorPos(inside.x, inside.y);
                m_tip.RelayEvent(WM_MOUSEMOVE, 0, MAKELPARAM(70, 40));
                told = GetTickCount64();
            }
            return IsWindowVisible(m_tip.GetHwnd()) != FALSE;
        },
        20000);
    KillTimer(nullptr, ticks);
    ASSERT_TRUE(shown);
    EXPECT_EQ(WindowText(m_tip.GetHwnd()), L"Show lyrics");
}

TEST_F(SkinToolTipTest, TheTooltipGoesWithItsOwnerNotWithTheObject) {
    auto tip = std::make_unique<CSkinToolTip>();
    ASSERT_TRUE(tip->Create(m_owner));
    const HWND window = tip->GetHwnd();
    tip.reset();
    EXPECT_TRUE(IsWindow(window));
    m_frame.DestroyWindow();
    EXPECT_FALSE(IsWindow(window));
}

} // namespace
