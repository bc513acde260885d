#include "base/win32/drag_geometry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// RECT from position and size, which reads better in tables than four edges.
RECT Box(int x, int y, int cx, int cy) {
    return {x, y, x + cx, y + cy};
}

TEST(SnapEdge, SnapsWithinTheDistanceAndWhileTheSpansAreNear) {
    struct Case {
        int a1, a2, e, b1, b2, t;
        int expected;
    } cases[] = {
        {0, 100, 109, 0, 100, 100, -9},                                   // 9 pixels away: flush
        {0, 100, 91, 0, 100, 100, 9},     {0, 100, 110, 0, 100, 100, 0},  // 10 pixels away: free
        {0, 100, 90, 0, 100, 100, 0},     {0, 100, 100, 0, 100, 100, 0},  // already flush
        {0, 100, 105, 110, 200, 100, -5},                                 // spans 10 apart still snap
        {0, 100, 105, 111, 200, 100, 0},                                  // 11 apart do not
        {150, 250, 105, 0, 140, 100, -5},                                 // the other way round
        {150, 250, 105, 0, 139, 100, 0},  {20, 30, 105, 0, 100, 100, -5}, // one span inside the other
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapEdge(c.a1, c.a2, c.e, c.b1, c.b2, c.t, kSnapDistance), c.expected)
            << c.a1 << ".." << c.a2 << " at " << c.e << " to " << c.b1 << ".." << c.b2 << " at " << c.t;
    }
}

TEST(SnapEdge, EdgeToRectTriesTheNearSideFirst) {
    const RECT target = Box(100, 100, 6, 50); // so narrow that both sides are in reach
    int out = 99;
    EXPECT_EQ(SnapVertEdgeToRect(110, 140, 103, target, out, kSnapDistance), -3);
    EXPECT_EQ(out, -3);
    EXPECT_EQ(SnapVertEdgeToRect(110, 140, 100, target, out, kSnapDistance), 6); // flush on left: right
    EXPECT_EQ(SnapVertEdgeToRect(300, 340, 103, target, out, kSnapDistance), 0); // far below
    EXPECT_EQ(out, 0);

    const RECT wide = Box(100, 100, 50, 6);
    EXPECT_EQ(SnapHorzEdgeToRect(110, 140, 97, wide, out, kSnapDistance), 3);
    EXPECT_EQ(SnapHorzEdgeToRect(110, 140, 100, wide, out, kSnapDistance), 6);
    EXPECT_EQ(SnapHorzEdgeToRect(300, 340, 97, wide, out, kSnapDistance), 0);
}

TEST(SnapRectToRect, TakesTheFirstEdgePairPerAxis) {
    struct Case {
        RECT moving, target;
        int dx, dy;
    } cases[] = {
        {Box(0, 3, 100, 100), Box(105, 0, 100, 100), 5, -3},     // beside it, tops aligned
        {Box(0, 108, 100, 50), Box(2, 0, 100, 100), 2, -8},      // below it, lefts aligned
        {Box(0, 4, 100, 100), Box(200, 0, 8, 100), 0, 0},        // too far to the side
        {Box(0, 4, 100, 100), Box(-500, 0, 100, 100), 0, 0},     // spans far apart
        {Box(4, 4, 100, 100), Box(0, 0, 300, 8), -4, -4},        // top to top before top to bottom
        {Box(0, 300, 100, 100), Box(96, 395, 100, 100), -4, -5}, // overlapping corners: both axes
    };
    for (const Case& c : cases) {
        int dx = 99, dy = 99;
        EXPECT_EQ(SnapRectToRect(c.moving, c.target, dx, dy, kSnapDistance), c.dx);
        EXPECT_EQ(dx, c.dx) << c.moving.left << "," << c.moving.top;
        EXPECT_EQ(dy, c.dy) << c.moving.left << "," << c.moving.top;
    }
}

