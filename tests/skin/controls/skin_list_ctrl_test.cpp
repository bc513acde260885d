/*
 * Drives a list control through direct handler calls and checks its selection, caret, scrolling,
 * colours and pixels. The outcome is read from the list's getters and from the notification codes
 * the fixture's window records. In the first fixture the list runs without a scroll bar. The
 * second puts lists into the window's root container, where a bar is made from a template or found
 * by its id, and checks that bar and list follow each other and can be removed in either order.
 */
#include "skin/controls/skin_list_ctrl.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <set>

#include "skin/controls/control_test_support.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"

namespace {

// A list 100 x 60 with 15-pixel rows (13-pixel font): four rows show at a time.
class ListCtrlTest : public ::testing::Test {
protected:
    ListCtrlTest() {
        list.SetProperty(L"FontHeight", L"13");
        fixture.Place(list, CRect(0, 0, 100, 60));
        list.OnCreate();
        list.AddColumn(L"Title", 50);
    }

    void Fill(int rows) {
        for (int i = 0; i < rows; ++i)
            list.InsertItem(-1, (L"row " + std::to_wstring(i)).c_str(), 0, i, false);
    }
    // The middle of a row: row 3 gives 52, inside 45 ... 59. It holds only while the list is
    // unscrolled and placed at y 0.
    int RowY(int row) const { return row * 15 + 7; }
    std::set<int> Selected() const {
        std::set<int> rows;
        for (int i = 0; i < list.GetRowCount(); ++i)
            if (list.IsSelected(i))
                rows.insert(i);
        return rows;
    }
    // Hands over the recorded codes and leaves the record empty, so a later check sees only what
    // came after this call.
    std::vector<uint32_t> TakeNotifications() { return std::exchange(fixture.window.notifications, {}); }
    // The held keys reach the list through the fake environment, not through the arguments of
    // OnKeyDown. env is declared before scope and so outlives it.
    void Key(uint32_t key, std::initializer_list<int> held = {}) {
        CFakeSkinEnv env;
        for (int k : held)
            env.keysDown[k] = true;
        CSkinEnvScope scope(env);
        list.OnKeyDown(key, 0);
    }

