/*
 * Drives a skin factory through skins written below m_folder, with no window open, and checks
 * result codes, log text and the lists the factory keeps. The fixture gives the factory a command
 * table, a script host and a skin named Test, and leaves loading to the tests, since some check
 * what holds before a skin is open. LoadSkin fills the lookups for windows and commands and
 * CloseSkin empties them, so results depend on the order of those calls. Command names go through
 * GetCmdId first, because ExecuteDynamicCmd takes the id.
 */
#include "skin/skin_factory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>

#include "base/files.h"
#include "skin/skin_container.h"
#include "skin_test_support.h"

namespace {

// The row with a null name ends the table, which is handed over without a length. A command may
// have a null tip.
const SkinCmdRow kCmdTable[] = {
    {L"CMD_PLAY", 100, L"Play"},
    {L"CMD_STOP", 101, nullptr},
    {nullptr, 0, nullptr},
};

// A skin made of the markup of its root element's content and attributes.
std::string SkinXml(const std::string& rootAttributes, const std::string& content) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<skin " + rootAttributes + ">\n" + content +
           "</skin>\n";
}

// Element and attribute names differ in case, such as skinwnd beside SkinWnd, and must be found
// all the same. Function names are exact: Multi_Cmd in CMD_NO_FUNC matches no function. CMD_SELF
// and CMD_FAN call themselves and so never end by their own doing.
const char kTestSkin[] = R"(
  <skinwnd Name="Main"/>
  <SkinWnd name="Mini"/>
  <Menus><Menu Name="context"/></Menus>
  <DynControls>
    <Container Name="other" Left="1" Top="2"/>
    <Container Name="panel" Left="5" Top="6" Width="7" Height="8"/>
  </DynControls>
  <DynCmds>
    <cmd ID="CMD_SELF" func="multi_cmd" param="CMD_SELF"/>
    <cmd ID="CMD_FAN" func="multi_cmd" param="CMD_FAN, CMD_FAN, CMD_FAN, CMD_FAN, CMD_FAN"/>
    <cmd ID="CMD_LOST" func="multi_cmd" param=" CMD_NOWHERE "/>
    <cmd ID="CMD_VISIBLE" func="is_skin_wnd_visible" param="Main"/>
    <cmd ID="CMD_ONE_PART" func="show_hide_ctrl" param="CMD_PLAY"/>
    <cmd ID="CMD_NO_FUNC" func="Multi_Cmd" param="CMD_VISIBLE"/>
    <cmd ID="CMD_CHAIN" func="multi_cmd" param="CMD_ONE_PART, CMD_VISIBLE"/>
  </DynCmds>
  <AdjustHue><ImageFile file="bg.bmp"/></AdjustHue>
)";

// Records what the factory asks of the script engine. Each load call adds one entry, so a test
// sees that the Script attribute arrives as one string that is not split at its comma.
class FakeScriptHost : public CNullSkinScriptHost {
public:
    void LoadSkinScripts(const wchar_t* files) override { loaded.push_back(files); }
    void CloseSkinScripts() override { ++closed; }
    std::vector<std::wstring> loaded;
    int closed = 0;
};

// m_scripts is declared before m_factory because the factory holds a pointer to it: members are
// destroyed in reverse order, so the host outlives the factory.
class SkinFactoryTest : public SkinLogTest {
protected:
    SkinFactoryTest() {
        m_factory.SetSkinFileName(L"tunestrand.xml");
        m_factory.SetSkinRootDir((m_folder / L"skins").c_str());
        m_factory.SetCmdTable(kCmdTable);
        m_factory.SetScriptHost(&m_scripts);
        CreateDirectories((m_folder / L"skins\\Shared").c_str());
        // Of the extra folders, Shared and /Common/ stay below the root, the second after its
        // slashes are trimmed. The other three lead out of it; Shared\..\.. starts inside but
        // resolves to the parent of skins.
        WriteSkin(L"Test",
                  SkinXml(R"(ExtraResouceFolder="Shared, /Common/, ..\..\Outside, Shared\..\.., C:\Windows"
              mainwnds=" Main , Mini" Script="one.js, two.js")",
                          kTestSkin));
    }
    void WriteSkin(const std::wstring& name, const std::string& xml) {
        const std::wstring folder = m_folder / (L"skins\\" + name);
        CreateDirectories(folder.c_str());
        WriteFileBytes(folder + L"\\tunestrand.xml", xml);
    }
    uint32_t Id(const wchar_t* name) { return m_factory.GetCmdId(name); }

    FakeScriptHost m_scripts;
    CSkinFactory m_factory;
};

