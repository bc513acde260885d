#include "skin/controls/skin_decorative_container.h"

#include "gfx/raw_graph.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

void InvalidateWholeContainer(CSkinContainer& container) {
    if (CSkinContainer* parent = container.GetParent())
        parent->InvalidateChild(&container);
    else if (CSkinWnd* window = container.GetSkinWnd())
        window->InvalidateUIObject(&container);
}

bool CSkinDecorativeContainer::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CSkinContainer::IsKindOf(kind));
}

void CSkinDecorativeContainer::InvalidateChild(CUIObject*) {
    InvalidateWholeContainer(*this);
}

void CSkinDecorativeContainer::InvalidateRect(const CRect& rect, CUIObject* child) {
    CRawGraph* canvas = nullptr;
    // By index: a child's drawing must not be able to pull the list from under the loop.
    for (size_t i = 0; i < m_children.size(); ++i) {
        CUIObject* object = m_children[i];
        if (object == child || !object->IsVisible() || object->GetRect().Intersect(rect).IsEmpty())
            continue;
        if (!canvas) {
            canvas = m_parent ? m_parent->GetCanvas() : (m_window ? m_window->GetBackBuffer() : nullptr);
            if (!canvas)
                break;
            canvas->PushClip(rect);
        }
        object->Draw(canvas);
        object->DrawTranslucency(canvas);
    }
    if (canvas)
        canvas->PopClip();
    if (m_parent)
        m_parent->InvalidateRect(rect, this);
    else if (m_window)
        m_window->UpdateScreenRect(rect);
}
