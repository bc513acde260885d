#pragma once

// The images that skin controls hold. A CSFImage borrows its pixel buffer from a resource manager (which
// shares one buffer per file) and gives it back when destroyed; attached bitmaps are its own. Tiling
// draws cells of the view's size, the last ones cut to the destination, and only the cells that meet
// the canvas clip; a cell of no width or height draws nothing. A CSFImgList is a strip of equal cells.

#include <cstdint>

#include "gfx/raw_image.h"

class CRawGraph;
class CSkinFactory;
class CSkinResMgr;

class CSFImage : public CRawImage {
public:
    CSFImage() = default;
    ~CSFImage() override;
    // Gives a borrowed buffer back, or deletes an own one.
    void Destroy() override;

    // The picture from the factory's (or the given) resource manager, viewed whole. Failure is logged
    // and leaves the image empty.
    bool Load(CSkinFactory* factory, const wchar_t* fileName);
    bool Load(CSkinResMgr* resMgr, const wchar_t* fileName);
    // An own bitmap (the current one released first).
    void Attach(RawBitmapPtr bitmap);
    bool IsValid() const { return m_bitmap != nullptr; }
    // The lender of the buffer; null for an own bitmap or none.
    CSkinResMgr* GetResMgr() const { return m_resMgr; }

    // Cells of the view's width from x to x + width, each of the view's height.
    bool TileHorz(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags) const;
    // Cells of the given source rectangle from x to x + width, each of its height.
    bool TileHorzPart(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcx,
                      int32_t srcy, int32_t srcw, int32_t srch, uint32_t flags) const;
    // Cells of the view's height from y to y + height, each of the view's width.
    bool TileVert(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                  uint32_t flags) const;
    // Rows of cells over the whole rectangle.
    bool Tile(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height, uint32_t flags) const;
    // As Tile, every cell through the mask (from the mask's view position).
    bool TileMasked(CRawGraph* canvas, int32_t x, int32_t y, int32_t width, int32_t height,
                    const CRawImage* mask, uint32_t flags) const;
    // As Tile, with the pattern anchored at the origin, so that a part repaints as the whole did.
    bool TileFrom(CRawGraph* canvas, int32_t originX, int32_t originY, int32_t x, int32_t y, int32_t width,
                  int32_t height, uint32_t flags) const;

protected:
    CSkinResMgr* m_resMgr = nullptr;
};

class CSFImgList : public CSFImage {
public:
    using CSFImage::Load;
    bool Load(CSkinFactory* factory, const wchar_t* fileName, int32_t cellWidth);
    bool Load(CSkinResMgr* resMgr, const wchar_t* fileName, int32_t cellWidth);

    // Cell index at (x, y), alpha-blended (0x203). An index outside the strip, or a cell width of 0,
    // draws nothing (false).
    bool DrawCell(CRawGraph* canvas, int32_t index, int32_t x, int32_t y) const;
    // Cells in the view (0 without a cell width).
    int32_t GetCellCount() const;
    int32_t GetCellWidth() const { return m_cellWidth; }
    void SetCellWidth(int32_t width) { m_cellWidth = width; }

private:
    int32_t m_cellWidth = 0;
};
