/*
 * Keeps the lines of an editor and answers questions about them: which positions exist, what is
 * selected, how wide a line is and what text it holds. A position is a line and a column, and a
 * column equal to the line's length stands for its end or its break. The selection is stored
 * unordered as anchor and end, so readers go through GetSelection or ClampedSelection, which sort
 * it. Measuring stores a width in each cell and a sum in the line, from which the widest line is
 * cached. Much of the rest relies on there being at least one line.
 */
#include "skin/edit/edit_handler.h"

#include <algorithm>
#include <cwctype>

#include "base/sys_helpers.h"
#include "base/win32/popup_menu.h"
#include "gfx/raw_graph.h"

namespace {

// The underscore counts as a letter, so an identifier such as foo_1 is crossed as one word.
bool IsWordChar(wchar_t ch) {
    return ch == L'_' || std::iswalnum(static_cast<wint_t>(ch));
}

// Only A to Z are changed; an accented capital passes through and stays different from its small
// letter.
wchar_t AsciiLower(wchar_t ch) {
    return ch >= L'A' && ch <= L'Z' ? wchar_t(ch - L'A' + L'a') : ch;
}

} // namespace

bool EditCellEqualNoCase(const EditCharCell& cell, wchar_t ch) {
    return AsciiLower(cell.text[0]) == AsciiLower(ch);
}

const wchar_t* GetEolString(int32_t kind) {
    switch (kind) {
    case kEolCrLf: return L"\r\n";
    case kEolLf: return L"\n";
    case kEolCr: return L"\r";
    default: return L"";
    }
}

CEditHandler::CEditHandler()
    : m_colors{ColorAlpha(0xFFFFFF, 255), ColorAlpha(0x000000, 255), ColorAlpha(0xDF967A, 255),
               ColorAlpha(0xFFFFFF, 255), ColorAlpha(0x000000, 255), ColorAlpha(0x000000, 255)},
      m_byteInput(GetOSVersionClass() <= 4), m_menu(std::make_unique<CTSMenu>()) {
    // The list must never be empty, since clamping to GetLineCount() - 1 needs a last line. A
    // virtual CreateLine call here would not reach a derived class, so the first line is a plain
    // EditLine.
    m_lines.push_back(std::make_unique<EditLine>());
    m_undo.SetNotify(this);
}

CEditHandler::~CEditHandler() {
    // Detached before the history is cleared, so that nothing Clear reports can reach a handler
    // that is being destroyed.
    m_undo.SetNotify(nullptr);
    m_undo.Clear();
}

std::unique_ptr<EditLine> CEditHandler::CreateLine() {
    return std::make_unique<EditLine>();
}

// An index outside the table gives entry 1, which exists because the table starts with six entries
// and never shrinks. The pointer goes stale when SetLineBgColor grows the table.
const ColorAlpha* CEditHandler::GetLineBgColor(int index) {
    if (index < 0 || index >= int(m_colors.size()))
        return &m_colors[1];
    return &m_colors[size_t(index)];
}

void CEditHandler::SetLineBgColor(int index, const ColorAlpha& colour) {
    if (index < 0 || index > 255)
        return;
    // Setting index 9 on the first six entries grows the table to ten; 6 to 8 become opaque black.
    if (index >= int(m_colors.size()))
        m_colors.resize(size_t(index) + 1, ColorAlpha(0x000000, 255));
    m_colors[size_t(index)] = colour;
}

void CEditHandler::DrawLineBg(CRawGraph* canvas, const CRect& rect, int index) {
    const ColorAlpha* colour = GetLineBgColor(index);
    // The table's own alpha is dropped here: GetBgAlpha decides how opaque the background is.
    canvas->FillRect(&rect, ColorAlpha(colour->color, GetBgAlpha()), 0x103);
}

void CEditHandler::OnCreate() {
    if (IsMultiLine()) {
        CreateScrollBars();
        // CreateScrollBars belongs to the host and may leave either bar null, so each is checked
        // by itself.
        if (m_vScrollBar)
            m_vScrollBar->SetNotify(this);
        if (m_hScrollBar)
            m_hScrollBar->SetNotify(this);
    }
    InitContextMenu();
}

void CEditHandler::OnKillFocus() {
    m_mouseSelecting = false;
    ShowCaret(false);
}

