#include <gtest/gtest.h>

#include "skin/edit/edit_undo.h"
#include "skin/edit/edit_test_support.h"

namespace {

class EditModelTest : public EditTest {
protected:
    EditModelTest() {
        edit.OnCreate();
        edit.CalcCharWidth();
    }
    CTestEditHost edit;
};

TEST_F(EditModelTest, NewEditorHoldsOneEmptyLineAndCtrlASelectsItsStart) {
    EXPECT_EQ(edit.GetLineCount(), 1);
    EXPECT_EQ(edit.Text(), L"");
    edit.Key('A', true);
    int sl, sc, el, ec;
    bool empty;
    ASSERT_TRUE(edit.HasSelection());
    edit.GetSelection(sl, sc, el, ec, empty);
    EXPECT_EQ(std::vector<int>({sl, sc, el, ec}), std::vector<int>({0, 0, 0, 0}));
    EXPECT_TRUE(empty);
}

TEST_F(EditModelTest, LineEndingsComeBackAsTheyWere) {
    struct Case {
        const wchar_t* text;
        int lines;
        int firstKind;
    } cases[] = {
        {L"a\r\nb", 2, kEolCrLf}, {L"a\nb", 2, kEolLf}, {L"a\rb", 2, kEolCr},
        {L"a\r\rb\n", 4, kEolCr}, {L"", 1, kEolNone},
    };
    for (const Case& c : cases) {
        edit.SetText(c.text);
        std::wstring text;
        edit.GetText(text);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(edit.GetLineCount(), c.lines) << testing::PrintToString(c.text);
        EXPECT_EQ(edit.GetLine(0)->eol, c.firstKind);
    }
}

TEST_F(EditModelTest, AverageWidthDividesTheCapitalsByTwentyFiveAndTabsStopEveryFourOfThem) {
    EXPECT_EQ(edit.GetAvgCharWidth(), 10);
    edit.SetText(L"iii\tx\t");
    const EditLine* line = edit.GetLine(0);
    EXPECT_EQ(line->cells[3].width, 25); // from x = 15 to the stop at 40
    EXPECT_EQ(line->cells[5].width, 30); // from 50 to 80
    EXPECT_EQ(line->width, 80);
}

TEST_F(EditModelTest, ColourTableFallsBackToTextAndGrowsUpTo255) {
    EXPECT_EQ(edit.GetLineBgColor(300)->color, 0x000000u);
    EXPECT_EQ(edit.GetLineBgColor(2)->color, 0xDF967Au);
    edit.SetLineBgColor(7, ColorAlpha(0x123456, 255));
    EXPECT_EQ(edit.GetColorCount(), 8);
    EXPECT_EQ(edit.GetLineBgColor(6)->color, 0u);
    EXPECT_EQ(edit.GetLineBgColor(6)->Alpha(), 255);
    EXPECT_EQ(edit.GetLineBgColor(7)->color, 0x123456u);
    edit.SetLineBgColor(256, ColorAlpha(0xFF));
    edit.SetLineBgColor(-1, ColorAlpha(0xFF));
    EXPECT_EQ(edit.GetColorCount(), 8);
}

TEST_F(EditModelTest, WordSteps) {
    edit.SetText(L"one two\r\nx_1, y");
    struct Case {
        bool next;
        int line, column;
        int toLine, toColumn;
    } cases[] = {
        {false, 0, 7, 0, 4},                     // end of "one two": the t of two
        {false, 0, 3, 0, 0},                     // end of the first word: the line's start
        {false, 1, 0, 0, 4},                     // line start: into the previous line
        {false, 1, 5, 1, 3},                     // before y: over the space to the start of the run ","
        {false, 0, 0, 0, 0}, {true, 0, 0, 0, 4}, // a word and its spaces
        {true, 0, 4, 0, 7},  {true, 0, 7, 1, 0}, // line end: the next line
        {true, 1, 3, 1, 5},                      // from a non-word run: the next word's first character
        {true, 1, 6, 1, 6},                      // end of the text
    };
    for (const Case& c : cases) {
        int line = c.line, column = c.column;
        if (c.next)
            edit.NextWordPos(line, column);
        else
            edit.PrevWordPos(line, column);
        EXPECT_EQ(std::make_pair(line, column), std::make_pair(c.toLine, c.toColumn))
            << (c.next ? "next from " : "prev from ") << c.line << "," << c.column;
    }
}

TEST_F(EditModelTest, SelectionChecksPositionsAndReportsOnlyChanges) {
    struct Sink : IEditNotification {
        void OnEditStateChanged(int code, bool value) override { events.push_back(code * 10 + value); }
        void OnTextModified() override { ++modified; }
        void OnReturnKey(int) override {}
        std::vector<int> events;
        int modified = 0;
    } sink;
    edit.SetNotification(&sink);
    edit.SetText(L"abc\ndef");
    edit.SetSelection(0, 4, 1, 0); // column past the line
    EXPECT_FALSE(edit.HasSelection());
    edit.SetSelection(1, 2, 0, 1);
    edit.SetSelection(1, 1, 0, 1);
    std::wstring text;
    edit.GetSelText(text);
    EXPECT_EQ(text, L"bc\nd");
    edit.SelectInLine(1, 1, 99);
    edit.GetSelText(text);
    EXPECT_EQ(text, L"ef");
    edit.ClearSelection();
    edit.ClearSelection();
    EXPECT_EQ(sink.events, std::vector<int>({21, 20}));
    edit.Type(L"x");
    EXPECT_EQ(sink.modified, 1);
    EXPECT_EQ(sink.events, std::vector<int>({21, 20, 1}));
    edit.SetNotification(nullptr);
}

TEST_F(EditModelTest, CharTextGivesTheCharacterOrTheLineEnding) {
    edit.SetText(L"ab\r\nc");
    std::wstring text;
    edit.GetCharText(0, 1, text);
    EXPECT_EQ(text, L"b");
    edit.GetCharText(0, 2, text);
    EXPECT_EQ(text, L"\r\n");
    edit.GetCharText(1, 1, text);
    EXPECT_EQ(text, L"");
    edit.GetCharText(5, 0, text);
    EXPECT_EQ(text, L"");
    EXPECT_FALSE(edit.GetLineText(2, text));
}

// Undo actions.

TEST_F(EditModelTest, TypingUndoesToTheStartAndRedoesToTheEnd) {
    edit.Type(L"abc");
    for (int i = 0; i < 3; ++i)
        edit.Undo();
    EXPECT_EQ(edit.Text(), L"");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 0));
    for (int i = 0; i < 3; ++i)
        edit.Redo();
    EXPECT_EQ(edit.Text(), L"abc");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 3));
}

