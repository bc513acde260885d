/*
 * Extends the skin's text editor with lyrics times, in two halves that meet in the line data.
 * Commands select text and call ReplaceSel, mostly inside an EditUndoBatch, and the syntax parser
 * derives each line's kind, start and end from its text. Painting compares those times with the
 * play time: DrawTimedText paints everything and records the top line, playing line, progress and
 * time, and DrawChanges repaints just the lines whose look differs from that record. The record
 * must therefore follow whatever is painted.
 */
#include "MPShared/editor/lyr_edit_handler.h"

#include <windows.h>

#include <algorithm>

#include "base/program_wide.h"
#include "gfx/raw_graph.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_env.h"

namespace {

// Folds A to Z only; other letters, accented ones too, must match exactly even when case is
// ignored.
wchar_t Lower(wchar_t ch) {
    return ch >= L'A' && ch <= L'Z' ? wchar_t(ch - L'A' + L'a') : ch;
}

} // namespace

// The snapshot is taken before the first edit, so that the destructor can tell what the whole
// batch changed.
EditUndoBatch::EditUndoBatch(CEditHandler* editor) : m_editor(editor), m_snapshot(editor) {
    m_editor->GetUndoMgr().BeginBatch();
}

// The undo batch is closed first; scroll bars and caret are then brought up to date once for all
// the edits, before the snapshot notifies.
EditUndoBatch::~EditUndoBatch() {
    m_editor->GetUndoMgr().EndBatch();
    m_editor->UpdateScrollBar(true);
    m_editor->UpdateScrollBar(false);
    m_editor->ScrollToCaret();
    m_snapshot.Force();
    m_snapshot.NotifyIfChanged();
}

CLyrEditHandler::CLyrEditHandler() {
    // The engine made its first line before this class existed.
    ResetContent();
    // Init hands the parser its editor pointer, without which ParseLine does nothing, so it comes
    // before the parser is attached.
    m_syntax.Init(this);
    SetSyntaxParser(&m_syntax);
}

CLyrEditHandler::~CLyrEditHandler() {
    // m_syntax is destroyed before the base class is, so the base must let go of it here.
    SetSyntaxParser(nullptr);
}

// Every line made here is a LyrEditLine, which the static casts in GetLine and GetLyrLine rely on.
std::unique_ptr<EditLine> CLyrEditHandler::CreateLine() {
    return std::make_unique<LyrEditLine>();
}

const LyrEditLine* CLyrEditHandler::GetLine(int index) const {
    return static_cast<const LyrEditLine*>(CEditHandler::GetLine(index));
}

LyrEditLine* CLyrEditHandler::GetLyrLine(int index) {
    if (index < 0 || index >= GetLineCount())
        return nullptr;
    return static_cast<LyrEditLine*>(&Line(index));
}

int32_t CLyrEditHandler::GetPlayTime() {
    CTSData* data = ProgramWide<CTSData>::Find();
    return data ? data->GetPlayTime() : 0;
}

// A selection may exist and yet span nothing, so its two ends are compared as well.
bool CLyrEditHandler::HasTextSelected() const {
    if (!HasSelection())
        return false;
    int a, b, c, d;
    bool empty;
    GetSelection(a, b, c, d, empty);
    return !empty && (a != c || b != d);
}

// A selection that ends at column 0 of a line still counts that line as its last.
void CLyrEditHandler::GetCurrentLines(int& first, int& last) const {
    first = last = GetCaretLine();
    if (HasTextSelected()) {
        int b, d;
        bool empty;
        GetSelection(first, b, last, d, empty);
    }
}

// Keys.

int CLyrEditHandler::GetHomeColumn() {
    // Home goes behind the tag first and to column 0 when the caret is already there. In
    // "[01:02.50]la" that is column 10, then 0, then 10 again. A plain tag's key is skipped with
    // one following space.
    std::wstring text;
    GetLineText(m_caretLine, text);
    std::wstring_view tag;
    int32_t kind, valuePos;
    std::wstring value;
    int home = 0;
    if (ExtractLeadingTimeTag(text, tag)) {
        home = int(tag.size());
    } else if (ParseTagLine(text, kind, valuePos, value)) {
        home = valuePos + (size_t(valuePos) < text.size() && text[size_t(valuePos)] == L' ' ? 1 : 0);
    }
    return home == m_caretColumn ? 0 : home;
}