void CEditHandler::OnUndoStateChanged(int which, bool enabled) {
    // Only the two history codes pass through; kHasSelection is reported by the selection methods.
    if (m_notify && (which == IEditNotification::kCanUndo || which == IEditNotification::kCanRedo))
        m_notify->OnEditStateChanged(which, enabled);
}

void CEditHandler::OnUndoAction(int) {
    if (m_notify)
        m_notify->OnTextModified();
}

// Positions.

int CEditHandler::GetLineLength(int line) const {
    return line >= 0 && line < GetLineCount() ? int(Line(line).cells.size()) : 0;
}

const EditLine* CEditHandler::GetLine(int line) const {
    return line >= 0 && line < GetLineCount() ? m_lines[size_t(line)].get() : nullptr;
}

bool CEditHandler::IsValidPos(int line, int column) const {
    // The column may equal the length: "abc" has the valid columns 0 to 3, and an empty line has
    // column 0.
    return line >= 0 && line < GetLineCount() && column >= 0 && column <= GetLineLength(line);
}

// A line break is crossed in one step, CR LF included. At the end of the text the position stays
// as it is.
void CEditHandler::NextCharPos(int& line, int& column) const {
    if (column < GetLineLength(line)) {
        ++column;
    } else if (line + 1 < GetLineCount()) {
        ++line;
        column = 0;
    }
}

void CEditHandler::PrevCharPos(int& line, int& column) const {
    if (column > 0) {
        --column;
    } else if (line > 0) {
        --line;
        column = GetLineLength(line);
    }
}

// Skips a run of characters of the same sort, then the spaces after a word. In "foo  bar", column
// 0 goes to 3 and on to 5; from column 3 the run is the two spaces, which also ends at 5. From the
// end of a line it only moves to the start of the next.
void CEditHandler::NextWordPos(int& line, int& column) const {
    if (!IsValidPos(line, column))
        return;
    const std::vector<EditCharCell>& cells = Line(line).cells;
    const int length = int(cells.size());
    if (column >= length) {
        if (line + 1 < GetLineCount()) {
            ++line;
            column = 0;
        }
        return;
    }
    const bool word = IsWordChar(cells[size_t(column)].text[0]);
    while (column < length && IsWordChar(cells[size_t(column)].text[0]) == word)
        ++column;
    if (word)
        while (column < length && cells[size_t(column)].text[0] == L' ')
            ++column;
}

// Steps back once, skips spaces, then looks for the start of the run it stands in. In "foo bar",
// column 7 becomes 6, the run of letters ends at the space in column 3, and a forward step from
// there gives 4.
void CEditHandler::PrevWordPos(int& line, int& column) const {
    if (!IsValidPos(line, column))
        return;
    PrevCharPos(line, column);
    // Fetched after the step back, which may have moved to the line above.
    const std::vector<EditCharCell>& cells = Line(line).cells;
    const int length = int(cells.size());
    auto at = [&](int c) { return cells[size_t(c)].text[0]; };
    // Crossing a break lands on the line's end, where there is no cell to read, so the length is
    // tested before at().
    if (column == length || at(column) == L' ') {
        while (column > 0 && (column == length || at(column) == L' '))
            --column;
    }
    // Still at the length only when the line is empty; its column 0 is the result.
    if (column >= length)
        return;
    const bool word = IsWordChar(at(column));
    while (column > 0) {
        if (IsWordChar(at(column - 1)) != word) {
            // The run starts here; stepping forward from its left neighbour lands on it.
            int l = line, c = column - 1;
            NextWordPos(l, c);
            line = l;
            column = c;
            return;
        }
        --column;
    }
}

// Selection.

void CEditHandler::GetSelection(int& startLine, int& startColumn, int& endLine, int& endColumn,
                                bool& empty) const {
    // The anchor may lie behind the end after a backward drag: anchor (3, 4) with end (1, 2) comes
    // out as (1, 2) to (3, 4). Without a selection the start line is -1, so callers test
    // HasSelection first.
    if (m_selAnchorLine <= m_selEndLine) {
        startLine = m_selAnchorLine;
        endLine = m_selEndLine;
        startColumn = m_selAnchorCol;
        endColumn = m_selEndCol;
        if (startLine == endLine && startColumn > endColumn)
            std::swap(startColumn, endColumn);
    } else {
        startLine = m_selEndLine;
        startColumn = m_selEndCol;
        endLine = m_selAnchorLine;
        endColumn = m_selAnchorCol;
    }
    empty = startLine == endLine && startColumn == endColumn;
}

