#include "gfx/raw_blit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

#include "gfx/pixel_simd.h"

// The loop family: four operations (alpha blend, alpha mask, opaque copy of a 24-bit source, copy of a
// 32-bit source), four destination variants (24-bit; 32-bit colour and alpha, colour only, alpha
// only), with or without a constant alpha, over straight, stretched, masked and solid sources. Each
// member is one instantiation of RunLoop, so the per-pixel code has no branch on the variant.

using namespace pixel_simd;

namespace {

enum Operation { kBlend, kMask, kOpaqueCopy, kCopy };
enum Channels { kBgr24, kColorAlpha, kColorOnly, kAlphaOnly };
constexpr int kOperations = 4, kChannelVariants = 4;

struct LoopArgs {
    CRawBitmap* dst;
    CRect rect;
    const CRawBitmap* src;
    int32_t srcx, srcy;
    RawRectF srcRect;
    const CRawBitmap* mask;
    int32_t maskx, masky;
    uint32_t solid;
    uint8_t alpha;
};

// Per-pixel formulas on two unpacked pixels: d destination, s source, m the mask value and k the
// constant alpha in every lane of their pixel.
template <Operation Op, bool Const, bool Masked>
__m128i Formula(__m128i d, __m128i s, __m128i m, __m128i k) {
    const __m128i c256 = Splat16(256), c255 = Splat16(255), alphaLanes = AlphaLanes();
    const __m128i as = BroadcastAlpha(s);
    if constexpr (Op == kBlend) {
        // The alpha rule Ad - ((Ad * a + 255) >> 8) + a equals ((Ad * (256 - a)) >> 8) + a, the colour
        // rule with the alpha as source; so one expression serves all four lanes.
        if constexpr (!Masked && !Const)
            return Add(Shr8(Mul(d, Sub(c256, as))), s);
        if constexpr (!Masked) {
            const __m128i a = Div255(Mul(as, k));
            const __m128i x = Select(alphaLanes, _mm_slli_epi16(a, 8), Mul(s, k));
            return SumShr8(x, Mul(d, Sub(c256, a)));
        }
        if constexpr (!Const) {
            // The destination alpha takes the source alpha unscaled by the mask.
            const __m128i a = Div255(Mul(as, m));
            const __m128i w1 = Select(alphaLanes, Sub(c256, as), Sub(c256, a));
            const __m128i w2 = Select(alphaLanes, c256, m);
            return SumShr8(Mul(d, w1), Mul(s, w2));
        }
        const __m128i mk = Div255(Mul(m, k));
        const __m128i a = Div255(Mul(as, mk));
        const __m128i x = Select(alphaLanes, _mm_slli_epi16(a, 8), Mul(s, mk));
        return SumShr8(Mul(d, Sub(c256, a)), x);
    } else if constexpr (Op == kMask) {
        const __m128i g = Const ? Sub(c255, Div255(Mul(Sub(c255, as), k))) : as;
        if constexpr (!Masked)
            return Div255(Mul(d, g));
        const __m128i colour = Div255(Mul(d, Div255(Mul(g, m))));
        // The alpha is Ad * g * m / 65025, which needs more than 16 bits.
        const __m128i p = Mul(g, d);
        const __m128i lo = _mm_mullo_epi16(p, m), hi = _mm_mulhi_epu16(p, m);
        const uint32_t q0 = uint32_t(_mm_extract_epi16(hi, 3)) << 16 | uint32_t(_mm_extract_epi16(lo, 3));
        const uint32_t q1 = uint32_t(_mm_extract_epi16(hi, 7)) << 16 | uint32_t(_mm_extract_epi16(lo, 7));
        return _mm_insert_epi16(_mm_insert_epi16(colour, int(q0 / 65025), 3), int(q1 / 65025), 7);
    } else if constexpr (Op == kOpaqueCopy) {
        // The source alpha lanes hold 255.
        if constexpr (!Masked && !Const)
            return s;
        if constexpr (!Masked)
            return Select(alphaLanes, c255, Add(Shr8(Mul(s, k)), Shr8(Mul(d, Sub(c256, k)))));
        const __m128i mk = Const ? Div255(Mul(m, k)) : m;
        return Select(alphaLanes, m, SumShr8(Mul(s, mk), Mul(d, Sub(c256, mk))));
    } else {
        if constexpr (!Masked && !Const)
            return s;
        if constexpr (!Masked) {
            const __m128i t = Mul(s, k);
            return Add(Select(alphaLanes, Div255(t), Shr8(t)), Shr8(Mul(d, Sub(c256, k))));
        }
        // ((s - d) * m + d * 256) >> 8 is (s * m + d * (256 - m)) >> 8.
        const __m128i mk = Const ? Div255(Mul(m, k)) : m;
        return SumShr8(Mul(s, mk), Mul(d, Sub(c256, mk)));
    }
}

// Four packed destination, source and mask pixels to four result pixels.
template <Operation Op, Channels Ch, bool Const, bool Masked>
__m128i Combine(__m128i d4, __m128i s4, __m128i m4, __m128i k) {
    // No shortcuts for clear or opaque groups: with mixed alpha they cost more in mispredicted branches
    // than they save.
    const __m128i alphaBytes = AlphaBytes();
    const __m128i mlo = Masked ? BroadcastAlpha(Unpack(m4, false)) : __m128i{};
    const __m128i mhi = Masked ? BroadcastAlpha(Unpack(m4, true)) : __m128i{};
    const __m128i lo = Formula<Op, Const, Masked>(Unpack(d4, false), Unpack(s4, false), mlo, k);
    const __m128i hi = Formula<Op, Const, Masked>(Unpack(d4, true), Unpack(s4, true), mhi, k);
    __m128i r4 = PackLow8(lo, hi);
    if constexpr (Ch == kColorOnly)
        r4 = Select(alphaBytes, d4, r4);
    else if constexpr (Ch == kAlphaOnly)
        r4 = Select(alphaBytes, r4, d4);
    if constexpr (Masked)
        r4 = Select(_mm_cmpeq_epi32(_mm_and_si128(m4, alphaBytes), _mm_setzero_si128()), d4, r4);
    return r4;
}

inline __m128i LoadPixels(const uint8_t* p, int bytes, int n, uint32_t fill) {
    if (bytes == 3)
        return Load3(p, n, fill);
    return n == 4 ? Load4(p) : LoadN(p, n);
}

inline void StorePixels(uint8_t* p, int bytes, int n, __m128i v) {
    if (bytes == 3)
        Store3(p, v, n);
    else if (n == 4)
        Store4(p, v);
    else
        StoreN(p, v, n);
}

// Sources walk their rows in order: BeginRow once per destination row, then pixels left to right.
template <int Bytes>
class StraightSource {
public:
    explicit StraightSource(const LoopArgs& a) : m_bitmap(*a.src), m_x(a.srcx), m_y(a.srcy) {}
    void BeginRow() { m_p = m_bitmap.GetRowPtr(m_y++) + ptrdiff_t(m_x) * Bytes; }
    __m128i Next(int n) {
        const __m128i v = LoadPixels(m_p, Bytes, n, 0xFF000000u);
        m_p += n * Bytes;
        return v;
    }

private:
    const CRawBitmap& m_bitmap;
    int32_t m_x, m_y;
    const uint8_t* m_p = nullptr;
};

// Nearest neighbour: columns round to the nearest source pixel, rows truncate; both accumulate in
// single precision and are clamped to the source rectangle and the bitmap.
template <int Bytes>
class StretchSource {
public:
    explicit StretchSource(const LoopArgs& a) : m_bitmap(*a.src) {
        const RawRectF& s = a.srcRect;
        m_stepX = (s.right - s.left) / float(a.rect.right - a.rect.left);
        m_stepY = (s.bottom - s.top) / float(a.rect.bottom - a.rect.top);
        m_left = s.left;
        m_sy = s.top;
        Limits(s.left, s.right, m_bitmap.width, m_colLo, m_colHi);
        Limits(s.top, s.bottom, m_bitmap.height, m_rowLo, m_rowHi);
    }
    // The first and last whole pixel of [from, to) inside [0, size).
    static void Limits(float from, float to, int32_t size, int32_t& lo, int32_t& hi) {
        lo = std::clamp(int32_t(std::clamp(from, 0.0f, float(size))), int32_t(0), size - 1);
        hi = std::clamp(int32_t(std::min(std::ceil(to), float(size))) - 1, lo, size - 1);
    }
    void BeginRow() {
        if (!m_first)
            m_sy += m_stepY;
        m_first = false;
        m_row = m_bitmap.GetRowPtr(int32_t(std::clamp(m_sy, float(m_rowLo), float(m_rowHi))));
        m_sx = m_left;
    }
    __m128i Next(int n) {
        alignas(16) uint8_t px[16] = {};
        for (int i = 0; i < n; ++i) {
            const auto col = int32_t(std::clamp(double(m_sx) + 0.5, double(m_colLo), double(m_colHi)));
            m_sx += m_stepX;
            std::memcpy(px + 4 * i, m_row + ptrdiff_t(col) * Bytes, Bytes);
            if (Bytes == 3)
                px[4 * i + 3] = 255;
        }
        return _mm_load_si128(reinterpret_cast<const __m128i*>(px));
    }

private:
    const CRawBitmap& m_bitmap;
    float m_stepX, m_stepY, m_left, m_sy, m_sx = 0;
    int32_t m_colLo, m_colHi, m_rowLo, m_rowHi;
    const uint8_t* m_row = nullptr;
    bool m_first = true;
};

template <int Bytes>
class SolidSource {
public:
    explicit SolidSource(const LoopArgs& a) : m_pixel(_mm_set1_epi32(int(a.solid))) {}
    void BeginRow() {}
    __m128i Next(int) { return m_pixel; }

private:
    __m128i m_pixel;
};

template <Operation Op, Channels Ch, bool Const, bool Masked, class Source>
void RunLoop(const LoopArgs& a) {
    constexpr int kDst = Ch == kBgr24 ? 3 : 4;
    Source src(a);
    const __m128i k = Splat16(a.alpha);
    const int32_t w = a.rect.right - a.rect.left;
    for (int32_t y = a.rect.top; y < a.rect.bottom; ++y) {
        src.BeginRow();
        uint8_t* d = a.dst->GetRowPtr(y) + ptrdiff_t(a.rect.left) * kDst;
        const uint8_t* m = nullptr;
        if constexpr (Masked)
            m = a.mask->GetRowPtr(a.masky + (y - a.rect.top)) + ptrdiff_t(a.maskx) * 4;
        for (int32_t x = 0; x < w; x += 4) {
            const int n = int(std::min<int32_t>(4, w - x));
            const __m128i s4 = src.Next(n);
            __m128i m4{};
            if constexpr (Masked) {
                m4 = LoadPixels(m + 4 * x, 4, n, 0);
                if (_mm_movemask_epi8(
                        _mm_cmpeq_epi32(_mm_and_si128(m4, AlphaBytes()), _mm_setzero_si128())) == 0xFFFF)
                    continue;
            }
            uint8_t* p = d + ptrdiff_t(x) * kDst;
            StorePixels(p, kDst, n, Combine<Op, Ch, Const, Masked>(LoadPixels(p, kDst, n, 0), s4, m4, k));
        }
    }
}

// The opaque copy's alpha-only member of the unmasked paths: alpha 255, no source read.
void SetAlphaOpaque(const LoopArgs& a) {
    for (int32_t y = a.rect.top; y < a.rect.bottom; ++y) {
        uint8_t* p = a.dst->GetRowPtr(y) + ptrdiff_t(a.rect.left) * 4;
        for (int32_t x = a.rect.left; x < a.rect.right; ++x, p += 4)
            p[3] = 255;
    }
}

using LoopFn = void (*)(const LoopArgs&);

// One table per source path, indexed by operation, destination variant and constant alpha. The opaque
// copy reads 24-bit pixels, the others 32-bit ones.
template <template <int> class Source, bool Masked>
struct LoopTable {
    template <size_t I>
    static constexpr LoopFn Member() {
        constexpr auto op = Operation(I / (kChannelVariants * 2));
        constexpr auto ch = Channels(I / 2 % kChannelVariants);
        constexpr bool cst = I % 2;
        return &RunLoop<op, ch, cst, Masked, Source<op == kOpaqueCopy ? 3 : 4>>;
    }
    template <size_t... I>
    static constexpr auto Make(std::index_sequence<I...>) {
        return std::array<LoopFn, sizeof...(I)>{Member<I>()...};
    }
    static constexpr auto kLoops = Make(std::make_index_sequence<kOperations * kChannelVariants * 2>());
    static LoopFn Get(Operation op, Channels ch, bool cst) {
        return kLoops[(int(op) * kChannelVariants + int(ch)) * 2 + int(cst)];
    }
};

struct Choice {
    Operation op;
    Channels channels;
};

// The selection rules: the blend bit before the mask bit, both for 32-bit sources only; a 24-bit
// source copies opaquely. A 24-bit destination needs the colour bit; a 32-bit one takes the variant
// of the two channel bits. False when nothing would be drawn.
bool ChooseLoop(uint32_t flags, int32_t srcKind, int32_t srcBpp, const CRawBitmap& dst, Choice& choice) {
    if (srcKind == kRawKindBgra32 && srcBpp == 32)
        choice.op = (flags & RAWBLT_ALPHA_BLEND) ? kBlend : (flags & RAWBLT_ALPHA_MASK) ? kMask : kCopy;
    else if (srcKind == kRawKindBgr24 && srcBpp == 24)
        choice.op = kOpaqueCopy;
    else
        return false;
    const bool colour = flags & RAWBLT_COLOR, alpha = flags & RAWBLT_ALPHA;
    if (dst.bpp == 24 && dst.kind == kRawKindBgr24) {
        choice.channels = kBgr24;
        return colour;
    }
    if (dst.bpp != 32)
        return false;
    choice.channels = colour && alpha ? kColorAlpha : colour ? kColorOnly : kAlphaOnly;
    return colour || alpha;
}

// Cuts the destination rectangle to the destination bitmap and to what the readers (source and mask,
// each read at its origin) hold; a cut at the left or top moves every origin alike. False when
// nothing is left.
bool ClipToBitmaps(LoopArgs& a, bool masked) {
    struct Reader {
        int32_t* x;
        int32_t* y;
        const CRawBitmap* bitmap;
    };
    Reader readers[2];
    int count = 0;
    if (a.src)
        readers[count++] = {&a.srcx, &a.srcy, a.src};
    if (masked)
        readers[count++] = {&a.maskx, &a.masky, a.mask};
    int64_t cutX = std::max<int64_t>(0, -int64_t(a.rect.left)),
            cutY = std::max<int64_t>(0, -int64_t(a.rect.top));
    for (int i = 0; i < count; ++i) {
        cutX = std::max<int64_t>(cutX, -int64_t(*readers[i].x));
        cutY = std::max<int64_t>(cutY, -int64_t(*readers[i].y));
    }
    int64_t left = a.rect.left + cutX, top = a.rect.top + cutY;
    int64_t right = std::min<int64_t>(a.rect.right, a.dst->width);
    int64_t bottom = std::min<int64_t>(a.rect.bottom, a.dst->height);
    for (int i = 0; i < count; ++i) {
        const int64_t x = *readers[i].x + cutX, y = *readers[i].y + cutY;
        right = std::min(right, left + readers[i].bitmap->width - x);
        bottom = std::min(bottom, top + readers[i].bitmap->height - y);
    }
    if (right <= left || bottom <= top)
        return false;
    for (int i = 0; i < count; ++i) {
        *readers[i].x += int32_t(cutX);
        *readers[i].y += int32_t(cutY);
    }
    a.rect = CRect(int32_t(left), int32_t(top), int32_t(right), int32_t(bottom));
    return true;
}

bool IsMask(const CRawBitmap* mask) {
    return mask && mask->bits && mask->kind == kRawKindBgra32 && mask->bpp == 32;
}

template <template <int> class Source, bool Masked>
void Run(const Choice& c, const LoopArgs& a) {
    const bool cst = a.alpha != 255;
    if (!Masked && c.op == kOpaqueCopy && c.channels == kAlphaOnly)
        SetAlphaOpaque(a);
    else
        LoopTable<Source, Masked>::Get(c.op, c.channels, cst)(a);
}

} // namespace

