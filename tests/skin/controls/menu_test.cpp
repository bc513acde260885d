#include <gtest/gtest.h>

#include "base/xml.h"
#include "button_test_support.h"
#include "popup_menu_turn.h"
#include "skin/controls/skin_menu.h"
#include "skin/controls/skin_menu_bar.h"

namespace {

constexpr UINT kQuitId = 46005;

// Runs no real commands: records them, and lets a test decide their result and side effects. Its menus
// are built by hand: "main" with two popups and a plain item.
class MenuFactory : public CSkinFactory {
public:
    int32_t ExecuteDynamicCmd(uint32_t commandId, CSkinWnd*) override {
        ran.push_back(commandId);
        return onRun ? onRun(commandId) : 13;
    }
    bool CreateSkinMenu(CSkinWnd*, std::unique_ptr<CTSMenu>& menu, const wchar_t* menuName) override {
        if (std::wstring_view(menuName) != L"main")
            return false;
        auto skinMenu = std::make_unique<CSkinMenu>();
        skinMenu->CreatePopup();
        HMENU file = CreatePopupMenu();
        AppendMenuW(file, MF_STRING, 100, L"Open");
        AppendMenuW(skinMenu->GetMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(file), fileText.c_str());
        AppendMenuW(skinMenu->GetMenu(), MF_POPUP, reinterpret_cast<UINT_PTR>(CreatePopupMenu()), L"&Edit");
        AppendMenuW(skinMenu->GetMenu(), MF_STRING, kQuitId, L"&Quit");
        menu = std::move(skinMenu);
        return true;
    }

    std::vector<uint32_t> ran;
    std::function<int32_t(uint32_t)> onRun;
    // What the first popup is called, as the current language has it.
    std::wstring fileText = L"&File";
};

class MenuTest : public ControlTest {
protected:
    MenuTest() { m_menuFactory.SetCmdTable(kNoControlCommands); }

    // <Menu> with one <Item> per attribute list.
    static std::unique_ptr<CXmlNode>
    MenuElement(std::vector<std::vector<std::pair<std::wstring, std::wstring>>> items) {
        auto element = std::make_unique<CXmlNode>(L"Menu");
        for (const auto& attributes : items) {
            CXmlNode* item = element->AddChild(L"Item");
            for (const auto& [name, value] : attributes)
                item->AddAttribute(name, value);
        }
        element->AddChild(L"NotAnItem")->AddAttribute(L"Action", L"Append");
        return element;
    }
    static std::wstring ItemText(CTSMenu& menu, UINT position) {
        std::wstring text;
        UINT id = 0;
        bool popup = false;
        return menu.GetItemInfo(position, text, id, popup, true) ? text : L"(none)";
    }

