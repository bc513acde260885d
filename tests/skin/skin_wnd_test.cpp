/*
 * Checks a skin window as a whole: building it from its element, moving the focus, dragging and
 * resizing, repainting, quitting, and telling when a rectangle is off the screen. The fixture's
 * tests all open the same skin, act on the window by calls or by messages sent straight to its
 * handle, and read back focus, logs, rectangles or pixels. SendMessageW returns only once the
 * window has handled the message, so results are checked at once without pumping. Shift and the
 * cursor are faked in the environment, which has to be set before the message that relies on them.
 */
#include "skin/skin_wnd.h"

#include <gtest/gtest.h>

#include <psapi.h>

#include "base/sys_helpers.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Four boxes that take the focus, one hidden, two in a container; a button-like box without focus.
const char kFocusSkin[] = R"(
<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true" BgColor="#204060" Shape="round">
  <Box ID="a" Left="10" Top="10" Width="50" Height="30" Color="#FF0000" Flags="15"/>
  <Box ID="b" Left="70" Top="10" Width="50" Height="30" Color="#00FF00" Flags="15"/>
  <Box ID="hidden" Left="130" Top="10" Width="50" Height="30" Flags="15" Visible="false"/>
  <Box ID="plain" Left="190" Top="10" Width="50" Height="30" Color="#FFFF00" Flags="3"/>
  <Container ID="group" Left="10" Top="100" Width="200" Height="60">
    <Box ID="c" Left="0" Top="0" Width="50" Height="30" Color="#0000FF" Flags="15"/>
    <Box ID="d" Left="60" Top="0" Width="50" Height="30" Color="#00FFFF" Flags="15"/>
  </Container>
</skinwnd>)";

class SkinWndTest : public ::testing::Test {
protected:
    CSkinWnd* OpenFocusSkin() {
        m_skin.WriteSkin(kFocusSkin);
        return m_skin.Open();
    }
    CUIObject* Focused(CSkinWnd* window) { return window->GetFocusUIObject(); }
    // Sends both messages of a key press, because a message sent directly skips the loop in which
    // TranslateMessage would make the WM_CHAR. The key code doubles as the character, which holds
    // for capitals and digits: 'X' is 88 in both messages.
    static void Key(CSkinWnd* window, UINT key) {
        SendMessageW(window->GetHwnd(), WM_KEYDOWN, key, 0);
        SendMessageW(window->GetHwnd(), WM_CHAR, key == VK_TAB ? L'\t' : key, 0);
    }
    // A mouse message at a client point, with the fake cursor at the same place on the screen.
    void Mouse(CSkinWnd* window, UINT message, UINT keys, int x, int y) {
        // The point is converted with the window's position at this moment. After a drag has moved
        // the window, the same client point is therefore a different place on the screen.
        POINT screen = {x, y};
        ClientToScreen(window->GetHwnd(), &screen);
        m_skin.Env().cursor = {screen.x, screen.y};
        SendMessageW(window->GetHwnd(), message, keys, MAKELPARAM(x, y));
    }

    SkinWndFixture m_skin;
};

TEST_F(SkinWndTest, BuildsFromItsElementAndKeepsUnknownAttributes) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetName(), L"main");
    EXPECT_TRUE(window->IsSkinBuilt());
    EXPECT_TRUE(window->IsPainting());
    RECT rect;
    window->GetWindowRect(rect);
    EXPECT_EQ(rect.right - rect.left, 300); // raised to the minimum size
    EXPECT_EQ(rect.bottom - rect.top, 200);
    EXPECT_EQ(window->GetBgColor(), 0x604020u);
    std::wstring value;
    EXPECT_TRUE(window->GetPropertyValue(L"SHAPE", value));
    EXPECT_EQ(value, L"round");
    EXPECT_FALSE(window->GetPropertyValue(L"MinWidth", value)); // handled, so not kept

    CTestBox* c = m_skin.Find(window, L"c");
    ASSERT_NE(c, nullptr);
    // The box is at (0, 0) in a container at (10, 100), so GetRect gives window coordinates, not
    // ones relative to the parent.
    EXPECT_EQ(c->GetRect(), CRect(10, 100, 60, 130)); // inside its container
    EXPECT_TRUE(c->IsCreated());
    EXPECT_EQ(window->GetScrollBarType(0), std::wstring(L"VScrollBar"));
    EXPECT_EQ(window->GetScrollBarType(2), std::wstring(L""));
}

