// The factory with real windows: opening and re-opening skins, the settings it keeps, the built-in
// functions, and commands that delete the objects or the window they run in.

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include "base/profile.h"
#include "base/program_wide.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Runs a skin command from inside its own click, and checks that it is still alive afterwards.
class CCommandBox : public CUIObject {
public:
    CCommandBox() { m_msgFlags = UO_MSG_LBUTTON; }
    // s_running holds the object whose click is still on the stack. If that very object is
    // destroyed, its command has deleted it too early; other objects may go at that time without
    // being reported.
    ~CCommandBox() override {
        if (s_running == this)
            s_deletedWhileRunning = true;
        ++s_deleted;
    }
    // Run is kept here as a command name and turned into an id only at the click. All other
    // attributes go to the base class, which sets the position and id from the skin.
    bool SetProperty(const wchar_t* name, const wchar_t* value) override {
        if (SkinNameEqual(name, L"Run")) {
            m_command = value;
            return true;
        }
        return CUIObject::SetProperty(name, value);
    }
    bool OnLButtonDown(uint32_t, int32_t, int32_t) override {
        // Marks the object for as long as its command runs. The mark is taken off only after the
        // last use of a member, so a deletion at any point before that is noticed, while one after
        // the click is not.
        s_running = this;
        CSkinWnd* window = m_window;
        window->OnSkinCommand(static_cast<int>(window->GetFactory()->GetCmdId(m_command.c_str())));
        m_clicks++; // the object must still be here, whatever the command did
        s_running = nullptr;
        return true;
    }

    // These are static because tests read them after the objects are gone. s_deleted is never
    // reset, so a test has to compare it with a value taken beforehand; the fixture resets
    // s_deletedWhileRunning.
    static inline CCommandBox* s_running = nullptr;
    static inline bool s_deletedWhileRunning = false;
    static inline int s_deleted = 0;

private:
    std::wstring m_command;
    int m_clicks = 0;
};

// Maps element names to functions that make the objects; the null row ends the table. An element
// missing here, such as Bogus in a later test, produces no object.
const SkinControlRow kControls[] = {
    {L"Box", NewSkinControl<CTestBox>},
    {L"Container", NewSkinControl<CSkinContainer>},
    {L"CommandBox", NewSkinControl<CCommandBox>},
    {nullptr, nullptr},
};

// Several tests rely on details of this markup. The CommandBoxes start at 100, 130 and 160 and are
// 20 wide, which is where the clicks go. Just two objects in main have a ToolTip. The object
// called nameless has a Name but no ID, and so has no command.
const char kSkin[] = R"(<?xml version="1.0" encoding="utf-8"?>
<skin mainwnds="main">
  <skinwnd Name="main" MinWidth="200" MinHeight="100">
    <Box ID="panel" Name="panel" Left="0" Top="0" Width="50" Height="50" Flags="3" ToolTip="Panel tip"/>
    <Box Name="nameless" Left="0" Top="60" Width="50" Height="20" Flags="3" ToolTip="No command"/>
    <CommandBox ID="rebuild" Run="CMD_REBUILD" Left="100" Top="0" Width="20" Height="20"/>
    <CommandBox ID="twice" Run="CMD_TWICE" Left="130" Top="0" Width="20" Height="20"/>
    <CommandBox ID="closing" Run="CMD_CLOSE_THEN_MORE" Left="160" Top="0" Width="20" Height="20"/>
  </skinwnd>
  <skinwnd Name="second" MinWidth="100" MinHeight="50"/>
  <skinwnd Name="third" MinWidth="100" MinHeight="50"/>
  <DynControls>
    <Box Name="commanded" ID="CMD_TOGGLE" Left="0" Top="0" Width="5" Height="5"/>
    <Box Name="plain" Left="0" Top="0" Width="5" Height="5"/>
  </DynControls>
  <DynCmds>
    <cmd ID="CMD_REBUILD" func="change_skin_wnd" param="main"/>
    <cmd ID="CMD_TWICE" func="multi_cmd" param="CMD_REBUILD, CMD_REBUILD"/>
    <cmd ID="CMD_CLOSE_THEN_MORE" func="multi_cmd" param="CMD_CLOSE_MAIN, CMD_REBUILD"/>
    <cmd ID="CMD_CLOSE_MAIN" func="openclose_skin_wnd" param="main"/>
    <cmd ID="CMD_TOGGLE" func="toggle_ctrl_visible" param="panel"/>
    <cmd ID="CMD_SET_VISIBLE" func="toggle_ctrl_visible" param="panel, TRUE"/>
    <cmd ID="CMD_SHOW_HIDE" func="show_hide_ctrl" param="rebuild, panel"/>
    <cmd ID="CMD_SAVE" func="save_ctrl_visible_state" param="panel"/>
    <cmd ID="CMD_LOAD" func="load_ctrl_visible_state" param="panel"/>
    <cmd ID="CMD_RENAME" func="set_ctrl_property" param="panel, Name, renamed"/>
    <cmd ID="CMD_WND_COLOUR" func="set_property" param="BgColor, #FF0000"/>
    <cmd ID="CMD_SECOND" func="create_skin_wnd" param="second"/>
    <cmd ID="CMD_THIRD" func="openclose_skin_wnd" param="third"/>
    <cmd ID="CMD_IS_THIRD" func="is_skin_wnd_visible" param="third"/>
  </DynCmds>
