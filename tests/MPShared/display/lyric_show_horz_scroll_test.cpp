#include "MPShared/display/lyric_show_horz_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "display_scene.h"
#include "display_test_support.h"
#include "skin/controls/control_test_support.h"
#include "skin/skin_wnd.h"

namespace {

using namespace display_test;
using HorzScene = StyleScene<CLyricShowHorzScrollObj>;

// Block letters are 10 pixels wide and the font's glyphs 22 high, so a line's distance is its width
// and 11.
int32_t OffsetAt(HorzScene& s, int index, int32_t time) {
    s.doc.SetPlayTime(time);
    return s.obj.GetScrollOffset(&s.canvas, index);
}

TEST(HorzScroll, TheRowCoversEachLineInItsTimeAndCarriesItsSpeedOn) {
    HorzScene s;
    ASSERT_EQ(s.obj.GetLineHeight(), 22);
    s.SetLines({{{L"abcd", 0, 1000}},              // 51 pixels from rest: a = 1.02e-4, ends at 0.102
                {{L"ab", 1000, 1000}},             // no time: no acceleration, the speed passes on
                {{L"abcdefghijklmn", 1000, 3000}}, // 151 pixels from 0.102: slows to 0.049
                {{L"ab", 3000, 4000}}});
    const struct {
        int index;
        int32_t time, offset;
    } cases[] = {{0, 0, 0},
                 {0, 500, 12},
                 {0, 1000, 51},
                 {2, 1000, 0},
                 {2, 2000, 88},
                 {2, 3000, 151},
                 // Past its end a line stays at its distance.
                 {0, 1500, 51}};
    for (const auto& c : cases)
        EXPECT_EQ(OffsetAt(s, c.index, c.time), c.offset) << c.index << " at " << c.time;

    const auto& v = s.obj.GetStartSpeeds();
    const auto& a = s.obj.GetAccelerations();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], 0);
    EXPECT_NEAR(v[1], 0.102, 1e-9);
    EXPECT_EQ(a[1], 0);
    EXPECT_EQ(v[2], v[1]);
    EXPECT_NEAR(v[3], 0.049, 1e-9);
}

TEST(HorzScroll, ANarrowSlowLineAfterAFastOneBrakesToAStopAndWaitsThere) {
    HorzScene s;
    s.SetLines({{{L"abcdefghij", 0, 500}}, {{L"a", 500, 5500}}, {{L"ab", 5500, 6500}}});
    const int32_t distance = 21;
    int32_t last = 0;
    for (int32_t time = 500; time <= 5500; time += 5) {
        const int32_t offset = OffsetAt(s, 1, time);
        ASSERT_GE(offset, last) << "backwards at " << time;
        ASSERT_LE(offset, distance) << time;
        // Arriving at 0.444 pixels per ms, it stops within about 95 ms.
        if (time >= 600) {
            ASSERT_EQ(offset, distance) << time;
        }
        last = offset;
    }
    EXPECT_EQ(s.obj.GetStartSpeeds()[2], 0);
}