TEST_F(SkinWndTest, TabWalksTheVisibleFocusableObjectsBothWays) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    CTestBox* a = m_skin.Find(window, L"a");
    CTestBox* b = m_skin.Find(window, L"b");
    CTestBox* c = m_skin.Find(window, L"c");
    CTestBox* d = m_skin.Find(window, L"d");
    // Loading focused the first candidate.
    EXPECT_EQ(Focused(window), a);
    // The walk follows the order of the skin, enters the container and wraps at both ends. It
    // passes over the hidden box and over the plain one, whose Flags of 3 lack the 8 that lets a
    // box take the focus. Each step starts where the last one ended, so the rows cannot be
    // reordered.
    const struct {
        bool shift;
        CUIObject* expected;
    } steps[] = {{false, b}, {false, c}, {false, d}, {false, a}, {true, d}, {true, c}, {true, b}};
    for (const auto& step : steps) {
        m_skin.Env().keysDown[VK_SHIFT] = step.shift;
        Key(window, VK_TAB);
        EXPECT_EQ(Focused(window), step.expected);
    }
    m_skin.Env().keysDown[VK_SHIFT] = false;
    // The Tab character after the key never reached anyone.
    for (CTestBox* box : {a, b, c, d}) {
        for (const std::wstring& entry : box->log)
            EXPECT_NE(entry, L"char 9");
    }
    EXPECT_EQ(b->log.back(), L"focus");

    // Other keys and characters go to the focused object.
    Key(window, 'X');
    // The key is logged before the character, so it is the last entry but one.
    EXPECT_EQ(b->log[b->log.size() - 2], L"key 88");
    EXPECT_EQ(b->log.back(), L"char 88");

    // A hidden container's objects are skipped.
    window->FindUIObjectById(m_skin.Factory().GetCmdId(L"group"))->SetVisible(false);
    // Shift is up again, so this goes forward from b: with the group hidden and the plain box not
    // focusable, the walk wraps round to a.
    Key(window, VK_TAB);
    EXPECT_EQ(Focused(window), a);
}

TEST_F(SkinWndTest, HidingOrRemovingTheFocusedObjectMovesTheFocusOn) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    CTestBox* a = m_skin.Find(window, L"a");
    CTestBox* b = m_skin.Find(window, L"b");
    CTestBox* c = m_skin.Find(window, L"c");
    ASSERT_EQ(Focused(window), a);
    a->SetVisible(false);
    EXPECT_EQ(Focused(window), b);
    EXPECT_EQ(a->log.back(), L"blur");

    // The position now holds the hidden box, which cannot keep the focus.
    ASSERT_TRUE(window->RemoveUIObject(b, true));
    EXPECT_EQ(Focused(window), c);
    // The position is kept as indices: whatever was removed can never be reached through it.
    window->SetFocusUIObject(c);
    // This takes away c and d together, though the focus is on c, inside the container being
    // removed and not on the container itself.
    ASSERT_TRUE(window->RemoveUIObject(m_skin.Find<CSkinContainer>(window, L"group"), true));
    EXPECT_EQ(Focused(window), nullptr); // a hidden, nothing else takes the focus
}

TEST_F(SkinWndTest, ClickingAnObjectFocusesItAndKeepsTheWindowStill) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    CTestBox* plain = m_skin.Find(window, L"plain");
    RECT before, after;
    window->GetWindowRect(before);
    Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 200, 20);
    // The move is as long as the one that drags the window in the next test, yet here the press
    // landed on a box, so the window must stay where it is.
    Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 230, 40);
    Mouse(window, WM_LBUTTONUP, 0, 230, 40);
    window->GetWindowRect(after);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(plain->log.back(), L"down");
    Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 80, 20);
    // Checked before the button comes up: the press alone moves the focus from a to b.
    EXPECT_EQ(Focused(window), m_skin.Find(window, L"b"));
    Mouse(window, WM_LBUTTONUP, 0, 80, 20);
}

TEST_F(SkinWndTest, AClickOnEmptySpaceDragsAndTheBorderResizes) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    RECT rect;
    window->GetWindowRect(rect);
    // This point is empty: the boxes above end at y 40 and the container starts at y 100.
    Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 150, 70);
    EXPECT_TRUE(window->GetDrag().IsDragging());
    Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 180, 90);
    // The window has already moved by (30, 20), so this release lies that much further on the
    // screen than the last move. The position checked below shows that releasing does not drag it
    // again.
    Mouse(window, WM_LBUTTONUP, 0, 180, 90);
    EXPECT_FALSE(window->GetDrag().IsDragging());
    RECT moved;
    window->GetWindowRect(moved);
    EXPECT_EQ(moved.left, rect.left + 30);
    EXPECT_EQ(moved.top, rect.top + 20);
    // The saved rectangle followed the move.
    EXPECT_EQ(window->GetSavedRect().left, moved.left);

    // The right border band resizes instead.
    Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, 298, 70);
    EXPECT_TRUE(window->GetResizer().IsResizing());
    Mouse(window, WM_MOUSEMOVE, MK_LBUTTON, 348, 70);
    Mouse(window, WM_LBUTTONUP, 0, 348, 70);
    RECT resized;
    window->GetWindowRect(resized);
    EXPECT_EQ(resized.right - resized.left, 350);
    EXPECT_EQ(resized.left, moved.left);
    // The tree was laid out for the new size.
    EXPECT_EQ(window->GetRootContainer()->GetRect(), CRect(0, 0, 350, 200));
}

