/*
 * Exercises the shared per-font glyph cache and the font description that keys it. The fixture
 * installs a settable tick counter and a fake builder through global hooks, so the tests decide
 * what time it is and can count how often a font is set or a glyph is built. Sets come from the
 * manager with a reference that each test must release, because teardown expects the manager's
 * list to be empty. The tests then cover sharing, caching, allocation-free lookups, timed freeing
 * of bitmaps, antialias switching and running without a builder.
 */
#include "gfx/raw_glyph_set.h"

#include <gtest/gtest.h>

#include "gfx/allocation_counter.h"

namespace {

using GfxRaw::CRawGlyphSet;
using GfxRaw::CRawGlyphSetMgr;
using GfxRaw::RawGlyph;

// Shared by the builder and the tick hook, which is a lambda without captures and so can only
// reach state at namespace scope. SetUp puts all three counters back, so no test sees another's
// counts.
uint32_t g_now = 1000;
int g_builds = 0;
int g_fontsSet = 0;

// Glyphs of a made-up font: advance from the code, pixels that name the code; 0xFFFF cannot be drawn.
class FakeBuilder : public GfxRaw::CRawGlyphBuilder {
public:
    void SetFont(const CFontInfo& font) override {
        ++g_fontsSet;
        // The size is kept for BuildGlyph, which derives the bitmap height from it, so the font
        // has to be set before the first build for the buffer to match the font.
        m_size = font.size;
    }
    bool BuildGlyph(uint16_t ch, RawGlyph& out) override {
        // Refused before the counter is raised, so g_builds counts successful builds only.
        if (ch == 0xFFFF)
            return false;
        ++g_builds;
        out.code = ch;
        // Advances run from 3 to 9. For 'A', 65 % 7 + 3 gives 5, so the width is 7, and at size 12
        // the bitmap takes 7 * 14 * 4 = 392 bytes.
        out.advance = int16_t(ch % 7 + 3);
        out.width = int16_t(out.advance + 2);
        const size_t bytes = size_t(out.width) * (m_size + 2) * 4;
        out.pixels.reset(new uint8_t[bytes]);
        for (size_t i = 0; i < bytes; ++i)
            out.pixels[i] = uint8_t(ch);
        // The purge measures age from this stamp, so a new glyph must carry the current tick or it
        // would look old at once.
        out.lastUsed = g_now;
        return true;
    }
    void Reset() override {}

private:
    int32_t m_size = 0;
};

class GlyphSetTest : public testing::Test {
protected:
    void SetUp() override {
        g_now = 1000;
        g_builds = 0;
        g_fontsSet = 0;
        GfxRaw::SetGlyphTickSource([] { return g_now; });
        GfxRaw::SetGlyphBuilderFactory(
            []() -> std::unique_ptr<GfxRaw::CRawGlyphBuilder> { return std::make_unique<FakeBuilder>(); });
    }
    // Antialiasing and both hooks are process-wide and would carry over into the next test. The
    // list check also fires when a failed ASSERT leaves a test body before its Release.
    void TearDown() override {
        GfxRaw::SetAntialias(false);
        GfxRaw::SetGlyphBuilderFactory(nullptr);
        GfxRaw::SetGlyphTickSource(nullptr);
        EXPECT_TRUE(CRawGlyphSetMgr::GetGlyphSets().empty()) << "a test leaked a glyph set";
    }
    // Passing null for the second face makes it equal to the first, so Font(L"Tahoma") and
    // Font(L"Tahoma", L"Tahoma") describe the same font.
    static CFontInfo Font(const wchar_t* face, const wchar_t* other = nullptr, int32_t size = 12) {
        CFontInfo font;
        font.Set(face, other, size, 400, 0, 0);
        return font;
    }
};

TEST(FontInfoTest, DefaultsAndSet) {
    CFontInfo font;
    EXPECT_EQ(font.faceName, L"");
    EXPECT_EQ(font.size, 0);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.italic, 0);
    EXPECT_EQ(font.underline, 0);

