/*
 * Checks scroll bars of both axes: which part a point meets, how presses, drags and the wheel
 * change the position, and what is drawn and reported. The first fixture runs the same tests for a
 * vertical and a horizontal bar, with helpers that turn a distance along the bar into a point. Its
 * bar starts without a window, so held-button repeats are tested in a later fixture that supplies
 * one for timers and mouse capture. Reports go to the sink, or to the window when no sink is set.
 */
#include "skin/controls/skin_scroll_bar.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "skin/controls/control_test_support.h"
#include "skin/skin_env.h"

namespace {

// A bar 200 pixels long with the default sizes: 17-pixel buttons and a 41-pixel thumb, so the thumb
// travels 125 pixels; range 0 ... 90 (maximum 100, page 10).
class ScrollBarTest : public ::testing::TestWithParam<bool> {
protected:
    ScrollBarTest() {
        if (GetParam())
            bar = std::make_unique<CSkinVScrollBar>();
        else
            bar = std::make_unique<CSkinHScrollBar>();
        Layout(200);
        bar->SetNotify(&sink);
        bar->SetScrollInfo(0, 100, 10, 45, 1, false);
    }

    void Layout(int length) {
        const CRect rect = GetParam() ? CRect(0, 0, 15, length) : CRect(0, 0, length, 15);
        bar->SetRect(rect);
        bar->OnSize(rect.Width(), rect.Height());
    }
    // A point at that distance along the bar, in its middle across.
    int X(int along) const { return GetParam() ? 7 : along; }
    int Y(int along) const { return GetParam() ? along : 7; }
    ScrollEvent Event(int code, int position) const { return {code, position, GetParam()}; }

    std::unique_ptr<CSkinSrollBarBase> bar;
    CRecordingScrollSink sink;
};

TEST_P(ScrollBarTest, PartsAlongTheBar) {
    // Position 45 puts the thumb 62 pixels after the first button: 125 * 45 / 90.
    ASSERT_EQ(bar->GetThumbOffset(), 62);
    // Length 200 splits into button 0 ... 16, track 17 ... 78, thumb 79 ... 119, track 120 ... 182
    // and button 183 ... 199. The pairs probe both sides of each border; part 0 means off the bar.
    const struct {
        int along;
        int part;
    } cases[] = {{0, 1},   {16, 1},  {17, 2},  {78, 2},  {79, 5},  {119, 5},
                 {120, 4}, {182, 4}, {183, 3}, {199, 3}, {200, 0}, {-1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(bar->HitTestPart(X(c.along), Y(c.along)), c.part) << "at " << c.along;
    EXPECT_EQ(bar->HitTestPart(GetParam() ? 15 : 50, GetParam() ? 50 : 15), 0) << "beside the bar";
}

TEST_P(ScrollBarTest, ButtonsStepOneLineAndStopAtTheEnds) {
    // Code 0 is a line back and code 1 a line on: 45 goes to 44 and returns to 45.
    bar->OnLButtonDown(0, X(5), Y(5));
    bar->OnLButtonUp(0, X(5), Y(5));
    bar->OnLButtonDown(0, X(190), Y(190));
    bar->OnLButtonUp(0, X(190), Y(190));
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{Event(0, 44), Event(1, 45)}));
    EXPECT_EQ(sink.lastBar, bar.get());

    sink.events.clear();
    bar->SetScrollPos(0, false);
    bar->OnLButtonDown(0, X(5), Y(5));
    bar->OnLButtonUp(0, X(5), Y(5));
    bar->SetScrollPos(90, false);
    bar->OnLButtonDown(0, X(190), Y(190));
    bar->OnLButtonUp(0, X(190), Y(190));
    EXPECT_TRUE(sink.events.empty()) << "nothing to report at the ends";
}

TEST_P(ScrollBarTest, ATrackClickReportsAtThePressAndPagesAtTheRelease) {
    // 150 lies on the track after the thumb. The press reports the unchanged 45; the page of 10 is
    // added at the release, giving 55. The click at 30, before the thumb, does the same backwards
    // with code 2.
    bar->OnLButtonDown(0, X(150), Y(150));
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{Event(3, 45)}));
    EXPECT_EQ(bar->GetScrollPos(), 45);
    bar->OnLButtonUp(0, X(150), Y(150));
    bar->OnLButtonDown(0, X(30), Y(30));
    bar->OnLButtonUp(0, X(30), Y(30));
    EXPECT_EQ(sink.events,
              (std::vector<ScrollEvent>{Event(3, 45), Event(3, 55), Event(2, 55), Event(2, 45)}));
}

