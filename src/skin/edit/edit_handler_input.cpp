// Editing: the primitives that change the lines, the undoable commands on them, typed characters, keys,
// the mouse, the clipboard and the context menu.

#include <windows.h>

#include <algorithm>
#include <cctype>

#include "base/encoding.h"
#include "base/win32/popup_menu.h"
#include "skin/edit/edit_clipboard.h"
#include "skin/edit/edit_handler.h"
#include "skin/edit/edit_undo.h"
#include "skin/skin_env.h"

namespace {

// Width stays 0 until LayoutLine measures the cell.
EditCharCell MakeCell(wchar_t ch) {
    EditCharCell cell;
    cell.text[0] = ch;
    return cell;
}

// Enter inserts this break whatever kind the neighbouring lines use.
const wchar_t kLineBreak[] = L"\r\n";

struct MenuRow {
    uint32_t id;
    const wchar_t* text;
};
const MenuRow kMenuRows[] = {
    {CEditHandler::kCmdUndo, L"&Undo"},   {CEditHandler::kCmdRedo, L"&Redo"},
    {CEditHandler::kCmdCut, L"Cu&t"},     {CEditHandler::kCmdCopy, L"&Copy"},
    {CEditHandler::kCmdPaste, L"&Paste"}, {CEditHandler::kCmdDelete, L"&Delete"},
};

} // namespace

std::wstring_view CEditHandler::InsertableText(std::wstring_view text) const {
    if (IsMultiLine())
        return text;
    // A break that is not found gives npos, the largest value, so the smaller result is the first
    // break, or the whole text when there is none. "ab\rcd\n" gives min(2, 5), hence "ab"; a text
    // starting with a break gives nothing.
    return text.substr(0, std::min(text.find(L'\r'), text.find(L'\n')));
}

// Primitives.

void CEditHandler::AppendText(int& line, std::wstring_view text, CRawGraph* canvas) {
    // The last line written is left unmeasured and unparsed, because callers may still add cells
    // to it; they must finish it themselves.
    EditLine* current = &Line(line);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch != L'\r' && ch != L'\n') {
            current->cells.push_back(MakeCell(ch));
            continue;
        }
        // CR LF is taken as one break, so "a\r\n\nb" makes three lines: "a" with CR LF, an empty
        // one with LF, and "b".
        if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            current->eol = kEolCrLf;
            ++i;
        } else {
            current->eol = ch == L'\r' ? kEolCr : kEolLf;
        }
        // Done before the index moves on, since the canvas and the parser work on the line just
        // ended.
        LayoutLine(canvas, line);
        ParseLine(line);
        m_lines.insert(m_lines.begin() + line + 1, CreateLine());
        // The pointer must move to the new line, or the following characters would go on to the
        // ended one.
        current = &Line(++line);
    }
}

// Puts the character in as one cell and never splits the line; breaks have to go through
// InsertText. OnChar filters CR and LF out before they could get here.
void CEditHandler::InsertCharAt(int line, int column, wchar_t ch) {
    if (!IsValidPos(line, column))
        return;
    std::vector<EditCharCell>& cells = Line(line).cells;
    cells.insert(cells.begin() + column, MakeCell(ch));
    ParseLine(line);
    Relayout(line);
}

void CEditHandler::InsertText(int line, int column, std::wstring_view text, int& endLine, int& endColumn) {
    // Callers pass the caret fields as endLine and endColumn. The start comes by value, so writing
    // the results does not disturb it.
    endLine = line;
    endColumn = column;
    if (!IsValidPos(line, column))
        return;
    text = InsertableText(text);
    CRawGraph* canvas = GetGraphics();
    EditLine* current = &Line(line);
    // The tail is set aside and put back after the new text. Inserting "x\r\ny" at column 2 of
    // "abcd" leaves "abx" and "ycd", with the end at column 1 of the second line.
    std::vector<EditCharCell> rest(current->cells.begin() + column, current->cells.end());
    current->cells.resize(size_t(column));
    // The original break belongs behind the tail, so it moves to the last line written; the first
    // line may have received a new one from the text.
    const int32_t kind = current->eol;
    AppendText(endLine, text, canvas);
    current = &Line(endLine);
    current->eol = kind;
    // Read before the tail is put back: the end lies between the inserted text and the tail.
    endColumn = int(current->cells.size());
    current->cells.insert(current->cells.end(), rest.begin(), rest.end());
    ParseLine(endLine);
    LayoutLine(canvas, endLine);
    ReleaseGraphics(canvas);
}

