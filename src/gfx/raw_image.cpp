/*
 * Draws a view of a bitmap onto a canvas or into another image, straight, masked or stretched. A
 * draw first reduces its destination to a Target, whose clip is in the destination bitmap's own
 * pixels, so the same clipping code serves both kinds. ClipStraight or Stretch then cuts
 * destination and source together, and what is left goes to BlitRect, BlitRectMasked or
 * StretchBlitRect. Positions are summed in 64 bits, since 32-bit positions and sizes could
 * overflow before they are clipped.
 */
#include "gfx/raw_image.h"

#include <algorithm>
#include <cmath>

#include "gfx/raw_blit.h"
#include "gfx/raw_graph.h"

namespace {

// Where a draw may land: the canvas clip shifted by the origin, or a destination image's view held to
// its bitmap; and the offset added to the caller's coordinates.
struct Target {
    CRawBitmap* bitmap;
    CRect clip;
    int64_t dx, dy;
    uint8_t alpha;
};

Target CanvasTarget(CRawGraph& canvas) {
    CRect clip = canvas.GetClipRect();
    const CPoint origin = canvas.GetOrigin();
    // The clip rectangle is relative to the origin, so it is moved into bitmap pixels here; dx and
    // dy later move the caller's x and y by the same amount, which keeps the two comparable.
    clip.Offset(origin.x, origin.y);
    return {&canvas.GetRawBitmap(), clip, origin.x, origin.y, uint8_t(canvas.GetAlpha())};
}

// dest must have a bitmap, which the callers check first. The view clips but does not shift: dx
// and dy stay 0.
Target ImageTarget(const CRawImage& dest, uint8_t alpha) {
    const CRawBitmap& b = *dest.GetBitmap();
    // On a bitmap 100 wide, a view at x -5 with width 20 is held to 0..15, and one at x 90 to
    // 90..100.
    auto hold = [](int64_t v, int32_t size) { return int32_t(std::clamp<int64_t>(v, 0, size)); };
    const CRect view(hold(dest.X(), b.width), hold(dest.Y(), b.height),
                     hold(int64_t(dest.X()) + dest.Width(), b.width),
                     hold(int64_t(dest.Y()) + dest.Height(), b.height));
    // Against the zero rectangle both ClipStraight and Stretch find nothing left to draw.
    return {dest.GetBitmap(), view.IsEmpty() ? CRect() : view, 0, 0, alpha};
}

// The right and bottom edges a view may be read up to: its own, held to its bitmap.
int64_t ViewRight(const CRawImage& image) {
    // A view at x 80 with width 50 on a bitmap 100 wide ends at 100, not 130.
    return std::min<int64_t>(int64_t(image.X()) + image.Width(), image.GetBitmap()->width);
}
int64_t ViewBottom(const CRawImage& image) {
    return std::min<int64_t>(int64_t(image.Y()) + image.Height(), image.GetBitmap()->height);
}

// The destination rectangle of a straight draw, and the source (and mask) origin moved by the cut at
// the left and top. False when nothing is left.
bool ClipStraight(const Target& t, int64_t x, int64_t y, int64_t w, int64_t h, int64_t& srcx, int64_t& srcy,
                  int64_t limitRight, int64_t limitBottom, CRect& out, int64_t* maskx = nullptr,
                  int64_t* masky = nullptr) {
    x += t.dx;
    y += t.dy;
    int64_t right = std::min<int64_t>(t.clip.right, x + w), bottom = std::min<int64_t>(t.clip.bottom, y + h);
    int64_t left = x, top = y;
    if (x < t.clip.left) {
        srcx += t.clip.left - x;
        if (maskx)
            *maskx += t.clip.left - x;
        left = t.clip.left;
    }
    if (y < t.clip.top) {
        srcy += t.clip.top - y;
        if (masky)
            *masky += t.clip.top - y;
        top = t.clip.top;
    }
    // Runs after the left and top cuts because it needs the moved srcx. With clip.left 10, x 4, w
    // 20 and srcx 0, the cut gives left 10 and srcx 6, and right is 24; a limitRight of 12 then
    // leaves six source columns, so right becomes 16.
    if (right - left + srcx > limitRight)
        right = limitRight - srcx + left;
    if (bottom - top + srcy > limitBottom)
        bottom = limitBottom - srcy + top;
    if (right <= left || bottom <= top)
        return false;
    // Narrowing loses nothing: a rectangle that is not empty here lies within the 32-bit clip.
    out = CRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    return true;
}

// Tested before a position is narrowed to int32_t, which would turn an out-of-range value into a
// different position.
bool Fits(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

// The stretch front end: the source is cut to the view, the destination to the clip, and the float
// source rectangle follows the destination's cuts. Source columns before the bitmap's left or top
// edge cut the destination as the clip does.
bool Stretch(const CRawImage& image, const Target& t, int64_t x, int64_t y, int64_t w, int64_t h,
             int64_t srcx, int64_t srcy, int64_t srcw, int64_t srch, uint32_t flags) {
    const CRawBitmap& bitmap = *image.GetBitmap();
    if (srcx >= bitmap.width || srcy >= bitmap.height || w < 1 || h < 1)
        return true;
    // The source is cut before the scale is taken, so what remains still fills the whole
    // destination: with 100 columns asked for, 50 available and w 100, the scale is 0.5 and no gap
    // is left. The w and h test above keeps the divisions from dividing by zero.
    srcw = std::min(srcw, ViewRight(image) - srcx);
    srch = std::min(srch, ViewBottom(image) - srcy);
    if (srcw < 1 || srch < 1)
        return true;
    const float scaleX = float(srcw) / float(w), scaleY = float(srch) / float(h);
    x += t.dx;
    y += t.dy;
    int64_t clipLeft = t.clip.left, clipTop = t.clip.top;
    // Rounded up so that s.left does not start before column 0. With srcx -10 and a scale of 0.5,
    // the first 20 destination columns have no source; with x 0, clipLeft becomes 20 and s.left
    // becomes 20 * 0.5 - 10 = 0.
    if (srcx < 0)
        clipLeft = std::max<int64_t>(clipLeft, x + int64_t(std::ceil(float(-srcx) / scaleX)));
    if (srcy < 0)
        clipTop = std::max<int64_t>(clipTop, y + int64_t(std::ceil(float(-srcy) / scaleY)));
    RawRectF s;
    CRect rect;
    int64_t left = x, top = y, right = x + w, bottom = y + h;
    s.left = float(srcx);
    if (x <= clipLeft) {
        s.left = float(clipLeft - x) * scaleX + float(srcx);
        left = clipLeft;
    }
    s.top = float(srcy);
    if (y <= clipTop) {
        s.top = float(clipTop - y) * scaleY + float(srcy);
        top = clipTop;
    }
    s.right = float(srcx + srcw);
    // The source gives up the cut destination columns times the scale: 50 source columns over w
    // 100, cut at 80, end at 50 - 0.5 * 20 = 40. Leaving s.right alone would squeeze the picture
    // instead of cutting it.
    if (x + w >= t.clip.right) {
        s.right = float(srcx + srcw) - scaleX * float(x + w - t.clip.right);
        right = t.clip.right;
    }
    s.bottom = float(srcy + srch);
    if (y + h >= t.clip.bottom) {
        s.bottom = float(srcy + srch) - scaleY * float(y + h - t.clip.bottom);
        bottom = t.clip.bottom;
    }
    if (right - left < 1 || bottom - top < 1 || !Fits(left) || !Fits(top) || !Fits(right) || !Fits(bottom))
        return true;
    rect = CRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    // Unlike the straight draws, which ignore the blit's result, a failed stretch is reported to
    // the caller.
    return StretchBlitRect(t.bitmap, rect, &bitmap, s, flags, t.alpha);
}

} // namespace

// Null goes through the virtual Destroy, so a derived class's override runs; the view's numbers
// are not reset here.
void CRawImage::Attach(RawBitmapPtr bitmap) {
    if (!bitmap) {
        Destroy();
        return;
    }
    m_bitmap = std::move(bitmap);
    // Reads the size through m_bitmap because the parameter has already been moved from.
    SetView(0, 0, m_bitmap->width, m_bitmap->height);
}

// Changes the image as well as answering: the view takes the bitmap's size but keeps m_x and m_y.
// A view at x 20 on a bitmap 100 wide then nominally reaches 120, and ViewRight holds it to 100
// when drawing.
bool CRawImage::GetSize(int32_t& width, int32_t& height) {
    if (!m_bitmap)
        return false;
    width = m_width = m_bitmap->width;
    height = m_height = m_bitmap->height;
    return true;
}

bool CRawImage::Draw(CRawGraph* canvas, int32_t x, int32_t y, uint32_t flags) const {
    return DrawPart(canvas, x, y, m_width, m_height, m_x, m_y, flags);
}

// srcx and srcy count from the bitmap's corner, not the view's, which is why Draw passes m_x and
// m_y.
bool CRawImage::DrawPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                         int32_t srcy, uint32_t flags) const {
    if (!m_bitmap || !canvas)
        return false;
    const Target t = CanvasTarget(*canvas);
    int64_t sx = srcx, sy = srcy;
    CRect rect;
    if (ClipStraight(t, x, y, w, h, sx, sy, ViewRight(*this), ViewBottom(*this), rect) && Fits(sx) &&
        Fits(sy))
        BlitRect(t.bitmap, rect, m_bitmap.get(), int32_t(sx), int32_t(sy), flags, t.alpha);
    return true;
}

