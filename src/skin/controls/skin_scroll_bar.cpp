/*
 * Runs a scroll bar painted from one image strip, working in a single coordinate along the bar so
 * that the same code serves both directions. The mouse handlers turn a point into a part with
 * HitTestPart, remember the pressed and the hovered part, and change the position through MoveTo,
 * DragThumb or the timer. The position and the thumb's pixel offset are stored side by side, so a
 * change of range, size or thumb length has to be followed by a new offset. NotifyScroll hands out
 * the current position, which is why a move is stored before it is reported. Draw picks its
 * pictures from the hovered and pressed parts.
 */
#include "skin/controls/skin_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "gfx/blit_flags.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_resources.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr uint32_t kBlend = 0x203; // "alpha_blend"
// Sizes from the skin are held to this, so that no sum of them can overflow.
constexpr int32_t kMaxSize = 0xFFFF;

// Sums are formed in 64 bits and brought back through here, so an extreme range or coordinate ends
// at the int32 limit instead of wrapping.
int32_t Saturate(int64_t value) {
    return int32_t(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

int32_t Truncate(double value) {
    if (!(value == value)) // NaN
        return 0;
    // Converting a double outside the int32 range is undefined, so the value is clamped first. The
    // fraction is dropped toward zero: 3.9 gives 3 and -3.9 gives -3.
    return int32_t(std::clamp(std::trunc(value), double(INT32_MIN), double(INT32_MAX)));
}

// The attributes that name a size: the vertical bar's name, the horizontal bar's, the field.
struct SizeAttribute {
    const wchar_t* vertical;
    const wchar_t* horizontal;
    int32_t CSkinSrollBarBase::*field;
};

} // namespace

CSkinSrollBarBase::CSkinSrollBarBase(bool vertical) : m_vertical(vertical) {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON | UO_MSG_MOUSEWHEEL;
}

// The timers are registered with the window under this object's pointer, so they have to go before
// the object does.
CSkinSrollBarBase::~CSkinSrollBarBase() {
    StopTimers();
}

// Negative when the bar is too short for its buttons and thumb, so callers that need a valid upper
// bound must hold it at 0. With length 200, buttons of 17 and a thumb of 41 it is 125.
int32_t CSkinSrollBarBase::TravelLength() const {
    return Saturate(int64_t(Length()) - 2 * int64_t(m_buttonLength) - m_thumbLength);
}

int32_t CSkinSrollBarBase::LimitPos(int64_t position) const {
    position = std::min<int64_t>(position, m_maxPos);
    // The minimum is applied last, so it wins when the largest position lies below it.
    return Saturate(std::max<int64_t>(position, m_min));
}

// Takes 64 bits so that callers can add a step to the position without overflow. The false result
// at a limit is what keeps the buttons from notifying and ends a running repeat.
bool CSkinSrollBarBase::MoveTo(int64_t position) {
    const int32_t limited = LimitPos(position);
    if (limited == m_position)
        return false;
    m_position = limited;
    m_thumbOffset = PosToPixel(m_position);
    return true;
}

// A scalable thumb takes the share of the room between the buttons that the page has in the whole
// range. It must run before PosToPixel, because the travel depends on the thumb length.
void CSkinSrollBarBase::CalcThumbSize() {
    if (!m_scalableThumb) {
        m_thumbLength = m_fixedThumbLength;
        return;
    }
    const int64_t room = int64_t(Length()) - 2 * int64_t(m_buttonLength);
    const int64_t range = int64_t(m_maxPos) - m_min;
    const int64_t total = range + m_page;
    // With length 200, buttons of 17, minimum 0, largest position 90 and page 10, the room is 166
    // and the thumb 166 * 10 / 100 = 16. Without a positive range the thumb fills the room, which
    // also keeps the division away from 0.
    const int64_t length = (total != 0 && range > 0) ? room * m_page / total : room;
    // Six pixels are the two unscaled three-pixel ends of DrawThumb; a shorter thumb would give
    // its middle a negative length.
    m_thumbLength = Saturate(std::max<int64_t>(length, 6));
}

// Walks the bar from its start, each part ending just before the next begins. For a bar of 200
// starting at 0, with buttons of 17, a thumb of 41 and offset 50, the thumb covers 67 to 107 and
// the second button begins at 183.
int32_t CSkinSrollBarBase::HitTestPart(int32_t x, int32_t y) {
    if (!HitTest(x, y))
        return kPartNone;
    const int64_t p = Along(x, y);
    const int64_t afterButton = int64_t(Start()) + m_buttonLength;
    if (p < afterButton)
        return kPartFirstButton;
    if (p < afterButton + m_thumbOffset)
        return kPartTrackBefore;
    if (p < afterButton + m_thumbOffset + m_thumbLength)
        return kPartThumb;
    if (p < int64_t(End()) - m_buttonLength)
        return kPartTrackAfter;
    return kPartSecondButton;
}

void CSkinSrollBarBase::BeginThumbDrag(uint32_t /*keys*/, int32_t x, int32_t y) {
    if (m_window)
        m_window->SetCapture(this);
    // The distance from the thumb's leading edge to the pointer, kept for the whole drag so that
    // the thumb does not jump under the mouse. With the bar at 0, a button of 17 and offset 62, a
    // press at 90 stores 11.
    m_dragOffset = Saturate(int64_t(Along(x, y)) - m_buttonLength - m_thumbOffset - Start());
    Invalidate();
}

void CSkinSrollBarBase::DragThumb(uint32_t /*keys*/, int32_t x, int32_t y) {
    // Undoes the sum made in BeginThumbDrag: with 11 stored there, a pointer at 100 gives 100 - 11
    // - 17 = 72.
    const int64_t offset = int64_t(Along(x, y)) - m_dragOffset - Start() - m_buttonLength;
    // std::clamp needs its upper bound not to be below the lower one, and the travel can be
    // negative on a short bar.
    const int32_t newOffset = Saturate(std::clamp<int64_t>(offset, 0, std::max(0, TravelLength())));
    const bool offsetChanged = newOffset != m_thumbOffset;
    m_thumbOffset = newOffset;
    const int32_t position = LimitPos(PixelToPos(m_thumbOffset));
    // Several pixels can stand for one position, so the thumb may move on screen without a
    // notification. It stays at the pixel it was dragged to and is not snapped back to the offset
    // of the position.
    if (position != m_position) {
        m_position = position;
        NotifyScroll(SB_THUMBPOSITION);
        Invalidate();
    } else if (offsetChanged) {
        Invalidate();
    }
}

int32_t CSkinSrollBarBase::PosToPixel(int32_t position) {
    const int64_t range = int64_t(m_maxPos) - m_min;
    if (range == 0)
        return 0;
    // The product is formed in double and cut to int32 before the division. With minimum 0, travel
    // 125 and range 90, position 45 gives 5625 / 90 = 62.
    const int64_t product = Truncate(double(TravelLength()) * position);
    return Saturate(product / range);
}

int32_t CSkinSrollBarBase::PixelToPos(int32_t pixels) {
    const int32_t travel = TravelLength();
    if (travel == 0)
        return 0;
    // Travel 0 is turned away above because it is the divisor here. With travel 125 and range 90,
    // pixel 72 gives 51.84 and so position 51, while pixel 125 gives exactly 90.
    return Truncate(double(int64_t(m_maxPos) - m_min) * pixels / travel);
}

// Sets range and position without notifying. The limits must be stored before LimitPos reads them,
// and the thumb length before PosToPixel uses it.
void CSkinSrollBarBase::SetScrollInfo(int min, int max, int page, int position, int lineStep, bool redraw) {
    // The largest position is the one where the last page is in view: a maximum of 100 with a page
    // of 10 stops at 90. A page larger than the maximum gives 0.
    m_maxPos = Saturate(std::max<int64_t>(int64_t(max) - page, 0));
    m_lineStep = lineStep;
    m_min = min;
    m_page = page;
    m_position = LimitPos(position);
    CalcThumbSize();
    m_thumbOffset = PosToPixel(m_position);
    if (redraw)
        Invalidate();
}

void CSkinSrollBarBase::SetScrollPos(int position, bool redraw) {
    m_position = LimitPos(position);
    m_thumbOffset = PosToPixel(m_position);
    if (redraw)
        Invalidate();
}

// Unlike SetScrollInfo this does notify, but just when the position was not 0 already. The fields
// are cleared first, so the receiver reads the new state.
void CSkinSrollBarBase::Reset() {
    m_min = 0;
    m_maxPos = 0;
    m_page = 1;
    m_lineStep = 1;
    m_thumbOffset = 0;
    if (m_position != 0) {
        m_position = 0;
        NotifyScroll(SB_THUMBPOSITION);
    }
}

bool CSkinSrollBarBase::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    // The fields are protected, so a table of pointers to them has to stand inside a member
    // function.
    static const SizeAttribute kSizes[] = {
        {L"PushBtHeight", L"PushBtWidth", &CSkinSrollBarBase::m_buttonLength},
        {L"ThumbHeight", L"ThumbWidth", &CSkinSrollBarBase::m_fixedThumbLength},
        {L"TrackHeight", L"TrackWidth", &CSkinSrollBarBase::m_trackLength},
        {L"ScrollBarWidth", L"ScrollBarHeight", &CSkinSrollBarBase::m_barThickness},
    };
    for (const SizeAttribute& size : kSizes) {
        if (SkinNameEqual(name, m_vertical ? size.vertical : size.horizontal)) {
            // The upper limit keeps the sums and multiples in LoadImages far inside int32;
            // negative sizes become 0.
            this->*size.field = std::clamp(ParseSkinInt(value), 0, kMaxSize);
            // The live thumb length follows at once; a scalable thumb gets its own length at the
            // next CalcThumbSize.
            if (size.field == &CSkinSrollBarBase::m_fixedThumbLength)
                m_thumbLength = m_fixedThumbLength;
            return true;
        }
    }
    if (SkinNameEqual(name, L"ScalableThumb")) {
        m_scalableThumb = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"Image")) {
        m_imageFile = value;
        // The strip is cut with the sizes known at this moment, and a size set later does not cut
        // it again, so the sizes have to be set before the image.
        LoadImages();
    }
    return true;
}