// Table names match in any case and bring their tip. An unknown name gets the next free id,
// counted from 1001, and keeps it until CloseSkin restarts the count. The empty name uses up no
// id.
TEST_F(SkinFactoryTest, CommandIdsComeFromTheTableElseStayStableWhileTheSkinIsOpen) {
    std::wstring tip;
    EXPECT_EQ(m_factory.GetCmdIdAndTip(L"cmd_play", tip), 100u);
    EXPECT_EQ(tip, L"Play");
    EXPECT_EQ(Id(L"NewOne"), 1001u);
    EXPECT_EQ(Id(L"Other"), 1002u);
    EXPECT_EQ(Id(L"NewOne"), 1001u);
    EXPECT_EQ(Id(L"newone"), 1003u); // dynamic names are exact
    EXPECT_EQ(Id(L""), 0u);
    EXPECT_EQ(m_factory.GetCmdName(1002), L"Other");
    EXPECT_EQ(m_factory.GetCmdName(101), L"CMD_STOP");
    EXPECT_EQ(m_factory.GetCmdName(5), L"");
    m_factory.CloseSkin();
    EXPECT_EQ(Id(L"Other"), 1001u);
    // Without a table even a name that just had an id gives 0, so dynamic ids depend on a table
    // being set.
    m_factory.SetCmdTable(nullptr);
    EXPECT_EQ(Id(L"Other"), 0u);
}

TEST_F(SkinFactoryTest, LoadsTheSkinFoldersWithoutLeavingTheRoot) {
    ASSERT_EQ(m_factory.LoadSkin(L"Test", L"", L""), 0);
    EXPECT_EQ(m_factory.GetSkinName(), L"Test");
    EXPECT_EQ(m_factory.GetSkinFilePath(), m_folder / L"skins\\Test\\tunestrand.xml");
    const std::wstring root = m_folder / L"skins\\";
    // The last extra folder listed is searched first after the skin's own.
    EXPECT_EQ(m_factory.GetResMgr()->GetResourceFolders(),
              (std::vector<std::wstring>{root + L"Test\\", root + L"Common\\", root + L"Shared\\", root}));
    for (const char* refused : {"..\\..\\Outside", "Shared\\..\\..", "C:\\Windows"})
        EXPECT_TRUE(Logged(std::string("Extra resource folder leaves the skin root: ") + refused)) << refused;
    EXPECT_EQ(m_scripts.loaded, (std::vector<std::wstring>{L"one.js, two.js"}));
    // Only the file name counts, in any case: the skin lists bg.bmp, and x\BG.bmp matches although
    // its folder is not mentioned there.
    EXPECT_TRUE(m_factory.GetResMgr()->IsHueAdjustable(L"x\\BG.bmp"));

    ASSERT_NE(m_factory.FindSkinWndElement(L"mini"), nullptr);
    EXPECT_EQ(m_factory.FindSkinWndElement(L"Nowhere"), nullptr);
    EXPECT_NE(m_factory.GetMenusElement(), nullptr);
    EXPECT_EQ(m_factory.GetDynamicCmds().size(), 7u);

    std::vector<std::wstring> skins;
    EXPECT_TRUE(m_factory.EnumSkins(skins));
    // The Shared folder also lies below the root but has no skin file, so it is not listed as a
    // skin.
    EXPECT_EQ(skins, (std::vector<std::wstring>{L"Test"}));

    m_factory.CloseSkin();
    EXPECT_EQ(m_scripts.closed, 2); // once before loading, once now
    EXPECT_TRUE(m_factory.GetDynamicCmds().empty());
    EXPECT_EQ(m_factory.FindSkinWndElement(L"Main"), nullptr);
    EXPECT_FALSE(m_factory.GetResMgr()->IsHueAdjustable(L"x\\bg.bmp"));
}

