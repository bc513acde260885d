/*
 * Keeps a rating that each click steps up, and paints it as a row of stars. The star size comes
 * from the skin's image rectangle, so nothing is drawn until ImageRect has been set.
 */
#include "skin/controls/skin_rate_ctrl.h"

#include "gfx/raw_graph.h"
#include "skin/controls/ctrl_util.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

CSkinRateCtrl::CSkinRateCtrl() {
    m_msgFlags = UO_MSG_MOUSEMOVE | UO_MSG_LBUTTON;
}

CSkinRateCtrl::~CSkinRateCtrl() = default;

bool CSkinRateCtrl::IsKindOf(const wchar_t* kind) const {
    return SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind);
}

bool CSkinRateCtrl::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!SetImageAttribute(m_window, m_image, m_imageFile, name, value))
        return false;
    // The image holds a filled star on the left and an empty one on the right: a width of 32 gives
    // stars of 16.
    if (SkinNameEqual(name, L"ImageRect"))
        m_starWidth = m_image.Width() / 2;
    return true;
}

bool CSkinRateCtrl::OnLButtonDown(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    m_pressed = true;
    return true;
}

bool CSkinRateCtrl::OnLButtonUp(uint32_t /*keys*/, int32_t /*x*/, int32_t /*y*/) {
    // With five stars, 3 goes to 4, then 5, then 0; a rating out of range also goes to 0.
    m_rating = m_rating < 0 || m_rating >= m_stars ? 0 : m_rating + 1;
    m_pressed = false;
    Invalidate();
    // Last: the command may take this control's tree away.
    if (m_window)
        m_window->OnSkinCommand(m_id);
    return true;
}

void CSkinRateCtrl::Draw(CRawGraph* canvas) {
    // SetRating stores any value, so the range is enforced here.
    if (m_rating < 0 || m_rating > m_stars)
        m_rating = 0;
    if (m_starWidth <= 0 || !m_image.IsValid())
        return;
    const CRect clip = canvas->GetClipRect(), rect = CoordRect(m_rect);
    int32_t x = rect.left;
    for (int32_t star = 0; star < m_stars && x < clip.right; ++star, x += m_starWidth) {
        // A rating of 3 takes stars 0 to 2 from the left half and stars 3 and 4 from the right.
        const int32_t srcx = m_image.X() + (star < m_rating ? 0 : m_starWidth);
        m_image.DrawPart(canvas, x, rect.top, m_starWidth, m_image.Height(), srcx, m_image.Y(), 0x203);
    }
}