void CLyrEditHandler::Delete() {
    // At column 0 the whole tag is selected first, so the base class removes it in one go. An
    // existing selection or any other column deletes as usual.
    if (!HasTextSelected() && m_caretColumn == 0) {
        std::wstring text;
        GetLineText(m_caretLine, text);
        std::wstring_view tag;
        int32_t kind, valuePos;
        std::wstring value;
        if (ExtractLeadingTimeTag(text, tag)) {
            SelectInLine(m_caretLine, 0, int(tag.size()));
        } else if (ParseTagLine(text, kind, valuePos, value)) {
            const bool space = size_t(valuePos) < text.size() && text[size_t(valuePos)] == L' ';
            SelectInLine(m_caretLine, 0, valuePos + (space ? 1 : 0));
        }
    }
    CEditHandler::Delete();
}

bool CLyrEditHandler::StepTagField(bool down) {
    struct Field {
        int column, step, limit;
    };
    // The caret columns lie between the two digits of each field in "[mm:ss.cc]"; the digits are
    // at column - 1 and column. limit is the first value that wraps.
    static constexpr Field kFields[] = {{2, 1, 99}, {5, 1, 60}, {8, 10, 100}};
    std::wstring text;
    GetLineText(m_caretLine, text);
    std::wstring_view tag;
    if (!ExtractLeadingTimeTag(text, tag) || tag.size() != 10)
        return false;
    const Field* field = nullptr;
    for (const Field& f : kFields)
        if (f.column == m_caretColumn)
            field = &f;
    if (!field)
        return false;
    // Ten characters can also be a tag of another shape, such as "[001:02.5]", where column 5 has
    // a colon before it; the digit test turns that down.
    const wchar_t hi = text[size_t(field->column - 1)], lo = text[size_t(field->column)];
    if (hi < L'0' || hi > L'9' || lo < L'0' || lo > L'9')
        return false;
    int value = (hi - L'0') * 10 + (lo - L'0');
    // Down counts up. Seconds go from 59 to 0, and hundredths from 95 to 105 % 10 = 5, keeping
    // their last digit. No field carries into its neighbour.
    if (down) {
        value += field->step;
        if (value >= field->limit)
            value %= field->step;
    } else {
        // Seconds go from 0 to 59 and hundredths from 5 to 95, but minutes stop at 0.
        value -= field->step;
        if (value < 0)
            value = field->column == 2 ? 0 : value + field->limit;
    }
    wchar_t digits[8];
    swprintf(digits, 8, L"%02d", value);
    // The caret is put back between the same digits after the edit, so that the key can be pressed
    // again to step further.
    const int line = m_caretLine, column = m_caretColumn;
    SelectInLine(line, column - 1, 2);
    ReplaceSel(digits);
    SetCaretPos(line, column);
    return true;
}

void CLyrEditHandler::OnKeyDown(uint32_t key, uint32_t flags) {
    ISkinEnv& env = GetSkinEnv();
    // Ctrl together with Alt is what AltGr sends, so it does not count as Ctrl.
    const bool ctrl = env.IsKeyDown(VK_CONTROL) && !env.IsKeyDown(VK_MENU);
    const bool shift = env.IsKeyDown(VK_SHIFT);
    if (ctrl && (key == 'F' || key == 'H'))
        ShowFindReplace(key == 'F');
    if (key == VK_F3 && !shift) {
        FindNext();
        return;
    }
    // The arrows are used up only when StepTagField changed a field; otherwise they reach the base
    // class and move the caret.
    if ((key == VK_UP || key == VK_DOWN) && !ctrl && !shift && !HasTextSelected() &&
        StepTagField(key == VK_DOWN))
        return;
    CEditHandler::OnKeyDown(key, flags);
}

