#include <gtest/gtest.h>

#include <random>

#include "base/win32/popup_menu.h"
#include "skin/edit/edit_test_support.h"

namespace {

class EditInputTest : public EditTest {
protected:
    EditInputTest() {
        edit.OnCreate();
        edit.CalcCharWidth();
    }
    CTestEditHost edit;
};

// The editor's text as units: one per character, one per line break of any kind (the editor counts a
// break as one position).
struct TextModel {
    std::vector<std::wstring> units;

    static std::vector<std::wstring> Split(const std::wstring& text) {
        std::vector<std::wstring> out;
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
                out.push_back(text.substr(i++, 2));
            else
                out.push_back(std::wstring(1, text[i]));
        }
        return out;
    }
    std::wstring Text() const {
        std::wstring text;
        for (const std::wstring& unit : units)
            text += unit;
        return text;
    }
    std::pair<int, int> Pos(size_t index) const {
        int line = 0, column = 0;
        for (size_t i = 0; i < index; ++i) {
            if (units[i] == L"\r\n" || units[i] == L"\r" || units[i] == L"\n") {
                ++line;
                column = 0;
            } else {
                ++column;
            }
        }
        return {line, column};
    }
};

// Typing, Enter, Backspace, Delete and pasting, over selections too (empty ones among them), with undo
// and redo in between, agree with a plain model; then the whole history undoes to the start and redoes
// to the end.
TEST_F(EditInputTest, RandomEditsAgreeWithAPlainModel) {
    for (unsigned seed : {1u, 7u, 2024u}) {
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return size_t(rng() % n); };
        const wchar_t* pastes[] = {L"x", L"one\r\ntwo", L"a\rb\nc", L"\r\n", L"tab\there", L"\n\n"};
        const std::wstring start = L"first line\r\nsecond\nthird\rlast";
        edit.SetText(start);
        TextModel model{TextModel::Split(start)};
        std::vector<std::vector<std::wstring>> history{model.units};
        size_t at = 0;
        size_t caret = 0;
        edit.SetCaretPos(0, 0);
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            size_t selStart = caret, selEnd = caret;
            const int op = int(pick(10));
            if (op == 0) {
                caret = pick(model.units.size() + 1);
                const auto [line, column] = model.Pos(caret);
                edit.ClearSelection();
                edit.SetCaretPos(line, column);
                continue;
            }
            if (op == 1 && at > 0) {
                edit.Key('Z', true);
                model.units = history[--at];
            } else if (op == 2 && at + 1 < history.size()) {
                edit.Key('Y', true);
                model.units = history[++at];
            }
            if (op <= 2) {
                // The caret after a replay is not what is checked here.
                caret = 0;
                edit.SetCaretPos(0, 0);
                std::wstring text;
                edit.GetText(text);
                ASSERT_EQ(text, model.Text());
                continue;
            }
            if (pick(3) == 0) {
                // A selection, empty at times; the caret stays where it is.
                const size_t a = pick(model.units.size() + 1),
                             b = pick(4) == 0 ? a : pick(model.units.size() + 1);
                const auto [al, ac] = model.Pos(a);
                const auto [bl, bc] = model.Pos(b);
                edit.SetSelection(al, ac, bl, bc);
                if (a != b) {
                    selStart = std::min(a, b);
                    selEnd = std::max(a, b);
                }
            }
            std::vector<std::wstring> insert;
            bool changed = selStart != selEnd;
            size_t from = selStart != selEnd ? selStart : caret;
            size_t to = selStart != selEnd ? selEnd : caret;
            switch (op) {
            case 3:
            case 4: {
                const wchar_t ch = L"abc xyz\t"[pick(8)];
                edit.OnChar(ch);
                insert = {std::wstring(1, ch)};
                break;
            }
            case 5:
                edit.Key(VK_RETURN);
                insert = {L"\r\n"};
                break;
            case 6:
                edit.Key(VK_BACK);
                if (selStart == selEnd && caret > 0)
                    from = caret - 1;
                break;
            case 7:
                edit.Key(VK_DELETE);
                if (selStart == selEnd && caret < model.units.size())
                    to = caret + 1;
                break;
            default: {
                clipboard.text = pastes[pick(std::size(pastes))];
                edit.Key('V', true);
                insert = TextModel::Split(clipboard.text);
                break;
            }
            }
            changed = changed || from != to || !insert.empty();
            model.units.erase(model.units.begin() + from, model.units.begin() + to);
            model.units.insert(model.units.begin() + from, insert.begin(), insert.end());
            caret = from + insert.size();
            if (changed) {
                history.resize(++at);
                history.push_back(model.units);
            }
            std::wstring text;
            edit.GetText(text);
            ASSERT_EQ(text, model.Text());
            ASSERT_EQ(edit.Caret(), model.Pos(caret));
            ASSERT_FALSE(edit.HasSelection());
        }
        std::wstring text;
        while (edit.GetUndoMgr().CanUndo())
            edit.Undo();
        edit.GetText(text);
        EXPECT_EQ(text, TextModel{history.front()}.Text());
        while (edit.GetUndoMgr().CanRedo())
            edit.Redo();
        edit.GetText(text);
        EXPECT_EQ(text, TextModel{history.back()}.Text());
    }
}

