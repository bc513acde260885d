#include "MPShared/display/lyric_show_agent.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_factory.h"
#include "MPShared/display/display_test_support.h"
#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/host_events.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// A style of another name than the multi-row one, as the factory would make it.
class HorzStyle : public CLyricShowObj {
public:
    const wchar_t* GetClassName() const override { return L"LyricShowHorzScroll"; }
};

// Stands in for the multi-row style where the display factory does not make it.
class MultiRowStandIn : public CLyricShowObj {
public:
    const wchar_t* GetClassName() const override { return L"LyricShowMultiRow"; }
};

CUIObject* NewAgent() {
    return CreateDisplayObject(nullptr, L"LyricsShow");
}
CUIObject* NewMultiRow() {
    CUIObject* style = CreateDisplayObject(nullptr, L"LyricShowMultiRow");
    return style ? style : new MultiRowStandIn;
}

// No "LyricShowTxt": a style that the factory cannot make.
const SkinControlRow kDisplayControls[] = {
    {L"LyricsShow", NewAgent},
    {L"LyricShowMultiRow", NewMultiRow},
    {L"LyricShowHorzScroll", NewSkinControl<HorzStyle>},
    {L"Toolbar", NewSkinControl<CTestBox>},
    {L"Box", NewSkinControl<CTestBox>},
    {nullptr, nullptr},
};

class DisplayAgent : public ::testing::Test {
protected:
    DisplayAgent() {
        m_skin.Factory().SetControlTable(kDisplayControls);
        m_skin.Factory().SetCmdTable(g_cmdTable);
    }

    // One main window holding an agent with the given attributes.
    CLyricShowAgentObj* Open(const std::string& windowAttributes, const std::string& agentAttributes) {
        m_skin.WriteSkin("<skinwnd Name=\"main\" MinWidth=\"300\" MinHeight=\"200\" " + windowAttributes +
                         "><LyricsShow ID=\"lyr\" Left=\"10\" Top=\"20\" Width=\"200\" Height=\"100\" " +
                         agentAttributes +
                         "/></skinwnd><DynControls><Toolbar Name=\"normal\" Height=\"24\"/></DynControls>");
        m_window = m_skin.Open();
        if (!m_window)
            return nullptr;
        return dynamic_cast<CLyricShowAgentObj*>(m_window->FindUIObjectByKind(L"LyricsShow"));
    }

    DisplayWorld m_world;
    SkinWndFixture m_skin;
    CSkinWnd* m_window = nullptr;
};

TEST_F(DisplayAgent, TheFloatingWindowKeepsItsStyleInItsOwnSection) {
    m_world.Profile().WriteString(L"FloatingLyr", L"LyrDisplayStyle", L"LyricShowHorzScroll");
    m_world.Profile().WriteString(L"LyrDispaly", L"LyrDisplayStyle", L"LyricShowMultiRow");
    CLyricShowAgentObj* agent =
        Open("LyrDisplayStylePropName=\"floatinglyrdispstyle\"", "EnableToolbar=\"false\"");
    ASSERT_TRUE(agent);
    EXPECT_TRUE(agent->IsFloating());
    EXPECT_EQ(agent->GetStyleKey(), L"LyrDisplayStyle");
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowHorzScroll");
    // Its display reads the floating section too.
    EXPECT_TRUE(agent->GetStyleObject()->IsFloating());
    EXPECT_EQ(agent->GetStyleObject()->GetSection(), L"FloatingLyr");
}

TEST_F(DisplayAgent, OtherWindowsNameTheirKeyInTheMainSection) {
    const std::pair<std::string, std::wstring> cases[] = {
        {"", L"LyrDisplayStyle"}, {"LyrDisplayStylePropName=\"SecondStyle\"", L"SecondStyle"}};
    for (const auto& [attribute, key] : cases) {
        m_world.Profile().WriteString(L"LyrDispaly", key.c_str(), L"LyricShowHorzScroll");
        CLyricShowAgentObj* agent = Open(attribute, "EnableToolbar=\"false\"");
        ASSERT_TRUE(agent);
        EXPECT_FALSE(agent->IsFloating());
        EXPECT_EQ(agent->GetStyleKey(), key);
        ASSERT_TRUE(agent->GetStyleObject());
        EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowHorzScroll");
        m_world.Profile().WriteString(L"LyrDispaly", key.c_str(), L"");
        m_skin.CloseAll();
    }
}

