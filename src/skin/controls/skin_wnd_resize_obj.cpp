#include "skin/controls/skin_wnd_resize_obj.h"

#include "base/name_tables.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

const NameValuePair kEdgeNames[] = {{CSkinWndResizeObj::kLeft, L"left"},
                                    {CSkinWndResizeObj::kTop, L"top"},
                                    {CSkinWndResizeObj::kRight, L"right"},
                                    {CSkinWndResizeObj::kBottom, L"bottom"},
                                    {0, nullptr}};

} // namespace

CSkinWndResizeObj::~CSkinWndResizeObj() {
    if (m_areaSet && m_window)
        m_window->GetResizer().RemoveArea(m_objectNumber);
}

bool CSkinWndResizeObj::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

bool CSkinWndResizeObj::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name || !SkinNameEqual(name, L"Direction"))
        return false;
    m_edges = static_cast<uint32_t>(ParseFlagNames(kEdgeNames, value ? value : L""));
    return true;
}

void CSkinWndResizeObj::OnSize(int32_t width, int32_t height) {
    CUIObject::OnSize(width, height);
    if (!m_window)
        return;
    const RECT rect = {m_rect.left, m_rect.top, m_rect.right, m_rect.bottom};
    m_window->GetResizer().SetArea(m_objectNumber, m_edges, rect);
    m_areaSet = true;
}
