#include "gfx/raw_blit.h"
#include "gfx/raw_graph.h"

#include <algorithm>

#include "gfx/pixel_simd.h"

using namespace pixel_simd;

namespace {

// The colour pre-multiplied by the alpha byte, as B, G, R, A.
void Premultiply(const ColorAlpha& colour, uint8_t bgra[4]) {
    const unsigned a = colour.Alpha();
    bgra[0] = uint8_t(colour.Blue() * a / 255);
    bgra[1] = uint8_t(colour.Green() * a / 255);
    bgra[2] = uint8_t(colour.Red() * a / 255);
    bgra[3] = uint8_t(a);
}

// Replaces every four 32-bit pixels v of rect, at column x from its left, by fn(v, x).
template <class Fn>
void ForEachQuad(CRawBitmap& bitmap, const CRect& rect, Fn fn) {
    const int32_t w = rect.right - rect.left;
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint8_t* p = bitmap.GetRowPtr(y) + ptrdiff_t(rect.left) * 4;
        int32_t x = 0;
        for (; x + 4 <= w; x += 4, p += 16)
            Store4(p, fn(Load4(p), x));
        if (x < w)
            StoreN(p, fn(LoadN(p, int(w - x)), x), int(w - x));
    }
}

// A fade's colour bytes B, G, R, A, as integers and as floats.
struct FadeColour {
    __m128i q;
    __m128 qf;
};

// Fades compute (c - q) * factor + q truncated for every byte c, in single precision as the scalar
// formula (c * factor towards transparent). Factors about [0, 1] keep every result within [0, 255], so
// the packing needs no masking; Wrap keeps the low 8 bits for factors further out.
template <bool ToColor, bool Wrap>
inline __m128i FadePixel(__m128i c, __m128 factor, const FadeColour& colour) {
    __m128 v;
    if constexpr (ToColor)
        v = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(c, colour.q)), factor), colour.qf);
    else
        v = _mm_mul_ps(_mm_cvtepi32_ps(c), factor);
    const __m128i r = _mm_cvttps_epi32(v);
    return Wrap ? _mm_and_si128(r, _mm_set1_epi32(0xFF)) : r;
}

// Four packed pixels, each with its own factor.
template <bool ToColor, bool Wrap>
inline __m128i FadeQuad(__m128i px, __m128 f0, __m128 f1, __m128 f2, __m128 f3, const FadeColour& colour) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i lo = _mm_unpacklo_epi8(px, zero), hi = _mm_unpackhi_epi8(px, zero);
    const __m128i r0 = FadePixel<ToColor, Wrap>(_mm_unpacklo_epi16(lo, zero), f0, colour);
    const __m128i r1 = FadePixel<ToColor, Wrap>(_mm_unpackhi_epi16(lo, zero), f1, colour);
    const __m128i r2 = FadePixel<ToColor, Wrap>(_mm_unpacklo_epi16(hi, zero), f2, colour);
    const __m128i r3 = FadePixel<ToColor, Wrap>(_mm_unpackhi_epi16(hi, zero), f3, colour);
    return _mm_packus_epi16(_mm_packs_epi32(r0, r1), _mm_packs_epi32(r2, r3));
}

template <bool ToColor, bool Wrap>
void FadeRows(CRawBitmap& bitmap, const CRect& target, bool vertical, bool rising, float first, float step,
              const FadeColour& colour) {
    auto next = [rising, step](float f) { return rising ? f + step : f - step; };
    if (vertical) {
        float f = first;
        for (int32_t y = target.top; y < target.bottom; ++y, f = next(f)) {
            const __m128 factor = _mm_set1_ps(f);
            ForEachQuad(bitmap, CRect(target.left, y, target.right, y + 1), [&](__m128i v, int32_t) {
                return FadeQuad<ToColor, Wrap>(v, factor, factor, factor, factor, colour);
            });
        }
        return;
    }
    // The column factors restart on every row; they are worked out once per band of columns and
    // spread to the four lanes of their pixel as they are used.
    constexpr int32_t kBand = 512;
    alignas(16) float factors[kBand + 4];
    float f = first;
    for (int32_t left = target.left; left < target.right; left += kBand) {
        const int32_t right = std::min(target.right, left + kBand);
        for (int32_t i = 0; i < right - left; ++i, f = next(f))
            factors[i] = f;
        for (int32_t i = right - left; i < (right - left + 3) / 4 * 4; ++i)
            factors[i] = 0.0f;
        // Each quad's four factor vectors serve the same columns of several rows.
        constexpr int32_t kRows = 4;
        const int32_t w = right - left;
        for (int32_t top = target.top; top < target.bottom; top += kRows) {
            const int32_t rows = std::min(kRows, target.bottom - top);
            uint8_t* row[kRows];
            for (int32_t r = 0; r < rows; ++r)
                row[r] = bitmap.GetRowPtr(top + r) + ptrdiff_t(left) * 4;
            for (int32_t x = 0; x < w; x += 4) {
                const __m128 fs = _mm_load_ps(factors + x);
                const __m128 f0 = _mm_shuffle_ps(fs, fs, 0x00), f1 = _mm_shuffle_ps(fs, fs, 0x55);
                const __m128 f2 = _mm_shuffle_ps(fs, fs, 0xAA), f3 = _mm_shuffle_ps(fs, fs, 0xFF);
                const int n = std::min(4, w - x);
                for (int32_t r = 0; r < rows; ++r) {
                    uint8_t* p = row[r] + ptrdiff_t(x) * 4;
                    if (n == 4)
                        Store4(p, FadeQuad<ToColor, Wrap>(Load4(p), f0, f1, f2, f3, colour));
                    else
                        StoreN(p, FadeQuad<ToColor, Wrap>(LoadN(p, n), f0, f1, f2, f3, colour), n);
                }
            }
        }
    }
}

} // namespace

