/*
 * Runs a horizontal seek bar whose thumb is dragged, or jumps to a click on the track, and paints
 * it from a cut strip or from a simple two-row picture. The position is the master value and the
 * thumb offset is derived from it, except during a drag, when the offset comes from the mouse and
 * the position follows. Moves go to the sink or the window as scroll codes, while drag begin, drag
 * end and the command go to the window. Handlers may take the control out of the window's tree, so
 * IsInTree is asked between a callback and further work.
 */
#include "skin/controls/skin_seek_ctrl.h"

#include <cmath>
#include <limits>

#include "gfx/raw_graph.h"
#include "skin/controls/ctrl_util.h"
#include "skin/skin_container.h"
#include "skin/skin_values.h"

CSkinSeekCtrl::CSkinSeekCtrl() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_MOUSEWHEEL;
}

CSkinSeekCtrl::~CSkinSeekCtrl() = default;

bool CSkinSeekCtrl::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind);
}

bool CSkinSeekCtrlEventNotify::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, CSkinSeekCtrl::ClassName()) || SkinNameEqual(kind, CUIObject::ClassName());
}

// CUIObject has the first say, and unlike a handled name an unknown one returns false. The strip
// is cut as soon as Image arrives, so the widths and the height must be set before it.
bool CSkinSeekCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    struct IntAttribute {
        const wchar_t* name;
        int32_t CSkinSeekCtrl::*member;
    };
    static const IntAttribute kInts[] = {
        {L"SeekCtrlHeight", &CSkinSeekCtrl::m_seekHeight},
        {L"EndWidth", &CSkinSeekCtrl::m_endWidth},
        {L"ThumbWidth", &CSkinSeekCtrl::m_thumbWidth},
        {L"TrackWidthLeft", &CSkinSeekCtrl::m_trackLeftWidth},
        {L"TrackWidthRight", &CSkinSeekCtrl::m_trackRightWidth},
    };
    if (ApplyNamedRow(kInts, name, [&](const IntAttribute& row) { this->*row.member = ParseCoord(value); }))
        return true;
    if (SkinNameEqual(name, L"Image")) {
        m_imageFile = value;
        LoadStrip(value);
        return true;
    }
    if (SkinNameEqual(name, L"ImageSimple")) {
        m_simple.Load(GetWndResMgr(m_window), value);
        return true;
    }
    return false;
}

// The strip's pieces, from the widths known now.
void CSkinSeekCtrl::LoadStrip(const wchar_t* fileName) {
    const int64_t h = m_seekHeight, e = m_endWidth, t = m_thumbWidth, l = m_trackLeftWidth,
                  r = m_trackRightWidth;
    struct Cut {
        Piece piece;
        int64_t x, y, width;
    };
    // The pieces lie side by side and the three thumb states one height apart below each other.
    // With an end of 4, a thumb of 12 and tracks of 10, they start at 0, 4, 14, 26 and 36. The
    // sums are 64-bit and clamped when the view is set.
    const Cut cuts[] = {
        {LeftEnd, 0, 0, e},
        {PlayedTrack, e, 0, l},
        {ThumbNormal, e + l, 0, t},
        {ThumbPressed, e + l, h, t},
        {ThumbHover, e + l, 2 * h, t},
        {RemainingTrack, e + l + t, 0, r},
        {RightEnd, e + l + t + r, 0, e},
    };
    CSkinResMgr* resMgr = GetWndResMgr(m_window);
    for (const Cut& cut : cuts) {
        CSFImage& image = m_pieces[cut.piece];
        if (image.Load(resMgr, fileName))
            image.SetView(ClampToInt32(cut.x), ClampToInt32(cut.y), ClampToInt32(cut.width), m_seekHeight);
    }
}

int32_t CSkinSeekCtrl::PositionToOffset(int32_t trackWidth, int32_t thumbWidth, int32_t position,
                                        int64_t range) {
    if (range == 0)
        return 0;
    // Multiplies before dividing, so that small positions are not lost: track 212, thumb 12, range
    // 100 and position 25 give 200 * 25 / 100 = 50.
    return ClampToInt32((int64_t{trackWidth} - thumbWidth) * position / range);
}

