// The editor's view: scroll ranges, keeping the caret in sight, hit testing, drawing, following the
// scroll bars and the wheel, and the snapshot that decides whether an operation repaints everything.

#include <windows.h>

#include <algorithm>

#include "gfx/raw_graph.h"
#include "skin/edit/edit_handler.h"

void CEditCaretSnapshot::Capture(CEditHandler* editor) {
    m_editor = editor;
    m_force = false;
    Take();
}

void CEditCaretSnapshot::Take() {
    m_topLine = m_editor->m_topLine;
    m_offset = m_editor->m_horzOffset;
    m_selAnchorLine = m_editor->m_selAnchorLine;
    m_selEndLine = m_editor->m_selEndLine;
    m_selAnchorCol = m_editor->m_selAnchorCol;
    m_selEndCol = m_editor->m_selEndCol;
    m_caretLine = m_editor->m_caretLine;
}

void CEditCaretSnapshot::NotifyIfChanged() {
    if (!m_editor || m_editor->InBatch())
        return;
    const CEditHandler& e = *m_editor;
    bool changed = m_force;
    m_force = false;
    if (!changed) {
        const bool hadSel = m_selAnchorLine != -1, hasSel = e.m_selAnchorLine != -1;
        const bool selChanged =
            hadSel != hasSel ||
            (hasSel && (m_selAnchorLine != e.m_selAnchorLine || m_selEndLine != e.m_selEndLine ||
                        m_selAnchorCol != e.m_selAnchorCol || m_selEndCol != e.m_selEndCol));
        changed = selChanged || m_topLine != e.m_topLine || m_offset != e.m_horzOffset ||
                  m_caretLine != e.m_caretLine;
    }
    if (!changed)
        return;
    Take();
    m_editor->Invalidate();
}

CRect CEditHandler::MarginRect() {
    CRect rect;
    GetClientRect(rect);
    return CRect(rect.left + m_leftMargin, rect.top + m_topMargin, rect.right - m_leftMargin,
                 rect.bottom - m_topMargin);
}

bool CEditHandler::CaretInside() {
    CRect client;
    GetClientRect(client);
    const CRect inner = MarginRect();
    const int x = client.left + m_caretX, y = client.top + m_caretY;
    return x >= inner.left && x < inner.right && y >= inner.top && y < inner.bottom;
}

void CEditHandler::UpdateBothBars() {
    UpdateScrollBar(true);
    UpdateScrollBar(false);
}

void CEditHandler::UpdateScrollBar(bool horizontal) {
    const CRect inner = MarginRect();
    if (!horizontal) {
        int page = inner.Height() / GetLineStep();
        if (page < 1)
            page = 2;
        if (!m_vScrollBar)
            return;
        if (GetLineCount() <= page)
            m_vScrollBar->Reset();
        else
            m_vScrollBar->SetScrollInfo(0, GetLineCount(), page, m_topLine, 1, true);
        return;
    }
    if (!m_hScrollBar)
        return;
    const int widest = GetWidestLine();
    const int visible = std::max(1, inner.Width() - 2 * m_leftMargin);
    if (widest > visible) {
        m_hScrollBar->SetScrollInfo(0, widest, visible, m_horzOffset, m_avgCharWidth, true);
    } else {
        m_horzOffset = 0;
        m_hScrollBar->Reset();
    }
}