// NotSkin is well-formed with another root element, while Broken lacks its closing tags, so the
// two fail at different steps. The name ..\skins\Test leads to a skin that exists; it is refused
// for its form, before the file matters.
TEST_F(SkinFactoryTest, BadSkinsGiveTheirResultCodes) {
    WriteSkin(L"NotSkin", "<?xml version=\"1.0\"?><theme/>");
    WriteSkin(L"Broken", "<?xml version=\"1.0\"?><skin><skinwnd>");
    struct Case {
        const wchar_t* name;
        int32_t result;
        const char* logged;
    } cases[] = {
        {L"Missing", 35, "Can't find skin file in dir: "},
        {L"NotSkin", 42, "The root of the skin file is not skin"},
        {L"Broken", 8, "Failed to read skin file"},
        {L"..\\skins\\Test", 13, "Skin name is not a folder name: ..\\skins\\Test"},
        {L"..", 13, "Skin name is not a folder name: .."},
        {L"", 13, "Skin name is not a folder name: "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_factory.LoadSkin(c.name, L"", L""), c.result)
            << testing::PrintToString(std::wstring(c.name));
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
        // A failed load must leave no window elements behind that a caller could still find.
        EXPECT_EQ(m_factory.FindSkinWndElement(L"Main"), nullptr);
    }
    // A folder the caller gives is taken as it is.
    EXPECT_EQ(m_factory.LoadSkin(L"Elsewhere", (m_folder / L"skins\\Test").c_str(), L""), 0);
}

// The order of choice is the preferred name if mainwnds lists it, then defmainwnd, then the first
// entry of mainwnds. In the last row Main is preferred and exists as a skinwnd, but the list holds
// only blanks and a comma, so the call fails and the name stays empty.
TEST_F(SkinFactoryTest, MainWindowName) {
    struct Case {
        const char* attributes;
        const wchar_t* preferred;
        int32_t result;
        const wchar_t* name;
    } cases[] = {
        {R"(mainwnds="Main, Mini")", L"mini", 0, L"Mini"}, // the spelling of "mainwnds"
        {R"(mainwnds="Main, Mini" defmainwnd="Mini")", L"Other", 0, L"Mini"},
        {R"(mainwnds=" Main, Mini")", L"", 0, L"Main"},
        {R"(defmainwnd="Solo")", nullptr, 0, L"Solo"},
        {R"(mainwnds=" , ")", L"Main", 13, L""},
    };
    for (const Case& c : cases) {
        // Each pass overwrites the same skin file, so LoadSkin has to read it anew instead of
        // keeping the attributes of the pass before.
        WriteSkin(L"Names", SkinXml(c.attributes, kTestSkin));
        ASSERT_EQ(m_factory.LoadSkin(L"Names", L"", L""), 0);
        std::wstring name;
        EXPECT_EQ(m_factory.GetMainWndName(c.preferred, name), c.result) << c.attributes;
        EXPECT_EQ(name, c.name) << c.attributes;
    }
    EXPECT_TRUE(Logged("No mainwnds is defined: "));
}

// CMD_FAN calls itself five times per run, so a limit on depth alone would still allow a number of
// runs that grows fivefold with each level. The time check further down guards against that.
TEST_F(SkinFactoryTest, SelfCallingAndFailingCommandsAreBoundedAndLogged) {
    ASSERT_EQ(m_factory.LoadSkin(L"Test", L"", L""), 0);
    const auto start = std::chrono::steady_clock::now();
    struct Case {
        const wchar_t* name;
        int32_t result;
    } cases[] = {
        {L"CMD_SELF", 1},     {L"CMD_FAN", 1},      {L"CMD_LOST", 13}, {L"CMD_VISIBLE", 1},
        {L"CMD_ONE_PART", 1}, {L"CMD_NO_FUNC", 13}, {L"CMD_CHAIN", 1}, {L"CMD_UNDEFINED", 13},
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_factory.ExecuteDynamicCmd(Id(c.name), nullptr), c.result)
            << testing::PrintToString(std::wstring(c.name));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    EXPECT_TRUE(Logged("Dynamic commands nest too deep: CMD_SELF"));
    EXPECT_TRUE(Logged("Dynamic commands nest too deep: CMD_FAN"));
    // A run that hit a limit ends at once: one record for it, none for the parts it left.
    EXPECT_LT(LogText().size(), 4096u);
    // The blanks around the name in param are gone in the log, so parts are trimmed before they
    // are looked up.
    EXPECT_TRUE(Logged("Execute subcommand failed: CMD_NOWHERE, "));
    EXPECT_TRUE(Logged("Execute subcommand failed: CMD_ONE_PART, "));
    // A command after a run that hit the limits starts with a full allowance.
    EXPECT_EQ(m_factory.ExecuteDynamicCmd(Id(L"CMD_VISIBLE"), nullptr), 1);
}