// Search and replace.

bool CLyrEditHandler::Find(std::wstring_view text, uint32_t flags) {
    if (text.empty() || GetLineCount() == 0)
        return false;
    const bool matchCase = (flags & kFindMatchCase) != 0;
    auto same = [&](wchar_t a, wchar_t b) { return matchCase ? a == b : Lower(a) == Lower(b); };
    // The length test comes first, so the loop cannot read past the end of the line.
    auto matches = [&](const std::wstring& line, int column) {
        if (column < 0 || size_t(column) + text.size() > line.size())
            return false;
        for (size_t i = 0; i < text.size(); ++i)
            if (!same(line[size_t(column) + i], text[i]))
                return false;
        return true;
    };
    int line = m_caretLine, column = m_caretColumn;
    const bool selected = HasTextSelected();
    int sl, sc, el, ec;
    bool empty;
    if (selected)
        GetSelection(sl, sc, el, ec, empty);
    const int n = int(text.size());
    // The match becomes the selection with the caret at its end; the next search starts from that
    // selection, not from the caret.
    auto select = [&](int l, int c) {
        SetSelection(l, c, l, c + n);
        MoveCaretTo(l, c + n);
        ScrollToCaret();
        Invalidate();
        return true;
    };
    std::wstring lineText;
    // Going down starts at the end of the selection, so the match found last is not found again.
    // The start column applies to the first line only, and the search stops at the last line
    // without wrapping.
    if (flags & kFindDown) {
        if (selected) {
            line = el;
            column = ec;
        }
        for (int l = line; l < GetLineCount(); ++l) {
            GetLineText(l, lineText);
            for (int c = l == line ? column : 0; c + n <= int(lineText.size()); ++c)
                if (matches(lineText, c))
                    return select(l, c);
        }
        return false;
    }
    if (selected) {
        line = sl;
        column = sc;
    }
    // One character back: a match ends at or before it.
    if (column > 0) {
        --column;
    } else if (line > 0) {
        --line;
        column = GetLineLength(line);
    } else {
        return false;
    }
    // Going up, end is where a candidate match stops: with a search text of 3 and end at 7, column
    // 4 is tried first. Lines above the starting one are searched from their full length.
    for (int l = line; l >= 0; --l) {
        GetLineText(l, lineText);
        const int endCol = l == line ? column : int(lineText.size());
        for (int end = endCol; end - n >= 0; --end)
            if (matches(lineText, end - n))
                return select(l, end - n);
    }
    return false;
}

int CLyrEditHandler::ReplaceAll(std::wstring_view find, std::wstring_view replacement, uint32_t flags) {
    if (find.empty())
        return 0;
    // Find starts from a selection or the caret, so both are reset to begin at the top.
    ClearSelection();
    MoveCaretTo(0, 0);
    EditUndoBatch batch(this);
    int count = 0;
    int lastLine = 0, lastColumn = 0;
    while (Find(find, (flags & kFindMatchCase) | kFindDown)) {
        int sl, sc, el, ec;
        bool empty;
        GetSelection(sl, sc, el, ec, empty);
        // Never go back over a replacement, so that one holding the search text ends too.
        if (sl < lastLine || (sl == lastLine && sc < lastColumn))
            break;
        // The caret left behind the new text is where the next Find begins. Replacing "a" by "aa"
        // in "aba" gives "aaba" with the caret at 2, and the next match is at 3.
        ReplaceSel(replacement);
        lastLine = m_caretLine;
        lastColumn = m_caretColumn;
        ++count;
    }
    return count;
}

// Tag lines and times.

void CLyrEditHandler::ReplaceInLine(int line, int column, int length, std::wstring_view text) {
    // length counts columns from column onwards; it is not an end column.
    SelectInLine(line, column, length);
    if (HasSelection())
        ReplaceSel(text);
}

