#pragma once

// What a scrolling control asks of its scroll bar, whichever kind draws it (skin-drawn or Windows').
class IScrollNotify;

class IScrollBar {
public:
    virtual ~IScrollBar() = default;

    // Range, page size, position and the amount of one line.
    virtual void SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) = 0;
    virtual void SetScrollPos(int position, bool redraw) = 0;
    virtual int GetScrollPos() = 0;
    virtual int GetPageSize() = 0;
    virtual int GetMin() = 0;
    // The largest position the bar can take.
    virtual int GetMaxPos() = 0;
    // The command id of a skin bar, the control id of a Windows bar.
    virtual int GetId() = 0;
    // The sink told of moves made by the user.
    virtual void SetNotify(IScrollNotify* notify) = 0;
    virtual bool IsScrollable() = 0;
    // Nothing to scroll.
    virtual void Reset() = 0;
    // Applies a scroll action; true when the position changed.
    virtual bool HandleScroll(int code, int position) = 0;
};

// Told of scroll actions. code is a Windows scroll code (0 line up, 1 line down, 2 page up, 3 page
// down, 4 thumb position), position the bar's position after the move, bar the reporting bar (null when
// a window's own scroll message has no bar object behind it).
class IScrollNotify {
public:
    virtual void OnVScroll(int code, int position, IScrollBar* bar) = 0;
    virtual void OnHScroll(int code, int position, IScrollBar* bar) = 0;

protected:
    ~IScrollNotify() = default;
};
