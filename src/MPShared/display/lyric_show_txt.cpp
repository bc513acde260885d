/*
 * Paints a page of lines around m_position, the index of the line at the anchor row, and moves
 * that index on user input. Keys go through SetPosition, which also moves the bar. The wheel goes
 * to the bar object, and the bar's own moves arrive in OnScroll, which reads the position back
 * from it. UpdateScrollBar sets range and position after creation, a resize and a new line layout.
 */
#include "MPShared/display/lyric_show_txt.h"

#include "gfx/raw_graph.h"
#include "skin/skin_container.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

#include <windows.h>

#include <algorithm>

CLyricShowTxtObj::CLyricShowTxtObj() {
    m_bandAbove = 0.5f;
    m_bandBelow = 0.5f;
    m_msgFlags |= UO_MSG_MOUSEWHEEL;
}

CLyricShowTxtObj::~CLyricShowTxtObj() {
    // A bar that has gone with the window already is not found.
    if (m_scrollBarObj && m_window)
        m_window->RemoveUIObject(m_scrollBarObj, true);
}

bool CLyricShowTxtObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CLyricShowObj::IsKindOf(kind));
}

void CLyricShowTxtObj::OnCreate() {
    CLyricShowObj::OnCreate();
    // UpdateScrollBar has to follow, since m_scrollBar is set only at the end of CreateScrollBar.
    CreateScrollBar();
    UpdateScrollBar();
}

void CLyricShowTxtObj::CreateScrollBar() {
    CSkinFactory* factory = m_window ? m_window->GetFactory() : nullptr;
    if (!factory || !m_parent)
        return;
    CUIObject* bar =
        factory->CreateDynControl(m_parent, m_window->GetScrollBarType(0), L"", 0, L"", L"", L"", L"");
    if (!bar)
        return;
    m_scrollBarObj = bar;
    // The bar takes the right edge of the object's place.
    const std::wstring barWidth = bar->m_formWidth.GetText();
    // Built before the object's own width is cut, or the bar width would be subtracted twice: left
    // 10, width 300 and a bar of 16 give 10+300-16 as the bar's left and 300-16 as the text's
    // width.
    bar->SetProperty(L"Left",
                     (m_formLeft.GetText() + L"+" + m_formWidth.GetText() + L"-" + barWidth).c_str());
    bar->SetProperty(L"Top", m_formTop.GetText().c_str());
    bar->SetProperty(L"Height", m_formHeight.GetText().c_str());
    m_formWidth.SetText(m_formWidth.GetText() + L"-" + barWidth);
    m_parent->LayoutChild(bar);
    m_parent->LayoutChild(this);
    // Skins lay buttons over a corner of the display (the floating strip's close button): the bar
    // starts below those that cover its top, so that its thumb never shows through them.
    const CRect barRect = bar->GetRect();
    int32_t top = barRect.top;
    for (CUIObject* other : m_parent->GetChildren()) {
        const CRect& rect = other->GetRect();
        // An object that reaches down to the bar's bottom is passed over, as it would leave the
        // bar no height. With a button from 0 to 18 over a bar from 0 to 200, the bar starts at 18
        // and is 182 high.
        if (other != bar && other != this && rect.left < barRect.right && rect.right > barRect.left &&
            rect.top <= top && rect.bottom > top && rect.bottom < barRect.bottom)
            top = rect.bottom;
    }
    if (top > barRect.top) {
        const std::wstring below = std::to_wstring(top - barRect.top);
        bar->SetProperty(L"Top", (m_formTop.GetText() + L"+" + below).c_str());
        bar->SetProperty(L"Height", (m_formHeight.GetText() + L"-" + below).c_str());
        m_parent->LayoutChild(bar);
    }
    // Skins lay buttons over a corner of the display: the bar goes just above the text, below them.
    const std::vector<CUIObject*>& children = m_parent->GetChildren();
    const auto self = std::find(children.begin(), children.end(), this);
    if (self != children.end() && self + 1 != children.end() && *(self + 1) != bar) {
        // Fetched before the bar is removed, because the removal may shift the list that self
        // points into.
        CUIObject* next = *(self + 1);
        m_parent->RemoveChild(bar, false);
        m_parent->InsertChild(next, bar);
    }
    // With another kind of bar m_scrollBar stays null: the page keys then do nothing, while the
    // wheel still goes to m_scrollBarObj.
    if (bar->IsKindOf(L"VScrollBar") || bar->IsKindOf(L"VScrollBarOSStyle")) {
        m_scrollBar = dynamic_cast<IScrollBar*>(bar);
        if (m_scrollBar)
            m_scrollBar->SetNotify(this);
    }
}

