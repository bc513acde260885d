#include "MPShared/display/lyric_show_vob_sub.h"

#include <gtest/gtest.h>

#include "display_scene.h"

namespace {

using namespace display_test;
using SubScene = StyleScene<CLyricShowVobSub>;

// A gap after the first line, the third overlapping the second, and a last line.
SubScene& WithSubtitles(SubScene& s) {
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"first", 1000, 3000}},
                {{L"second", 5000, 9000}},
                {{L"third", 8000, 10000}},
                {{L"last", 12000, 13000}}});
    return s;
}

class Subtitles : public ::testing::Test {
protected:
    // What a drawing at the time put on a green canvas, and what it reported; full paint when !tick.
    CRect DrawOnGreen(int32_t time, bool tick = true) {
        const CRect all(0, 0, s.obj.GetRect().Width(), s.obj.GetRect().Height());
        s.canvas.FillRect(&all, ColorAlpha(kBgColour), 0x103);
        s.doc.SetPlayTime(time);
        CRect changed = s.obj.GetRect();
        s.obj.DrawLyrics(&s.canvas, tick ? &changed : nullptr);
        return changed;
    }
    // Whether a line in the current-line look sits in the row whose top is y.
    bool LitAt(int32_t y) {
        return NearColour(s.Pixel(s.obj.GetRect().Width() / 2, y + s.obj.GetLineHeight() / 2), kHiColour);
    }
    bool AnyLit() {
        for (int32_t y = 0; y < s.obj.GetRect().Height(); ++y)
            if (NearColour(s.Pixel(s.obj.GetRect().Width() / 2, y), kHiColour))
                return true;
        return false;
    }
    int32_t Single() const { return s.obj.GetAnchorY() - s.obj.GetLineStep() / 2; }
    int32_t Upper() const { return s.obj.GetAnchorY() - s.obj.m_LineSpacing / 2 - s.obj.GetLineStep(); }
    int32_t Lower() const { return Upper() + s.obj.GetLineStep(); }

    SubScene s{400, 120};
};

TEST_F(Subtitles, OverlappingLinesShowAsTwoRowsTheEarlierOnTop) {
    WithSubtitles(s);
    DrawOnGreen(8500, false);
    EXPECT_TRUE(LitAt(Upper()));
    EXPECT_TRUE(LitAt(Lower()));
    // Alone, a line stands centred on the anchor.
    DrawOnGreen(6000, false);
    EXPECT_TRUE(LitAt(Single()));
    EXPECT_FALSE(LitAt(Lower()));
}

TEST_F(Subtitles, ALineThatStartsBeneathTheShownOneIsDrawnAtOnce) {
    WithSubtitles(s);
    DrawOnGreen(6000, false);
    EXPECT_TRUE(DrawOnGreen(7000).IsEmpty()); // drawn once, then left alone
    EXPECT_FALSE(DrawOnGreen(8000).IsEmpty());
    EXPECT_TRUE(LitAt(Upper()));
    EXPECT_TRUE(LitAt(Lower()));
    EXPECT_TRUE(DrawOnGreen(8200).IsEmpty());
}

TEST_F(Subtitles, AGapIsClearedOnceAndThenLeftAlone) {
    WithSubtitles(s);
    DrawOnGreen(2000, false);
    EXPECT_EQ(DrawOnGreen(4000), s.obj.GetRect());
    EXPECT_FALSE(AnyLit());
    EXPECT_TRUE(s.obj.IsCleared());
    EXPECT_TRUE(DrawOnGreen(4500).IsEmpty());
    // Seeking back into the line last shown draws it again.
    EXPECT_FALSE(DrawOnGreen(2000).IsEmpty());
    EXPECT_TRUE(LitAt(Single()));
}

TEST_F(Subtitles, ALastLineWhoseEndHasPassedIsNotDrawn) {
    WithSubtitles(s);
    DrawOnGreen(12500, false);
    EXPECT_TRUE(LitAt(Single()));
    DrawOnGreen(14000, false);
    EXPECT_FALSE(AnyLit());
}

TEST_F(Subtitles, KaraokeAndFadesRepaintEveryTick) {
    for (const auto& [drawOpt, karaoke] : {std::pair{LDO_NORMAL, true}, std::pair{LDO_FADEOUT, false}}) {
        SubScene scene{400, 120};
        WithSubtitles(scene);
        scene.obj.m_LyrDrawOpt = drawOpt;
        scene.obj.m_Karaoke = karaoke;
        scene.doc.SetPlayTime(6000);
        scene.obj.DrawLyrics(&scene.canvas, nullptr);
        scene.doc.SetPlayTime(6100);
        CRect changed;
        scene.obj.DrawLyrics(&scene.canvas, &changed);
        EXPECT_EQ(changed, scene.obj.GetRect()) << drawOpt;
    }
}

} // namespace
