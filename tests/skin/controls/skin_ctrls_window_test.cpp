// The controls inside a real skin window built from XML: real mouse messages, posted and immediate
// commands reaching the skin's dynamic commands, and tool tips registered with the window.

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "skin/controls/skin_bar_frame.h"
#include "skin/controls/skin_rate_ctrl.h"
#include "skin/controls/skin_seek_ctrl.h"
#include "skin/controls/skin_tab_header.h"
#include "skin/controls/skin_toolbar.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Each command toggles a control other than its sender, so a test can see that it ran: the
// toolbar's first button toggles page_b, the seek control page_a and the rating the toolbar. A
// command that runs twice leaves no trace. The tab buttons find their pages through
// IDAssociatedObj.
const char kSkin[] = R"(
<skinwnd Name="main" Width="320" Height="200" MinWidth="320" MinHeight="200" PaintBg="true" BgColor="#202830">
  <BarFrame ID="frame" Left="0" Top="0" Width="w" Height="h" TopBarHeight="24">
    <ContainerBar ID="tools" Align="Top" Width="100" PaintBg="1" BgColor="#405060">
      <Toolbar ID="toolbar" Left="0" Top="0" Width="w" Height="h" Image="bar.bmp" units_x="16" blank_x="0" blank_cx="16">
        <button ID="CMD_HIDE_B" left="1" ToolTip="Hide the second page"/>
        <button ID="CMD_NONE" left="2" ToolTip="Nothing"/>
      </Toolbar>
    </ContainerBar>
    <BarFrameClientArea ID="client">
      <TabHeader ID="tabs" Name="Pages" Left="0" Top="0" Width="w" Height="18" Image="tabs.bmp"
                 ButtonFaceSize="8" ButtonBorderSize="4" TabHeight="18">
        <button width="60" IDAssociatedObj="page_a" ToolTip="First"/>
        <button width="60" IDAssociatedObj="page_b"/>
      </TabHeader>
      <Container ID="page_a" Left="0" Top="20" Width="w" Height="h-20"/>
      <Container ID="page_b" Left="0" Top="20" Width="w" Height="h-20"/>
      <SeekCtrl ID="CMD_SEEKED" Left="10" Top="60" Width="200" Height="8" SeekCtrlHeight="8" EndWidth="8"
                ThumbWidth="12" TrackWidthLeft="12" TrackWidthRight="20" Image="seek.bmp"/>
      <RateButton ID="CMD_RATED" Left="10" Top="80" Width="80" Height="12" Image="stars.bmp" ImageRect="0,0,24,12"/>
    </BarFrameClientArea>
  </BarFrame>
</skinwnd>
<DynCmds>
  <cmd ID="CMD_HIDE_B" func="toggle_ctrl_visible" param="page_b"/>
  <cmd ID="CMD_SEEKED" func="toggle_ctrl_visible" param="page_a"/>
  <cmd ID="CMD_RATED" func="toggle_ctrl_visible" param="toolbar"/>
</DynCmds>)";

class SkinCtrlsWindowTest : public ::testing::Test {
protected:
    // The table, the skin and its images must be there before Open. A failed ASSERT in SetUp keeps
    // the test body from running, so the tests use window without checking it.
    void SetUp() override {
        m_skin.Factory().SetControlTable(g_skinControlTable);
        m_skin.WriteSkin(kSkin);
        m_skin.WriteFile(L"bar.bmp",
                         MakeBmp24(48, 20, [](int x, int) { return x < 16 ? 0x302020u : 0x2020C0u; }));
        m_skin.WriteFile(L"tabs.bmp",
                         MakeBmp24(16, 54, [](int, int y) { return y < 18 ? 0x806060u : 0xC05030u; }));
        m_skin.WriteFile(L"seek.bmp",
                         MakeBmp24(60, 24, [](int x, int) { return x < 20 ? 0xFFA030u : 0x404040u; }));
        m_skin.WriteFile(L"stars.bmp",
                         MakeBmp24(24, 12, [](int x, int) { return x < 12 ? 0x00D0FFu : 0x505050u; }));
        window = m_skin.Open();
        ASSERT_NE(window, nullptr);
    }