// Loads the file once for each picture and then narrows each to its piece of the strip. Old
// pictures are destroyed first, so an empty name or an absent resource manager leaves none.
void CSkinSrollBarBase::LoadImages() {
    for (CSFImage& image : m_images)
        image.Destroy();
    CSkinResMgr* resources = GetControlResMgr(*this);
    if (m_imageFile.empty() || !resources)
        return;
    const int32_t w = m_barThickness, b = m_buttonLength, t = m_fixedThumbLength, k = m_trackLength;
    // Along the strip and across it: states side by side across, the pieces one after another along.
    struct Piece {
        int32_t along, alongLength, state;
    };
    Piece pieces[kImageCount];
    // Along the strip lie first button, thumb, track, second button: with the default sizes they
    // start at 0, 17, 58 and 114. The states follow StateImage: 0 normal, 1 pressed, 2 hovered,
    // each one bar thickness further across.
    for (int32_t state = 0; state < 3; ++state) {
        pieces[kImgFirstButton + state] = {0, b, state};
        pieces[kImgThumb + state] = {b, t, state};
        pieces[kImgSecondButton + state] = {b + t + k, b, state};
    }
    pieces[kImgTrack] = {b + t, k, 0};
    for (int32_t i = 0; i < kImageCount; ++i) {
        if (!m_images[i].Load(resources, m_imageFile.c_str()))
            return;
        const Piece& piece = pieces[i];
        if (m_vertical)
            m_images[i].SetView(piece.state * w, piece.along, w, piece.alongLength);
        else
            m_images[i].SetView(piece.along, piece.state * w, piece.alongLength, w);
    }
}