    // Members are destroyed in reverse order: the list goes first, while the window it was placed
    // in still exists.
    ControlFixture fixture;
    CSkinListCtrl list;
};

TEST_F(ListCtrlTest, ClicksSelectWithShiftFromTheAnchorAndCtrlOneRow) {
    Fill(10);
    // Each step starts from the selection the one before left. Ctrl+click flips one row and moves
    // the anchor to it, even when it deselects: after the fourth step the anchor is 2, so
    // Shift+click on 0 selects 0 ... 2 and drops row 3.
    const struct {
        uint32_t keys;
        int row;
        std::set<int> selected;
    } steps[] = {
        {0, 1, {1}},
        {MK_SHIFT, 3, {1, 2, 3}},
        {MK_CONTROL, 0, {0, 1, 2, 3}},
        {MK_CONTROL, 2, {0, 1, 3}},
        {MK_SHIFT, 0, {0, 1, 2}}, // from the anchor the Ctrl+click left
        {0, 2, {2}},
    };
    for (const auto& step : steps) {
        list.OnLButtonDown(step.keys, 10, RowY(step.row));
        EXPECT_EQ(Selected(), step.selected) << "click on " << step.row;
        EXPECT_EQ(TakeNotifications(), std::vector<uint32_t>{2}) << "click on " << step.row;
    }
    list.OnLButtonDown(0, 10, RowY(2));
    EXPECT_TRUE(TakeNotifications().empty()) << "the same selection again";
    list.OnLButtonUp(0, 10, RowY(2));
    EXPECT_EQ(TakeNotifications(), std::vector<uint32_t>{0});
}

TEST_F(ListCtrlTest, ClickingBelowTheRowsClears) {
    Fill(2);
    list.OnLButtonDown(0, 10, RowY(0));
    TakeNotifications();
    // Two rows end at y 30 and RowY(3) is 52, so this click meets no row. With Shift the selection
    // stays; the plain click after it clears the selection and reports code 2.
    list.OnLButtonDown(MK_SHIFT, 10, RowY(3));
    EXPECT_EQ(Selected(), std::set<int>{0}) << "Shift+click on no row changes nothing";
    EXPECT_TRUE(TakeNotifications().empty());
    list.OnLButtonDown(0, 10, RowY(3));
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(TakeNotifications(), std::vector<uint32_t>{2});
}

TEST_F(ListCtrlTest, RightAndDoubleClicks) {
    Fill(5);
    EXPECT_FALSE(list.OnRButtonDown(0, 10, RowY(1)));
    EXPECT_EQ(Selected(), std::set<int>{1});
    EXPECT_FALSE(list.OnRButtonUp(0, 10, RowY(1))) << "left to the window's menu";
    list.OnLButtonDblClk(0, 10, RowY(3));
    EXPECT_EQ(Selected(), std::set<int>{3});
    // Code 2 is from the right click and 1 from the double click, which moved the selection from
    // row 1 to row 3 without a second 2.
    EXPECT_EQ(TakeNotifications(), (std::vector<uint32_t>{2, 1}))
        << "no selection change reported for the double click";
    EXPECT_EQ(list.GetCaretRow(), 3);
    EXPECT_EQ(list.GetAnchorRow(), 3);
}

TEST_F(ListCtrlTest, KeysMoveTheCaretByRowsAndPages) {
    Fill(10);
    // Paging first takes the caret to the edge of the visible rows and scrolls only when it is
    // already there. Four rows show and a page step is three, so one row stays in view: from caret
    // 3, page down goes to 6 with row 3 at the top. End leaves 10 - 4 = 6 as the top row.
    const struct {
        uint32_t key;
        bool shift;
        int caret, top;
        std::set<int> selected;
    } steps[] = {
        {VK_DOWN, false, 0, 0, {0}},  // from no caret: the top row
        {VK_DOWN, false, 1, 0, {1}},  //
        {VK_NEXT, false, 3, 0, {3}},  // to the last visible row first
        {VK_NEXT, false, 6, 3, {6}},  // then a page on
        {VK_PRIOR, false, 3, 3, {3}}, // to the top row first
        {VK_PRIOR, false, 0, 0, {0}}, // then a page back
        {VK_UP, false, 0, 0, {0}},    // nothing above
        {VK_END, false, 9, 6, {9}},   //
        {VK_UP, true, 8, 6, {8, 9}},  // Shift extends from the anchor
        {VK_PRIOR, true, 6, 6, {6, 7, 8, 9}},
        {VK_HOME, false, 0, 0, {0}},
    };
    for (const auto& step : steps) {
        Key(step.key, step.shift ? std::initializer_list<int>{VK_SHIFT} : std::initializer_list<int>{});
        EXPECT_EQ(list.GetCaretRow(), step.caret) << "key " << step.key;
        EXPECT_EQ(list.GetTopRow(), step.top) << "key " << step.key;
        EXPECT_EQ(Selected(), step.selected) << "key " << step.key;
    }
    EXPECT_EQ(TakeNotifications().size(), 10u) << "every step but the blocked one changed the selection";
}

TEST_F(ListCtrlTest, CommandKeys) {
    Key(VK_RETURN);
    EXPECT_TRUE(TakeNotifications().empty()) << "no rows, no keys";
    Fill(3);
    // Return reports 3 and Delete 4. Delete removes nothing itself: Ctrl+A below still finds three
    // rows.
    Key(VK_RETURN);
    Key(VK_DELETE);
    EXPECT_EQ(TakeNotifications(), (std::vector<uint32_t>{3, 4}));
    Key('A');
    EXPECT_TRUE(Selected().empty()) << "A without Ctrl";
    Key('A', {VK_CONTROL});
    EXPECT_EQ(Selected(), (std::set<int>{0, 1, 2}));
    // Ctrl+click takes row 1 out of the full selection, so inverting the remaining 0 and 2 gives
    // exactly row 1.
    list.OnLButtonDown(MK_CONTROL, 10, RowY(1));
    TakeNotifications();
    Key('I', {VK_CONTROL});
    EXPECT_EQ(Selected(), std::set<int>{1});
    EXPECT_TRUE(TakeNotifications().empty()) << "Ctrl+A and Ctrl+I report nothing";
}

TEST_F(ListCtrlTest, RowsAndItems) {
    list.AddColumn(L"Artist", 30);
    Fill(2);
    // An insert returns the row's real index: 0 pushes the filled rows down, and 99 is cut to the
    // end, which is index 3 with three rows present.
    EXPECT_EQ(list.InsertItem(0, L"first", 0, 77, false), 0);
    EXPECT_EQ(list.InsertItem(99, L"last", 0, 0, false), 3);
    EXPECT_STREQ(list.GetItemText(0, 0), L"first");
    EXPECT_EQ(list.GetItemData(0), 77);
    EXPECT_STREQ(list.GetItemText(1, 1), L"");
    EXPECT_TRUE(list.SetItemText(1, 1, L"someone"));
    EXPECT_STREQ(list.GetItemText(1, 1), L"someone");
    EXPECT_FALSE(list.SetItemText(1, 2, L"x")) << "no such column";
    EXPECT_FALSE(list.SetItemText(4, 0, L"x")) << "no such row";
    EXPECT_FALSE(list.SetItemText(-1, 0, L"x"));
    list.OnLButtonDown(0, 10, RowY(1));
    list.DeleteAllItems(true);
    EXPECT_EQ(list.GetRowCount(), 0);
    EXPECT_EQ(list.GetCaretRow(), -1);
    EXPECT_EQ(list.GetAnchorRow(), -1);
}

TEST_F(ListCtrlTest, ResizingWidensColumnsAndShowsRowsThatFitFromTheTop) {
    list.AddColumn(L"Artist", 20);
    // 100 less the second column's 20 and 4 pixels of margin gives 76, so the first column grows
    // from 50.
    list.OnSize(100, 60);
    EXPECT_EQ(list.GetColumnWidth(0), 76) << "the first column takes what the others leave";
    CSkinListCtrl single;
    single.AddColumn(L"Title", 10);
    fixture.Place(single, CRect(0, 0, 100, 60));
    EXPECT_EQ(single.GetColumnWidth(0), 96) << "one column spans the list less its margins";

    Fill(10);
    // Thumb positions are row indexes. 5 is taken as the top row, while 10 names no row of 0 ... 9
    // and leaves the top as it was.
    list.OnVScroll(SB_THUMBPOSITION, 5, nullptr);
    EXPECT_EQ(list.GetTopRow(), 5);
    list.OnVScroll(SB_THUMBPOSITION, 10, nullptr);
    EXPECT_EQ(list.GetTopRow(), 5) << "past the rows";
    // At 150 pixels all ten 15-pixel rows fit, so the top returns to 0; staying at 5 would leave
    // the lower half blank.
    fixture.Place(list, CRect(0, 0, 100, 150));
    EXPECT_EQ(list.GetTopRow(), 0);
}

TEST_F(ListCtrlTest, ColourAttributes) {
    // Skin text is #RRGGBB while the stored value has red in the low byte, so #102030 becomes
    // 0x302010. CustomizedColorN goes to entry 6 + N: 3 gives 9, no number gives 6, and -2 gives
    // 4, overwriting what NowPlayBkColor set earlier in the table.
    const struct {
        const wchar_t* name;
        const wchar_t* value;
        int index;
        uint32_t colour;
    } cases[] = {
        {L"BkColor", L"#102030", 0, 0x302010},
        {L"selbgcolor", L"#405060", 2, 0x605040},
        {L"SelTextColor", L"red", 3, 0xFFFFFF}, // not a colour: unchanged
        {L"NowPlayBkColor", L"#000001", 4, 0x010000},
        {L"CustomizedColor3", L"#112233", 9, 0x332211},
        {L"CustomizedColor", L"#445566", 6, 0x665544},
        {L"CustomizedColor-2", L"#778899", 4, 0x998877}, // a number below 0 names a fixed entry
        {L"CustomizedColor1", L"none", 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(list.SetProperty(c.name, c.value)) << c.name;
        EXPECT_EQ(list.GetColor(c.index)->color, c.colour) << c.name;
        EXPECT_EQ(list.GetColor(c.index)->Alpha(), 255) << c.name;
    }
    EXPECT_FALSE(list.SetProperty(L"customizedColor2", L"#010101")) << "the first letter is an upper-case C";
    // These two would be entries -1 and 1000005. The names are accepted, but entry 0, which
    // GetColor falls back to, still has the colour from the first case.
    EXPECT_TRUE(list.SetProperty(L"CustomizedColor-7", L"#010101"));
    EXPECT_TRUE(list.SetProperty(L"CustomizedColor999999", L"#010101"));
    EXPECT_EQ(list.GetColor(300)->color, 0x302010u) << "outside the table: entry 0";
    EXPECT_EQ(list.GetColor(-1)->color, 0x302010u);

    list.SetProperty(L"TextColor", L"#0000FF");
    EXPECT_EQ(list.GetColor(1)->color, 0xFF0000u) << "entry 1 is the font's text colour";
    list.SetColor(1, ColorAlpha(0x00AA00, 255));
    EXPECT_EQ(list.GetFont().GetTextColor(), 0x00AA00u);
}

TEST_F(ListCtrlTest, HueShiftsStartFromTheSkinColours) {
    list.SetProperty(L"BgColor", L"#FF0000");
    list.SetProperty(L"CustomizedColor0", L"#00FF00");
    CSkinResMgr& resources = *fixture.factory.GetResMgr();
    // The expected colours come from the resource manager under the same shift. The assertion
    // after them makes sure the shift changes red at all; otherwise the checks below would prove
    // nothing.
    resources.SetHue(120, 0.5f, 0.5f);
    uint32_t shiftedRed = 0x0000FF, shiftedGreen = 0x00FF00;
    resources.AdjustColorHue(shiftedRed);
    resources.AdjustColorHue(shiftedGreen);
    ASSERT_NE(shiftedRed, 0x0000FFu);
    // Three equal calls must give the result of one. If a shift started from the colour already
    // shifted, the hue would move on with each call.
    for (int i = 0; i < 3; ++i)
        list.AdjustHue(120, 0.5f, 0.5f);
    EXPECT_EQ(list.GetColor(0)->color, shiftedRed);
    EXPECT_EQ(list.GetColor(6)->color, shiftedGreen);
    resources.SetHue(0, 0.5f, 0.5f);
    list.AdjustHue(0, 0.5f, 0.5f);
    EXPECT_EQ(list.GetColor(0)->color, 0x0000FFu);
    EXPECT_EQ(list.GetColor(6)->color, 0x00FF00u);
}

TEST_F(ListCtrlTest, DrawsBackgroundSelectionAndHighlight) {
    list.SetProperty(L"BgColor", L"#102030");
    list.SetProperty(L"SelBgColor", L"#405060");
    list.SetProperty(L"NowPlayBkColor", L"#708090");
    Fill(3);
    list.OnLButtonDown(0, 10, RowY(1));
    list.SetHighlightedRow(2);
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(120, 70, 32));
    const CRect clip = canvas.GetClipRect();
    list.Draw(&canvas);
    // x 90 lies right of the 50-pixel column and its text, so these pixels show the row fill
    // alone: row 0 plain, row 1 selected, row 2 highlighted.
    EXPECT_EQ(PixelAt(canvas, 90, RowY(0)), 0x302010u);
    EXPECT_EQ(PixelAt(canvas, 90, RowY(1)), 0x605040u);
    EXPECT_EQ(PixelAt(canvas, 90, RowY(2)), 0x908070u);
    EXPECT_EQ(PixelAt(canvas, 90, RowY(3)), 0x302010u) << "below the rows";
    EXPECT_EQ(PixelAt(canvas, 105, RowY(1)), 0u) << "outside the list";
    EXPECT_EQ(PixelAt(canvas, 90, 65), 0u) << "outside the list";
    EXPECT_EQ(canvas.GetClipRect(), clip);
}

TEST_F(ListCtrlTest, ANegativeFontHeightStillGivesRows) {
    CSkinListCtrl tiny;
    tiny.SetProperty(L"Font", L"Arial, -40, normal, 0, 0, ");
    fixture.Place(tiny, CRect(0, 0, 100, 60));
    tiny.OnCreate();
    EXPECT_GE(tiny.GetRowHeight(), 1);
    tiny.AddColumn(L"Title", 50);
    for (int i = 0; i < 5; ++i)
        tiny.InsertItem(-1, L"row", 0, 0, true);
    tiny.OnLButtonDown(0, 10, 30);
    tiny.OnKeyDown(VK_NEXT, 0);
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(100, 60, 32));
    tiny.Draw(&canvas);
}

