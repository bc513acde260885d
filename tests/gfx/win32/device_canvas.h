#pragma once

// A DIB canvas with a drawing device on its memory context, for tests that read back what a device drew.

#include <windows.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "gfx/raw_graph.h"
#include "gfx/win32/dib_canvas.h"
#include "gfx/win32/gdiplus_graphics.h"

// Starts GDI+ once for the test program (it stays started until exit).
inline bool StartGdiplusForTests() {
    static const bool started = [] {
        ULONG_PTR token = 0;
        return StartupGdiplus(&token);
    }();
    return started;
}

struct DeviceCanvas {
    explicit DeviceCanvas(int width = 200, int height = 60) {
        EXPECT_TRUE(CreateCanvas(canvas, width, height, nullptr, 24));
        dc = GetCanvasDC(canvas);
    }
    // Black again.
    void Clear() {
        GdiFlush();
        std::memset(canvas.GetRawBitmap().bits, 0, canvas.GetRawBitmap().GetDataSize());
    }
    // Pixel bytes, top row first, after GDI has finished.
    std::string Pixels() {
        GdiFlush();
        const CRawBitmap& b = canvas.GetRawBitmap();
        return std::string(reinterpret_cast<const char*>(b.bits), b.GetDataSize());
    }
    long Ink() {
        long total = 0;
        for (unsigned char c : Pixels())
            total += c;
        return total;
    }
    // The leftmost and rightmost columns with ink; -1 for none.
    std::pair<int, int> InkColumns() {
        GdiFlush();
        const CRawBitmap& b = canvas.GetRawBitmap();
        int first = -1, last = -1;
        for (int x = 0; x < b.width; ++x)
            for (int y = 0; y < b.height; ++y) {
                const uint8_t* p = b.GetPixelPtr(x, y);
                if (p[0] | p[1] | p[2]) {
                    if (first < 0)
                        first = x;
                    last = x;
                    break;
                }
            }
        return {first, last};
    }

    CRawGraph canvas;
    HDC dc = nullptr;
};