bool CRawImage::DrawMasked(CRawGraph* canvas, int32_t x, int32_t y, const CRawImage* mask,
                           uint32_t flags) const {
    return DrawPartMasked(canvas, x, y, m_width, m_height, m_x, m_y, mask, flags);
}

bool CRawImage::DrawPartMasked(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                               int32_t srcy, const CRawImage* mask, uint32_t flags) const {
    if (!m_bitmap || !canvas)
        return false;
    // A missing mask draws nothing yet counts as success, unlike a missing bitmap of the image
    // itself.
    if (!mask || !mask->GetBitmap())
        return true;
    const Target t = CanvasTarget(*canvas);
    // The mask starts at its own view's corner whatever srcx and srcy are; ClipStraight then moves
    // it by the same cut as the source, so the two stay aligned.
    int64_t sx = srcx, sy = srcy, mx = mask->X(), my = mask->Y();
    // The source may be read as far as the smaller of the two views reaches.
    const int64_t limitRight = std::min(ViewRight(*this), int64_t(m_x) + std::min(m_width, mask->Width()));
    // Counted from m_y, not srcy: with m_y 10, a view 50 high and a mask view 30 high, rows end at
    // 40, so a part starting at srcy 25 gets 15 rows.
    const int64_t limitBottom =
        std::min(ViewBottom(*this), int64_t(m_y) + std::min(m_height, mask->Height()));
    CRect rect;
    if (ClipStraight(t, x, y, w, h, sx, sy, limitRight, limitBottom, rect, &mx, &my) && Fits(sx) &&
        Fits(sy) && Fits(mx) && Fits(my))
        BlitRectMasked(t.bitmap, rect, m_bitmap.get(), int32_t(sx), int32_t(sy), mask->GetBitmap(),
                       int32_t(mx), int32_t(my), flags, t.alpha);
    return true;
}