// The tree is only three levels deep, so what stops it is the number of runs. CMD_WIDE costs
// itself plus 40 parts, 41 runs; CMD_WIDER costs 1 + 40 * 41 = 1641. The log text is the same as
// for depth.
TEST_F(SkinFactoryTest, WideCommandTreesStopAtTheirAllowance) {
    std::string wide, wider;
    for (int i = 0; i < 40; ++i) {
        // The first name goes in without a comma, so that the list has exactly 40 parts and no
        // empty one.
        wide += i ? ",CMD_NOTHING" : "CMD_NOTHING";
        wider += i ? ",CMD_WIDE" : "CMD_WIDE";
    }
    WriteSkin(L"Wide",
              SkinXml("", "<DynCmds><cmd ID=\"CMD_WIDER\" func=\"multi_cmd\" param=\"" + wider +
                              "\"/><cmd ID=\"CMD_WIDE\" func=\"multi_cmd\" param=\"" + wide +
                              "\"/><cmd ID=\"CMD_NOTHING\" func=\"save_ctrl_visible_state\"/></DynCmds>"));
    ASSERT_EQ(m_factory.LoadSkin(L"Wide", L"", L""), 0);
    EXPECT_EQ(m_factory.ExecuteDynamicCmd(Id(L"CMD_WIDE"), nullptr), 0);  // 41 runs
    EXPECT_EQ(m_factory.ExecuteDynamicCmd(Id(L"CMD_WIDER"), nullptr), 1); // 1641 would be too many
    EXPECT_TRUE(Logged("Dynamic commands nest too deep: CMD_NOTHING"));
}

TEST_F(SkinFactoryTest, CreatesObjectsByElementNameAndFromTemplates) {
    CUIObject* object = m_factory.CreateUIObject(nullptr, L"CONTAINER");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKindOf(L"Container"));
    // An object made without a parent belongs to the caller.
    delete object;
    EXPECT_EQ(m_factory.CreateUIObject(nullptr, L"NoSuchElement"), nullptr);
    EXPECT_EQ(m_factory.CreateUIObject(nullptr, nullptr), nullptr);

    CSkinContainer parent;
    // The parent is 200 wide and 100 high and does not start at 0, so the rectangles below show
    // that template positions are relative to its corner.
    parent.SetRect(CRect(100, 100, 300, 200));
    EXPECT_EQ(
        m_factory.CreateDynControl(&parent, L"Container", L"panel", 0, nullptr, nullptr, nullptr, nullptr),
        nullptr); // no skin, no templates
    ASSERT_EQ(m_factory.LoadSkin(L"Test", L"", L""), 0);
    CUIObject* panel =
        m_factory.CreateDynControl(&parent, L"container", L"panel", 55, nullptr, L"0", L"20", L"30");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 55u);
    // The left edge is not given and comes from the template: 100 + 5 = 105. The top given as "0"
    // also leaves the template's 6, so 106. Width 20 and height 30 replace the template's 7 and 8,
    // which gives 125 and 136.
    EXPECT_EQ(panel->GetRect(), CRect(105, 106, 125, 136));
    CUIObject* placed = m_factory.CreateDynControl(&parent, L"Container", L"", 56, L"w-10", L"1", L"", L"");
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetName(), L"other"); // the first template of the element
    // In a formula w is the parent's width: 100 + 200 - 10 = 290.
    EXPECT_EQ(placed->GetRect().left, 290);
    EXPECT_EQ(
        m_factory.CreateDynControl(&parent, L"Container", L"nameless", 0, nullptr, nullptr, nullptr, nullptr),
        nullptr);
    // The calls that returned null added nothing to the parent; the two that worked did so
    // themselves, without a call here to insert the objects.
    EXPECT_EQ(parent.GetChildren().size(), 2u);
}

} // namespace
