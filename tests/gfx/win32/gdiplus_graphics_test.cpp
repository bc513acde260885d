#include "gfx/win32/gdiplus_graphics.h"

#include <gtest/gtest.h>

#include <string>

#include "device_canvas.h"

namespace {

class GdiplusGraphicsTest : public testing::Test {
protected:
    GdiplusGraphicsTest() {
        EXPECT_TRUE(StartGdiplusForTests());
        m_font.Create(L"Tahoma", L"WenQuanYi Micro Hei", 20, 400, 0, 0);
        EXPECT_TRUE(m_device.Attach(m_target.dc));
        m_device.SetFont(&m_font);
        EXPECT_TRUE(m_device.SetTextColor(ColorAlpha(0xFFFFFF)));
    }

    SIZE Extent(const wchar_t* text) {
        SIZE size = {};
        EXPECT_TRUE(m_device.GetTextExtent(text, -1, &size));
        return size;
    }

    CTSFont m_font;
    DeviceCanvas m_target{400, 60};
    CGdiplusGraphics m_device;
};

TEST_F(GdiplusGraphicsTest, RendersAndMeasuresTextInRuns) {
    ASSERT_TRUE(IsGdiplusAvailable());
    ASSERT_TRUE(m_device.IsReady());
    const SIZE latin = Extent(L"Hello");
    const SIZE chinese = Extent(L"\x6F22\x5B57");
    const SIZE both = Extent(L"Hello\x6F22\x5B57");
    EXPECT_GT(latin.cx, 20);
    EXPECT_GE(latin.cy, 20);
    EXPECT_GT(chinese.cx, 20);
    EXPECT_NEAR(both.cx, latin.cx + chinese.cx, 1);
    EXPECT_EQ(both.cy, std::max(latin.cy, chinese.cy));

    ASSERT_TRUE(m_device.TextOut(10, 5, L"Hello\x6F22\x5B57", -1));
    const auto [first, last] = m_target.InkColumns();
    EXPECT_GE(first, 10);
    EXPECT_LE(first, 14);
    // The Chinese run starts where the Latin one ends.
    EXPECT_NEAR(last, 10 + both.cx, 4);

    // Anti-aliased: there are pixels between black and white.
    int grey = 0;
    for (unsigned char c : m_target.Pixels())
        grey += c > 0 && c < 255;
    EXPECT_GT(grey, 0);
}

TEST_F(GdiplusGraphicsTest, AFaceThatIsNotInstalledIsTahoma) {
    const SIZE tahoma = Extent(L"Hello World");
    CTSFont missing;
    missing.Create(L"No Such Face Here", nullptr, 20, 400, 0, 0);
    m_device.SetFont(&missing);
    ASSERT_NE(m_device.RunFont(1), nullptr);
    const SIZE fallback = Extent(L"Hello World");
    EXPECT_EQ(fallback.cx, tahoma.cx);
    EXPECT_EQ(fallback.cy, tahoma.cy);
}

TEST_F(GdiplusGraphicsTest, ADeviceThatCannotAttachDrawsAndMeasuresNothing) {
    CGdiplusGraphics device;
    EXPECT_FALSE(device.Attach(nullptr));
    device.SetFont(&m_font);
    EXPECT_FALSE(device.SetTextColor(ColorAlpha(0xFFFFFF)));
    SIZE size = {7, 7};
    EXPECT_FALSE(device.GetTextExtent(L"Hello", -1, &size));
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
    EXPECT_FALSE(device.TextOut(0, 0, L"Hello", -1));
    RECT box;
    EXPECT_FALSE(device.GetClipBox(&box));
}

TEST_F(GdiplusGraphicsTest, DrawTextExCentresButDoesNotAlignRightOrBottom) {
    const RECT box = {0, 0, 400, 60};
    auto inkWith = [&](UINT flags) {
        m_target.Clear();
        EXPECT_TRUE(m_device.DrawTextEx(L"Hi", -1, box, flags));
        return m_target.InkColumns();
    };
    const auto plain = inkWith(0);
    EXPECT_LT(plain.first, 5);
    const auto centred = inkWith(DT_CENTER);
    EXPECT_NEAR((centred.first + centred.second) / 2, 200, 4);
    EXPECT_EQ(inkWith(DT_RIGHT | DT_BOTTOM), plain);
    // The settings are put back for the next call.
    EXPECT_EQ(inkWith(0), plain);
}

TEST_F(GdiplusGraphicsTest, TextOutStopsAtItsLayoutAndRestoreClipLiftsTheClip) {
    std::wstring wide(400, L'W');
    ASSERT_TRUE(m_device.TextOut(-1800, 5, wide.c_str(), -1));
    // The layout is 2000 pixels wide: the text ends at x 200 at the latest.
    EXPECT_LE(m_target.InkColumns().second, 200);

    m_target.Clear();
    m_device.SetClipRect({0, 0, 20, 60});
    m_device.SetClipRect({0, 0, 10, 60});
    m_device.TextOut(50, 5, L"Hello", -1);
    EXPECT_EQ(m_target.Ink(), 0);
    m_device.RestoreClip();
    m_device.TextOut(50, 5, L"Hello", -1);
    EXPECT_GE(m_target.InkColumns().first, 50);
}

} // namespace
