/*
 * Runs a tree of skin objects: children are linked in, laid out, drawn bottom-up and asked in turn
 * to take input. A handler may change the tree while it is walked, so walks that call handlers go
 * over a CChildWalk copy and recheck membership, and removed objects go through DeleteChild, which
 * can put off the delete. Nested containers are reached through the same virtual calls, so input
 * travels down level by level, while repaint requests and the canvas lookup climb through m_parent
 * to the window. Building goes from LoadFromXml through AddChild to CreateAll.
 */
#include "skin/skin_container.h"

#include <algorithm>
#include <optional>

#include "base/win32/popup_menu.h"
#include "base/xml.h"
#include "gfx/raw_graph.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_values.h"
#include "skin/skin_wnd.h"

namespace {

// Objects of no window that are deleted while some walk runs wait for the outermost walk to end.
int g_orphanWalks = 0;
std::vector<CUIObject*> g_orphansToDelete;

// While the children are walked, a child's handler may add, remove or delete children (a command that
// rebuilds the window, a menu). The walk goes over a copy of the list and skips what has left it; the
// window's dispatch scope (or, without a window, the walk itself) keeps deleted objects alive until the
// walk is over, so that no address in the copy can be taken by a new object meanwhile.
class CChildWalk {
public:
    CChildWalk(CSkinWnd* window, const std::vector<CUIObject*>& children) : m_children(children) {
        if (window)
            m_scope.emplace(*window);
        else
            ++g_orphanWalks;
    }
    ~CChildWalk() {
        // With a scope the test stops at once, so the count is touched only by walks that raised
        // it. Two nested walks without a window make it 2: the inner one leaves 1 and returns, the
        // outer one reaches 0 and deletes.
        if (m_scope || --g_orphanWalks > 0)
            return;
        // Each object is taken off the list before its delete, because its destructor may start
        // and end a walk that enters this loop again and would otherwise delete it a second time.
        while (!g_orphansToDelete.empty()) {
            CUIObject* object = g_orphansToDelete.back();
            g_orphansToDelete.pop_back();
            delete object;
        }
    }
    CChildWalk(const CChildWalk&) = delete;
    CChildWalk& operator=(const CChildWalk&) = delete;
    const std::vector<CUIObject*>& Children() const { return m_children; }

private:
    std::optional<CSkinWnd::CDispatchScope> m_scope;
    std::vector<CUIObject*> m_children;
};

void DeleteChild(CSkinWnd* window, CUIObject* object) {
    if (window)
        window->DeleteUIObjectLater(object);
    else if (g_orphanWalks > 0)
        g_orphansToDelete.push_back(object);
    else
        delete object;
}

} // namespace

CSkinContainer::CSkinContainer() {
    // RouteTopDown tests the flags of a child before calling it, so a container that lacked one
    // would cut its whole subtree off from that input.
    m_msgFlags = UO_MSG_ALL;
}

CSkinContainer::~CSkinContainer() {
    RemoveAll();
}

bool CSkinContainer::IsKindOf(const wchar_t* kind) const {
    return kind && (SkinNameEqual(kind, ClassName()) || CUIObject::IsKindOf(kind));
}

bool CSkinContainer::IsChild(const CUIObject* object) const {
    // Compares addresses and never looks into the object, so it may be asked about one that has
    // already left the list.
    return object && std::find(m_children.begin(), m_children.end(), object) != m_children.end();
}

bool CSkinContainer::SetProperty(const wchar_t* name, const wchar_t* value) {
    if (CUIObject::SetProperty(name, value))
        return true;
    if (!name || !SkinNameEqual(name, L"ContextMenu"))
        return false;
    DeleteContextMenu();
    m_contextMenuName = value ? value : L"";
    BuildContextMenu();
    return true;
}

void CSkinContainer::DeleteContextMenu() {
    m_contextMenu.reset();
}

void CSkinContainer::BuildContextMenu() {
    CSkinFactory* factory = m_window ? m_window->GetFactory() : nullptr;
    if (factory && !m_contextMenuName.empty())
        factory->CreateSkinMenu(m_window, m_contextMenu, m_contextMenuName.c_str());
}

// Input routing. Children that are not visible never get input.
namespace {

template <class Call>
bool RouteTopDown(CSkinWnd* window, const CSkinContainer& container, uint32_t flags, Call call) {
    CChildWalk walk(window, container.GetChildren());
    const std::vector<CUIObject*>& children = walk.Children();
    // From the last child, which is drawn on top, down to the first. With children A, B, C, if C
    // declines and B removes A and declines too, A is still in the copy but fails IsChild, and the
    // result is false.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CUIObject* child = *it;
        if (container.IsChild(child) && child->HasMsgFlags(flags) && child->IsVisible() && call(child))
            return true;
    }
    return false;
}

} // namespace