TEST_P(ScrollBarTest, ReleasingOffThePressedTrackMakesNoPageStep) {
    bar->OnLButtonDown(0, X(150), Y(150));
    bar->OnMouseMove(0, X(100), Y(100)); // onto the thumb
    bar->OnLButtonUp(0, X(100), Y(100));
    EXPECT_EQ(bar->GetScrollPos(), 45);
    EXPECT_EQ(bar->GetPressedPart(), 0);
}

TEST_P(ScrollBarTest, DraggingTheThumbReportsPositions) {
    // 5 pixels into the thumb, then 23 pixels on: offset 85, position 90 * 85 / 125 = 61.2.
    bar->OnLButtonDown(0, X(84), Y(84));
    bar->OnMouseMove(0, X(107), Y(107));
    EXPECT_EQ(bar->GetThumbOffset(), 85);
    EXPECT_EQ(bar->GetScrollPos(), 61);
    bar->OnMouseMove(0, X(108), Y(108)); // 61.9: only the thumb moves
    EXPECT_EQ(bar->GetThumbOffset(), 86);
    // Far-off points are limited to the travel of 0 ... 125, which gives positions 90 and 0. The
    // move that kept position 61 sent no event, so four moves give three events, and the release
    // adds none.
    bar->OnMouseMove(0, X(5000), Y(5000));
    EXPECT_EQ(bar->GetThumbOffset(), 125);
    bar->OnMouseMove(0, X(-5000), Y(-5000));
    bar->OnLButtonUp(0, X(0), Y(0));
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{Event(4, 61), Event(4, 90), Event(4, 0)}));
    EXPECT_EQ(bar->GetThumbOffset(), 0);
}

TEST_P(ScrollBarTest, TheWheelMovesThreeLinesANotchWithoutKeys) {
    // From 45, one notch goes three lines up to 42, then two notches go down to 48. The calls with
    // a key or button held are ignored, and 300 lines down stop at 90. The wheel reports code 4,
    // the same as a drag.
    bar->OnMouseWheel(120, 0, 0, 0);
    bar->OnMouseWheel(-240, 0, 0, 0);
    bar->OnMouseWheel(120, MK_CONTROL, 0, 0);
    bar->OnMouseWheel(120, MK_LBUTTON, 0, 0);
    bar->OnMouseWheel(-120 * 100, 0, 0, 0);
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{Event(4, 42), Event(4, 48), Event(4, 90)}));
}

TEST_P(ScrollBarTest, ResetReportsOnlyAMove) {
    // The first Reset moves 45 to 0 and leaves nothing to scroll; the second finds no move to make
    // and stays silent.
    bar->Reset();
    EXPECT_EQ(sink.events, (std::vector<ScrollEvent>{Event(4, 0)}));
    EXPECT_FALSE(bar->IsScrollable());
    bar->Reset();
    EXPECT_EQ(sink.events.size(), 1u);
}

TEST_P(ScrollBarTest, WithoutASinkTheWindowHearsOfMoves) {
    CRecordingSkinWnd window;
    bar->SetSkinWnd(&window);
    bar->SetNotify(nullptr);
    bar->OnMouseWheel(120, 0, 0, 0);
    EXPECT_EQ(window.scrolls, (std::vector<ScrollEvent>{Event(4, 42)}));
    // window is local and is destroyed before the fixture's bar, so the bar has to let go of it
    // first.
    bar->SetSkinWnd(nullptr);
}

TEST_P(ScrollBarTest, ScalableThumbFollowsThePage) {
    bar->SetProperty(L"ScalableThumb", L"1");
    // The buttons leave 166 pixels, and 166 * 10 / 100 is cut to 16. With 10000 the share would be
    // 0, so the lower limit of 6 applies, and a maximum below the page fills the whole track.
    const struct {
        int max;
        int thumb;
    } cases[] = {{100, 16}, {10000, 6}, {5, 166}};
    for (const auto& c : cases) {
        bar->SetScrollInfo(0, c.max, 10, 0, 1, false);
        EXPECT_EQ(bar->GetThumbLength(), c.thumb) << "maximum " << c.max;
    }
    bar->SetProperty(L"ScalableThumb", L"yes");
    bar->SetScrollInfo(0, 100, 10, 0, 1, false);
    EXPECT_EQ(bar->GetThumbLength(), 41);
}