bool BlitRect(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, int32_t srcx, int32_t srcy,
              uint32_t flags, uint8_t alpha) {
    if (!dst || !dst->bits || !src || !src->bits)
        return dst && src;
    Choice c;
    LoopArgs a{dst, rect, src, srcx, srcy, {}, nullptr, 0, 0, 0, alpha};
    if (ChooseLoop(flags, src->kind, src->bpp, *dst, c) && ClipToBitmaps(a, false))
        Run<StraightSource, false>(c, a);
    return true;
}

bool BlitRectMasked(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, int32_t srcx, int32_t srcy,
                    const CRawBitmap* mask, int32_t maskx, int32_t masky, uint32_t flags, uint8_t alpha) {
    if (!dst || !dst->bits || !src || !src->bits)
        return dst && src;
    Choice c;
    LoopArgs a{dst, rect, src, srcx, srcy, {}, mask, maskx, masky, 0, alpha};
    if (IsMask(mask) && ChooseLoop(flags, src->kind, src->bpp, *dst, c) && ClipToBitmaps(a, true))
        Run<StraightSource, true>(c, a);
    return true;
}

bool StretchBlitRect(CRawBitmap* dst, const CRect& rect, const CRawBitmap* src, const RawRectF& srcRect,
                     uint32_t flags, uint8_t alpha) {
    if (!dst || !dst->bits || !src || !src->bits)
        return false;
    if (flags & RAWBLT_BILINEAR)
        return src->bpp == dst->bpp && StretchBlitBilinear(dst, rect, src, srcRect);
    Choice c;
    // Samples are clamped, so only the destination needs cutting; the source keeps its mapping.
    const CRect cut = rect.Intersect(dst->Bounds());
    if (cut.IsEmpty() || !ChooseLoop(flags, src->kind, src->bpp, *dst, c) || src->width < 1 ||
        src->height < 1)
        return true;
    RawRectF s = srcRect;
    auto span = [](int32_t from, int32_t to) { return float(int64_t(to) - from); };
    const float scaleX = (s.right - s.left) / span(rect.left, rect.right);
    const float scaleY = (s.bottom - s.top) / span(rect.top, rect.bottom);
    s.left += span(rect.left, cut.left) * scaleX;
    s.right -= span(cut.right, rect.right) * scaleX;
    s.top += span(rect.top, cut.top) * scaleY;
    s.bottom -= span(cut.bottom, rect.bottom) * scaleY;
    const LoopArgs a{dst, cut, src, 0, 0, s, nullptr, 0, 0, 0, alpha};
    Run<StretchSource, false>(c, a);
    return true;
}

void FillRectSolid(CRawBitmap* dst, const CRect& rect, const uint8_t bgra[4], uint32_t flags) {
    if (!dst || !dst->bits)
        return;
    LoopArgs a{dst, rect.Intersect(dst->Bounds()), nullptr, 0, 0, {}, nullptr, 0, 0, 0, 255};
    std::memcpy(&a.solid, bgra, 4);
    Choice c;
    if (!a.rect.IsEmpty() && ChooseLoop(flags, kRawKindBgra32, 32, *dst, c))
        Run<SolidSource, false>(c, a);
}

void FillRectSolidMasked(CRawBitmap* dst, const CRect& rect, const uint8_t bgra[4], const CRawBitmap* mask,
                         int32_t maskx, int32_t masky, uint32_t flags) {
    if (!dst || !dst->bits || !IsMask(mask))
        return;
    LoopArgs a{dst, rect, nullptr, 0, 0, {}, mask, maskx, masky, 0, 255};
    std::memcpy(&a.solid, bgra, 4);
    Choice c;
    if (ChooseLoop(flags, kRawKindBgra32, 32, *dst, c) && ClipToBitmaps(a, true))
        Run<SolidSource, true>(c, a);
}