    // An empty second face name falls back to the first one, and the null passed further down does
    // the same. Without this, equal fonts written in different ways would get separate sets.
    font.Set(L"Tahoma", L"", 14, 700, 1, 1);
    EXPECT_EQ(font.otherFaceName, L"Tahoma");
    CFontInfo twice;
    twice.Set(L"Tahoma", L"Tahoma", 14, 700, 1, 1);
    EXPECT_TRUE(font.IsEqual(twice));
    font.Set(L"Tahoma", nullptr, 14, 700, 1, 1);
    EXPECT_TRUE(font.IsEqual(twice));

    CFontInfo copy;
    copy.Assign(font);
    EXPECT_TRUE(copy.IsEqual(font));
}

TEST(FontInfoTest, EqualOnlyWhenAllSixMatch) {
    CFontInfo base;
    base.Set(L"Tahoma", L"SimSun", 14, 400, 0, 0);
    // The first row matches the base in full and each later row changes a single field. Names
    // compare exactly, so letter case and even a trailing space make a different font.
    struct Case {
        const wchar_t* face;
        const wchar_t* other;
        int32_t size, weight;
        uint8_t italic, underline;
        bool equal;
    } cases[] = {
        {L"Tahoma", L"SimSun", 14, 400, 0, 0, true},   {L"tahoma", L"SimSun", 14, 400, 0, 0, false},
        {L"Tahoma", L"simsun", 14, 400, 0, 0, false},  {L"Tahoma", L"", 14, 400, 0, 0, false},
        {L"Tahoma", L"SimSun", 15, 400, 0, 0, false},  {L"Tahoma", L"SimSun", 14, 700, 0, 0, false},
        {L"Tahoma", L"SimSun", 14, 400, 1, 0, false},  {L"Tahoma", L"SimSun", 14, 400, 0, 1, false},
        {L"Tahoma ", L"SimSun", 14, 400, 0, 0, false},
    };
    for (const Case& c : cases) {
        CFontInfo font;
        font.Set(c.face, c.other, c.size, c.weight, c.italic, c.underline);
        // The cast makes the message print the pointer's address instead of the wide text.
        EXPECT_EQ(font.IsEqual(base), c.equal) << static_cast<const void*>(c.face) << " size " << c.size;
        // Compared in both directions, since equality has to be symmetric whichever font is
        // already stored.
        EXPECT_EQ(base.IsEqual(font), c.equal);
    }
}

TEST_F(GlyphSetTest, EqualFontsShareOneSetAndTheLastReleaseDeletesIt) {
    CRawGlyphSet* a = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    CRawGlyphSet* b = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma", L"Tahoma"));
    CRawGlyphSet* other = CRawGlyphSetMgr::GetGlyphSet(Font(L"tahoma"));
    EXPECT_EQ(a, b);
    EXPECT_NE(a, other);
    // Three requests but two distinct fonts: a builder is given its font once per new set, not
    // once per request.
    EXPECT_EQ(g_fontsSet, 2);
    EXPECT_TRUE(a->IsEqual(Font(L"Tahoma")));
    ASSERT_EQ(CRawGlyphSetMgr::GetGlyphSets().size(), 2u);
    EXPECT_EQ(CRawGlyphSetMgr::GetGlyphSets()[0], a);

    // Two GetGlyphSet calls already hold two references, so AddRef returns 3. Release returns what
    // is left, and after the 0 neither a nor b may be used again.
    EXPECT_EQ(a->AddRef(), 3);
    EXPECT_EQ(a->Release(), 2);
    EXPECT_EQ(b->Release(), 1);
    EXPECT_EQ(a->Release(), 0);
    ASSERT_EQ(CRawGlyphSetMgr::GetGlyphSets().size(), 1u);
    EXPECT_EQ(CRawGlyphSetMgr::GetGlyphSets()[0], other);

    // Gone means gone: the same font now gets a fresh set with an empty cache.
    CRawGlyphSet* again = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    // The count is checked rather than the address, because the allocator may hand the freed
    // address out again.
    EXPECT_EQ(again->GlyphCount(), 0u);
    EXPECT_EQ(again->Release(), 0);
    EXPECT_EQ(other->Release(), 0);
}

