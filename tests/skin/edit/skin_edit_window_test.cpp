// The edit control in a real skin window, built from XML by the factory's element table.

#include <gtest/gtest.h>

#include <cstdlib>

#include "skin/controls/control_table.h"
#include "skin/controls/control_test_support.h"
#include "skin/edit/skin_edit_ctrl.h"
#include "skin/skin_wnd_test_support.h"

#include "gfx/win32/gdi_glyph_builder.h"

namespace {

constexpr char kSkin[] = R"(
  <skinwnd Name="main" Width="300" Height="120" PaintBg="1" BgColor="#283040" FontName="Arial" FontHeight="14">
    <EditCtrl ID="CMD_EDIT" Left="10" Top="10" Width="280" Height="80" FontHeight="15"/>
  </skinwnd>)";

TEST(SkinEditWindowTest, DrawsLinesSelectionAndCaretOnTheWindow) {
    GfxRaw::UseGdiGlyphBuilder();
    {
        SkinWndFixture skin;
        skin.Factory().SetControlTable(g_skinControlTable);
        skin.WriteSkin(kSkin);
        CSkinWnd* window = skin.Open();
        ASSERT_NE(window, nullptr);
        window->MoveWnd(400, 300, 300, 120, true);
        PumpPending();
        auto* edit = skin.Find<CSkinEditCtrl>(window, L"CMD_EDIT");
        ASSERT_NE(edit, nullptr);
        // The box is single-line; shown here with several lines, as a multi-line host draws them.
        edit->SetFlags(CEditHandler::kMultiLine);
        edit->SetText(L"The first line of text\r\nA second, with a selection\r\nand a third");
        edit->SetSelection(1, 2, 1, 8);
        edit->SetCaretPos(2, 5);
        window->InvalidateUIObject(edit);
        PumpPending();
        CRawGraph* canvas = window->GetBackBuffer();
        ASSERT_NE(canvas, nullptr);
        ASSERT_TRUE(canvas->HasPixels());
        ASSERT_GE(canvas->GetRawBitmap().height, edit->GetRect().bottom) << canvas->GetRawBitmap().width;
        const CRect rect = edit->GetRect();
        const int step = edit->GetLineStep();
        // Below the selected glyphs of line 1 the selection's background shows; the edit's own
        // background is white, the window's is not.
        const int x = rect.left + 2 + edit->GetLine(1)->cells[0].width + edit->GetLine(1)->cells[1].width + 1;
        ASSERT_LT(rect.top + 2 + 2 * step, rect.bottom) << step;
        ASSERT_LT(x, rect.right) << x;
        EXPECT_EQ(PixelAt(*canvas, x, rect.top + 2 + step + step - 1), 0xDF967Au);
        EXPECT_EQ(PixelAt(*canvas, rect.right - 4, rect.bottom - 4), 0xFFFFFFu);
        EXPECT_EQ(PixelAt(*canvas, rect.left - 2, rect.top), 0x403028u);
        EXPECT_TRUE(edit->GetCaret().IsCreated());
        EXPECT_NE(edit->GetCaretTimer(), 0u);

        if (const char* wait = std::getenv("TS_SHOW_EDIT_FOR")) {
            window->ShowWindow(SW_SHOW);
            window->SetFocusUIObject(edit);
            const ULONGLONG until = GetTickCount64() + std::strtoul(wait, nullptr, 10);
            PumpUntil([&] { return GetTickCount64() >= until; }, 60000);
        }
    }
    GfxRaw::SetGlyphBuilderFactory(nullptr);
}

} // namespace