bool CRawImage::DrawToImage(CRawImage* dest, int32_t x, int32_t y, uint32_t flags, uint8_t alpha) const {
    return DrawPartToImage(dest, x, y, m_width, m_height, m_x, m_y, flags, alpha);
}

bool CRawImage::DrawPartToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                                int32_t srcy, uint32_t flags, uint8_t alpha) const {
    if (!m_bitmap || !dest || !dest->GetBitmap())
        return false;
    const Target t = ImageTarget(*dest, alpha);
    if (x >= t.clip.right || y >= t.clip.bottom)
        return true;
    int64_t sx = srcx, sy = srcy;
    CRect rect;
    if (ClipStraight(t, x, y, w, h, sx, sy, ViewRight(*this), ViewBottom(*this), rect) && Fits(sx) &&
        Fits(sy))
        BlitRect(t.bitmap, rect, m_bitmap.get(), int32_t(sx), int32_t(sy), flags, alpha);
    return true;
}

bool CRawImage::StretchDraw(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h,
                            uint32_t flags) const {
    return StretchDrawPart(canvas, x, y, w, h, m_x, m_y, m_width, m_height, flags);
}

bool CRawImage::StretchDrawPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t w, int32_t h, int32_t srcx,
                                int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags) const {
    if (!m_bitmap || !canvas)
        return false;
    return Stretch(*this, CanvasTarget(*canvas), x, y, w, h, srcx, srcy, srcw, srch, flags);
}

bool CRawImage::StretchDrawToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h,
                                   uint32_t flags, uint8_t alpha) const {
    return StretchDrawPartToImage(dest, x, y, w, h, m_x, m_y, m_width, m_height, flags, alpha);
}

bool CRawImage::StretchDrawPartToImage(CRawImage* dest, int32_t x, int32_t y, int32_t w, int32_t h,
                                       int32_t srcx, int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags,
                                       uint8_t alpha) const {
    if (!m_bitmap || !dest || !dest->GetBitmap())
        return false;
    // The constant alpha travels inside the Target, so Stretch needs no separate parameter for it.
    return Stretch(*this, ImageTarget(*dest, alpha), x, y, w, h, srcx, srcy, srcw, srch, flags);
}