TEST_P(ScrollBarTest, SizesComeFromTheAxisNames) {
    const bool vertical = GetParam();
    // Attribute names match whatever their case. The size along the bar is the height for a
    // vertical bar and the width for a horizontal one.
    EXPECT_TRUE(bar->SetProperty(vertical ? L"pushbtheight" : L"PUSHBTWIDTH", L"20"));
    EXPECT_TRUE(bar->SetProperty(vertical ? L"ThumbHeight" : L"ThumbWidth", L"30"));
    EXPECT_TRUE(bar->SetProperty(vertical ? L"PushBtWidth" : L"PushBtHeight", L"99"))
        << "other axis: ignored";
    EXPECT_TRUE(bar->SetProperty(L"NoSuchAttribute", L"1")) << "every name counts as handled";
    Layout(200);
    EXPECT_EQ(bar->GetThumbLength(), 30);
    EXPECT_EQ(bar->HitTestPart(X(19), Y(19)), 1);
    EXPECT_EQ(bar->HitTestPart(X(20), Y(20)), 2);
}

TEST_P(ScrollBarTest, RangesAreLimited) {
    // The largest position is max - page, but not below 0: 5 - 10 gives 0. A position below min is
    // raised to it, as 5 becomes 10. The last two rows take the values to the int limits, where a
    // plain max - page would overflow.
    const struct {
        int min, max, page, position;
        int expectPosition, expectMaxPos;
    } cases[] = {
        {0, 100, 10, 95, 90, 90},
        {0, 5, 10, 3, 0, 0},
        {10, 100, 10, 5, 10, 90},
        {0, INT_MAX, INT_MIN, INT_MAX, INT_MAX, INT_MAX},
        {INT_MIN, INT_MIN, INT_MAX, INT_MIN, INT_MIN, 0},
    };
    for (const auto& c : cases) {
        bar->SetScrollInfo(c.min, c.max, c.page, c.position, 1, false);
        EXPECT_EQ(bar->GetScrollPos(), c.expectPosition) << c.min << ", " << c.max;
        EXPECT_EQ(bar->GetMaxPos(), c.expectMaxPos) << c.min << ", " << c.max;
        bar->OnMouseWheel(-120, 0, 0, 0);
        bar->OnLButtonDown(0, X(100), Y(100));
        bar->OnMouseMove(0, X(150), Y(150));
        bar->OnLButtonUp(0, X(150), Y(150));
        EXPECT_GE(bar->GetThumbOffset(), 0);
    }
}

TEST_P(ScrollBarTest, HostileSizesAreSurvived) {
    for (const wchar_t* value : {L"-5", L"99999999999", L"0", L"x"}) {
        bar->SetProperty(GetParam() ? L"PushBtHeight" : L"PushBtWidth", value);
        bar->SetProperty(GetParam() ? L"ThumbHeight" : L"ThumbWidth", value);
        bar->SetProperty(L"ScalableThumb", L"TRUE");
        // At lengths 0 and 3 there may be no travel left for the thumb, so a position cannot
        // simply be worked out by dividing by it. The result must still lie in 0 ... 90.
        for (int length : {0, 3, 200}) {
            Layout(length);
            bar->SetScrollInfo(0, 100, 10, 50, 7, false);
            bar->OnLButtonDown(0, X(length / 2), Y(length / 2));
            bar->OnMouseMove(0, X(length), Y(length));
            bar->OnLButtonUp(0, X(length), Y(length));
            EXPECT_GE(bar->GetScrollPos(), 0);
            EXPECT_LE(bar->GetScrollPos(), 90);
        }
    }
}

