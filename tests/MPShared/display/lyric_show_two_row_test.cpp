#include "MPShared/display/lyric_show_two_row.h"

#include <gtest/gtest.h>

#include "display_scene.h"

namespace {

using namespace display_test;
using TwoRowScene = StyleScene<CLyricShowTwoRowObj>;

// Six lines of 3 s each, back to back.
void SetSixLines(TwoRowScene& s) {
    s.SetLines({{{L"zero", 0, 3000}},
                {{L"one", 3000, 6000}},
                {{L"two", 6000, 9000}},
                {{L"three", 9000, 12000}},
                {{L"four", 12000, 15000}},
                {{L"five", 15000, 18000}}});
}

// The colour in the middle of a row, on a canvas that was green before the drawing.
uint32_t RowColour(TwoRowScene& s, int32_t rowTop) {
    return s.Pixel(s.obj.GetRect().Width() / 2, rowTop + s.obj.GetLineHeight() / 2);
}

void PaintOnGreen(TwoRowScene& s, int32_t time) {
    const CRect all(0, 0, s.obj.GetRect().Width(), s.obj.GetRect().Height());
    s.canvas.FillRect(&all, ColorAlpha(kBgColour), 0x103);
    s.doc.SetPlayTime(time);
    s.obj.DrawLyrics(&s.canvas, nullptr);
}

TEST(TwoRow, LinesAlternateRowsAndTheOtherRowSwapsAfterTheFirstThird) {
    TwoRowScene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    SetSixLines(s);
    const struct {
        int32_t time;
        int current, other;
    } cases[] = {
        {0, 0, 1},     // the first line shows the next one from its start
        {12500, 4, 3}, // first third of an even line: the one before
        {13000, 4, 5}, // from one third on: the one after
        {15500, 5, 4}, // an odd line takes the lower row
        {17000, 5, 4}, // the last line keeps the one before
    };
    const int32_t top = s.obj.TopRowY(), step = s.obj.GetLineStep();
    for (const auto& c : cases) {
        PaintOnGreen(s, c.time);
        EXPECT_EQ(s.obj.GetShownLine(), c.current) << c.time;
        EXPECT_EQ(s.obj.GetShownOther(), c.other) << c.time;
        const int32_t currentRow = c.current % 2 == 0 ? top : top + step;
        const int32_t otherRow = c.current % 2 == 0 ? top + step : top;
        EXPECT_TRUE(NearColour(RowColour(s, currentRow), kHiColour)) << c.time;
        EXPECT_TRUE(NearColour(RowColour(s, otherRow), kLowColour)) << c.time;
    }
}

TEST(TwoRow, ATickRepaintsOnlyWhatCanChange) {
    const CRect none;
    struct Case {
        int32_t drawOpt;
        bool karaoke;
        int32_t tickTime;
        int rows; // 0 nothing, 1 the current line's row, 2 both rows
    } cases[] = {
        {LDO_NORMAL, false, 12300, 0},  {LDO_NORMAL, false, 13100, 2}, {LDO_NORMAL, true, 12300, 1},
        {LDO_FADEOUT, false, 12300, 2}, {LDO_FADEIN, false, 12300, 2},
    };
    for (const Case& c : cases) {
        TwoRowScene s;
        s.obj.m_LyrDrawOpt = c.drawOpt;
        s.obj.m_Karaoke = c.karaoke;
        SetSixLines(s);
        PaintOnGreen(s, 12100);
        s.doc.SetPlayTime(c.tickTime);
        CRect changed;
        s.obj.DrawLyrics(&s.canvas, &changed);
        const CRect area = s.obj.GetTextArea();
        const int32_t top = s.obj.TopRowY(), step = s.obj.GetLineStep();
        const CRect expected = c.rows == 0   ? none
                               : c.rows == 1 ? CRect(area.left, top, area.right, top + step)
                                             : CRect(area.left, top, area.right, top + 2 * step);
        EXPECT_EQ(changed, expected) << c.drawOpt << " " << c.karaoke << " " << c.tickTime;
    }
}

TEST(TwoRow, RowsAreCentredWhenTheAnchorLeavesNoRoomAbove) {
    TwoRowScene s(400, 120);
    const int32_t step = s.obj.GetLineStep(), half = s.obj.m_LineSpacing / 2;
    s.obj.m_VertAlign = 0;
    s.obj.m_VertAlignOffset = 40;
    EXPECT_EQ(s.obj.TopRowY(), 40 + half - step);
    s.obj.m_VertAlignOffset = 10;
    EXPECT_EQ(s.obj.TopRowY(), 60 + half - step);
}

} // namespace
