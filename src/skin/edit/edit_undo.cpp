#include "skin/edit/edit_undo.h"

#include "skin/edit/edit_handler.h"

namespace {

// CR LF, a CR alone and an LF alone each count as one: the editor's columns count line breaks so.
int CountEditChars(const std::wstring& text) {
    int n = 0;
    for (size_t i = 0; i < text.size(); ++i, ++n)
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')
            ++i;
    return n;
}

bool IsSingleChar(const std::wstring& text) {
    return text.size() == 1 && text[0] != L'\r' && text[0] != L'\n';
}

} // namespace

void CEditInsertAction::Undo() {
    if (!m_editor->IsValidPos(m_line, m_column))
        return;
    if (IsSingleChar(m_text))
        m_editor->DeleteCharAt(m_line, m_column);
    else
        m_editor->DeleteChars(m_line, m_column, CountEditChars(m_text));
    m_editor->MoveCaretTo(m_line, m_column);
    Finish();
}

void CEditInsertAction::Redo() {
    if (!m_editor->IsValidPos(m_line, m_column))
        return;
    int line = m_line, column = m_column;
    if (IsSingleChar(m_text)) {
        m_editor->InsertCharAt(m_line, m_column, m_text[0]);
        m_editor->NextCharPos(line, column);
    } else {
        m_editor->InsertText(m_line, m_column, m_text, line, column);
    }
    m_editor->MoveCaretTo(line, column);
    Finish();
}

void CEditInsertAction::Finish() {
    if (m_editor->GetUndoMgr().IsInBatch())
        return;
    m_editor->UpdateScrollBar(true);
    m_editor->UpdateScrollBar(false);
    m_editor->ScrollToCaret();
}
