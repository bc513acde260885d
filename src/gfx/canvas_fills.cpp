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

// Runs fn(pointer, pixel count <= 4) over the 32-bit pixels of rect, four at a time.
template <class Fn>
void ForEachQuad(CRawBitmap& bitmap, const CRect& rect, Fn fn) {
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint8_t* row = bitmap.GetRowPtr(y) + ptrdiff_t(rect.left) * 4;
        const int32_t w = rect.right - rect.left;
        for (int32_t x = 0; x < w; x += 4)
            fn(row + ptrdiff_t(x) * 4, int(std::min<int32_t>(4, w - x)), x);
    }
}

inline __m128i LoadQuad(const uint8_t* p, int n) {
    return n == 4 ? Load4(p) : LoadN(p, n);
}

inline void StoreQuad(uint8_t* p, int n, __m128i v) {
    if (n == 4)
        Store4(p, v);
    else
        StoreN(p, v, n);
}

// The colour bytes of a fade, as integers and as floats, one channel to a register.
struct FadeTarget {
    __m128i q[4];
    __m128 qf[4];
};

// Each byte c of four pixels becomes (c - q) * factor + q truncated (c * factor towards transparent),
// in single precision as the scalar formula; factors holds one factor per pixel.
template <bool ToColor>
inline __m128i FadeQuad(__m128i px, __m128 factors, const FadeTarget& t) {
    const __m128i low = _mm_set1_epi32(0xFF);
    __m128i out = _mm_setzero_si128();
    for (int channel = 0; channel < 4; ++channel) {
        // One channel of the four pixels, a pixel to a 32-bit lane.
        const __m128i c = _mm_and_si128(_mm_srl_epi32(px, _mm_cvtsi32_si128(8 * channel)), low);
        __m128 v;
        if constexpr (ToColor)
            v = _mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(_mm_sub_epi32(c, t.q[channel])), factors),
                           t.qf[channel]);
        else
            v = _mm_mul_ps(_mm_cvtepi32_ps(c), factors);
        const __m128i r = _mm_and_si128(_mm_cvttps_epi32(v), low);
        out = _mm_or_si128(out, _mm_sll_epi32(r, _mm_cvtsi32_si128(8 * channel)));
    }
    return out;
}

template <bool ToColor>
void FadeRows(CRawBitmap& bitmap, const CRect& target, bool vertical, bool rising, float first, float step,
              const FadeTarget& t) {
    auto next = [rising, step](float f) { return rising ? f + step : f - step; };
    if (vertical) {
        float f = first;
        for (int32_t y = target.top; y < target.bottom; ++y, f = next(f)) {
            const __m128 factors = _mm_set1_ps(f);
            ForEachQuad(bitmap, CRect(target.left, y, target.right, y + 1), [&](uint8_t* p, int n, int32_t) {
                StoreQuad(p, n, FadeQuad<ToColor>(LoadQuad(p, n), factors, t));
            });
        }
        return;
    }
    // The column factors restart on every row; they are worked out once per band of columns.
    constexpr int32_t kBand = 256;
    alignas(16) float factors[kBand + 4] = {};
    float f = first;
    for (int32_t left = target.left; left < target.right; left += kBand) {
        const int32_t right = std::min(target.right, left + kBand);
        for (int32_t i = 0; i < right - left; ++i, f = next(f))
            factors[i] = f;
        ForEachQuad(bitmap, CRect(left, target.top, right, target.bottom), [&](uint8_t* p, int n, int32_t x) {
            StoreQuad(p, n, FadeQuad<ToColor>(LoadQuad(p, n), _mm_loadu_ps(factors + x), t));
        });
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
    target.right = std::min(target.right, target.left + maskRect.Width());
    target.bottom = std::min(target.bottom, target.top + maskRect.Height());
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
    ForEachQuad(m_bitmap, ClipToCanvas(rect), [f](uint8_t* p, int n, int32_t) {
        const __m128i v = LoadQuad(p, n);
        const __m128i lo = Shr8(Mul(Unpack(v, false), f)), hi = Shr8(Mul(Unpack(v, true), f));
        StoreQuad(p, n, _mm_packus_epi16(lo, hi));
    });
}

void CRawGraph::XorRect(const CRect* rect, const ColorAlpha& colour) {
    if (!HasPixels() || m_bitmap.bpp != 32)
        return;
    const __m128i x =
        _mm_set1_epi32(int(colour.Blue() | uint32_t(colour.Green()) << 8 | uint32_t(colour.Red()) << 16));
    ForEachQuad(m_bitmap, ClipToCanvas(rect),
                [x](uint8_t* p, int n, int32_t) { StoreQuad(p, n, _mm_xor_si128(LoadQuad(p, n), x)); });
}

void CRawGraph::Fade(const CRect& rect, const ColorAlpha* colour, bool rising, bool vertical) {
    if (!HasPixels() || m_bitmap.bpp != 32)
        return;
    const int32_t size = vertical ? rect.Height() : rect.Width();
    const CRect target = ClipToCanvas(&rect);
    if (size <= 0 || target.IsEmpty())
        return;
    const float step = 1.0f / float(size);
    // The ramp starts at the rectangle's own edge, also where that is clipped away.
    float first = rising ? 0.0f : 1.0f;
    const int32_t skipped =
        vertical ? target.top - (rect.top + m_origin.y) : target.left - (rect.left + m_origin.x);
    for (int32_t i = 0; i < skipped; ++i)
        first = rising ? first + step : first - step;
    FadeTarget t;
    uint8_t bgra[4] = {};
    if (colour)
        Premultiply(*colour, bgra);
    for (int channel = 0; channel < 4; ++channel) {
        t.q[channel] = _mm_set1_epi32(bgra[channel]);
        t.qf[channel] = _mm_set1_ps(float(bgra[channel]));
    }
    if (colour)
        FadeRows<true>(m_bitmap, target, vertical, rising, first, step, t);
    else
        FadeRows<false>(m_bitmap, target, vertical, rising, first, step, t);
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
