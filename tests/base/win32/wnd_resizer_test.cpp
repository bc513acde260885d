/*
 * Drives CWndResizer with made-up mouse positions against a real popup window and checks the
 * resulting rectangle, the stored areas and the cursor. A gesture is a call with MK_LBUTTON to
 * press, more such calls to move, and a call with flags 0 to release; the fixture supplies the
 * window and turns screen points into client points. The last test stands apart and checks
 * DrawFrameRect pixel by pixel in a memory bitmap.
 */
#include "base/win32/wnd_resizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "base/win32/drag_geometry.h"
#include "base/win32/handle_owner.h"
#include "base/win32/window_test_support.h"

namespace {

class ResizerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A plain popup has no caption or border, so its client area fills the window: screen
        // 300,300 to 500,450 is client 0,0 to 200,150.
        ASSERT_TRUE(m_window.Create(L"resized", 300, 300, 200, 150, nullptr, WS_POPUP | WS_VISIBLE, 0));
    }
    void TearDown() override { m_window.DestroyWindow(); }

    RECT Rect() {
        RECT rect = {};
        m_window.GetWindowRect(rect);
        return rect;
    }
    // The mouse message at a screen point, with its client position as the window reports it.
    void Mouse(CWndResizer& resizer, UINT keyFlags, POINT screen) {
        // The resizer takes both forms of the same point: screen 490,440 is client 190,140 while
        // the window stands at 300,300.
        POINT client = screen;
        m_window.ScreenToClient(client);
        resizer.OnMouseAt(keyFlags, client, screen);
    }
    // System cursors are shared, so loading the same one twice gives the same handle and the tests
    // can compare handles.
    static HCURSOR System(const wchar_t* id) { return LoadCursorW(nullptr, id); }

    // Declared before the window so that the module instance and handle map exist first and are
    // destroyed last.
    WindowTestEnv m_env;
    CBaseWnd m_window;
};

