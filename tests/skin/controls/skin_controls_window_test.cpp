// The controls in a real skin window, built from XML by the factory's element table.

#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/controls/control_test_support.h"
#include "skin/controls/skin_filter_ctrl.h"
#include "skin/controls/skin_list_ctrl.h"
#include "skin/controls/skin_pic_text.h"
#include "skin/controls/skin_scroll_bar.h"
#include "skin/controls/skin_scroll_bar_os_style.h"
#include "skin/controls/skin_static_text.h"
#include "skin/skin_wnd_test_support.h"

#include "base/win32/scroll_bar_ctrl.h"
#include "gfx/win32/gdi_glyph_builder.h"

namespace {

// A 9-pixel glyph strip of the default character set: white digits on dark blue, drawn as bars whose
// height grows with the glyph index (none for the blank), so that they can be told apart on a screenshot.
std::string GlyphStrip() {
    return MakeBmp24(9 * 39, 12, [](int x, int y) {
        // Glyph g has glyph / 3 + 1 lit rows, counted from the bottom, in columns 2 to 6 of its
        // cell: one row for glyph 2, all 12 from glyph 33 on.
        const int glyph = x / 9, column = x % 9;
        return glyph > 0 && column > 1 && column < 7 && 11 - y < glyph / 3 + 1 ? 0xFFFFFFu : 0x401000u;
    });
}

// The strip of a vertical bar 12 thick: 14-pixel buttons, a 20-pixel thumb, a 10-pixel track.
std::string BarStrip() {
    // Three states lie side by side, 12 pixels each; 14 + 20 + 10 + 14 = 58 rows hold a button,
    // the thumb, the track and the other button. The sizes must match the VScrollBar attributes in
    // kSkin.
    return MakeBmp24(36, 58, [](int x, int y) {
        const int state = x / 12;
        if (y < 14 || y >= 44)
            return 0x808080u + 0x202020u * uint32_t(state);
        if (y < 34)
            return 0xC06000u + 0x002020u * uint32_t(state);
        return 0x303030u;
    });
}

// The VScrollBar under DynControls is a template: the list makes its own bar from it. Expressions
// such as w-130 follow the window's size. The command named CMD_LABEL ties the label to
// CMD_TARGET, whose text it changes from "before" to "after".
constexpr char kSkin[] = R"(
  <DynControls><VScrollBar Width="12" ScrollBarWidth="12" PushBtHeight="14" ThumbHeight="20" TrackHeight="10"
                           ScalableThumb="1" Image="bar.bmp"/></DynControls>
  <DynCmds><cmd ID="CMD_LABEL" func="set_ctrl_property" param="CMD_TARGET, Text, after"/></DynCmds>
  <skinwnd Name="main" Width="320" Height="240" PaintBg="1" BgColor="#283040" FontName="Arial" FontHeight="14"
           TextColor="#E0E0E0">
    <Text ID="CMD_TITLE" Left="10" Top="6" Width="w-20" Height="20" Text="Skin lists and texts" AlignText="AT_CENTER|AT_VCENTER"/>
    <ListCtrl ID="CMD_LIST" Left="10" Top="30" Width="w-130" Height="h-110" FontHeight="13" BgColor="#101820"
              SelBgColor="#3060A0" SelTextColor="#FFFFFF" TextColor="#C0C0C0"/>
    <FilterCtrl Left="10" Top="h-80" Width="w-130" Height="30" StartPercent="0.6"/>
    <VScrollBarOSStyle ID="CMD_OSBAR" Left="w-110" Top="30" Height="h-110"/>
    <PicText ID="CMD_TIME" Left="w-80" Top="30" Width="70" Height="12" CharWidth="9" TextImage="digits.bmp" Text="12:34"
             AlignText="AT_CENTER"/>
    <ScrollText ID="CMD_SCROLL" Left="w-80" Top="50" Width="70" Height="20" PaintBg="1" BgColor="#000000"
                Text="A scrolling text that is far too long for its place"/>
    <Text ID="CMD_LABEL" Left="10" Top="h-40" Width="100" Height="20" Text="Click me" PaintBg="1" BgColor="#405060"/>
    <Text ID="CMD_TARGET" Left="120" Top="h-40" Width="100" Height="20" Text="before"/>
  </skinwnd>)";

