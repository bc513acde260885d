// The main window's tray icons and the view switch in the started application, with the host of
// app_fixture.h. Whether an icon is in the tray shows in whether the shell lets its tip be changed; the
// tips themselves and the pictures cannot be read back.

#include "MPShared/app/app_globals.h"
#include "MPShared/app/app_fixture.h"
#include "MPShared/app/host_entry.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "MPShared/shell/tray_icon.h"
#include "base/win32/modal_driver.h"
#include "popup_menu_turn.h"

#include <gtest/gtest.h>

namespace {

class ShellAppTest : public AppFixture {
protected:
    // With the main window's skin, when one is given.
    void StartApp(const char* mainWnd = nullptr) {
        if (mainWnd) {
            WriteFileBytes(
                m_folder / L"skins\\Fantasy\\tunestrand.xml",
                std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<skin mainwnds=\"main\">") +
                    mainWnd + "</skin>\r\n");
        }
        ASSERT_EQ(Start(7), 1);
        m_main = dynamic_cast<CMPSkinMainWnd*>(GetAppGlobals().app->GetMainWnd());
        ASSERT_NE(m_main, nullptr);
    }

    bool InTray(UINT id) { return TrayModifyIcon(m_main->GetHwnd(), id, L"probe", nullptr); }
    void Click(UINT id, UINT message) { SendMessageW(m_main->GetHwnd(), kTrayNotifyMessage, id, message); }
    CProfile& Settings() { return *GetAppGlobals().profile; }

    CMPSkinMainWnd* m_main = nullptr;
};

class TrayTest : public ShellAppTest {
protected:
    void SetUp() override {
        ShellAppTest::SetUp();
        StartApp();
    }
};

TEST_F(TrayTest, ShowIconOnChoosesTrayIconAndTaskBarButton) {
    // Shown from the start: "ShowIconOn" is 2 unless set.
    EXPECT_TRUE(InTray(kTrayMainIconId));
    const struct {
        int value;
        bool tray, taskbar;
    } cases[] = {{0, false, true}, {1, true, false}, {3, false, false}, {2, true, true}, {7, true, true}};
    for (const auto& c : cases) {
        Settings().WriteInt(L"Tunestrand", L"ShowIconOn", c.value);
        m_main->GetTrayIcon().UpdateMainIcon();
        EXPECT_EQ(InTray(kTrayMainIconId), c.tray) << c.value;
        EXPECT_EQ(m_main->IsToolWindow(), !c.taskbar) << c.value;
    }
    // Forced (inside the host's window) the icon shows whatever the setting says.
    Settings().WriteInt(L"Tunestrand", L"ShowIconOn", 3);
    m_main->GetTrayIcon().SetForced(true);
    EXPECT_TRUE(InTray(kTrayMainIconId));
    m_main->GetTrayIcon().SetForced(false);
    EXPECT_FALSE(InTray(kTrayMainIconId));

    // Clicks passing through the windows need the icon's menu: the tray icon comes back.
    GetAppGlobals().app->GetMPSkinFactory().SetClickThrough(true);
    EXPECT_EQ(Settings().GetInt(L"Tunestrand", L"ShowIconOn", 0), 2);
    EXPECT_TRUE(InTray(kTrayMainIconId));

    // Gone with the window.
    const HWND window = m_main->GetHwnd();
    HostCallback(HM_STOP, 0, 0);
    EXPECT_FALSE(TrayModifyIcon(window, kTrayMainIconId, L"probe", nullptr));
}

TEST_F(TrayTest, AMinimisedWindowLivesInTheTrayAndAClickBringsItBack) {
    ShowWindow(m_main->GetHwnd(), SW_MINIMIZE);
    m_main->GetTrayIcon().UpdateMainIcon();
    EXPECT_FALSE(IsWindowVisible(m_main->GetHwnd()));
    Click(kTrayMainIconId, WM_LBUTTONUP);
    EXPECT_TRUE(
        PumpUntil([&] { return IsWindowVisible(m_main->GetHwnd()) && !IsIconic(m_main->GetHwnd()); }));
    Click(kTrayMainIconId, WM_MOUSEMOVE); // nothing
}

