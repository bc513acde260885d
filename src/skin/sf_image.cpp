/*
 * Manages borrowed and own pixel buffers and fills areas with repeated pieces of them. A non-null
 * m_resMgr marks the buffer as borrowed; Destroy relies on it, and Load and Attach both pass
 * through Destroy before taking a new buffer. The tiling methods cut their source rectangle to the
 * bitmap and hand it to TileCells, which walks rows and columns with ForEachCell and draws each
 * piece through DrawPart or DrawPartMasked. CSFImgList adds a cell width and picks single cells by
 * index.
 */
#include "skin/sf_image.h"

#include <algorithm>

#include "base/log.h"
#include "gfx/raw_graph.h"
#include "skin/skin_factory.h"
#include "skin/skin_res_mgr.h"

namespace {

constexpr uint32_t kCellBlend = 0x203;

// A source rectangle held to the bitmap; empty when nothing of it is there.
CRect HeldToBitmap(const CRawBitmap& bitmap, int64_t x, int64_t y, int64_t w, int64_t h) {
    const int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    const int64_t right = std::min<int64_t>(x + std::max<int64_t>(w, 0), bitmap.width);
    const int64_t bottom = std::min<int64_t>(y + std::max<int64_t>(h, 0), bitmap.height);
    if (right <= left || bottom <= top)
        return CRect();
    return CRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
}

// One axis of a tiling: cells of size cell start at first (at or before from) and cover from..to; only
// the ones inside visible (begin..end) are walked.
struct Axis {
    int64_t from, to, first, cell;
};

// Walks the cells of an axis that meet the visible range, as (place, length, offset into the cell).
template <class Visit>
void ForEachCell(const Axis& axis, int64_t visibleBegin, int64_t visibleEnd, Visit visit) {
    const int64_t begin = std::max(axis.from, visibleBegin), end = std::min(axis.to, visibleEnd);
    if (begin >= end)
        return;
    // Jumps straight to the cell that holds the first visible position. With first = -3, cell = 10
    // and a visible range from 25, (25 + 3) / 10 * 10 is 20, so the walk begins at 17. As begin is
    // never before first, the division rounds down.
    for (int64_t at = axis.first + (begin - axis.first) / axis.cell * axis.cell; at < end; at += axis.cell) {
        // Cells are cut to the axis but not to the visible range. With from = 0 the cell at -3 is
        // visited as place 0, length 7, offset 3.
        const int64_t left = std::max(at, axis.from), right = std::min(at + axis.cell, axis.to);
        visit(left, right - left, left - at);
    }
}

// Cells of the source rectangle over (x, y, w, h), the pattern shifted by (offsetX, offsetY) into the
// cell; only the cells that meet the canvas clip are drawn, so a small cell over a large area costs no
// more than the pixels it can touch.
bool TileCells(const CSFImage& image, CRawGraph* canvas, int64_t x, int64_t y, int64_t w, int64_t h,
               const CRect& cell, int64_t offsetX, int64_t offsetY, const CRawImage* mask, uint32_t flags) {
    if (!image.GetBitmap() || !canvas)
        return false;
    // Having nothing to draw counts as success. This test also keeps a cell size of 0 away from
    // the division in ForEachCell.
    if (cell.IsEmpty() || w <= 0 || h <= 0)
        return true;
    const CRect& clip = canvas->GetClipRect();
    // Starting the first cell offsetX before x shifts the pattern; the offset must be from 0 to
    // less than the cell's width, so that the first cell reaches x. The same holds for rows.
    const Axis columns{x, x + w, x - offsetX, cell.Width()}, rows{y, y + h, y - offsetY, cell.Height()};
    ForEachCell(rows, clip.top, clip.bottom, [&](int64_t top, int64_t height, int64_t intoRow) {
        ForEachCell(columns, clip.left, clip.right, [&](int64_t left, int64_t width, int64_t intoColumn) {
            const int32_t sx = int32_t(cell.left + intoColumn), sy = int32_t(cell.top + intoRow);
            if (mask)
                image.DrawPartMasked(canvas, int32_t(left), int32_t(top), int32_t(width), int32_t(height), sx,
                                     sy, mask, flags);
            else
                image.DrawPart(canvas, int32_t(left), int32_t(top), int32_t(width), int32_t(height), sx, sy,
                               flags);
        });
    });
    return true;
}

// In C++ the remainder takes the sign of the dividend: -3 % 10 is -3, which becomes 7 here. The
// divisor must be above 0.
int64_t PositiveModulo(int64_t value, int64_t divisor) {
    const int64_t rest = value % divisor;
    return rest < 0 ? rest + divisor : rest;
}

} // namespace

CSFImage::~CSFImage() {
    Destroy();
}

void CSFImage::Destroy() {
    // A borrowed buffer is detached and returned to its lender, so that the base class has none
    // left to delete. The manager is called through a plain pointer and has to outlive the image.
    if (m_resMgr) {
        m_resMgr->ReleaseBitmap(Detach());
        m_resMgr = nullptr;
    }
    CRawImage::Destroy();
}

bool CSFImage::Load(CSkinFactory* factory, const wchar_t* fileName) {
    return Load(factory ? factory->GetResMgr() : nullptr, fileName);
}

