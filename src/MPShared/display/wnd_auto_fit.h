#pragma once

// Where the display's top-level window goes when it fits its width to the widest line. Window-free, so
// that the rules can be tested without moving windows.

#include "gfx/rect.h"

struct WndWidthFit {
    CRect window;       // the window now
    CRect monitor;      // the monitor that holds it
    int32_t needed = 0; // the display's width that the lines ask for
    int32_t objectWidth = 0;
    int32_t minWidth = 0;
    bool centre = false; // a centred floating window snaps to the monitor's centre
};

// The new window rectangle (top and height unchanged), and whether it is worth moving: it grows at once
// but shrinks only when more than 50 pixels too wide, or when it lay partly off the monitor. userLeft
// and lastAutoLeft carry over between calls: a window still where the last fit left it goes back to the
// user's own left edge, one the user moved keeps its new edge.
struct WndWidthPlan {
    CRect rect;
    bool move = false;
};
WndWidthPlan PlanWndWidth(const WndWidthFit& fit, int32_t& userLeft, int32_t& lastAutoLeft);
