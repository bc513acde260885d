#include "base/win32/wnd_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/sys_helpers.h"
#include "base/win32/window_test_support.h"

namespace {

// A frameless top-level window, as skin windows are, that brings its docked followers along when it
// moves and is destroyed with its object.
class CFollowedWnd : public CBaseWnd {
public:
    ~CFollowedWnd() override {
        if (IsWindow())
            DestroyWindow();
    }
    void OnMove(int, int) override {
        RECT rect;
        if (GetWindowRect(rect)) {
            for (CWndDrag* follower : followers)
                follower->FollowAnchor(this, rect.left, rect.top);
        }
    }

    std::vector<CWndDrag*> followers;
};

// A title of this process's own, so that parallel tests do not find each other's windows.
std::wstring UniqueTitle(const wchar_t* name) {
    return name + std::to_wstring(GetCurrentProcessId());
}

class DragTest : public ::testing::Test {
protected:
    void Make(CFollowedWnd& window, const wchar_t* name, int x, int y, int cx, int cy) {
        ASSERT_TRUE(
            window.Create(UniqueTitle(name).c_str(), x, y, cx, cy, nullptr, WS_POPUP | WS_VISIBLE, 0));
    }
    static POINT TopLeft(CBaseWnd& window) {
        RECT rect = {};
        window.GetWindowRect(rect);
        return {rect.left, rect.top};
    }
    // Presses at `from`, moves the cursor through `to` and lets go at the last point.
    static void Drag(CWndDrag& drag, POINT from, std::initializer_list<POINT> to) {
        drag.OnMouseAt(MK_LBUTTON, from);
        for (POINT point : to)
            drag.OnMouseAt(MK_LBUTTON, point);
        drag.OnMouseAt(0, to.size() ? *(to.end() - 1) : from);
    }

