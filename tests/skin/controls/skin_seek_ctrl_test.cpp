/*
 * Drives a horizontal seek bar with mouse, wheel and draw calls and compares its positions, its
 * pixels and the events its window recorded. The static conversions between position and pixel
 * offset are checked first. The fixture then builds a control whose range equals its thumb travel,
 * so one position is one pixel there. Window events pile up as strings until Take() hands them
 * over and empties the list, so each comparison covers what happened since the previous Take(). An
 * added call that sends an event therefore changes the next expected list.
 */
#include "skin/controls/skin_seek_ctrl.h"

#include <gtest/gtest.h>

#include <climits>

#include "ctrl_test_support.h"

using namespace ctrl_test;

namespace {

using Events = std::vector<std::wstring>;

TEST(SkinSeekCtrlMaths, PositionsAndOffsetsRoundTheStatedWay) {
    struct Case {
        int32_t width, thumb;
        int64_t range;
        int32_t in, out;
    };
    // The thumb can travel width - thumb pixels, here 141 - 41 = 100, and the offset is position *
    // travel / range: 5 * 100 / 10 = 50.
    const Case toOffset[] = {
        {141, 41, 10, 5, 50},   // exact product, truncating division
        {141, 41, 10, -3, -30}, // toward zero
        {141, 41, 0, 100, 0},   // an empty range keeps the thumb at the start
    };
    for (const Case& c : toOffset)
        EXPECT_EQ(CSkinSeekCtrl::PositionToOffset(c.width, c.thumb, c.in, c.range), c.out) << c.in;
    // The way back is offset * range / travel, so 73 * 10 / 100 = 7.3, and it rounds to the
    // nearest position where the first table truncates. In the last case the travel is 0; the
    // result is position 0, not a division by zero.
    const Case toPosition[] = {
        {141, 41, 10, 73, 7},   // 7.3
        {141, 41, 10, 75, 8},   // 7.5: ties go to the even 8
        {141, 41, 10, 65, 6},   // 6.5: to the even 6
        {141, 41, 10, -75, -8}, // -7.5
        {41, 41, 10, 7, 0},     // a thumb as wide as the control
    };
    for (const Case& c : toPosition)
        EXPECT_EQ(CSkinSeekCtrl::OffsetToPosition(c.width, c.thumb, c.in, c.range), c.out) << c.in;
    // Results beyond 32 bits neither wrap nor trap.
    EXPECT_EQ(CSkinSeekCtrl::PositionToOffset(INT_MAX, 0, INT_MAX, 1), INT_MAX);
    // The range is 64-bit because INT_MAX - INT_MIN is UINT32_MAX, too much for an int32_t. With a
    // travel of 2 - 1 = 1 the quotient is far above INT_MAX and is held there.
    EXPECT_EQ(CSkinSeekCtrl::OffsetToPosition(2, 1, INT_MAX, int64_t{UINT32_MAX}), INT_MAX);
}

class SkinSeekCtrlTest : public ::testing::Test {
protected:
    // Left end red, played track green, thumb blue / pressed yellow / hover cyan, remaining track
    // magenta, right end white; every piece 4 pixels wide and 5 high.
    void SetUp() override {
        // Each entry reads left, right, top, bottom, colour, with right and bottom exclusive.
        // Columns select the piece of the bar; the second and third row of columns 8 to 11 hold
        // the other two thumb looks.
        ASSERT_TRUE(WriteBmp(fixture.Picture(L"seek.bmp"), 20, 15,
                             {{0, 4, 0, 5, 0xFF0000},
                              {4, 8, 0, 5, 0x00FF00},
                              {8, 12, 0, 5, 0x0000FF},
                              {8, 12, 5, 10, 0xFFFF00},
                              {8, 12, 10, 15, 0x00FFFF},
                              {12, 16, 0, 5, 0xFF00FF},
                              {16, 20, 0, 5, 0xFFFFFF}}));
        auto element = Element(L"SeekCtrl", {{L"SeekCtrlHeight", L"5"},
                                             {L"EndWidth", L"4"},
                                             {L"ThumbWidth", L"4"},
                                             {L"TrackWidthLeft", L"4"},
                                             {L"TrackWidthRight", L"4"},
                                             {L"Image", L"seek.bmp"},
                                             {L"ID", L"CMD_SEEK"}});
        seek = fixture.Make<CSkinSeekCtrl>(*element, CRect(10, 0, 54, 5)); // 44 wide: 40 for the thumb
        // A range of 0 to 40 over 40 pixels of travel makes position and offset the same number.
        // The 4 is the step of the wheel.
        seek->SetScrollInfo(0, 40, 0, 0, 4, false);
        // Commands are recorded with the numeric id, so the expected strings are built from the
        // control's own id.
        id = std::to_wstring(seek->GetId());
    }