bool CSkinContainer::OnMouseMove(uint32_t keys, int32_t x, int32_t y) {
    CChildWalk walk(m_window, m_children);
    // Goes in list order, so of two overlapping children the lower one is asked first; the press
    // and release routes below ask the upper one first.
    for (CUIObject* child : walk.Children()) {
        if (IsChild(child) && child->HasMsgFlags(UO_MSG_MOUSEMOVE) && child->IsVisible() &&
            child->HitTest(x, y) && child->OnMouseMove(keys, x, y))
            return true;
    }
    return false;
}

namespace {

// Down and double click: a focusable child that is hit takes the keyboard focus before it is called.
bool RoutePress(CSkinWnd* window, const CSkinContainer& container,
                bool (CUIObject::*press)(uint32_t, int32_t, int32_t), uint32_t keys, int32_t x, int32_t y) {
    return RouteTopDown(window, container, UO_MSG_LBUTTON, [&](CUIObject* child) {
        if (!child->HitTest(x, y))
            return false;
        // A container is passed over here because it routes the press to its own children, and one
        // of them can take the focus at that level. The focus is not put back when the press
        // returns false and the search goes on to a lower child.
        if (window && !child->IsContainer() && child->HasMsgFlags(UO_MSG_KEY | UO_MSG_WANT_TAB))
            window->SetFocusUIObject(child);
        return (child->*press)(keys, x, y);
    });
}

} // namespace

bool CSkinContainer::OnLButtonDown(uint32_t keys, int32_t x, int32_t y) {
    return RoutePress(m_window, *this, &CUIObject::OnLButtonDown, keys, x, y);
}

bool CSkinContainer::OnLButtonDblClk(uint32_t keys, int32_t x, int32_t y) {
    return RoutePress(m_window, *this, &CUIObject::OnLButtonDblClk, keys, x, y);
}

bool CSkinContainer::OnLButtonUp(uint32_t keys, int32_t x, int32_t y) {
    return RouteTopDown(m_window, *this, UO_MSG_LBUTTON, [&](CUIObject* child) {
        return child->HitTest(x, y) && child->OnLButtonUp(keys, x, y);
    });
}

bool CSkinContainer::OnRButtonDown(uint32_t keys, int32_t x, int32_t y) {
    return RouteTopDown(m_window, *this, UO_MSG_RBUTTON, [&](CUIObject* child) {
        return child->HitTest(x, y) && child->OnRButtonDown(keys, x, y);
    });
}

bool CSkinContainer::OnRButtonUp(uint32_t keys, int32_t x, int32_t y) {
    if (RouteTopDown(m_window, *this, UO_MSG_RBUTTON, [&](CUIObject* child) {
            return child->HitTest(x, y) && child->OnRButtonUp(keys, x, y);
        }))
        return true;
    // Reached only when no child took the click. A nested container that shows its menu returns
    // true to its parent, so of several menus the innermost opens.
    if (!m_contextMenu || !m_window)
        return false;
    // The scope of the routing above has ended, so a new one is needed: a menu command may delete
    // this container while the menu is still open.
    CSkinWnd::CDispatchScope scope(*m_window);
    const CPoint cursor = GetSkinEnv().GetCursorPos();
    m_contextMenu->TrackPopupMenu(cursor.x, cursor.y, m_window);
    return true;
}

void CSkinContainer::OnMouseWheel(int32_t delta, uint32_t keys, int32_t x, int32_t y) {
    // The wheel needs no hit: it goes to the top-most child that takes it.
    RouteTopDown(m_window, *this, UO_MSG_LBUTTON, [&](CUIObject* child) {
        if (!child->HasMsgFlags(UO_MSG_MOUSEWHEEL))
            return false;
        child->OnMouseWheel(delta, keys, x, y);
        return true;
    });
}

bool CSkinContainer::OnSysKeyDown(uint32_t key, uint32_t flags) {
    return RouteTopDown(m_window, *this, UO_MSG_SYSKEY,
                        [&](CUIObject* child) { return child->OnSysKeyDown(key, flags); });
}

void CSkinContainer::Draw(CRawGraph* canvas) {
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (!IsChild(child) || !child->IsVisible())
            continue;
        if (m_window && child->IsUseSkinBg() && child->IsTranslucencyWithSkin() &&
            m_window->GetCurrentAlpha() != m_window->GetAlphaOnActive())
            m_window->DrawBackground(canvas, &child->GetRect(), true);
        child->Draw(canvas);
        child->DrawTranslucency(canvas);
    }
}

