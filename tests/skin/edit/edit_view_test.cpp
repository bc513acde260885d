#include <gtest/gtest.h>

#include "skin/edit/edit_test_support.h"

namespace {

// Client 204 x 124 at (0, 0): text area 200 x 120, lines 12 + 2 high, so 8 lines a page.
class EditViewTest : public EditTest {
protected:
    EditViewTest() {
        edit.OnCreate();
        edit.CalcCharWidth();
    }
    void Lines(int n) {
        std::wstring text;
        for (int i = 0; i < n; ++i)
            text += L"line\r\n";
        edit.SetText(text);
    }
    CTestEditHost edit;
};

TEST_F(EditViewTest, VerticalRangeIsTheLineCountOnceItPassesAPage) {
    Lines(5);
    EXPECT_FALSE(edit.vBar.IsScrollable());
    Lines(20); // 21 lines
    EXPECT_EQ(edit.vBar.max, 21);
    EXPECT_EQ(edit.vBar.GetPageSize(), 8);
    EXPECT_EQ(edit.vBar.GetMaxPos(), 13);
    edit.SetCaretPos(15, 0);
    EXPECT_EQ(edit.GetTopLine(), 15 - 15 % 8);
    EXPECT_EQ(edit.GetCaretY(), (15 - edit.GetTopLine()) * 14 + 2);
    EXPECT_EQ(edit.vBar.GetScrollPos(), edit.GetTopLine());
}

// The horizontal range is the widest line's, as lines grow, shrink, join and go.
TEST_F(EditViewTest, HorizontalRangeFollowsTheWidestLine) {
    edit.SetText(std::wstring(30, L'a') + L"\r\n" + std::wstring(25, L'b') + L"\r\nc");
    EXPECT_EQ(edit.hBar.max, 300);
    edit.SetCaretPos(1, 25);
    edit.Type(L"bbbbbbbb"); // the second line becomes the widest
    EXPECT_EQ(edit.hBar.max, 330);
    for (int i = 0; i < 8; ++i)
        edit.Key(VK_BACK);
    EXPECT_EQ(edit.hBar.max, 300);
    edit.SetCaretPos(0, 30);
    edit.Key(VK_DELETE); // joins the two: 55 cells
    EXPECT_EQ(edit.hBar.max, 550);
    edit.SetSelection(0, 0, 1, 0); // the whole joined line goes
    edit.Key(VK_DELETE);
    EXPECT_FALSE(edit.hBar.IsScrollable());
    edit.Undo();
    EXPECT_EQ(edit.hBar.max, 550);
}

TEST_F(EditViewTest, TypingPastTheRightEdgeJumpsSixteenWidthsIn) {
    // Without scroll bars (single-line) nothing limits the jump.
    CTestEditHost line;
    line.SetFlags(0);
    line.OnCreate();
    line.CalcCharWidth();
    line.Type(std::wstring(19, L'x'));
    EXPECT_EQ(line.GetHorzOffset(), 0);
    line.Type(L"x"); // the caret's cell would end at 2 + 200 = 202 >= 204 - 2
    const int e = 2 + 20 * 10;
    EXPECT_EQ(line.GetHorzOffset(), e + 16 * 10 - 204 + 2);
    EXPECT_EQ(line.GetCaretX(), e - line.GetHorzOffset());
    line.Key(VK_HOME);
    EXPECT_EQ(line.GetHorzOffset(), 0);
    // With a bar the view goes no further than the widest line allows.
    edit.Type(std::wstring(20, L'x'));
    EXPECT_EQ(edit.GetHorzOffset(), 200 - 196);
}

TEST_F(EditViewTest, OnlyMovesThatChangeTheViewRepaintEverything) {
    edit.SetText(L"abcdef\nabc");
    edit.SetCaretPos(0, 0);
    int before = edit.invalidations;
    edit.Key(VK_RIGHT);
    edit.Key(VK_END);
    EXPECT_EQ(edit.invalidations, before);
    EXPECT_EQ(edit.caret, CRect(62, 2, 64, 14));
    edit.Key(VK_LEFT, false, true);
    EXPECT_GT(edit.invalidations, before);
    before = edit.invalidations;
    edit.Key(VK_DOWN);
    EXPECT_GT(edit.invalidations, before);
    before = edit.invalidations;
    edit.Type(L"q");
    EXPECT_GT(edit.invalidations, before);
}

TEST_F(EditViewTest, WheelStepsPastAnEndDoNothing) {
    Lines(20);
    edit.OnMouseWheel(-120 * 3, 0, 0, 0);
    EXPECT_EQ(edit.GetTopLine(), 3);
    edit.OnMouseWheel(120 * 4, 0, 0, 0);
    EXPECT_EQ(edit.GetTopLine(), 3);
    edit.OnMouseWheel(-120 * 11, 0, 0, 0);
    EXPECT_EQ(edit.GetTopLine(), 3);
    edit.OnMouseWheel(-120 * 10, 0, 0, 0);
    EXPECT_EQ(edit.GetTopLine(), 13);
}

TEST_F(EditViewTest, ScrollBarMovesFollow) {
    Lines(20);
    edit.vBar.SetScrollPos(10, false);
    edit.OnVScroll(4, 10, &edit.vBar);
    EXPECT_EQ(edit.GetTopLine(), 10);
    EXPECT_FALSE(edit.caretShown); // the caret's line 0 is out of view
    edit.vBar.SetScrollPos(0, false);
    edit.OnVScroll(4, 0, &edit.vBar);
    EXPECT_TRUE(edit.caretShown);

    // A bar that reports every move as vertical is told apart by what it is.
    edit.SetText(std::wstring(60, L'w') + L"\r\n" + std::wstring(20, L'\n'));
    edit.hBar.SetScrollPos(100, false);
    edit.OnVScroll(4, 100, &edit.hBar);
    EXPECT_EQ(edit.GetHorzOffset(), 100);
    EXPECT_EQ(edit.GetTopLine(), 0);
    edit.vBar.SetScrollPos(5, false);
    edit.OnHScroll(4, 5, &edit.vBar);
    EXPECT_EQ(edit.GetTopLine(), 5);
    EXPECT_EQ(edit.GetHorzOffset(), 100);
}

TEST_F(EditViewTest, DrawsTextSelectionAndBackground) {
    edit.SetText(L"abc\ndef");
    edit.SetSelection(0, 1, 1, 1);
    edit.canvas.FillRect(nullptr, ColorAlpha(0x00FF00, 255), 0x103);
    edit.Draw(&edit.canvas, CRect(0, 0, 204, 124));
    // Channels rounded to steps of 8: blending may leave 254 for 255.
    auto rounded = [](uint32_t c) {
        uint32_t out = 0;
        for (int shift = 0; shift < 24; shift += 8)
            out |= std::min<uint32_t>(((c >> shift & 0xFF) + 4) / 8 * 8, 255) << shift;
        return out;
    };
    auto pixel = [&](int x, int y) {
        const uint8_t* p = edit.canvas.GetRawBitmap().GetRowPtr(y) + x * 4;
        return rounded(uint32_t(p[2]) | uint32_t(p[1]) << 8 | uint32_t(p[0]) << 16);
    };
    // Glyphs fill rows 2-13 of the first line; rows 14 and 15 show the line's background.
    EXPECT_EQ(pixel(5, 5), 0x000000u);  // a, unselected
    EXPECT_EQ(pixel(15, 5), 0xFFFFFFu); // b, selected text
    EXPECT_EQ(pixel(15, 14), rounded(0xDF967A));
    EXPECT_EQ(pixel(5, 14), 0xFFFFFFu);
    EXPECT_EQ(pixel(5, 16 + 12), rounded(0xDF967A)); // d, selected
    EXPECT_EQ(pixel(15, 16 + 12), 0xFFFFFFu);        // e, after the end column
    EXPECT_EQ(pixel(15, 16 + 5), 0x000000u);
    EXPECT_EQ(pixel(100, 60), 0xFFFFFFu);
    EXPECT_EQ(pixel(206, 60), 0x00FF00u); // outside the rectangle
}

} // namespace