TEST_F(TrayTest, PlayerControlIconsRunTheirCommand) {
    Settings().WriteInt(L"Tunestrand", L"TrayIcon1", 1);
    m_main->GetTrayIcon().Init(m_main);
    EXPECT_FALSE(InTray(2));
    EXPECT_TRUE(InTray(3));
    EXPECT_FALSE(InTray(4));

    m_host.calls.clear();
    Click(3, WM_LBUTTONUP); // play/pause of a playing host
    EXPECT_EQ(m_host.calls[SVC_PAUSE] + m_host.calls[SVC_PLAY_PAUSE], 1);
    Click(3, WM_RBUTTONUP);
    Click(5, WM_LBUTTONUP);
    EXPECT_EQ(m_host.calls[SVC_PAUSE] + m_host.calls[SVC_PLAY_PAUSE], 1);
    Click(3, WM_LBUTTONDBLCLK); // the host's window to the front
    EXPECT_GE(m_host.calls[SVC_GET_HOST_WND], 1);

    Settings().WriteInt(L"Tunestrand", L"TrayIcon1", 0);
    Settings().WriteInt(L"Tunestrand", L"TrayIcon2", 1);
    m_main->GetTrayIcon().Init(m_main);
    EXPECT_FALSE(InTray(3));
    EXPECT_TRUE(InTray(4));
}

TEST_F(TrayTest, WhileClicksPassThroughTheIconOffersToStopIt) {
    PopupMenuTurn turn;
    CMPSkinFactory& factory = GetAppGlobals().app->GetMPSkinFactory();
    factory.SetClickThrough(true);
    bool checked = false;
    ModalDriver driver({[&] {
        const std::vector<HWND> menus = ThreadWindows(L"#32768");
        if (menus.empty())
            return false;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menus.front(), MN_GETHMENU, 0, 0));
        checked = (GetMenuState(menu, 1176, MF_BYCOMMAND) & MF_CHECKED) != 0;
        PostMessageW(menus.front(), WM_KEYDOWN, VK_DOWN, 0);
        PostMessageW(menus.front(), WM_KEYDOWN, VK_RETURN, 0);
        return true;
    }});
    PumpPending(); // what the start left queued
    // Another test program's windows can keep a popup from opening: click again, a few times at most.
    bool stopped = false;
    for (int attempt = 0; attempt < 5 && !stopped; ++attempt) {
        Click(kTrayMainIconId, WM_LBUTTONUP);
        stopped = PumpUntil([&] { return !factory.IsClickThrough(); }, 2000);
    }
    EXPECT_TRUE(stopped);
    EXPECT_TRUE(driver.Finished());
    EXPECT_TRUE(checked);
}

} // namespace

namespace {

// Views switched by transport commands here, so that the host shows each switch.
constexpr char kAutoSwitchWnd[] = R"(<skinwnd Name="main" MinWidth="200" MinHeight="100">
  <Property Name="LyrAutoSwitch" CmdSwithToPlaylist="ID_NEXT" CmdSwithToLyrics="ID_PLAY"
            CmdSwithToInfoText="ID_STOP"/>
</skinwnd>)";

TEST_F(ShellAppTest, TheViewSwitchOfASkinFollowsInfoTextsAndTheUsersChoice) {
    StartApp(kAutoSwitchWnd);
    PumpPending();
    m_host.calls.clear();
    GetAppGlobals().dispatcher->PostInfoTextEvent(L"Set Volume 40%", nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_host.calls[SVC_STOP] == 1; }));
    // Three seconds on, the lyrics come back.
    EXPECT_TRUE(PumpUntil([&] { return m_host.calls[SVC_PLAY] == 1; }, 6000));
    EXPECT_EQ(m_main->GetAutoSwitch().GetView(), CLyrPlaylistAutoSwitch::kLyrics);
    // A view command of the user's own is remembered.
    m_main->OnSkinCommand(ID_NEXT);
    EXPECT_EQ(m_main->GetAutoSwitch().GetUserView(), CLyrPlaylistAutoSwitch::kPlaylist);
}

TEST_F(ShellAppTest, ASkinWithoutTheElementNeverSwitchesViews) {
    StartApp();
    EXPECT_FALSE(m_main->GetAutoSwitch().IsEnabled());
    PumpPending();
    m_host.calls.clear();
    // The status text comes last: once it reached a listener of the test's, both were delivered.
    struct Listener : IEventHandler {
        void OnEvent(IEvent*) override { heard = true; }
        bool heard = false;
    } listener;
    CEventsDispatcher& dispatcher = *GetAppGlobals().dispatcher;
    dispatcher.RegisterHandler(ET_STATUS_TEXT, &listener);
    dispatcher.PostInfoTextEvent(L"Set Volume 40%", nullptr);
    dispatcher.PostStatusEvent(L"Searching");
    EXPECT_TRUE(PumpUntil([&] { return listener.heard; }));
    dispatcher.UnregisterHandler(ET_STATUS_TEXT, &listener);
    EXPECT_EQ(m_host.calls[SVC_STOP] + m_host.calls[SVC_PLAY] + m_host.calls[SVC_NEXT], 0);
}

} // namespace