    WindowTestEnv m_env;
};

TEST_F(DragTest, SnapsFlushWithinTenPixelsOfANeighbour) {
    CFollowedWnd moving, target;
    Make(moving, L"moving", 300, 300, 200, 100);
    Make(target, L"target", 600, 300, 200, 100);
    CWndDrag drag;
    drag.Init(&moving);
    drag.AddSnapTarget(&target, nullptr, nullptr);
    const struct {
        int gap; // from the moving window's right edge to the target's left edge
        int left;
    } cases[] = {{9, 400}, {10, 390}, {-9, 400}, {-10, 410}, {1, 400}};
    for (const auto& c : cases) {
        moving.SetPosition(300, 300);
        Drag(drag, {400, 350}, {{400 + 100 - c.gap, 357}});
        EXPECT_EQ(TopLeft(moving).x, c.left) << c.gap;
        EXPECT_EQ(TopLeft(moving).y, 300) << c.gap; // the tops align as well
        EXPECT_FALSE(drag.IsDragging());
    }
}

TEST_F(DragTest, StaysSnappedUntilTheUnsnappedPositionIsTenPixelsAway) {
    CFollowedWnd moving, target;
    Make(moving, L"moving", 300, 300, 200, 100);
    Make(target, L"target", 600, 300, 200, 100);
    CWndDrag drag;
    drag.Init(&moving);
    drag.AddSnapTarget(&target, nullptr, nullptr);
    drag.OnMouseAt(MK_LBUTTON, {400, 350});
    ASSERT_TRUE(drag.IsDragging());
    // Where the right edge would be without snapping, and where the window is.
    const struct {
        int unsnappedRight;
        int left;
    } steps[] = {{591, 400}, {595, 400}, {605, 400}, {609, 400},
                 {610, 410}, {605, 400}, {591, 400}, {590, 390}};
    for (const auto& step : steps) {
        drag.OnMouseAt(MK_LBUTTON, {step.unsnappedRight - 100, 350});
        EXPECT_EQ(TopLeft(moving).x, step.left) << step.unsnappedRight;
    }
    drag.OnMouseAt(0, {0, 0});
    EXPECT_FALSE(drag.IsDragging());
}

TEST_F(DragTest, TargetsRegisteredFirstWinAndMissingOrHiddenOnesAreSkipped) {
    CFollowedWnd moving, left, right, hidden;
    Make(moving, L"moving", 330, 300, 200, 100);
    Make(left, L"left", 96, 300, 200, 100);     // right edge 296: a move to 300 snaps by -4
    Make(right, L"right", 506, 300, 200, 100);  // left edge 506: the right edge at 500 snaps by +6
    Make(hidden, L"hidden", 98, 300, 200, 100); // right edge 298 would snap by -2
    hidden.ShowWindow(SW_HIDE);
    enum Target { kLeft, kRight, kRightByTitle, kHidden, kMissing, kSelf };
    const struct {
        std::vector<Target> targets;
        int move;
        int left;
    } cases[] = {
        {{kLeft, kRight}, -30, 296},        {{kRight, kLeft}, -30, 306},
        {{kRightByTitle, kLeft}, -30, 306}, {{kMissing, kLeft, kRight}, -30, 296},
        {{kHidden, kLeft}, -30, 296},       {{kSelf, kRight}, -3, 327}, // it would snap back onto itself
    };
    for (const auto& c : cases) {
        moving.SetPosition(330, 300);
        CWndDrag drag;
        drag.Init(&moving);
        for (Target target : c.targets) {
            switch (target) {
            case kLeft: drag.AddSnapTarget(&left, nullptr, nullptr); break;
            case kRight: drag.AddSnapTarget(&right, nullptr, nullptr); break;
            case kRightByTitle:
                drag.AddSnapTarget(nullptr, L"CBaseWnd", UniqueTitle(L"right").c_str());
                break;
            case kHidden: drag.AddSnapTarget(&hidden, nullptr, nullptr); break;
            case kMissing: drag.AddSnapTarget(nullptr, L"CBaseWnd", UniqueTitle(L"missing").c_str()); break;
            case kSelf: drag.AddSnapTarget(&moving, nullptr, nullptr); break;
            }
        }
        Drag(drag, {400, 350}, {{400 + c.move, 350}});
        EXPECT_EQ(TopLeft(moving).x, c.left) << testing::PrintToString(c.targets);
    }
}

TEST_F(DragTest, TheMonitorSnapsOnlyAnAxisThatNoTargetSnapped) {
    RECT monitor;
    GetMonitorRect({0, 0, 10, 10}, &monitor);
    const int x = monitor.left + 300, y = monitor.top + 50;
    CFollowedWnd moving, beside, lower;
    Make(moving, L"moving", x, y, 200, 100);
    Make(beside, L"beside", x - 204, y - 45, 200, 100); // its right edge 4 left of the moving window
    Make(lower, L"lower", x + 205, y - 42, 200, 100);   // its top 8 below the monitor's top
    const struct {
        CFollowedWnd* target;
        POINT topLeft;
    } cases[] = {
        {&beside, {x - 4, monitor.top}},
        {&lower, {x + 5, monitor.top + 8}},
    };
    for (const auto& c : cases) {
        moving.SetPosition(x, y);
        CWndDrag drag;
        drag.Init(&moving);
        drag.AddSnapTarget(c.target, nullptr, nullptr);
        Drag(drag, {x + 100, y + 50}, {{x + 100, y + 5}}); // the top would be 5 below the monitor's
        EXPECT_EQ(TopLeft(moving).x, c.topLeft.x);
        EXPECT_EQ(TopLeft(moving).y, c.topLeft.y);
    }
}

TEST_F(DragTest, AMaximizedWindowIsNotDraggedAndWithoutSnappingTheCursorRules) {
    CFollowedWnd moving, target;
    Make(moving, L"moving", 300, 300, 200, 100);
    Make(target, L"target", 600, 300, 200, 100);
    CWndDrag drag;
    drag.Init(&moving);
    drag.AddSnapTarget(&target, nullptr, nullptr);

    moving.ShowWindow(SW_MAXIMIZE);
    const POINT maximized = TopLeft(moving);
    drag.OnMouseAt(MK_LBUTTON, {400, 350});
    EXPECT_FALSE(drag.IsDragging());
    drag.OnMouseAt(MK_LBUTTON, {450, 380});
    EXPECT_EQ(TopLeft(moving).x, maximized.x);
    EXPECT_EQ(TopLeft(moving).y, maximized.y);
    moving.ShowWindow(SW_RESTORE);
    moving.SetPosition(300, 300);

    drag.SetSnapping(false);
    Drag(drag, {400, 350}, {{450, 352}, {495, 352}});
    EXPECT_EQ(TopLeft(moving).x, 395); // 5 from the target
    EXPECT_EQ(TopLeft(moving).y, 302);

    drag.SetEnabled(false);
    Drag(drag, {400, 350}, {{300, 300}});
    EXPECT_EQ(TopLeft(moving).x, 395);
}

// A window that touches the anchor, or touches one that does, moves with the anchor when the anchor is
// dragged; a hidden window in between breaks the chain and a minimized anchor drags nothing.
TEST_F(DragTest, DockedWindowsFollowTheDraggedAnchor) {
    CFollowedWnd anchor, second, third, apart;
    Make(anchor, L"anchor", 300, 300, 200, 100);
    Make(second, L"second", 500, 320, 100, 60); // right of the anchor
    Make(third, L"third", 550, 380, 100, 60);   // below the second
    Make(apart, L"apart", 300, 700, 100, 60);
    CWndDrag anchorDrag, secondDrag, thirdDrag, apartDrag;
    anchorDrag.Init(&anchor);
    secondDrag.Init(&second);
    thirdDrag.Init(&third);
    apartDrag.Init(&apart);
    anchor.followers = {&secondDrag, &thirdDrag, &apartDrag};
    CBaseWnd* const all[] = {&anchor, &second, &third, &apart};
    for (CWndDrag* drag : anchor.followers)
        drag->AttachIfDocked(all, &anchor);
    EXPECT_TRUE(secondDrag.IsDocked());
    EXPECT_TRUE(thirdDrag.IsDocked());
    EXPECT_FALSE(apartDrag.IsDocked());
    EXPECT_EQ(thirdDrag.GetAnchorWindow(), &anchor);

    Drag(anchorDrag, {400, 350}, {{420, 360}, {500, 400}});
    EXPECT_EQ(TopLeft(anchor).x, 400);
    EXPECT_EQ(TopLeft(anchor).y, 350);
    EXPECT_EQ(TopLeft(second).x, 600);
    EXPECT_EQ(TopLeft(second).y, 370);
    EXPECT_EQ(TopLeft(third).x, 650);
    EXPECT_EQ(TopLeft(third).y, 430);
    EXPECT_EQ(TopLeft(apart).x, 300);
    EXPECT_EQ(TopLeft(apart).y, 700);

    anchor.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(anchor.IsIconic());
    EXPECT_EQ(TopLeft(second).x, 600);
    EXPECT_EQ(TopLeft(second).y, 370);
    anchor.ShowWindow(SW_RESTORE);

    second.ShowWindow(SW_HIDE);
    thirdDrag.AttachIfDocked(all, &anchor);
    EXPECT_FALSE(thirdDrag.IsDocked());
}

} // namespace
