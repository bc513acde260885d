/*
 * Loads numbered pictures named by the skin and paints the current one at its own size, stretched
 * or tiled over the object. SetProperty creates the status records as their attributes arrive, and
 * SetStatus or the CurStatus attribute picks one. The pick is settled in Draw, so CurStatus may
 * come before the images it refers to.
 */
#include "skin/controls/skin_nstatus_image.h"

#include "gfx/raw_graph.h"
#include "skin/controls/control_support.h"
#include "skin/skin_values.h"

bool CSkinNStatusImage::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

CSkinNStatusImage::Status* CSkinNStatusImage::GetStatusRecord(int32_t status) const {
    if (status < 0 || status >= GetStatusCount())
        return nullptr;
    // The list keeps ownership; the pointer is only lent.
    return m_statuses[static_cast<size_t>(status)].get();
}

void CSkinNStatusImage::SetStatus(int32_t status) {
    if (status == m_curStatus || !GetStatusRecord(status))
        return;
    m_curStatus = status;
    Invalidate();
}

bool CSkinNStatusImage::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    if (!value)
        value = L"";

    int32_t status = 0;
    const wchar_t* suffix = nullptr;
    if (ParseStatusAttr(name, status, suffix)) {
        // The suffix is checked before the list grows, so an unknown attribute creates no records.
        const bool isImage = SkinNameEqual(suffix, L"Image");
        if (!isImage && !SkinNameEqual(suffix, L"ImageRect"))
            return false;
        // Fills any gap: status 2 on an empty list also creates 0 and 1, which draw nothing until
        // they get an image.
        while (GetStatusCount() <= status)
            m_statuses.push_back(std::make_unique<Status>());
        Status& record = *m_statuses[static_cast<size_t>(status)];
        if (isImage) {
            record.file = value;
            LoadObjectImage(*this, record.image, value);
        } else {
            SetImageRectAttr(record.image, name, value);
        }
        return true;
    }
    // Stored unchecked, since the status may not exist yet.
    if (SkinNameEqual(name, L"CurStatus"))
        m_curStatus = ParseSkinInt(value);
    else if (SkinNameEqual(name, L"BltMode"))
        m_blitMode = LookupBlitMode(value);
    else if (SkinNameEqual(name, L"BlendPixMode"))
        m_blendMode = static_cast<uint32_t>(LookupBlendMode(value));
    else
        return false;
    return true;
}

void CSkinNStatusImage::Draw(CRawGraph* canvas) {
    if (m_statuses.empty() || !canvas)
        return;
    // An unknown status becomes 0 for good, not just for this paint; the list is not empty here,
    // so the index below is valid.
    if (!GetStatusRecord(m_curStatus))
        m_curStatus = 0;
    const CSFImage& image = m_statuses[static_cast<size_t>(m_curStatus)]->image;
    if (!image.IsValid())
        return;
    const CSFImage& mask = GetImageMask();
    // The mask is handed to the tiled form only when valid; the stretched form is not given it.
    // Modes other than 1 and 2 take the default branch.
    switch (m_blitMode) {
    case 1:
        image.StretchDraw(canvas, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_blendMode);
        break;
    case 2:
        if (mask.IsValid())
            image.TileMasked(canvas, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), &mask,
                             m_blendMode);
        else
            image.Tile(canvas, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), m_blendMode);
        break;
    default: DrawObjectImage(*this, canvas, image, m_rect.left, m_rect.top, m_blendMode); break;
    }
}