TEST_F(ListCtrlTest, WithoutAScrollBarTemplateTheListRunsWithoutABar) {
    // The fixture's factory has no dynamic-control templates, and the window no bar of that id.
    EXPECT_EQ(list.GetScrollBar(), nullptr);
    CSkinListCtrl named;
    named.SetProperty(L"ScrollbarId", L"CMD_NO_SUCH_BAR");
    fixture.Place(named, CRect(0, 0, 100, 60));
    named.OnCreate();
    EXPECT_EQ(named.GetScrollBar(), nullptr);
    // One list has no bar id and the other an id that finds nothing. These calls would otherwise
    // move or update a bar, so they show that the list copes with a null one.
    for (CSkinListCtrl* l : {&list, &named}) {
        l->InsertItem(-1, L"a", 0, 0, true);
        l->OnMouseWheel(-120, 0, 10, 10);
        l->OnKeyDown(VK_END, 0);
        l->OnLButtonDown(0, 10, 5);
        l->DeleteAllItems(true);
    }
}

TEST_F(ListCtrlTest, HostileValuesAreSurvived) {
    for (const wchar_t* value : {L"", L"-", L"#", L"#1234567890", L"99999999999999999999", L"\x00FF\x1234"}) {
        for (const wchar_t* name : {L"BgColor", L"CustomizedColor", L"CustomizedColor255", L"FontHeight",
                                    L"Font", L"ImageList", L"ScrollbarId", L"UseSkinBgClr"})
            list.SetProperty(name, value);
    }
    Fill(3);
    // Together with the 50-pixel Title column this width no longer fits a 32-bit int, and the
    // column after it has a negative width. The test passes if sizing and drawing return.
    list.AddColumn(L"Wide", INT32_MAX);
    list.AddColumn(L"Negative", -50);
    list.OnSize(100, 60);
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(100, 60, 32));
    list.Draw(&canvas);
}