// First half of the repeat: one wait of kDelayMs, after which OnTimer swaps this timer for the
// faster one. Old timers are stopped first so that two never run together.
void CSkinSrollBarBase::StartDelayTimer() {
    StopTimers();
    if (m_window)
        m_delayTimer = m_window->RegisterTimer(this, kDelayMs);
    m_repeatTimer = 0;
}

void CSkinSrollBarBase::StopTimers() {
    if (m_window) {
        if (m_delayTimer)
            m_window->UnregisterTimer(this, m_delayTimer);
        if (m_repeatTimer)
            m_window->UnregisterTimer(this, m_repeatTimer);
    }
    // The ids are cleared even without a window, since 0 is how OnTimer and IsRepeating know that
    // no timer runs.
    m_delayTimer = 0;
    m_repeatTimer = 0;
}

void CSkinSrollBarBase::ReleaseCaptureIfHeld() {
    if (m_window && m_window->GetCaptureObject() == this)
        m_window->ReleaseCapture(this);
}

void CSkinSrollBarBase::SetHoverPart(int32_t part) {
    if (part == m_hoverPart)
        return;
    m_hoverPart = part;
    Invalidate();
}

bool CSkinSrollBarBase::OnLButtonDown(uint32_t keys, int32_t x, int32_t y) {
    const int32_t part = HitTestPart(x, y);
    // The pressed part stays fixed until release, while the hovered part follows the pointer; a
    // repeat needs the two to be equal.
    m_pressedPart = m_hoverPart = part;
    switch (part) {
    case kPartFirstButton:
    case kPartSecondButton: {
        if (m_window)
            m_window->SetCapture(this);
        const bool up = part == kPartFirstButton;
        // A button steps at once on the press. At the limit nothing moves, so neither a
        // notification nor a repeat follows.
        if (MoveTo(int64_t(m_position) + (up ? -int64_t(m_lineStep) : int64_t(m_lineStep)))) {
            NotifyScroll(up ? SB_LINEUP : SB_LINEDOWN);
            StartDelayTimer();
        }
        Invalidate();
        break;
    }
    case kPartTrackBefore:
    case kPartTrackAfter:
        if (m_window)
            m_window->SetCapture(this);
        // A press on the track does not move the thumb yet. The page step is made by OnTimer,
        // either at the first repeat tick or when OnLButtonUp calls it.
        StartDelayTimer();
        NotifyScroll(part == kPartTrackBefore ? SB_PAGEUP : SB_PAGEDOWN);
        Invalidate();
        break;
    case kPartThumb: BeginThumbDrag(keys, x, y); break;
    default: break;
    }
    return true;
}