bool CSFImage::Load(CSkinResMgr* resMgr, const wchar_t* fileName) {
    // The old buffer goes first, so after a failed load the image is empty and does not keep the
    // former picture.
    Destroy();
    CRawBitmap* bitmap = resMgr ? resMgr->GetBitmap(fileName) : nullptr;
    if (!bitmap) {
        TS_LOG(kLogError, L"Load Bitmap: %s, FAILED.", fileName ? fileName : L"");
        return false;
    }
    m_resMgr = resMgr;
    // The base version is called on purpose: CSFImage::Attach runs Destroy, which would clear the
    // m_resMgr just set, and the buffer would then count as the image's own.
    CRawImage::Attach(RawBitmapPtr(bitmap));
    return true;
}

void CSFImage::Attach(RawBitmapPtr bitmap) {
    // Destroy also clears m_resMgr, which marks the new bitmap as the image's own.
    Destroy();
    CRawImage::Attach(std::move(bitmap));
}

bool CSFImage::TileHorz(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t,
                        uint32_t flags) const {
    // The height passed in is ignored; the strip is as high as the view.
    return TileHorzPart(canvas, x, y, width, m_height, m_x, m_y, m_width, m_height, flags);
}

bool CSFImage::TileHorzPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t, int32_t srcx,
                            int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags) const {
    if (!m_bitmap)
        return false;
    const CRect cell = HeldToBitmap(*m_bitmap, srcx, srcy, srcw, srch);
    return TileCells(*this, canvas, x, y, width, cell.Height(), cell, 0, 0, nullptr, flags);
}

bool CSFImage::TileVert(CRawGraph* canvas, int32_t x, int32_t y, int32_t, int32_t height,
                        uint32_t flags) const {
    if (!m_bitmap)
        return false;
    const CRect cell = HeldToBitmap(*m_bitmap, m_x, m_y, m_width, m_height);
    return TileCells(*this, canvas, x, y, cell.Width(), height, cell, 0, 0, nullptr, flags);
}

bool CSFImage::Tile(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                    uint32_t flags) const {
    // With the origin at the destination's own corner both offsets are 0, so the first cell starts
    // whole at (x, y).
    return TileFrom(canvas, x, y, x, y, width, height, flags);
}

bool CSFImage::TileMasked(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                          const CRawImage* mask, uint32_t flags) const {
    if (!m_bitmap)
        return false;
    // Without a mask bitmap nothing is drawn, and this is not reported as a failure.
    if (!mask || !mask->GetBitmap())
        return true;
    const CRect cell = HeldToBitmap(*m_bitmap, m_x, m_y, m_width, m_height);
    return TileCells(*this, canvas, x, y, width, height, cell, 0, 0, mask, flags);
}

bool CSFImage::TileFrom(CRawGraph* canvas, int32_t originX, int32_t originY, int32_t x, int32_t y,
                        int32_t width, int32_t height, uint32_t flags) const {
    if (!m_bitmap)
        return false;
    const CRect cell = HeldToBitmap(*m_bitmap, m_x, m_y, m_width, m_height);
    // Has to come before the modulo below, which would divide by a zero width or height.
    if (cell.IsEmpty())
        return true;
    // The offset tells how far into a cell the destination begins. With originX = 0, x = 25 and
    // cells 10 wide it is 5, so the first cell starts at 20, in line with a tiling drawn from 0.
    return TileCells(*this, canvas, x, y, width, height, cell,
                     PositiveModulo(int64_t(x) - originX, cell.Width()),
                     PositiveModulo(int64_t(y) - originY, cell.Height()), nullptr, flags);
}

bool CSFImgList::Load(CSkinFactory* factory, const wchar_t* fileName, int32_t cellWidth) {
    return Load(factory ? factory->GetResMgr() : nullptr, fileName, cellWidth);
}

bool CSFImgList::Load(CSkinResMgr* resMgr, const wchar_t* fileName, int32_t cellWidth) {
    const bool loaded = CSFImage::Load(resMgr, fileName);
    // The cell width is stored even when loading failed; DrawCell then stops at the missing
    // bitmap.
    m_cellWidth = cellWidth;
    return loaded;
}

int32_t CSFImgList::GetCellCount() const {
    // A rest narrower than a cell is not counted: a view 50 wide with cells of 16 has 3.
    return m_cellWidth > 0 && m_width > 0 ? m_width / m_cellWidth : 0;
}

bool CSFImgList::DrawCell(CRawGraph* canvas, int32_t index, int32_t x, int32_t y) const {
    if (!m_bitmap || m_cellWidth <= 0 || index < 0)
        return false;
    // Computed in 64 bits, because a large index times the cell width can leave 32 bits; the tests
    // below bring it back into range before it is narrowed.
    const int64_t srcx = int64_t(m_x) + int64_t(index) * m_cellWidth;
    if (srcx >= int64_t(m_x) + m_width || srcx >= m_bitmap->width)
        return false;
    return DrawPart(canvas, x, y, m_cellWidth, m_height, int32_t(srcx), m_y, kCellBlend);
}