// The caller must know that a next line exists, and must parse and measure the joined line
// afterwards.
void CEditHandler::JoinNextLine(int line) {
    EditLine& l = Line(line);
    EditLine& next = Line(line + 1);
    l.cells.insert(l.cells.end(), next.cells.begin(), next.cells.end());
    // The break between the two lines is the one that disappears; the next line's own break now
    // ends the joined line.
    l.eol = next.eol;
    // Has to come before the erase, which destroys the line that next refers to.
    ForgetWidth(next);
    m_lines.erase(m_lines.begin() + line + 1);
}

void CEditHandler::DeleteCharAt(int line, int column) {
    if (!IsValidPos(line, column))
        return;
    std::vector<EditCharCell>& cells = Line(line).cells;
    // At the end of a line the character to delete is the break, removed whole even when it is CR
    // LF. At the end of the text nothing happens.
    if (column < int(cells.size()))
        cells.erase(cells.begin() + column);
    else if (line + 1 < GetLineCount())
        JoinNextLine(line);
    else
        return;
    ParseLine(line);
    Relayout(line);
}

// Each break counts as one character. From column 1 of "ab" and "cd", a count of 3 removes "b",
// the break and "c", leaving "ad".
void CEditHandler::DeleteChars(int line, int column, int count) {
    if (!IsValidPos(line, column))
        return;
    while (count >= 1) {
        std::vector<EditCharCell>& cells = Line(line).cells;
        if (column < int(cells.size())) {
            const int n = std::min(count, int(cells.size()) - column);
            cells.erase(cells.begin() + column, cells.begin() + column + n);
            count -= n;
        }
        if (count >= 1) {
            // A count reaching past the end of the text removes what there is and stops.
            if (line + 1 >= GetLineCount())
                break;
            JoinNextLine(line);
            --count;
        }
    }
    ParseLine(line);
    Relayout(line);
}

void CEditHandler::DeleteSelectionRange(int& startLine, int& startColumn) {
    if (!HasSelection()) {
        ClearSelection();
        return;
    }
    int endLine, endColumn;
    bool empty;
    // Gives the start back through the parameters, which is where callers put the replacement and
    // what they record.
    ClampedSelection(startLine, startColumn, endLine, endColumn, empty);
    if (!empty) {
        EditLine& first = Line(startLine);
        if (endLine == startLine) {
            first.cells.erase(first.cells.begin() + startColumn, first.cells.begin() + endColumn);
        } else {
            EditLine& last = Line(endLine);
            // The last line loses its selected head, the lines between go, the first loses its
            // selected tail, and the two remnants are joined. Selecting from column 1 of "abc" to
            // column 2 of "xyz" leaves "az".
            last.cells.erase(last.cells.begin(), last.cells.begin() + endColumn);
            // Only the lines between need this here: JoinNextLine does it for the last line and
            // Relayout updates the first.
            for (int gone = startLine + 1; gone < endLine; ++gone)
                ForgetWidth(Line(gone));
            m_lines.erase(m_lines.begin() + startLine + 1, m_lines.begin() + endLine);
            first.cells.resize(size_t(startColumn));
            // The erase has moved the last line directly below the first. The reference to the
            // first stays good, since the list holds pointers and the line itself does not move.
            JoinNextLine(startLine);
        }
        ParseLine(startLine);
        Relayout(startLine);
    }
    // The caret may have stood in the removed text, so it goes to where the text was.
    MoveCaretTo(startLine, startColumn);
    ClearSelection();
}

void CEditHandler::ResetContent() {
    m_leftMargin = 2;
    m_topMargin = 2;
    m_caretX = m_caretY = m_caretLine = m_caretColumn = m_preferredX = 0;
    m_topLine = m_horzOffset = 0;
    // Set without a report; m_selReported stays as it was, so that the ClearSelection in
    // SetTextNoUndo can still tell the listener.
    m_selAnchorLine = -1;
    m_lines.clear();
    // Put back at once, since the caret and the clamping need at least one line.
    m_lines.push_back(CreateLine());
    m_widest = -1;
}