// Runs each TEST_P of this fixture twice, with false for the horizontal and true for the vertical
// bar, and adds that word to the test's name.
INSTANTIATE_TEST_SUITE_P(BothAxes, ScrollBarTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Vertical" : "Horizontal"; });

// The strip of a vertical bar 4 pixels thick: columns normal, pressed, hover; rows the up button (5),
// the thumb (6), the track (3) and the down button (5). Each piece and state has its own colour.
uint32_t StripColour(int x, int y) {
    // The factor runs from 1 to 12, so no piece has the colour of the blank canvas, and with three
    // equal channels their order does not matter. Example: x 8, y 6 is state 2 of piece 1, which
    // gives 6 and so 0x606060.
    const int state = x / 4;
    const int piece = y < 5 ? 0 : y < 11 ? 1 : y < 14 ? 2 : 3;
    return uint32_t(0x101010 * (piece * 3 + state + 1));
}

TEST(SkinScrollBarDrawing, PiecesAndStatesComeFromTheStrip) {
    ControlFixture fixture;
    WriteBmp24(fixture.folder / L"strip.bmp", 12, 19, StripColour);
    CSkinVScrollBar bar;
    fixture.Place(bar, CRect(0, 0, 4, 40));
    for (auto [name, value] : {std::pair{L"ScrollBarWidth", L"4"},
                               {L"PushBtHeight", L"5"},
                               {L"ThumbHeight", L"6"},
                               {L"TrackHeight", L"3"},
                               {L"Image", L"strip.bmp"}})
        bar.SetProperty(name, value);
    bar.OnSize(4, 40);
    ASSERT_EQ(fixture.factory.GetResMgr()->GetCachedCount(), 1u);
    bar.SetScrollInfo(0, 100, 10, 45, 1, false); // thumb 12 pixels after the up button

    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(4, 40, 32));
    auto along = [&](int y) { return PixelAt(canvas, 1, y); };
    bar.Draw(&canvas);
    // Travel is 40 - 2 * 5 - 6 = 24, and 24 * 45 / 90 = 12, so the thumb covers y 17 ... 22 and
    // the track shows on both sides of it.
    EXPECT_EQ(along(0), StripColour(0, 0)) << "up button";
    EXPECT_EQ(along(5), StripColour(0, 11)) << "track before the thumb";
    EXPECT_EQ(along(16), StripColour(0, 12));
    EXPECT_EQ(along(17), StripColour(0, 5)) << "thumb";
    EXPECT_EQ(along(22), StripColour(0, 10));
    EXPECT_EQ(along(23), StripColour(0, 11)) << "track after the thumb";
    EXPECT_EQ(along(34), StripColour(0, 11));
    EXPECT_EQ(along(35), StripColour(0, 14)) << "down button";

    bar.OnMouseMove(0, 1, 18);
    bar.Draw(&canvas);
    EXPECT_EQ(along(18), StripColour(8, 6)) << "hovered thumb";
    // The pointer jumps to the up button without a move in between, so the press itself has to end
    // the thumb's hover.
    bar.OnLButtonDown(0, 1, 2);
    bar.Draw(&canvas);
    EXPECT_EQ(along(2), StripColour(4, 2)) << "pressed up button";
    EXPECT_EQ(along(18), StripColour(0, 6)) << "thumb back to normal";
    bar.OnLButtonUp(0, 1, 2);
}

TEST(SkinScrollBarDrawing, WithoutAPictureNothingIsDrawnButTheBarWorks) {
    ControlFixture fixture;
    CSkinVScrollBar bar;
    fixture.Place(bar, CRect(0, 0, 15, 200));
    bar.SetProperty(L"Image", L"missing.bmp");
    bar.SetScrollInfo(0, 100, 10, 45, 1, false);
    CRawGraph canvas;
    ASSERT_TRUE(canvas.Create(15, 200, 32));
    bar.Draw(&canvas);
    for (int y = 0; y < 200; y += 7)
        EXPECT_EQ(PixelAt(canvas, 7, y), 0u);
    // No sink was set, so the window gets the report.
    bar.OnMouseWheel(120, 0, 0, 0);
    EXPECT_EQ(fixture.window.scrolls, (std::vector<ScrollEvent>{{4, 42, true}}));
}

} // namespace

namespace {

// Timers of a fresh window count from 121: the delay timer of a press, then the repeat timer.
constexpr uint32_t kDelayTimer = 121;
constexpr uint32_t kRepeatTimer = 122;

class ScrollBarRepeatTest : public ::testing::Test {
protected:
    ScrollBarRepeatTest() {
        fixture.Place(bar, CRect(0, 0, 15, 200));
        bar.SetNotify(&sink);
        bar.SetScrollInfo(0, 100, 10, 45, 1, false);
    }
    std::vector<int> Positions() const {
        std::vector<int> positions;
        for (const ScrollEvent& e : sink.events)
            positions.push_back(e.position);
        return positions;
    }