void CRawGraph::FillRect(const CRect* rect, const ColorAlpha& colour, uint32_t flags) {
    if (!HasPixels())
        return;
    uint8_t bgra[4];
    Premultiply(colour, bgra);
    FillRectSolid(&m_bitmap, ClipToCanvas(rect), bgra, flags);
}

void CRawGraph::FillRectXYWH(int32_t x, int32_t y, int32_t w, int32_t h, const ColorAlpha& colour,
                             uint32_t flags) {
    const CRect rect(x, y, x + w, y + h);
    FillRect(&rect, colour, flags);
}

void CRawGraph::FillRectMasked(const CRect* rect, const CRawBitmap* mask, const CRect& maskRect,
                               const ColorAlpha& colour, uint32_t flags) {
    if (!HasPixels() || !mask || !mask->bits || mask->kind != kRawKindBgra32 || mask->bpp != 32)
        return;
    CRect target = ClipToCanvas(rect);
    if (target.IsEmpty())
        return;
    CRect asked = rect ? *rect : m_clip;
    asked.Offset(m_origin.x, m_origin.y);
    target.right =
        int32_t(std::min<int64_t>(target.right, int64_t(target.left) + maskRect.right - maskRect.left));
    target.bottom =
        int32_t(std::min<int64_t>(target.bottom, int64_t(target.top) + maskRect.bottom - maskRect.top));
    uint8_t bgra[4];
    Premultiply(colour, bgra);
    // The blit holds the mask origin to the mask's real bounds.
    FillRectSolidMasked(&m_bitmap, target, bgra, mask, maskRect.left + (target.left - asked.left),
                        maskRect.top + (target.top - asked.top), flags);
}

void CRawGraph::FadeRect(uint8_t factor, const CRect* rect) {
    if (!HasPixels() || m_bitmap.bpp != 32)
        return;
    const __m128i f = Splat16(factor);
    ForEachQuad(m_bitmap, ClipToCanvas(rect), [f](__m128i v, int32_t) {
        return _mm_packus_epi16(Shr8(Mul(Unpack(v, false), f)), Shr8(Mul(Unpack(v, true), f)));
    });
}

void CRawGraph::XorRect(const CRect* rect, const ColorAlpha& colour) {
    if (!HasPixels() || m_bitmap.bpp != 32)
        return;
    const __m128i x =
        _mm_set1_epi32(int(colour.Blue() | uint32_t(colour.Green()) << 8 | uint32_t(colour.Red()) << 16));
    ForEachQuad(m_bitmap, ClipToCanvas(rect), [x](__m128i v, int32_t) { return _mm_xor_si128(v, x); });
}

void CRawGraph::Fade(const CRect& rect, const ColorAlpha* colour, bool rising, bool vertical) {
    if (!HasPixels() || m_bitmap.bpp != 32)
        return;
    const int64_t size = vertical ? int64_t(rect.bottom) - rect.top : int64_t(rect.right) - rect.left;
    const CRect target = ClipToCanvas(&rect);
    if (size <= 0 || target.IsEmpty())
        return;
    const float step = 1.0f / float(size);
    // The ramp starts at the rectangle's own edge, also where that is clipped away.
    float first = rising ? 0.0f : 1.0f;
    const int64_t skipped = vertical ? int64_t(target.top) - rect.top - m_origin.y
                                     : int64_t(target.left) - rect.left - m_origin.x;
    for (int64_t i = 0; i < skipped; ++i)
        first = rising ? first + step : first - step;
    // The factors run monotonically from the first to the last.
    float last = first;
    for (int32_t i = 1; i < (vertical ? target.Height() : target.Width()); ++i)
        last = rising ? last + step : last - step;
    // Only factors beyond -1/255 and 256/255 (sums of many thousand steps) can leave [0, 255].
    const bool wrap = std::min(first, last) < -1.0f / 256 || std::max(first, last) > 1.0f + 1.0f / 256;
    uint8_t bgra[4] = {};
    if (colour)
        Premultiply(*colour, bgra);
    const FadeColour c{_mm_setr_epi32(bgra[0], bgra[1], bgra[2], bgra[3]),
                       _mm_setr_ps(bgra[0], bgra[1], bgra[2], bgra[3])};
    using Rows = void (*)(CRawBitmap&, const CRect&, bool, bool, float, float, const FadeColour&);
    const Rows rows = colour ? (wrap ? &FadeRows<true, true> : &FadeRows<true, false>)
                             : (wrap ? &FadeRows<false, true> : &FadeRows<false, false>);
    rows(m_bitmap, target, vertical, rising, first, step, c);
}

void CRawGraph::FadeRectVert(const CRect& rect, bool rising) {
    Fade(rect, nullptr, rising, true);
}

void CRawGraph::FadeRectHorz(const CRect& rect, bool rising) {
    Fade(rect, nullptr, rising, false);
}

void CRawGraph::FadeRectVertToColor(const CRect& rect, const ColorAlpha& colour, bool rising) {
    Fade(rect, &colour, rising, true);
}

void CRawGraph::FadeRectHorzToColor(const CRect& rect, const ColorAlpha& colour, bool rising) {
    Fade(rect, &colour, rising, false);
}