bool CEditHandler::SetTextNoUndo(std::wstring_view text) {
    ResetContent();
    ClearSelection();
    m_caretLine = m_caretColumn = 0;
    CRawGraph* canvas = GetGraphics();
    int line = 0;
    AppendText(line, text, canvas);
    // AppendText has finished only the lines that ended in a break; the last one is parsed and
    // measured here.
    ParseLine(line);
    LayoutLine(canvas, line);
    ReleaseGraphics(canvas);
    return true;
}

bool CEditHandler::SetText(std::wstring_view text) {
    // The recorded steps refer to positions in the text that is about to be replaced.
    ResetUndo();
    SetTextNoUndo(text);
    UpdateBothBars();
    return true;
}

// Commands.

bool CEditHandler::TakeSelectionForReplace(std::wstring& removed, int& startLine, int& startColumn) {
    // On false, startLine and startColumn are left untouched, so a caller can preset them with the
    // caret position. On true the text is already gone but nothing has been recorded yet: the
    // caller adds the action that fits, a deletion or a replacement.
    removed.clear();
    if (!HasSelection())
        return false;
    int line, column, endLine, endColumn;
    bool empty;
    ClampedSelection(line, column, endLine, endColumn, empty);
    if (empty) {
        // Nothing is selected: the caret is where the text goes.
        ClearSelection();
        return false;
    }
    // Copied before the deletion, which also clears the selection that GetSelText reads.
    GetSelText(removed);
    DeleteSelectionRange(startLine, startColumn);
    return true;
}

void CEditHandler::Delete() {
    if (IsReadOnly())
        return;
    CEditCaretSnapshot snapshot(this);
    std::wstring text;
    int line, column;
    if (TakeSelectionForReplace(text, line, column)) {
        m_undo.AddAction(std::make_unique<CEditDelAction>(this, line, column, text));
    } else {
        // Read before the deletion destroys it. At the end of the text it is empty, and nothing is
        // recorded.
        GetCharText(m_caretLine, m_caretColumn, text);
        if (!text.empty()) {
            m_undo.AddAction(std::make_unique<CEditDelAction>(this, m_caretLine, m_caretColumn, text));
            DeleteCharAt(m_caretLine, m_caretColumn);
        }
    }
    UpdateBothBars();
    ScrollToCaret();
    // Deleting within a line changes neither the view nor the caret line, so the snapshot alone
    // would not see a reason to repaint.
    snapshot.Force();
    snapshot.NotifyIfChanged();
}

void CEditHandler::DeleteSelection() {
    CEditCaretSnapshot snapshot(this);
    std::wstring text;
    int line, column;
    if (TakeSelectionForReplace(text, line, column)) {
        m_undo.AddAction(std::make_unique<CEditDelAction>(this, line, column, text));
        // Within a batch these are skipped, so a series of deletions does not update the view at
        // each step.
        if (!InBatch()) {
            UpdateBothBars();
            ScrollToCaret();
        }
    }
    snapshot.NotifyIfChanged();
}

void CEditHandler::Cut() {
    if (IsReadOnly())
        return;
    CEditCaretSnapshot snapshot(this);
    std::wstring text;
    GetSelText(text);
    int line, column;
    // Without selected text the clipboard keeps its contents.
    if (!text.empty()) {
        GetEditClipboard().SetText(text);
        // Cannot return false here: the text was not empty, so neither was the selection, and line
        // and column are set.
        TakeSelectionForReplace(text, line, column);
        m_undo.AddAction(std::make_unique<CEditDelAction>(this, line, column, text));
        ScrollToCaret();
    }
    snapshot.NotifyIfChanged();
}

void CEditHandler::Copy() {
    std::wstring text;
    GetSelText(text);
    // An empty selection must not wipe what the clipboard holds.
    if (!text.empty())
        GetEditClipboard().SetText(text);
}

void CEditHandler::Paste() {
    if (IsReadOnly())
        return;
    CEditCaretSnapshot snapshot(this);
    std::wstring clip;
    GetEditClipboard().GetText(clip);
    // What a single-line editor cannot take is neither inserted nor recorded.
    const std::wstring text(InsertableText(clip));
    // With nothing to insert, the selection stays in place instead of being deleted.
    if (!text.empty()) {
        std::wstring removed;
        // Preset for the case without a selection, where TakeSelectionForReplace leaves them
        // alone.
        int line = m_caretLine, column = m_caretColumn;
        if (TakeSelectionForReplace(removed, line, column))
            m_undo.AddAction(std::make_unique<CEditRepAction>(this, line, column, removed, text));
        else
            m_undo.AddAction(std::make_unique<CEditInsertAction>(this, line, column, text));
        // Writes the end of the inserted text straight into the caret.
        InsertText(line, column, text, m_caretLine, m_caretColumn);
        UpdateBothBars();
        snapshot.Force();
    }
    ScrollToCaret();
    snapshot.NotifyIfChanged();
}

