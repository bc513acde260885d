#include "MPShared/display/lyric_show_single_row.h"

#include <gtest/gtest.h>

#include "display_scene.h"

namespace {

using namespace display_test;
using SingleScene = StyleScene<CLyricShowSingleRowObj>;

constexpr uint32_t kGradientColour = 0xFFFFFF;

uint32_t TowardsBackground(int a) {
    return BlendColor(kHiColour, kBgColour, a);
}

// Over an opaque window the lines fade through the background colour. Lines are centred in 400
// pixels: "abcd" inks 181-220, "ab" 191-210, "e" 196-205.
TEST(SingleRow, TheLineGivesWayToTheNextOverItsLastHalfSecond) {
    SingleScene s;
    // A gradient fill: the plain look shows it, the cross-fade fades plain colours instead.
    s.obj.m_hilight.kind = LFK_GRADIENT;
    s.obj.m_hilight.image = std::make_unique<CRawImage>();
    ASSERT_TRUE(BuildGradientStrip(*s.obj.m_hilight.image, s.obj.GetLineHeight(), ColorAlpha(kGradientColour),
                                   ColorAlpha(kGradientColour), ColorAlpha(kGradientColour)));
    s.SetLines({{{L"abcd", 0, 2000}}, {{L"ab", 2000, 4000}}, {{L"e", 6000, 8000}}});
    const struct {
        int32_t time, x;
        uint32_t colour;
    } cases[] = {
        // More than half a second before its end: the plain highlight look.
        {1000, 185, kGradientColour},
        {1000, 200, kGradientColour},
        // The next line starts where this one ends: out 127 and in 127, then out 204 and in 51.
        {1750, 185, TowardsBackground(127)},
        {1750, 200, TowardsBackground(127)},
        {1900, 185, TowardsBackground(204)},
        {1900, 200, TowardsBackground(51)},
        // The next line is current from the end of this one.
        {2000, 185, kBgColour},
        {2000, 200, kGradientColour},
        // Two seconds to the next line's start: it stays the background colour over the fading line.
        {3750, 193, TowardsBackground(127)},
        {3750, 200, kBgColour},
        // In the gap the coming line is current, in its plain look.
        {4500, 193, kBgColour},
        {4500, 200, kGradientColour},
        // The last line fades out with nothing coming, and stays gone after its end.
        {7750, 200, TowardsBackground(127)},
        {8100, 200, kBgColour},
    };
    for (const auto& c : cases) {
        s.doc.SetPlayTime(c.time);
        s.canvas.FillRect(nullptr, ColorAlpha(kBgColour), 0x103);
        CRect changed = s.obj.GetRect();
        s.obj.DrawLyrics(&s.canvas, &changed);
        EXPECT_EQ(changed, s.obj.GetRect()) << c.time;
        const uint32_t pixel = s.Pixel(c.x, s.obj.GetAnchorY());
        EXPECT_TRUE(NearColour(pixel, c.colour))
            << "at " << c.time << " x " << c.x << ": " << std::hex << pixel << " not " << c.colour;
    }
}

TEST(SingleRow, AnswersToLyricShowWithItsOwnMargins) {
    CLyricShowSingleRowObj obj;
    EXPECT_TRUE(obj.IsKindOf(L"LyricShow"));
    EXPECT_TRUE(obj.IsKindOf(L"LyricShowSingleRow"));
    EXPECT_EQ(obj.GetVertMargin(), 0);
    EXPECT_EQ(obj.GetAutoFitRowCount(), 1);
}

} // namespace
