#pragma once

// The undoable changes of the text editor. They record positions and texts, never cells, and replay
// through the editor's primitives; a position that no longer exists replays as nothing.

#include <string>

#include "base/undo.h"

class CEditHandler;

class CEditExAction : public CUndoAction {
public:
    CEditExAction(CEditHandler* editor, int line, int column, std::wstring text)
        : m_editor(editor), m_line(line), m_column(column), m_text(std::move(text)) {}

    int GetLine() const { return m_line; }
    const std::wstring& GetText() const { return m_text; }

protected:
    CEditHandler* m_editor;
    int m_line;
    int m_column;
    std::wstring m_text;
};

// The text was inserted at the position.
class CEditInsertAction : public CEditExAction {
public:
    CEditInsertAction(CEditHandler* editor, int line, int column, std::wstring text)
        : CEditExAction(editor, line, column, std::move(text)) {}
    CEditInsertAction(CEditHandler* editor, int line, int column, wchar_t ch)
        : CEditExAction(editor, line, column, std::wstring(1, ch)) {}

    // Removes the text again; the caret stays where it began.
    void Undo() override;
    // Inserts it again; the caret goes after it.
    void Redo() override;

protected:
    // Scroll bars and caret view after a replay, unless a batch is being recorded.
    void Finish();
};

// The text was removed at the position.
class CEditDelAction : public CEditInsertAction {
public:
    CEditDelAction(CEditHandler* editor, int line, int column, std::wstring text)
        : CEditInsertAction(editor, line, column, std::move(text)) {}

    void Undo() override { CEditInsertAction::Redo(); }
    void Redo() override { CEditInsertAction::Undo(); }
};

// The text at the position was replaced.
class CEditRepAction : public CUndoAction {
public:
    CEditRepAction(CEditHandler* editor, int line, int column, std::wstring removed, std::wstring text)
        : m_removal(editor, line, column, std::move(removed)),
          m_insertion(editor, line, column, std::move(text)) {}
    CEditRepAction(CEditHandler* editor, int line, int column, std::wstring removed, wchar_t ch)
        : m_removal(editor, line, column, std::move(removed)), m_insertion(editor, line, column, ch) {}

    void Undo() override {
        m_insertion.Undo();
        m_removal.Undo();
    }
    void Redo() override {
        m_removal.Redo();
        m_insertion.Redo();
    }

private:
    CEditDelAction m_removal;
    CEditInsertAction m_insertion;
};