void CEditHandler::ReplaceSel(std::wstring_view newText) {
    if (!HasSelection())
        return;
    CEditCaretSnapshot snapshot(this);
    const std::wstring text(InsertableText(newText));
    // An empty selection still says where the text goes.
    int line, column, endLine, endColumn;
    bool empty;
    ClampedSelection(line, column, endLine, endColumn, empty);
    std::wstring removed;
    // The result is not needed: with an empty selection, line and column keep the values found
    // above, and removed stays empty.
    TakeSelectionForReplace(removed, line, column);
    // An empty replacement of selected text is still recorded, as it deletes. Only when both are
    // empty does nothing change but the caret.
    if (!removed.empty() || !text.empty()) {
        m_undo.AddAction(std::make_unique<CEditRepAction>(this, line, column, removed, text));
        InsertText(line, column, text, m_caretLine, m_caretColumn);
    } else {
        MoveCaretTo(line, column);
    }
    if (!InBatch()) {
        UpdateBothBars();
        ScrollToCaret();
    }
    snapshot.NotifyIfChanged();
}

bool CEditHandler::ReplayHistory(bool redo) {
    // Checked first, so that the selection survives when there is nothing to replay.
    if (!(redo ? m_undo.CanRedo() : m_undo.CanUndo()))
        return false;
    // What was selected may not exist after the replay.
    ClearSelection();
    if (redo)
        m_undo.Redo();
    else
        m_undo.Undo();
    return true;
}

void CEditHandler::HistoryCommand(bool redo) {
    if (IsReadOnly())
        return;
    CEditCaretSnapshot snapshot(this);
    // A replay may change text without moving the view or the caret to another line, so the
    // repaint is forced, but only if something was replayed.
    if (ReplayHistory(redo))
        snapshot.Force();
    ScrollToCaret();
    snapshot.NotifyIfChanged();
}

// Input.

void CEditHandler::InsertTypedChar(wchar_t ch) {
    std::wstring removed;
    int line, column;
    if (TakeSelectionForReplace(removed, line, column)) {
        // Typing over a selection is one replacement, undone in one step.
        m_undo.AddAction(std::make_unique<CEditRepAction>(this, line, column, removed, ch));
    } else {
        line = m_caretLine;
        column = m_caretColumn;
        m_undo.AddAction(std::make_unique<CEditInsertAction>(this, line, column, ch));
    }
    InsertCharAt(line, column, ch);
    // The caret is first set to where the character went, then moved over it. After a removal that
    // is the start of the old selection.
    MoveCaretTo(line, column);
    NextCharPos(m_caretLine, m_caretColumn);
}

void CEditHandler::OnChar(uint32_t code) {
    // Drops control characters except the tab. Backspace and Enter also arrive as characters, but
    // OnKeyDown has already handled them.
    auto ignored = [](uint32_t c) { return c < 128 && c != 9 && !std::isprint(int(c)); };
    wchar_t ch = 0;
    if (m_byteInput) {
        // In byte input a double-byte character arrives in two calls, and the first byte waits in
        // m_leadByte. This test comes before the others because the second byte can itself look
        // like a plain character or another lead byte.
        if (m_leadBytePending) {
            m_leadBytePending = false;
            m_trailByte = uint8_t(code);
            const char bytes[2] = {char(m_leadByte), char(m_trailByte)};
            wchar_t wide[2] = {};
            // A pair that cannot be converted is dropped whole; the pending mark is already
            // cleared, so the next byte starts afresh.
            if (MultiByteToWideEnc(bytes, 2, wide, 2, kEncodingSystem) < 1)
                return;
            ch = wide[0];
        } else if (ignored(code)) {
            return;
        } else if (code < 256 && IsDBCSLeadByte(BYTE(code))) {
            m_leadByte = uint8_t(code);
            m_leadBytePending = true;
            return;
        } else {
            ch = wchar_t(code);
        }
    } else {
        if (ignored(code))
            return;
        ch = wchar_t(code);
    }
    CEditCaretSnapshot snapshot(this);
    InsertTypedChar(ch);
    // A typed character usually leaves view and caret line as they were, so the repaint has to be
    // asked for.
    snapshot.Force();
    UpdateScrollBar(true);
    ScrollToCaret();
    snapshot.NotifyIfChanged();
}