    ControlFixture fixture;
    CSkinVScrollBar bar;
    CRecordingScrollSink sink;
};

TEST_F(ScrollBarRepeatTest, AHeldButtonRepeatsAfterTheDelayWhileThePointerStaysOnIt) {
    bar.OnLButtonDown(0, 7, 190);
    EXPECT_EQ(fixture.window.GetCaptureObject(), &bar);
    EXPECT_EQ(fixture.window.GetTimerCount(), 1u);
    bar.OnTimer(kDelayTimer); // the delay ends without a step
    // The count stays 1 because the repeat timer takes the place of the delay timer. The two id
    // constants hold only in this order, delay first.
    EXPECT_EQ(fixture.window.GetTimerCount(), 1u);
    bar.OnTimer(kRepeatTimer);
    bar.OnTimer(kRepeatTimer);
    bar.OnMouseMove(0, 7, 150); // off the button: the repeat pauses
    // This tick arrives off the button and adds no step, but the timer goes on; that is why the
    // next tick on the button yields 49.
    bar.OnTimer(kRepeatTimer);
    bar.OnMouseMove(0, 7, 195);
    bar.OnTimer(kRepeatTimer);
    bar.OnLButtonUp(0, 7, 195);
    EXPECT_EQ(Positions(), (std::vector<int>{46, 47, 48, 49}));
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
}

TEST_F(ScrollBarRepeatTest, RepeatingStopsAtTheEnd) {
    // From 88 only two steps remain. The repeat ends itself at 90, before the release, and the
    // later ticks of the loop change nothing.
    bar.SetScrollPos(88, false);
    bar.OnLButtonDown(0, 7, 190);
    bar.OnTimer(kDelayTimer);
    for (int i = 0; i < 5; ++i)
        bar.OnTimer(kRepeatTimer);
    EXPECT_EQ(Positions(), (std::vector<int>{89, 90}));
    EXPECT_FALSE(bar.IsRepeating());
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
    bar.OnLButtonUp(0, 7, 190);
}

TEST_F(ScrollBarRepeatTest, TrackPagingStopsWhenTheThumbReachesThePointer) {
    CFakeSkinEnv env;
    // No mouse move is sent in this test, so the pointer's place is given through the fake
    // environment's cursor, kept at the pressed point.
    env.cursor = {7, 150};
    CSkinEnvScope scope(env);
    bar.OnLButtonDown(0, 7, 150);
    bar.OnTimer(kDelayTimer);
    // Thumb at 17 + 125 * position / 90: 93 at 55, 107 at 65, 121 at 75, which covers 150.
    for (int i = 0; i < 4; ++i)
        bar.OnTimer(kRepeatTimer);
    // The first event is the press with 45 unchanged. Three ticks page on to 75, where the thumb
    // spans 121 ... 161; the fourth tick changes nothing, and the release over the thumb adds no
    // page.
    EXPECT_EQ(bar.GetHoverPart(), CSkinSrollBarBase::kPartThumb);
    bar.OnLButtonUp(0, 7, 150);
    EXPECT_EQ(Positions(), (std::vector<int>{45, 55, 65, 75}));
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
}

TEST_F(ScrollBarRepeatTest, HoveringHoldsTheCaptureUntilThePointerLeaves) {
    bar.OnMouseMove(0, 7, 100);
    EXPECT_EQ(fixture.window.GetCaptureObject(), &bar);
    EXPECT_EQ(bar.GetHoverPart(), CSkinSrollBarBase::kPartThumb);
    // x 30 is beside the 15-pixel bar. The capture is what lets a bar hear of a move outside
    // itself, and so end its hover.
    bar.OnMouseMove(0, 30, 100);
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
    EXPECT_EQ(bar.GetHoverPart(), 0);
}

TEST_F(ScrollBarRepeatTest, ADestroyedBarLeavesNoTimers) {
    {
        // The block ends the bar's life with the button still down. A timer left running could
        // later call a destroyed object.
        CSkinVScrollBar pressed;
        fixture.Place(pressed, CRect(0, 0, 15, 200));
        pressed.SetScrollInfo(0, 100, 10, 45, 1, false);
        pressed.OnLButtonDown(0, 7, 150);
        EXPECT_EQ(fixture.window.GetTimerCount(), 1u);
    }
    EXPECT_EQ(fixture.window.GetTimerCount(), 0u);
}

} // namespace
