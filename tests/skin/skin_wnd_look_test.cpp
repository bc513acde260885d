// How a skin window looks: its attributes, the nine-part background and per-pixel translucency with its
// fade.

#include <gtest/gtest.h>

#include "skin/skin_wnd_test_support.h"

namespace {

// Setting one alpha fills in others not yet set, but never replaces one given explicitly: in the
// fourth row hover is 50 first, and the later plain alpha of 100 fills active and leaves hover
// alone. The active alpha by itself fills the plain one but leaves hover at -1, still unset.
TEST(SkinWndLook, TranslucencyAlphasFillEachOtherIn) {
    const struct {
        std::vector<std::pair<const wchar_t*, const wchar_t*>> attributes;
        int alpha, active, hover;
    } cases[] = {
        {{{L"TranslucencyAlpha", L"128"}}, 128, 128, 128},
        {{{L"TranslucencyAlphaOnActive", L"200"}}, 200, 200, -1},
        {{{L"TranslucencyAlpha", L"100"}, {L"TranslucencyAlphaOnActive", L"255"}}, 100, 255, 100},
        {{{L"TranslucencyAlphaOnHover", L"50"}, {L"TranslucencyAlpha", L"100"}}, 100, 100, 50},
        {{{L"translucencyalpha", L"999"}}, 255, 255, 255}, // held to a byte
    };
    for (const auto& c : cases) {
        // Each row needs a new window, because values left from the row before would count as set
        // and no longer be filled in.
        CSkinWnd window;
        for (const auto& [name, value] : c.attributes)
            EXPECT_TRUE(window.SetProperty(name, value));
        EXPECT_EQ(window.GetAlpha(), c.alpha);
        EXPECT_EQ(window.GetAlphaOnActive(), c.active);
        EXPECT_EQ(window.GetAlphaOnHover(), c.hover);
    }
}

// The result of SetProperty tells whether the name is known, not whether the value was usable:
// "red" does not parse, yet the call returns true and the colour stays. Colours read back with red
// in the low byte, so #FF0000 becomes 0xFF.
TEST(SkinWndLook, ColoursParseOrStayAndUnknownNamesAreNotTaken) {
    CSkinWnd window;
    EXPECT_TRUE(window.SetProperty(L"BgColor", L"#FF0000"));
    EXPECT_EQ(window.GetBgColor(), 0xFFu);
    EXPECT_TRUE(window.SetProperty(L"bkcolor", L"red"));
    EXPECT_EQ(window.GetBgColor(), 0xFFu);
    EXPECT_TRUE(window.SetProperty(L"BackgroundColor", L"00ff00"));
    EXPECT_EQ(window.GetBgColor(), 0xFF00u);
    EXPECT_TRUE(window.SetProperty(L"FontHeight", L"20")); // the window font takes it
    EXPECT_FALSE(window.SetProperty(L"NoSuchThing", L"1"));
    EXPECT_TRUE(window.SetProperty(L"WindowsAppearance", L"TRUE"));
    EXPECT_EQ(window.GetScrollBarType(1), std::wstring(L"HScrollBarOSStyle"));
}

class SkinWndLookTest : public ::testing::Test {
protected:
    // Reads the back buffer, not the screen, so other windows cannot disturb the result. The bytes
    // come as blue, green, red, alpha.
    static void Pixel(CSkinWnd* window, int x, int y, uint8_t (&bgra)[4]) {
        window->GetBackBuffer()->GetRawBitmap().GetPixel(bgra, x, y);
    }

