/*
 * Checks against real GDI that a canvas and its device context share pixels, that canvases copy
 * and stretch to a window, that a raw image converts to a bitmap with the same bytes, and that the
 * gradient control paints its parts where expected. Canvas pixels are read from memory through
 * PixelColour, which flushes GDI first. The copy test reads back from a window on the desktop,
 * while the others draw into memory.
 */
#include "gfx/win32/dib_canvas.h"

#include <gtest/gtest.h>

#include <memory>

#include "base/win32/handle_owner.h"
#include "gfx/raw_image.h"
#include "gfx/win32/gdi_graphics.h"
#include "gfx/win32/gradient_ctrl.h"

#include "device_canvas.h"

namespace {

// Without the flush, drawing that GDI still has queued could be missing from the memory read here.
// Bytes lie as blue, green, red, so they are turned round for RGB.
COLORREF PixelColour(const CRawGraph& canvas, int x, int y) {
    GdiFlush();
    const uint8_t* p = canvas.GetRawBitmap().GetPixelPtr(x, y);
    return RGB(p[2], p[1], p[0]);
}

TEST(DibCanvasTest, IsABottomUpDibThatGdiAndTheCanvasShare) {
    for (int bpp : {24, 32}) {
        CRawGraph canvas;
        ASSERT_TRUE(CreateCanvas(canvas, 7, 5, nullptr, bpp));
        HDC dc = GetCanvasDC(canvas);
        ASSERT_NE(dc, nullptr);
        EXPECT_EQ(canvas.GetClipRect(), CRect(0, 0, 7, 5));
        // Opposite corners reveal a flipped row order. At 24 bits a row of 7 pixels is 21 bytes
        // padded to 24, so a wrong row step would miss the pixel in row 4.
        SetPixel(dc, 0, 0, RGB(10, 20, 30));
        SetPixel(dc, 6, 4, RGB(40, 50, 60));
        EXPECT_EQ(PixelColour(canvas, 0, 0), RGB(10, 20, 30)) << bpp;
        EXPECT_EQ(PixelColour(canvas, 6, 4), RGB(40, 50, 60)) << bpp;
        // The other direction: the canvas writes the pixel and GDI reads it.
        canvas.FillRectXYWH(3, 1, 1, 1, ColorAlpha(RGB(70, 80, 90)), RAWBLT_COLOR);
        EXPECT_EQ(GetPixel(dc, 3, 1), RGB(70, 80, 90)) << bpp;
    }
    CRawGraph none;
    // A zero width, a negative height and an unsupported depth are each refused, and the canvas is
    // left with neither pixels nor a context.
    for (auto [w, h, bpp] : {std::tuple{0, 5, 24}, {5, -1, 24}, {5, 5, 16}}) {
        EXPECT_FALSE(CreateCanvas(none, w, h, nullptr, bpp));
        EXPECT_FALSE(none.HasPixels());
        EXPECT_EQ(GetCanvasDC(none), nullptr);
    }
}

// A plain window on the screen, whose context copies are read back from.
class Window {
public:
    Window() {
        WNDCLASSW wc = {};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TsDibCanvasTestWindow";
        RegisterClassW(&wc);
        // A popup has no frame, so client coordinates cover the full 120 by 80; topmost keeps
        // other windows from covering the pixels that are read back.
        m_hwnd = CreateWindowExW(WS_EX_TOPMOST, wc.lpszClassName, L"DIB canvas test", WS_POPUP | WS_VISIBLE,
                                 0, 0, 120, 80, nullptr, nullptr, wc.hInstance, nullptr);
        // Handles the pending paint and other queued messages now, so that none of them is
        // dispatched later over what the test draws.
        UpdateWindow(m_hwnd);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&msg);
    }
    ~Window() { DestroyWindow(m_hwnd); }
    HWND Get() const { return m_hwnd; }

private:
    HWND m_hwnd;
};

TEST(DibCanvasTest, CopiesAndStretchesToAWindow) {
    Window window;
    ASSERT_NE(window.Get(), nullptr);
    HDC dc = GetDC(window.Get());
    CGdiGraphics device;
    device.Attach(dc);

    CRawGraph canvas;
    ASSERT_TRUE(CreateCanvas(canvas, 10, 10, &device, 32));
    canvas.FillRect(nullptr, ColorAlpha(RGB(0, 0, 255)), RAWBLT_COLOR | RAWBLT_ALPHA);
    // Red fills only the top left quarter, so the probes can tell a flipped or shifted copy from a
    // correct one.
    canvas.FillRectXYWH(0, 0, 5, 5, ColorAlpha(RGB(255, 0, 0)), RAWBLT_COLOR | RAWBLT_ALPHA);
    EXPECT_TRUE(canvas.BitBltTo(&device, 20, 10, 10, 10, 0, 0));
    EXPECT_TRUE(canvas.StretchBltTo(&device, 40, 10, 20, 20, 0, 0, 10, 10));
    GdiFlush();
    // Probes sit on both sides of the colour edge. The plain copy at (20, 10) is red up to (24,
    // 14) and blue from (25, 15); the doubled one at (40, 10) is red up to (49, 19) and blue from
    // (50, 20) to its last pixel (59, 29).
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {{20, 10, RGB(255, 0, 0)}, {24, 14, RGB(255, 0, 0)}, {25, 15, RGB(0, 0, 255)},
                  {29, 19, RGB(0, 0, 255)}, {49, 19, RGB(255, 0, 0)}, {50, 20, RGB(0, 0, 255)},
                  {59, 29, RGB(0, 0, 255)}};
    for (const Probe& p : probes)
        EXPECT_EQ(GetPixel(dc, p.x, p.y), p.colour) << p.x << "," << p.y;
    EXPECT_FALSE(canvas.BitBltTo(nullptr, 0, 0, 10, 10, 0, 0));
    // The device lets go of the context before it is released, since the device object itself
    // lives until the end of the test.
    device.Detach();
    ReleaseDC(window.Get(), dc);
}