// Handles both timers. The tick that ends the delay makes no step, so the first repeated one comes
// about 300 + 100 = 400 ms after the press.
void CSkinSrollBarBase::OnTimer(uint32_t timerId) {
    if (m_delayTimer != 0 && timerId == m_delayTimer) {
        if (m_window)
            m_window->UnregisterTimer(this, m_delayTimer);
        m_delayTimer = 0;
        m_repeatTimer = m_window ? m_window->RegisterTimer(this, kRepeatMs) : 0;
        return;
    }
    // With the pointer off the pressed part the tick is skipped but the timer keeps running, so
    // the repeat goes on when the pointer returns.
    if (timerId != m_repeatTimer || m_hoverPart != m_pressedPart)
        return;
    int64_t step;
    int32_t code;
    switch (m_pressedPart) {
    case kPartFirstButton: step = -int64_t(m_lineStep), code = SB_LINEUP; break;
    case kPartSecondButton: step = m_lineStep, code = SB_LINEDOWN; break;
    case kPartTrackBefore: step = -int64_t(m_page), code = SB_PAGEUP; break;
    case kPartTrackAfter: step = m_page, code = SB_PAGEDOWN; break;
    default: return;
    }
    if (!MoveTo(int64_t(m_position) + step)) {
        StopTimers();
        return;
    }
    if ((m_pressedPart == kPartTrackBefore || m_pressedPart == kPartTrackAfter) && m_window) {
        // The thumb may have come under the pointer.
        CPoint cursor;
        m_window->GetCursorClientPos(cursor);
        // The pointer may be at rest, so no mouse move would refresh the hovered part. Once it is
        // the thumb, the next tick fails the check above and paging stops there.
        m_hoverPart = HitTestPart(cursor.x, cursor.y);
    }
    NotifyScroll(code);
    Invalidate();
}