TEST_F(GlyphSetTest, EachCharacterIsBuiltOnceAndFailuresAreRetried) {
    CRawGlyphSet* set = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    RawGlyph* a = set->GetGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->code, uint32_t(L'A'));
    EXPECT_EQ(a->width, a->advance + 2);
    // The same pointer comes back, so callers can hold a record across lookups while the set is
    // not cleared.
    EXPECT_EQ(set->GetGlyph(L'A'), a);
    EXPECT_EQ(g_builds, 1);

    EXPECT_EQ(set->GetGlyph(0xFFFF), nullptr);
    EXPECT_EQ(set->GetGlyph(0xFFFF), nullptr);
    // The failed character leaves no record behind; only 'A' is counted.
    EXPECT_EQ(set->GlyphCount(), 1u);

    set->ClearGlyphs();
    EXPECT_EQ(set->GlyphCount(), 0u);
    ASSERT_NE(set->GetGlyph(L'A'), nullptr);
    EXPECT_EQ(g_builds, 2);
    set->Release();
}

TEST_F(GlyphSetTest, WarmLookupsAllocateNothing) {
    CRawGlyphSet* set = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    const std::u16string text = u"Warm text, drawn again and again \x0416\x4E2D";
    // The first pass builds every distinct character, so the measured loop below meets only cached
    // ones.
    for (char16_t ch : text)
        set->GetGlyph(ch);
    const int built = g_builds;

    allocation_counter::Scope allocations;
    long sum = 0;
    for (int pass = 0; pass < 100; ++pass) {
        // The tick moves so that each pass has a new time to record, and even that must not
        // allocate.
        ++g_now;
        for (char16_t ch : text)
            sum += set->GetGlyph(ch)->advance;
    }
    EXPECT_EQ(allocations.Count(), 0);
    EXPECT_EQ(g_builds, built);
    EXPECT_GT(sum, 0);
    // The hook sees a cold lookup, which makes a record and its bitmap.
    set->GetGlyph(u'?');
    EXPECT_GT(allocations.Count(), 0);
    set->Release();
}

// The purge: only above 256 records, at most once per 120 s, and only bitmaps of glyphs unused that long.
TEST_F(GlyphSetTest, PurgeFreesOldBitmapsOfLargeSetsOnly) {
    struct Case {
        int records;
        uint32_t sinceLastPurge; // when the next lookup comes
        bool purged;
    } cases[] = {
        {256, 500000, false},
        {257, 120000, true},
        {257, 119999, false},
        {300, 200000, true},
    };
    for (const Case& c : cases) {
        // 0xFFFFF000 lies 4096 ticks before the wrap, so adding 120000 leaves g_now at 115904. The
        // elapsed time comes out right only with unsigned 32-bit subtraction; comparing the two
        // times directly would go wrong.
        g_now = 0xFFFFF000u; // the tick count wraps in between
        CRawGlyphSet* set = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
        for (int i = 0; i < c.records; ++i)
            ASSERT_NE(set->GetGlyph(uint16_t(0x100 + i)), nullptr);
        RawGlyph* old = set->GetGlyph(0x100);
        const int16_t advance = old->advance, width = old->width;
        // An effect bitmap is attached by hand, since the fake builder makes none, to show that it
        // is freed together with the pixels.
        old->effect.reset(new uint8_t[4]);

        g_now += c.sinceLastPurge;
        RawGlyph* fresh = set->GetGlyph(0x101); // this lookup runs the purge, then rebuilds 0x101
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(old->pixels == nullptr, c.purged) << c.records << " records, " << c.sinceLastPurge;
        EXPECT_EQ(old->effect == nullptr, c.purged);
        // Only the bitmaps go. The record stays at its address with its metrics, so text can still
        // be measured and pointers to it stay valid.
        EXPECT_EQ(old->advance, advance);
        EXPECT_EQ(old->width, width);
        EXPECT_EQ(set->GlyphCount(), size_t(c.records));

        // A purged record is rebuilt in place on its next lookup.
        const int builds = g_builds;
        EXPECT_EQ(set->GetGlyph(0x100), old);
        EXPECT_NE(old->pixels, nullptr);
        EXPECT_EQ(old->pixels[0], uint8_t(0x100));
        EXPECT_EQ(g_builds, builds + (c.purged ? 1 : 0));
        EXPECT_EQ(set->Release(), 0);
    }
}