TEST(SnapRectToTargets, EarlierTargetsWinAndTheMonitorFillsOnlyTheRest) {
    const RECT monitor = Box(0, 0, 1000, 800);
    const RECT requested = Box(203, 4, 100, 100);
    const RECT rightOf = {100, -100, 195, 300};  // dx -8 only (left to its right edge)
    const RECT leftOf = {200, -100, 300, 300};   // dx -3 only (left to left)
    const RECT above = Box(600, -200, 100, 210); // no span overlap: nothing
    const RECT beside = Box(305, 0, 100, 100);   // dx +2 (right to left), dy -4
    struct Case {
        std::vector<RECT> targets;
        POINT expected;
    } cases[] = {
        {{rightOf, leftOf}, {-8, -4}}, // first target's dx, the monitor's dy (top to 0)
        {{leftOf, rightOf}, {-3, -4}},
        {{above, beside}, {2, -4}},
        {{}, {0, -4}}, // the monitor's left edge is 203 away
    };
    for (const Case& c : cases) {
        const POINT got = SnapRectToTargets(requested, c.targets, monitor, kSnapDistance);
        EXPECT_EQ(got.x, c.expected.x) << c.targets.size();
        EXPECT_EQ(got.y, c.expected.y) << c.targets.size();
    }
    // An axis snapped by a target is not snapped again by the monitor.
    const RECT nearCorner = Box(5, 5, 100, 100);
    const RECT downLeft = Box(0, 108, 50, 50); // lefts 5 apart, bottom 3 from its top
    const POINT got = SnapRectToTargets(nearCorner, std::vector{downLeft}, monitor, kSnapDistance);
    EXPECT_EQ(got.x, -5);
    EXPECT_EQ(got.y, 3);
}

TEST(AreRectsTouching, AdjacentOrAlignedEdgesWithMeetingExtents) {
    const RECT a = Box(100, 100, 100, 100);
    struct Case {
        RECT b;
        bool touching;
    } cases[] = {
        {Box(200, 150, 50, 50), true},  // right beside
        {Box(120, 200, 20, 20), true},  // right below
        {Box(50, 0, 50, 100), true},    // left and above, at the corner only
        {Box(100, 300, 30, 30), false}, // aligned left edges, extents apart
        {Box(150, 100, 200, 80), true}, // equal top edges, overlapping
        {Box(201, 150, 50, 50), false}, // one pixel apart
        {Box(300, 100, 50, 50), false}, // equal tops, extents apart
        {Box(120, 120, 20, 20), false}, // inside, no common line
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AreRectsTouching(a, c.b), c.touching) << c.b.left << "," << c.b.top;
        EXPECT_EQ(AreRectsTouching(c.b, a), c.touching) << c.b.left << "," << c.b.top;
    }
}

TEST(SpansTouch, NeedsOneLineAndMeetingClosedSpans) {
    EXPECT_TRUE(SpansTouch(5, 0, 10, 5, 10, 20)); // ends meet
    EXPECT_TRUE(SpansTouch(5, 0, 10, 5, -5, 20)); // one inside the other
    EXPECT_TRUE(SpansTouch(5, 0, 10, 5, 2, 3));
    EXPECT_FALSE(SpansTouch(5, 0, 10, 5, 11, 20));
    EXPECT_FALSE(SpansTouch(5, 0, 10, 6, 0, 10));
}

