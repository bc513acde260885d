#include "gfx/win32/gdi_glyph_builder.h"

#include <gtest/gtest.h>

#include "base/profile.h"
#include "base/program_wide.h"

#include "base/temp_folder.h"
#include "device_canvas.h"

namespace {

using GfxRaw::RawGlyph;

CFontInfo Font(int32_t size, const wchar_t* face = L"Tahoma") {
    CFontInfo font;
    font.Set(face, nullptr, size, 400, 0, 0);
    return font;
}

// Coverage bytes of every pixel, and whether A is the weighted sum of R, G and B.
struct Coverage {
    long total = 0;
    bool alphaMatches = true;
};

Coverage Measure(const RawGlyph& glyph, int32_t size) {
    Coverage c;
    for (int i = 0; i < glyph.width * (size + 2); ++i) {
        const uint8_t* p = glyph.pixels.get() + i * 4;
        c.total += p[0] + p[1] + p[2];
        c.alphaMatches = c.alphaMatches && p[3] == (3 * p[2] + 6 * p[1] + p[0] + 5) / 10;
    }
    return c;
}

// Builders are made for the back end the anti-alias switch names; each test runs through both.
class GlyphBuilderTest : public testing::TestWithParam<bool> {
protected:
    GlyphBuilderTest() {
        EXPECT_TRUE(StartGdiplusForTests());
        GfxRaw::SetAntialias(GetParam());
    }
    ~GlyphBuilderTest() override { GfxRaw::SetAntialias(false); }
};

INSTANTIATE_TEST_SUITE_P(BothDevices, GlyphBuilderTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Gdiplus" : "Gdi";
                         });

TEST_P(GlyphBuilderTest, RendersMeasuredCoverage) {
    auto builder = GfxRaw::MakeGdiGlyphBuilder();
    CFontInfo font;
    font.Set(L"Tahoma", L"WenQuanYi Micro Hei", 16, 400, 0, 0);
    builder->SetFont(font);
    struct Case {
        wchar_t ch;
        bool inked;
    } cases[] = {{L'W', true}, {L'i', true}, {L' ', false}, {0x0416, true}, {0x6F22, true}};
    for (const Case& c : cases) {
        RawGlyph glyph;
        ASSERT_TRUE(builder->BuildGlyph(uint16_t(c.ch), glyph)) << int(c.ch);
        EXPECT_EQ(glyph.code, uint32_t(c.ch));
        EXPECT_GT(glyph.advance, 0);
        EXPECT_EQ(glyph.width, glyph.advance + 2);
        ASSERT_NE(glyph.pixels, nullptr);
        EXPECT_EQ(glyph.effect, nullptr);
        const Coverage coverage = Measure(glyph, 16);
        EXPECT_EQ(coverage.total > 0, c.inked) << int(c.ch);
        EXPECT_TRUE(coverage.alphaMatches);
    }

    // The cell is cleared between characters: a space after a W is still blank.
    RawGlyph w, space;
    ASSERT_TRUE(builder->BuildGlyph(L'W', w));
    ASSERT_TRUE(builder->BuildGlyph(L' ', space));
    EXPECT_EQ(Measure(space, 16).total, 0);
    EXPECT_GT(w.advance, space.advance);
}

TEST_P(GlyphBuilderTest, InkStandsInsideTheCellTopDown) {
    auto builder = GfxRaw::MakeGdiGlyphBuilder();
    builder->SetFont(Font(20));
    RawGlyph underscore, caret;
    ASSERT_TRUE(builder->BuildGlyph(L'_', underscore));
    ASSERT_TRUE(builder->BuildGlyph(L'^', caret));
    // The row of the first inked pixel: high for a caret, low for an underscore.
    auto firstInkedRow = [](const RawGlyph& g) {
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.pixels[(y * g.width + x) * 4 + 3])
                    return y;
        return -1;
    };
    EXPECT_GE(firstInkedRow(caret), 0);
    EXPECT_LT(firstInkedRow(caret), 10);
    EXPECT_GT(firstInkedRow(underscore), 12);
}

TEST(GlyphBuilderSizesTest, ImpossibleSizesBuildNothing) {
    for (int32_t size : {0, -3, 200}) {
        auto builder = GfxRaw::MakeGdiGlyphBuilder();
        builder->SetFont(Font(size));
        RawGlyph glyph;
        EXPECT_FALSE(builder->BuildGlyph(L'A', glyph)) << size;
    }
}

TEST(GlyphBuilderSwitchTest, GlyphSetsRenderThroughBothDevicesAcrossAnAntialiasSwitch) {
    ASSERT_TRUE(StartGdiplusForTests());
    GfxRaw::UseGdiGlyphBuilder();
    CFontInfo font;
    font.Set(L"Tahoma", L"SimSun", 14, 700, 1, 0);
    GfxRaw::CRawGlyphSet* set = GfxRaw::CRawGlyphSetMgr::GetGlyphSet(font);
    RawGlyph* a = set->GetGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(Measure(*a, 14).total, 0);
    EXPECT_EQ(set->GetGlyph(L'A'), a);

    GfxRaw::SetAntialias(true);
    EXPECT_EQ(set->GlyphCount(), 0u);
    a = set->GetGlyph(L'A');
    ASSERT_NE(a, nullptr);
    EXPECT_GT(Measure(*a, 14).total, 0);
    EXPECT_TRUE(Measure(*a, 14).alphaMatches);
    GfxRaw::SetAntialias(false);
    EXPECT_EQ(set->GlyphCount(), 0u);
    EXPECT_NE(set->GetGlyph(L'A'), nullptr);
    EXPECT_EQ(set->Release(), 0);
    GfxRaw::SetGlyphBuilderFactory(nullptr);
}

TEST(GlyphBuilderSwitchTest, TheAntialiasSettingSwitches) {
    TempFolder folder;
    const struct Case {
        const wchar_t* value;
        bool on;
    } cases[] = {{L"TRUE", true}, {L"true", true}, {L"1", true},
                 {L"0", false},   {L"yes", false}, {L"", false}};
    for (const Case& c : cases) {
        ProgramWide<CProfile> profile;
        profile->Open((folder / L"settings.ini").c_str(), L"Tunestrand");
        profile->SetDefaultString(L"Tunestrand", L"Antialias", c.value);
        GfxRaw::SetAntialias(!c.on);
        GfxRaw::LoadAntialiasSetting();
        EXPECT_EQ(GfxRaw::GetAntialias(), c.on) << c.value;
    }
    GfxRaw::SetAntialias(false);
}

} // namespace