void CLyrEditHandler::SetTagValue(int32_t kind, std::wstring_view value) {
    const wchar_t* key = GetPlainTagKey(kind);
    if (!key)
        return;
    std::wstring text, current;
    int32_t lineKind, valuePos;
    // The first plain tag line of this kind is changed, and later ones stay. A bracket tag can
    // have the same kind but fails ParseTagLine, so it is passed over.
    for (int l = 0; l < GetLineCount(); ++l) {
        if (GetLine(l)->kind != kind)
            continue;
        GetLineText(l, text);
        if (!ParseTagLine(text, lineKind, valuePos, current))
            continue;
        // An equal value is left alone, so that setting it again makes no edit.
        if (current != value)
            ReplaceInLine(l, valuePos, int(text.size()) - valuePos, L" " + std::wstring(value));
        return;
    }
    // No such line exists yet: a new one goes in at the top, and its line break pushes the old
    // first line down.
    MoveCaretTo(0, 0);
    SetSelection(0, 0, 0, 0);
    ReplaceSel(std::wstring(key) + L" " + std::wstring(value) + L"\r\n");
}

void CLyrEditHandler::ScrollForSync(int step) {
    if (!m_vScrollBar || m_caretLine + step < m_vScrollBar->GetPageSize() / 2 ||
        !m_vScrollBar->IsScrollable())
        return;
    // The inner max keeps the upper bound from falling below 0 in an empty text, which std::clamp
    // does not allow.
    m_topLine = std::clamp(m_topLine + step, 0, std::max(GetLineCount() - 1, 0));
    m_vScrollBar->SetScrollPos(m_topLine, true);
    ShowCaret(true);
    Invalidate();
}

void CLyrEditHandler::Synchronize(int32_t now, bool moveDown) {
    now = std::max(now, 0);
    const bool selected = HasTextSelected();
    // ReplaceInLine moves both selection and caret, so they are kept here for the end.
    const int anchorLine = m_selAnchorLine, anchorCol = m_selAnchorCol, endLine = m_selEndLine,
              endCol = m_selEndCol;
    const int caretLine = m_caretLine, caretCol = m_caretColumn;
    int first, last;
    GetCurrentLines(first, last);
    {
        EditUndoBatch batch(this);
        int32_t delta = 0;
        std::wstring text;
        std::wstring_view tag;
        for (int l = first; l <= last && l < GetLineCount(); ++l) {
            GetLineText(l, text);
            if (ExtractLeadingTimeTag(text, tag)) {
                const int32_t time = ParseTimeTagMs(tag);
                // The first line sets the shift for the rest. With tags at 10000 and 12500 and now
                // at 11000, delta is -1000 and the new times are 11000 and 13500. Later lines
                // without a tag are skipped.
                if (l == first)
                    delta = time - now;
                ReplaceInLine(l, 0, int(tag.size()), FormatTimeTag(time - delta));
            } else if (l == first) {
                // A first line without a tag gets one inserted, and the range ends there, as there
                // is no old time to measure a shift from.
                SetSelection(l, 0, l, 0);
                ReplaceSel(FormatTimeTag(now));
                break;
            }
        }
        if (selected) {
            SetSelection(anchorLine, anchorCol, endLine, endCol);
            MoveCaretTo(caretLine, caretCol);
        } else {
            ClearSelection();
            if (moveDown)
                MoveCaretTo(caretLine + 1, 0);
            else
                MoveCaretTo(caretLine, caretCol);
        }
    }
    // This runs after the batch has closed, because the batch's own ScrollToCaret would otherwise
    // come after it. It measures from the caret line just moved to.
    if (!selected && moveDown)
        ScrollForSync(1);
}

void CLyrEditHandler::ShiftTags(int first, int last, int32_t delta) {
    EditUndoBatch batch(this);
    std::wstring text;
    std::wstring_view tag;
    for (int l = std::max(first, 0); l <= last && l < GetLineCount(); ++l) {
        GetLineText(l, text);
        if (!ExtractLeadingTimeTag(text, tag))
            continue;
        // Each tag stops at 0 by itself, so spacing can shrink there: 2000 and 4000 moved by -3000
        // become 0 and 1000.
        ReplaceInLine(l, 0, int(tag.size()), FormatTimeTag(std::max(ParseTimeTagMs(tag) + delta, 0)));
    }
}