void CEditHandler::OnKeyDown(uint32_t key, uint32_t) {
    ISkinEnv& env = GetSkinEnv();
    // AltGr arrives as Ctrl and Alt together: no Ctrl shortcut while Alt is down.
    const bool ctrl = env.IsKeyDown(VK_CONTROL) && !env.IsKeyDown(VK_MENU);
    const bool shift = env.IsKeyDown(VK_SHIFT);
    // Each key either edits or moves the caret in the switch; the shared part below it then
    // adjusts the selection, scrolls and repaints. The values saved here are the state before the
    // key, which the switch overwrites.
    CEditCaretSnapshot snapshot(this);
    // Up, Down and the page keys put this back after scrolling, so that a run of vertical moves
    // keeps aiming at the same x even across shorter lines.
    const int savedPreferredX = m_preferredX;
    const bool hadSelection = HasSelection();
    const int fromLine = m_caretLine, fromColumn = m_caretColumn;
    bool moved = false, scroll = false, restoreX = false;
    const int step = GetLineStep();

    switch (key) {
    case VK_BACK:
        if (!IsReadOnly()) {
            std::wstring text;
            int line, column;
            if (TakeSelectionForReplace(text, line, column)) {
                m_undo.AddAction(std::make_unique<CEditDelAction>(this, line, column, text));
            } else if (m_caretLine > 0 || m_caretColumn > 0) {
                // Backspace is a step back followed by a forward deletion. At column 0 the step
                // lands on the end of the line above, so the deleted text is its break and the
                // lines join.
                PrevCharPos(m_caretLine, m_caretColumn);
                GetCharText(m_caretLine, m_caretColumn, text);
                m_undo.AddAction(std::make_unique<CEditDelAction>(this, m_caretLine, m_caretColumn, text));
                DeleteCharAt(m_caretLine, m_caretColumn);
            }
            UpdateBothBars();
            snapshot.Force();
        }
        scroll = true;
        break;
    case VK_RETURN:
        if (!IsMultiLine()) {
            if (m_notify)
                m_notify->OnReturnKey(ctrl ? 1 : shift ? 2 : 0);
        } else if (!IsReadOnly()) {
            std::wstring removed;
            int line = m_caretLine, column = m_caretColumn;
            if (TakeSelectionForReplace(removed, line, column)) {
                m_undo.AddAction(std::make_unique<CEditRepAction>(this, line, column, removed, kLineBreak));
            } else {
                line = m_caretLine;
                column = m_caretColumn;
                m_undo.AddAction(std::make_unique<CEditInsertAction>(this, line, column, kLineBreak));
            }
            // Splits the line at the position; the caret ends at column 0 of the new line.
            InsertText(line, column, kLineBreak, m_caretLine, m_caretColumn);
            UpdateBothBars();
            snapshot.Force();
        }
        scroll = true;
        break;
    case VK_PRIOR:
        if (m_caretLine > 0 && m_vScrollBar && m_vScrollBar->IsScrollable()) {
            const int page = m_vScrollBar->GetPageSize();
            // With a page of 10, caret and top line both go up by 9 lines, so the caret keeps its
            // place in the view and one line stays visible from the page before. The caret goes
            // first, while its y still matches the old top line.
            MoveCaretToPoint(m_preferredX, m_caretY - (page - 1) * step);
            m_topLine = std::max(0, m_topLine + 1 - page);
        }
        moved = restoreX = true;
        break;
    case VK_NEXT:
        if (m_vScrollBar && m_vScrollBar->IsScrollable()) {
            const int page = m_vScrollBar->GetPageSize();
            MoveCaretToPoint(m_preferredX, m_caretY + (page - 1) * step);
            // Mirrors the step of Page Up, stopping at the bar's last position instead of 0.
            m_topLine = std::min(m_topLine + page - 1, m_vScrollBar->GetMaxPos());
        }
        moved = restoreX = true;
        break;
    case VK_END:
        // With Ctrl the line changes first, so that the column is taken from the last line.
        if (ctrl)
            m_caretLine = GetLineCount() - 1;
        m_caretColumn = GetLineLength(m_caretLine);
        moved = true;
        break;
    case VK_HOME:
        if (ctrl)
            m_caretLine = m_caretColumn = 0;
        else
            m_caretColumn = std::clamp(GetHomeColumn(), 0, GetLineLength(m_caretLine));
        moved = true;
        break;
    case VK_LEFT:
        if (ctrl)
            PrevWordPos(m_caretLine, m_caretColumn);
        else
            PrevCharPos(m_caretLine, m_caretColumn);
        moved = true;
        break;
    case VK_UP:
        // On the first line the caret stays, but the key still counts as a move: without Shift it
        // clears the selection.
        if (m_caretLine > 0)
            MoveCaretToPoint(m_preferredX, m_caretY - step);
        moved = restoreX = true;
        break;
    case VK_RIGHT:
        if (ctrl)
            NextWordPos(m_caretLine, m_caretColumn);
        else
            NextCharPos(m_caretLine, m_caretColumn);
        moved = true;
        break;
    case VK_DOWN:
        if (m_caretLine + 1 < GetLineCount())
            MoveCaretToPoint(m_preferredX, m_caretY + step);
        moved = restoreX = true;
        break;
    case VK_INSERT:
        if (shift)
            Paste();
        break;
    case VK_DELETE:
        if (IsReadOnly())
            break;
        if (shift) {
            // Cut and Delete use a snapshot of their own, so nothing is forced on the outer one.
            Cut();
        } else {
            Delete();
            scroll = true;
        }
        break;
    case 'A':
        if (ctrl) {
            // The caret stays, and no has-selection report goes out.
            m_selAnchorLine = m_selAnchorCol = 0;
            m_selEndLine = GetLineCount() - 1;
            m_selEndCol = GetLineLength(m_selEndLine);
            scroll = true;
        }
        break;
    case 'C':
        if (ctrl)
            Copy();
        break;
    case 'V':
        if (ctrl)
            Paste();
        break;
    case 'X':
        if (ctrl)
            Cut();
        break;
    case 'Y':
    case 'Z':
        if (ctrl) {
            // The history is replayed even in a read-only editor.
            if (ReplayHistory(key == 'Y' || shift))
                snapshot.Force();
            scroll = true;
        }
        break;
    default: break;
    }

    if (moved) {
        if (shift) {
            // A new selection is anchored where the caret stood before the key; an existing one
            // keeps its anchor and only its end follows. From column 3, Shift+Right twice gives 3
            // to 4, then 3 to 5.
            if (!hadSelection) {
                m_selAnchorLine = fromLine;
                m_selAnchorCol = fromColumn;
            }
            m_selEndLine = m_caretLine;
            m_selEndCol = m_caretColumn;
            UpdateSelectionFlag();
        } else {
            ClearSelection();
        }
        scroll = true;
    }
    if (scroll) {
        ScrollToCaret();
        if (restoreX)
            m_preferredX = savedPreferredX;
    }
    snapshot.NotifyIfChanged();
}