</skin>
)";

// The order of the members matters: they are destroyed from the last to the first, so m_skin goes
// while the profile is still there, and the folder with the settings file goes last.
class SkinFactoryWndTest : public testing::Test {
protected:
    SkinFactoryWndTest() {
        m_profile->Open((m_settings / L"settings.ini").c_str(), L"Settings");
        // The control table has to be set before a skin opens, because the objects of a window are
        // made from it.
        m_skin.Factory().SetControlTable(kControls);
        m_skin.WriteFile(L"Brightdeck.xml", kSkin);
        CCommandBox::s_deletedWhileRunning = false;
    }
    CSkinWnd* Open() {
        CSkinWnd* window = m_skin.Open();
        if (window)
            window->SetMainWnd(false); // closing it must not post the quit message to the test
        return window;
    }
    // Runs the command directly and gives its result code. This skips OnSkinCommand, and with it
    // the chance of a script to take the command first.
    int32_t Run(CSkinWnd* window, const wchar_t* command) {
        return m_skin.Factory().ExecuteDynamicCmd(m_skin.Factory().GetCmdId(command), window);
    }
    // SendMessageW returns only when the window has handled the message, so the command and the
    // cleanup after it are finished when this returns. The coordinates are relative to the client
    // area.
    void Click(CSkinWnd* window, int x, int y) {
        SendMessageW(window->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        SendMessageW(window->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // A key that was never written reads as "-", which tells it apart from one stored empty.
    std::wstring Setting(const wchar_t* key) { return m_profile->GetDefSectionString(key, L"-"); }
    // Asks the tooltip control itself, so the count covers what is really registered and not what
    // the objects believe.
    static int ToolCount(CSkinWnd* window) {
        return static_cast<int>(SendMessageW(window->GetToolTip().GetHwnd(), TTM_GETTOOLCOUNT, 0, 0));
    }

    TempFolder m_settings;
    ProgramWide<CProfile> m_profile;
    SkinWndFixture m_skin;
};

TEST_F(SkinFactoryWndTest, CommandsMayRebuildOrCloseTheWindowTheyRunIn) {
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Taken after opening, since the counter also holds deletions from earlier tests. The rebuild
    // must then add exactly the three CommandBoxes of the old tree.
    const int deletedBefore = CCommandBox::s_deleted;
    Click(window, 105, 5); // rebuilds the window under the clicked object
    EXPECT_FALSE(CCommandBox::s_deletedWhileRunning);
    EXPECT_EQ(CCommandBox::s_deleted, deletedBefore + 3); // the old tree went once the click was over
    // The rebuilt window has a new object under the same id, so the command really ran.
    EXPECT_NE(m_skin.Find<CCommandBox>(window, L"rebuild"), nullptr);

    // The first rebuild already replaces the tree of the clicked object, and the second replaces
    // the new one. The clicked object has to outlive both.
    Click(window, 135, 5); // twice in one "multi_cmd"
    EXPECT_FALSE(CCommandBox::s_deletedWhileRunning);
    EXPECT_EQ(window->GetName(), L"main");

    Click(window, 165, 5); // closes its own window; the rest of the "multi_cmd" has nowhere to go
    EXPECT_FALSE(CCommandBox::s_deletedWhileRunning);
    // The window may be gone from here on, so the pointer is not used again. The list is checked
    // after the waiting messages have been handled.
    PumpPending();
    EXPECT_TRUE(m_skin.Factory().GetSkinWnds().empty());
}

// The steps build on each other: the state saved while the panel is hidden is what CMD_LOAD brings
// back after CMD_SET_VISIBLE has shown it. Reordering them changes the expected values.
TEST_F(SkinFactoryWndTest, BuiltInFunctionsOnControlsAndWindows) {
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    CTestBox* panel = m_skin.Find(window, L"panel");
    ASSERT_NE(panel, nullptr);

    EXPECT_EQ(Run(window, L"CMD_TOGGLE"), 0);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(Run(window, L"CMD_SAVE"), 0);
    // The section is the skin's name. The key is put together from the window main, the control
    // panel and the ending VisibleState, so controls of the same name in two windows do not share
    // a setting.
    EXPECT_EQ(m_profile->GetString(L"test", L"mainpanelVisibleState", L"-"), L"0");
    // The second parameter makes toggle_ctrl_visible set the state given instead of turning it
    // over.
    EXPECT_EQ(Run(window, L"CMD_SET_VISIBLE"), 0);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(Run(window, L"CMD_LOAD"), 0);
    EXPECT_FALSE(panel->IsVisible());
    // The function shows the first control and hides the second. The panel is second here, so it
    // stays hidden.
    EXPECT_EQ(Run(window, L"CMD_SHOW_HIDE"), 0);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(Run(window, L"CMD_RENAME"), 0);
    EXPECT_EQ(panel->GetName(), L"renamed");
    EXPECT_EQ(Run(window, L"CMD_WND_COLOUR"), 0);
    // Skin text gives red first, while the stored value has red in its lowest byte: #FF0000
    // becomes 0x0000FF.
    EXPECT_EQ(window->GetBgColor(), 0x0000FFu);

    // This function answers with a result code, not a truth value: 1 while the window is not open
    // and 0 once it is visible.
    EXPECT_EQ(Run(window, L"CMD_IS_THIRD"), 1);
    EXPECT_EQ(Run(window, L"CMD_THIRD"), 0);
    ASSERT_NE(m_skin.Factory().FindSkinWnd(L"THIRD"), nullptr);
    EXPECT_EQ(Run(window, L"CMD_IS_THIRD"), 0);
    EXPECT_EQ(Run(window, L"CMD_SECOND"), 0);
    EXPECT_EQ(Run(window, L"CMD_SECOND"), 0); // shown again, not made twice
    EXPECT_EQ(m_skin.Factory().GetSkinWnds().size(), 3u);
    // The same command that opened the window now closes it. The window leaves the list by the
    // time the waiting messages are handled.
    EXPECT_EQ(Run(window, L"CMD_THIRD"), 0);
    PumpPending();
    EXPECT_EQ(m_skin.Factory().FindSkinWnd(L"third"), nullptr);
}

// An ID in the template wins over the id the caller gives, so commanded runs CMD_TOGGLE even when
// 77 is passed. The caller's id counts only for a template without one, and with neither the
// object gets 0x100000.
TEST_F(SkinFactoryWndTest, DynamicControlsKeepTheCommandTheirTemplateNames) {
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    CSkinFactory& factory = m_skin.Factory();
    CSkinContainer* root = window->GetRootContainer();
    const uint32_t toggle = factory.GetCmdId(L"CMD_TOGGLE");
    struct Case {
        const wchar_t* name;
        uint32_t given;
        uint32_t id;
    } cases[] = {
        {L"plain", 0, 0x100000},
        {L"plain", 77, 77},
        {L"commanded", 0, toggle},
        {L"commanded", 77, toggle},
    };
    for (const Case& c : cases) {
        CUIObject* made = factory.CreateDynControl(root, L"Box", c.name, c.given, L"", L"", L"", L"");
        ASSERT_NE(made, nullptr) << c.name;
        EXPECT_EQ(made->GetId(), c.id) << testing::PrintToString(std::wstring(c.name)) << " " << c.given;
    }
}

TEST_F(SkinFactoryWndTest, ToolTipsGoWithTheirObjects) {
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // The panel and nameless have tips; the CommandBoxes have none.
    ASSERT_EQ(ToolCount(window), 2);
    CTestBox* panel = m_skin.Find(window, L"panel");
    panel->SetVisible(false);
    // A hidden object must not show a tip over the place where it was, so its tool is removed and
    // added again when it is shown.
    EXPECT_EQ(ToolCount(window), 1);
    panel->SetVisible(true);
    EXPECT_EQ(ToolCount(window), 2);
    // Also the tip of an object without a command id goes.
    CUIObject* nameless = nullptr;
    // The object has no ID, so it is looked for by its Name among the children of the root
    // container.
    for (CUIObject* child : window->GetRootContainer()->GetChildren())
        if (child->GetName() == L"nameless")
            nameless = child;
    ASSERT_NE(nameless, nullptr);
    ASSERT_TRUE(window->RemoveUIObject(nameless, true));
    EXPECT_EQ(ToolCount(window), 1);
    // With false the object is only taken out of the window and belongs to the caller, hence the
    // delete below. With true, as for nameless, the window deletes it, and a second delete would
    // be wrong.
    ASSERT_TRUE(window->RemoveUIObject(panel, false));
    EXPECT_EQ(ToolCount(window), 0);
    delete panel;
}

TEST_F(SkinFactoryWndTest, ReopeningKeepsTheWindowsTheSkinHasAndDropsTheOthers) {
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // Takes back what Open() did, because this test needs a main window whose name is stored as
    // DefaultSkinWnd.
    window->SetMainWnd(true);
    ASSERT_EQ(Run(window, L"CMD_SECOND"), 0);
    ASSERT_EQ(Run(window, L"CMD_THIRD"), 0);
    m_skin.Factory().CloseSkin();
    EXPECT_EQ(Setting(L"DefaultSkinWnd"), L"main");
    // The main window is not in this list; it has its own key.
    EXPECT_EQ(Setting(L"LatestOpenedSkinWnds"), L"second,third");

    // The same skin again: the three windows are reused.
    ASSERT_EQ(m_skin.Factory().OpenSkin(L"test", L"", L""), 0);
    std::vector<CSkinWnd*> windows = m_skin.Factory().GetSkinWnds();
    ASSERT_EQ(windows.size(), 3u);
    // The pointer is compared, not the name: CloseSkin leaves the windows in place and OpenSkin
    // fills the same objects again.
    EXPECT_EQ(windows[0], window);
    EXPECT_EQ(windows[1]->GetName(), L"second");
    EXPECT_EQ(windows[2]->GetName(), L"third");
    m_skin.Factory().CloseSkin();

    // A skin without "second": no window stays blank.
    std::string lacking = kSkin;
    // This text must match the line in kSkin to the character. If it did not, find would return
    // npos and erase would throw std::out_of_range.
    const std::string second = R"(<skinwnd Name="second" MinWidth="100" MinHeight="50"/>)";
    lacking.erase(lacking.find(second), second.size());
    m_skin.WriteFile(L"Brightdeck.xml", lacking);
    ASSERT_EQ(m_skin.Factory().OpenSkin(L"test", L"", L""), 0);
    PumpPending();
    windows = m_skin.Factory().GetSkinWnds();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0]->GetName(), L"main");
    EXPECT_EQ(windows[1]->GetName(), L"third");
    m_skin.Factory().CloseSkin();
    EXPECT_EQ(Setting(L"LatestOpenedSkinWnds"), L"third");

    // A skin that fails to load leaves the windows empty; closing again saves nothing of that.
    m_skin.WriteFile(L"Brightdeck.xml", "<?xml version=\"1.0\"?><skin>");
    EXPECT_EQ(m_skin.Factory().OpenSkin(L"test", L"", L""), 8);
    m_skin.Factory().CloseSkin();
    // The values are those of the last skin that did open. If the close after a failed load wrote
    // its empty windows, the next start would have no window to restore.
    EXPECT_EQ(Setting(L"DefaultSkinWnd"), L"main");
    EXPECT_EQ(Setting(L"LatestOpenedSkinWnds"), L"third");
    // Undoes the SetMainWnd(true) from above for the windows left, so that closing them posts no
    // quit message to the tests that follow.
    for (CSkinWnd* open : m_skin.Factory().GetSkinWnds())
        open->SetMainWnd(false);
}

TEST_F(SkinFactoryWndTest, HueIsClampedWhenTheSkinOpens) {
    struct Case {
        int stored;
        float hue;
    } cases[] = {{120, 120.0f}, {400, 360.0f}, {-5, 360.0f}};
    // A value below the range does not become 0 but the upper end: -5 gives 360, as 400 does.
    for (const Case& c : cases) {
        // The hue is stored in the section of the skin and read on opening, so it has to be
        // written before Open().
        m_profile->WriteInt(L"test", L"Hue", c.stored);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(m_skin.Factory().GetResMgr()->GetHueValue(), c.hue) << c.stored;
    }
}

// A script engine that takes one command itself.
class CFakeScriptHost : public CNullSkinScriptHost {
public:
    // One sink serves all windows of the host, so its counters are totals. OnCommand returns true
    // to say that the command is used up. With taken at 0 it leaves every command that has an id
    // to the window.
    class CSink : public SjvmSkinWndEvent {
    public:
        bool OnCommand(uint32_t commandId) override { return commandId == taken; }
        void OnCreate(CSkinWnd*) override { ++created; }
        void OnDestroy() override { ++destroyed; }
        void OnSize(int32_t, int32_t) override {}
        void OnMove(int32_t x, int32_t y) override { moved = {x, y}; }
        void OnActivate(bool) override {}
        void OnTimer(uint32_t) override {}
        uint32_t taken = 0;
        int created = 0;
        int destroyed = 0;
        // Starts at a value no test moves to, so a missing OnMove call shows.
        POINT moved = {-1, -1};
    };
    // The host calls OnCreate itself after attaching the sink. It never calls OnDestroy, so that
    // count shows a call made by the skin code.
    void NotifySkinWndCreateToScript(CSkinWnd* window) override {
        window->SetScriptSink(&sink);
        sink.OnCreate(window);
    }
    void NotifySkinWndDestroyToScript(CSkinWnd* window) override { window->SetScriptSink(nullptr); }
    CSink sink;
};

TEST_F(SkinFactoryWndTest, AScriptMayTakeACommandBeforeTheDynamicCommand) {
    CFakeScriptHost host;
    m_skin.Factory().SetScriptHost(&host);
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(host.sink.created, 1);
    CTestBox* panel = m_skin.Find(window, L"panel");
    host.sink.taken = m_skin.Factory().GetCmdId(L"CMD_TOGGLE");
    // Both OnSkinCommand calls return true, whoever handled the command, so only the panel's state
    // tells the script from the dynamic command.
    EXPECT_TRUE(window->OnSkinCommand(static_cast<int>(host.sink.taken)));
    EXPECT_TRUE(panel->IsVisible()); // the script had it
    host.sink.taken = 0;
    EXPECT_TRUE(window->OnSkinCommand(static_cast<int>(m_skin.Factory().GetCmdId(L"CMD_TOGGLE"))));
    EXPECT_FALSE(panel->IsVisible());
    // The host lives on this test's stack and ends before the fixture does. Closing the skin
    // detaches the sink from the window, and setting the host to null afterwards keeps the factory
    // from calling it later.
    m_skin.Factory().CloseSkin();
    EXPECT_EQ(host.sink.destroyed, 1);
    EXPECT_EQ(window->GetScriptSink(), nullptr);
    m_skin.Factory().SetScriptHost(nullptr);
}

TEST_F(SkinFactoryWndTest, TheScriptHearsWhereTheClientAreaMoved) {
    CFakeScriptHost host;
    m_skin.Factory().SetScriptHost(&host);
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    // With a frame the client area does not start at the window's corner.
    EXPECT_EQ(m_skin.Factory().ExecuteFunc({0, L"set_property", L"WindowsAppearance, 1"}, window), 0);
    window->MoveWnd(40, 30, 300, 200, true);
    POINT client = {0, 0};
    ClientToScreen(window->GetHwnd(), &client);
    RECT frame = {};
    GetWindowRect(window->GetHwnd(), &frame);
    // Makes sure that the two corners differ. Otherwise the checks below would also pass if the
    // script were told the corner of the window.
    EXPECT_NE(client.y, frame.top);
    EXPECT_EQ(host.sink.moved.x, client.x);
    EXPECT_EQ(host.sink.moved.y, client.y);
    m_skin.Factory().CloseSkin();
    m_skin.Factory().SetScriptHost(nullptr);
}

// Nested far deeper than any skin needs, with formulas that cannot be evaluated and elements nobody
// knows.
TEST_F(SkinFactoryWndTest, HostileWindowsOpenAndAreSurvived) {
    std::string nested;
    for (int i = 0; i < 200; ++i)
        nested += "<Container Left=\"1\" Top=\"1\" Width=\"w-1\" Height=\"h/0\">";
    // The product does not fit 32 bits, and "5,5" is no formula.
    nested += "<Box ID=\"deep\" Left=\"0\" Top=\"0\" Width=\"2147483647*2\" Height=\"5,5\"/>";
    for (int i = 0; i < 200; ++i)
        nested += "</Container>";
    // A raw string ends at the first closing bracket followed by a quote. The text "w)*(" can
    // stand in it because a star follows its bracket; new markup has to keep to this.
    m_skin.WriteFile(L"Brightdeck.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<skin mainwnds="main" ExtraResouceFolder="..\..\..">
  <skinwnd Name="main" MinWidth="200" MinHeight="100">
    <Bogus ID="lost"><Box ID="inside bogus"/></Bogus>
    <Box ID="odd" Left="w)*(" Top="(((((" Width="-" Height="999999999999" ImageMask="..\..\secret.bmp"/>
    )" + nested + R"(
  </skinwnd>
  <DynCmds><cmd ID="loop" func="multi_cmd" param="loop,loop"/></DynCmds>
</skin>)");
    CSkinWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(m_skin.Find(window, L"lost"), nullptr);
    // An unknown element is dropped with everything inside it; its children do not move up to the
    // window.
    EXPECT_EQ(m_skin.Find(window, L"inside bogus"), nullptr);
    CTestBox* odd = m_skin.Find(window, L"odd");
    ASSERT_NE(odd, nullptr);
    // "w)" is w (the rest is ignored); every other edge kept its default.
    EXPECT_EQ(odd->GetRect(), CRect(200, 0, 50, 30));
    EXPECT_FALSE(odd->GetImageMask().IsValid());
    // The innermost object must exist, so the nesting is built in full and not cut off at some
    // level.
    ASSERT_NE(m_skin.Find(window, L"deep"), nullptr);
    EXPECT_EQ(Run(window, L"loop"), 1);
    SendMessageW(window->GetHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageW(window->GetHwnd(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    // Nothing is checked after the click and the painting: it is enough that both come to an end
    // over this tree.
    PaintNow(window->GetHwnd());
}

} // namespace
