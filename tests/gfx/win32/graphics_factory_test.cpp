#include "gfx/win32/graphics_factory.h"

#include <gtest/gtest.h>

#include "base/win32/graphics_hook.h"
#include "gfx/win32/gdi_graphics.h"

#include "device_canvas.h"

namespace {

TEST(GraphicsFactoryTest, WindowsGetDevicesOfTheAskedKindOnceRegistered) {
    ASSERT_TRUE(StartGdiplusForTests());
    DeviceCanvas target(20, 20);
    EXPECT_EQ(HookCreateGraphics(target.dc, 1), nullptr);
    RegisterGraphicsBackEnd();
    const struct Case {
        int mode, kind;
    } cases[] = {{1, kGraphicsGdi}, {2, kGraphicsGdi}, {3, kGraphicsGdiplus}, {0, kGraphicsGdi}};
    for (const Case& c : cases) {
        ITSGraphicsBase* device = HookCreateGraphics(target.dc, c.mode);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->GetKind(), c.kind) << c.mode;
        EXPECT_EQ(HookGraphicsDC(device), target.dc);
        // Both kinds fill with GDI.
        CTSBrush brush;
        ASSERT_TRUE(brush.CreateSolid(ColorAlpha(RGB(1, 2, 3) + c.mode, 128)));
        EXPECT_EQ(brush.GetColor().alpha, 128u);
        EXPECT_TRUE(device->FillRect(2, 2, 5, 5, brush));
        EXPECT_EQ(GetPixel(target.dc, 4, 4), COLORREF(RGB(1, 2, 3) + c.mode));
        brush.Delete();
        EXPECT_EQ(brush.GetHandle(), nullptr);
        EXPECT_EQ(brush.GetColor().Alpha(), 255);
        HookReleaseGraphics(device);
    }
    HookReleaseGraphics(nullptr);
    SetGraphicsBackEnd(nullptr);
}

} // namespace
