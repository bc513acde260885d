#include "MPShared/app/app_fixture.h"
#include "MPShared/app/app_globals.h"
#include "MPShared/app/host_entry.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_skin_main_wnd.h"
#include "MPShared/shell/tray_icon.h"
#include "base/app_env.h"
#include "skin/skin_wnd.h"

#include <gtest/gtest.h>

namespace {

class PlayerSkinTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The generated skins and the generated player skin, as they are staged and shipped.
        for (const wchar_t* skin : {L"ts-gen-embedded-skin", L"ts-winamp2-skin"})
            CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/data/" + skin, m_folder / skin);
        CopyFolderFiles(std::wstring(TS_SOURCE_DIR) + L"/tests/data/player_skin", m_folder / L"player");
        ASSERT_TRUE(
            m_container.Create(L"Player", 100, 100, 500, 380, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0));
    }
    void TearDown() override {
        AppFixture::TearDown();
        DestroyWindow(m_container.GetHwnd());
    }
    std::wstring Display(const wchar_t* key) {
        return GetAppGlobals().profile->GetString(L"LyrDispaly", key, L"(unset)");
    }
    HWND Main() { return GetAppGlobals().app->GetMainWnd()->GetHwnd(); }
    std::wstring SkinName() { return GetAppGlobals().app->GetMPSkinFactory().GetSkinName(); }

    CBaseWnd m_container;
};

