/*
 * Builds a button's statuses from skin attributes and runs its mouse, fade and auto-repeat
 * behaviour. The mouse handlers set the pressed and hover flags and ask for a repaint, and Draw
 * turns those flags into an image through ChooseImage. Mouse capture is taken on entering the
 * hover or pressed state and carried over from hover to pressed, so one release ends it. The fade
 * and the auto-repeat both arrive in OnTimer, where a running fade comes first.
 */
#include "skin/controls/skin_nstatus_button.h"

#include "gfx/raw_graph.h"
#include "gfx/rect.h"
#include "skin/controls/control_support.h"
#include "skin/skin_env.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

// Ties the two attribute suffixes of an image, file and rectangle, to its slot in a status record.
struct ImageSuffix {
    const wchar_t* image;
    const wchar_t* rect;
    CSkinNStatusButton::ImageKind kind;
};

// SetProperty walks this table, so a new image kind needs a row here as well as an enumerator
// before kImageKinds.
const ImageSuffix kImageSuffixes[] = {
    {L"Image", L"ImageRect", CSkinNStatusButton::kImageNormal},
    {L"ImageSel", L"ImageSelRect", CSkinNStatusButton::kImagePressed},
    {L"ImageFocus", L"ImageFocusRect", CSkinNStatusButton::kImageHover},
    {L"ImageDisabled", L"ImageDisabledRect", CSkinNStatusButton::kImageDisabled},
};

constexpr uint32_t kLeftButton = 0x1; // MK_LBUTTON

} // namespace

CSkinNStatusButton::CSkinNStatusButton() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON;
}

CSkinNStatusButton::~CSkinNStatusButton() = default;

bool CSkinNStatusButton::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

CSkinNStatusButton::Status* CSkinNStatusButton::GetStatusRecord(int32_t status) const {
    if (status < 0 || status >= GetStatusCount())
        return nullptr;
    // The vector owns the record and the caller only borrows it. Growing the list leaves the
    // pointer good, since each record is its own allocation; shrinking may delete it.
    return m_statuses[static_cast<size_t>(status)].get();
}

const CSFImage* CSkinNStatusButton::GetImage(int32_t status, ImageKind kind) const {
    const Status* record = GetStatusRecord(status);
    // The kind indexes the array unchecked, so kImageKinds, the count, must not be passed.
    if (!record || !record->images[kind].IsValid())
        return nullptr;
    return &record->images[kind];
}

// Changes the status without a fade or a command; those belong to clicks.
void CSkinNStatusButton::SetStatus(int32_t status) {
    if (status == m_curStatus || !GetStatusRecord(status))
        return;
    m_curStatus = status;
    Invalidate();
}

void CSkinNStatusButton::SetStatusCount(int32_t count) {
    if (count < 0)
        count = 0;
    // Growth goes through push_back because resize would add null pointers, and SetProperty
    // dereferences the entries.
    while (GetStatusCount() < count)
        m_statuses.push_back(std::make_unique<Status>());
    // Only ever shrinks here. The current status may then lie past the end until Draw resets it.
    m_statuses.resize(static_cast<size_t>(count));
}