    ControlFixture fixture;
    std::unique_ptr<CSkinSeekCtrl> seek;
    std::wstring id;
};

TEST_F(SkinSeekCtrlTest, DraggingFromTheTrackReportsBeginMovesAndEnd) {
    seek->SetScrollPos(20, false);
    // A press on the track centres the 4 pixel thumb on the mouse: 11 - 10 - 2 = -1, held at 0.
    // The position jumps from 20 to 0 at once, hence a scroll event already on the press.
    EXPECT_TRUE(seek->OnLButtonDown(MK_LBUTTON, 10 + 1, 2)); // the thumb's middle cannot get there: offset 0
    EXPECT_EQ(seek->GetThumbOffset(), 0);
    EXPECT_EQ(seek->GetPressedPart(), CSkinSeekCtrl::PartThumb);
    EXPECT_EQ(fixture.window.Take(), (Events{L"SeekCtrl 0", L"scroll 4 0"}));

    // The grab distance is taken after the jump: the mouse is 1 pixel into a thumb at offset 0. At
    // x = 31 the offset is 31 - 10 - 1 = 20; keeping the unreachable middle as the distance would
    // give 19.
    seek->OnMouseMove(MK_LBUTTON, 10 + 1 + 20, 2);
    EXPECT_EQ(seek->GetThumbOffset(), 20);
    EXPECT_EQ(seek->GetScrollPos(), 20);
    seek->OnMouseMove(MK_LBUTTON, 500, 2); // far right: the thumb stops at the end
    EXPECT_EQ(seek->GetScrollPos(), 40);
    seek->OnMouseMove(MK_LBUTTON, 501, 2); // nothing changed, nothing reported
    EXPECT_EQ(fixture.window.Take(), (Events{L"scroll 4 20", L"scroll 4 40"}));

    // The program's position does not move a dragged thumb.
    seek->SetScrollPos(3, true);
    // SetPos returns the position held before the call, here the dragged one, and during a drag it
    // leaves that position alone.
    EXPECT_EQ(seek->SetPos(3, true), 40);
    EXPECT_EQ(seek->GetScrollPos(), 40);

    seek->OnLButtonUp(0, 501, 2);
    // The release reports the final position again, then runs the command, and only then announces
    // the end of the drag. The removal test at the end of the file depends on that order.
    EXPECT_EQ(fixture.window.Take(), (Events{L"scroll 4 40", L"run " + id, L"SeekCtrl 1"}));
    EXPECT_EQ(seek->GetPressedPart(), CSkinSeekCtrl::PartNone);
    // With the drag over, the same call still returns the old 40 but now moves the thumb.
    EXPECT_EQ(seek->SetPos(3, false), 40);
    EXPECT_EQ(seek->GetThumbOffset(), 3);
}

TEST_F(SkinSeekCtrlTest, GrabbingTheThumbKeepsItsDistanceToTheMouse) {
    seek->SetScrollPos(10, false); // offset 10: the thumb covers 20 .. 23
    EXPECT_EQ(seek->PartAt(19, 2), CSkinSeekCtrl::PartTrackLeft);
    EXPECT_EQ(seek->PartAt(23, 2), CSkinSeekCtrl::PartThumb);
    EXPECT_EQ(seek->PartAt(24, 2), CSkinSeekCtrl::PartTrackRight);
    EXPECT_EQ(seek->PartAt(24, 5), CSkinSeekCtrl::PartNone);
    // The mouse is 22 - 20 = 2 pixels into the thumb. Nothing jumps on such a press, so there is
    // no scroll event; moving to 25 gives 25 - 10 - 2 = 13.
    seek->OnLButtonDown(MK_LBUTTON, 22, 2);
    EXPECT_EQ(fixture.window.Take(), (Events{L"SeekCtrl 0"}));
    seek->OnMouseMove(MK_LBUTTON, 25, 2);
    EXPECT_EQ(seek->GetThumbOffset(), 13);
}

TEST_F(SkinSeekCtrlTest, TheWheelStepsWithinTheRange) {
    seek->SetScrollPos(38, false);
    seek->OnMouseWheel(-120, MK_SHIFT, 0, 0); // modifiers: ignored
    seek->OnMouseWheel(-120, 0, 0, 0);        // down: +4, held at the maximum
    EXPECT_EQ(seek->GetScrollPos(), 40);
    EXPECT_EQ(seek->GetThumbOffset(), 40);
    seek->OnMouseWheel(-120, 0, 0, 0); // at the maximum: nothing at all
    EXPECT_EQ(fixture.window.Take(), (Events{L"scroll 0 40", L"run " + id}));
    // The number after "scroll" tells the direction: 0 for a step to a higher position, 1 for a
    // step to a lower one.
    seek->OnMouseWheel(120, 0, 0, 0);
    EXPECT_EQ(seek->GetScrollPos(), 36);
    EXPECT_EQ(fixture.window.Take(), (Events{L"scroll 1 36", L"run " + id}));
}

TEST_F(SkinSeekCtrlTest, ANotifySinkTakesTheScrollNotifications) {
    struct Sink : IScrollNotify {
        void OnVScroll(int code, int position, IScrollBar* bar) override {
            seen.push_back({code, position, bar});
        }
        void OnHScroll(int, int, IScrollBar*) override {}
        struct Seen {
            int code, position;
            IScrollBar* bar;
        };
        std::vector<Seen> seen;
    } sink;
    seek->SetNotify(&sink);
    // The size of the wheel delta does not scale the step: -1 moves by the full 4, just as -120
    // does.
    seek->OnMouseWheel(-1, 0, 0, 0);
    ASSERT_EQ(sink.seen.size(), 1u);
    EXPECT_EQ(sink.seen[0].position, 4);
    EXPECT_EQ(sink.seen[0].bar, static_cast<IScrollBar*>(seek.get()));
    // The sink replaces only the window's scroll event; the command still goes to the window.
    EXPECT_EQ(fixture.window.Take(), (Events{L"run " + id}));
}

TEST_F(SkinSeekCtrlTest, DrawsCapsTracksAndTheThumbLookOfTheMouse) {
    seek->SetScrollPos(20, false); // thumb at 30 .. 33
    auto canvas = Canvas(60, 5);
    seek->Draw(canvas.get());
    const struct {
        int x;
        Rgb colour;
    } expected[] = {{10, 0xFF0000}, {13, 0xFF0000}, {14, 0x00FF00}, {29, 0x00FF00},
                    {30, 0x0000FF}, {33, 0x0000FF}, {34, 0xFF00FF}, {49, 0xFF00FF},
                    {50, 0xFFFFFF}, {53, 0xFFFFFF}, {54, 0x000000}, {9, 0x000000}};
    for (const auto& e : expected)
        EXPECT_EQ(PixelAt(*canvas, e.x, 2), e.colour) << e.x;

    seek->OnMouseMove(0, 31, 2); // hover, holding the capture to see the mouse leave
    EXPECT_EQ(fixture.window.GetCaptureObject(), seek.get());
    seek->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 31, 2), 0x00FFFFu);
    // The hover look had the capture already. The press keeps the mouse over the thumb, and the
    // pressed look has to win over the hover look.
    seek->OnLButtonDown(MK_LBUTTON, 31, 2); // pressed with the mouse over it
    seek->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 31, 2), 0xFFFF00u);
    seek->OnLButtonUp(0, 31, 2);
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
    // The release gave up the capture, so this move hovers afresh, and the next one, below the
    // control at y = 20, must end the hover and let go again.
    seek->OnMouseMove(0, 31, 2);
    seek->OnMouseMove(0, 31, 20);
    EXPECT_EQ(seek->GetHoverPart(), CSkinSeekCtrl::PartNone);
    EXPECT_EQ(fixture.window.GetCaptureObject(), nullptr);
}