// The host asks for player-skin mode: the main window moves into its container, takes its colours and
// is drawn in them, and stays fixed in place. The next start comes back the same way.
TEST_F(PlayerSkinTest, HostContainerGetsTheWindowEmbeddedInItsColours) {
    m_host.container = reinterpret_cast<intptr_t>(m_container.GetHwnd());
    m_host.colours = {{1, 0x00FFFFFF}, {2, 0x0000C0FF}, {3, 0x00402010}, {4, 0x00603020}};
    ASSERT_EQ(1, Start());
    EXPECT_EQ(2, HostCallback(HM_GET_SKIN_MODE, 0, 0));
    HostCallback(HM_SET_SKIN_MODE, 1, 0);
    EXPECT_EQ(1, HostCallback(HM_GET_SKIN_MODE, 0, 0));
    EXPECT_EQ(L"ts-gen-embedded-skin", SkinName());
    EXPECT_EQ(1, m_host.calls[SVC_GET_EMBED_PARENT]);
    EXPECT_EQ(4, m_host.calls[SVC_GET_SKIN_COLOR]);
    ASSERT_EQ(m_container.GetHwnd(), GetParent(Main()));
    EXPECT_EQ(1, m_host.calls[SVC_WND_EMBEDDED]);
    EXPECT_EQ(0, GetWindowLongPtrW(Main(), GWL_EXSTYLE) & WS_EX_LAYERED);
    CSkinWnd& main = *GetAppGlobals().app->GetMainWnd();
    EXPECT_TRUE(main.GetResizer().IsFixedWidth() && main.GetResizer().IsFixedHeight());
    EXPECT_EQ(L"#FFFFFF", Display(L"FgColor"));
    EXPECT_EQ(L"#FFC000", Display(L"FgLowColor"));
    EXPECT_EQ(L"#102040", Display(L"BgColor"));
    EXPECT_EQ(L"#203060", Display(L"FocusLineBgColor"));

    // The display is drawn in the host's background colour away from the lines.
    SetWindowPos(Main(), nullptr, 0, 0, 420, 300, SWP_NOZORDER | SWP_SHOWWINDOW);
    RedrawWindow(Main(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const auto pixel = [&](int x, int y) {
        HDC dc = GetDC(Main());
        const COLORREF colour = GetPixel(dc, x, y);
        ReleaseDC(Main(), dc);
        return colour;
    };
    EXPECT_TRUE(PumpUntil([&] { return pixel(4, 296) == 0x00402010 && pixel(416, 296) == 0x00402010; }))
        << std::hex << pixel(4, 296);

    HostCallback(HM_STOP, 0, 0);
    ASSERT_EQ(1, Start());
    EXPECT_EQ(1, HostCallback(HM_GET_SKIN_MODE, 0, 0));
    EXPECT_EQ(m_container.GetHwnd(), GetParent(Main()));
    EXPECT_EQ(2, m_host.calls[SVC_WND_EMBEDDED]);
}

// Without a container the window stays on its own and the host hears nothing of embedding; a host
// that knows one colour changes that one setting alone.
TEST_F(PlayerSkinTest, NoContainerLeavesTheWindowTopLevelAndOneColourChangesOneSetting) {
    m_host.colours = {{3, 0x00112233}};
    ASSERT_EQ(1, Start());
    const std::wstring fg = Display(L"FgColor"), low = Display(L"FgLowColor"),
                       focus = Display(L"FocusLineBgColor");
    HostCallback(HM_SET_SKIN_MODE, 1, 0);
    EXPECT_EQ(L"ts-gen-embedded-skin", SkinName());
    EXPECT_EQ(nullptr, GetParent(Main()));
    EXPECT_EQ(0, m_host.calls[SVC_WND_EMBEDDED]);
    EXPECT_EQ(L"#332211", Display(L"BgColor"));
    EXPECT_EQ(fg, Display(L"FgColor"));
    EXPECT_EQ(low, Display(L"FgLowColor"));
    EXPECT_EQ(focus, Display(L"FocusLineBgColor"));
}

// A classic player draws the frame from its own skin and gives the list colours of its "pledit.txt";
// one without a usable skin folder gets the default skin with its hue reset, still in player-skin mode.
TEST_F(PlayerSkinTest, ClassicPlayerSkinGivesFrameAndColoursOrFallsBackToTheDefaultSkin) {
    m_host.playerName = "Winamp2";
    m_host.skinDir = std::string(m_folder.Path().begin(), m_folder.Path().end()) + "\\player";
    ASSERT_EQ(1, Start());
    HostCallback(HM_SET_SKIN_MODE, 1, 0);
    EXPECT_EQ(L"ts-winamp2-skin", SkinName());
    EXPECT_EQ(L"#FFFFFF", Display(L"FgColor"));
    EXPECT_EQ(L"#62D88A", Display(L"FgLowColor"));
    EXPECT_EQ(L"#0B130E", Display(L"BgColor"));
    EXPECT_EQ(L"#1D3A27", Display(L"FocusLineBgColor"));
    wchar_t found[MAX_PATH] = {};
    EXPECT_TRUE(
        GetAppGlobals().app->GetMPSkinFactory().GetResMgr()->FindResourceFile(found, L"floatinglyr.xml"));
    EXPECT_EQ(m_folder / L"ts-winamp2-skin\\floatinglyr.xml", std::wstring(found));

    DeleteFileW((m_folder / L"player\\titlebar.bmp").c_str());
    GetAppGlobals().profile->WriteInt(L"Fantasy", L"Hue", 120);
    HostCallback(HM_PLAYER_SKIN_CHANGED, 0, 0);
    EXPECT_EQ(L"Fantasy", SkinName());
    EXPECT_EQ(0, GetAppGlobals().profile->GetInt(L"Fantasy", L"Hue", -1));
    EXPECT_EQ(0, GetAppGlobals().profile->GetInt(L"Tunestrand", L"MPSkinMode", -1));
    EXPECT_EQ(1, HostCallback(HM_GET_SKIN_MODE, 0, 0));
}

// Inside the host's window there is no task-bar button: the tray icon shows, and takes the song's
// tips, whatever "ShowIconOn" says, until the window leaves the mode.
TEST_F(PlayerSkinTest, EmbeddedWindowKeepsItsTrayIconUntilItLeaves) {
    m_host.container = reinterpret_cast<intptr_t>(m_container.GetHwnd());
    ASSERT_EQ(1, Start());
    GetAppGlobals().profile->WriteInt(L"Tunestrand", L"ShowIconOn", 3);
    const auto inTray = [&] { return TrayModifyIcon(Main(), kTrayMainIconId, L"probe", nullptr); };
    const auto tray = [&] {
        return &dynamic_cast<CMPSkinMainWnd&>(*GetAppGlobals().app->GetMainWnd()).GetTrayIcon();
    };
    tray()->UpdateMainIcon();
    ASSERT_FALSE(inTray());

    HostCallback(HM_SET_SKIN_MODE, 1, 0);
    ASSERT_EQ(m_container.GetHwnd(), GetParent(Main()));
    EXPECT_TRUE(tray()->IsForced());
    EXPECT_TRUE(inTray());
    EXPECT_TRUE(tray()->UpdateTip(L"Band - Tune - Tunestrand")) << "the forced icon follows the song";

    GetAppGlobals().app->LeavePlayerSkinMode();
    EXPECT_FALSE(tray()->IsForced());
    EXPECT_FALSE(inTray());
    EXPECT_FALSE(tray()->UpdateTip(L"Band - Tune - Tunestrand"));
}

} // namespace