void CEditHandler::ScrollToCaret() {
    if (m_caretLine < 0 || m_caretLine >= GetLineCount()) {
        m_caretLine = 0;
        m_caretColumn = 0;
    }
    m_caretColumn = std::clamp(m_caretColumn, 0, GetLineLength(m_caretLine));
    if (m_vScrollBar && m_vScrollBar->IsScrollable()) {
        const int page = std::max(1, m_vScrollBar->GetPageSize());
        const int d = m_caretLine - m_topLine;
        if (d == page) {
            ++m_topLine;
        } else if (m_topLine - m_caretLine == 1) {
            --m_topLine;
        } else if (d > page) {
            m_topLine = m_caretLine - d % page;
        } else if (m_caretLine < m_topLine) {
            m_topLine = m_caretLine + (m_topLine - m_caretLine) % page;
            if (m_caretLine < m_topLine)
                m_topLine -= page;
        }
        m_topLine = std::min(m_topLine, m_vScrollBar->GetMaxPos());
    } else {
        m_topLine = 0;
    }
    m_topLine = std::max(m_topLine, 0);
    const int step = GetLineStep();
    m_caretY = (m_caretLine - m_topLine) * step + m_topMargin;

    const std::vector<EditCharCell>& cells = Line(m_caretLine).cells;
    int x = m_leftMargin;
    for (int c = 0; c < m_caretColumn; ++c)
        x += cells[size_t(c)].width;
    m_caretX = x;
    const int e = m_caretColumn < int(cells.size()) ? x + cells[size_t(m_caretColumn)].width : x;
    CRect client;
    GetClientRect(client);
    const int w = client.Width();
    if (e - m_horzOffset >= w - m_leftMargin) {
        m_horzOffset = e + 16 * m_avgCharWidth - w + m_leftMargin;
        if (e - m_horzOffset <= 0)
            m_horzOffset = e - w / 2 - m_leftMargin;
        if (m_hScrollBar)
            m_horzOffset = std::min(m_horzOffset, m_hScrollBar->GetMaxPos());
    }
    if (e < m_horzOffset + m_leftMargin)
        m_horzOffset = std::max(0, e - 16 * m_avgCharWidth - m_leftMargin);
    m_caretX -= m_horzOffset;
    m_preferredX = m_caretX;
    ShowCaret(true);
    if (m_vScrollBar)
        m_vScrollBar->SetScrollPos(m_topLine, true);
    if (m_hScrollBar)
        m_hScrollBar->SetScrollPos(m_horzOffset, true);
}

void CEditHandler::ShowCaret(bool show) {
    if (!show) {
        DestroyCaret();
        return;
    }
    m_caretY = (m_caretLine - m_topLine) * GetLineStep() + m_topMargin;
    CreateCaret(m_caretX, m_caretY, 2, GetLineHeight());
}

void CEditHandler::MoveCaretToPoint(int x, int y) {
    const int step = GetLineStep();
    int line = (y - m_topMargin) / step + m_topLine;
    line = std::max(0, std::min(line, GetLineCount() - 1));
    if (m_vScrollBar && m_vScrollBar->IsScrollable()) {
        const int page = std::max(1, m_vScrollBar->GetPageSize());
        if (page <= m_vScrollBar->GetMaxPos()) {
            const int d = line - m_topLine;
            if (d == page)
                ++m_topLine;
            else if (m_topLine - line == 1)
                --m_topLine;
            else if (d > page || line < m_topLine)
                m_topLine = line - d % page;
            m_topLine = std::max(m_topLine, 0);
        }
    }
    m_caretLine = line;
    m_caretY = (m_caretLine - m_topLine) * step + m_topMargin;
    const int docX = x + m_horzOffset;
    const std::vector<EditCharCell>& cells = Line(line).cells;
    int cx = m_leftMargin;
    size_t c = 0;
    for (; c < cells.size(); ++c) {
        if (cx + cells[c].width / 2 > docX)
            break;
        cx += cells[c].width;
    }
    m_caretColumn = int(c);
    m_caretX = m_preferredX = cx;
}

void CEditHandler::Draw(CRawGraph* canvas, const CRect& rect) {
    if (!canvas)
        return;
    int startLine = -1, startColumn = 0, endLine = -1, endColumn = 0;
    bool selected = false;
    if (HasSelection()) {
        bool empty = true;
        ClampedSelection(startLine, startColumn, endLine, endColumn, empty);
        selected = !empty;
    }
    DrawLineBg(canvas, rect, 0);
    if (m_lines.empty())
        return;
    canvas->PushClip(CRect(rect.left + m_leftMargin, rect.top + m_topMargin, rect.right - m_leftMargin,
                           rect.bottom - m_topMargin));
    const CRect clip = canvas->GetClipRect();
    const int x0 = clip.left, right = clip.right, bottom = clip.bottom;
    const int step = GetLineStep();
    int y = clip.top;
    const ColorAlpha& selText = *GetLineBgColor(3);
    for (int line = std::max(m_topLine, 0); line < GetLineCount(); ++line, y += step) {
        if (line != m_topLine && y + step > bottom)
            break;
        if (!selected || line < startLine || line > endLine) {
            DrawLineText(canvas, line, x0, right, y);
            continue;
        }
        int x = x0 - m_horzOffset;
        const std::vector<EditCharCell>& cells = Line(line).cells;
        for (size_t c = 0; c < cells.size(); x += cells[c].width, ++c) {
            const EditCharCell& cell = cells[c];
            if (x + cell.width < x0)
                continue;
            if (x + cell.width > right)
                break;
            const bool in =
                !(line == startLine && int(c) < startColumn) && !(line == endLine && int(c) >= endColumn);
            if (in) {
                DrawLineBg(canvas, CRect(x, y, x + cell.width, y + step), 2);
                canvas->SetTextColor(selText);
            } else {
                canvas->SetTextColor(*GetLineBgColor(cell.style));
            }
            if (cell.text[0] != L'\t')
                canvas->TextOut(x, y, cell.text, 1);
        }
    }
    canvas->PopClip();
}