TEST_F(SkinSeekCtrlTest, HostileSizesDrawAndAnswerWithoutFault) {
    const wchar_t* const values[] = {L"0", L"-5", L"2147483647", L"-2147483648", L"junk"};
    // The loop expects nothing of the results: a round passes when each call returns. Attributes
    // not named in a round stay unset.
    for (const wchar_t* value : values) {
        for (const wchar_t* name : {L"ThumbWidth", L"EndWidth", L"TrackWidthLeft", L"SeekCtrlHeight"}) {
            SCOPED_TRACE(std::wstring(name) + L"=" + value);
            auto element = Element(L"SeekCtrl", {{name, value}, {L"Image", L"seek.bmp"}});
            auto hostile = fixture.Make<CSkinSeekCtrl>(*element, CRect(0, 0, 30, 5));
            // The widest possible range, 4294967295 positions, with steps of INT_MAX, so that
            // 32-bit sums or differences would overflow.
            hostile->SetScrollInfo(INT_MIN, INT_MAX, 0, INT_MAX, INT_MAX, false);
            auto canvas = Canvas(40, 5);
            hostile->Draw(canvas.get());
            hostile->OnLButtonDown(MK_LBUTTON, 5, 2);
            hostile->OnMouseMove(MK_LBUTTON, 25, 2);
            hostile->OnLButtonUp(0, 25, 2);
            hostile->OnMouseWheel(-1, 0, 0, 0);
            hostile->Draw(canvas.get());
        }
    }
    // No pictures at all: nothing drawn, values and notifications kept.
    auto bare = fixture.Make<CSkinSeekCtrl>(*Element(L"SeekCtrl", {}), CRect(0, 0, 30, 5));
    auto canvas = Canvas(40, 5);
    bare->Draw(canvas.get());
    EXPECT_EQ(PixelAt(*canvas, 1, 1), 0u);
    // Throws away the events of the loop above, so that the count below covers the one wheel step
    // only.
    fixture.window.Take();
    bare->OnMouseWheel(-1, 0, 0, 0);
    // Without SetScrollInfo the wheel moves by 1. The two events are the scroll and the command.
    EXPECT_EQ(bare->GetScrollPos(), 1);
    EXPECT_EQ(fixture.window.Take().size(), 2u);
}

