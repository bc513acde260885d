#pragma once

// The text-editing engine of skinned windows: lines of measured character cells with a caret, a
// selection, scrolling and an undo history. It knows nothing of windows; whatever it needs from outside
// (a canvas, its rectangle, the caret, repaints, focus, capture, scroll bars, the line height) it asks of
// its host through the pure virtual operations.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/color_alpha.h"
#include "base/scroll_bar.h"
#include "base/undo.h"
#include "gfx/rect.h"

class CRawGraph;
class CTSMenu;
class CEditHandler;

// One character of a line. The width is 16 bits: large fonts have advances above 255 pixels.
struct EditCharCell {
    uint16_t width = 0;
    uint8_t style = 1;
    // The character and a terminator, so that a cell's text can be handed to the canvas as it stands.
    wchar_t text[2] = {0, 0};
};

// The cell's character equals ch, ASCII letters compared without case.
bool EditCellEqualNoCase(const EditCharCell& cell, wchar_t ch);

enum EditEol : int32_t { kEolNone = 0, kEolCrLf = 1, kEolLf = 2, kEolCr = 3 };

// "\r\n", "\n", "\r" for 1, 2, 3; empty for any other kind.
const wchar_t* GetEolString(int32_t kind);

struct EditLine {
    virtual ~EditLine() = default;
    std::vector<EditCharCell> cells;
    int32_t eol = kEolNone;
    // Sum of the cell widths, kept by LayoutLine so that the widest line is found without a walk.
    int32_t width = 0;
};

class IEditNotification {
public:
    enum { kCanUndo = 0, kCanRedo = 1, kHasSelection = 2 };
    virtual void OnEditStateChanged(int code, bool value) = 0;
    virtual void OnTextModified() = 0;
    // Enter in a single-line editor: 1 with Ctrl, else 2 with Shift, else 0.
    virtual void OnReturnKey(int modifier) = 0;

protected:
    ~IEditNotification() = default;
};

class IEditSyntaxParser {
public:
    virtual ~IEditSyntaxParser() = default;
    virtual void Init(CEditHandler* editor) = 0;
    // The text of the line changed.
    virtual void ParseLine(int line) = 0;
};

class CEditHandler;

// Taken at the start of each user-level operation and finished at its end: repaints the whole editor
// when the view, the selection or the caret line changed, or when a refresh was forced. A caret that
// moves within its line repaints nothing: the caret itself is moved through the host.
class CEditCaretSnapshot {
public:
    explicit CEditCaretSnapshot(CEditHandler* editor) { Capture(editor); }
    void Capture(CEditHandler* editor);
    void NotifyIfChanged();
    void Force() { m_force = true; }

private:
    void Take();

    CEditHandler* m_editor = nullptr;
    bool m_force = false;
    int32_t m_topLine = 0;
    int32_t m_offset = 0;
    int32_t m_selAnchorLine = -1, m_selEndLine = 0, m_selAnchorCol = 0, m_selEndCol = 0;
    int32_t m_caretLine = 0;
};

class CEditHandler : public IScrollNotify, public IUndoMgrNotify {
public:
    enum : uint32_t { kMultiLine = 0x1, kReadOnly = 0x2 };
    // Context menu commands.
    enum : uint32_t {
        kCmdUndo = 100,
        kCmdRedo = 101,
        kCmdCut = 102,
        kCmdCopy = 103,
        kCmdPaste = 104,
        kCmdDelete = 105,
    };

    CEditHandler();
    CEditHandler(const CEditHandler&) = delete;
    CEditHandler& operator=(const CEditHandler&) = delete;

