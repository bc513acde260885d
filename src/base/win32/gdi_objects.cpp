/*
 * Owns one GDI handle per brush, image or pen object and deletes it when it is replaced or the
 * object ends.
 */
#include "base/win32/graphics_base.h"

CTSBrush::~CTSBrush() {
    if (m_brush)
        DeleteObject(m_brush);
}

bool CTSBrush::CreateSolid(const ColorAlpha& colour) {
    if (m_brush)
        DeleteObject(m_brush);
    // The old brush is already gone, so a failure leaves a null handle, though the new colour is
    // still recorded.
    m_brush = CreateSolidBrush(colour.color);
    m_color = colour;
    return m_brush != nullptr;
}

void CTSBrush::Delete() {
    if (m_brush)
        DeleteObject(m_brush);
    m_brush = nullptr;
    m_color.alpha = 255;
}

void CTSImage::Attach(HBITMAP bitmap) {
    // Also resets the size, so a null or unreadable bitmap reports 0 x 0.
    Delete();
    m_bitmap = bitmap;
    BITMAP info = {};
    if (bitmap && GetObjectW(bitmap, sizeof(info), &info)) {
        m_width = info.bmWidth;
        m_height = info.bmHeight;
    }
}

HBITMAP CTSImage::Detach() {
    m_width = m_height = 0;
    HBITMAP bitmap = m_bitmap;
    // Clearing the member keeps the destructor from deleting a bitmap the caller now owns.
    m_bitmap = nullptr;
    return bitmap;
}

void CTSImage::Delete() {
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_bitmap = nullptr;
    m_width = m_height = 0;
}

CTSPen::~CTSPen() {
    if (m_pen)
        DeleteObject(m_pen);
}

bool CTSPen::Create(int width, const ColorAlpha& colour) {
    if (m_pen)
        DeleteObject(m_pen);
    m_pen = CreatePen(PS_SOLID, width, colour.color);
    return m_pen != nullptr;
}