TEST(DibCanvasTest, RawImageBecomesABitmapOfItsPixels) {
    EXPECT_EQ(RawImageToTSImage(nullptr), nullptr);
    CRawImage empty;
    EXPECT_EQ(RawImageToTSImage(&empty), nullptr);

    auto bitmap = std::make_unique<CRawBitmap>();
    ASSERT_TRUE(bitmap->Create(3, 2, 32));
    // Pre-multiplied, half transparent at one pixel.
    const uint8_t half[4] = {10, 20, 30, 128};
    std::memcpy(bitmap->GetPixelPtr(2, 1), half, 4);
    const uint8_t opaque[4] = {200, 100, 50, 255};
    std::memcpy(bitmap->GetPixelPtr(0, 0), opaque, 4);
    CRawImage image;
    image.Attach(std::move(bitmap));
    std::unique_ptr<CTSImage> converted = RawImageToTSImage(&image);
    ASSERT_NE(converted, nullptr);
    EXPECT_EQ(converted->GetWidth(), 3);
    EXPECT_EQ(converted->GetHeight(), 2);
    DIBSECTION dib = {};
    // GetObject fills a whole DIBSECTION only for a DIB section; for a device-dependent bitmap it
    // returns the smaller size of a BITMAP.
    ASSERT_EQ(GetObjectW(converted->GetHandle(), sizeof(dib), &dib), int(sizeof(dib)));
    EXPECT_EQ(dib.dsBm.bmBitsPixel, 32);
    // Lays a CRawBitmap over the DIB's own bits. The two marked pixels are in different rows, so
    // this checks the row order as well as the bytes.
    CRawBitmap view;
    ASSERT_TRUE(view.Attach(static_cast<uint8_t*>(dib.dsBm.bmBits), 3, 2, 32));
    EXPECT_EQ(std::memcmp(view.GetPixelPtr(2, 1), half, 4), 0);
    EXPECT_EQ(std::memcmp(view.GetPixelPtr(0, 0), opaque, 4), 0);

    // The device copies it out.
    DeviceCanvas target(3, 2);
    CGdiGraphics device;
    device.Attach(target.dc);
    EXPECT_TRUE(device.DrawImage(*converted, 0, 0, 3, 2, 0, 0));
    // The bytes 200, 100, 50 are blue, green and red, hence RGB(50, 100, 200).
    EXPECT_EQ(PixelColour(target.canvas, 0, 0), RGB(50, 100, 200));
}

// Makes PaintCanvas public, so the test can paint on a memory device without creating a window.
class PaintedGradient : public CCanvasGradientCtrl {
public:
    using CCanvasGradientCtrl::PaintCanvas;
};

TEST(GradientCtrlTest, PaintsWhiteTheRampTheOutlineAndTheMarkers) {
    // With a height of 105 the ramp's bottom is 100 and its middle stop lies at row 50.
    const int width = 80, height = 105;
    DeviceCanvas target(width, height);
    CGdiGraphics device;
    device.Attach(target.dc);
    PaintedGradient control;
    control.SetColors(ColorAlpha(RGB(255, 0, 0)), ColorAlpha(RGB(0, 255, 0)), ColorAlpha(RGB(0, 0, 255)));
    control.PaintCanvas(&device, width, height);

    // Marker probes lie 7 rows below each marker's y, inside its coloured area; the two corner
    // probes check the white margin.
    struct Probe {
        int x, y;
        COLORREF colour;
    } probes[] = {
        {1, 1, RGB(255, 255, 255)},
        {width - 2, height - 2, RGB(255, 255, 255)},
        // The ramp's halves are measured from row 0: the middle stop lies at half the ramp's bottom.
        {30, (height - 5) / 2, RGB(0, 255, 0)},
        // Markers at y 5, 45 and 85.
        {width - 12, 12, RGB(255, 0, 0)},
        {width - 12, 52, RGB(0, 255, 0)},
        {width - 12, 92, RGB(0, 0, 255)},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelColour(target.canvas, p.x, p.y), p.colour) << p.x << "," << p.y;
    // The ramp has already begun to blend here, so only a bound is tested: at row 7 of the 50 to
    // the middle stop, red is about 255 * 43 / 50 = 219. Row 98 is likewise 48 rows past the
    // middle and gives a blue of about 245.
    const COLORREF top = PixelColour(target.canvas, 30, 7);
    EXPECT_GT(GetRValue(top), 200);
    const COLORREF bottom = PixelColour(target.canvas, 30, height - 7);
    EXPECT_GT(GetBValue(bottom), 200);
    // The outline is dark over the white margin.
    EXPECT_LT(GetRValue(PixelColour(target.canvas, 30, 4)), 200);

    // A new size makes a new canvas.
    DeviceCanvas small(40, 40);
    CGdiGraphics smallDevice;
    smallDevice.Attach(small.dc);
    // Uses the same control again, so a canvas kept from the first size would show: the marker
    // column is counted from the right edge and moves from 68 to 28.
    control.PaintCanvas(&smallDevice, 40, 40);
    EXPECT_EQ(PixelColour(small.canvas, 40 - 12, 8), RGB(255, 0, 0));
}

} // namespace
