/*
 * Draws the multi-row lyric display at set play times and checks which area it reports as changed
 * and where the current line lands. A null rectangle asks for a full paint; a passed one makes the
 * call a tick, which writes back the area it repainted. Apart from the static-line case, the
 * repaint checks paint first and tick afterwards, because the answer depends on what moved since
 * the last drawing.
 */
#include "display_scene.h"

#include <gtest/gtest.h>

namespace {

using namespace display_test;

// A full paint, then a tick at the given time; the tick's changed rectangle.
CRect TickAfterPaint(Scene& s, int32_t paintTime, int32_t tickTime) {
    s.doc.SetPlayTime(paintTime);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    s.doc.SetPlayTime(tickTime);
    CRect changed;
    s.obj.DrawLyrics(&s.canvas, &changed);
    return changed;
}

TEST(MultiRowChangedRect, NormalWithoutKaraokeRepaintsNothingWhileTheColumnStays) {
    Scene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"one", 0, 10000}}, {{L"zero", 12000, 12000}}});
    // Paused: the same time again.
    EXPECT_TRUE(TickAfterPaint(s, 5000, 5000).IsEmpty());
    // A line of no duration does not move.
    EXPECT_TRUE(TickAfterPaint(s, 13000, 14000).IsEmpty());
}

TEST(MultiRowChangedRect, KaraokeRepaintsTheCurrentLineOnly) {
    Scene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.obj.m_Karaoke = true;
    s.SetLines({{{L"one", 0, 10000}}, {{L"zero", 12000, 12000}}});
    // The line has no duration, so the column stands still and only the karaoke row is reported,
    // one line step high.
    const CRect changed = TickAfterPaint(s, 13000, 14000);
    const int32_t y = s.obj.GetDrawnY();
    EXPECT_EQ(changed,
              CRect(s.obj.GetTextArea().left, y, s.obj.GetTextArea().right, y + s.obj.GetLineStep()));
}

TEST(MultiRowChangedRect, AMovingColumnRepaintsTheWholeObject) {
    Scene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"one", 0, 10000}}, {{L"two", 10000, 20000}}});
    // From 2000 to 7000 the line passes half of its 10000 ms, so the column climbs half a step and
    // every row shifts.
    EXPECT_EQ(TickAfterPaint(s, 2000, 7000), s.obj.GetRect());
}

TEST(MultiRowChangedRect, StaticLinesNeverRepaintOnATick) {
    Scene s;
    s.doc.loaded = false;
    s.SetLines({{{L"Artist - Title", 0, 8000}}});
    // Starts non-empty, so the check passes only if the tick itself empties the rectangle.
    CRect changed(1, 1, 5, 5);
    s.obj.DrawLyrics(&s.canvas, &changed);
    EXPECT_TRUE(changed.IsEmpty());
}

TEST(MultiRow, TheCurrentLineRisesOneStepOverItsTime) {
    Scene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"one", 0, 10000}}, {{L"two", 20000, 30000}}});
    const int32_t anchor = s.obj.GetAnchorY(), step = s.obj.GetLineStep();
    // Between the lines the next one waits at the anchor, the finished one a step above it.
    const struct {
        // After 5000 of 10000 ms the line is half a step up; at 9999 it must already sit a whole
        // step up.
        int32_t time, line, y;
    } cases[] = {{0, 0, anchor}, {5000, 0, anchor - step / 2}, {9999, 0, anchor - step}, {15000, 1, anchor}};
    for (const auto& c : cases) {
        s.doc.SetPlayTime(c.time);
        s.obj.DrawLyrics(&s.canvas, nullptr);
        EXPECT_EQ(s.obj.GetDrawnLine(), c.line) << c.time;
        EXPECT_EQ(s.obj.GetDrawnY(), c.y) << c.time;
    }
}

TEST(MultiRow, AnswersToItsOwnKindOnly) {
    CLyricShowMultiRowObj obj;
    EXPECT_TRUE(obj.IsKindOf(L"LyricShowMultiRow"));
    EXPECT_TRUE(obj.IsKindOf(L"UIObject"));
    EXPECT_FALSE(obj.IsKindOf(L"LyricShow"));
}

} // namespace