void CEditHandler::ClampedSelection(int& startLine, int& startColumn, int& endLine, int& endColumn,
                                    bool& empty) const {
    GetSelection(startLine, startColumn, endLine, endColumn, empty);
    // Inserting and deleting do not adjust the stored selection, so it may point past the present
    // text. Lines are limited first, because the column limits depend on them.
    const int last = GetLineCount() - 1;
    startLine = std::clamp(startLine, 0, last);
    endLine = std::clamp(endLine, 0, last);
    startColumn = std::clamp(startColumn, 0, GetLineLength(startLine));
    endColumn = std::clamp(endColumn, 0, GetLineLength(endLine));
    // Limiting can collapse a range: columns 8 to 12 on a line now 5 long both become 5, which
    // counts as empty.
    empty = empty || (startLine == endLine && startColumn >= endColumn) || startLine > endLine;
}

void CEditHandler::ClearSelection() {
    // The anchor line alone marks whether there is a selection; the other three fields keep old
    // values that mean nothing until it is set again.
    m_selAnchorLine = -1;
    if (m_selReported) {
        m_selReported = false;
        if (m_notify)
            m_notify->OnEditStateChanged(IEditNotification::kHasSelection, false);
    }
}

void CEditHandler::UpdateSelectionFlag() {
    const bool has = m_selAnchorLine != -1;
    if (has == m_selReported)
        return;
    // Stored before the call, so that a listener that calls back in sees the new state and is not
    // told twice.
    m_selReported = has;
    if (m_notify)
        m_notify->OnEditStateChanged(IEditNotification::kHasSelection, has);
}

void CEditHandler::SetSelection(int anchorLine, int anchorColumn, int endLine, int endColumn) {
    // One invalid end rejects the whole request and leaves the old selection. The caret is not
    // moved in either case.
    if (!IsValidPos(anchorLine, anchorColumn) || !IsValidPos(endLine, endColumn))
        return;
    m_selAnchorLine = anchorLine;
    m_selAnchorCol = anchorColumn;
    m_selEndLine = endLine;
    m_selEndCol = endColumn;
    UpdateSelectionFlag();
}

void CEditHandler::SelectInLine(int line, int column, int count) {
    if (!IsValidPos(line, column))
        return;
    m_selAnchorLine = m_selEndLine = line;
    m_selAnchorCol = column;
    // Added in 64 bits, so a huge count cannot overflow. On a line of 10, column 4 with count 20
    // ends at 10; a negative count selects nothing.
    m_selEndCol = int(std::min<int64_t>(int64_t(column) + std::max(count, 0), GetLineLength(line)));
    UpdateSelectionFlag();
}

// Caret.

void CEditHandler::SetCaretPos(int line, int column) {
    if (line < 0 || line >= GetLineCount()) {
        m_caretLine = GetLineCount() - 1;
        m_caretColumn = GetLineLength(m_caretLine);
        return;
    }
    MoveCaretTo(line, column);
    ScrollToCaret();
    Invalidate();
}

void CEditHandler::MoveCaretTo(int line, int column) {
    // The line comes first, because the column is limited by the length of the line finally
    // chosen.
    m_caretLine = std::clamp(line, 0, GetLineCount() - 1);
    m_caretColumn = std::clamp(column, 0, GetLineLength(m_caretLine));
}

// Measuring.

void CEditHandler::LayoutLine(CRawGraph* canvas, int line) {
    if (!canvas || line < 0 || line >= GetLineCount())
        return;
    EditLine& l = Line(line);
    // Without a font the average width may be 0: tabs still get a stop.
    const int tab = 4 * std::max(m_avgCharWidth, 1);
    int x = 0;
    for (EditCharCell& cell : l.cells) {
        int width = 0;
        if (cell.text[0] == L'\t') {
            // Distance to the next tab stop: with an average width of 5, stops are 20 apart, so a
            // tab at x = 27 is 13 wide and one at x = 40 takes the full 20.
            width = tab - x % tab;
        } else {
            CSize size;
            if (canvas->GetTextExtent(cell.text, 1, &size))
                width = size.cx;
        }
        cell.width = uint16_t(std::clamp(width, 0, 0xFFFF));
        // Adds the stored width, not the measured one, so that the line's width equals the sum of
        // its cells even after clamping.
        x += cell.width;
    }
    const int old = l.width;
    l.width = x;
    // Already unknown: the next GetWidestLine scans the lines anyway.
    if (m_widest < 0)
        return;
    // With a widest of 100, a line growing from 60 to 120 sets it to 120. If the line of 100
    // shrinks to 80, another may now be the widest, so the value becomes unknown.
    if (x >= m_widest)
        m_widest = x;
    else if (old == m_widest)
        m_widest = -1;
}