// Finds the word's start by stepping back from the caret, then its end by stepping forward from
// that start. In "foo bar" a caret at column 5 selects 4 to 7; at column 1 it selects 0 to 4,
// taking the space after the word along. The caret goes to the end of the selection.
void CEditHandler::SelectWordAtPoint(int x, int y) {
    MoveCaretToPoint(x, y);
    m_selAnchorLine = m_caretLine;
    m_selAnchorCol = m_caretColumn;
    PrevWordPos(m_selAnchorLine, m_selAnchorCol);
    m_selEndLine = m_selAnchorLine;
    m_selEndCol = m_selAnchorCol;
    NextWordPos(m_selEndLine, m_selEndCol);
    m_caretLine = m_selEndLine;
    m_caretColumn = m_selEndCol;
    UpdateSelectionFlag();
    ScrollToCaret();
}

bool CEditHandler::OnLButtonDown(uint32_t keys, int x, int y) {
    CEditCaretSnapshot snapshot(this);
    m_mouseSelecting = false;
    SetFocus();
    if (keys & MK_CONTROL) {
        SelectWordAtPoint(x, y);
    } else {
        const bool shift = (keys & MK_SHIFT) != 0;
        // The anchor must be taken before MoveCaretToPoint overwrites the old caret position. With
        // a selection present its anchor is kept, so Shift and a click extend it.
        if (shift && !HasSelection()) {
            m_selAnchorLine = m_caretLine;
            m_selAnchorCol = m_caretColumn;
        }
        // Keeps mouse messages coming while a drag leaves the window; OnLButtonUp gives the
        // capture back.
        SetCapture();
        MoveCaretToPoint(x, y);
        ScrollToCaret();
        if (shift) {
            m_selEndLine = m_caretLine;
            m_selEndCol = m_caretColumn;
            UpdateSelectionFlag();
        } else if (HasSelection()) {
            ClearSelection();
        }
    }
    snapshot.NotifyIfChanged();
    return true;
}