    // Virtual operations, in slot order.
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnHScroll(int code, int position, IScrollBar* bar) override;
    // The host's part.
    virtual void CreateCaret(int x, int y, int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void Invalidate() = 0;
    virtual void InvalidateRect(const CRect& rect) = 0;
    // A canvas with the editor's font selected, for measuring; given back with ReleaseGraphics.
    virtual CRawGraph* GetGraphics() = 0;
    virtual void ReleaseGraphics(CRawGraph* canvas) = 0;
    // In the canvas coordinates that Draw receives.
    virtual void GetClientRect(CRect& rect) = 0;
    virtual void SetFocus() = 0;
    virtual void SetCapture() = 0;
    virtual void CreateScrollBars() = 0;
    virtual int GetLineHeight() = 0;
    // The engine's own.
    virtual const ColorAlpha* GetLineBgColor(int index);
    virtual void SetLineBgColor(int index, const ColorAlpha& colour);
    virtual void DrawLineBg(CRawGraph* canvas, const CRect& rect, int index);
    virtual uint8_t GetBgAlpha() { return 255; }
    virtual ~CEditHandler();
    virtual void Delete();
    virtual std::unique_ptr<EditLine> CreateLine();
    virtual void InitContextMenu();
    virtual int GetHomeColumn() { return 0; }
    // No result: a skin object host has the same operation without one.
    virtual void OnCreate();
    virtual void ResetUndo() { m_undo.Clear(); }
    virtual void OnSetFocus();
    virtual void OnKillFocus();
    // Points are relative to the client rectangle's left and top. True (handled), so that a host that
    // is also a skin object overrides both with one operation.
    virtual bool OnLButtonUp(uint32_t keys, int x, int y);
    virtual bool OnLButtonDown(uint32_t keys, int x, int y);
    virtual bool OnLButtonDblClk(uint32_t keys, int x, int y);
    virtual bool OnMouseMove(uint32_t keys, int x, int y);
    virtual bool OnRButtonUp(uint32_t keys, int x, int y);
    virtual void OnMouseWheel(int delta, uint32_t keys, int x, int y);
    virtual void OnKeyDown(uint32_t key, uint32_t flags);
    virtual void OnChar(uint32_t code);
    virtual void UpdateContextMenu(int x, int y);
    virtual void OnMenuCommand(uint32_t id, uint32_t code);

    // IUndoMgrNotify.
    void OnUndoStateChanged(int which, bool enabled) override;
    void OnUndoAction(int what) override;

    // Text and positions.
    int GetLineCount() const { return int(m_lines.size()); }
    int GetLineLength(int line) const;
    bool IsValidPos(int line, int column) const;
    void NextCharPos(int& line, int& column) const;
    void PrevCharPos(int& line, int& column) const;
    void NextWordPos(int& line, int& column) const;
    void PrevWordPos(int& line, int& column) const;
    const EditLine* GetLine(int line) const;

    // Selection. An empty selection counts until it is cleared.
    bool HasSelection() const { return m_selAnchorLine != -1; }
    void GetSelection(int& startLine, int& startColumn, int& endLine, int& endColumn, bool& empty) const;
    void ClearSelection();
    void UpdateSelectionFlag();
    void SetSelection(int anchorLine, int anchorColumn, int endLine, int endColumn);
    void SelectInLine(int line, int column, int count);

    // Caret.
    void SetCaretPos(int line, int column);
    // Only moves the caret's text position (limited to the text); no scrolling, no repaint.
    void MoveCaretTo(int line, int column);
    int GetCaretLine() const { return m_caretLine; }
    int GetCaretColumn() const { return m_caretColumn; }
    int GetCaretX() const { return m_caretX; }
    int GetCaretY() const { return m_caretY; }
    void ShowCaret(bool show);
    void ScrollToCaret();
    void MoveCaretToPoint(int x, int y);

    // Measuring and scrolling.
    void LayoutLine(CRawGraph* canvas, int line);
    // The width of the widest line; kept as lines change, so that a keystroke costs no scan of them.
    int GetWidestLine();
    // A line that goes away: the widest is measured again when it was that one.
    void ForgetWidth(const EditLine& line);
    // The view follows its vertical or horizontal bar.
    void FollowVertBar();
    void FollowHorzBar();
    void CalcCharWidth();
    int GetAvgCharWidth() const { return m_avgCharWidth; }
    // Host line height + line spacing, never below 1.
    int GetLineStep();
    void UpdateScrollBar(bool horizontal);
    int GetTopLine() const { return m_topLine; }
    int GetHorzOffset() const { return m_horzOffset; }

    // Retrieval.
    int GetText(std::wstring& text) const;
    void GetSelText(std::wstring& text) const;
    bool GetLineText(int line, std::wstring& text) const;
    void GetCharText(int line, int column, std::wstring& text) const;

    // Drawing and size.
    void Draw(CRawGraph* canvas, const CRect& rect);
    void DrawLineText(CRawGraph* canvas, int line, int x, int right, int y);
    void OnSize();

    // Primitives: change the lines, record nothing.
    void InsertCharAt(int line, int column, wchar_t ch);
    void InsertText(int line, int column, std::wstring_view text, int& endLine, int& endColumn);
    void DeleteCharAt(int line, int column);
    void DeleteChars(int line, int column, int count);
    void DeleteSelectionRange(int& startLine, int& startColumn);
    void ResetContent();
    bool SetTextNoUndo(std::wstring_view text);
    bool SetText(std::wstring_view text);

    // Commands, each one undoable step.
    void DeleteSelection();
    void Cut();
    void Copy();
    void Paste();
    void ReplaceSel(std::wstring_view text);
    void Undo() { HistoryCommand(false); }
    void Redo() { HistoryCommand(true); }

    // What a single-line editor keeps of a text: the part before its first line break.
    std::wstring_view InsertableText(std::wstring_view text) const;

    uint32_t GetFlags() const { return m_flags; }
    void SetFlags(uint32_t flags) { m_flags = flags; }
    bool IsMultiLine() const { return (m_flags & kMultiLine) != 0; }
    bool IsReadOnly() const { return (m_flags & kReadOnly) != 0; }
    CUndoMgr& GetUndoMgr() { return m_undo; }
    CTSMenu* GetContextMenu() const { return m_menu.get(); }
    void SetNotification(IEditNotification* sink) { m_notify = sink; }
    void SetSyntaxParser(IEditSyntaxParser* parser) { m_parser = parser; }
    IScrollBar* GetHorzScrollBar() const { return m_hScrollBar; }
    int GetColorCount() const { return int(m_colors.size()); }
    int GetLeftMargin() const { return m_leftMargin; }
    void SetLineSpacing(int spacing) { m_lineSpacing = spacing; }
    void SetByteInput(bool byteInput) { m_byteInput = byteInput; }

protected:
    friend class CEditCaretSnapshot;

    EditLine& Line(int line) { return *m_lines[size_t(line)]; }
    const EditLine& Line(int line) const { return *m_lines[size_t(line)]; }
    // Measures one line with a canvas of its own.
    void Relayout(int line);
    void ParseLine(int line);
    void JoinNextLine(int line);
    // Appends the text to the line, starting a new line after each break (CR LF, CR or LF); the line
    // becomes the last one written. Ended lines are measured and parsed.
    void AppendText(int& line, std::wstring_view text, CRawGraph* canvas);
    // The selection with its columns limited to their lines.
    void ClampedSelection(int& startLine, int& startColumn, int& endLine, int& endColumn, bool& empty) const;
    // Takes a non-empty selection out of the text and records its removal; an empty one is cleared
    // and counts as none. True, with the start, when text was removed.
    bool TakeSelectionForReplace(std::wstring& removed, int& startLine, int& startColumn);
    bool InBatch() const { return m_undo.IsInBatch(); }
    void UpdateBothBars();
    // The client rectangle shrunk by the margins.
    CRect MarginRect();
    bool CaretInside();
    void InsertTypedChar(wchar_t ch);
    // Undo or redo when there is something to replay; the selection goes first. True when replayed.
    bool ReplayHistory(bool redo);
    void HistoryCommand(bool redo);
    void SelectWordAtPoint(int x, int y);

    uint32_t m_flags = kMultiLine;
    std::vector<std::unique_ptr<EditLine>> m_lines;
    IScrollBar* m_hScrollBar = nullptr;
    IScrollBar* m_vScrollBar = nullptr;
    int32_t m_topLine = 0;
    int32_t m_horzOffset = 0;
    // -1: not known.
    int32_t m_widest = -1;
    int32_t m_caretX = 0, m_caretY = 0;
    int32_t m_caretLine = 0, m_caretColumn = 0;
    int32_t m_preferredX = 0;
    int32_t m_leftMargin = 2, m_topMargin = 2, m_lineSpacing = 2;
    std::vector<ColorAlpha> m_colors;
    int32_t m_selAnchorLine = -1, m_selEndLine = 0, m_selAnchorCol = 0, m_selEndCol = 0;
    bool m_mouseSelecting = false;
    int32_t m_avgCharWidth = 5;
    CUndoMgr m_undo;
    uint8_t m_leadByte = 0, m_trailByte = 0;
    bool m_leadBytePending = false;
    bool m_byteInput = false;
    std::unique_ptr<CTSMenu> m_menu;
    IEditSyntaxParser* m_parser = nullptr;
    IEditNotification* m_notify = nullptr;
    bool m_selReported = false;
};