bool CSkinSrollBarBase::OnLButtonUp(uint32_t /*keys*/, int32_t x, int32_t y) {
    switch (m_pressedPart) {
    case kPartTrackBefore:
    case kPartTrackAfter:
        // The page step of a click, or the one the pointer still waits for.
        OnTimer(m_repeatTimer);
        [[fallthrough]];
    case kPartFirstButton:
    case kPartSecondButton:
        StopTimers();
        ReleaseCaptureIfHeld();
        break;
    case kPartThumb: ReleaseCaptureIfHeld(); break;
    default: break;
    }
    m_pressedPart = kPartNone;
    // Hit-tested afresh because the thumb may have moved and the pointer may have left the bar
    // during the press.
    m_hoverPart = HitTestPart(x, y);
    Invalidate();
    return true;
}

// Three cases: a thumb drag, another part held down, and plain hovering. While a button or the
// track is held, just the hovered part changes, which pauses or resumes the repeat.
bool CSkinSrollBarBase::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    if (m_pressedPart == kPartThumb) {
        DragThumb(keys, x, y);
    } else if (m_pressedPart != kPartNone) {
        SetHoverPart(HitTestPart(x, y));
    } else {
        const int32_t part = HitTestPart(x, y);
        if (m_window) {
            // Holding the capture while hovering is how leaving the bar is seen.
            if (m_window->GetCaptureObject() != this)
                m_window->SetCapture(this);
            else if (part == kPartNone)
                m_window->ReleaseCapture(this);
        }
        SetHoverPart(part);
    }
    return true;
}

void CSkinSrollBarBase::OnMouseWheel(int32_t delta, uint32_t keys, int32_t /*x*/, int32_t /*y*/) {
    if (keys != 0)
        return;
    // Three line steps for each full notch of WHEEL_DELTA (120), upward for a positive delta: 240
    // with a line step of 1 moves by -6. The division drops part notches, so a delta of 60 moves
    // nothing.
    if (MoveTo(int64_t(m_position) - int64_t(delta / WHEEL_DELTA) * m_lineStep * 3))
        NotifyScroll(SB_THUMBPOSITION);
    Invalidate();
}

void CSkinSrollBarBase::OnSize(int32_t width, int32_t height) {
    CUIObject::OnSize(width, height);
    // Length before offset, because PosToPixel works with the travel that the thumb leaves.
    CalcThumbSize();
    m_thumbOffset = PosToPixel(m_position);
}

const CSFImage& CSkinSrollBarBase::StateImage(int32_t firstImage, int32_t part) const {
    // A pressed part looks pressed only while the pointer is on it and turns normal when the
    // pointer slides off. A drag leaves the hovered part alone, so the dragged thumb keeps its
    // pressed picture.
    if (m_hoverPart == part)
        return m_images[firstImage + (m_pressedPart == part ? 1 : 2)];
    return m_images[firstImage];
}

void CSkinSrollBarBase::DrawAt(CRawGraph* canvas, const CSFImage& image, int32_t along) const {
    if (m_vertical)
        image.Draw(canvas, m_rect.left, along, kBlend);
    else
        image.Draw(canvas, along, m_rect.top, kBlend);
}

