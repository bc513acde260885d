/*
 * Checks the display for untimed lyrics, where a scroll position rather than the play time picks
 * the highlighted line. The fixture opens a real skin window, marks the lyrics untimed and sends
 * the lyrics-changed event, which puts the text style and its scroll bar in place. Those tests
 * then follow the position through keys, the wheel and the bar, which must agree. The stand-alone
 * tests use a bare scene without a bar to check paging, the starting position and painting.
 */
#include "MPShared/display/lyric_show_txt.h"

#include <gtest/gtest.h>

#include "MPShared/display/display_factory.h"
#include "MPShared/display/display_test_support.h"
#include "MPShared/display/lyric_show_agent.h"
#include "MPShared/host/command_table.h"
#include "MPShared/host/host_events.h"
#include "display_scene.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/skin_wnd_test_support.h"

namespace {

using namespace display_test;

CUIObject* NewDisplay(const wchar_t* name) {
    return CreateDisplayObject(nullptr, name);
}

// Each row pairs a skin element name with a factory that takes no arguments, so the lambdas fix
// the name that NewDisplay needs. The null row ends the table.
const SkinControlRow kControls[] = {
    {L"LyricsShow", [] { return NewDisplay(L"LyricsShow"); }},
    {L"LyricShowMultiRow", [] { return NewDisplay(L"LyricShowMultiRow"); }},
    {L"LyricShowTxt", [] { return NewDisplay(L"LyricShowTxt"); }},
    {L"VScrollBar", NewSkinControl<CSkinVScrollBar>},
    {L"Box", NewSkinControl<CTestBox>},
    {nullptr, nullptr},
};

// Untimed lyrics of many lines, shown in a window that gives the text a scroll bar.
class StaticText : public ::testing::Test {
protected:
    StaticText() {
        // The tables must be set before Open loads a skin, since its elements are created by name.
        m_skin.Factory().SetControlTable(kControls);
        m_skin.Factory().SetCmdTable(g_cmdTable);
        for (int i = 0; i < 30; ++i)
            m_world.Document().AddLine(MakeLine({{L"line", i * 1000, i * 1000 + 1000}}));
        m_world.Document().loaded = true;
    }

    // Returns null when the window does not open or when no text display is found after the event,
    // so callers assert the result before using it.
    CLyricShowTxtObj* Open(const std::string& dynControls) {
        m_skin.WriteSkin(
            "<skinwnd Name=\"main\" MinWidth=\"300\" MinHeight=\"200\"><LyricsShow ID=\"lyr\" "
            "Left=\"10\" Top=\"20\" Width=\"200\" Height=\"160\" EnableToolbar=\"false\"/>"
            "<Box ID=\"corner\" Left=\"190\" Top=\"20\" Width=\"20\" Height=\"20\"/></skinwnd><DynControls>" +
            dynControls + "</DynControls>");
        m_window = m_skin.Open();
        if (!m_window)
            return nullptr;
        // The level is set before the event, because the style is chosen while the event is
        // handled.
        m_world.Document().timingLevel = kTimingUntimed;
        DispatchEventOfType(ET_LYRICS_CHANGED);
        return dynamic_cast<CLyricShowTxtObj*>(m_window->FindUIObjectByKind(L"LyricShowTxt"));
    }
    // The position the text starts at: the lines above the anchor row fill the rows up to the top.
    int StartPosition(const CLyricShowTxtObj& text) {
        // With an anchor 80 pixels below the top and a step of 24, 80 / 24 gives 3 whole rows, so
        // the text starts at position 2.
        return (text.GetAnchorY() - text.GetRect().top) / text.GetLineStep() - 1;
    }