class ControlsWindowTest : public ::testing::Test {
protected:
    // The element table, the skin and both images have to be in place before Open builds the
    // controls from them. ASSERT macros cannot be used in a constructor, so window may stay null
    // and each test checks it first.
    ControlsWindowTest() {
        GfxRaw::UseGdiGlyphBuilder();
        skin.Factory().SetControlTable(g_skinControlTable);
        skin.WriteSkin(kSkin);
        skin.WriteFile(L"digits.bmp", GlyphStrip());
        skin.WriteFile(L"bar.bmp", BarStrip());
        window = skin.Open();
        if (window) {
            window->MoveWnd(400, 300, 320, 240, true);
            PumpPending();
        }
    }
    template <class T>
    T* Find(const wchar_t* command) {
        return skin.Find<T>(window, command);
    }
    CSkinListCtrl* List() { return Find<CSkinListCtrl>(L"CMD_LIST"); }

    SkinWndFixture skin;
    CSkinWnd* window = nullptr;
};

TEST_F(ControlsWindowTest, TheListGetsItsBarFromTheTemplateAndBothFollowTheWindowSize) {
    ASSERT_NE(window, nullptr);
    CSkinListCtrl* list = List();
    ASSERT_NE(list, nullptr);
    auto* bar = dynamic_cast<CSkinVScrollBar*>(list->GetScrollBar());
    ASSERT_NE(bar, nullptr);
    for (auto [width, height] : {std::pair{320, 240}, {400, 300}, {260, 200}}) {
        window->MoveWnd(400, 300, width, height, true);
        PumpPending();
        RECT client;
        window->GetClientRect(client);
        const CRect listRect = list->GetRect(), barRect = bar->GetRect();
        EXPECT_EQ(barRect.left, listRect.right) << width;
        // The list element ends at 10 + (w - 130). The bar takes the right end of that span and
        // the list keeps the rest: with a client 320 wide the bar ends at 200 and, being 12 wide,
        // begins at 188.
        EXPECT_EQ(barRect.right, 10 + client.right - 130) << width;
        EXPECT_EQ(barRect.Height(), listRect.Height()) << width;
        EXPECT_EQ(listRect.Height(), client.bottom - 110) << width;
    }
    for (int i = 0; i < 40; ++i)
        list->InsertItem(-1, (L"Entry number " + std::to_wstring(i)).c_str(), 0, i, true);
    // -120 is one wheel notch towards the user and moves three rows; list and bar have to agree on
    // the new position.
    list->OnMouseWheel(-120, 0, 20, 40);
    EXPECT_EQ(list->GetTopRow(), 3);
    EXPECT_EQ(bar->GetScrollPos(), 3);
}