int32_t CSkinSeekCtrl::OffsetToPosition(int32_t trackWidth, int32_t thumbWidth, int32_t offset,
                                        int64_t range) {
    // No travel is left when the thumb is as wide as the track, and the division below would be by
    // 0.
    if (trackWidth == thumbWidth)
        return 0;
    const double exact = static_cast<double>(range) * offset / (static_cast<double>(trackWidth) - thumbWidth);
    // Ties to even, whatever the rounding mode the host left behind.
    double rounded = std::floor(exact);
    // Floor plus a look at the fraction makes the result independent of the rounding mode. With a
    // travel of 200 and a range of 100, offset 5 gives 2.5 and so 2, while offset 7 gives 3.5 and
    // so 4.
    const double fraction = exact - rounded;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0))
        rounded += 1.0;
    // Both limits are checked before the cast, because converting a double that does not fit is
    // undefined.
    if (!(rounded >= std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

// Has to be called after a change of position, limits or width, or the thumb is drawn and hit at
// its old place.
void CSkinSeekCtrl::UpdateThumbOffset() {
    m_thumbOffset = PositionToOffset(Width(), m_thumbWidth, m_position, Range());
}

void CSkinSeekCtrl::OnSize(int32_t /*width*/, int32_t /*height*/) {
    UpdateThumbOffset();
}

// The page is ignored, so the position can reach the maximum itself. The minimum is applied last
// and wins if the two limits are crossed.
void CSkinSeekCtrl::SetScrollInfo(int min, int max, int /*page*/, int position, int lineStep, bool redraw) {
    m_min = min;
    m_max = max;
    m_step = lineStep;
    m_position = std::max(std::min(position, m_max), m_min);
    UpdateThumbOffset();
    if (redraw)
        Invalidate();
}

int CSkinSeekCtrl::SetPos(int position, bool redraw) {
    // During a drag the user's position stands: a call from the program changes nothing and gets
    // the current position back.
    if (m_pressedPart == PartThumb)
        return m_position;
    const int previous = m_position;
    const int32_t previousOffset = m_thumbOffset;
    m_position = std::max(std::min(position, m_max), m_min);
    UpdateThumbOffset();
    // Many positions can share one pixel, so frequent small updates repaint only when the thumb
    // really moves.
    if (redraw && m_thumbOffset != previousOffset)
        Invalidate();
    return previous;
}

bool CSkinSeekCtrl::HandleScroll(int /*code*/, int /*position*/) {
    return true;
}

// The thumb's left edge belongs to the thumb and its right edge to the track after it. Left and
// right are relative to the thumb's present offset.
int32_t CSkinSeekCtrl::PartAt(int32_t x, int32_t y) {
    if (!HitTest(x, y))
        return PartNone;
    const int64_t thumbLeft = int64_t{m_rect.left} + m_thumbOffset;
    if (x < thumbLeft)
        return PartTrackLeft;
    if (x < thumbLeft + m_thumbWidth)
        return PartThumb;
    return PartTrackRight;
}

// Climbs from the control to the root and asks each parent whether it still holds the object
// below. One broken link, or a chain that ends without meeting the root, means the control has
// been taken out.
bool CSkinSeekCtrl::IsInTree() const {
    if (!m_window || !m_parent)
        return true; // a free-standing control has no tree to leave
    const CSkinContainer* root = m_window->GetRootContainer();
    const CUIObject* object = this;
    for (CSkinContainer* parent = m_parent; parent; parent = parent->GetParent()) {
        if (!parent->IsChild(object))
            return false;
        if (parent == root)
            return true;
        object = parent;
    }
    return false;
}

// Reads the stored position, so callers must update it first. The vertical scroll callback is used
// although the thumb moves sideways.
void CSkinSeekCtrl::ScrollNotify(int code) {
    if (m_notify)
        m_notify->OnVScroll(code, m_position, this);
    else if (m_window)
        m_window->OnVScroll(code, m_position, this);
}

void CSkinSeekCtrl::WindowNotify(uint32_t code) {
    // The event is a temporary that ends with this call, so a receiver must not keep a pointer to
    // it.
    if (m_window)
        m_window->NotifyCtrlEvent(CSkinSeekCtrlEventNotify(m_id, this, code));
}

// The result tells the caller whether the control is still in the tree after the window's handler
// has run.
bool CSkinSeekCtrl::RunCommand() {
    if (m_window)
        m_window->OnSkinCommand(m_id);
    return IsInTree();
}

bool CSkinSeekCtrl::OnLButtonDown(uint32_t /*keys*/, int32_t x, int32_t y) {
    m_pressedPart = m_hoverPart = PartAt(x, y);
    if (m_pressedPart == PartNone)
        return true;
    if (m_window)
        m_window->SetCapture(this);
    const bool onTrack = m_pressedPart != PartThumb;
    if (onTrack) {
        // The thumb jumps so that its middle is under the mouse, and the drag starts at once.
        m_thumbOffset = std::max(
            0, std::min(ClampToInt32(int64_t{x} - m_rect.left - m_thumbWidth / 2), MaxThumbOffset()));
        m_position = OffsetToPosition(Width(), m_thumbWidth, m_thumbOffset, Range());
        // From here on a track click is an ordinary thumb drag for the move and release handlers.
        m_pressedPart = m_hoverPart = PartThumb;
    }
    // Taken after the jump, so it fits the new thumb place: 6 for the click at 100, 3 for the
    // click at 3.
    m_dragOffset = ClampToInt32(int64_t{x} - m_thumbOffset - m_rect.left);
    Invalidate();
    WindowNotify(CSkinSeekCtrlEventNotify::DragBegin);
    // A press on the thumb has moved nothing, so it sends no scroll. The tree is checked because
    // the drag-begin handler has already run.
    if (onTrack && IsInTree())
        ScrollNotify(SB_THUMBPOSITION);
    return true;
}

bool CSkinSeekCtrl::OnMouseMove(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (m_pressedPart == PartThumb) {
        const int32_t offset =
            std::max(0, std::min(ClampToInt32(int64_t{x} - m_dragOffset - m_rect.left), MaxThumbOffset()));
        const int32_t position = OffsetToPosition(Width(), m_thumbWidth, offset, Range());
        const bool offsetChanged = offset != m_thumbOffset;
        m_thumbOffset = offset;
        if (position != m_position) {
            // Stored before the notification, which sends this field.
            m_position = position;
            ScrollNotify(SB_THUMBPOSITION);
            // The scroll handler may have removed the control, and then there is nothing to
            // repaint.
            if (IsInTree())
                Invalidate();
        } else if (offsetChanged) {
            Invalidate();
        }
        return true;
    }
    const int32_t part = PartAt(x, y);
    if (m_window) {
        // Holding the capture while over the control shows when the mouse leaves it.
        const bool holding = m_window->GetCaptureObject() == this;
        if (part != PartNone && !holding)
            m_window->SetCapture(this);
        else if (part == PartNone && holding)
            m_window->ReleaseCapture(this);
    }
    if (part != m_hoverPart) {
        m_hoverPart = part;
        Invalidate();
    }
    return true;
}

// Ends a drag with a final scroll, then the command, then the drag-end event, stopping as soon as
// a handler has removed the control. The thumb stays marked as pressed during these calls, so a
// SetPos made from a handler has no effect.
bool CSkinSeekCtrl::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    if (m_pressedPart == PartThumb) {
        if (m_window)
            m_window->ReleaseCapture(this);
        ScrollNotify(SB_THUMBPOSITION);
        // The order of the two tests matters: the command is not sent once the scroll handler has
        // removed the control.
        if (!IsInTree() || !RunCommand()) {
            m_pressedPart = PartNone;
            return true;
        }
        WindowNotify(CSkinSeekCtrlEventNotify::DragEnd);
        if (!IsInTree()) {
            m_pressedPart = PartNone;
            return true;
        }
    }
    m_pressedPart = PartNone;
    Invalidate();
    return true;
}

void CSkinSeekCtrl::OnMouseWheel(int32_t delta, uint32_t keys, int32_t /*x*/, int32_t /*y*/) {
    if (keys != 0)
        return;
    // One step for each message, whatever the size of delta. The sum is 64-bit, so a large step
    // ends at the limit instead of wrapping.
    const int64_t moved = delta <= 0 ? std::min<int64_t>(int64_t{m_position} + m_step, m_max)
                                     : std::max<int64_t>(int64_t{m_position} - m_step, m_min);
    const int32_t position = ClampToInt32(moved);
    // At a limit neither the scroll nor the command is sent.
    if (position == m_position)
        return;
    m_position = position;
    UpdateThumbOffset();
    ScrollNotify(delta > 0 ? SB_LINEDOWN : SB_LINEUP);
    if (!IsInTree())
        return;
    // Repainting comes before the command, whose handler may remove the control and whose result
    // is not looked at here.
    Invalidate();
    RunCommand();
}

void CSkinSeekCtrl::Draw(CRawGraph* canvas) {
    const int64_t left = m_rect.left, top = m_rect.top, right = m_rect.right;
    const int32_t h = ClampToInt32(int64_t{m_rect.bottom} - m_rect.top);
    const int64_t thumbLeft = left + m_thumbOffset;
    const uint32_t flags = 0x203;
    auto at = [](int64_t v) { return ClampToInt32(v); };
    // The simple picture holds the played look in its upper row and the remaining look in the row
    // below. At width 200 and offset 50, the first 50 columns come from the upper row and the
    // other 150 from column 50 onward of the lower one. No thumb is drawn in this mode.
    if (m_simple.IsValid()) {
        m_simple.DrawPart(canvas, at(left), at(top), m_thumbOffset, m_seekHeight, 0, 0, flags);
        m_simple.DrawPart(canvas, at(thumbLeft), at(top), at(int64_t{Width()} - m_thumbOffset), m_seekHeight,
                          m_thumbOffset, m_seekHeight, flags);
        return;
    }
    const CSFImage& leftEnd = m_pieces[LeftEnd];
    if (!leftEnd.IsValid())
        return;
    if (leftEnd.Width() > 0)
        leftEnd.Draw(canvas, at(left), at(top), flags);
    // The played track begins behind the left cap; with the thumb still over the cap there is no
    // room for it.
    if (m_thumbOffset >= m_endWidth)
        m_pieces[PlayedTrack].TileHorz(canvas, at(left + m_endWidth), at(top),
                                       at(int64_t{m_thumbOffset} - m_endWidth), h, flags);
    Piece thumb = ThumbNormal;
    if (m_hoverPart == PartThumb)
        thumb = m_pressedPart == PartThumb ? ThumbPressed : ThumbHover;
    if (m_pieces[thumb].Width() > 0)
        m_pieces[thumb].Draw(canvas, at(thumbLeft), at(top), flags);
    // Running left edge of what is still unpainted; it moves to the cap's start if the remaining
    // track is drawn.
    int64_t a = thumbLeft + m_thumbWidth;
    const int64_t remaining = right - m_endWidth - a;
    if (remaining > 0) {
        m_pieces[RemainingTrack].TileHorz(canvas, at(a), at(top), at(remaining), h, flags);
        a = right - m_endWidth;
    }
    const CSFImage& rightEnd = m_pieces[RightEnd];
    const int64_t rest = right - a;
    if (rest > 0 && rightEnd.Width() > 0) {
        // The cap's last columns.
        const int32_t columns = at(std::min<int64_t>(rest, rightEnd.Width()));
        rightEnd.DrawPart(canvas, at(a), at(top), columns, rightEnd.Height(),
                          rightEnd.X() + rightEnd.Width() - columns, rightEnd.Y(), flags);
    }
}