    SkinWndFixture m_skin;
};

TEST_F(SkinWndLookTest, TheNinePartBackgroundKeepsCornersAndTilesTheRest) {
    // Each pixel tells where in the picture it came from: red = x, green = y.
    m_skin.WriteFile(L"bg.bmp", MakeBmp24(100, 80, [](int x, int y) { return uint32_t(x | y << 8); }));
    // The positions cut the 100 by 80 picture at x 20 and 80 and at y 20 and 60, leaving a middle
    // of 60 by 40 to repeat. In the 300 by 200 window the right column starts at x 280 and the
    // bottom row at y 180, so (295, 195) maps to 80 + 15 and 60 + 15.
    m_skin.WriteSkin(R"(<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true">
        <Property Name="bgimage" Image="bg.bmp" HorzExtendPos="20, 80" VertExtendPos="20,60"/>
      </skinwnd>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    const struct {
        int x, y;       // in the window
        int srcX, srcY; // in the picture
    } cases[] = {
        {5, 5, 5, 5},       // top-left corner as it is
        {295, 195, 95, 75}, // bottom-right corner at the window's corner
        {85, 25, 25, 25},   // centre piece tiled from (20, 20): 65 % 60, 5 % 40
        {290, 100, 90, 20}, // right column, its middle tiled down: 80 % 40
        {150, 5, 30, 5},    // top middle tiled across: 130 % 60
        {5, 190, 5, 70},    // bottom-left corner
    };
    for (const auto& c : cases) {
        uint8_t bgra[4];
        Pixel(window, c.x, c.y, bgra);
        EXPECT_EQ(bgra[2], c.srcX) << c.x << "," << c.y;
        EXPECT_EQ(bgra[1], c.srcY) << c.x << "," << c.y;
    }
}

TEST_F(SkinWndLookTest, PerPixelTranslucencyFadesBetweenItsAlphas) {
    m_skin.WriteSkin(R"(<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true" BgColor="#FFFFFF"
        EnableTranslucency="true" TranslucencyAlpha="100" TranslucencyAlphaOnActive="255"/>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHwnd();
    EXPECT_TRUE(window->IsTranslucent());
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);

    CFakeSkinEnv& env = m_skin.Env();
    env.tick = 1000;
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    env.tick = 1000 + 1501;
    SendMessageW(hwnd, WM_TIMER, kSkinTimerFade, 0);
    ASSERT_EQ(window->GetCurrentAlpha(), 100);
    // The background is written pre-multiplied with the current alpha.
    uint8_t bgra[4];
    Pixel(window, 150, 100, bgra);
    EXPECT_EQ(bgra[3], 100);
    EXPECT_EQ(bgra[0], 100);

    env.tick = 5000;
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    // The alpha runs in a straight line from 100 to 255 over 1500 ms, with the fraction dropped:
    // at 30 ms 100 + 155 * 30 / 1500 = 103.1 gives 103, at 750 ms 177.5 gives 177. The last step
    // shows that a late tick does not overshoot.
    const struct {
        uint32_t elapsed;
        int alpha;
    } steps[] = {{30, 103}, {750, 177}, {1500, 255}, {1501, 255}};
    for (const auto& step : steps) {
        env.tick = 5000 + step.elapsed;
        SendMessageW(hwnd, WM_TIMER, kSkinTimerFade, 0);
        EXPECT_EQ(window->GetCurrentAlpha(), step.alpha) << step.elapsed;
    }

    // Whole-window translucency only stores the alpha here; the next push uses it.
    window->SetTranslucency(128, false, 0, false);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(SkinWndLookTest, AnInactiveWindowFadesToItsHoverAlphaWhileTheMouseIsOverIt) {
    m_skin.WriteSkin(
        R"(<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true" EnableTranslucency="1"
        TranslucencyAlpha="100" TranslucencyAlphaOnActive="255" TranslucencyAlphaOnHover="200"/>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHwnd();
    CFakeSkinEnv& env = m_skin.Env();
    auto tickAt = [&](uint32_t tick) {
        env.tick = tick;
        SendMessageW(hwnd, WM_TIMER, kSkinTimerFade, 0);
        return window->GetCurrentAlpha();
    };
    env.tick = 0;
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    ASSERT_EQ(tickAt(2000), 100);
    ASSERT_EQ(window->GetHoverState(), 0);

    const RECT& hover = window->GetHoverRect();
    env.cursor = {hover.left + 50, hover.top + 50};
    env.tick = 3000;
    SendMessageW(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(50, 50));
    // State 2 is an inactive window with the mouse over it, 0 an inactive one without.
    EXPECT_EQ(window->GetHoverState(), 2);
    EXPECT_EQ(tickAt(3750), 150); // half way to 200
    // The mouse leaves: the fade turns back from where it is.
    env.cursor = {hover.right + 50, hover.top};
    // No mouse message announces the leaving: this tick finds the cursor outside and starts the
    // way back at 4000. It therefore still reads 150, where the old fade would have reached 166.
    EXPECT_EQ(tickAt(4000), 150);
    EXPECT_EQ(tickAt(4750), 125);
    EXPECT_EQ(tickAt(5501), 100);
    EXPECT_EQ(window->GetHoverState(), 0);
}

TEST_F(SkinWndLookTest, WholeWindowTranslucencyAndClickThrough) {
    m_skin.WriteSkin(R"(<skinwnd Name="main" MinWidth="300" MinHeight="200"/>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    HWND hwnd = window->GetHwnd();
    window->SetTranslucency(128, false, 0, false);
    BYTE alpha = 0;
    DWORD flags = 0;
    // This call works only after SetLayeredWindowAttributes, so its success also shows that the
    // alpha was set for the window as a whole and not per pixel.
    ASSERT_TRUE(GetLayeredWindowAttributes(hwnd, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, DWORD(LWA_ALPHA));
    SendMessageW(hwnd, WM_ACTIVATE, WA_INACTIVE, 0);
    window->SetTranslucency(255, false, 0, true);
    EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & WS_EX_TRANSPARENT);
    SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, 0);
    window->SetTranslucency(255, false, 0, false);
    EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_EXSTYLE) & (WS_EX_LAYERED | WS_EX_TRANSPARENT));
}

// A skin built anew into a window of the same size: objects that clear their part with the window's
// background (a lyrics display between two frames) get its colour over the whole window.
// A child that repaints a part of itself leaves the children laid over it on top, and draws over the
// ones beneath it.
TEST_F(SkinWndLookTest, APartRepaintKeepsTheChildrenLaidOverIt) {
    m_skin.WriteSkin(R"(<skinwnd Name="main" MinWidth="300" MinHeight="200">
        <Box ID="below" Left="220" Top="60" Width="40" Height="20" Color="#00FFFF"/>
        <Box ID="display" Left="0" Top="0" Width="300" Height="200" Color="#FF0000"/>
        <Box ID="button" Left="250" Top="10" Width="40" Height="40" Color="#0000FF"/>
    </skinwnd>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    CTestBox* display = m_skin.Find(window, L"display");
    ASSERT_NE(display, nullptr);
    CRawGraph* canvas = window->GetBackBuffer();
    ASSERT_NE(canvas, nullptr);
    const CRect part(200, 0, 300, 100);
    canvas->FillRect(&part, ColorAlpha(0x00FF00), 0x103);
    // Naming display as the second argument repaints what lies over it within the part, but
    // neither display itself nor what is beneath; repainting those would wipe out the green just
    // drawn.
    display->GetParent()->InvalidateRect(part, display);
    // In turn: the button drawn again in blue, green kept where nothing lies on top, green kept
    // above the covered box, and red untouched outside the part.
    const struct {
        int x, y;
        uint32_t colour;
    } cases[] = {{260, 20, 0x0000FF}, {210, 20, 0x00FF00}, {230, 70, 0x00FF00}, {100, 150, 0xFF0000}};
    for (const auto& c : cases) {
        uint8_t bgra[4];
        Pixel(window, c.x, c.y, bgra);
        EXPECT_EQ((uint32_t(bgra[2]) << 16) | (bgra[1] << 8) | bgra[0], c.colour) << c.x << "," << c.y;
    }
}

TEST_F(SkinWndLookTest, ARebuiltWindowOfTheSameSizePaintsItsWholeBackground) {
    m_skin.WriteSkin(
        R"(<skinwnd Name="main" MinWidth="300" MinHeight="200" PaintBg="true" BgColor="#336699"/>)");
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->ChangeSkin(L"main"), 0);
    CRawGraph* canvas = window->GetBackBuffer();
    ASSERT_NE(canvas, nullptr);
    const CRect part(20, 150, 280, 190);
    canvas->FillRect(&part, ColorAlpha(0x00FF00), 0x103);
    window->DrawBackground(canvas, &part, false);
    // The first two points lie just inside opposite corners of the part, whose right and bottom
    // edges are exclusive. The third lies outside it and shows what the rebuild itself painted.
    for (const POINT at : {POINT{21, 151}, POINT{279, 189}, POINT{150, 5}}) {
        uint8_t bgra[4];
        Pixel(window, at.x, at.y, bgra);
        EXPECT_EQ((uint32_t(bgra[2]) << 16) | (bgra[1] << 8) | bgra[0], 0x336699u) << at.x << "," << at.y;
    }
}

} // namespace
