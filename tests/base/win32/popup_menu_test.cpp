/*
 * Runs CTSMenu against real Windows menus built from resources, with a temporary application
 * folder that holds a German language file. Tests load a menu whole or by one sub-menu, then read
 * the raw handles back to see which menu an operation touched and which texts were translated. The
 * last test opens menus on screen and feeds them keys from inside their modal loop, while the
 * recording owner window notes the commands that arrive.
 */
#include "base/win32/popup_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "base/app_env.h"
#include "base/files.h"
#include "base/language.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/test_data.h"
#include "base/win32/modal_driver.h"
#include "base/win32/test_menu_resource.h"
#include "base/win32/window_test_support.h"
#include "popup_menu_turn.h"

namespace {

class CProbeMenu : public CTSMenu {
public:
    void OnMenuLoaded() override { ++loaded; }
    HMENU Held() const { return m_menu.Get(); }

    int loaded = 0;
};

std::wstring ItemText(HMENU menu, int position) {
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

bool IsChecked(HMENU menu, UINT id) {
    // GetMenuState returns all bits set for an id it cannot find, so the item must exist for the
    // answer to count.
    return (GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Menus come from the test program's resources and are translated into German.
class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppDir(m_app.Path().c_str());
        ASSERT_TRUE(CreateDirectories((m_app / L"lang").c_str()));
        ASSERT_TRUE(
            CopyFileW(TestDataPath(L"lang\\tsger.ini").c_str(), (m_app / L"lang\\tsger.ini").c_str(), TRUE));
        m_profile->Open((m_app / L"settings.ini").c_str(), L"Tunestrand");
        m_profile->WriteDefSectionString(L"Language", L"tsger.ini");
        ASSERT_TRUE(m_owner.Create(L"Menu owner", 100, 100, 300, 200, nullptr, WS_OVERLAPPEDWINDOW, 0));
        // Creating the window can leave messages behind; they are handled and forgotten here so
        // that the log holds just what a test causes.
        PumpPending();
        m_owner.log.clear();
    }
    void TearDown() override {
        m_owner.DestroyWindow();
        // The folder setting outlives the fixture, while the temporary folder goes with it.
        SetAppDir(m_savedAppDir.c_str());
    }

    PopupMenuTurn m_turn;
    WindowTestEnv m_env;
    // Read while the fixture is constructed, before SetUp points the setting at the temporary
    // folder.
    const std::wstring m_savedAppDir = GetAppDir();
    TempFolder m_app;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CLanguageTool> m_language;
    CRecording<CBaseWnd> m_owner;
};

TEST_F(PopupMenuTest, ASubMenuTakesTheItemOperationsButAppendingGoesToTheHeldMenu) {
    CProbeMenu menu;
    ASSERT_TRUE(menu.LoadSubMenu(IDM_TEST_MENU_BAR, 2));
    EXPECT_EQ(menu.loaded, 1);
    const HMENU file = ::GetSubMenu(menu.Held(), 0);
    const HMENU display = ::GetSubMenu(menu.Held(), 2);
    EXPECT_EQ(menu.GetMenu(), display);
    // Only the sub-menu in use is translated.
    EXPECT_EQ(ItemText(display, 0), L"Karaoke-Stil");
    EXPECT_EQ(ItemText(file, 0), L"Open\tCtrl+O");

    // The id occurs in both sub-menus. A search by command from the held menu could meet the one
    // in the first sub-menu, so the call has to start at the display menu.
    menu.CheckItem(IDM_TEST_TWICE, true);
    EXPECT_TRUE(IsChecked(display, IDM_TEST_TWICE));
    EXPECT_FALSE(IsChecked(file, IDM_TEST_TWICE));
    menu.CheckRadioItem(IDM_TEST_ON_TOP, IDM_TEST_KARAOKE, IDM_TEST_ON_TOP);
    EXPECT_TRUE(IsChecked(display, IDM_TEST_ON_TOP));
    EXPECT_FALSE(IsChecked(display, IDM_TEST_KARAOKE));
    menu.EnableItem(IDM_TEST_KARAOKE, false);
    EXPECT_TRUE(GetMenuState(display, IDM_TEST_KARAOKE, MF_BYCOMMAND) & MF_GRAYED);

    EXPECT_TRUE(menu.InsertItem(0, 4001, L"First"));
    EXPECT_TRUE(menu.AppendItem(4002, L"Appended"));
    EXPECT_TRUE(menu.AppendSeparator());
    EXPECT_EQ(GetMenuItemID(display, 0), 4001u);
    // The display menu gained just the inserted item, going from 4 to 5. The held menu had 3
    // entries, so the appended item is at position 3 and the separator at 4.
    EXPECT_EQ(GetMenuItemCount(display), 5);
    EXPECT_EQ(GetMenuItemCount(menu.Held()), 5);
    EXPECT_EQ(GetMenuItemID(menu.Held(), 3), 4002u);
    EXPECT_TRUE(menu.DeleteItem(0));
    EXPECT_EQ(GetMenuItemID(display, 0), static_cast<UINT>(IDM_TEST_KARAOKE));
}

TEST_F(PopupMenuTest, AWholeMenuIsTranslatedAndDescribesItsItems) {
    CProbeMenu menu;
    // Loaded first so that LoadMenu is seen to drop the sub-menu choice of an earlier load.
    ASSERT_TRUE(menu.LoadSubMenu(IDM_TEST_MENU_BAR, 2));
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_MENU_BAR));
    EXPECT_EQ(menu.loaded, 2);
    EXPECT_EQ(menu.GetMenu(), menu.Held());
    // The accelerator stays as it is.
    EXPECT_EQ(ItemText(menu.GetSubMenu(0), 0), L"Öffnen\tCtrl+O");