TEST(SkinListCtrlNotify, TheRecordAnswersForTheList) {
    CSkinListCtrl list;
    // The record passes questions on to its list, base kinds included, and compares kind names
    // without regard to case. With a null list it answers with an empty name and false.
    const CSkinListCtrlEventNotify withList(&list, 2);
    EXPECT_STREQ(withList.GetClassName(), L"ListCtrl");
    EXPECT_TRUE(withList.IsKindOf(L"listctrl"));
    EXPECT_TRUE(withList.IsKindOf(L"UIObject"));
    const CSkinListCtrlEventNotify without(nullptr, 2);
    EXPECT_STREQ(without.GetClassName(), L"");
    EXPECT_FALSE(without.IsKindOf(L"ListCtrl"));
}

} // namespace

namespace {

constexpr SkinCmdRow kCommands[] = {{L"CMD_LIST_BAR", 500, nullptr}, {nullptr, 0, nullptr}};

// A list in the window's root container at (10, 5), 100 x 60, with four 15-pixel rows showing.
class ListScrollBarTest : public ::testing::Test {
protected:
    // The template is only written to disk here. One test parses the file and so gets a bar made
    // for its list; the others run without a template.
    ListScrollBarTest() {
        fixture.factory.SetCmdTable(kCommands);
        WriteFileBytes(fixture.folder / L"skin.xml",
                       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<skin><DynControls><VScrollBar "
                       "Width=\"15\"/></DynControls></skin>");
    }
    CSkinContainer& Root() { return *fixture.window.GetRootContainer(); }
    // Attributes are name and value in turn. The object passes to the root container with
    // AddChild, and nothing here deletes it directly; tests that remove it go through the window.
    template <class T>
    T* Add(T* object, std::vector<std::wstring> attributes) {
        object->SetSkinWnd(&fixture.window);
        object->SetProperties(attributes);
        Root().AddChild(object);
        return object;
    }
    CSkinListCtrl* AddList(std::vector<std::wstring> extra = {}) {
        std::vector<std::wstring> attributes = {L"Left", L"10",     L"Top", L"5",          L"Width",
                                                L"100",  L"Height", L"60",  L"FontHeight", L"13"};
        attributes.insert(attributes.end(), extra.begin(), extra.end());
        CSkinListCtrl* list = Add(new CSkinListCtrl, attributes);
        list->OnCreate();
        list->AddColumn(L"Title", 50);
        for (int i = 0; i < 10; ++i)
            list->InsertItem(-1, L"row", 0, 0, false);
        return list;
    }