// Must run before the line is destroyed, or the cached width could outlive the line it came from.
void CEditHandler::ForgetWidth(const EditLine& line) {
    if (line.width == m_widest)
        m_widest = -1;
}

int CEditHandler::GetWidestLine() {
    if (m_widest < 0) {
        m_widest = 0;
        for (const std::unique_ptr<EditLine>& line : m_lines)
            m_widest = std::max(m_widest, line->width);
    }
    return m_widest;
}

void CEditHandler::Relayout(int line) {
    CRawGraph* canvas = GetGraphics();
    LayoutLine(canvas, line);
    ReleaseGraphics(canvas);
}

void CEditHandler::ParseLine(int line) {
    if (m_parser)
        m_parser->ParseLine(line);
}

void CEditHandler::CalcCharWidth() {
    CRawGraph* canvas = GetGraphics();
    int sum = 0;
    if (canvas) {
        for (wchar_t ch = L'A'; ch <= L'Z'; ++ch) {
            CSize size;
            if (canvas->GetTextExtent(&ch, 1, &size))
                sum += size.cx;
        }
    }
    m_avgCharWidth = sum / 25;
    // Tab stops derive from m_avgCharWidth, so every line is laid out again once it is set.
    for (int line = 0; line < GetLineCount(); ++line)
        LayoutLine(canvas, line);
    ReleaseGraphics(canvas);
    UpdateScrollBar(true);
    UpdateScrollBar(false);
}

int CEditHandler::GetLineStep() {
    return std::max(1, GetLineHeight() + m_lineSpacing);
}

// Retrieval.

int CEditHandler::GetText(std::wstring& text) const {
    text.clear();
    for (const std::unique_ptr<EditLine>& line : m_lines) {
        for (const EditCharCell& cell : line->cells)
            text += cell.text[0];
        // The last line has kEolNone and adds nothing.
        text += GetEolString(line->eol);
    }
    // Breaks count with their full length: "ab", CR LF, "c" gives 5.
    return int(text.size());
}

void CEditHandler::GetSelText(std::wstring& text) const {
    text.clear();
    if (!HasSelection())
        return;
    int startLine, startColumn, endLine, endColumn;
    bool empty;
    ClampedSelection(startLine, startColumn, endLine, endColumn, empty);
    if (empty)
        return;
    for (int line = startLine; line <= endLine; ++line) {
        const std::vector<EditCharCell>& cells = Line(line).cells;
        // The first line starts at the start column and the last stops at the end column; lines
        // between are taken whole. From (0, 1) to (1, 2) in "abc" and "def" this gives "bc", the
        // break and "de".
        const int from = line == startLine ? startColumn : 0;
        const int to = line == endLine ? endColumn : int(cells.size());
        for (int c = from; c < to; ++c)
            text += cells[size_t(c)].text[0];
        if (line != endLine)
            text += GetEolString(Line(line).eol);
    }
}

bool CEditHandler::GetLineText(int line, std::wstring& text) const {
    // An empty line gives true with empty text; only a line that does not exist gives false.
    text.clear();
    if (line < 0 || line >= GetLineCount())
        return false;
    for (const EditCharCell& cell : Line(line).cells)
        text += cell.text[0];
    return true;
}

void CEditHandler::GetCharText(int line, int column, std::wstring& text) const {
    text.clear();
    if (!IsValidPos(line, column))
        return;
    // At a line's end the text is its break, two characters for CR LF, so a deletion recorded from
    // it keeps the kind of break. At the end of the text it is empty.
    if (column < GetLineLength(line))
        text = Line(line).cells[size_t(column)].text[0];
    else if (line + 1 < GetLineCount())
        text = GetEolString(Line(line).eol);
}
