/*
 * Opens a real window from one skin that holds the controls together, and checks them by their
 * rectangles, their status and the colours of the window's pixels. The fixture writes the pictures
 * and the skin and hands the control table to the factory; m_skin.Open then builds the window from
 * them. Mouse input is sent as window messages, with the fake cursor kept at the same point.
 * Commands are posted, not run at once, so the test pumps messages before it looks at their
 * effect.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "gfx/win32/gdi_glyph_builder.h"
#include "skin/controls/control_table.h"
#include "skin/controls/skin_button.h"
#include "skin/controls/skin_nstatus_button.h"
#include "skin/controls/skin_scale_image.h"
#include "skin/controls/skin_square.h"
#include "skin/skin_wnd_test_support.h"

namespace {

// Every element of the buttons, images, caption, shapes, containers and menu bar in one window, with
// hostile values mixed in: a negative status, a rectangle that does not parse, a missing picture, an
// unknown edge name.
const char kControlsSkin[] = R"(
<DynCmds><cmd ID="toggle_sq" func="toggle_ctrl_visible" param="sq"/></DynCmds>
<skinwnd Name="main" Width="300" Height="200" MinWidth="300" MinHeight="200" PaintBg="true" BgColor="#203040">
  <CaptionImage ID="caption" Left="0" Top="0" Width="w" Height="20" Image="caption.bmp" CutPos="10, 20, 80, 90"
                EnableDblClick="1" BlendPixMode="copy"/>
  <MenuBar ID="bar" Left="0" Top="20" Width="w" Height="18" Menu="main"/>
  <Square ID="sq" Left="10" Top="45" Width="60" Height="40" BgColor="#00FF00"/>
  <Button ID="btn" Left="w-40" Top="45" Width="30" Height="20" Image="red.bmp" ImageFocus="blue.bmp"
          ImageSel="green.bmp" IDCmd="toggle_sq" Fadein="FALSE" BlendPixMode="copy"/>
  <NStatusButton ID="play" Left="w-80" Top="45" Width="30" Height="20" S0_Image="red.bmp" S1_Image="blue.bmp"
                 CurStatus="-5" S9_ImageRect="a, b" Fadein="FALSE" BlendPixMode="copy"/>
  <TextButton ID="text" Left="80" Top="45" Width="80" Height="20" Image="blue.bmp" Text="Text"
              TextColor="#FFFFFF" BlendPixMode="copy"/>
  <ActiveButton ID="active" Left="170" Top="45" Width="30" Height="20" Image="green.bmp" ImageFocus="red.bmp"/>
  <Image ID="img" Left="10" Top="90" Width="40" Height="20" Image="red.bmp" BltMode="tile" ImageRect="x"/>
  <NStatusImage ID="nimg" Left="60" Top="90" Width="20" Height="20" S0_Image="green.bmp" S1_Image="missing.bmp"
                CurStatus="1"/>
  <ActiveImage ID="aimg" Left="90" Top="90" Width="20" Height="20" Image="red.bmp" ImageActive="green.bmp"/>
  <HStretchImage ID="hs" Left="10" Top="120" Width="w-20" Height="10" Image="caption.bmp" StretchStartX="20"
                 StretchEndX="80"/>
  <VStretchImage ID="vs" Left="w-20" Top="70" Width="10" Height="h-80" Image="column.bmp" StretchStartY="10"
                 StretchEndY="20"/>
  <DecorativeContainer ID="deco" Left="120" Top="90" Width="60" Height="30">
    <Square ID="dsq" Left="0" Top="0" Width="20" Height="20" BgColor="#FF00FF"/>
  </DecorativeContainer>
  <ToggleCtrlContainer ID="tog" Left="190" Top="90" Width="40" Height="20">
    <Square ID="ta" Left="0" Top="0" Width="40" Height="20" BgColor="#FFFF00"/>
    <Square ID="tb" Left="0" Top="0" Width="40" Height="20" BgColor="#00FFFF" Visible="false"/>
  </ToggleCtrlContainer>
  <FadeArea ID="fade" Left="0" Top="140" Width="w" Height="10"/>
  <WndResizer ID="grip" Left="w-10" Top="h-10" Width="10" Height="10" Direction="right|bottom|sideways"/>
</skinwnd>)";

// Everything the skin refers to is prepared in the constructor, so a test can begin with
// m_skin.Open.
class ControlsSkinTest : public ::testing::Test {
protected:
    ControlsSkinTest() {
        GfxRaw::UseGdiGlyphBuilder();
        // Element names such as Button or FadeArea are turned into objects through this table, so
        // it has to be set before the window is opened.
        m_skin.Factory().SetControlTable(g_skinControlTable);
        m_skin.WriteFile(L"red.bmp", MakeBmp24(30, 20, [](int, int) { return 0x0000FFu; }));
        m_skin.WriteFile(L"green.bmp", MakeBmp24(30, 20, [](int, int) { return 0x00FF00u; }));
        m_skin.WriteFile(L"blue.bmp", MakeBmp24(30, 20, [](int, int) { return 0xFF0000u; }));
        // The colour bands change at x = 10, 20, 80 and 90, the same places as CutPos of the
        // caption. The middle band, 20 to 80, is also the stretched part of the HStretchImage.
        m_skin.WriteFile(L"caption.bmp", MakeBmp24(100, 20, [](int x, int) {
                             return x < 10   ? 0x808080u
                                    : x < 20 ? 0x0080FFu
                                    : x < 80 ? 0xC0C0C0u
                                    : x < 90 ? 0x0080FFu
                                             : 0x808080u;
                         }));
        // Rows 10 to 19 have a colour of their own and match StretchStartY 10 and StretchEndY 20
        // of the VStretchImage.
        m_skin.WriteFile(L"column.bmp", MakeBmp24(10, 30, [](int, int y) {
                             return y < 10 || y >= 20 ? 0xFFFFFFu : 0x800000u;
                         }));
        m_skin.WriteSkin(kControlsSkin);
    }
    // A mouse message at a client point, with the fake cursor at the same place on the screen.
    void Mouse(CSkinWnd* window, UINT message, UINT keys, int x, int y) {
        // The message carries client coordinates and the fake cursor screen coordinates. Both must
        // mean the same point, or a control that asks for the cursor would disagree with the
        // message it has just received.
        POINT screen = {x, y};
        ClientToScreen(window->GetHwnd(), &screen);
        m_skin.Env().cursor = {screen.x, screen.y};
        // SendMessageW returns after the window has handled the message, but commands posted
        // meanwhile still wait in the queue.
        SendMessageW(window->GetHwnd(), message, keys, MAKELPARAM(x, y));
    }
    // The move comes first, as with a real mouse, so the control under the point is hovered before
    // it is pressed.
    void Click(CSkinWnd* window, int x, int y) {
        Mouse(window, WM_MOUSEMOVE, 0, x, y);
        Mouse(window, WM_LBUTTONDOWN, MK_LBUTTON, x, y);
        Mouse(window, WM_LBUTTONUP, 0, x, y);
    }

    // Takes back the glyph builder set in the constructor, so that it does not carry over into
    // later tests.
    ~ControlsSkinTest() override { GfxRaw::SetGlyphBuilderFactory(nullptr); }

    SkinWndFixture m_skin;
};

// One window is used from start to end, and each step begins in the state the step before has
// left.
TEST_F(ControlsSkinTest, EveryControlOpensLaysOutAtSeveralSizesAndAnswersTheMouse) {
    CSkinWnd* window = m_skin.Open();
    ASSERT_NE(window, nullptr);
    // Keeps other windows from covering the pixels read below. The four zeros are ignored because
    // of SWP_NOMOVE and SWP_NOSIZE.
    SetWindowPos(window->GetHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PaintNow(window->GetHwnd());
    // The ids "dsq" and "ta" sit inside containers, so the search has to reach nested controls
    // too.
    for (const wchar_t* id : {L"caption", L"bar", L"sq", L"btn", L"play", L"text", L"active", L"img", L"nimg",
                              L"aimg", L"hs", L"vs", L"deco", L"dsq", L"tog", L"ta", L"fade", L"grip"})
        EXPECT_NE(window->FindUIObjectById(m_skin.Factory().GetCmdId(id)), nullptr)
            << std::wstring(id).size();

    auto* button = m_skin.Find<CSkinButton>(window, L"btn");
    auto* vertical = m_skin.Find<CSkinYScaleImage>(window, L"vs");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(vertical, nullptr);
    // With w = 300, Left "w-40" is 260 and Width 30 ends at 290.
    EXPECT_EQ(button->GetRect(), CRect(260, 45, 290, 65));
    // With h = 200, Height "h-80" is 120, so the control runs from 70 to 190.
    EXPECT_EQ(vertical->GetRect(), CRect(280, 70, 290, 190));
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 270, 50), RGB(255, 0, 0));
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 20, 50), RGB(0, 255, 0));

    // Grows the window and then returns to the first size, which is also the minimum size in the
    // skin. The clicks further down use fixed points and need the window back at 300 by 200.
    const int sizes[][2] = {{420, 260}, {300, 200}};
    for (const auto& size : sizes) {
        window->MoveWnd(400, 300, size[0], size[1], true);
        // Lets pending messages from the move be handled before the rectangles are compared.
        PumpPending();
        EXPECT_EQ(button->GetRect(), CRect(size[0] - 40, 45, size[0] - 10, 65));
        // The bottom is 70 + (h - 80) = h - 10, so 250 at a height of 260.
        EXPECT_EQ(vertical->GetRect(), CRect(size[0] - 20, 70, size[0] - 10, size[1] - 10));
    }
    PaintNow(window->GetHwnd());

    // The click posts the button's command, which hides the square.
    auto* square = m_skin.Find<CSkinSquare>(window, L"sq");
    ASSERT_NE(square, nullptr);
    Click(window, 270, 50);
    // The command runs from the message queue, so the square is not hidden until messages have
    // been pumped.
    EXPECT_TRUE(PumpUntil([&] { return !square->GetVisibleFlag(); }));
    PaintNow(window->GetHwnd());
    // Where the square was, the window's BgColor #203040 must show again.
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 20, 50), RGB(0x20, 0x30, 0x40));
    // The N-status button started from a status it does not have, and goes on from the first.
    auto* play = m_skin.Find<CSkinNStatusButton>(window, L"play");
    // The button starts at w-80 = 220 and is 30 wide, so x = 230 hits it.
    Click(window, 230, 50);
    // CurStatus="-5" is treated as status 0, so one click leads to 1.
    EXPECT_EQ(play->GetStatus(), 1);
    PaintNow(window->GetHwnd());
    // Status 1 has blue.bmp, and with Fadein off it shows in full at the next paint.
    EXPECT_EQ(ScreenPixel(window->GetHwnd(), 230, 50), RGB(0, 0, 255));

    // Held for a look under Xvfb: TS_HOLD_WINDOW_MS=3000.
    if (const char* hold = std::getenv("TS_HOLD_WINDOW_MS"))
        PumpUntil([] { return false; }, static_cast<DWORD>(std::atoi(hold)));
}

} // namespace