TEST_F(EditModelTest, RemovedLineBreakComesBackWithItsKind) {
    edit.SetText(L"ab\ncd\nef");
    edit.SetCaretPos(0, 2);
    edit.Key(VK_DELETE);
    EXPECT_EQ(edit.Text(), L"abcd\nef");
    edit.Undo();
    std::wstring text;
    edit.GetText(text);
    EXPECT_EQ(text, L"ab\ncd\nef");
    EXPECT_EQ(edit.GetLine(0)->eol, kEolLf);
    EXPECT_EQ(edit.Caret(), std::make_pair(1, 0));
}

TEST_F(EditModelTest, ReplacingASelectionIsOneStep) {
    edit.SetText(L"abc");
    edit.SetSelection(0, 1, 0, 2);
    edit.Type(L"x");
    EXPECT_EQ(edit.Text(), L"axc");
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"abc");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 2));
    EXPECT_FALSE(edit.HasSelection());
    edit.Redo();
    EXPECT_EQ(edit.Text(), L"axc");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 2));
}

TEST_F(EditModelTest, UndoingAPasteRemovesExactlyThePastedLines) {
    edit.SetText(L"<>tail");
    edit.SetCaretPos(0, 1);
    clipboard.text = L"one\r\ntwo\nthree\rfour";
    edit.Paste();
    EXPECT_EQ(edit.GetLineCount(), 4);
    EXPECT_EQ(edit.Caret(), std::make_pair(3, 4));
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"<>tail");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 1));
}

TEST_F(EditModelTest, ActionAtAPositionThatIsGoneDoesNothing) {
    edit.SetText(L"a\nb\nc");
    CEditInsertAction insert(&edit, 2, 1, L"xyz");
    CEditDelAction removal(&edit, 1, 0, L"b");
    edit.SetTextNoUndo(L"q");
    insert.Undo();
    insert.Redo();
    removal.Redo();
    EXPECT_EQ(edit.Text(), L"q");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 0));
}

TEST_F(EditModelTest, BatchUndoesAsOneStep) {
    edit.SetText(L"abc");
    edit.GetUndoMgr().BeginBatch();
    edit.SetSelection(0, 0, 0, 1);
    edit.ReplaceSel(L"X");
    edit.SetSelection(0, 2, 0, 3);
    edit.ReplaceSel(L"Y\r\nZ");
    edit.GetUndoMgr().EndBatch();
    EXPECT_EQ(edit.Text(), L"XbY|Z");
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"abc");
    edit.Redo();
    EXPECT_EQ(edit.Text(), L"XbY|Z");
}

// Wide fonts and lines without height.

TEST_F(EditModelTest, WideCellsKeepTheirWidth) {
    CTestEditHost wide(CRect(0, 0, 2000, 100), L"Wide");
    wide.OnCreate();
    wide.Type(L"ab");
    EXPECT_EQ(wide.GetLine(0)->cells[0].width, 300);
    EXPECT_EQ(wide.GetLine(0)->width, 600);
    wide.MoveCaretToPoint(2 + 300 + 160, 5); // right half of b
    EXPECT_EQ(wide.GetCaretColumn(), 2);
}

TEST_F(EditModelTest, LineStepIsAtLeastOne) {
    edit.lineHeight = 0;
    edit.SetLineSpacing(0);
    EXPECT_EQ(edit.GetLineStep(), 1);
    edit.SetText(L"a\nb\nc");
    edit.MoveCaretToPoint(5, 4); // (4 - 2) / 1 = line 2
    EXPECT_EQ(edit.GetCaretLine(), 2);
    edit.UpdateScrollBar(false);
    edit.Key(VK_UP);
    EXPECT_EQ(edit.GetCaretLine(), 1);
}

} // namespace