// Computes m_position anew, so a resize or a new layout gives up the place the user had scrolled
// to.
void CLyricShowTxtObj::UpdateScrollBar() {
    // At least 1, as it divides below. With the anchor at 200, the top at 0 and a step of 30 the
    // position is 200 / 30 - 1 = 5; with three lines it is 2, with none 0.
    const int32_t step = std::max(1, GetLineStep());
    // The anchor row shows the line whose earlier lines fill the rows above it; a short text ends there.
    m_position = std::max(0, std::min((GetAnchorY() - m_rect.top) / step - 1, int(m_lines.size()) - 1));
    if (m_scrollBar) {
        // The range runs on past the last line by the page: 40 lines and a page of 10 give an end
        // of 49. OnScroll caps what comes back at the last line.
        const int page = m_rect.Height() / step;
        m_scrollBar->SetScrollInfo(0, int(m_lines.size()) + page - 1, page, m_position, 1, true);
    }
}

void CLyricShowTxtObj::OnSize(int32_t width, int32_t height) {
    CLyricShowObj::OnSize(width, height);
    UpdateScrollBar();
}

void CLyricShowTxtObj::LayoutLines() {
    CLyricShowObj::LayoutLines();
    UpdateScrollBar();
}

// Takes the position as given; keeping it in range is up to the callers.
void CLyricShowTxtObj::SetPosition(int position) {
    if (position == m_position)
        return;
    m_position = position;
    if (m_scrollBar)
        m_scrollBar->SetScrollPos(position, true);
    Invalidate();
}

void CLyricShowTxtObj::OnKeyDown(uint32_t key, uint32_t flags) {
    const int last = int(m_lines.size()) - 1;
    const int down = std::max(0, std::min(last, m_position + 1));
    switch (key) {
    // A page key moves by one line less than the page, so that neighbouring pages share a line:
    // from 25 with a page of 10, up goes to 16 and down to 34.
    case VK_PRIOR:
        if (m_scrollBar)
            SetPosition(std::max(0, m_position - (m_scrollBar->GetPageSize() - 1)));
        break;
    case VK_NEXT:
        if (m_scrollBar)
            SetPosition(std::max(0, std::min(last, m_position + m_scrollBar->GetPageSize() - 1)));
        break;
    case VK_END: SetPosition(last); break;
    case VK_HOME: SetPosition(0); break;
    case VK_UP: SetPosition(std::max(0, m_position - 1)); break;
    case VK_DOWN: SetPosition(down); break;
    default: CLyricShowObj::OnKeyDown(key, flags); break;
    }
}

void CLyricShowTxtObj::OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) {
    if (m_scrollBarObj)
        m_scrollBarObj->OnMouseWheel(delta, keys, x, y);
    else
        CLyricShowObj::OnMouseWheel(delta, keys, x, y);
}

void CLyricShowTxtObj::OnScroll(int32_t /*code*/, int32_t /*position*/, int32_t /*barId*/) {
    if (!m_scrollBar)
        return;
    // The bar has moved already, so only the index follows; SetPosition would send the same
    // position back to it.
    m_position = std::min(m_scrollBar->GetScrollPos(), int(m_lines.size()) - 1);
    Invalidate();
}

void CLyricShowTxtObj::OnVScroll(int code, int position, IScrollBar* bar) {
    OnScroll(code, position, bar ? bar->GetId() : 0);
}

void CLyricShowTxtObj::DrawLyrics(CRawGraph* canvas, CRect* changed) {
    if (!canvas)
        return;
    canvas->SetFont(&m_font);
    // Playback never moves the text.
    if (changed) {
        *changed = CRect();
        return;
    }
    if (m_lines.empty()) {
        DrawBackground(canvas, m_rect);
        return;
    }
    // An index that does not fit the present lines falls back to the first one before it is used
    // below.
    if (m_position < 0 || size_t(m_position) >= m_lines.size())
        m_position = 0;
    const int32_t step = GetLineStep();
    const int32_t y = GetAnchorY() - step / 2;
    DrawBackground(canvas, m_rect);
    canvas->PushClip(GetTextArea());
    // A still page: no line fades with the time.
    const int32_t option = m_LyrDrawOpt;
    m_LyrDrawOpt = LDO_NORMAL;
    DrawLine(canvas, *m_lines[size_t(m_position)], kAlignedX, y, LR_CURRENT);
    int32_t above = y - step;
    // Rows cut by the edge are drawn too and the clip trims them: with the anchor at 200, a step
    // of 30 and the top at 0, the current row is at 185 and the rows above run from 155 to -25.
    for (int j = m_position - 1; above + step > m_rect.top && j >= 0; --j, above -= step)
        DrawLine(canvas, *m_lines[size_t(j)], kAlignedX, above, LR_BEFORE);
    int32_t below = y + step;
    for (size_t j = size_t(m_position) + 1; below < m_rect.bottom && j < m_lines.size(); ++j, below += step)
        DrawLine(canvas, *m_lines[j], kAlignedX, below, LR_AFTER);
    m_LyrDrawOpt = option;
    canvas->PopClip();
}
