#pragma once

// Small pieces shared by the bar, value, tab and toolbar controls.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "skin/skin_values.h"

class CRawGraph;
class CSFImage;
class CSkinResMgr;
class CSkinWnd;
struct CRect;

inline int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Positions and sizes that a control computes for others: far beyond any screen, yet so small that
// their sums and differences stay within 32 bits.
inline constexpr int64_t kMaxCoord = int64_t{1} << 24;
inline int32_t ClampToCoord(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, -kMaxCoord, kMaxCoord));
}
// A skin's integer as a coordinate.
inline int32_t ParseCoord(const wchar_t* value) {
    return ClampToCoord(ParseSkinInt(value));
}
// The rectangle with every edge held to coordinates.
CRect CoordRect(const CRect& rect);

// The resource manager that lends the window's pictures; null without a window or factory.
CSkinResMgr* GetWndResMgr(CSkinWnd* window);
// The command id of a name; when `tip` is empty it is filled from the command table too.
uint32_t LookupCmdIdAndTip(CSkinWnd* window, const wchar_t* name, std::wstring& tip);
uint32_t LookupCmdId(CSkinWnd* window, const wchar_t* name);

// The row of a table of attributes whose name matches (ASCII case ignored): apply(row) and true; false
// when none does.
template <class Row, size_t N, class Apply>
bool ApplyNamedRow(const Row (&rows)[N], const wchar_t* name, Apply&& apply) {
    for (const Row& row : rows) {
        if (SkinNameEqual(name, row.name)) {
            apply(row);
            return true;
        }
    }
    return false;
}

// "Image" (kept as the file name and loaded through the window's resource manager) and "ImageRect"
// (the view; bad text is logged and still taken). False for other names.
bool SetImageAttribute(CSkinWnd* window, CSFImage& image, std::wstring& fileName, const wchar_t* name,
                       const wchar_t* value);

// Cells of `cell` pixels laid from `start` over `length` pixels, the last one cut: draw(x, width) for
// the cells that meet [visibleLeft, visibleRight). A cell or length of no size draws nothing, and a
// huge run costs only the visible cells.
template <class Draw>
void TileRun(int32_t start, int32_t length, int32_t cell, int32_t visibleLeft, int32_t visibleRight,
             Draw&& draw) {
    if (cell <= 0 || length <= 0 || visibleRight <= visibleLeft)
        return;
    const int64_t end = std::min<int64_t>(int64_t{start} + length, visibleRight);
    int64_t first = 0;
    if (visibleLeft > start)
        first = (int64_t{visibleLeft} - start) / cell;
    for (int64_t x = start + first * cell; x < end; x += cell)
        draw(static_cast<int32_t>(x),
             static_cast<int32_t>(std::min<int64_t>(cell, int64_t{start} + length - x)));
}

// Fills from (left, top) to (right, bottom), exclusive, in copy mode; nothing when empty. The wide
// coordinates keep sums of hostile sizes from wrapping.
void FillBox(CRawGraph* canvas, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t colour);
// One-pixel lines on the edges of (left, top) .. (right, bottom), all inclusive: the first colour on
// the top and left, the second on the bottom and right.
void DrawEdge(CRawGraph* canvas, int64_t left, int64_t top, int64_t right, int64_t bottom, uint32_t first,
              uint32_t second);

// Registers a tool-tip area of the window under `toolTipId`, translated, replacing one with that id.
void SetToolTipArea(CSkinWnd* window, uint32_t toolTipId, const std::wstring& text, const CRect& rect);
void RemoveToolTipArea(CSkinWnd* window, uint32_t toolTipId);