TEST_F(DisplayAgent, SkinAttributesReachEveryStyleObjectInTheAgentsPlace) {
    CLyricShowAgentObj* agent = Open("", "EnableToolbar=\"false\" LineSpacing=\"7\" XMargin=\"9\"");
    ASSERT_TRUE(agent);
    CLyricShowObj* first = agent->GetStyleObject();
    ASSERT_TRUE(first);
    EXPECT_STREQ(first->GetClassName(), L"LyricShowMultiRow"); // nothing stored: the default
    EXPECT_EQ(first->m_XMargin, 9);
    EXPECT_EQ(first->GetRect(), agent->GetRect());
    EXPECT_EQ(agent->GetRect(), CRect(10, 20, 210, 120));

    // A new attribute reaches the current object at once and the later ones through the list.
    agent->SetProperty(L"TagColor", L"#112233");
    EXPECT_EQ(first->m_tagColor.color, 0x332211u);

    SetLyrDisplayStyle(m_window, L"LyricShowHorzScroll");
    EXPECT_EQ(m_world.Read(L"LyrDispaly", L"LyrDisplayStyle"), L"LyricShowHorzScroll");
    CLyricShowObj* second = agent->GetStyleObject();
    ASSERT_TRUE(second);
    EXPECT_STREQ(second->GetClassName(), L"LyricShowHorzScroll");
    EXPECT_EQ(second->m_XMargin, 9);
    EXPECT_EQ(second->m_skin.tagColor.color.color, 0x332211u);
    EXPECT_EQ(second->GetRect(), agent->GetRect());
    EXPECT_EQ(m_window->FindUIObjectByKind(L"LyricShow"), second);

    // An unknown name shows the multi-row style.
    SetLyrDisplayStyle(m_window, L"LyricShowNoSuchStyle");
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowMultiRow");
    EXPECT_EQ(agent->GetStyleName(), L"LyricShowMultiRow");
}

TEST_F(DisplayAgent, UntimedLyricsAskForTheStaticTextStyleOnlyInsteadOfMultiRow) {
    CLyricShowAgentObj* agent = Open("", "EnableToolbar=\"false\"");
    ASSERT_TRUE(agent);
    CTSData& document = m_world.Document();
    document.timingLevel = kTimingUntimed;
    DispatchEventOfType(ET_LYRICS_CHANGED);
    // The static-text style cannot be made here: the place stays empty.
    EXPECT_EQ(agent->GetStyleObject(), nullptr);
    document.timingLevel = kTimingTimed;
    DispatchEventOfType(ET_LYRICS_CHANGED);
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowMultiRow");

    // Other styles stay, and a refused static-text style gives a fresh multi-row one.
    SetLyrDisplayStyle(m_window, L"LyricShowHorzScroll");
    document.timingLevel = kTimingUntimed;
    DispatchEventOfType(ET_LYRICS_CHANGED);
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowHorzScroll");
    agent->SetProperty(L"EnableStaticTextStyle", L"false");
    agent->CreateStyleObject(L"LyricShowTxt", true);
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_STREQ(agent->GetStyleObject()->GetClassName(), L"LyricShowMultiRow");
}

TEST_F(DisplayAgent, HidingTheToolbarGivesTheStyleTheAgentsFullHeight) {
    CLyricShowAgentObj* agent = Open("", "");
    ASSERT_TRUE(agent);
    ASSERT_TRUE(agent->GetToolbar());
    EXPECT_EQ(agent->GetToolbar()->GetRect(), CRect(10, 20, 210, 44));
    ASSERT_TRUE(agent->GetStyleObject());
    EXPECT_EQ(agent->GetStyleObject()->GetRect(), CRect(10, 44, 210, 120));

    WriteProfileIntAndNotify(ET_SETTING_CHANGED, L"Tunestrand", L"HideToolbar", 1, true);
    EXPECT_EQ(agent->GetToolbar(), nullptr);
    EXPECT_EQ(agent->GetStyleObject()->GetRect(), CRect(10, 20, 210, 120));

    WriteProfileIntAndNotify(ET_SETTING_CHANGED, L"Tunestrand", L"HideToolbar", 0, true);
    ASSERT_TRUE(agent->GetToolbar());
    EXPECT_EQ(agent->GetStyleObject()->GetRect(), CRect(10, 44, 210, 120));

    // A hidden toolbar is not shown at the next start.
    m_skin.CloseAll();
    m_world.Profile().WriteInt(L"Tunestrand", L"HideToolbar", 1);
    agent = Open("", "");
    ASSERT_TRUE(agent);
    EXPECT_EQ(agent->GetToolbar(), nullptr);
    EXPECT_EQ(agent->GetStyleObject()->GetRect(), CRect(10, 20, 210, 120));
}

} // namespace