    ControlFixture fixture;
};

TEST_F(ListScrollBarTest, ABarFromTheTemplateStandsAtTheRightOfTheList) {
    ASSERT_EQ(fixture.factory.ParseSkinXml((fixture.folder / L"skin.xml").c_str()), 0);
    CSkinListCtrl* list = AddList({L"TranslucencyWithSkin", L"1"});
    IScrollBar* bar = list->GetScrollBar();
    ASSERT_NE(bar, nullptr);
    auto* barObject = dynamic_cast<CUIObject*>(bar);
    ASSERT_NE(barObject, nullptr);
    // The list was asked to span 10 ... 110. The 15-pixel bar takes 95 ... 110 of that, and the
    // list gives up the width.
    EXPECT_EQ(barObject->GetRect(), CRect(95, 5, 110, 65));
    EXPECT_EQ(list->GetRect(), CRect(10, 5, 95, 65));
    EXPECT_TRUE(barObject->IsTranslucencyWithSkin());
    EXPECT_GE(barObject->GetId(), 0x100000u) << "a dynamic control id";
    EXPECT_EQ(bar->GetMaxPos(), 6) << "rows 0 ... 9, a page of three";

    // The wheel goes round by the bar: the list passes it on, and the bar's report moves the list
    // by three rows. The keys below go the other way, with the list moving first and the bar
    // following.
    list->OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(list->GetTopRow(), 3) << "the bar moved and told the list";
    CFakeSkinEnv env;
    CSkinEnvScope scope(env);
    list->OnKeyDown(VK_END, 0);
    EXPECT_EQ(bar->GetScrollPos(), 6) << "the bar follows the list";
    list->OnKeyDown(VK_HOME, 0);
    EXPECT_EQ(bar->GetScrollPos(), 0);
    list->DeleteAllItems(true);
    EXPECT_FALSE(bar->IsScrollable());

    EXPECT_TRUE(fixture.window.RemoveUIObject(list, true));
    EXPECT_TRUE(Root().GetChildren().empty()) << "the list's own bar goes with it";
}

TEST_F(ListScrollBarTest, ABarNamedInTheSkinIsUsedAndMayGoFirst) {
    auto* skinBar = Add(new CSkinVScrollBar, {L"ID", L"CMD_LIST_BAR", L"Left", L"0", L"Top", L"0", L"Width",
                                              L"15", L"Height", L"60"});
    CSkinListCtrl* list = AddList({L"ScrollbarId", L"CMD_LIST_BAR"});
    ASSERT_EQ(list->GetScrollBar(), static_cast<IScrollBar*>(skinBar));
    EXPECT_EQ(list->GetRect(), CRect(10, 5, 110, 65)) << "a named bar leaves the list's size alone";
    list->OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(list->GetTopRow(), 3);

    // A second list on the same bar replaces the first as its receiver. Removing it does not hand
    // the bar back: the next wheel report goes to the window.
    CSkinListCtrl* second = AddList({L"ScrollbarId", L"CMD_LIST_BAR"});
    EXPECT_TRUE(fixture.window.RemoveUIObject(second, true));
    skinBar->OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(fixture.window.scrolls.size(), 1u) << "the bar forgot the list that went; the window hears";

    // With the bar gone first, the list must have dropped its pointer, since the insert, wheel and
    // delete calls that follow would otherwise reach a destroyed object.
    EXPECT_TRUE(fixture.window.RemoveUIObject(skinBar, true));
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    list->InsertItem(0, L"new", 0, 0, true);
    list->OnMouseWheel(-120, 0, 0, 0);
    list->DeleteAllItems(true);
    EXPECT_TRUE(fixture.window.RemoveUIObject(list, true));
}

TEST_F(ListScrollBarTest, ABarIdOfAnotherKindGivesNoBar) {
    // The id is found but belongs to a list, so it is refused as a bar, and the wheel leaves the
    // top row at 0.
    Add(new CSkinListCtrl, {L"ID", L"CMD_LIST_BAR"});
    CSkinListCtrl* list = AddList({L"ScrollbarId", L"CMD_LIST_BAR"});
    EXPECT_EQ(list->GetScrollBar(), nullptr);
    list->OnMouseWheel(-120, 0, 0, 0);
    EXPECT_EQ(list->GetTopRow(), 0);
}

} // namespace