TEST_F(ResizerTest, EdgesAndAreasResizeDownToTheMinimum) {
    const unsigned R = kEdgeRight, B = kEdgeBottom;
    const struct {
        const char* name;
        unsigned area; // a resize area over the bottom-right corner, client 180,130 - 200,150
        bool fixedWidth;
        POINT press;
        // Offsets count from the press, not from the previous move: {20, 0}, {0, 0} goes out and
        // returns to the starting point.
        std::vector<POINT> moves; // from the press
        RECT expected;
    } cases[] = {
        {"right border", 0, false, {498, 375}, {{30, 10}}, {300, 300, 530, 450}},
        {"corner of the border: right only", 0, false, {498, 448}, {{20, 20}}, {300, 300, 520, 450}},
        {"area naming two edges", R | B, false, {490, 440}, {{20, 20}}, {300, 300, 520, 470}},
        {"left border below the minimum", 0, false, {302, 375}, {{100, 0}, {200, 5}}, {380, 300, 500, 450}},
        {"top border below the minimum", 0, false, {400, 302}, {{0, 100}}, {300, 370, 500, 450}},
        {"middle", 0, false, {400, 375}, {{50, 50}}, {300, 300, 500, 450}},
        {"fixed width", 0, true, {498, 375}, {{50, 0}}, {300, 300, 500, 450}},
        {"out and back", 0, false, {498, 375}, {{20, 0}, {0, 0}}, {300, 300, 500, 450}},
        {"released where pressed", 0, false, {498, 375}, {}, {300, 300, 500, 450}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one window, so each starts again from the rectangle 300,300 to 500,450.
        m_window.MoveWindow(300, 300, 200, 150, true);
        CWndResizer resizer;
        resizer.Init(&m_window);
        resizer.SetMinSize(120, 80);
        resizer.SetFixedWidth(c.fixedWidth);
        if (c.area)
            resizer.SetArea(7, c.area, {180, 130, 200, 150});
        Mouse(resizer, MK_LBUTTON, c.press);
        POINT last = c.press;
        for (POINT move : c.moves) {
            last = {c.press.x + move.x, c.press.y + move.y};
            Mouse(resizer, MK_LBUTTON, last);
        }
        // Read before the release, which ends the resize; it serves only the failure message.
        const bool resized = resizer.IsResizing();
        Mouse(resizer, 0, last);
        EXPECT_FALSE(resizer.IsResizing());
        EXPECT_FALSE(m_window.HasCapture());
        const RECT rect = Rect();
        EXPECT_TRUE(EqualRect(&rect, &c.expected)) << rect.left << "," << rect.top << "," << rect.right << ","
                                                   << rect.bottom << " resizing " << resized;
    }
}

// The minimum cut leaves the last cursor where the limit was passed: the edge moves out again only
// once the cursor is back there.
TEST_F(ResizerTest, AnEdgeHeldAtTheMinimumWaitsForTheCursor) {
    CWndResizer resizer;
    resizer.Init(&m_window);
    resizer.SetMinSize(120, 80);
    Mouse(resizer, MK_LBUTTON, {498, 375});
    ASSERT_TRUE(resizer.IsResizing());
    Mouse(resizer, MK_LBUTTON, {398, 375}); // 100 wide: cut to 120, last cursor 398
    EXPECT_EQ(resizer.GetFrame().right, 420);
    // Still below the minimum, so the remembered cursor stays at 398, and 390 on the next move is
    // not yet back there.
    Mouse(resizer, MK_LBUTTON, {300, 375});
    Mouse(resizer, MK_LBUTTON, {390, 375});
    EXPECT_EQ(resizer.GetFrame().right, 420);
    // 10 past the remembered 398, so the edge goes from 420 to 430. Measured from the press at
    // 498, the width would be 110 and the edge would still be held at 420.
    Mouse(resizer, MK_LBUTTON, {408, 375});
    EXPECT_EQ(resizer.GetFrame().right, 430);
    Mouse(resizer, 0, {408, 375});
    EXPECT_EQ(Rect().right, 430);
}

TEST_F(ResizerTest, AreasAreKeptByIdInRegistrationOrder) {
    CWndResizer resizer;
    resizer.SetArea(1, kEdgeRight, {0, 0, 50, 50});
    resizer.SetArea(2, kEdgeBottom, {0, 0, 100, 100});
    resizer.SetArea(-1, kEdgeLeft, {0, 0, 10, 10});
    resizer.SetArea(-1, kEdgeTop, {0, 0, 10, 10}); // -1 is never matched: a second record
    CWndResizer::ResizeArea area;
    // Both area 1 and area 2 contain this point; the one registered first wins.
    ASSERT_TRUE(resizer.HitTestArea({20, 20}, &area));
    EXPECT_EQ(area.id, 1);
    // A known id replaces its record instead of adding one. Area 1 no longer covers 20,20, so the
    // hit falls through to area 2.
    resizer.SetArea(1, kEdgeRight, {60, 60, 70, 70});
    ASSERT_TRUE(resizer.HitTestArea({20, 20}, &area));
    EXPECT_EQ(area.id, 2);
    // Removes nothing, since -1 matches no record: the left area, the earlier of the two, is still
    // found at 5,5 below.
    resizer.RemoveArea(-1);
    resizer.RemoveArea(2);
    ASSERT_TRUE(resizer.HitTestArea({5, 5}, &area));
    EXPECT_EQ(area.edges, unsigned{kEdgeLeft});
    resizer.RemoveArea(1);
    EXPECT_FALSE(resizer.HitTestArea({65, 65}, &area));
    EXPECT_FALSE(resizer.HitTestArea({100, 100}, &area)); // right and bottom are outside
}

TEST_F(ResizerTest, CursorShowsTheEdgesUnderItAndNoneWhenMaximized) {
    CWndResizer resizer;
    resizer.Init(&m_window);
    auto hover = [&](POINT screen) {
        // A marker cursor that the resizer never sets: if it is still there afterwards, the
        // resizer left the cursor alone.
        SetCursor(System(IDC_HELP));
        POINT client = screen;
        m_window.ScreenToClient(client);
        resizer.UpdateCursorAt(client, screen);
        return GetCursor();
    };
    EXPECT_EQ(hover({498, 448}), System(IDC_SIZENWSE));
    EXPECT_EQ(hover({302, 448}), System(IDC_SIZENESW));
    EXPECT_EQ(hover({498, 375}), System(IDC_SIZEWE));
    EXPECT_EQ(hover({400, 302}), System(IDC_SIZENS));
    EXPECT_EQ(hover({400, 375}), System(IDC_HELP));
    EXPECT_EQ(hover({600, 375}), System(IDC_HELP)); // outside

    // Pressed at the corner, the right edge alone moves, and the cursor says so.
    Mouse(resizer, MK_LBUTTON, {498, 448});
    EXPECT_EQ(GetCursor(), System(IDC_SIZEWE));
    EXPECT_EQ(resizer.GetEdges(), unsigned{kEdgeRight});
    // During a resize the cursor follows the edge being dragged, even with the point over the
    // middle of the window.
    EXPECT_EQ(hover({400, 375}), System(IDC_SIZEWE));
    Mouse(resizer, 0, {498, 448});
    EXPECT_EQ(GetCursor(), System(IDC_ARROW));

    m_window.ShowWindow(SW_MAXIMIZE);
    const RECT maximized = Rect();
    // Two pixels inside the corner, where the restored window showed a diagonal cursor.
    const POINT corner = {maximized.right - 2, maximized.bottom - 2};
    EXPECT_EQ(hover(corner), System(IDC_HELP));
    Mouse(resizer, MK_LBUTTON, corner);
    EXPECT_FALSE(resizer.IsResizing());
    Mouse(resizer, 0, corner);
    const RECT after = Rect();
    EXPECT_TRUE(EqualRect(&after, &maximized));

    m_window.ShowWindow(SW_RESTORE);
    // With both dimensions fixed no edge can move, so even the corner leaves the cursor unchanged.
    resizer.SetFixedWidth(true);
    resizer.SetFixedHeight(true);
    EXPECT_EQ(hover({498, 448}), System(IDC_HELP));
}

// Every pixel of the outline is drawn exactly once, so that XOR drawing it again erases it.
TEST(DrawFrameRect, XorTwiceLeavesThePictureAsItWas) {
    constexpr int kSize = 20;
    BITMAPINFO info = {};
    // The negative height makes the bitmap top-down, so pixel x,y is at index y * kSize + x.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB};
    void* bits = nullptr;
    // Locals are destroyed in reverse order: the select guards go first, then the DC, then the
    // bitmap, which must not be deleted while selected into a DC.
    CHandleOwner<HBITMAP, &::DeleteObject> bitmap(
        CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap);
    CHandleOwner<HDC, &::DeleteDC> dc(CreateCompatibleDC(nullptr));
    CSelectGuard selected(dc.Get(), bitmap.Get());
    auto* pixels = static_cast<uint32_t*>(bits);
    // A varied background, since a flat one could hide pixels changed in the wrong place. The top
    // byte stays zero: the largest value is 6 * 0x102030 = 0x60C120.
    for (int i = 0; i < kSize * kSize; ++i)
        pixels[i] = 0x00102030u * (i % 7);
    const std::vector<uint32_t> before(pixels, pixels + kSize * kSize);

    CSelectGuard pen(dc.Get(), GetStockObject(WHITE_PEN));
    SetROP2(dc.Get(), R2_XORPEN);
    DrawFrameRect(dc.Get(), 2, 3, 12, 15);
    // GDI may batch drawing calls; the flush completes them before the bits are read directly.
    GdiFlush();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Right 12 and bottom 15 belong to the outline, which is thus 11 by 13 pixels. A
            // corner drawn by two sides would be XORed twice and show its old colour, failing
            // here.
            const bool outline =
                ((x == 2 || x == 12) && y >= 3 && y <= 15) || ((y == 3 || y == 15) && x >= 2 && x <= 12);
            const uint32_t expected = outline ? before[y * kSize + x] ^ 0x00FFFFFFu : before[y * kSize + x];
            ASSERT_EQ(pixels[y * kSize + x], expected) << x << "," << y;
        }
    }
    DrawFrameRect(dc.Get(), 2, 3, 12, 15);
    GdiFlush();
    EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + kSize * kSize), before);
}

} // namespace