TEST_F(SkinWndTest, InvalidatingOneObjectRepaintsOnlyItsRectangle) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    // ScreenPixel reads what is really on the screen, so no other window may cover this one.
    SetWindowPos(window->GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PaintNow(window->GetHwnd());
    ASSERT_EQ(ScreenPixel(window->GetHwnd(), 20, 20), RGB(255, 0, 0));
    ASSERT_EQ(ScreenPixel(window->GetHwnd(), 5, 5), RGB(0x20, 0x40, 0x60));

    CTestBox* a = m_skin.Find(window, L"a");
    CTestBox* b = m_skin.Find(window, L"b");
    const int aDraws = a->draws, bDraws = b->draws;
    // Paint the back buffer white behind the window's back: only what is repainted can undo it, and
    // only what is copied reaches the screen.
    CRawGraph* buffer = window->GetBackBuffer();
    buffer->FillRect(nullptr, ColorAlpha(0xFFFFFF), 0x103);
    a->color = 0xFF00FF;
    // Draws and copies to the screen before it returns; the checks that follow pump no messages.
    a->Invalidate();
    EXPECT_EQ(a->draws, aDraws + 1);
    EXPECT_EQ(b->draws, bDraws);
    uint8_t pixel[4] = {};
    buffer->GetRawBitmap().GetPixel(pixel, 20, 20);
    EXPECT_EQ(pixel[0], 255); // magenta inside
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 255);
    buffer->GetRawBitmap().GetPixel(pixel, 65, 20);
    // The AND of the three bytes is 255 only if each of them is 255.
    EXPECT_EQ(pixel[0] & pixel[1] & pixel[2], 255); // still white just outside
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 20, 20), RGB(255, 0, 255));
    // The box covers x 10 to 59 and y 10 to 39, so this is its last pixel, and x 60 below is the
    // first one outside.
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 59, 39), RGB(255, 0, 255));
    // Outside the rectangle the screen shows what it showed before.
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 60, 20), RGB(0x20, 0x40, 0x60));
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 80, 20), RGB(0, 255, 0));
}

TEST_F(SkinWndTest, AnObjectAddedLaterIsCreatedAndMayTakeAFreeFocus) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    for (const wchar_t* name : {L"a", L"b"})
        m_skin.Find(window, name)->SetVisible(false);
    m_skin.Find<CSkinContainer>(window, L"group")->SetVisible(false);
    ASSERT_EQ(Focused(window), nullptr);
    auto* late = new CTestBox;
    late->SetSkinWnd(window);
    late->SetProperty(L"Flags", L"8");
    // Joining the tree of a built window creates the object at once, and it gets the focus only
    // because nobody holds it. The test does not delete the box after handing it over.
    window->GetRootContainer()->AddChild(late);
    EXPECT_TRUE(late->IsCreated());
    EXPECT_EQ(Focused(window), late);
    EXPECT_TRUE(late->log.empty()); // placed there without notifications
}

TEST_F(SkinWndTest, OnlyTheMainWindowQuitsWhenDestroyed) {
    CSkinWnd* window = OpenFocusSkin();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsMainWnd());
    CSkinWnd* second = nullptr;
    ASSERT_EQ(m_skin.Factory().CreateSkinWnd(false, L"CMPSkin", L"second", L"main", &second), 0);
    // The second window goes first, while the main one still lives, so that a quit caused by it
    // would show in the count.
    second->DestroyWindow();
    EXPECT_EQ(m_skin.Factory().quits, 0);
    window->DestroyWindow();
    EXPECT_EQ(m_skin.Factory().quits, 1);
    EXPECT_TRUE(m_skin.Factory().GetSkinWnds().empty());
}

TEST(SkinWndPosition, OffScreenLeavesTwentyTenAndFortyPixels) {
    // The cases are built from the monitor's own edges, so they hold at any resolution. They come
    // in pairs one pixel apart: with 20 pixels showing at the left or right the rectangle still
    // counts as on screen, with 19 it does not. The top needs 10 and the bottom 40.
    RECT m = {};
    const RECT probe = {100, 100, 200, 200};
    ASSERT_TRUE(GetMonitorRect(probe, &m));
    const struct {
        RECT rect;
        bool off;
    } cases[] = {
        {{m.left - 80, 100, m.left + 20, 200}, false},     {{m.left - 81, 100, m.left + 19, 200}, true},
        {{m.right - 20, 100, m.right + 80, 200}, false},   {{m.right - 19, 100, m.right + 81, 200}, true},
        {{100, m.top - 90, 200, m.top + 10}, false},       {{100, m.top - 91, 200, m.top + 9}, true},
        {{100, m.bottom - 40, 200, m.bottom + 60}, false}, {{100, m.bottom - 39, 200, m.bottom + 61}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSkinWnd::IsRectOffScreen(c.rect), c.off) << c.rect.left << "," << c.rect.top;
}

} // namespace