void CEditHandler::DrawLineText(CRawGraph* canvas, int line, int x, int right, int y) {
    if (line < 0 || line >= GetLineCount())
        return;
    const int left = x;
    x -= m_horzOffset;
    canvas->SetTextColor(*GetLineBgColor(1));
    int style = 0;
    for (const EditCharCell& cell : Line(line).cells) {
        if (cell.style != style) {
            style = cell.style;
            canvas->SetTextColor(*GetLineBgColor(style));
        }
        if (x + cell.width < left) {
            x += cell.width;
            continue;
        }
        if (x + cell.width > right)
            break;
        if (cell.text[0] != L'\t')
            canvas->TextOut(x, y, cell.text, 1);
        x += cell.width;
    }
}

// Bars that report both directions as vertical exist: the bar itself says which one moved.
void CEditHandler::OnVScroll(int, int, IScrollBar* bar) {
    if (bar && bar == m_hScrollBar)
        FollowHorzBar();
    else
        FollowVertBar();
}

void CEditHandler::OnHScroll(int, int, IScrollBar* bar) {
    if (bar && bar == m_vScrollBar)
        FollowVertBar();
    else
        FollowHorzBar();
}

void CEditHandler::FollowVertBar() {
    if (!m_vScrollBar)
        return;
    CEditCaretSnapshot snapshot(this);
    m_topLine = std::max(0, m_vScrollBar->GetScrollPos());
    const int page = m_vScrollBar->GetPageSize();
    ShowCaret(m_caretLine - m_topLine < page && m_topLine <= m_caretLine);
    snapshot.Force();
    snapshot.NotifyIfChanged();
}

void CEditHandler::FollowHorzBar() {
    if (!m_hScrollBar)
        return;
    CEditCaretSnapshot snapshot(this);
    const int position = m_hScrollBar->GetScrollPos();
    m_caretX += m_horzOffset - position;
    m_horzOffset = position;
    const int page = m_hScrollBar->GetPageSize();
    ShowCaret(m_caretX - m_leftMargin < page && m_caretX >= m_leftMargin);
    snapshot.Force();
    snapshot.NotifyIfChanged();
}

void CEditHandler::OnMouseWheel(int delta, uint32_t keys, int, int) {
    if (!m_hScrollBar || !m_vScrollBar)
        return;
    CEditCaretSnapshot snapshot(this);
    const int steps = delta / 120;
    const bool horizontal = (keys & MK_SHIFT) != 0;
    IScrollBar* bar = horizontal ? m_hScrollBar : m_vScrollBar;
    const int amount = horizontal ? steps * m_avgCharWidth : steps;
    const int position = bar->GetScrollPos() - amount;
    if (position < 0 || position > bar->GetMaxPos())
        return;
    bar->SetScrollPos(position, true);
    if (horizontal) {
        if (bar->GetScrollPos() != m_horzOffset) {
            const int now = bar->GetScrollPos();
            m_caretX += m_horzOffset - now;
            m_horzOffset = now;
            ShowCaret(m_caretX - m_leftMargin < bar->GetPageSize() && m_caretX >= m_leftMargin);
        }
    } else if (bar->GetScrollPos() != m_topLine) {
        m_topLine = std::max(0, std::min(bar->GetScrollPos(), GetLineCount() - 1));
        ShowCaret(m_caretLine >= m_topLine && m_caretLine - m_topLine < bar->GetPageSize());
    }
    Invalidate();
    snapshot.NotifyIfChanged();
}

void CEditHandler::OnSize() {
    UpdateBothBars();
    if (!CaretInside())
        ShowCaret(false);
}

void CEditHandler::OnSetFocus() {
    if (CaretInside())
        ShowCaret(true);
}
