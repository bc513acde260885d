/*
 * Paints a three-colour gradient with its three stop markers into an off-screen canvas, then
 * copies the finished picture to the device in one step. The canvas is kept between paints.
 */
#include "gfx/win32/gradient_ctrl.h"

#include "gfx/blit_flags.h"
#include "gfx/raw_bitmap.h"
#include "gfx/win32/dib_canvas.h"

void CCanvasGradientCtrl::PaintCanvas(ITSGraphicsBase* graphics, int width, int height) {
    const CRawBitmap& bitmap = m_canvas.GetRawBitmap();
    // The canvas is reused while its size matches. When a new one is needed and cannot be made,
    // nothing is painted.
    if ((!m_canvas.HasPixels() || bitmap.width != width || bitmap.height != height) &&
        !CreateCanvas(m_canvas, width, height, graphics, 24))
        return;
    // A reused canvas still holds the last picture, so without this fill the markers would leave
    // traces at their old places.
    m_canvas.FillRect(nullptr, ColorAlpha(0xFFFFFF), RAWBLT_COLOR);

    const RECT gradient = GradientRect(width, height);
    CRect ramp(gradient.left, gradient.top, gradient.right, gradient.bottom);
    const uint32_t stops[3] = {GetStop(0).color, GetStop(1).color, GetStop(2).color};
    RawBmpFillGradient3(&m_canvas.GetRawBitmap(), &ramp, stops);
    m_canvas.DrawRect(gradient.left, gradient.top, width - 30, height - 10);
    for (int stop = 0; stop < 3; ++stop) {
        const RECT marker = MarkerRect(stop, width, height);
        m_canvas.FillRectXYWH(marker.left, marker.top, 15, 15, ColorAlpha(GetStop(stop).color), RAWBLT_COLOR);
        m_canvas.DrawRect(marker.left, marker.top, 15, 15);
    }
    m_canvas.BitBltTo(graphics, 0, 0, width, height, 0, 0);
}
