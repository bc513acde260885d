/*
 * Tests CSkinEditCtrl as a child of a skin window, where mouse input comes in window coordinates
 * and the caret depends on a timer. The fixture adds the control, places it at (20, 30) with a
 * size of 200 x 20, sets its font and then creates it. Ten-pixel block glyphs let the expected
 * columns be worked out by hand.
 */
#include <gtest/gtest.h>

#include "skin/controls/control_test_support.h"
#include "skin/edit/edit_test_support.h"
#include "skin/edit/skin_edit_ctrl.h"

namespace {

// The EditTest base is constructed first, so the block glyphs are installed before the Font
// property is set.
class SkinEditCtrlTest : public EditTest {
protected:
    SkinEditCtrlTest() {
        fixture.window.GetRootContainer()->AddChild(ctrl);
        fixture.Place(*ctrl, CRect(20, 30, 220, 50));
        ctrl->SetProperty(L"Font", L"Block, 10");
        ctrl->OnCreate();
    }
    ControlFixture fixture;
    CSkinEditCtrl* ctrl = new CSkinEditCtrl;
};

TEST_F(SkinEditCtrlTest, IsASingleLineEditBox) {
    EXPECT_TRUE(ctrl->IsKindOf(L"editctrl"));
    EXPECT_TRUE(ctrl->IsKindOf(L"UIObject"));
    EXPECT_EQ(ctrl->GetMsgFlags(), 0x2Bu);
    EXPECT_FALSE(ctrl->IsMultiLine());
    EXPECT_EQ(ctrl->GetHorzScrollBar(), nullptr);
    for (wchar_t ch : std::wstring(L"ab"))
        ctrl->OnChar(ch);
    ctrl->OnKeyDown(VK_RETURN, 0);
    std::wstring text;
    ctrl->GetText(text);
    EXPECT_EQ(text, L"ab");
    EXPECT_EQ(ctrl->GetLineCount(), 1);
    EXPECT_EQ(ctrl->GetAvgCharWidth(), 10);
}

TEST_F(SkinEditCtrlTest, MouseArrivesRelativeToTheControl) {
    ctrl->SetText(L"abcdef");
    // Less the 2-pixel margin, 10 is 8 pixels into the first cell, past its middle, so the caret
    // goes after it. Below, 33 gives 31, one pixel into the fourth cell, so the caret stays before
    // it.
    ctrl->OnLButtonDown(0, 20 + 10, 30 + 5); // (10, 5): right half of a
    ctrl->OnLButtonUp(0, 20 + 10, 30 + 5);
    EXPECT_EQ(ctrl->GetCaretColumn(), 1);
    ctrl->OnLButtonDown(0, 20 + 33, 30 + 5); // (33, 5): left half of d
    EXPECT_EQ(ctrl->GetCaretColumn(), 3);
}

TEST_F(SkinEditCtrlTest, CaretBlinksUntilTheControlIsHidden) {
    ctrl->SetText(L"abc");
    ctrl->SetCaretPos(0, 2);
    EXPECT_TRUE(ctrl->GetCaret().IsCreated());
    const uint32_t timer = ctrl->GetCaretTimer();
    ASSERT_NE(timer, 0u);
    // The caret's rectangle is in window coordinates: the control's corner plus the engine's point.
    EXPECT_EQ(ctrl->GetCaret().GetRect().left, 20 + 2 + 20);
    ctrl->OnTimer(timer);
    EXPECT_TRUE(ctrl->GetCaret().IsShown());
    ctrl->OnKillFocus();
    EXPECT_EQ(ctrl->GetCaretTimer(), 0u);
    EXPECT_FALSE(ctrl->GetCaret().IsCreated());
    ctrl->OnSetFocus();
    EXPECT_TRUE(ctrl->GetCaret().IsCreated());
    ctrl->SetVisible(false);
    // One tick delivered after hiding must leave neither a timer nor a shown caret.
    ctrl->OnTimer(ctrl->GetCaretTimer());
    EXPECT_EQ(ctrl->GetCaretTimer(), 0u);
    EXPECT_FALSE(ctrl->GetCaret().IsShown());
}

TEST_F(SkinEditCtrlTest, FactoryMakesItByName) {
    CUIObject* made = fixture.factory.CreateUIObject(&fixture.window, L"EditCtrl");
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), L"EditCtrl");
    // Never added to a container here, so the test frees it.
    delete made;
}

} // namespace