    // The message carries client coordinates, and the environment's cursor gets the same point in
    // screen coordinates, so that code asking for the cursor agrees with the message. SendMessageW
    // returns only after the window has handled it.
    void Mouse(UINT message, UINT keys, int x, int y) {
        POINT screen = {x, y};
        ClientToScreen(window->GetHwnd(), &screen);
        m_skin.Env().cursor = {screen.x, screen.y};
        SendMessageW(window->GetHwnd(), message, keys, MAKELPARAM(x, y));
    }
    // The move comes first, as with a real mouse, so the control under the pointer knows of it
    // before the button goes down.
    void Click(int x, int y) {
        Mouse(WM_MOUSEMOVE, 0, x, y);
        Mouse(WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(WM_LBUTTONUP, 0, x, y);
    }
    CUIObject* Object(const wchar_t* name) {
        return window->FindUIObjectById(m_skin.Factory().GetCmdId(name));
    }
    template <class T>
    T* Control(const wchar_t* name) {
        // A missing object and one of another type both come back as nullptr.
        return dynamic_cast<T*>(Object(name));
    }

    SkinWndFixture m_skin;
    CSkinWnd* window = nullptr;
};

TEST_F(SkinCtrlsWindowTest, ControlsAnswerRealMouseMessagesWithTheirCommands) {
    auto* toolbar = Control<CSkinToolbar>(L"toolbar");
    auto* tabs = Control<CSkinTabHeader>(L"tabs");
    ASSERT_NE(toolbar, nullptr);
    ASSERT_NE(tabs, nullptr);
    ASSERT_NE(Control<CSkinBarFrame>(L"frame"), nullptr);
    // The frame put the toolbar's panel into its top bar and the tabs' page into the middle.
    EXPECT_EQ(Object(L"tools")->GetRect(), CRect(6, 6, 314, 30));
    // Border 6, top bar 24 and gap 6 make 36. The tools panel, alone in its bar, is stretched to
    // 308 pixels in spite of its Width of 100.
    EXPECT_EQ(Object(L"client")->GetRect(), CRect(6, 36, 314, 194));
    EXPECT_TRUE(Object(L"page_a")->GetVisibleFlag());
    EXPECT_FALSE(Object(L"page_b")->GetVisibleFlag());

    // The toolbar's first button posts its command: the skin's command shows the hidden page.
    Click(toolbar->GetRect().left + 5, toolbar->GetRect().top + 5);
    // The button only posts its command, so page_b changes when the queue is pumped and not within
    // Click.
    PumpPending();
    EXPECT_TRUE(Object(L"page_b")->GetVisibleFlag());

    // The second tab shows its page and hides the first.
    Click(tabs->GetRect().left + 90, tabs->GetRect().top + 5);
    // Tabs are 60 pixels wide, so the click at 90 falls on the second one.
    EXPECT_EQ(tabs->GetActiveTab(), 1);
    // The order of steps matters: page_a has to be hidden here, because the seek control's command
    // below toggles it back on.
    EXPECT_FALSE(Object(L"page_a")->GetVisibleFlag());

    // The seek control and the rating run their commands at once.
    auto* seek = Control<CSkinSeekCtrl>(L"CMD_SEEKED");
    ASSERT_NE(seek, nullptr);
    const CRect s = seek->GetRect();
    Mouse(WM_LBUTTONDOWN, MK_LBUTTON, s.left + 150, s.top + 3);
    Mouse(WM_MOUSEMOVE, MK_LBUTTON, s.left + 170, s.top + 3);
    EXPECT_EQ(window->GetCaptureObject(), seek);
    Mouse(WM_LBUTTONUP, 0, s.left + 170, s.top + 3);
    EXPECT_GT(seek->GetScrollPos(), 5);
    // Nothing was pumped since the drag, so the command ran within the mouse messages. An even
    // number of runs would have left the page hidden.
    EXPECT_TRUE(Object(L"page_a")->GetVisibleFlag());

    auto* rate = Control<CSkinRateCtrl>(L"CMD_RATED");
    ASSERT_NE(rate, nullptr);
    Click(rate->GetRect().left + 2, rate->GetRect().top + 2);
    EXPECT_EQ(rate->GetRating(), 4);
    EXPECT_FALSE(toolbar->GetVisibleFlag());
}

TEST_F(SkinCtrlsWindowTest, ToolTipAreasFollowTheControls) {
    HWND tips = window->GetToolTip().GetHwnd();
    ASSERT_NE(tips, nullptr);
    // Asks the native tooltip window itself. Other areas may be registered there too, so the
    // checks below compare with the starting count and not with fixed numbers.
    auto count = [&] { return int(SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0)); };
    const int all = count();
    EXPECT_GE(all, 3); // two toolbar buttons and a tab
    auto* toolbar = Control<CSkinToolbar>(L"toolbar");
    toolbar->SetVisible(false);
    // Hiding the toolbar takes away the areas of its two buttons, and showing it has to register
    // them again.
    EXPECT_EQ(count(), all - 2);
    toolbar->SetVisible(true);
    EXPECT_EQ(count(), all);
    window->RemoveUIObject(toolbar, true);
    EXPECT_EQ(count(), all - 2);
    window->RemoveUIObject(Object(L"tabs"), true);
    // Only the first tab has a ToolTip, so the header takes one more area with it.
    EXPECT_EQ(count(), all - 3);
}

} // namespace