    const struct {
        UINT item;
        bool byPosition;
        bool exists;
        const wchar_t* text;
        UINT id;
        bool hasSubMenu;
    } cases[] = {
        {2, true, true, L"Anzeigeoptionen", 0, true},
        {IDM_TEST_KARAOKE, false, true, L"Karaoke-Stil", IDM_TEST_KARAOKE, false},
        {3, true, false},
        {4999, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        std::wstring text = L"unchanged";
        UINT id = 0;
        bool hasSubMenu = false;
        ASSERT_EQ(menu.GetItemInfo(c.item, text, id, hasSubMenu, c.byPosition), c.exists);
        // The rows for missing items leave text null, which must not reach the comparison below.
        if (!c.exists)
            continue;
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(hasSubMenu, c.hasSubMenu);
        if (!c.hasSubMenu) {
            EXPECT_EQ(id, c.id);
        }
    }
}

TEST_F(PopupMenuTest, AMissingMenuLeavesTheObjectEmpty) {
    CProbeMenu menu;
    // A menu that did load comes first, so the failed loads are seen to let go of it.
    ASSERT_TRUE(menu.LoadMenu(IDM_TEST_MENU_BAR));
    EXPECT_FALSE(menu.LoadSubMenu(IDM_TEST_MISSING, 1));
    EXPECT_FALSE(menu.LoadMenu(IDM_TEST_MISSING));
    EXPECT_EQ(menu.loaded, 1);
    EXPECT_EQ(menu.GetMenu(), nullptr);
    EXPECT_EQ(menu.GetSubMenu(0), nullptr);
    menu.CheckItem(IDM_TEST_OPEN, true);
    EXPECT_FALSE(menu.AppendItem(4002, L"Appended"));
    std::wstring text;
    UINT id = 0;
    bool hasSubMenu = false;
    EXPECT_FALSE(menu.GetItemInfo(0, text, id, hasSubMenu, true));
    // Must fail without opening a menu, since nothing here would close one.
    EXPECT_FALSE(menu.TrackPopupMenu(200, 200, &m_owner));
}

// Keys as the menu's modal loop reads them.
void PressKey(HWND menuWindow, UINT key) {
    // Posted rather than sent, because the menu's loop takes its keys from the message queue.
    PostMessageW(menuWindow, WM_KEYDOWN, key, 0);
}

HWND OpenMenuWindow() {
    const std::vector<HWND> menus = ThreadWindows(L"#32768");
    return menus.empty() ? nullptr : menus.front();
}

TEST_F(PopupMenuTest, TheChosenCommandReachesTheOwnerAndTheMenuCanBeShownAgain) {
    CTSMenu popup;
    ASSERT_TRUE(popup.CreatePopup());
    popup.AppendItem(5001, L"One");
    popup.AppendSeparator();
    popup.AppendItem(5002, L"Two");
    CTSMenu bar;
    ASSERT_TRUE(bar.LoadMenu(IDM_TEST_MENU_BAR));
    // The first Down selects the first item and Down skips separators: in the popup two Downs go
    // from One to Two, giving 5002. Escape closes the menu with no command.
    const struct {
        CTSMenu* menu;
        int subMenu; // -1: the menu itself
        std::vector<UINT> keys;
        std::vector<std::string> commands;
    } cases[] = {
        {&popup, -1, {VK_DOWN, VK_DOWN, VK_RETURN}, {"OnCommand 5002 0"}},
        {&popup, -1, {VK_DOWN, VK_ESCAPE}, {}},
        {&popup, -1, {VK_DOWN, VK_RETURN}, {"OnCommand 5001 0"}},
        {&bar, 0, {VK_DOWN, VK_DOWN, VK_RETURN}, {"OnCommand 3002 0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.subMenu);
        m_owner.log.clear();
        // Tracking blocks until the menu closes, so the keys come from a step that runs inside its
        // loop. The step reports success only after it found a menu window and posted the keys.
        ModalDriver driver({[&] {
            const HWND open = OpenMenuWindow();
            for (UINT key : c.keys)
                if (open)
                    PressKey(open, key);
            return open != nullptr;
        }});
        // True is expected for the Escape row too: the result does not tell whether something was
        // chosen.
        EXPECT_TRUE(c.subMenu < 0 ? c.menu->TrackPopupMenu(200, 200, &m_owner)
                                  : c.menu->TrackPopupMenuEx(200, 200, c.subMenu, &m_owner));
        EXPECT_FALSE(driver.TimedOut());
        // The chosen command is posted to the owner, so it may still be waiting after the menu has
        // closed.
        PumpPending();
        std::vector<std::string> commands;
        for (const std::string& call : m_owner.log)
            if (call.starts_with("OnCommand"))
                commands.push_back(call);
        EXPECT_EQ(commands, c.commands);
    }
}

} // namespace