TEST_F(SkinSeekCtrlTest, ACommandThatRemovesTheControlEndsItsWorkThere) {
    struct Probe : CSkinSeekCtrl {
        ~Probe() override {
            // The pointer is null until the test sets it, so a probe destroyed earlier writes
            // nowhere.
            if (deleted)
                *deleted = true;
        }
        bool* deleted = nullptr;
    };
    bool deleted = false;
    auto element = Element(L"SeekCtrl", {{L"ID", L"CMD_SEEK"}});
    Probe* probe = fixture.MakeInTree<Probe>(*element, CRect(0, 0, 141, 5));
    probe->deleted = &deleted;
    // The command handler removes the very control whose OnLButtonUp is still running.
    fixture.window.onCommand = [&](uint32_t) { fixture.window.RemoveUIObject(probe, true); };
    {
        // While this scope lives, the removed control is kept in memory, so OnLButtonUp can return
        // through a valid object. Deletion follows when the scope closes, which is why the flag is
        // read both inside and after the block.
        CSkinWnd::CDispatchScope dispatch(fixture.window);
        probe->OnLButtonDown(MK_LBUTTON, 120, 2);
        probe->OnLButtonUp(0, 120, 2);
        EXPECT_FALSE(deleted);
        // The drag's end is not reported for a control that has gone.
        EXPECT_EQ(fixture.window.Take(),
                  (Events{L"SeekCtrl 0", L"scroll 4 10", L"scroll 4 10", L"run " + id}));
    }
    EXPECT_TRUE(deleted);
}

} // namespace