// The leftmost and rightmost x of a colour on a row; -1 when it is not there.
std::pair<int32_t, int32_t> Span(const HorzScene& s, int32_t y, uint32_t colour) {
    int32_t first = -1, last = -1;
    for (int32_t x = 0; x < s.obj.GetRect().right; ++x) {
        if (NearColour(s.Pixel(x, y), colour)) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

TEST(HorzScroll, TheCurrentLineStartsAtTheMiddleAndItsNeighboursStandHalfALineAway) {
    HorzScene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.SetLines({{{L"abcd", 0, 1000}}, {{L"ab", 1000, 2000}}, {{L"abc", 2000, 3000}}});
    const int32_t middle = 200, row = s.obj.GetAnchorY();
    for (int32_t time : {0, 1000, 1500, 1999}) {
        s.doc.SetPlayTime(time);
        s.canvas.FillRect(nullptr, ColorAlpha(kBgColour), 0x103);
        CRect changed = s.obj.GetRect();
        s.obj.DrawLyrics(&s.canvas, &changed);
        EXPECT_EQ(changed, s.obj.GetRect()) << time;

        const int index = time < 1000 ? 0 : 1;
        const int32_t x = middle - s.obj.GetScrollOffset(&s.canvas, index);
        const int32_t width = index == 0 ? 40 : 20;
        // Block glyphs are inked from one pixel right of their origin to their advance.
        EXPECT_EQ(Span(s, row, kHiColour), std::make_pair(x + 1, x + width)) << time;
        // Before the first line: the next one begins half a line after it. Then the earlier line
        // ends half a line before the current one, and the last line begins half a line after it.
        const auto others = Span(s, row, kLowColour);
        if (index == 0) {
            EXPECT_EQ(others.first, x + 40 + 11 + 1) << time;
        } else {
            EXPECT_EQ(others, std::make_pair(x - 11 - 40 + 1, x + 20 + 11 + 30)) << time;
        }
    }
}

// Over a picture on an opaque window the edges do not fade and the row runs on to the object's edges;
// where they fade it ends at the margins.
TEST(HorzScroll, OverAPictureTheRowRunsToTheEdgesElsewhereToTheMargins) {
    DisplayWorld world;
    const std::wstring folder = world.Folder() / L"pictures";
    CreateDirectoryW(folder.c_str(), nullptr);
    WriteBmp24(folder + L"\\grey.bmp", 40, 12, [](int, int) { return 0x808080u; });
    HorzScene s;
    s.obj.m_LyrDrawOpt = LDO_NORMAL;
    s.obj.m_XMargin = 20;
    // Starting at the middle, the line is wider than the half of the row right of it.
    s.SetLines({{{L"abcdefghijklmnopqrstuvwxyz", 0, 10000}}});
    s.obj.SetProperty(L"DarkenLyrBg", L"0");
    s.obj.SetProperty(L"BgPicFolder", folder.c_str());
    s.obj.SetProperty(L"UseBgImage", L"1");
    // Pictures are chosen once the object is laid out.
    s.obj.OnSize(s.obj.GetRect().Width(), s.obj.GetRect().Height());
    ASSERT_TRUE(s.obj.HasBackgroundPicture());
    const int32_t row = s.obj.GetAnchorY();
    CSkinWnd window;
    s.obj.SetSkinWnd(&window);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    const auto over = Span(s, row, kHiColour);
    EXPECT_GT(over.first, 195);
    EXPECT_EQ(over.second, 399);
    // Without a window the picture may show through: the edges fade to the colour.
    s.obj.SetSkinWnd(nullptr);
    s.obj.DrawLyrics(&s.canvas, nullptr);
    const auto faded = Span(s, row, kHiColour);
    EXPECT_EQ(faded.first, over.first);
    EXPECT_LT(faded.second, 380);
}

TEST(HorzScroll, ClosingOneOfTwoDisplaysKeepsTheFineClockForTheOther) {
    DisplayWorld world;
    auto modeCalls = [] {
        std::vector<intptr_t> modes;
        for (const auto& [command, mode] : FakeHost::s_calls)
            if (command == SVC_SET_POS_MODE)
                modes.push_back(mode);
        return modes;
    };
    auto first = std::make_unique<CLyricShowHorzScrollObj>();
    auto second = std::make_unique<CLyricShowHorzScrollObj>();
    EXPECT_FALSE(world.Player().GetClock().IsStopped());
    EXPECT_EQ(CLyricShowHorzScrollObj::GetFineClockUsers(), 2);

    first.reset();
    EXPECT_FALSE(world.Player().GetClock().IsStopped());
    EXPECT_EQ(modeCalls(), (std::vector<intptr_t>{2, 2}));

    second.reset();
    EXPECT_TRUE(world.Player().GetClock().IsStopped());
    EXPECT_EQ(modeCalls(), (std::vector<intptr_t>{2, 2, 1}));
    EXPECT_EQ(CLyricShowHorzScrollObj::GetFineClockUsers(), 0);
}

TEST(HorzScroll, AnswersToLyricShowAndFitsOneRow) {
    CLyricShowHorzScrollObj obj;
    EXPECT_TRUE(obj.IsKindOf(L"LyricShow"));
    EXPECT_TRUE(obj.IsKindOf(L"LyricShowHorzScroll"));
    EXPECT_FALSE(obj.IsKindOf(L"LyricShowMultiRow"));
    EXPECT_EQ(obj.GetAutoFitRowCount(), 1);
}

} // namespace
