#pragma once

#include <windows.h>

#include <span>

// The geometry of moving and resizing windows by hand, apart from any window. Rectangles are screen
// rectangles with exclusive right and bottom edges, as GetWindowRect gives them.

// Edges closer than this snap together.
inline constexpr int kSnapDistance = 10;
// The outer band of a window that resizes it.
inline constexpr int kResizeBorder = 5;

// The offset t - e that moves an edge at e, spanning a1..a2 along the other axis, onto a target edge at
// t spanning b1..b2; 0 when the edges are `distance` or more apart, or the spans are more than
// `distance` apart.
int SnapEdge(int a1, int a2, int e, int b1, int b2, int t, int distance);
// A vertical edge at x, spanning top..bottom, onto the target's left edge, else its right edge. The
// result is stored in out and returned.
int SnapVertEdgeToRect(int top, int bottom, int x, const RECT& target, int& out, int distance);
// A horizontal edge at y, spanning left..right, onto the target's top edge, else its bottom edge.
int SnapHorzEdgeToRect(int left, int right, int y, const RECT& target, int& out, int distance);
// The first non-zero offset per axis that puts an edge of the moving rectangle onto an edge of the
// target: top to top, top to bottom, bottom to bottom, bottom to top, and likewise left and right.
// Returns dx.
int SnapRectToRect(const RECT& moving, const RECT& target, int& dx, int& dy, int distance);
// The snap adjustments of a requested rectangle: each axis takes the first non-zero offset of the
// targets in their order; an axis that none snapped tries the monitor last.
POINT SnapRectToTargets(const RECT& requested, std::span<const RECT> targets, const RECT& monitor,
                        int distance);

// True when both edges lie on one line (c1 = c2) and the closed spans a1..a2 and b1..b2 meet.
bool SpansTouch(int c1, int a1, int a2, int c2, int b1, int b2);
// True when a horizontal edge of one lies on the line of a horizontal edge of the other and their
// horizontal extents meet, or the same for vertical edges: adjacent and aligned edges both count.
bool AreRectsTouching(const RECT& a, const RECT& b);
// True when `self` touches the anchor, or a window that touches the anchor, and so on through the
// candidates: a chain of touching rectangles links it to the anchor.
bool IsLinkedThroughChain(const RECT& self, const RECT& anchor, std::span<const RECT> candidates);

// Edges of a window being resized; also the flags of a resize area.
enum ResizeEdge : unsigned {
    kEdgeTop = 1,
    kEdgeLeft = 2,
    kEdgeRight = 4,
    kEdgeBottom = 8,
};

// The edges that a press at `cursor` takes for a resize. A resize area under the cursor (its flags, else
// 0) names them; otherwise the border band does: the left or right band first, and the top or bottom
// band only when no edge was taken, so a corner of the band moves the side edge alone. Nothing outside
// the frame.
unsigned PickResizeEdges(const RECT& frame, POINT cursor, unsigned areaEdges, bool fixedWidth,
                         bool fixedHeight);
// The edges that the cursor shows over the window: as PickResizeEdges, but each direction by itself,
// so a corner of the band shows both.
unsigned HoverResizeEdges(const RECT& frame, POINT cursor, unsigned areaEdges, bool fixedWidth,
                          bool fixedHeight);

enum ResizeCursorKind {
    kResizeCursorNone, // leave the cursor as it is
    kResizeCursorNWSE,
    kResizeCursorNESW,
    kResizeCursorWE,
    kResizeCursorNS,
};
ResizeCursorKind ResizeCursorFor(unsigned edges);

// Moves the taken edges of the frame by dx (left, right) and dy (top, bottom), cutting a step that would
// bring the width or height to the minimum or below so that it becomes exactly the minimum. Returns the
// steps applied; an axis without a taken edge reports 0.
POINT StepResizeFrame(RECT& frame, unsigned edges, int dx, int dy, int minWidth, int minHeight);