void CSkinSrollBarBase::TileTrack(CRawGraph* canvas, int32_t along, int32_t length) const {
    // There is nothing to tile when the thumb touches a button, and on a short bar the length can
    // be negative.
    if (length <= 0)
        return;
    const CSFImage& track = m_images[kImgTrack];
    if (m_vertical)
        track.TileVert(canvas, m_rect.left, along, m_rect.Width(), length, kBlend);
    else
        track.TileHorz(canvas, along, m_rect.top, length, m_rect.Height(), kBlend);
}

void CSkinSrollBarBase::DrawThumb(CRawGraph* canvas, int32_t along) const {
    const CSFImage& thumb = StateImage(kImgThumb, kPartThumb);
    if (!m_scalableThumb) {
        DrawAt(canvas, thumb, along);
        return;
    }
    // Three-pixel ends unscaled, the middle stretched over the rest.
    constexpr int32_t kEnd = 3;
    // A thumb of 41 is drawn as 3 + 35 + 3. At the minimum length of 6 the middle is empty.
    const int32_t t = m_thumbLength;
    const int32_t x = thumb.X(), y = thumb.Y(), w = thumb.Width(), h = thumb.Height();
    if (m_vertical) {
        const int32_t left = m_rect.left;
        thumb.DrawPart(canvas, left, along, w, kEnd, x, y, kBlend);
        thumb.StretchDrawPart(canvas, left, along + kEnd, w, t - 2 * kEnd, x, y + kEnd, w, h - 2 * kEnd,
                              kBlend);
        thumb.DrawPart(canvas, left, along + t - kEnd, w, kEnd, x, y + h - kEnd, kBlend);
    } else {
        const int32_t top = m_rect.top;
        thumb.DrawPart(canvas, along, top, kEnd, h, x, y, kBlend);
        thumb.StretchDrawPart(canvas, along + kEnd, top, t - 2 * kEnd, h, x + kEnd, y, w - 2 * kEnd, h,
                              kBlend);
        thumb.DrawPart(canvas, along + t - kEnd, top, kEnd, h, x + w - kEnd, y, kBlend);
    }
}

void CSkinSrollBarBase::Draw(CRawGraph* canvas) {
    if (m_imageFile.empty() || !canvas)
        return;
    const int32_t afterButton = Start() + m_buttonLength;
    const int32_t thumbStart = afterButton + m_thumbOffset;
    const int32_t thumbEnd = thumbStart + m_thumbLength;
    const int32_t secondButton = End() - m_buttonLength;
    DrawAt(canvas, StateImage(kImgFirstButton, kPartFirstButton), Start());
    TileTrack(canvas, afterButton, m_thumbOffset);
    DrawThumb(canvas, thumbStart);
    TileTrack(canvas, thumbEnd, secondButton - thumbEnd);
    // On a bar too short for all its parts the second button moves behind the thumb instead of
    // covering it. With length 60, buttons of 17, a thumb of 41 and offset 0, it is drawn at 58
    // and not at 43.
    DrawAt(canvas, StateImage(kImgSecondButton, kPartSecondButton), std::max(secondButton, thumbEnd));
}

// A sink replaces the window as receiver; the two are not both told.
void CSkinVScrollBar::NotifyScroll(int32_t code) {
    if (m_notify)
        m_notify->OnVScroll(code, GetScrollPos(), this);
    else if (m_window)
        m_window->OnVScroll(code, GetScrollPos(), this);
}

// Answers to its own class name and to whatever CUIObject accepts; a null kind goes straight to
// CUIObject.
bool CSkinVScrollBar::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}

void CSkinHScrollBar::NotifyScroll(int32_t code) {
    if (m_notify)
        m_notify->OnHScroll(code, GetScrollPos(), this);
    else if (m_window)
        m_window->OnHScroll(code, GetScrollPos(), this);
}

bool CSkinHScrollBar::IsKindOf(const wchar_t* kind) const {
    return (kind && SkinNameEqual(kind, ClassName())) || CUIObject::IsKindOf(kind);
}