TEST_F(GlyphSetTest, RecentlyUsedGlyphsSurviveAPurgeAndItWaitsForTheNextPeriod) {
    CRawGlyphSet* set = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    for (int i = 0; i < 300; ++i)
        set->GetGlyph(uint16_t(0x100 + i));
    g_now += 100000;
    // This lookup renews the last-used time. At the purge 20000 ticks later 0x100 is 20000 old,
    // while the untouched glyphs have reached 120000.
    RawGlyph* recent = set->GetGlyph(0x100);
    g_now += 20000;
    // The first 300 codes end at 0x22B, so 0x300 adds a record.
    RawGlyph* old = set->GetGlyph(0x300); // purges now; 0x300 is new
    EXPECT_NE(recent->pixels, nullptr);

    // The next purge waits its 120 s, though 0x100 has been unused longer than that by then.
    g_now += 119999;
    set->GetGlyph(0x300);
    EXPECT_NE(recent->pixels, nullptr);
    // One more tick completes the period. 0x100 has now been idle for 140000 ticks and loses its
    // pixels, while 0x300 was used one tick ago and keeps them.
    g_now += 1;
    set->GetGlyph(0x300);
    EXPECT_EQ(recent->pixels, nullptr);
    EXPECT_NE(old->pixels, nullptr);
    set->Release();
}

TEST_F(GlyphSetTest, SwitchingAntialiasEmptiesEverySetOnlyOnChange) {
    CRawGlyphSet* a = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    CRawGlyphSet* b = CRawGlyphSetMgr::GetGlyphSet(Font(L"Verdana"));
    a->GetGlyph(L'x');
    b->GetGlyph(L'y');
    const int fonts = g_fontsSet;

    // Antialiasing is already off, so setting it off again must neither drop cached glyphs nor set
    // any font.
    GfxRaw::SetAntialias(false);
    EXPECT_EQ(a->GlyphCount(), 1u);
    EXPECT_EQ(g_fontsSet, fonts);

    GfxRaw::SetAntialias(true);
    EXPECT_TRUE(GfxRaw::GetAntialias());
    EXPECT_EQ(a->GlyphCount(), 0u);
    EXPECT_EQ(b->GlyphCount(), 0u);
    // Each of the two live sets gives its font to the builder again, because glyphs built under
    // the old mode cannot be reused.
    EXPECT_EQ(g_fontsSet, fonts + 2);
    EXPECT_NE(a->GetGlyph(L'x'), nullptr);
    a->Release();
    b->Release();
}

TEST_F(GlyphSetTest, WithoutABackEndNoGlyphIsBuilt) {
    // Cleared before the set is requested, so the set is created without a builder. Lookups then
    // return null instead of failing harder, and callers must be ready for that.
    GfxRaw::SetGlyphBuilderFactory(nullptr);
    CRawGlyphSet* set = CRawGlyphSetMgr::GetGlyphSet(Font(L"Tahoma"));
    EXPECT_EQ(set->GetBuilder(), nullptr);
    EXPECT_EQ(set->GetGlyph(L'A'), nullptr);
    set->Release();
}

} // namespace
