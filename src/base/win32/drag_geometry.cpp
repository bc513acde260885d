/*
 * Works out how a dragged window snaps to others, which windows hang together, and which edges a
 * resize takes and how far they move. Snapping builds up from SnapEdge, which compares two edges,
 * through SnapRectToRect to SnapRectToTargets, which merges the offsets of many rectangles. For
 * resizing, the picked edge flags go into ResizeCursorFor and StepResizeFrame. The functions keep
 * no state between calls and work purely on the rectangles and points passed in.
 */
#include "base/win32/drag_geometry.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

// Example with distance 10: edge 103 spanning 0..50 and target 100 spanning 55..100 are 3 apart,
// and the hull of 100 is within 50 + 45 + 10, so the result is -3. An edge offset of exactly 10
// does not snap, but a gap of exactly 10 between the spans still does. Edges already in line also
// give 0, which callers cannot tell from "no snap".
int SnapEdge(int a1, int a2, int e, int b1, int b2, int t, int distance) {
    if (std::abs(e - t) >= distance)
        return 0;
    // The hull of both spans is longer than both together by the gap between them.
    if (std::max(a2, b2) - std::min(a1, b1) > (a2 - a1) + (b2 - b1) + distance)
        return 0;
    return t - e;
}

int SnapVertEdgeToRect(int top, int bottom, int x, const RECT& target, int& out, int distance) {
    out = SnapEdge(top, bottom, x, target.top, target.bottom, target.left, distance);
    if (out == 0)
        out = SnapEdge(top, bottom, x, target.top, target.bottom, target.right, distance);
    return out;
}

int SnapHorzEdgeToRect(int left, int right, int y, const RECT& target, int& out, int distance) {
    out = SnapEdge(left, right, y, target.left, target.right, target.top, distance);
    if (out == 0)
        out = SnapEdge(left, right, y, target.left, target.right, target.bottom, distance);
    return out;
}

int SnapRectToRect(const RECT& moving, const RECT& target, int& dx, int& dy, int distance) {
    const RECT& m = moving;
    const RECT& t = target;
    // The first pair in range wins, not the nearest. With distance 10, a moving top of 107 against
    // a target top of 100 gives -7, even if the bottoms are only 2 apart.
    const int vertical[][2] = {{m.top, t.top}, {m.top, t.bottom}, {m.bottom, t.bottom}, {m.bottom, t.top}};
    dy = 0;
    for (const auto& [edge, to] : vertical) {
        if ((dy = SnapEdge(m.left, m.right, edge, t.left, t.right, to, distance)) != 0)
            break;
    }
    // The vertical offset found above is not applied to the spans used here, so both axes are
    // judged from the unmoved rectangle.
    const int horizontal[][2] = {{m.left, t.left}, {m.left, t.right}, {m.right, t.right}, {m.right, t.left}};
    dx = 0;
    for (const auto& [edge, to] : horizontal) {
        if ((dx = SnapEdge(m.top, m.bottom, edge, t.top, t.bottom, to, distance)) != 0)
            break;
    }
    return dx;
}

POINT SnapRectToTargets(const RECT& requested, std::span<const RECT> targets, const RECT& monitor,
                        int distance) {
    POINT found = {0, 0};
    // Fills only an axis that is still 0, so x may come from one target and y from another;
    // earlier targets take precedence.
    auto take = [&](const RECT& target) {
        int sx, sy;
        SnapRectToRect(requested, target, sx, sy, distance);
        if (found.x == 0)
            found.x = sx;
        if (found.y == 0)
            found.y = sy;
    };
    for (const RECT& target : targets) {
        if (found.x != 0 && found.y != 0)
            break;
        take(target);
    }
    if (found.x == 0 || found.y == 0)
        take(monitor);
    return found;
}

bool SpansTouch(int c1, int a1, int a2, int c2, int b1, int b2) {
    if (c1 != c2)
        return false;
    auto inside = [](int v, int lo, int hi) { return v >= lo && v <= hi; };
    // The first two tests find an end of b within a; the third is needed when a lies wholly inside
    // b and neither end of b does. Shared end points count, so 0..10 and 10..20 meet.
    return inside(b1, a1, a2) || inside(b2, a1, a2) || (a1 >= b1 && a2 <= b2);
}

bool AreRectsTouching(const RECT& a, const RECT& b) {
    // Right and bottom are exclusive, so neighbours share the same coordinate and plain equality
    // finds them. Rectangles that meet only at a corner count as touching; overlapping ones with
    // no edge on a common line do not.
    for (int ea : {a.top, a.bottom}) {
        for (int eb : {b.top, b.bottom}) {
            if (SpansTouch(ea, a.left, a.right, eb, b.left, b.right))
                return true;
        }
    }
    for (int ea : {a.left, a.right}) {
        for (int eb : {b.left, b.right}) {
            if (SpansTouch(ea, a.top, a.bottom, eb, b.top, b.bottom))
                return true;
        }
    }
    return false;
}