bool CEditHandler::OnLButtonDblClk(uint32_t, int x, int y) {
    CEditCaretSnapshot snapshot(this);
    m_mouseSelecting = false;
    SetFocus();
    SelectWordAtPoint(x, y);
    snapshot.NotifyIfChanged();
    return true;
}

bool CEditHandler::OnMouseMove(uint32_t keys, int x, int y) {
    if (!(keys & MK_LBUTTON))
        return true;
    CEditCaretSnapshot snapshot(this);
    // The first move after a press takes the other branch: it anchors the selection at the caret
    // the press has placed and sets m_mouseSelecting. Later moves come here and only carry the end
    // along. With Shift held, an anchor that already exists is kept from the first move on.
    if ((keys & MK_SHIFT) || m_mouseSelecting) {
        if (!HasSelection()) {
            m_selAnchorLine = m_caretLine;
            m_selAnchorCol = m_caretColumn;
        }
    } else {
        m_selAnchorLine = m_caretLine;
        m_selAnchorCol = m_caretColumn;
        m_mouseSelecting = true;
    }
    MoveCaretToPoint(x, y);
    m_selEndLine = m_caretLine;
    m_selEndCol = m_caretColumn;
    ScrollToCaret();
    ShowCaret(true);
    snapshot.NotifyIfChanged();
    return true;
}

bool CEditHandler::OnLButtonUp(uint32_t, int, int) {
    CEditCaretSnapshot snapshot(this);
    ReleaseCapture();
    m_mouseSelecting = false;
    // A press with a slight move leaves a selection without extent, which HasSelection would still
    // count, so it is dropped.
    if (HasSelection() && m_selAnchorLine == m_selEndLine && m_selAnchorCol == m_selEndCol)
        m_selAnchorLine = -1;
    // Moves during the drag send no report; the listener learns of the selection here.
    UpdateSelectionFlag();
    snapshot.NotifyIfChanged();
    return true;
}

bool CEditHandler::OnRButtonUp(uint32_t, int, int) {
    // The message's own coordinates are ignored in favour of the cursor position. The
    // UpdateContextMenu here uses neither and only sets item states; the point is of use to an
    // override.
    const CPoint point = GetSkinEnv().GetCursorPos();
    UpdateContextMenu(point.x, point.y);
    return true;
}

// The menu object exists from the constructor on, but gets its popup and items here, when OnCreate
// runs.
void CEditHandler::InitContextMenu() {
    m_menu->CreatePopup();
    for (const MenuRow& row : kMenuRows) {
        m_menu->AppendItem(row.id, row.text);
        if (row.id == kCmdRedo)
            m_menu->AppendSeparator();
    }
    // Comes last, as it works on the items already added.
    TranslateMenu(*m_menu);
}

// Sets the states that depend on selection and history. Paste and Delete are not touched and keep
// the state they have.
void CEditHandler::UpdateContextMenu(int, int) {
    m_menu->EnableItem(kCmdCut, HasSelection());
    m_menu->EnableItem(kCmdCopy, HasSelection());
    m_menu->EnableItem(kCmdUndo, m_undo.CanUndo());
    m_menu->EnableItem(kCmdRedo, m_undo.CanRedo());
}

void CEditHandler::OnMenuCommand(uint32_t id, uint32_t) {
    // Runs the same commands as the keys do, with their own checks, such as the one for read-only
    // in Cut and Paste. An id outside these six is ignored.
    switch (id) {
    case kCmdUndo: Undo(); break;
    case kCmdRedo: Redo(); break;
    case kCmdCut: Cut(); break;
    case kCmdCopy: Copy(); break;
    case kCmdPaste: Paste(); break;
    case kCmdDelete: Delete(); break;
    default: break;
    }
}
