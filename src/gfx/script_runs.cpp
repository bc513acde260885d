#include "gfx/script_runs.h"

#include "base/encoding.h"

namespace GfxText {

namespace {

// Script classes are encoding rows; classes from kNoRow on are scripts without a row (row 0).
// Level one is indexed by the top four bits of the unit: a class, or kBlock + a level-two block.
// Level two by bits 8 to 11: a class, or kFine to ask level three, which covers U+0700 to U+17FF in
// steps of 128.
constexpr uint8_t kNoRow = 20;
constexpr uint8_t kBlock = 128;
constexpr uint8_t kFine = 145;

constexpr uint8_t N = kNoRow;
constexpr uint8_t F = kFine;
constexpr uint8_t kLatin = 14, kGreek = 10, kCyrillic = 9, kHebrew = 11, kArabic = 4, kThai = 15,
                  kKorean = 13, kChinese = 7;

constexpr uint8_t kLevel1[16] = {
    kBlock + 0, kBlock + 1, kBlock + 2, kChinese, kChinese, kChinese,   kChinese, kChinese,
    kChinese,   kChinese,   kBlock + 3, kKorean,  kKorean,  kBlock + 4, N,        kBlock + 5,
};

constexpr uint8_t kLevel2[6][16] = {
    // U+0000-U+0FFF
    {kLatin, kLatin, kLatin, kGreek, kCyrillic, kHebrew, kArabic, F, F, F, F, F, F, F, F, N},
    // U+1000-U+1FFF
    {N, kKorean, N, N, N, N, N, N, N, N, N, N, N, N, kLatin, kGreek},
    // U+2000-U+2FFF
    {kLatin, kLatin, N, N, N, N, N, N, N, N, N, N, N, N, kChinese, kChinese},
    // U+A000-U+AFFF
    {N, N, N, N, N, N, N, N, N, N, N, N, kKorean, kKorean, kKorean, kKorean},
    // U+D000-U+DFFF
    {kKorean, kKorean, kKorean, kKorean, kKorean, kKorean, kKorean, kKorean, N, N, N, N, N, N, N, N},
    // U+F000-U+FFFF
    {N, N, N, N, N, N, N, N, N, kChinese, kChinese, kArabic, kArabic, kArabic, kArabic, kChinese},
};

// U+0700-U+16FF by 128: Syriac to Ethiopic; only the first half of U+0E00 is Thai.
constexpr uint8_t kLevel3[32] = {
    N, N, N, N, N,       N,       N, N, N, N, N, N, N, N, kThai, N,
    N, N, N, N, kKorean, kKorean, N, N, N, N, N, N, N, N, N,     N,
};

} // namespace

int ScriptRow(uint16_t unit) {
    uint8_t c = kLevel1[unit >> 12];
    if (c >= kBlock) {
        c = kLevel2[c - kBlock][(unit >> 8) & 0xF];
        if (c >= kFine)
            c = kLevel3[(unit - 0x700) >> 7];
    }
    return c >= kNoRow ? 0 : c;
}

uint8_t ScriptRunKey(uint16_t unit) {
    return uint8_t(GetEncodingInfo(ScriptRow(unit)).charset);
}

} // namespace GfxText
