#pragma once

// Canvases whose pixels are a DIB section in a memory context, so that they can be copied to windows,
// and the conversion of a picture into a GDI bitmap.

#include <windows.h>

#include <cstdint>
#include <memory>

#include "base/win32/graphics_base.h"
#include "gfx/raw_graph.h"

class CRawImage;

// A bottom-up DIB section of 24 or 32 bits selected into a memory context compatible with a device's
// context (the screen's for a null device).
class CDibSectionPixels : public IRawGraphPixels {
public:
    ~CDibSectionPixels() override;
    // Null when the context or the DIB section cannot be made.
    static std::unique_ptr<CDibSectionPixels> Create(int32_t width, int32_t height, int32_t bpp,
                                                     ITSGraphicsBase* device);

    // GDI batches its drawing: after drawing into the context, GdiFlush before touching the pixels.
    uint8_t* Bits() override { return m_bits; }
    bool BitBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                  int32_t srcY) override;
    bool StretchBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcX,
                      int32_t srcY, int32_t srcW, int32_t srcH) override;

    // The memory context a device can draw into.
    HDC GetDC() const { return m_dc; }

private:
    CDibSectionPixels() = default;

    HDC m_dc = nullptr;
    HBITMAP m_dib = nullptr;
    HGDIOBJ m_previous = nullptr;
    uint8_t* m_bits = nullptr;
};

// Makes the canvas over a DIB section for the device; false, and a canvas without pixels, on failure.
bool CreateCanvas(CRawGraph& canvas, int32_t width, int32_t height, ITSGraphicsBase* device, int32_t bpp);
// The memory context of a canvas made by CreateCanvas; null for any other.
HDC GetCanvasDC(const CRawGraphData& canvas);

// The picture's bitmap copied (colour and alpha) into a DIB section of its size and depth, made on the
// screen's context; null without a bitmap or when the DIB section cannot be made.
std::unique_ptr<CTSImage> RawImageToTSImage(const CRawImage* image);