void CSkinContainer::OnSize(int32_t, int32_t) {
    // The size passed in is not used: the layout reads m_rect, which must hold the new size before
    // this is called.
    RelayoutChildren();
}

void CSkinContainer::AdjustHue(float hue, float saturation, float lightness) {
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (IsChild(child))
            child->AdjustHue(hue, saturation, lightness);
    }
}

void CSkinContainer::OnFontChanged() {
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (IsChild(child))
            child->OnFontChanged();
    }
}

bool CSkinContainer::LoadFromXml(CSkinContainer* parent, const CXmlNode* element) {
    CUIObject::LoadFromXml(parent, element);
    // This container's own size has to be settled before its children load, since their formulas
    // read it as w and h: in a container 300 wide, a child at w-50 starts at 250.
    if (parent)
        parent->LayoutChild(this);
    CSkinFactory* factory = m_window ? m_window->GetFactory() : nullptr;
    if (!element || !factory)
        return false;
    for (const std::unique_ptr<CXmlNode>& childElement : element->children) {
        CUIObject* object = factory->CreateUIObject(m_window, childElement->name.c_str());
        if (!object)
            continue;
        // Loaded before it is added, so that AddChild can lay it out from its properties. From
        // AddChild on the container owns it.
        object->LoadFromXml(this, childElement.get());
        AddChild(object);
    }
    return false;
}

bool CSkinContainer::OnMenuCommand(uint32_t commandId) {
    if (m_contextMenu && m_window && m_contextMenu->OnItemCommand(m_window, commandId))
        return true;
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (!IsChild(child))
            continue;
        if (CSkinContainer* container = child->GetContainer();
            container && container->OnMenuCommand(commandId))
            return true;
    }
    return false;
}

void CSkinContainer::InvalidateChild(CUIObject* child) {
    if (m_parent)
        m_parent->InvalidateChild(child);
    else if (m_window)
        m_window->InvalidateUIObject(child);
}

void CSkinContainer::InvalidateRect(const CRect& rect, CUIObject* object) {
    // A child that drew over a part of itself covered the children laid over it there (buttons over a
    // display): they are drawn again on top, as a whole paint draws them.
    CRawGraph* canvas = object ? GetCanvas() : nullptr;
    if (canvas) {
        CChildWalk walk(m_window, m_children);
        bool above = false;
        for (CUIObject* child : walk.Children()) {
            // List order is stacking order, so the objects after `object` lie above it. With
            // {display, button} and a rect that touches both, the display is passed over and the
            // button is drawn again where it meets the rect.
            if (child == object) {
                above = true;
                continue;
            }
            const CRect overlap = rect.Intersect(child->GetRect());
            if (above && IsChild(child) && child->IsVisible() && !overlap.IsEmpty()) {
                // Outside the overlap the child's pixels are still on the canvas; without the clip
                // its translucent parts would be blended over them again.
                canvas->PushClip(overlap);
                child->Draw(canvas);
                child->DrawTranslucency(canvas);
                canvas->PopClip();
            }
        }
    }
    // `this` takes the place of the object one level up, so siblings laid over this container are
    // drawn again as well. The screen is updated once, at the root, when every level has finished.
    if (m_parent)
        m_parent->InvalidateRect(rect, this);
    else if (m_window)
        m_window->UpdateScreenRect(rect);
}

void CSkinContainer::OnLanguageChanged() {
    // Only a menu that exists is built anew; m_contextMenuName survives DeleteContextMenu and
    // tells which.
    if (m_contextMenu) {
        DeleteContextMenu();
        BuildContextMenu();
    }
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (IsChild(child))
            child->OnLanguageChanged();
    }
}

CRawGraph* CSkinContainer::GetCanvas() {
    if (m_parent)
        return m_parent->GetCanvas();
    return m_window ? m_window->GetBackBuffer() : nullptr;
}

void CSkinContainer::GetLayoutVars(FormulaVar (&variables)[3]) const {
    variables[0] = {L'w', m_rect.Width()};
    variables[1] = {L'h', m_rect.Height()};
    variables[2] = {0, 0};
}

bool CSkinContainer::AddChild(CUIObject* object) {
    return InsertChild(nullptr, object);
}

// Takes ownership. The object must not be in any container's list yet, as a second entry would
// have it deleted twice.
bool CSkinContainer::InsertChild(CUIObject* before, CUIObject* object) {
    if (!object)
        return false;
    if (m_window) {
        object->SetObjectNumber(static_cast<int32_t>(m_window->NextObjectNumber()));
        if (!object->GetSkinWnd())
            object->SetSkinWnd(m_window);
    }
    object->SetParent(this);
    auto at = std::find(m_children.begin(), m_children.end(), before);
    const bool append = !before || at == m_children.end();
    m_children.insert(append ? m_children.end() : at, object);
    // Appending always lays the object out; inserting only once this container is built.
    if (append || m_created)
        LayoutChild(object);
    if (m_window)
        m_window->OnUIObjectAdded(object);
    return true;
}