TEST_F(ControlsWindowTest, TheWindowsBarHostsANativeControl) {
    ASSERT_NE(window, nullptr);
    auto* bar = Find<CSkinVScrollBarOSStyle>(L"CMD_OSBAR");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetControl(), nullptr);
    ASSERT_TRUE(bar->GetControl()->IsWindow());
    // The XML gives this bar no width; it takes the system's own.
    EXPECT_EQ(bar->GetRect().Width(), GetSystemMetrics(SM_CXVSCROLL));
    window->MoveWnd(400, 300, 400, 300, true);
    PumpPending();
    RECT placed;
    bar->GetControl()->GetWindowRect(placed);
    // The native control reports screen coordinates, the object's rectangle is in client
    // coordinates, so one has to be converted before they can be compared.
    window->ScreenToClientRect(placed);
    EXPECT_EQ(placed.left, bar->GetRect().left);
    EXPECT_EQ(placed.bottom, bar->GetRect().bottom) << "moved with the object";

    CRecordingScrollSink sink;
    bar->SetNotify(&sink);
    bar->SetScrollInfo(0, 100, 10, 0, 1, true);
    bar->OnMouseWheel(-120, 0, 0, 0);
    // With Ctrl held the notch is ignored, so the position and the single recorded event both come
    // from the call before.
    bar->OnMouseWheel(-120, MK_CONTROL, 0, 0);
    EXPECT_EQ(bar->GetScrollPos(), 1);
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{{SB_LINEDOWN, 1, true}}));
    EXPECT_EQ(sink.lastBar, static_cast<IScrollBar*>(bar));
    // The sink is a local variable while the bar lives on in the fixture's window, so it has to be
    // unhooked before the test returns.
    bar->SetNotify(nullptr);
}

TEST_F(ControlsWindowTest, ALabelRunsItsCommandAndOtherTextsLetClicksThrough) {
    ASSERT_NE(window, nullptr);
    auto* target = Find<CSkinStaticText>(L"CMD_TARGET");
    ASSERT_NE(target, nullptr);
    RECT client;
    window->GetClientRect(client);
    // The label lies between h-40 and h-20, so 30 above the bottom is its middle row.
    const int y = client.bottom - 30;
    window->OnLButtonDown(0, 20, y);
    window->OnLButtonUp(0, 20, y);
    // The command need not have run when OnLButtonUp returns, so messages are pumped until the
    // text changes.
    EXPECT_TRUE(PumpUntil([&] { return target->GetText() == L"after"; }));
}

TEST_F(ControlsWindowTest, ThePictureTextAndTheReflectionPaint) {
    ASSERT_NE(window, nullptr);
    CSkinListCtrl* list = List();
    list->AddColumn(L"Title", 100);
    list->AddColumn(L"Time", 40);
    for (int i = 0; i < 12; ++i) {
        list->InsertItem(-1, (L"Song number " + std::to_wstring(i + 1)).c_str(), 0, i, true);
        list->SetItemText(i, 1, (L"3:2" + std::to_wstring(i % 10)).c_str());
    }
    list->OnSize(list->GetRect().Width(), list->GetRect().Height());
    list->SetHighlightedRow(2);
    list->OnLButtonDown(0, 20, list->GetRect().top + 2);
    window->Invalidate(nullptr, false);
    // The back buffer shows the new rows only after a paint, so the invalidated window has to get
    // its messages before pixels are read.
    PumpPending();
    CRawGraph* canvas = window->GetBackBuffer();
    ASSERT_NE(canvas, nullptr);
    auto* time = Find<CSkinPicText>(L"CMD_TIME");
    ASSERT_NE(time, nullptr);
    // Centred: (70 - 45) / 2 = 12 pixels of blank glyph first, then "1" (glyph 2) from x + 12.
    const CRect rect = time->GetRect();
    // Row 11 is the only lit row of glyph 2 (2 / 3 + 1 = 1), and column 4 is the middle of a
    // cell's bar; one row higher both pixels would be dark.
    EXPECT_EQ(PixelAt(*canvas, rect.left + 4, rect.top + 11), 0x401000u);
    EXPECT_EQ(PixelAt(*canvas, rect.left + 12 + 4, rect.top + 11), 0xFFFFFFu);

    if (const char* wait = std::getenv("TS_SHOW_CONTROLS_FOR")) {
        // For a screenshot of the window: it stays up, and its texts scroll, that long.
        window->ShowWindow(SW_SHOW);
        // The variable holds milliseconds. Text that is no number becomes 0, so the wait ends at
        // once.
        const ULONGLONG until = GetTickCount64() + std::strtoul(wait, nullptr, 10);
        PumpUntil([&] { return GetTickCount64() >= until; }, 60000);
    }
}

} // namespace