// Painting.

CRect CLyrEditHandler::TextArea() {
    return MarginRect();
}

void CLyrEditHandler::DrawText(CRawGraph* canvas, const CRect& rect) {
    if (HasTextSelected()) {
        CEditHandler::Draw(canvas, rect);
        return;
    }
    m_lastTopLine = -1;
    DrawTimedText(canvas, rect);
}

int CLyrEditHandler::Progress(const LyrEditLine& line, int32_t now, int* tagEnd) const {
    const int count = int(line.cells.size());
    int k = 0;
    // The tag part runs through the first closing bracket; without one, the whole line counts as
    // tag and nothing is left to sing.
    while (k < count && line.cells[size_t(k)].text[0] != L']')
        ++k;
    k = std::min(k + 1, count);
    if (tagEnd)
        *tagEnd = k;
    int n = k;
    // With 20 cells, 10 of them tag, and a line from 10000 to 15000, now = 12000 gives 10 + 2000 *
    // 10 / 5000 = 14. The product is 64-bit so that long times do not overflow. A line without
    // duration stays at k.
    if (line.end > line.start)
        n = k + int(int64_t(now - line.start) * (count - k) / (line.end - line.start));
    return std::clamp(n, k, count);
}

// How a line looks at a time: 2 the playing line, 1 sung (or playing beside the playing line), 0 plain
// or to come.
int CLyrEditHandler::LineLook(int index, int32_t now, int playingLine) const {
    if (index == playingLine)
        return 2;
    const LyrEditLine& line = *GetLine(index);
    // The start itself is not yet playing, the end still is: for 1000 to 3000, time 1000 gives 0
    // and 1001 gives 1.
    return line.kind == kLyrLineTimed && (line.end < now || (line.start < now && now <= line.end)) ? 1 : 0;
}

template <class Visit>
void CLyrEditHandler::ForVisibleLines(const CRect& area, Visit&& visit) {
    // The first line is visited even when the area is too low for it; later ones must fit whole.
    // An area 50 high with a step of 20 shows lines at 0 and 20.
    const int step = GetLineStep();
    int y = area.top;
    for (int l = std::max(m_topLine, 0);
         l < GetLineCount() && (l == std::max(m_topLine, 0) || y + step <= area.bottom); ++l, y += step)
        visit(l, y);
}

int CLyrEditHandler::FindPlayingLine(const CRect& area, int32_t now) {
    int found = -1;
    ForVisibleLines(area, [&](int l, int) {
        const LyrEditLine& line = *GetLine(l);
        if (found == -1 && line.kind == kLyrLineTimed && line.start < now && now <= line.end &&
            line.start < line.end)
            found = l;
    });
    return found;
}

void CLyrEditHandler::DrawTimedLine(CRawGraph* canvas, int index, const CRect& area, int y, int look) {
    if (index == m_caretLine)
        DrawLineBg(canvas, CRect(area.left, y, area.right, y + GetLineStep()), kLyrStyleCaretLineBg);
    if (look == 2) {
        DrawPlayingLine(canvas, index, area.left, area.right, y);
    } else if (look == 1) {
        // Sung lines borrow the text colour for the lyric style, so tag cells keep theirs. The old
        // colour is a copy and must be put back, or the lines painted next would look sung too.
        const ColorAlpha lyric = *GetLineBgColor(kLyrStyleLyric);
        SetLineBgColor(kLyrStyleLyric, *GetLineBgColor(kLyrStyleText));
        DrawLineText(canvas, index, area.left, area.right, y);
        SetLineBgColor(kLyrStyleLyric, lyric);
    } else {
        DrawLineText(canvas, index, area.left, area.right, y);
    }
}

