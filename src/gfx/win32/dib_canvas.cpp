/*
 * Builds bitmaps whose pixel memory the program and GDI share. A canvas owns a memory context with
 * a DIB section selected into it: raw drawing goes to the section's bytes, while blits to a device
 * read the same pixels through the context. RawImageToTSImage instead makes a section without a
 * context of its own, draws the picture into its bytes and hands over the bitmap handle.
 */
#include "gfx/win32/dib_canvas.h"

#include "gfx/raw_image.h"

namespace {

// Bottom-up (positive height), uncompressed.
BITMAPINFO DibInfo(int32_t width, int32_t height, int32_t bpp) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = WORD(bpp);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

HDC DeviceDC(ITSGraphicsBase* device) {
    return device ? device->GetDC() : nullptr;
}

} // namespace

// Each early return destroys the half-built object, whose destructor releases just the handles
// that are already set.
std::unique_ptr<CDibSectionPixels> CDibSectionPixels::Create(int32_t width, int32_t height, int32_t bpp,
                                                             ITSGraphicsBase* device) {
    if ((bpp != 24 && bpp != 32) || width < 1 || height < 1)
        return nullptr;
    std::unique_ptr<CDibSectionPixels> pixels(new CDibSectionPixels);
    pixels->m_dc = CreateCompatibleDC(DeviceDC(device));
    if (!pixels->m_dc)
        return nullptr;
    const BITMAPINFO info = DibInfo(width, height, bpp);
    void* bits = nullptr;
    pixels->m_dib = CreateDIBSection(pixels->m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!pixels->m_dib || !bits)
        return nullptr;
    pixels->m_bits = static_cast<uint8_t*>(bits);
    // The context's stock bitmap is kept because the destructor must select it back.
    pixels->m_previous = SelectObject(pixels->m_dc, pixels->m_dib);
    return pixels;
}

CDibSectionPixels::~CDibSectionPixels() {
    // The order matters: GDI does not delete a bitmap that is still selected into a context, so
    // the section is swapped out first, then deleted, and the context goes last.
    if (m_previous)
        SelectObject(m_dc, m_previous);
    if (m_dib)
        DeleteObject(m_dib);
    if (m_dc)
        DeleteDC(m_dc);
}

bool CDibSectionPixels::BitBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t srcX, int32_t srcY) {
    HDC target = DeviceDC(device);
    return target && ::BitBlt(target, x, y, w, h, m_dc, srcX, srcY, SRCCOPY);
}

bool CDibSectionPixels::StretchBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h,
                                     int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH) {
    HDC target = DeviceDC(device);
    return target && ::StretchBlt(target, x, y, w, h, m_dc, srcX, srcY, srcW, srcH, SRCCOPY);
}

bool CreateCanvas(CRawGraph& canvas, int32_t width, int32_t height, ITSGraphicsBase* device, int32_t bpp) {
    auto pixels = CDibSectionPixels::Create(width, height, bpp, device);
    if (!pixels) {
        canvas.Destroy();
        return false;
    }
    return canvas.Create(std::move(pixels), width, height, bpp);
}

HDC GetCanvasDC(const CRawGraphData& canvas) {
    // The cast also gives null for a canvas without pixels, so a failed CreateCanvas needs no
    // separate test.
    auto* pixels = dynamic_cast<CDibSectionPixels*>(canvas.GetPixels());
    return pixels ? pixels->GetDC() : nullptr;
}

std::unique_ptr<CTSImage> RawImageToTSImage(const CRawImage* image) {
    const CRawBitmap* source = image ? image->GetBitmap() : nullptr;
    if (!source || !source->bits)
        return nullptr;
    // The drawing loops write 24- and 32-bit pixels only.
    const int32_t bpp = source->bpp == 24 ? 24 : 32;
    // The screen's context is needed just for the creation call. The section does not depend on it
    // afterwards, so it is released before the result is checked.
    HDC screen = ::GetDC(nullptr);
    const BITMAPINFO info = DibInfo(source->width, source->height, bpp);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    if (!dib || !bits) {
        if (dib)
            DeleteObject(dib);
        return nullptr;
    }
    auto target = std::make_unique<CRawBitmap>();
    CRawImage copy;
    if (target->Attach(static_cast<uint8_t*>(bits), source->width, source->height, bpp)) {
        copy.Attach(std::move(target));
        image->DrawPartToImage(&copy, 0, 0, source->width, source->height, 0, 0,
                               RAWBLT_ALPHA_BLEND | RAWBLT_COLOR | RAWBLT_ALPHA, 255);
    }
    // The pixels were written directly to memory, so pending GDI work is completed before the
    // bitmap is handed on.
    GdiFlush();
    auto result = std::make_unique<CTSImage>();
    result->Attach(dib);
    return result;
}
