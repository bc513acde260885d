#pragma once

// SSE2 helpers for pixel loops. Pixels are unpacked two to a register, one channel per 16-bit lane in
// the order B, G, R, A, B, G, R, A; every helper is exact over the ranges the loops give it.

#include <emmintrin.h>

#include <cstdint>
#include <cstring>

namespace pixel_simd {

inline __m128i Splat16(int v) {
    return _mm_set1_epi16(static_cast<short>(v));
}
inline __m128i Mul(__m128i a, __m128i b) {
    return _mm_mullo_epi16(a, b);
}
inline __m128i Add(__m128i a, __m128i b) {
    return _mm_add_epi16(a, b);
}
inline __m128i Sub(__m128i a, __m128i b) {
    return _mm_sub_epi16(a, b);
}
inline __m128i Shr8(__m128i x) {
    return _mm_srli_epi16(x, 8);
}
// x / 255 truncated, for any 16-bit x.
inline __m128i Div255(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, Splat16(0x8081)), 7);
}
// (x + y) >> 8 where the sum needs 17 bits.
inline __m128i SumShr8(__m128i x, __m128i y) {
    const __m128i odd = _mm_and_si128(_mm_xor_si128(x, y), Splat16(1));
    return _mm_srli_epi16(_mm_sub_epi16(_mm_avg_epu16(x, y), odd), 7);
}
// a where mask is set, else b.
inline __m128i Select(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}
// Each pixel's lane 3 in all four of its lanes.
inline __m128i BroadcastAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF);
}
inline __m128i AlphaLanes() {
    return _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
}
// The alpha bytes of four packed pixels.
inline __m128i AlphaBytes() {
    return _mm_set1_epi32(static_cast<int>(0xFF000000u));
}
inline __m128i Unpack(__m128i packed, bool high) {
    return high ? _mm_unpackhi_epi8(packed, _mm_setzero_si128())
                : _mm_unpacklo_epi8(packed, _mm_setzero_si128());
}
// Stores the low 8 bits of every lane, as the formulas store their results.
inline __m128i PackLow8(__m128i lo, __m128i hi) {
    const __m128i m = Splat16(0xFF);
    return _mm_packus_epi16(_mm_and_si128(lo, m), _mm_and_si128(hi, m));
}
inline __m128i Load4(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline void Store4(uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}
// Up to four pixels of 4 bytes, the rest zero.
inline __m128i LoadN(const uint8_t* p, int n) {
    alignas(16) uint8_t buf[16] = {};
    std::memcpy(buf, p, size_t(n) * 4);
    return _mm_load_si128(reinterpret_cast<const __m128i*>(buf));
}
inline void StoreN(uint8_t* p, __m128i v, int n) {
    alignas(16) uint8_t buf[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(buf), v);
    std::memcpy(p, buf, size_t(n) * 4);
}
// Four 3-byte pixels into 4-byte ones whose fourth byte is fill, and back.
inline __m128i Load3(const uint8_t* p, int n, uint32_t fill) {
    alignas(16) uint32_t px[4] = {};
    for (int i = 0; i < n; ++i, p += 3)
        px[i] = p[0] | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | fill;
    return _mm_load_si128(reinterpret_cast<const __m128i*>(px));
}
inline void Store3(uint8_t* p, __m128i v, int n) {
    alignas(16) uint8_t buf[16];
    _mm_store_si128(reinterpret_cast<__m128i*>(buf), v);
    for (int i = 0; i < n; ++i, p += 3)
        std::memcpy(p, buf + 4 * i, 3);
}

} // namespace pixel_simd
