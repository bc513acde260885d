#include "skin/skin_wnd_drag.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win32/drag_geometry.h"
#include "base/win32/window_test_support.h"

namespace {

class CPlainWnd : public CBaseWnd {
public:
    ~CPlainWnd() override {
        if (IsWindow())
            DestroyWindow();
    }
};

// The host answers both questions with its list, as the factory does with its open windows.
class CListHost : public ISkinWndDragHost {
public:
    void GetSnapWindows(std::vector<CBaseWnd*>& windows) override {
        windows.insert(windows.end(), snap.begin(), snap.end());
    }
    void GetDockedWindows(std::vector<CBaseWnd*>& windows) override {
        windows.insert(windows.end(), docked.begin(), docked.end());
    }

    std::vector<CBaseWnd*> snap;
    std::vector<CBaseWnd*> docked;
};

class SkinWndDragTest : public ::testing::Test {
protected:
    void Make(CPlainWnd& window, int x, int y, int cx, int cy) {
        const std::wstring title = L"skin drag " + std::to_wstring(GetCurrentProcessId());
        ASSERT_TRUE(window.Create(title.c_str(), x, y, cx, cy, nullptr, WS_POPUP | WS_VISIBLE, 0));
    }
    static POINT TopLeft(CBaseWnd& window) {
        RECT rect = {};
        window.GetWindowRect(rect);
        return {rect.left, rect.top};
    }
    static void Drag(CSkinWndDrag& drag, POINT from, POINT to) {
        drag.OnMouseAt(MK_LBUTTON, from);
        drag.OnMouseAt(MK_LBUTTON, to);
        drag.OnMouseAt(0, to);
    }

    WindowTestEnv m_env;
};

TEST_F(SkinWndDragTest, TheGroupIsEveryWindowLinkedByTouching) {
    CPlainWnd main, second, third, apart;
    Make(main, 200, 200, 200, 100);
    Make(second, 400, 200, 100, 100); // touches main's right edge
    Make(third, 400, 300, 100, 50);   // touches second's bottom edge
    Make(apart, 700, 600, 100, 100);
    CListHost host;
    host.snap = host.docked = {&main, &second, &third, &apart};
    CSkinWndDrag drag;
    drag.Init(&main, &host);

    drag.OnMouseAt(MK_LBUTTON, {250, 250});
    ASSERT_EQ(drag.GetGroup().size(), 3u);
    EXPECT_EQ(drag.GetGroup()[0], &main);
    drag.OnMouseAt(MK_LBUTTON, {280, 290});
    drag.OnMouseAt(0, {280, 290});
    EXPECT_TRUE(drag.GetGroup().empty());
    EXPECT_EQ(TopLeft(main).x, 230);
    EXPECT_EQ(TopLeft(main).y, 240);
    EXPECT_EQ(TopLeft(second).x, 430);
    EXPECT_EQ(TopLeft(third).y, 340);
    EXPECT_EQ(TopLeft(apart).x, 700);

    // A window that offers no docked windows (not the main one) moves alone.
    host.docked.clear();
    Drag(drag, {300, 300}, {320, 300});
    EXPECT_EQ(TopLeft(main).x, 250);
    EXPECT_EQ(TopLeft(second).x, 430);
}

TEST_F(SkinWndDragTest, SnapsToAWindowWithinTenPixelsAndThenIgnoresTheScreen) {
    CPlainWnd moving, target;
    Make(moving, 300, 300, 200, 100);
    Make(target, 600, 500, 200, 100);
    CListHost host;
    host.snap = {&moving, &target};
    CSkinWndDrag drag;
    drag.Init(&moving, &host);
    const struct {
        int gap; // from the moving window's right edge to the target's left edge
        int left;
    } cases[] = {{9, 400}, {10, 390}, {-9, 400}};
    for (const auto& c : cases) {
        moving.SetPosition(300, 300);
        Drag(drag, {400, 350}, {400 + 100 - c.gap, 350 + 140});
        EXPECT_EQ(TopLeft(moving).x, c.left) << c.gap;
    }

    // Against the screen alone, the top edge snaps to the monitor's top within ten pixels.
    host.snap = {&moving};
    moving.SetPosition(300, 100);
    Drag(drag, {400, 150}, {400, 58});
    EXPECT_EQ(TopLeft(moving).y, 0);
    // A horizontal snap to a window keeps the vertical screen edge from catching in the same step.
    host.snap = {&moving, &target};
    target.SetPosition(600, 40);
    moving.SetPosition(300, 100);
    Drag(drag, {400, 150}, {495, 58});
    EXPECT_EQ(TopLeft(moving).x, 400);
    EXPECT_EQ(TopLeft(moving).y, 8); // no window edge caught the top, and the screen is not asked
}

TEST_F(SkinWndDragTest, ResizedEdgesSnapToVisibleWindowsOnly) {
    CPlainWnd resized, neighbour;
    Make(resized, 300, 300, 200, 100);
    Make(neighbour, 600, 300, 200, 100);
    CListHost host;
    host.snap = {&resized, &neighbour};
    CSkinWndResizer resizer;
    resizer.Init(&resized, &host);
    auto resizeRightBy = [&](int dx) {
        RECT rect;
        resized.GetWindowRect(rect);
        const POINT grip = {rect.right - 2, rect.top + 50};
        resizer.OnMouseAt(MK_LBUTTON, {grip.x - rect.left, grip.y - rect.top}, grip);
        resizer.OnMouseAt(MK_LBUTTON, {0, 0}, {grip.x + dx, grip.y});
        resizer.OnMouseAt(0, {0, 0}, {grip.x + dx, grip.y});
        resized.GetWindowRect(rect);
        return rect.right;
    };
    EXPECT_EQ(resizeRightBy(92), 600); // 8 short of the neighbour: flush
    resized.MoveWindowScreen(300, 300, 200, 100, true);
    EXPECT_EQ(resizeRightBy(85), 585); // 15 short: no snap

    resized.MoveWindowScreen(300, 300, 200, 100, true);
    neighbour.ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(PumpUntil([&] { return neighbour.IsIconic(); }));
    EXPECT_EQ(resizeRightBy(92), 592);
}

} // namespace