TEST_F(EditInputTest, EmptySelectionCountsAsNone) {
    edit.SetText(L"abcd");
    edit.SetCaretPos(0, 3);
    edit.SetSelection(0, 1, 0, 1);
    edit.Type(L"x");
    EXPECT_EQ(edit.Text(), L"abcxd");
    edit.SetSelection(0, 0, 0, 0);
    edit.Key(VK_BACK);
    EXPECT_EQ(edit.Text(), L"abcd");
    edit.SetSelection(0, 0, 0, 0);
    clipboard.text = L"yz";
    edit.Paste();
    EXPECT_EQ(edit.Text(), L"abcyzd");
    edit.Undo();
    edit.Undo();
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"abcd");
    // Replacing an empty selection is inserting at it: the caller selected the place.
    edit.SetSelection(0, 1, 0, 1);
    edit.ReplaceSel(L"--");
    EXPECT_EQ(edit.Text(), L"a--bcd");
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"abcd");
}

TEST_F(EditInputTest, SingleLinePasteRecordsWhatItInserted) {
    edit.SetFlags(0);
    edit.SetText(L"abcd");
    edit.SetCaretPos(0, 2);
    clipboard.text = L"x\r\ny";
    edit.Paste();
    EXPECT_EQ(edit.Text(), L"abxcd");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 3));
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"abcd");
    clipboard.text = L"\nonly after the break";
    edit.Paste();
    EXPECT_EQ(edit.Text(), L"abcd");
    EXPECT_FALSE(edit.GetUndoMgr().CanUndo());
}

TEST_F(EditInputTest, AltGrIsNoCtrlShortcut) {
    edit.SetText(L"abc");
    edit.SetCaretPos(0, 3);
    edit.Key('A', true, false, true); // AltGr+A: Ctrl and Alt
    EXPECT_FALSE(edit.HasSelection());
    edit.OnChar(L'\u00e6');
    EXPECT_EQ(edit.Text(), L"abc\u00e6");
    edit.Key('Z', true, false, true);
    EXPECT_EQ(edit.Text(), L"abc\u00e6");
    edit.Key('A', true);
    EXPECT_TRUE(edit.HasSelection());
}

TEST_F(EditInputTest, BackspaceAndDeleteAtTheEdges) {
    edit.SetText(L"ab\ncd");
    edit.Key(VK_BACK);
    EXPECT_FALSE(edit.GetUndoMgr().CanUndo());
    edit.SetCaretPos(1, 0);
    edit.Key(VK_BACK);
    EXPECT_EQ(edit.Text(), L"abcd");
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 2));
    edit.Undo();
    std::wstring text;
    edit.GetText(text);
    EXPECT_EQ(text, L"ab\ncd");
    edit.SetText(L"a\r\nb\r\nc");
    edit.SetCaretPos(1, 1);
    edit.Key(VK_DELETE);
    edit.GetText(text);
    EXPECT_EQ(text, L"a\r\nbc");
    EXPECT_EQ(edit.GetLine(1)->eol, kEolNone);
    edit.SetCaretPos(1, 2);
    edit.Key(VK_DELETE); // end of the text
    EXPECT_EQ(edit.GetUndoMgr().CanUndo(), true);
    edit.Undo();
    edit.GetText(text);
    EXPECT_EQ(text, L"a\r\nb\r\nc");
}

TEST_F(EditInputTest, PastedBreaksKeepTheirKind) {
    clipboard.text = L"a\rb";
    edit.Paste();
    EXPECT_EQ(edit.GetLine(0)->eol, kEolCr);
    edit.SetText(L"");
    clipboard.text = L"a\r\nb";
    edit.Paste();
    EXPECT_EQ(edit.GetLine(0)->eol, kEolCrLf);
    EXPECT_EQ(edit.GetLine(1)->eol, kEolNone);
    edit.Key(VK_RETURN);
    edit.Undo();
    std::wstring text;
    edit.GetText(text);
    EXPECT_EQ(text, L"a\r\nb");
}

TEST_F(EditInputTest, CutCopyAndDeleteOfASelection) {
    edit.SetText(L"one\ntwo");
    edit.SetSelection(0, 1, 1, 1);
    edit.Key('C', true);
    EXPECT_EQ(clipboard.text, L"ne\nt");
    edit.Key('X', true);
    EXPECT_EQ(edit.Text(), L"owo");
    EXPECT_FALSE(edit.HasSelection());
    edit.SetFlags(CEditHandler::kMultiLine | CEditHandler::kReadOnly);
    edit.SetSelection(0, 0, 0, 1);
    edit.Key(VK_DELETE);
    edit.Key('X', true);
    edit.Type(L"q"); // typed characters do not ask
    EXPECT_EQ(edit.Text(), L"qwo");
    edit.Key('Z', true);
    edit.Key('Z', true);
    EXPECT_EQ(edit.Text(), L"one\ntwo");
    edit.Key('Z', true, true);
    EXPECT_EQ(edit.Text(), L"owo");
    edit.Key('Y', true);
    EXPECT_EQ(edit.Text(), L"qwo");
}

