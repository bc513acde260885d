#pragma once

// Plain per-pixel versions of the blit, fill and fade formulas, written straight from their
// definitions: the vector loops must equal them byte for byte, and the benchmarks time them. Pixels
// are B, G, R, A bytes; a 24-bit destination has no A and a 24-bit source none either.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "gfx/blit_flags.h"
#include "gfx/raw_bitmap.h"
#include "gfx/raw_blit.h"

namespace ref {

enum class Op { Blend, Mask, OpaqueCopy, Copy };
enum class Path { Plain, Const, Masked, MaskedConst };

// One destination pixel d from source pixel s, mask value m and constant alpha k. The colour bytes
// and the alpha byte are written only when asked for.
inline void Pixel(Op op, Path path, uint8_t* d, const uint8_t* s, int m, int k, bool writeColour,
                  bool writeAlpha) {
    const int as = s[3], ad = d[3];
    int colour[3], alpha = ad;
    for (int c = 0; c < 3; ++c) {
        const int sc = s[c], dc = d[c];
        int v = dc;
        switch (path) {
        case Path::Plain:
            switch (op) {
            case Op::Blend: v = ((dc * (256 - as)) >> 8) + sc; break;
            case Op::Mask: v = dc * as / 255; break;
            case Op::OpaqueCopy:
            case Op::Copy: v = sc; break;
            }
            break;
        case Path::Const:
            switch (op) {
            case Op::Blend: {
                const int a = as * k / 255;
                v = (sc * k + dc * (256 - a)) >> 8;
                break;
            }
            case Op::Mask: {
                const int f = 255 - ((255 - as) * k / 255);
                v = dc * f / 255;
                break;
            }
            case Op::OpaqueCopy:
            case Op::Copy: v = ((sc * k) >> 8) + ((dc * (256 - k)) >> 8); break;
            }
            break;
        case Path::Masked:
            switch (op) {
            case Op::Blend: {
                const int a = as * m / 255;
                v = (dc * (256 - a) + sc * m) >> 8;
                break;
            }
            case Op::Mask: {
                const int f = as * m / 255;
                v = dc * f / 255;
                break;
            }
            case Op::OpaqueCopy:
            case Op::Copy: v = ((sc - dc) * m + dc * 256) >> 8; break;
            }
            break;
        case Path::MaskedConst: {
            const int mk = m * k / 255;
            switch (op) {
            case Op::Blend: {
                const int a = as * mk / 255;
                v = (dc * (256 - a) + sc * mk) >> 8;
                break;
            }
            case Op::Mask: {
                const int g = 255 - ((255 - as) * k / 255);
                const int f = g * m / 255;
                v = dc * f / 255;
                break;
            }
            case Op::OpaqueCopy:
            case Op::Copy: v = ((sc - dc) * mk + dc * 256) >> 8; break;
            }
            break;
        }
        }
        colour[c] = v;
    }
    switch (path) {
    case Path::Plain:
        switch (op) {
        case Op::Blend: alpha = ad - ((ad * as + 255) >> 8) + as; break;
        case Op::Mask: alpha = ad * as / 255; break;
        case Op::OpaqueCopy: alpha = 255; break;
        case Op::Copy: alpha = as; break;
        }
        break;
    case Path::Const:
        switch (op) {
        case Op::Blend: {
            const int a = as * k / 255;
            alpha = ad - ((a * ad + 255) >> 8) + a;
            break;
        }
        case Op::Mask: alpha = ad * (255 - ((255 - as) * k / 255)) / 255; break;
        case Op::OpaqueCopy: alpha = 255; break;
        case Op::Copy: alpha = (as * k / 255) + ((ad * (256 - k)) >> 8); break;
        }
        break;
    case Path::Masked:
        switch (op) {
        case Op::Blend: alpha = ad - ((ad * as + 255) >> 8) + as; break;
        case Op::Mask: alpha = (ad * as * m / 255) / 255; break;
        case Op::OpaqueCopy: alpha = m; break;
        case Op::Copy: alpha = ((as - ad) * m + ad * 256) >> 8; break;
        }
        break;
    case Path::MaskedConst: {
        const int mk = m * k / 255;
        switch (op) {
        case Op::Blend: {
            const int a = as * mk / 255;
            alpha = ad - ((a * ad + 255) >> 8) + a;
            break;
        }
        case Op::Mask: alpha = ((255 - ((255 - as) * k / 255)) * ad * m / 255) / 255; break;
        case Op::OpaqueCopy: alpha = m; break;
        case Op::Copy: alpha = ((as - ad) * mk + ad * 256) >> 8; break;
        }
        break;
    }
    }
    if (writeColour)
        for (int c = 0; c < 3; ++c)
            d[c] = uint8_t(colour[c]);
    if (writeAlpha)
        d[3] = uint8_t(alpha);
}

// What a draw does by its flags and pixel kinds: false when it draws nothing.
struct Choice {
    Op op;
    bool colour, alpha;
};

inline bool Choose(uint32_t flags, int srcKind, const CRawBitmap& dst, Choice& c) {
    if (srcKind == kRawKindBgra32)
        c.op = (flags & RAWBLT_ALPHA_BLEND) ? Op::Blend : (flags & RAWBLT_ALPHA_MASK) ? Op::Mask : Op::Copy;
    else if (srcKind == kRawKindBgr24)
        c.op = Op::OpaqueCopy;
    else
        return false;
    c.colour = flags & RAWBLT_COLOR;
    c.alpha = dst.bpp == 32 && (flags & RAWBLT_ALPHA);
    return c.colour || c.alpha;
}

inline void ReadSource(const CRawBitmap& src, int x, int y, uint8_t s[4]) {
    const uint8_t* p = src.GetRowPtr(y) + x * (src.bpp / 8);
    std::memcpy(s, p, src.bpp / 8);
    if (src.bpp == 24)
        s[3] = 255;
}

inline bool Inside(const CRawBitmap& b, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < b.width && y < b.height;
}

// Destination pixel (x, y) of rect, read from the source (or a solid pixel) at the matching place and
// through the mask when there is one; pixels whose source, mask or destination lie outside their
// bitmaps are not drawn.
inline void Blit(CRawBitmap& dst, const CRect& rect, const CRawBitmap* src, const uint8_t* solid, int srcx,
                 int srcy, const CRawBitmap* mask, int maskx, int masky, uint32_t flags, int k) {
    Choice c;
    if (!Choose(flags, src ? src->kind : kRawKindBgra32, dst, c))
        return;
    const bool masked = mask != nullptr, cst = k != 255;
    const Path path = masked ? (cst ? Path::MaskedConst : Path::Masked) : (cst ? Path::Const : Path::Plain);
    for (int64_t y = rect.top; y < rect.bottom; ++y)
        for (int64_t x = rect.left; x < rect.right; ++x) {
            const int64_t sx = srcx + (x - rect.left), sy = srcy + (y - rect.top);
            const int64_t mx = maskx + (x - rect.left), my = masky + (y - rect.top);
            if (!Inside(dst, x, y) || (src && !Inside(*src, sx, sy)) || (masked && !Inside(*mask, mx, my)))
                continue;
            uint8_t s[4], d[4] = {};
            if (src)
                ReadSource(*src, int(sx), int(sy), s);
            else
                std::memcpy(s, solid, 4);
            const int m = masked ? mask->GetRowPtr(int(my))[mx * 4 + 3] : 0;
            if (masked && m == 0)
                continue;
            uint8_t* p = dst.GetRowPtr(int(y)) + x * (dst.bpp / 8);
            std::memcpy(d, p, dst.bpp / 8);
            Pixel(c.op, path, d, s, m, k, c.colour, c.alpha);
            std::memcpy(p, d, dst.bpp / 8);
        }
}

// Nearest-neighbour stretch of an in-bounds rectangle: step = source size / destination size in
// single precision; columns are (sx + 0.5) truncated and rows sy truncated, clamped to the first and
// last whole source pixel of the source rectangle inside the bitmap.
inline void Stretch(CRawBitmap& dst, const CRect& rect, const CRawBitmap& src, const RawRectF& s,
                    uint32_t flags, int k) {
    Choice c;
    if (!Choose(flags, src.kind, dst, c))
        return;
    const Path path = k != 255 ? Path::Const : Path::Plain;
    auto limits = [](float from, float to, int size, int& lo, int& hi) {
        lo = int(std::fmin(std::fmax(from, 0.0f), float(size - 1)));
        hi = int(std::fmin(std::ceil(to), float(size))) - 1;
        if (hi < lo)
            hi = lo;
        if (hi > size - 1)
            hi = size - 1;
    };
    int colLo, colHi, rowLo, rowHi;
    limits(s.left, s.right, src.width, colLo, colHi);
    limits(s.top, s.bottom, src.height, rowLo, rowHi);
    const float stepX = (s.right - s.left) / float(rect.right - rect.left);
    const float stepY = (s.bottom - s.top) / float(rect.bottom - rect.top);
    float sy = s.top;
    for (int y = rect.top; y < rect.bottom; ++y) {
        int row = int(sy);
        row = row < rowLo ? rowLo : row > rowHi ? rowHi : row;
        float sx = s.left;
        for (int x = rect.left; x < rect.right; ++x) {
            int col = int(double(sx) + 0.5);
            col = col < colLo ? colLo : col > colHi ? colHi : col;
            sx += stepX;
            uint8_t sp[4], d[4] = {};
            ReadSource(src, col, row, sp);
            uint8_t* p = dst.GetRowPtr(y) + x * (dst.bpp / 8);
            std::memcpy(d, p, dst.bpp / 8);
            Pixel(c.op, path, d, sp, 0, k, c.colour, c.alpha);
            std::memcpy(p, d, dst.bpp / 8);
        }
        sy += stepY;
    }
}

// Fades of a rectangle given in canvas pixels, of which only the pixels inside visible are changed:
// the factor starts at 0 (rising) or 1 at the rectangle's own first row or column and moves by
// 1 / size each row or column; every byte c becomes (c - q) * factor + q truncated, q = 0 when
// fading to transparent.
inline void Fade(CRawBitmap& dst, const CRect& rect, const CRect& visible, const uint8_t* q, bool rising,
                 bool vertical) {
    const int size = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    if (size <= 0)
        return;
    const float step = 1.0f / float(size);
    float rowFactor = rising ? 0.0f : 1.0f;
    for (int y = rect.top; y < rect.bottom; ++y) {
        float factor = vertical ? rowFactor : (rising ? 0.0f : 1.0f);
        for (int x = rect.left; x < rect.right; ++x) {
            if (PtInRectXY(visible, x, y)) {
                uint8_t* p = dst.GetRowPtr(y) + x * 4;
                for (int c = 0; c < 4; ++c)
                    p[c] = q ? uint8_t(int((p[c] - q[c]) * factor + q[c])) : uint8_t(int(p[c] * factor));
            }
            if (!vertical)
                factor = rising ? factor + step : factor - step;
        }
        rowFactor = rising ? rowFactor + step : rowFactor - step;
    }
}

// Every byte of the rectangle's 32-bit pixels becomes byte * factor >> 8.
inline void Scale(CRawBitmap& dst, const CRect& rect, int factor) {
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) {
            uint8_t* p = dst.GetRowPtr(y) + x * 4;
            for (int c = 0; c < 4; ++c)
                p[c] = uint8_t(p[c] * factor >> 8);
        }
}

} // namespace ref
