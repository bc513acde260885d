#pragma once

#include <windows.h>

#include "base/scroll_bar.h"
#include "base/win32/base_wnd.h"

// A scroll bar drawn by Windows, seen through IScrollBar: a window's own bar (SB_HORZ, SB_VERT) or a
// scroll-bar control (SB_CTL). It keeps the range, page, position and line step as last set and does
// the position arithmetic itself; the bar only shows the result.
class CScrollBarHandler : public IScrollBar {
public:
    // The bar of window (its handle as it is now) of the given kind.
    void Init(CBaseWnd* window, int barKind);

    // The position is limited to the largest position; a bar disabled by Reset is enabled again.
    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) override;
    // Unchecked.
    void SetScrollPos(int position, bool redraw) override;
    // 0 while disabled.
    int GetScrollPos() override;
    int GetPageSize() override;
    int GetMin() override;
    // Maximum - page + line step, but never below the minimum (a page larger than the range has no
    // room to scroll).
    int GetMaxPos() override;
    int GetId() override;
    // A handler has no sink.
    void SetNotify(IScrollNotify* notify) override;
    bool IsScrollable() override;
    // Disables the bar; the position becomes 0.
    void Reset() override;
    // A page step keeps one line step of the previous page in view; unknown codes change nothing.
    bool HandleScroll(int code, int position) override;

    int GetBarKind() const { return m_barKind; }

private:
    HWND m_window = nullptr;
    SCROLLINFO m_info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
    int m_barKind = SB_VERT;
    bool m_disabled = false;
    int m_lineStep = 1;
};

// A "SCROLLBAR" child control that is an IScrollBar and tells a sink of the user's moves. The parent
// hands the control's scroll messages to it through the control's scroll sink (SetScrollNotifyOf), so
// the parent may be any framework window.
class CWidgetScrollBar : public CBaseWnd, public IScrollBar, public IScrollNotify {
public:
    CWidgetScrollBar() = default;
    // Leaves the control alone but takes this object out of it.
    ~CWidgetScrollBar() override;

    using CBaseWnd::Create;
    // Starts hidden; the owner shows it. True when created.
    virtual bool Create(int x, int y, int cx, int cy, bool vertical, CBaseWnd* parent, int id);

    void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) override;
    // Ignored while the bar is not scrollable.
    void SetScrollPos(int position, bool redraw) override;
    int GetScrollPos() override;
    int GetPageSize() override;
    int GetMin() override;
    int GetMaxPos() override;
    int GetId() override;
    void SetNotify(IScrollNotify* notify) override;
    bool IsScrollable() override;
    void Reset() override;
    // When the position changed, the sink hears of it: OnVScroll for a handler of the kind SB_VERT,
    // OnHScroll for every other kind (the control's SB_CTL too).
    bool HandleScroll(int code, int position) override;

    // The user worked the control: the move is applied and the sink told with the position after it,
    // changed or not (a thumb dragged on the spot reports every step).
    void OnVScroll(int code, int position, IScrollBar* bar) override;
    void OnHScroll(int code, int position, IScrollBar* bar) override;

private:
    CScrollBarHandler m_handler;
    IScrollNotify* m_notify = nullptr;
};