    MenuFactory m_menuFactory;
    ControlTestWnd m_menuWnd{&m_menuFactory};
};

TEST_F(MenuTest, ItemsAreAppendedAndRemovedAroundTheInsertPosition) {
    CSkinMenu menu;
    menu.CreatePopup();
    for (const wchar_t* text : {L"a", L"b", L"c", L"d"})
        menu.AppendItem(1, text);
    const auto element = MenuElement({
        {{L"action", L"Append"}, {L"Name", L"New"}, {L"IDCmd", L"cmd_new"}, {L"Type", L"item"}},
        {{L"Action", L"Remove"}, {L"Position", L"0"}},
        {{L"Action", L"Append"}, {L"Name", L"Other"}, {L"IDCmd", L"cmd_other"}, {L"type", L"seperator"}},
        {{L"Action", L"Remove"}, {L"Position", L"99"}},
        {{L"Name", L"Kept only"},
         {L"IDCmd", L"cmd_kept"},
         {L"CanCheck", L"1"},
         {L"IsCheckedCmd", L"is_kept"}},
    });
    ASSERT_EQ(menu.LoadFromXml(element.get(), 2, &m_menuFactory), 0);
    // a b New c d -> b New c d (the insert position moves back) -> b New Other c d.
    EXPECT_EQ(ItemText(menu, 0), L"b");
    EXPECT_EQ(ItemText(menu, 1), L"New");
    EXPECT_EQ(ItemText(menu, 2), L"Other");
    EXPECT_EQ(ItemText(menu, 3), L"c");
    EXPECT_EQ(menu.GetInsertPos(), 3);

    ASSERT_EQ(menu.GetItems().size(), 5u);
    const CSkinMenu::Item& first = menu.GetItems()[0];
    EXPECT_EQ(first.cmdId, m_menuFactory.GetCmdId(L"cmd_new"));
    EXPECT_EQ(first.menuId, first.cmdId + 46000);
    EXPECT_EQ(menu.GetItems()[2].type, CSkinMenu::kTypeSeparator);
    EXPECT_EQ(menu.GetItems()[1].menuId, 0u);
    EXPECT_TRUE(menu.GetItems()[4].canCheck);
    EXPECT_EQ(menu.GetItemCmd(first.menuId), &first);
    EXPECT_EQ(menu.GetItemCmd(0), nullptr);

    EXPECT_EQ(menu.LoadFromXml(nullptr, 0, &m_menuFactory), 13);
}

TEST_F(MenuTest, ChosenItemsRunTheirCommandsAndCheckMarksAreAskedEachTime) {
    CSkinMenu menu;
    const auto element = MenuElement({
        {{L"Action", L"Append"},
         {L"Name", L"Shuffle"},
         {L"IDCmd", L"shuffle"},
         {L"CanCheck", L"TRUE"},
         {L"IsCheckedCmd", L"is_shuffle"}},
        {{L"Action", L"Append"},
         {L"Name", L"Repeat"},
         {L"IDCmd", L"repeat"},
         {L"CanCheck", L"TRUE"},
         {L"IsCheckedCmd", L"is_repeat"}},
    });
    ASSERT_EQ(menu.LoadFromXml(element.get(), 0, &m_menuFactory), 0);
    const uint32_t shuffle = m_menuFactory.GetCmdId(L"shuffle");
    const UINT shuffleItem = shuffle + 46000, repeatItem = m_menuFactory.GetCmdId(L"repeat") + 46000;

    EXPECT_TRUE(menu.OnItemCommand(&m_menuWnd, shuffleItem));
    EXPECT_EQ(m_menuFactory.ran, (std::vector<uint32_t>{shuffle}));
    EXPECT_FALSE(menu.OnItemCommand(&m_menuWnd, 12345));

    // The window has no handle, so the menu itself does not open; the marks are set all the same.
    const uint32_t isShuffle = m_menuFactory.GetCmdId(L"is_shuffle");
    m_menuFactory.onRun = [isShuffle](uint32_t id) { return id == isShuffle ? 0 : 1; };
    menu.TrackPopupMenu(0, 0, &m_menuWnd);
    EXPECT_TRUE(GetMenuState(menu.GetMenu(), shuffleItem, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(GetMenuState(menu.GetMenu(), repeatItem, MF_BYCOMMAND) & MF_CHECKED);
    m_menuFactory.onRun = [](uint32_t) { return 1; };
    menu.TrackPopupMenuEx(0, 0, 0, &m_menuWnd);
    EXPECT_FALSE(GetMenuState(menu.GetMenu(), shuffleItem, MF_BYCOMMAND) & MF_CHECKED);
}

TEST_F(MenuTest, ACommandThatDeletesTheMenuEndsItsWorkThere) {
    const auto element = MenuElement({
        {{L"Action", L"Append"},
         {L"Name", L"Close"},
         {L"IDCmd", L"close"},
         {L"CanCheck", L"1"},
         {L"IsCheckedCmd", L"is_a"}},
        {{L"Action", L"Append"},
         {L"Name", L"Other"},
         {L"IDCmd", L"other"},
         {L"CanCheck", L"1"},
         {L"IsCheckedCmd", L"is_b"}},
    });
    auto* menu = new CSkinMenu;
    ASSERT_EQ(menu->LoadFromXml(element.get(), 0, &m_menuFactory), 0);
    m_menuFactory.onRun = [&menu](uint32_t) {
        delete menu;
        menu = nullptr;
        return 0;
    };
    // The first check-mark command deletes the menu: the second is not asked, and nothing is shown.
    EXPECT_FALSE(menu->TrackPopupMenu(0, 0, &m_menuWnd));
    EXPECT_EQ(menu, nullptr);
    EXPECT_EQ(m_menuFactory.ran, (std::vector<uint32_t>{m_menuFactory.GetCmdId(L"is_a")}));

    menu = new CSkinMenu;
    menu->LoadFromXml(element.get(), 0, &m_menuFactory);
    EXPECT_TRUE(menu->OnItemCommand(&m_menuWnd, m_menuFactory.GetCmdId(L"close") + 46000));
    EXPECT_EQ(menu, nullptr);
}

TEST(SkinMenuBarText, MnemonicIsTheCharacterAfterTheFirstAmpersand) {
    const struct {
        const wchar_t* text;
        uint32_t mnemonic;
    } cases[] = {{L"&File", 'F'}, {L"Fi&le", 'l'}, {L"Plain", 0}, {L"a&&b", '&'}, {L"end&", 0}, {L"", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CSkinMenuBar::FindMnemonic(c.text), c.mnemonic) << (&c - cases);
}

class MenuBarTest : public MenuTest {
protected:
    // A bar in the window's tree, built from the menu "main".
    CSkinMenuBar* MakeBar(CRect rect, const wchar_t* menuName = L"main") {
        auto* bar = new CSkinMenuBar;
        bar->SetSkinWnd(&m_menuWnd);
        bar->SetRect(rect);
        bar->SetProperty(L"Menu", menuName);
        m_menuWnd.GetRootContainer()->AddChild(bar);
        bar->SetRect(rect);
        bar->OnCreate();
        return bar;
    }
    // Lays the items out (their widths come from drawing).
    void Layout(CSkinMenuBar& bar) {
        ClearCanvas();
        bar.Draw(&m_canvas);
    }
};

TEST_F(MenuBarTest, ItemsComeFromTheMenuAndOnlyThoseThatFitAreDrawnAndHit) {
    CSkinMenuBar* bar = MakeBar(CRect(0, 0, 200, 20));
    ASSERT_EQ(bar->GetItems().size(), 3u);
    EXPECT_EQ(bar->GetItems()[0].mnemonic, uint32_t{'F'});
    EXPECT_TRUE(bar->GetItems()[1].opensPopup);
    EXPECT_FALSE(bar->GetItems()[2].opensPopup);
    EXPECT_EQ(bar->GetItems()[2].cmdId, kQuitId);
    Layout(*bar);
    const int32_t w0 = bar->GetItems()[0].width, w1 = bar->GetItems()[1].width;
    ASSERT_GT(w0, 0);
    EXPECT_EQ(bar->HitItem(0), 0);
    EXPECT_EQ(bar->HitItem(w0 - 1), 0);
    EXPECT_EQ(bar->HitItem(w0), 1);
    EXPECT_EQ(bar->GetItemLeft(2), w0 + w1);
    EXPECT_EQ(bar->HitItem(-1), -1);
    EXPECT_EQ(bar->HitItem(199), -1);

    // Narrower than its items: the last one is neither drawn nor hit.
    bar->SetRect(CRect(0, 0, w0 + w1 + 2, 20));
    Layout(*bar);
    EXPECT_EQ(bar->HitItem(w0 + w1 + 1), -1);
    bool drawnPastTheSecond = false;
    for (int x = w0 + w1; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            drawnPastTheSecond |= Pixel(x, y).a != 0;
    EXPECT_FALSE(drawnPastTheSecond);

    // A menu name the skin lacks leaves the bar empty.
    CSkinMenuBar* empty = MakeBar(CRect(0, 30, 200, 50), L"missing");
    EXPECT_TRUE(empty->GetItems().empty());
    EXPECT_FALSE(empty->OnLButtonDown(1, 5, 35));
}

TEST_F(MenuBarTest, ANewLanguageRebuildsTheItemsFromTheMenu) {
    CSkinMenuBar* bar = MakeBar(CRect(0, 0, 300, 20));
    m_menuFactory.fileText = L"&Datei";
    m_menuWnd.GetRootContainer()->OnLanguageChanged();
    ASSERT_EQ(bar->GetItems().size(), 3u);
    EXPECT_EQ(bar->GetItems()[0].text, L"&Datei");
    EXPECT_EQ(bar->GetItems()[0].mnemonic, uint32_t{'D'});
    EXPECT_EQ(bar->GetItems()[2].cmdId, kQuitId);
}

TEST_F(MenuBarTest, MnemonicsAndArrowKeysMoveBetweenItems) {
    CSkinMenuBar* bar = MakeBar(CRect(0, 0, 300, 20));
    Layout(*bar);
    EXPECT_TRUE(bar->OnSysKeyDown('q', 0));
    EXPECT_EQ(bar->GetCurrentItem(), 2);
    EXPECT_EQ(m_menuWnd.commands, (std::vector<int>{int(kQuitId)}));
    EXPECT_TRUE(bar->OnSysKeyDown('Q', 0));
    EXPECT_EQ(m_menuWnd.commands.size(), 2u);
    EXPECT_FALSE(bar->OnSysKeyDown('Z', 0));

    bar->OnKeyDown(VK_RIGHT, 0);
    EXPECT_EQ(bar->GetCurrentItem(), 0) << "right on the last wraps to the first";
    bar->OnKeyDown(VK_LEFT, 0);
    EXPECT_EQ(bar->GetCurrentItem(), 2) << "left on the first wraps to the last";
    bar->OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(bar->GetCurrentItem(), 2);
}

TEST_F(MenuBarTest, MouseHighlightsItemsAndAPlainItemRunsItsCommand) {
    CSkinMenuBar* bar = MakeBar(CRect(0, 0, 300, 20));
    Layout(*bar);
    const int32_t quitX = bar->GetItemLeft(2) + 1;
    EXPECT_TRUE(bar->OnMouseMove(0, 1, 5));
    EXPECT_TRUE(bar->IsHover());
    EXPECT_EQ(bar->GetCurrentItem(), 0);
    EXPECT_EQ(m_menuWnd.GetCaptureObject(), bar);
    bar->OnMouseMove(0, quitX, 5);
    EXPECT_EQ(bar->GetCurrentItem(), 2);
    // Below the bar: no longer hovered; items are found by x alone.
    bar->OnMouseMove(0, quitX, 50);
    EXPECT_FALSE(bar->IsHover());
    EXPECT_EQ(bar->GetCurrentItem(), 2);
    // Away from every item and not hovered: the window passes the move on.
    EXPECT_FALSE(bar->OnMouseMove(0, 299, 50));

    EXPECT_TRUE(bar->OnLButtonDown(1, quitX, 5));
    EXPECT_TRUE(bar->IsPressed());
    EXPECT_EQ(m_menuWnd.commands, (std::vector<int>{int(kQuitId)}));
    EXPECT_TRUE(bar->OnLButtonUp(0, quitX, 5));
    EXPECT_FALSE(bar->IsPressed());
}

TEST_F(MenuBarTest, ACommandThatRemovesTheBarDeletesItOnlyAfterTheBarIsDone) {
    CSkinMenuBar* bar = MakeBar(CRect(0, 0, 300, 20));
    Layout(*bar);
    bool removed = false;
    m_menuWnd.onCommand = [&](int) {
        removed = m_menuWnd.RemoveUIObject(bar, true);
        EXPECT_TRUE(m_menuWnd.IsDispatching());
    };
    EXPECT_TRUE(bar->OnLButtonDown(1, bar->GetItemLeft(2) + 1, 5));
    EXPECT_TRUE(removed);
    EXPECT_TRUE(m_menuWnd.GetRootContainer()->GetChildren().empty());
    EXPECT_FALSE(m_menuWnd.IsDispatching());
}

} // namespace

namespace {

// Looks into the popup's modal loop from a thread timer, which the loop dispatches.
struct LoopProbe {
    CSkinMenuBar* bar = nullptr;
    std::vector<int32_t> seen;
    // Runs inside the loop once per popup; true keeps the popup open (the action closed it).
    std::function<bool()> action;
};
LoopProbe* g_loopProbe = nullptr;

void CALLBACK ProbeTimer(HWND, UINT, UINT_PTR, DWORD) {
    LoopProbe* probe = g_loopProbe;
    if (!probe || !probe->bar || !probe->bar->IsTracking())
        return;
    probe->seen.push_back(probe->bar->GetCurrentItem());
    if (!(probe->action && probe->action()))
        EndMenu();
}

class TrackedBar : public CSkinMenuBar {
public:
    ~TrackedBar() override {
        if (deleted)
            *deleted = true;
    }
    bool* deleted = nullptr;
};

class MenuBarLoopTest : public MenuBarTest {
protected:
    MenuBarLoopTest() {
        m_menuWnd.CreateEx(L"TsControlsMenuLoopTest", L"", 100, 100, 300, 100, nullptr, WS_POPUP | WS_VISIBLE,
                           0);
        g_loopProbe = &m_probe;
        m_timer = SetTimer(nullptr, 0, 50, ProbeTimer);
    }
    ~MenuBarLoopTest() override {
        KillTimer(nullptr, m_timer);
        g_loopProbe = nullptr;
        m_menuWnd.DestroyWindow();
    }
    TrackedBar* MakeTrackedBar() {
        auto* bar = new TrackedBar;
        bar->SetSkinWnd(&m_menuWnd);
        bar->SetProperty(L"Menu", L"main");
        m_menuWnd.GetRootContainer()->AddChild(bar);
        bar->SetRect(CRect(0, 0, 300, 20));
        bar->OnCreate();
        Layout(*bar);
        m_probe.bar = bar;
        return bar;
    }

    PopupMenuTurn m_turn;
    LoopProbe m_probe;
    UINT_PTR m_timer = 0;
};

TEST_F(MenuBarLoopTest, APopupOpensUnderItsItemAndTheArrowMovesToTheNext) {
    ASSERT_NE(m_menuWnd.GetHwnd(), nullptr);
    TrackedBar* bar = MakeTrackedBar();
    int popups = 0;
    m_probe.action = [&] {
        // The hook hands the arrow to the bar, which closes this popup and asks for the next one.
        if (++popups == 1)
            bar->OnKeyDown(VK_RIGHT, 0);
        return popups == 1;
    };
    // Under Wine a popup does not open while another program takes the foreground (a new prefix
    // starts its shell meanwhile): the click is tried again until the popup was seen.
    for (int attempt = 0; attempt < 5; ++attempt) {
        popups = 0;
        m_probe.seen.clear();
        SetForegroundWindow(m_menuWnd.GetHwnd());
        EXPECT_TRUE(bar->OnLButtonDown(1, 2, 5));
        if (popups > 0)
            break;
        PumpPending();
    }
    EXPECT_FALSE(bar->IsTracking());
    EXPECT_EQ(bar->GetCurrentItem(), 1);
    // The request for the next popup arrives once the first loop has ended. (Under Wine a popup
    // cannot open right after another closed, so only Windows shows the second one.)
    PumpPending();
    EXPECT_FALSE(bar->IsTracking());
    ASSERT_FALSE(m_probe.seen.empty());
    EXPECT_EQ(m_probe.seen.front(), 0);
    EXPECT_LE(m_probe.seen.size(), 2u);
    EXPECT_FALSE(bar->IsPressed());
}

TEST_F(MenuBarLoopTest, ABarRemovedWhileItsPopupIsOpenGoesOnlyAfterThePopupReturns) {
    ASSERT_NE(m_menuWnd.GetHwnd(), nullptr);
    TrackedBar* bar = MakeTrackedBar();
    bool deleted = false, deletedInLoop = true, ran = false;
    bar->deleted = &deleted;
    m_probe.action = [&] {
        ran = true;
        m_menuWnd.RemoveUIObject(bar, true);
        deletedInLoop = deleted;
        m_probe.bar = nullptr;
        return false;
    };
    // As above: clicked again while another program kept the popup from opening.
    for (int attempt = 0; attempt < 5 && !ran; ++attempt) {
        SetForegroundWindow(m_menuWnd.GetHwnd());
        EXPECT_TRUE(bar->OnLButtonDown(1, 2, 5));
        if (!ran)
            PumpPending();
    }
    EXPECT_TRUE(ran);
    EXPECT_FALSE(deletedInLoop);
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(m_menuWnd.GetRootContainer()->GetChildren().empty());
}

} // namespace