TEST(IsLinkedThroughChain, FollowsTouchingCandidatesFromTheAnchor) {
    const RECT anchor = Box(0, 0, 100, 100);
    const RECT second = Box(100, 0, 100, 100); // right of the anchor
    const RECT third = Box(200, 0, 100, 100);  // right of the second
    const RECT self = Box(300, 20, 80, 80);    // right of the third
    const RECT stray = Box(700, 700, 10, 10);
    struct Case {
        RECT self;
        std::vector<RECT> candidates;
        bool linked;
    } cases[] = {
        {Box(100, 50, 10, 10), {}, true},                                       // touches the anchor itself
        {self, {second, third}, true},    {self, {third, stray, second}, true}, // order does not matter
        {self, {second}, false}, // the window in between is missing
        {self, {third}, false},           {self, {stray}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsLinkedThroughChain(c.self, anchor, c.candidates), c.linked) << c.candidates.size();
}

TEST(ResizeEdges, PressTakesTheAreaOrTheBandAndACornerMovesTheSideOnly) {
    const RECT frame = Box(100, 100, 200, 150); // right 300, bottom 250
    const unsigned L = kEdgeLeft, R = kEdgeRight, T = kEdgeTop, B = kEdgeBottom;
    struct Case {
        POINT cursor;
        unsigned area;
        bool fixedWidth, fixedHeight;
        unsigned press, hover;
    } cases[] = {
        {{104, 200}, 0, false, false, L, L},
        {{105, 200}, 0, false, false, 0, 0},
        {{296, 200}, 0, false, false, R, R},
        {{295, 200}, 0, false, false, 0, 0},
        {{200, 102}, 0, false, false, T, T},
        {{200, 249}, 0, false, false, B, B},
        {{298, 247}, 0, false, false, R, R | B}, // corner: the diagonal shows, the side moves
        {{102, 102}, 0, false, false, L, L | T},
        {{300, 200}, 0, false, false, 0, 0}, // outside (the right edge is exclusive)
        {{99, 200}, L, false, false, 0, 0},  // outside even with an area flag
        {{200, 200}, R | B, false, false, R | B, R | B},
        {{200, 200}, L | R, false, false, L, L},
        {{298, 200}, T, false, false, R | T, R | T}, // band for one direction, area for the other
        {{298, 200}, 0, true, false, 0, 0},
        {{298, 247}, 0, true, false, B, B},
        {{200, 200}, R | B, true, false, B, B},
        {{200, 200}, R | B, false, true, R, R},
        {{298, 247}, R | B, true, true, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PickResizeEdges(frame, c.cursor, c.area, c.fixedWidth, c.fixedHeight), c.press)
            << c.cursor.x << "," << c.cursor.y << " area " << c.area;
        EXPECT_EQ(HoverResizeEdges(frame, c.cursor, c.area, c.fixedWidth, c.fixedHeight), c.hover)
            << c.cursor.x << "," << c.cursor.y << " area " << c.area;
    }
}

TEST(ResizeEdges, CursorFollowsTheEdges) {
    const unsigned L = kEdgeLeft, R = kEdgeRight, T = kEdgeTop, B = kEdgeBottom;
    struct Case {
        unsigned edges;
        ResizeCursorKind cursor;
    } cases[] = {
        {L | T, kResizeCursorNWSE}, {R | B, kResizeCursorNWSE}, {L | B, kResizeCursorNESW},
        {R | T, kResizeCursorNESW}, {L, kResizeCursorWE},       {R, kResizeCursorWE},
        {T, kResizeCursorNS},       {B, kResizeCursorNS},       {0, kResizeCursorNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResizeCursorFor(c.edges), c.cursor) << c.edges;
}

TEST(StepResizeFrame, StopsAtExactlyTheMinimum) {
    const unsigned L = kEdgeLeft, R = kEdgeRight, T = kEdgeTop, B = kEdgeBottom;
    struct Case {
        unsigned edges;
        int dx, dy;
        RECT expected;
        POINT applied;
    } cases[] = {
        {R, -100, 7, {0, 0, 100, 200}, {-100, 0}}, // no vertical edge: dy is not applied
        {R, -160, 0, {0, 0, 50, 200}, {-150, 0}},  // would be 40 wide: cut at 50
        {R, -150, 0, {0, 0, 50, 200}, {-150, 0}},  {R, 40, 0, {0, 0, 240, 200}, {40, 0}},
        {L, 170, 0, {150, 0, 200, 200}, {150, 0}}, {L, -30, 0, {-30, 0, 200, 200}, {-30, 0}},
        {T, 0, 190, {0, 120, 200, 200}, {0, 120}}, // minimum height 80
        {B, 0, -300, {0, 0, 200, 80}, {0, -120}},  {L | T, 10, 10, {10, 10, 200, 200}, {10, 10}},
    };
    for (const Case& c : cases) {
        RECT frame = {0, 0, 200, 200};
        const POINT applied = StepResizeFrame(frame, c.edges, c.dx, c.dy, 50, 80);
        EXPECT_TRUE(EqualRect(&frame, &c.expected))
            << c.edges << " " << c.dx << "," << c.dy << ": " << frame.left << "," << frame.top << ","
            << frame.right << "," << frame.bottom;
        EXPECT_EQ(applied.x, c.applied.x) << c.edges << " " << c.dx;
        EXPECT_EQ(applied.y, c.applied.y) << c.edges << " " << c.dy;
    }
    // Once at the minimum, pushing further changes nothing.
    RECT frame = {0, 0, 50, 200};
    EXPECT_EQ(StepResizeFrame(frame, R, -5, 0, 50, 80).x, 0);
    EXPECT_EQ(frame.right, 50);
}

} // namespace
