/*
 * Keeps a canvas's pixel block, bitmap view, clip rectangle and origin in step. The clip is stored
 * relative to the origin, so limits are shifted by the negative origin when it is set, and
 * ClipToCanvas adds the origin back to give pixel coordinates.
 */
#include "gfx/raw_graph.h"

#include <algorithm>
#include <new>

namespace {

class HeapPixels : public IRawGraphPixels {
public:
    explicit HeapPixels(uint32_t size) : m_bits(new (std::nothrow) uint8_t[size]()) {}
    uint8_t* Bits() override { return m_bits.get(); }

private:
    std::unique_ptr<uint8_t[]> m_bits;
};

} // namespace

bool CRawGraphData::Create(int32_t width, int32_t height, int32_t bpp) {
    Destroy();
    CRawBitmap probe;
    // The probe gets no bits: it supplies the byte size, and a refused Attach ends creation before
    // any allocation.
    if ((bpp != 24 && bpp != 32) || width < 1 || height < 1 || !probe.Attach(nullptr, width, height, bpp))
        return false;
    std::unique_ptr<IRawGraphPixels> pixels(new (std::nothrow) HeapPixels(probe.GetDataSize()));
    return pixels && Create(std::move(pixels), width, height, bpp);
}

bool CRawGraphData::Create(std::unique_ptr<IRawGraphPixels> pixels, int32_t width, int32_t height,
                           int32_t bpp) {
    Destroy();
    if (!pixels || !pixels->Bits() || (bpp != 24 && bpp != 32) || width < 1 || height < 1)
        return false;
    if (!m_bitmap.Attach(pixels->Bits(), width, height, bpp))
        return false;
    // Ownership is taken only once the view accepts the block; on an earlier return the parameter
    // frees it.
    m_pixels = std::move(pixels);
    return true;
}

void CRawGraphData::Destroy() {
    // The view lets go of the bits before their owner is freed.
    m_bitmap.Attach(nullptr, 0, 0, 0);
    m_pixels.reset();
}

bool CRawGraphData::BitBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h,
                             int32_t srcX, int32_t srcY) {
    return m_pixels && m_pixels->BitBltTo(device, x, y, w, h, srcX, srcY);
}

bool CRawGraphData::StretchBltTo(ITSGraphicsBase* device, int32_t x, int32_t y, int32_t w, int32_t h,
                                 int32_t srcX, int32_t srcY, int32_t srcW, int32_t srcH) {
    return m_pixels && m_pixels->StretchBltTo(device, x, y, w, h, srcX, srcY, srcW, srcH);
}

bool CRawGraph::Create(int32_t width, int32_t height, int32_t bpp) {
    const bool made = CRawGraphData::Create(width, height, bpp);
    m_clip = made ? CRect(0, 0, width, height) : CRect();
    m_origin = CPoint();
    return made;
}

bool CRawGraph::Create(std::unique_ptr<IRawGraphPixels> pixels, int32_t width, int32_t height, int32_t bpp) {
    const bool made = CRawGraphData::Create(std::move(pixels), width, height, bpp);
    m_clip = made ? CRect(0, 0, width, height) : CRect();
    m_origin = CPoint();
    return made;
}

CRect CRawGraph::LimitToCanvas(CRect rect) const {
    // With origin 10 and width 100 the canvas spans -10 to 90 in these coordinates.
    rect.left = std::max(rect.left, -m_origin.x);
    rect.top = std::max(rect.top, -m_origin.y);
    rect.right = std::min(rect.right, m_bitmap.width - m_origin.x);
    rect.bottom = std::min(rect.bottom, m_bitmap.height - m_origin.y);
    return rect;
}

bool CRawGraph::PushClip(const CRect& rect) {
    m_clipStack.push_back(m_clip);
    m_clip = LimitToCanvas(rect);
    // A rectangle beyond the canvas would come out inverted: 120 to 150 on a width of 100 gives
    // right 100, raised here to 120, which is empty.
    m_clip.right = std::max(m_clip.right, m_clip.left);
    m_clip.bottom = std::max(m_clip.bottom, m_clip.top);
    return true;
}

void CRawGraph::PopClip() {
    if (m_clipStack.empty())
        return;
    // SetOrigin does not shift saved rectangles, so an origin changed after the push must be put
    // back before the pop to get the same pixels.
    m_clip = LimitToCanvas(m_clipStack.back());
    m_clipStack.pop_back();
}

CPoint CRawGraph::SetOrigin(CPoint origin) {
    const CPoint old = m_origin;
    // Moving the origin from 0 to 10 turns a clip of 0 to 100 into -10 to 90, the same pixels.
    m_clip.Offset(old.x - origin.x, old.y - origin.y);
    m_origin = origin;
    return old;
}

CRect CRawGraph::ClipToCanvas(const CRect* rect) const {
    CRect r = m_clip;
    if (rect) {
        r.left = std::max(rect->left, m_clip.left);
        r.top = std::max(rect->top, m_clip.top);
        // A rectangle that misses the clip ends up empty, not inverted: 0 to 5 against 10 to 90
        // gives 10 to 10.
        r.right = std::max(std::min(rect->right, m_clip.right), r.left);
        r.bottom = std::max(std::min(rect->bottom, m_clip.bottom), r.top);
    }
    r.Offset(m_origin.x, m_origin.y);
    // The clip rectangle lies on the canvas unless it was popped onto a smaller one; hold it there.
    return r.Intersect(m_bitmap.Bounds());
}