bool CSkinContainer::RemoveChild(CUIObject* object, bool deleteIt) {
    if (!object)
        return false;
    auto at = std::find(m_children.begin(), m_children.end(), object);
    if (at == m_children.end()) {
        for (CUIObject* child : m_children) {
            if (CSkinContainer* container = child->GetContainer();
                container && container->RemoveChild(object, deleteIt))
                return true;
        }
        return false;
    }
    // The window lets go of the object at once: timers, capture and tool tip must not outlive its place.
    object->ReleaseFromWindow();
    if (m_window)
        m_window->OnUIObjectRemoved(object);
    // Searched for again, because the calls above may have changed the list and `at` would no
    // longer be valid.
    m_children.erase(std::find(m_children.begin(), m_children.end(), object));
    if (m_window)
        m_window->CheckFocus();
    if (deleteIt)
        DeleteChild(m_window, object);
    return true;
}

void CSkinContainer::RemoveAll() {
    DeleteContextMenu();
    while (!m_children.empty()) {
        CUIObject* child = m_children.back();
        child->ReleaseFromWindow();
        if (m_window)
            m_window->OnUIObjectRemoved(child);
        m_children.pop_back();
        DeleteChild(m_window, child);
    }
}

void CSkinContainer::LayoutChild(CUIObject* object) {
    if (!object)
        return;
    FormulaVar variables[3];
    GetLayoutVars(variables);
    object->CalcPosition(variables);
}

void CSkinContainer::RelayoutChildren() {
    FormulaVar variables[3];
    GetLayoutVars(variables);
    CChildWalk walk(m_window, m_children);
    for (CUIObject* child : walk.Children()) {
        if (IsChild(child))
            child->CalcPosition(variables);
    }
}

namespace {

// The depth-first search by id; true when the search ends here (found, or stopped by a wrong kind).
bool FindById(const CSkinContainer& container, uint32_t commandId, const wchar_t* kind, CUIObject*& found) {
    for (CUIObject* child : container.GetChildren()) {
        // The id is compared before descending, so a container wins over an object with the same
        // id inside it. If the first object with id 7 is of another kind, the result is null even
        // when a later 7 would fit.
        if (child->GetId() == commandId) {
            found = (kind && !child->IsKindOf(kind)) ? nullptr : child;
            return true;
        }
        if (CSkinContainer* nested = child->GetContainer();
            nested && FindById(*nested, commandId, kind, found))
            return true;
    }
    return false;
}

} // namespace

CUIObject* CSkinContainer::FindUIObjectById(uint32_t commandId, const wchar_t* kind) {
    CUIObject* found = nullptr;
    if (commandId != 0)
        FindById(*this, commandId, kind, found);
    return found;
}

CUIObject* CSkinContainer::FindUIObjectByKind(const wchar_t* kind) {
    if (!kind)
        return nullptr;
    for (CUIObject* child : m_children) {
        if (child->IsKindOf(kind))
            return child;
        if (CSkinContainer* nested = child->GetContainer()) {
            if (CUIObject* found = nested->FindUIObjectByKind(kind))
                return found;
        }
    }
    return nullptr;
}

void CSkinContainer::CreateAll() {
    // Walks again while OnCreate inserted objects (a display agent inserts its style object), so that
    // those are created too.
    for (bool inserted = true; inserted;) {
        inserted = false;
        CChildWalk walk(m_window, m_children);
        for (CUIObject* child : walk.Children()) {
            // Objects created in an earlier pass are skipped, so a repeated walk calls OnCreate
            // only for the new ones and the loop comes to an end.
            if (!IsChild(child) || child->IsCreated())
                continue;
            const size_t before = m_children.size();
            // Marked before the call, so a walk started from within OnCreate does not create the
            // child twice. For a container the mark also lets InsertChild lay out what is put in
            // front of others.
            child->SetCreated(true);
            if (CSkinContainer* container = child->GetContainer())
                container->CreateAll();
            else
                child->OnCreate();
            // A child that puts one more into a list of 3 makes it 4, and the copy walked here
            // does not hold the new one, hence another pass.
            inserted = inserted || m_children.size() != before;
        }
    }
    // Last, so that OnCreate of the container finds its whole subtree created; a nested container
    // gets its call here and not from the loop of its parent.
    OnCreate();
}