    // Members are destroyed in reverse order, so the skin fixture goes while the display world
    // still exists.
    DisplayWorld m_world;
    SkinWndFixture m_skin;
    CSkinWnd* m_window = nullptr;
};

TEST_F(StaticText, TheBarTakesTheRightEdgeAndGoesWithTheStyle) {
    CLyricShowTxtObj* text = Open("<VScrollBar Width=\"16\"/>");
    ASSERT_TRUE(text);
    ASSERT_TRUE(text->GetScrollBar());
    const CRect bar = text->GetScrollBarObject()->GetRect();
    // The object spans x 10 to 210, and the 16-pixel bar takes its right end, leaving the text 10
    // to 194.
    EXPECT_EQ(text->GetRect(), CRect(10, 20, 194, 180));
    // It starts below the box laid over the corner, whose transparent parts would show its thumb.
    EXPECT_EQ(bar, CRect(194, 40, 210, 180));
    // The thirty lines count from 0, so the last position is 29.
    EXPECT_EQ(text->GetScrollBar()->GetMaxPos(), 29);
    EXPECT_EQ(text->GetScrollBar()->GetScrollPos(), StartPosition(*text));
    // Above the text and below what the skin lays over its corner.
    const auto& order = text->GetParent()->GetChildren();
    const auto self = std::find(order.begin(), order.end(), text);
    ASSERT_NE(self + 1, order.end());
    // The bar comes right after the text in the child order, so it stays ahead of the corner box
    // that the skin declares later.
    EXPECT_EQ(self[1], text->GetScrollBarObject());

    // Timed lyrics bring the multi-row style back, without the bar.
    m_world.Document().timingLevel = kTimingTimed;
    DispatchEventOfType(ET_LYRICS_CHANGED);
    // Looked up through the window rather than through text, which the style change has taken out
    // of it.
    EXPECT_EQ(m_window->FindUIObjectByKind(L"LyricShowTxt"), nullptr);
    EXPECT_EQ(m_window->FindUIObjectByKind(L"VScrollBar"), nullptr);
}

TEST_F(StaticText, KeysTheWheelAndTheBarMoveTheTextAndNewLyricsStartAgain) {
    CLyricShowTxtObj* text = Open("<VScrollBar Width=\"16\"/>");
    ASSERT_TRUE(text);
    IScrollBar* bar = text->GetScrollBar();
    ASSERT_TRUE(bar);
    const int page = bar->GetPageSize();
    // A page key moves by page - 1 lines, so a page above 2 keeps its move distinct from an
    // arrow's single line.
    ASSERT_GT(page, 2);
    const struct {
        uint32_t key;
        int position;
    } steps[] = {
        {VK_HOME, 0}, {VK_UP, 0},    {VK_DOWN, 1},  {VK_NEXT, page},       {VK_PRIOR, 1},
        {VK_END, 29}, {VK_DOWN, 29}, {VK_NEXT, 29}, {VK_PRIOR, 30 - page}, {VK_UP, 29 - page},
    };
    // Each key starts from where the one before left the text. From 1, VK_NEXT adds page - 1 and
    // lands on page; from 29, VK_PRIOR lands on 30 - page. Moves past either end stop at 0 or 29.
    for (const auto& step : steps) {
        text->OnKeyDown(step.key, 0);
        EXPECT_EQ(text->GetPosition(), step.position) << step.key;
        EXPECT_EQ(bar->GetScrollPos(), step.position) << step.key;
    }
    // The wheel turns the bar by three lines, and the text follows the bar.
    text->OnKeyDown(VK_HOME, 0);
    text->OnMouseWheel(-WHEEL_DELTA, 0, 50, 50);
    EXPECT_EQ(text->GetPosition(), 3);

    // The same style stays for lyrics that are still untimed, so text remains usable and only its
    // position is reset.
    DispatchEventOfType(ET_LYRICS_CHANGED);
    EXPECT_EQ(text->GetPosition(), StartPosition(*text));
}

TEST(StaticTextAlone, WithoutABarPagingDoesNothingWhileTheArrowsStillScroll) {
    StyleScene<CLyricShowTxtObj> s(400, 120);
    s.SetLines({{{L"a", 0, 1000}}, {{L"b", 1000, 2000}}, {{L"c", 2000, 3000}}});
    for (uint32_t key : {VK_NEXT, VK_PRIOR})
        s.obj.OnKeyDown(key, 0);
    EXPECT_EQ(s.obj.GetPosition(), 0);
    s.obj.OnKeyDown(VK_DOWN, 0);
    EXPECT_EQ(s.obj.GetPosition(), 1);
    s.obj.OnKeyDown(VK_END, 0);
    EXPECT_EQ(s.obj.GetPosition(), 2);
}

TEST(StaticTextAlone, AShortTextEndsAtTheAnchorSoThatItStartsNearTheTop) {
    StyleScene<CLyricShowTxtObj> s(400, 400);
    s.SetLines({{{L"a", 0, 1000}}, {{L"b", 1000, 2000}}, {{L"c", 2000, 3000}}});
    s.obj.UpdateScrollBar();
    // Position 2 is the last of three lines, which puts "c" on the anchor and the other two above
    // it.
    EXPECT_EQ(s.obj.GetPosition(), 2);
}

TEST(StaticTextAlone, PlaybackNeverRepaintsAndAPaintCentresThePositionOnTheAnchor) {
    StyleScene<CLyricShowTxtObj> s(400, 120);
    s.SetLines({{{L"aaa", 0, 1000}}, {{L"bbb", 1000, 2000}}, {{L"ccc", 2000, 3000}}});
    s.obj.OnKeyDown(VK_DOWN, 0);
    // Starts as the whole object, so an empty result proves the tick cleared it.
    CRect changed = s.obj.GetRect();
    s.doc.SetPlayTime(1500);
    s.obj.DrawLyrics(&s.canvas, &changed);
    EXPECT_TRUE(changed.IsEmpty());

    s.obj.m_LyrDrawOpt = LDO_FADEOUT; // a still page ignores it
    // Long past the last line, yet "bbb" at position 1 must still carry the highlight, with plain
    // lines one step above and below.
    s.doc.SetPlayTime(60000);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    const int32_t step = s.obj.GetLineStep(), middle = s.obj.GetLineHeight() / 2;
    const int32_t y = s.obj.GetAnchorY() - step / 2;
    EXPECT_TRUE(NearColour(s.Pixel(200, y + middle), kHiColour));
    EXPECT_TRUE(NearColour(s.Pixel(200, y - step + middle), kLowColour));
    EXPECT_TRUE(NearColour(s.Pixel(200, y + step + middle), kLowColour));
}

} // namespace
