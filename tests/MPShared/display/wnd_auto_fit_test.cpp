#include "MPShared/display/wnd_auto_fit.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A 400-pixel window at x 100 on a 1600-pixel monitor; its display is 380 wide.
WndWidthFit Fit(int32_t needed, CRect window = CRect(100, 50, 500, 200)) {
    WndWidthFit fit;
    fit.window = window;
    fit.monitor = CRect(0, 0, 1600, 900);
    fit.needed = needed;
    fit.objectWidth = window.Width() - 20;
    fit.minWidth = 150;
    return fit;
}

TEST(PlanWndWidth, GrowsAtOnceShrinksOnlyWhenMoreThan50TooWide) {
    const struct {
        int32_t needed;
        bool move;
    } cases[] = {{385, true}, {384, false}, {340, false}, {329, true}};
    for (const auto& c : cases) {
        int32_t userLeft = 0, lastAutoLeft = INT32_MIN;
        const WndWidthPlan plan = PlanWndWidth(Fit(c.needed), userLeft, lastAutoLeft);
        EXPECT_EQ(plan.move, c.move) << c.needed;
        EXPECT_EQ(plan.rect, CRect(100, 50, 100 + c.needed + 20, 200)) << c.needed;
    }
}

TEST(PlanWndWidth, KeepsTheLeftEdgeTheUserChose) {
    int32_t userLeft = 0, lastAutoLeft = INT32_MIN;
    // Wide enough to be pushed left off the monitor's right edge.
    WndWidthPlan plan = PlanWndWidth(Fit(1480, CRect(300, 50, 700, 200)), userLeft, lastAutoLeft);
    EXPECT_EQ(plan.rect.right, 1600);
    EXPECT_EQ(lastAutoLeft, 100);
    // Where the fit left it, narrower lines bring it back to the user's left edge.
    plan = PlanWndWidth(Fit(380, plan.rect), userLeft, lastAutoLeft);
    EXPECT_EQ(plan.rect.left, 300);
    // Moved by the user, it keeps the new edge.
    plan = PlanWndWidth(Fit(380, CRect(600, 50, 1000, 200)), userLeft, lastAutoLeft);
    EXPECT_EQ(plan.rect.left, 600);
    EXPECT_EQ(userLeft, 600);
}

TEST(PlanWndWidth, ACentredFloatingWindowNearTheMiddleIsCentred) {
    int32_t userLeft = 0, lastAutoLeft = INT32_MIN;
    WndWidthFit fit = Fit(580, CRect(650, 50, 1050, 200));
    fit.centre = true;
    const WndWidthPlan plan = PlanWndWidth(fit, userLeft, lastAutoLeft);
    EXPECT_EQ(plan.rect, CRect(500, 50, 1100, 200));
}

} // namespace