TEST_F(EditInputTest, ShiftMovesSelectAndPlainMovesClear) {
    edit.SetText(L"abcdef\nabcdef");
    edit.SetCaretPos(0, 3);
    edit.Key(VK_DOWN, false, true);
    int sl, sc, el, ec;
    bool empty;
    edit.GetSelection(sl, sc, el, ec, empty);
    EXPECT_EQ(std::vector<int>({sl, sc, el, ec}), std::vector<int>({0, 3, 1, 3}));
    edit.Key(VK_LEFT, false, true);
    edit.GetSelection(sl, sc, el, ec, empty);
    EXPECT_EQ(std::vector<int>({sl, sc, el, ec}), std::vector<int>({0, 3, 1, 2}));
    edit.Key(VK_UP);
    EXPECT_FALSE(edit.HasSelection());
    edit.Key(VK_END, true);
    EXPECT_EQ(edit.Caret(), std::make_pair(1, 6));
    edit.Key(VK_HOME);
    EXPECT_EQ(edit.Caret(), std::make_pair(1, 0));
    edit.Key(VK_RIGHT, true);
    EXPECT_EQ(edit.Caret(), std::make_pair(1, 6));
}

TEST_F(EditInputTest, EnterInASingleLineEditorOnlyNotifies) {
    struct Sink : IEditNotification {
        void OnEditStateChanged(int, bool) override {}
        void OnTextModified() override {}
        void OnReturnKey(int modifier) override { keys.push_back(modifier); }
        std::vector<int> keys;
    } sink;
    edit.SetFlags(0);
    edit.Key(VK_RETURN);
    edit.SetNotification(&sink);
    edit.Key(VK_RETURN);
    edit.Key(VK_RETURN, true);
    edit.Key(VK_RETURN, false, true);
    EXPECT_EQ(sink.keys, std::vector<int>({0, 1, 2}));
    EXPECT_EQ(edit.GetLineCount(), 1);
    edit.SetNotification(nullptr);
}

TEST_F(EditInputTest, MouseClicksDragsAndWords) {
    edit.SetText(L"alpha beta\ngamma");
    // Cells start at x = 2 and are 10 wide: x = 6 is the left half of a, x = 8 the right half.
    edit.OnLButtonDown(0, 6, 5);
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 0));
    edit.OnLButtonDown(0, 8, 5);
    EXPECT_EQ(edit.Caret(), std::make_pair(0, 1));
    edit.OnMouseMove(MK_LBUTTON, 38, 5);
    edit.OnMouseMove(MK_LBUTTON, 45, 5 + 14);
    std::wstring text;
    edit.GetSelText(text);
    EXPECT_EQ(text, L"lpha beta\ngamm");
    edit.OnLButtonUp(0, 45, 19);
    EXPECT_TRUE(edit.HasSelection());
    edit.OnLButtonDown(0, 20, 5);
    edit.OnLButtonUp(0, 20, 5);
    EXPECT_FALSE(edit.HasSelection());
    edit.OnLButtonDown(MK_CONTROL, 75, 5); // in "beta"
    edit.GetSelText(text);
    EXPECT_EQ(text, L"beta");
    edit.OnLButtonDblClk(0, 25, 5);
    edit.GetSelText(text);
    EXPECT_EQ(text, L"alpha ");
    EXPECT_GE(edit.focusCalls, 3);
}

TEST_F(EditInputTest, ContextMenuFollowsTheState) {
    auto enabled = [&](UINT id) {
        return !(GetMenuState(edit.GetContextMenu()->GetMenu(), id, MF_BYCOMMAND) & MF_GRAYED);
    };
    edit.UpdateContextMenu(0, 0);
    EXPECT_FALSE(enabled(CEditHandler::kCmdUndo));
    EXPECT_FALSE(enabled(CEditHandler::kCmdCut));
    edit.Type(L"ab");
    edit.SetSelection(0, 0, 0, 1);
    edit.UpdateContextMenu(0, 0);
    EXPECT_TRUE(enabled(CEditHandler::kCmdUndo));
    EXPECT_TRUE(enabled(CEditHandler::kCmdCopy));
    EXPECT_FALSE(enabled(CEditHandler::kCmdRedo));
    EXPECT_EQ(GetMenuItemCount(edit.GetContextMenu()->GetMenu()), 7);
    edit.OnMenuCommand(CEditHandler::kCmdCut, 0);
    EXPECT_EQ(edit.Text(), L"b");
    edit.OnMenuCommand(CEditHandler::kCmdUndo, 0);
    EXPECT_EQ(edit.Text(), L"ab");
    edit.OnMenuCommand(999, 0);
}

} // namespace
