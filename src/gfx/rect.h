#pragma once

// Rectangles and points of the graphics layer, laid out as the Windows RECT and POINT (32-bit fields)
// without their header. Right and bottom are exclusive.

#include <algorithm>
#include <cstdint>

struct CPoint {
    int32_t x = 0;
    int32_t y = 0;
};

struct CSize {
    int32_t cx = 0;
    int32_t cy = 0;
};

struct CRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;

    constexpr CRect() = default;
    constexpr CRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    void SetRect(int32_t l, int32_t t, int32_t r, int32_t b) { *this = CRect(l, t, r, b); }
    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    // The Windows test: no area.
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    void Offset(int32_t dx, int32_t dy) { *this = CRect(left + dx, top + dy, right + dx, bottom + dy); }
    // What both share; an empty result when they do not meet.
    CRect Intersect(const CRect& other) const {
        CRect r(std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                std::min(bottom, other.bottom));
        return r.IsEmpty() ? CRect() : r;
    }
    friend constexpr bool operator==(const CRect&, const CRect&) = default;
};

// The Windows point-in-rectangle test: left and top inclusive, right and bottom exclusive.
constexpr bool PtInRectXY(const CRect& rect, int32_t x, int32_t y) {
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