bool CSkinNStatusButton::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    // The value is assigned to a std::wstring below, which must not be given null.
    if (!value)
        value = L"";

    int32_t status = 0;
    const wchar_t* suffix = nullptr;
    if (ParseStatusAttr(name, status, suffix)) {
        // Records are made on demand, so statuses may come in any order: an attribute for status 2
        // on an empty button creates 0, 1 and 2.
        if (status >= GetStatusCount())
            SetStatusCount(status + 1);
        Status& record = *m_statuses[static_cast<size_t>(status)];
        for (const ImageSuffix& row : kImageSuffixes) {
            if (SkinNameEqual(suffix, row.image)) {
                record.files[row.kind] = value;
                LoadObjectImage(*this, record.images[row.kind], value);
                if (row.kind == kImageHover && status == m_curStatus)
                    m_hasHoverImage = true;
                return true;
            }
            if (SkinNameEqual(suffix, row.rect)) {
                SetImageRectAttr(record.images[row.kind], name, value);
                return true;
            }
        }
        if (SkinNameEqual(suffix, L"IDCmd")) {
            record.cmdId = GetObjectCmdId(*this, value);
            return true;
        }
        return false;
    }

    if (SkinNameEqual(name, L"CurStatus")) {
        // Checked where it is used: Draw falls back to status 0.
        m_curStatus = ParseSkinInt(value);
    } else if (SkinNameEqual(name, L"Continuous")) {
        m_continuous = ParseSkinBool(value);
    } else if (SkinNameEqual(name, L"IDCmd")) {
        // Without a status number the command goes to status 0, which is created if there is none
        // yet.
        if (m_statuses.empty())
            SetStatusCount(1);
        m_statuses[0]->cmdId = GetObjectCmdId(*this, value);
    } else if (SkinNameEqual(name, L"BlendPixMode")) {
        m_blendMode = static_cast<uint32_t>(LookupBlendMode(value));
    } else if (SkinNameEqual(name, L"Fadein")) {
        m_fadeIn = ParseSkinBool(value);
    } else {
        return false;
    }
    return true;
}

const CSFImage* CSkinNStatusButton::ChooseImage() const {
    const CSFImage* pressed = GetImage(m_curStatus, kImagePressed);
    // The handlers never leave pressed and hover both set, so a pressed status without a pressed
    // image shows its normal one.
    if (m_pressed && pressed)
        return pressed;
    const CSFImage* hover = GetImage(m_curStatus, kImageHover);
    if (m_hover && m_hasHoverImage && hover)
        return hover;
    return GetImage(m_curStatus, kImageNormal);
}

void CSkinNStatusButton::Draw(CRawGraph* canvas) {
    if (m_statuses.empty() || !canvas)
        return;
    // The reset is stored, not just used for this paint. Status 0 exists because the empty list
    // has already returned.
    if (!GetStatusRecord(m_curStatus))
        m_curStatus = 0;
    const CSFImage* image = ChooseImage();

    if (m_fading) {
        // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is
        // 32 ms.
        const uint32_t elapsed = GetSkinEnv().GetTickCount() - m_fadeStart;
        if (elapsed < kFadeMs) {
            // Cross-fade weight, 0 to 254. At 150 ms it is 127, so on a canvas with alpha 255 the
            // old image is drawn at 128 and the new one at 127. Scaling by the canvas alpha keeps
            // a translucent canvas translucent.
            const uint32_t a = elapsed * 255 / kFadeMs;
            const uint32_t alpha = canvas->GetAlpha() & 0xFF;
            if (const CSFImage* from = GetImage(m_fadeFromStatus, m_fadeFromKind)) {
                canvas->SetAlpha((255 - a) * alpha / 255);
                DrawObjectImage(*this, canvas, *from, m_rect.left, m_rect.top, m_blendMode);
            }
            if (image) {
                canvas->SetAlpha(alpha * a / 255);
                DrawObjectImage(*this, canvas, *image, m_rect.left, m_rect.top, m_blendMode);
            }
            canvas->SetAlpha(alpha);
            return;
        }
        // The fade ends in the first paint at 300 ms or later, which stops the timer and goes on
        // to draw the image at full strength.
        m_fading = false;
        StopObjectTimers(*this);
    }
    if (image)
        DrawObjectImage(*this, canvas, *image, m_rect.left, m_rect.top, m_blendMode);
}

// Call this before m_curStatus changes, because the current status is recorded as the one fading
// out. Progress is read from the clock in Draw, so late timer ticks make the fade coarser, not
// longer.
void CSkinNStatusButton::StartFade(ImageKind fromKind) {
    StartObjectTimer(*this, kFadeStepMs);
    m_fading = true;
    m_fadeStart = GetSkinEnv().GetTickCount();
    m_fadeFromStatus = m_curStatus;
    m_fadeFromKind = fromKind;
}