bool IsLinkedThroughChain(const RECT& self, const RECT& anchor, std::span<const RECT> candidates) {
    std::vector<RECT> chain = {anchor};
    std::vector<bool> taken(candidates.size(), false);
    // A breadth-first search from the anchor over a list that grows while it is walked. It uses an
    // index because push_back may move the elements and would invalidate iterators.
    for (size_t i = 0; i < chain.size(); ++i) {
        if (AreRectsTouching(self, chain[i]))
            return true;
        for (size_t c = 0; c < candidates.size(); ++c) {
            if (!taken[c] && AreRectsTouching(candidates[c], chain[i])) {
                // Each candidate joins once at most, which ends the search even when rectangles
                // touch in a circle.
                taken[c] = true;
                chain.push_back(candidates[c]);
            }
        }
    }
    return false;
}

namespace {

// Which of the two edges of one direction the cursor grabs, from the area's flags or the border band.
unsigned EdgeOfDirection(unsigned areaEdges, unsigned low, unsigned high, bool useBand, int pos, int lo,
                         int hi) {
    // The flags of a resize area take precedence over the band and apply even when useBand is
    // false.
    if (areaEdges & low)
        return low;
    if (areaEdges & high)
        return high;
    if (!useBand)
        return 0;
    if (pos < lo + kResizeBorder)
        return low;
    if (pos > hi - kResizeBorder)
        return high;
    return 0;
}

bool Inside(const RECT& frame, POINT p) {
    return p.x >= frame.left && p.x < frame.right && p.y >= frame.top && p.y < frame.bottom;
}

} // namespace

namespace {
// A press uses the top and bottom border band only when no side edge was taken (a corner of the border
// moves the side); hovering shows both edges.
unsigned ResizeEdgesAt(const RECT& frame, POINT cursor, unsigned areaEdges, bool fixedWidth, bool fixedHeight,
                       bool bandOnlyAlone) {
    if (!Inside(frame, cursor))
        return 0;
    unsigned edges = 0;
    if (!fixedWidth)
        edges |= EdgeOfDirection(areaEdges, kEdgeLeft, kEdgeRight, true, cursor.x, frame.left, frame.right);
    // The side edges must be settled before this call, since a press looks at whether edges is
    // still 0. At (2, 2) in a frame starting at (0, 0), a press gives left alone (2), while
    // hovering gives left and top (3). With a fixed width the press gives top.
    if (!fixedHeight)
        edges |= EdgeOfDirection(areaEdges, kEdgeTop, kEdgeBottom, !bandOnlyAlone || edges == 0, cursor.y,
                                 frame.top, frame.bottom);
    return edges;
}
} // namespace

unsigned PickResizeEdges(const RECT& frame, POINT cursor, unsigned areaEdges, bool fixedWidth,
                         bool fixedHeight) {
    return ResizeEdgesAt(frame, cursor, areaEdges, fixedWidth, fixedHeight, true);
}

unsigned HoverResizeEdges(const RECT& frame, POINT cursor, unsigned areaEdges, bool fixedWidth,
                          bool fixedHeight) {
    return ResizeEdgesAt(frame, cursor, areaEdges, fixedWidth, fixedHeight, false);
}

ResizeCursorKind ResizeCursorFor(unsigned edges) {
    const bool left = edges & kEdgeLeft, right = edges & kEdgeRight;
    const bool top = edges & kEdgeTop, bottom = edges & kEdgeBottom;
    // Corners are tested before single edges, or the tests for one side would claim them: left and
    // top (3) gives NWSE.
    if ((left && top) || (right && bottom))
        return kResizeCursorNWSE;
    if ((left && bottom) || (right && top))
        return kResizeCursorNESW;
    if (left || right)
        return kResizeCursorWE;
    if (top || bottom)
        return kResizeCursorNS;
    return kResizeCursorNone;
}

namespace {

// Moves one edge by step, cut so that the extent from `other` stays above the minimum or becomes it.
int StepEdge(LONG& edge, LONG other, int step, int minimum, bool lowEdge) {
    const int moved = edge + step;
    const int extent = lowEdge ? other - moved : moved - other;
    // Example: left edge 100, right edge 300, step 150, minimum 120. The width would be 50, so the
    // step becomes 300 - 120 - 100 = 80 and the edge stops at 180. A frame already below the
    // minimum is widened to it, whatever the step.
    if (extent <= minimum)
        step = (lowEdge ? other - minimum : other + minimum) - edge;
    edge += step;
    return step;
}

} // namespace

POINT StepResizeFrame(RECT& frame, unsigned edges, int dx, int dy, int minWidth, int minHeight) {
    POINT applied = {0, 0};
    // The opposite edge stays put, so a cut step changes the size without shifting the window. The
    // result can differ from dx and dy, so a caller tracking the cursor should go by the steps
    // returned.
    if (edges & kEdgeLeft)
        applied.x = StepEdge(frame.left, frame.right, dx, minWidth, true);
    if (edges & kEdgeTop)
        applied.y = StepEdge(frame.top, frame.bottom, dy, minHeight, true);
    if (edges & kEdgeRight)
        applied.x = StepEdge(frame.right, frame.left, dx, minWidth, false);
    if (edges & kEdgeBottom)
        applied.y = StepEdge(frame.bottom, frame.top, dy, minHeight, false);
    return applied;
}
