#include "skin/controls/skin_caption.h"

#include <windows.h>

#include "base/log.h"
#include "gfx/raw_graph.h"
#include "skin/controls/control_support.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

constexpr bool FitsInt32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

} // namespace

bool CSkinCaption::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

bool CSkinCaption::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name)
        return false;
    if (!value)
        value = L"";
    struct Stretch {
        const wchar_t* name;
        int32_t CSkinCaption::*member;
    };
    static const Stretch stretches[] = {{L"StretchStartX", &CSkinCaption::m_s1},
                                        {L"StretchEndX", &CSkinCaption::m_e1},
                                        {L"StretchStartX2", &CSkinCaption::m_s2},
                                        {L"StretchEndX2", &CSkinCaption::m_e2}};
    for (const Stretch& row : stretches) {
        if (SkinNameEqual(name, row.name)) {
            this->*row.member = ParseSkinInt(value);
            return true;
        }
    }
    if (SkinNameEqual(name, L"Image")) {
        m_file = value;
        LoadObjectImage(*this, m_image, value);
    } else if (SkinNameEqual(name, L"ImageRect")) {
        SetImageRectAttr(m_image, name, value);
    } else if (SkinNameEqual(name, L"ImageFocus")) {
        m_activeFile = value;
        LoadObjectImage(*this, m_activeImage, value);
    } else if (SkinNameEqual(name, L"ImageFocusRect")) {
        SetImageRectAttr(m_activeImage, name, value);
    } else if (SkinNameEqual(name, L"EnableDblClick")) {
        m_dblClick = ParseSkinBool(value);
        m_msgFlags = m_dblClick ? uint32_t{UO_MSG_LBUTTON} : 0u;
    } else if (SkinNameEqual(name, L"CutPos")) {
        int32_t s1 = 0, e1 = 0, s2 = 0, e2 = 0;
        if (ParseRect(value, s1, e1, s2, e2)) {
            m_s1 = s1;
            m_e1 = e1;
            m_s2 = s2;
            m_e2 = e2;
        } else {
            TS_LOG(kLogError, L"Analysis Value: %s = %s FAILED.", name, value);
        }
    } else if (SkinNameEqual(name, L"BlendPixMode")) {
        m_blendMode = static_cast<uint32_t>(LookupBlendMode(value));
    } else {
        return false;
    }
    return true;
}

bool CSkinCaption::OnLButtonUp(uint32_t, int32_t, int32_t) {
    return false;
}

bool CSkinCaption::OnLButtonDown(uint32_t, int32_t, int32_t) {
    return false;
}

bool CSkinCaption::OnLButtonDblClk(uint32_t, int32_t, int32_t) {
    if (CSkinWnd* window = GetSkinWnd(); window && window->GetHwnd())
        window->ShowWindow(IsZoomed(window->GetHwnd()) ? SW_RESTORE : SW_MAXIMIZE);
    return true;
}

void CSkinCaption::GetStretchWidths(int32_t width, int64_t& m1, int64_t& m2) const {
    const int64_t w = m_image.Width();
    const int64_t first = int64_t{m_e1} - m_s1, second = int64_t{m_e2} - m_s2;
    // Truncating toward zero, as the width halves of odd sizes must.
    m1 = int64_t{width} / 2 - w / 2 + first;
    m2 = int64_t{width} - w - m1 + first + second;
}

void CSkinCaption::Draw(CRawGraph* canvas) {
    const CSFImage& image = IsObjectWndActive(*this) && m_activeImage.IsValid() ? m_activeImage : m_image;
    if (!canvas || !image.IsValid())
        return;
    int64_t m1 = 0, m2 = 0;
    GetStretchWidths(m_rect.Width(), m1, m2);
    const int64_t x = image.X(), w = image.Width();
    // Source start and width, destination width (-1: its own), for the five pieces left to right.
    const int64_t pieces[5][3] = {{x, int64_t{m_s1} - x, -1},
                                  {m_s1, int64_t{m_e1} - m_s1, m1},
                                  {m_e1, int64_t{m_s2} - m_e1, -1},
                                  {m_s2, int64_t{m_e2} - m_s2, m2},
                                  {m_e2, x + w - m_e2, -1}};
    int64_t left = m_rect.left;
    for (const auto& piece : pieces) {
        const bool stretched = piece[2] >= 0;
        const int64_t destWidth = stretched ? piece[2] : piece[1];
        if (piece[1] > 0 && destWidth > 0 && FitsInt32(left) && FitsInt32(piece[0]) && FitsInt32(piece[1]) &&
            FitsInt32(destWidth)) {
            if (stretched)
                image.StretchDrawPart(canvas, int32_t(left), m_rect.top, int32_t(destWidth), m_rect.Height(),
                                      int32_t(piece[0]), image.Y(), int32_t(piece[1]), image.Height(),
                                      m_blendMode);
            else
                image.DrawPart(canvas, int32_t(left), m_rect.top, int32_t(destWidth), image.Height(),
                               int32_t(piece[0]), image.Y(), m_blendMode);
        }
        if (destWidth > 0)
            left += destWidth;
    }
}