void CLyrEditHandler::DrawTimedText(CRawGraph* canvas, const CRect& rect) {
    DrawLineBg(canvas, rect, kLyrStyleBg);
    const CRect area(rect.left + m_leftMargin, rect.top + m_topMargin, rect.right - m_leftMargin,
                     rect.bottom - m_topMargin);
    canvas->PushClip(area);
    // One time is read for all lines, so that their looks agree with each other and with
    // m_paintedTime.
    const int32_t now = GetPlayTime();
    m_playingLine = FindPlayingLine(area, now);
    m_playingProgress = -1;
    m_lastTopLine = m_topLine;
    m_paintedTime = now;
    ForVisibleLines(
        area, [&](int l, int y) { DrawTimedLine(canvas, l, area, y, LineLook(l, now, m_playingLine)); });
    canvas->PopClip();
}

void CLyrEditHandler::DrawPlayingLine(CRawGraph* canvas, int index, int x, int right, int y) {
    const LyrEditLine* line = GetLine(index);
    if (!line)
        return;
    if (line->kind != kLyrLineTimed) {
        DrawLineText(canvas, index, x, right, y);
        return;
    }
    const int left = x;
    x -= m_horzOffset;
    int k = 0;
    const int n = Progress(*line, GetPlayTime(), &k);
    // What was really painted is stored, for DrawChanges to see when the sung part has grown.
    m_playingProgress = n;
    const int styles = GetColorCount();
    const std::vector<EditCharCell>& cells = line->cells;
    for (size_t c = 0; c < cells.size(); ++c) {
        const EditCharCell& cell = cells[c];
        int style = int(c) < k ? cell.style : int(c) < n ? int(kLyrStyleText) : int(kLyrStyleLyric);
        if (style >= styles)
            style = kLyrStyleBg;
        const int width = cell.width;
        // Cells scrolled out on the left are not drawn but still advance x; a cell that would
        // cross the right edge ends the line.
        if (x + width < left) {
            x += width;
            continue;
        }
        if (x + width > right)
            break;
        canvas->SetTextColor(*GetLineBgColor(style));
        if (cell.text[0] != L'\t')
            canvas->TextOut(x, y, cell.text, 1);
        x += width;
    }
}

void CLyrEditHandler::DrawChanges(CRawGraph* canvas, CRect& rect) {
    GetClientRect(rect);
    const CRect client = rect;
    // After scrolling every line has moved, so all is painted. m_lastTopLine starts at -1, which
    // brings a first call here as well.
    if (m_topLine != m_lastTopLine) {
        DrawTimedText(canvas, client);
        rect = client;
        return;
    }
    // Only the lines whose look changed since the last paint are painted again: the playing line as
    // its sung part grows, and the lines that start or stop playing.
    const int32_t now = GetPlayTime(), before = m_paintedTime;
    const CRect area = TextArea();
    const int playing = FindPlayingLine(area, now);
    const int step = GetLineStep();
    // Starts empty and stays so when no line changed, which tells the caller through rect that
    // nothing was painted.
    CRect changed(client.left, client.top, client.left, client.top);
    ForVisibleLines(area, [&](int l, int y) {
        const int look = LineLook(l, now, playing);
        const bool grew =
            look == 2 && l == m_playingLine && Progress(*GetLine(l), now, nullptr) != m_playingProgress;
        // The old look is worked out from the previous time and playing line, so those two members
        // may be replaced only after the loop.
        if (look == LineLook(l, before, m_playingLine) && !grew)
            return;
        const CRect band(client.left, y, client.right, y + step);
        DrawLineBg(canvas, band, kLyrStyleBg);
        canvas->PushClip(area);
        DrawTimedLine(canvas, l, area, y, look);
        canvas->PopClip();
        // The result is a single band: when the third and the seventh line change, it covers the
        // lines between them too.
        changed = changed.IsEmpty() ? band
                                    : CRect(client.left, std::min(changed.top, band.top), client.right,
                                            std::max(changed.bottom, band.bottom));
    });
    if (playing == -1)
        m_playingProgress = -1;
    m_playingLine = playing;
    m_paintedTime = now;
    rect = changed;
}