bool CSkinNStatusButton::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    if (HitTest(x, y)) {
        if (m_pressed)
            return true;
        // Dragging out clears the pressed state; coming back with the button still held sets it
        // again, so the release counts as a click.
        if (keys & kLeftButton) {
            m_pressed = true;
            // Hover already holds the capture, so it is taken only when coming from neither state.
            if (m_hover)
                m_hover = false;
            else
                CaptureMouse(*this);
            Invalidate();
        } else if (m_hasHoverImage && !m_hover) {
            m_hover = true;
            CaptureMouse(*this);
            Invalidate();
        }
        return true;
    }
    // The cursor is outside: end whichever state is on. With neither on there is nothing to
    // release or repaint.
    if (m_pressed)
        m_pressed = false;
    else if (m_hover)
        m_hover = false;
    else
        return true;
    ReleaseMouse(*this);
    Invalidate();
    return true;
}

bool CSkinNStatusButton::OnLButtonDown(uint32_t, int32_t x, int32_t y) {
    if (!PtInRectXY(m_rect, x, y))
        return false;
    m_pressed = true;
    if (m_hover)
        m_hover = false;
    else
        CaptureMouse(*this);
    // The fade wins over auto-repeat: Continuous starts its timer here only when Fadein is off.
    if (m_fadeIn) {
        StartFade(kImageNormal);
    } else if (m_continuous) {
        // The first repeat comes after 500 ms and later ones every 100 ms; OnTimer makes the
        // switch.
        m_firstRepeatPending = true;
        m_repeatTimer = StartObjectTimer(*this, kFirstRepeatMs);
    }
    Invalidate();
    return true;
}

bool CSkinNStatusButton::OnLButtonUp(uint32_t, int32_t, int32_t) {
    ReleaseMouse(*this);
    // The cursor was dragged off before the release, so this is no click.
    if (!m_pressed)
        return true;
    m_pressed = false;
    // Must come before StartFade, whose timer this stop would otherwise end as well.
    if (m_continuous) {
        StopObjectTimers(*this);
        m_repeatTimer = 0;
    }
    // Fades out what was on show while pressed, and does so before the status advances.
    if (m_fadeIn)
        StartFade(GetImage(m_curStatus, kImagePressed) ? kImagePressed : kImageNormal);

    const int32_t count = GetStatusCount();
    // With three statuses this goes 0, 1, 2, 0; with one or none it stays at 0.
    m_curStatus = (m_curStatus >= 0 && m_curStatus < count - 1) ? m_curStatus + 1 : 0;
    m_hasHoverImage = GetImage(m_curStatus, kImageHover) != nullptr;
    Invalidate();

    // The command is that of the status just reached, not of the one clicked. The object's own
    // command is posted first.
    const Status* record = GetStatusRecord(m_curStatus);
    const uint32_t statusCmd = record ? record->cmdId : 0;
    const uint32_t objectCmd = m_id;
    PostObjectCommand(*this, objectCmd);
    PostObjectCommand(*this, statusCmd);
    return true;
}

void CSkinNStatusButton::OnTimer(uint32_t) {
    if (m_fading) {
        Invalidate();
        return;
    }
    // Asks for the key state itself, so the repeat also ends when the release never reached
    // OnLButtonUp.
    if (!GetSkinEnv().IsKeyDown(0x01)) { // VK_LBUTTON
        StopObjectTimers(*this);
        m_repeatTimer = 0;
        return;
    }
    CPoint cursor;
    if (CSkinWnd* window = GetSkinWnd())
        window->GetCursorClientPos(cursor);
    // Off the button the commands pause but the timer runs on, so they resume when the cursor
    // returns. Repeats do not advance the status.
    if (PtInRectXY(m_rect, cursor.x, cursor.y)) {
        const Status* record = GetStatusRecord(m_curStatus);
        const uint32_t statusCmd = record ? record->cmdId : 0;
        PostObjectCommand(*this, m_id);
        PostObjectCommand(*this, statusCmd);
    }
    if (m_firstRepeatPending) {
        StopObjectTimers(*this);
        m_repeatTimer = StartObjectTimer(*this, kRepeatMs);
        m_firstRepeatPending = false;
    }
}
