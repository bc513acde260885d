/*
 * Runs a skinned window: it builds and clears the object tree and passes window messages on to it.
 * WindowProc opens a dispatch scope around Dispatch, which answers some messages itself and hands
 * the rest to the base class. Mouse input goes through resizer, dragger, capture object and tree,
 * keys to the object at the focus position, and commands to the script before the factory. While a
 * scope is open, objects given to DeleteUIObjectLater wait in m_retired, and a self-deleting
 * window waits too; both go when the outermost scope closes.
 */
#include "skin/skin_wnd.h"

#include <algorithm>

#include "base/log.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/sys_helpers.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/widget_localization.h"
#include "gfx/raw_graph.h"
#include "skin/sf_image.h"
#include "skin/skin_container.h"
#include "skin/skin_env.h"
#include "skin/skin_factory.h"
#include "skin/skin_font_property.h"
#include "skin/skin_rgn.h"
#include "skin/skin_script_host.h"
#include "skin/skin_values.h"
#include "skin/ui_object.h"

namespace {

// Returned when there is no skin to load, and also compared with the result of ExecuteDynamicCmd,
// where it makes OnSkinCommand report the command as not handled.
constexpr int32_t kResultNotFound = 13;
constexpr uint32_t kFocusFlags = UO_MSG_KEY | UO_MSG_WANT_TAB;

UINT SkinCommandMessage() {
    // The system gives one number per name for the whole session, so it is asked for once and
    // kept.
    static const UINT message = RegisterWindowMessageW(L"SkinWndCustomMsgID");
    return message;
}

bool IsFocusCandidate(CUIObject* object) {
    return object && !object->IsContainer() && object->HasMsgFlags(kFocusFlags) && object->IsVisible() &&
           object->IsParentVisible();
}

// The objects that can hold the focus, depth first in list order; containers are entered, never
// focused themselves.
void CollectLeaves(CSkinContainer* container, std::vector<CUIObject*>& leaves) {
    // Hidden objects are collected too; MoveFocus filters them, and needs the place of an old
    // focus object that has been hidden meanwhile.
    for (CUIObject* child : container->GetChildren()) {
        if (CSkinContainer* inner = child->GetContainer())
            CollectLeaves(inner, leaves);
        else
            leaves.push_back(child);
    }
}

// Fills path with child indices from the container down: the second child of the root's first
// child is {0, 1}. A failed search takes back each index it pushed, so path ends as it began.
bool FindPath(CSkinContainer* container, CUIObject* object, std::vector<size_t>& path) {
    const auto& children = container->GetChildren();
    for (size_t i = 0; i < children.size(); ++i) {
        path.push_back(i);
        if (children[i] == object)
            return true;
        if (CSkinContainer* inner = children[i]->GetContainer(); inner && FindPath(inner, object, path))
            return true;
        path.pop_back();
    }
    return false;
}

CPoint ScreenToClientPoint(HWND window, CPoint point) {
    POINT p = {point.x, point.y};
    ::ScreenToClient(window, &p);
    return {p.x, p.y};
}

} // namespace

// --- focus position ----------------------------------------------------------------------------------

CUIObject* CUIFocusPath::Resolve(CSkinContainer* root) {
    CSkinContainer* container = root;
    CUIObject* object = nullptr;
    for (size_t depth = 0; depth < m_indices.size(); ++depth) {
        const auto& children = container ? container->GetChildren() : std::vector<CUIObject*>();
        // The tree may have changed since the path was set. With {0, 5} and three children left in
        // the first container, the path shrinks to {0} and that container is the answer, which
        // IsFocusCandidate rejects, so CheckFocus moves on.
        if (!container || m_indices[depth] >= children.size()) {
            m_indices.resize(depth);
            break;
        }
        object = children[m_indices[depth]];
        container = object->GetContainer();
    }
    return m_indices.empty() ? nullptr : object;
}

bool CUIFocusPath::Set(CSkinContainer* root, CUIObject* object) {
    m_indices.clear();
    // An object outside the tree leaves the position empty.
    return root && object && FindPath(root, object, m_indices);
}

// --- life --------------------------------------------------------------------------------------------

CSkinWnd::CSkinWnd()
    : m_root(std::make_unique<CSkinContainer>()), m_wndFont(std::make_unique<CSkinFontProperty>()) {
    m_root->SetSkinWnd(this);
    m_root->SetRect(CRect(0, 0, 0, 0));
    ResetAppearance();
}

CSkinWnd::~CSkinWnd() {
    // Otherwise the WM_DESTROY that DestroyWindow sends would ask for this object to be deleted a
    // second time.
    m_selfDeleting = false;
    if (IsWindow())
        DestroyWindow();
    // Does nothing when OnDestroy has cleared the skin already; it counts for a skin that still
    // stands without a window.
    ClearSkin();
    m_root.reset();
    m_retired.clear();
}

int CSkinWnd::CreateSkinWnd(const wchar_t* className, const wchar_t* windowName, CSkinFactory* factory,
                            const wchar_t* skinWndName) {
    // Both are needed before the window exists: OnCreate registers with the factory and loads the
    // skin of this name. The method's result is 0 for success and 1 for failure.
    m_factory = factory;
    m_name = skinWndName ? skinWndName : L"";
    const RECT& r = m_savedRect;
    const DWORD style = WS_VISIBLE | WS_CLIPCHILDREN | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | 0x100;
    return CreateEx(className, windowName, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, style,
                    0)
               ? 0
               : 1;
}

bool CSkinWnd::OnCreate() {
    CBaseWnd::OnCreate();
    m_toolTip->Create(m_hwnd);
    if (m_factory)
        m_factory->AddSkinWnd(this);
    m_drag.Init(this, this);
    m_resizer.Init(this, this);
    // The tool tip, drag and resize helpers are set up before the skin loads. A skin that cannot
    // be found does not stop the creation of the window.
    ReloadSkin();
    return true;
}

void CSkinWnd::OnDestroy() {
    // Cleared while the handle is still set, so that the timers can be killed.
    ClearSkin();
    if (m_toolTip->GetHwnd())
        ::DestroyWindow(m_toolTip->GetHwnd());
    // A fresh tool tip replaces the old one, so the pointer is not null afterwards and a later
    // OnCreate can use it.
    m_toolTip = std::make_unique<CSkinToolTip>();
    CBaseWnd::OnDestroy();
    if (m_factory) {
        if (m_mainWnd)
            m_factory->Quit();
        m_factory->RemoveSkinWnd(this);
    }
}

int CSkinWnd::ReloadSkin() {
    if (m_name.empty())
        return kResultNotFound;
    return ChangeSkin(m_name);
}

// The name must be a copy: ReloadSkin passes m_name, which ClearSkin empties. When a skin was
// cleared and the new element is not found, the name stays empty and ReloadSkin has nothing to
// reload.
int CSkinWnd::ChangeSkin(std::wstring skinWndName) {
    ClearSkin();
    const CXmlNode* element = m_factory ? m_factory->FindSkinWndElement(skinWndName.c_str()) : nullptr;
    if (!element)
        return kResultNotFound;
    m_name = std::move(skinWndName);
    CreateFromXml(*element);
    return 0;
}

void CSkinWnd::ClearSkin() {
    if (!m_skinBuilt)
        return;
    // Scripts hear of it first, while the tree still stands.
    if (m_scriptSink)
        m_scriptSink->OnDestroy();
    // The host is told after the sink's own OnDestroy, since it is the host that releases the
    // sink.
    if (m_factory)
        m_factory->GetScriptHost().NotifySkinWndDestroyToScript(this);
    ResetAppearance();
    // The ids are taken from this map, so the system timers are killed before it is emptied.
    for (const auto& [id, timer] : m_timers) {
        if (m_hwnd)
            KillTimer(id);
    }
    m_timers.clear();
    m_resizer.ClearAreas();
    // Capture and focus are dropped before RemoveAll; the capture pointer would otherwise outlast
    // its object.
    m_captureObject = nullptr;
    m_focus.Clear();
    m_root->RemoveAll();
    m_properties.clear();
    m_name.clear();
    m_skinBuilt = m_painting = false;
    m_mouseInactive = m_hasMouseInactiveObjects = false;
    if (m_hwnd)
        KillTimer(kSkinTimerMouseInactive);
    m_scriptSink = nullptr;
}

void CSkinWnd::OnSkinLoaded() {
    // The focus is settled before the host is told, so a script's OnCreate already finds it in
    // place.
    if (!GetFocusUIObject())
        FocusNext();
    if (m_factory)
        m_factory->GetScriptHost().NotifySkinWndCreateToScript(this);
}

// --- dispatch ----------------------------------------------------------------------------------------

CSkinWnd::CDispatchScope::CDispatchScope(CSkinWnd& wnd) : m_wnd(wnd) {
    // A counter and not a flag, because a handler can cause another message that enters WindowProc
    // again.
    ++m_wnd.m_dispatchDepth;
}

CSkinWnd::CDispatchScope::~CDispatchScope() {
    m_wnd.LeaveDispatch();
}

void CSkinWnd::LeaveDispatch() {
    if (--m_dispatchDepth > 0)
        return;
    // Deleting an object may retire more (a container's children); keep going until none are left.
    while (!m_retired.empty()) {
        // Moved to a local first, so that a destructor adding to m_retired does not change the
        // vector being cleared; the loop then takes the newcomers.
        auto retired = std::move(m_retired);
        retired.clear();
    }
    // This has to come last, since no member may be used after it.
    if (m_deleteWhenIdle)
        delete this;
}

void CSkinWnd::DeleteUIObjectLater(CUIObject* object) {
    if (!object)
        return;
    // An object may ask for its own removal from inside a handler, whose frames still use it until
    // the dispatch ends.
    if (IsDispatching())
        m_retired.emplace_back(object);
    else
        delete object;
}

LRESULT CSkinWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    {
        CDispatchScope scope(*this);
        result = Dispatch(message, wParam, lParam);
    }
    // Nothing of the object may be touched here: leaving the scope may have deleted it.
    return result;
}

LRESULT CSkinWnd::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_MOUSEFIRST && message <= WM_MOUSEWHEEL && m_toolTip->GetHwnd())
        m_toolTip->RelayEvent(message, wParam, lParam);
    // The number is known only at run time, so it cannot be a case label below.
    if (message == SkinCommandMessage()) {
        OnSkinCommand(static_cast<uint32_t>(wParam));
        return 0;
    }
    switch (message) {
    case WM_NOTIFY: {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        // With TTF_IDISHWND idFrom is a window handle and not an id.
        if (info && info->hdr.code == TTN_GETDISPINFOW && !(info->uFlags & TTF_IDISHWND)) {
            if (CUIObject* object = FindUIObjectById(static_cast<uint32_t>(info->hdr.idFrom))) {
                // The copy in the structure's own buffer outlives this call, which the translated
                // string need not do.
                StrCopyW(info->szText, TranslateText(object->GetToolTipText()).c_str());
                info->lpszText = info->szText;
            }
            return 0;
        }
        break;
    }
    // Keeps a dialog-style message loop from taking Tab, Enter and the arrows before OnKeyDown
    // sees them.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    // The system capture is gone, so no object may go on receiving input ahead of the tree.
    case WM_CAPTURECHANGED: m_captureObject = nullptr; return 0;
    case WM_SYSKEYDOWN:
        if (m_root->OnSysKeyDown(static_cast<uint32_t>(wParam), static_cast<uint32_t>(lParam)))
            return 0;
        // What no object takes goes on to the system, which makes Alt+F4 and the system menu work.
        return DefWindowProcW(m_hwnd, message, wParam, lParam);
    case WM_DESTROY:
        OnDestroy();
        if (m_hwnd)
            DetachDestroyed();
        // Frames of this object are still on the stack, so the deletion is left to LeaveDispatch.
        if (m_selfDeleting)
            m_deleteWhenIdle = true;
        return 0;
    case WM_PAINT:
        // DefWindowProcW validates the update region without drawing the skin; without that
        // WM_PAINT would keep coming back.
        if (m_perPixelTranslucency)
            return DefWindowProcW(m_hwnd, message, wParam, lParam);
        {
            PAINTSTRUCT paint;
            // m_paintDC is set for the length of OnPaint and null again afterwards. The graphics
            // object draws on this DC, so it is released before EndPaint gives the DC back.
            m_paintDC = BeginPaint(m_hwnd, &paint);
            ITSGraphicsBase* graphics = HookCreateGraphics(m_paintDC, m_graphicsMode);
            OnPaint(graphics);
            HookReleaseGraphics(graphics);
            EndPaint(m_hwnd, &paint);
            m_paintDC = nullptr;
        }
        return 0;
    // Erasing before OnPaint draws would show as flicker.
    case WM_ERASEBKGND: return 0;
    case WM_NCCALCSIZE:
        // Zero with the rectangle unchanged makes the client area as large as the window, which
        // leaves no room for a system frame.
        if (!m_windowsAppearance)
            return 0;
        break;
    case WM_SETCURSOR:
        if (LOWORD(lParam) == HTCLIENT && m_cursor.GetHandle()) {
            ShowSkinCursor();
            // TRUE ends the handling; the default procedure would put the class cursor back.
            return TRUE;
        }
        break;
    }
    return CBaseWnd::WindowProc(message, wParam, lParam);
}

// --- activation, focus and keys ----------------------------------------------------------------------

void CSkinWnd::OnActivate(bool active) {
    m_active = active;
    StartFade();
    // The hover state is 1 while active and 0 while inactive; OnMouseMove raises 0 to 2 when the
    // pointer starts a fade.
    m_hoverState = active ? 1 : 0;
    if (m_clickThroughWhenInactive)
        SetTranslucency(m_layeredAlpha, m_useColorKey, m_colorKey, true);
    if (m_scriptSink)
        m_scriptSink->OnActivate(active);
    Invalidate(nullptr, false);
}

void CSkinWnd::OnSetFocus() {
    if (CUIObject* object = GetFocusUIObject())
        object->OnSetFocus();
}

void CSkinWnd::OnKillFocus() {
    if (CUIObject* object = GetFocusUIObject())
        object->OnKillFocus();
}

CUIObject* CSkinWnd::GetFocusUIObject() {
    return m_focus.Resolve(m_root.get());
}

void CSkinWnd::SetFocusUIObject(CUIObject* object) {
    CUIObject* old = GetFocusUIObject();
    if (old == object)
        return;
    // The old object hears first, while the position still names it. The new one is then looked up
    // again, because a null or unattached object leaves the position empty.
    if (old)
        old->OnKillFocus();
    m_focus.Set(m_root.get(), object);
    if (CUIObject* now = GetFocusUIObject())
        now->OnSetFocus();
}

// Walks the leaves in list order, or in reverse for the way back, and wraps at the end. With four
// leaves and the focus on index 2 the walk tries 3, 0 and 1, so it does not come back to the old
// object.
void CSkinWnd::MoveFocus(bool forward) {
    std::vector<CUIObject*> leaves;
    CollectLeaves(m_root.get(), leaves);
    CUIObject* old = GetFocusUIObject();
    if (leaves.empty()) {
        m_focus.Clear();
        return;
    }
    if (!forward)
        std::reverse(leaves.begin(), leaves.end());
    const auto at = std::find(leaves.begin(), leaves.end(), old);
    // Without a position the walk starts on the first leaf itself; with one, on the leaf after it.
    const size_t start = at == leaves.end() ? 0 : size_t(at - leaves.begin()) + 1;
    const size_t steps = at == leaves.end() ? leaves.size() : leaves.size() - 1;
    for (size_t i = 0; i < steps; ++i) {
        CUIObject* candidate = leaves[(start + i) % leaves.size()];
        if (IsFocusCandidate(candidate)) {
            if (old)
                old->OnKillFocus();
            // Set before OnSetFocus, so that the handler already finds its object at the focus.
            m_focus.Set(m_root.get(), candidate);
            candidate->OnSetFocus();
            return;
        }
    }
    m_focus.Clear();
    if (old && forward)
        old->OnKillFocus();
}

void CSkinWnd::FocusNext() {
    MoveFocus(true);
}

void CSkinWnd::FocusPrev() {
    MoveFocus(false);
}

void CSkinWnd::CheckFocus() {
    // Removing an object shifts the indices, so the position may now hold a hidden object as well.
    if (!IsFocusCandidate(GetFocusUIObject()))
        FocusNext();
}

void CSkinWnd::OnKeyDown(UINT key, LPARAM keyData) {
    CUIObject* focused = GetFocusUIObject();
    const auto flags = static_cast<uint32_t>(keyData);
    // An object that wants Tab gets the keys unfiltered, so Tab does not move the focus away from
    // it.
    if (focused && focused->HasMsgFlags(UO_MSG_WANT_TAB)) {
        focused->OnKeyDown(key, flags);
        return;
    }
    if (key != VK_TAB) {
        if (focused && focused->HasMsgFlags(kFocusFlags))
            focused->OnKeyDown(key, flags);
        return;
    }
    if (GetSkinEnv().IsKeyDown(VK_SHIFT))
        FocusPrev();
    else
        FocusNext();
    // The Tab press is followed by a character message, which would otherwise reach the object
    // that has just got the focus.
    m_swallowChar = true;
}

void CSkinWnd::OnKeyUp(UINT key, LPARAM keyData) {
    if (CUIObject* focused = GetFocusUIObject(); focused && focused->HasMsgFlags(kFocusFlags))
        focused->OnKeyUp(key, static_cast<uint32_t>(keyData));
}

void CSkinWnd::OnChar(UINT ch) {
    if (m_swallowChar) {
        m_swallowChar = false;
        return;
    }
    if (CUIObject* focused = GetFocusUIObject(); focused && focused->HasMsgFlags(kFocusFlags))
        focused->OnChar(ch);
}

// --- mouse -------------------------------------------------------------------------------------------

void CSkinWnd::RestartMouseInactive() {
    if (!m_hasMouseInactiveObjects || !m_hwnd)
        return;
    // Setting a timer under an id in use starts it anew, so each call puts the inactive state off
    // again. The repaint is needed only on the way back from that state.
    SetTimer(kSkinTimerMouseInactive, kSkinMouseInactiveMs);
    if (m_mouseInactive) {
        m_mouseInactive = false;
        Invalidate(nullptr, false);
    }
}

void CSkinWnd::ShowSkinCursor() {
    if (m_cursor.GetHandle())
        ::SetCursor(m_cursor.GetHandle());
}

void CSkinWnd::SetCapture(CUIObject* object) {
    // The system capture is taken first, because a WM_CAPTURECHANGED that this brings clears
    // m_captureObject; an object stored before the call could be lost at once.
    CBaseWnd::SetCapture();
    m_captureObject = object;
}

void CSkinWnd::ReleaseCapture(CUIObject*) {
    // Cleared first; the WM_CAPTURECHANGED that ReleaseCapture brings then finds nothing left to
    // do. The system capture is released only when this window holds it.
    m_captureObject = nullptr;
    if (HasCapture())
        ::ReleaseCapture();
}

void CSkinWnd::OnMouseMove(UINT keyFlags, int x, int y) {
    RestartMouseInactive();
    ShowSkinCursor();
    // Drag and resize are given screen coordinates, because client coordinates shift with the
    // window that is being moved.
    const CPoint cursor = GetSkinEnv().GetCursorPos();
    if (m_resizer.IsResizing()) {
        m_resizer.OnMouseAt(keyFlags, {x, y}, {cursor.x, cursor.y});
        return;
    }
    if (m_drag.IsDragging()) {
        m_drag.OnMouseAt(keyFlags, {cursor.x, cursor.y});
        return;
    }
    // A capture object that returns false lets the move go on to the tree.
    if (m_captureObject && m_captureObject->OnMouseMove(keyFlags, x, y))
        return;
    // The resize cursor is considered only where no object took the move, so objects at the window
    // edge come first.
    if (!m_root->OnMouseMove(keyFlags, x, y))
        m_resizer.UpdateCursorAt({x, y}, {cursor.x, cursor.y});
    // Raising the state to 2 makes this start one fade and not one for each move; OnActivate sets
    // the state back.
    if (m_perPixelTranslucency && m_paintBg && m_hoverState == 0 && !m_active) {
        m_hoverState = 2;
        m_mouseInside = PtInRect(&m_hoverRect, {cursor.x, cursor.y}) != 0;
        StartFade();
    }
}

void CSkinWnd::OnLButtonDown(UINT keyFlags, int x, int y) {
    RestartMouseInactive();
    ShowSkinCursor();
    CBaseWnd::SetFocus();
    if (m_captureObject && m_captureObject->OnLButtonDown(keyFlags, x, y))
        return;
    if (m_root->OnLButtonDown(keyFlags, x, y))
        return;
    // The objects have had their turn by now. A resize edge comes before dragging, which is tried
    // only when no resize has started.
    const CPoint cursor = GetSkinEnv().GetCursorPos();
    m_resizer.OnMouseAt(keyFlags, {x, y}, {cursor.x, cursor.y});
    if (!m_resizer.IsResizing())
        m_drag.OnMouseAt(keyFlags, {cursor.x, cursor.y});
}

void CSkinWnd::OnLButtonUp(UINT keyFlags, int x, int y) {
    ShowSkinCursor();
    const CPoint cursor = GetSkinEnv().GetCursorPos();
    // The end of a resize is kept from the objects, while the end of a drag goes on to them below.
    if (m_resizer.IsResizing()) {
        m_resizer.OnMouseAt(keyFlags, {x, y}, {cursor.x, cursor.y});
        return;
    }
    if (m_drag.IsDragging())
        m_drag.OnMouseAt(keyFlags, {cursor.x, cursor.y});
    if (m_captureObject && m_captureObject->OnLButtonUp(keyFlags, x, y))
        return;
    m_root->OnLButtonUp(keyFlags, x, y);
}

void CSkinWnd::OnLButtonDblClk(UINT keyFlags, int x, int y) {
    RestartMouseInactive();
    ShowSkinCursor();
    CBaseWnd::SetFocus();
    if (m_captureObject && m_captureObject->OnLButtonDblClk(keyFlags, x, y))
        return;
    m_root->OnLButtonDblClk(keyFlags, x, y);
}

void CSkinWnd::OnRButtonDown(UINT keyFlags, int x, int y) {
    ShowSkinCursor();
    if (m_captureObject && m_captureObject->HasMsgFlags(UO_MSG_RBUTTON) &&
        m_captureObject->OnRButtonDown(keyFlags, x, y))
        return;
    m_root->OnRButtonDown(keyFlags, x, y);
}

void CSkinWnd::OnRButtonUp(UINT keyFlags, int x, int y) {
    ShowSkinCursor();
    if (m_captureObject && m_captureObject->HasMsgFlags(UO_MSG_RBUTTON) &&
        m_captureObject->OnRButtonUp(keyFlags, x, y))
        return;
    m_root->OnRButtonUp(keyFlags, x, y);
}

void CSkinWnd::OnMouseWheel(int delta, UINT keyFlags, int x, int y) {
    // The message brings screen coordinates; objects work in client coordinates.
    const CPoint client = ScreenToClientPoint(m_hwnd, {x, y});
    CUIObject* focused = GetFocusUIObject();
    // A focused object that wants the wheel gets it wherever the pointer is; otherwise the tree
    // gets it along with the position.
    if (focused && focused->HasMsgFlags(UO_MSG_MOUSEWHEEL))
        focused->OnMouseWheel(delta, keyFlags, client.x, client.y);
    else
        m_root->OnMouseWheel(delta, keyFlags, client.x, client.y);
}

void CSkinWnd::GetCursorClientPos(CPoint& point) {
    point = ScreenToClientPoint(m_hwnd, GetSkinEnv().GetCursorPos());
}

// --- timers ------------------------------------------------------------------------------------------

uint32_t CSkinWnd::RegisterTimer(CUIObject* object, uint32_t intervalMs) {
    // Ids count up and are not handed out again when a timer ends, so a late tick does not reach a
    // newer timer. Without a window the timer is only noted in the map.
    const UINT id = ++m_timerCounter;
    if (m_hwnd)
        SetTimer(id, intervalMs);
    m_timers[id] = {object, intervalMs};
    return id;
}

void CSkinWnd::UnregisterTimer(CUIObject*, uint32_t timerId) {
    // erase answers 0 for an unknown id, so a second call does not kill a timer that is not in the
    // map.
    if (m_timers.erase(timerId) && m_hwnd)
        KillTimer(timerId);
}

uint32_t CSkinWnd::RegisterScriptTimer(uint32_t intervalMs) {
    // The null object marks the timer as the script's; OnTimer sends its ticks to the sink.
    return RegisterTimer(nullptr, intervalMs);
}

void CSkinWnd::UnregisterScriptTimer(uint32_t timerId) {
    const auto it = m_timers.find(timerId);
    // A script may pass any number, so a timer that belongs to an object is left running.
    if (it != m_timers.end() && !it->second.object)
        UnregisterTimer(nullptr, timerId);
}

// The map holds bare pointers, so an object's timers must be gone before the object is, or OnTimer
// would call a dead one. A null object stands for the script timers here.
void CSkinWnd::UnregisterTimers(CUIObject* object) {
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->second.object == object) {
            if (m_hwnd)
                KillTimer(it->first);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

void CSkinWnd::OnTimer(UINT_PTR id) {
    if (id == kSkinTimerFade) {
        OnFadeTimer();
        return;
    }
    if (id == kSkinTimerMouseInactive) {
        m_mouseInactive = true;
        // The state needs a single tick; RestartMouseInactive sets the timer again on later mouse
        // input.
        KillTimer(kSkinTimerMouseInactive);
        Invalidate(nullptr, false);
        return;
    }
    // A tick can still be in the queue when its timer is killed, so an unknown id is normal. The
    // entry is not touched after the handler returns, because the handler may unregister its own
    // timer.
    const auto it = m_timers.find(static_cast<UINT>(id));
    if (it == m_timers.end())
        return;
    if (it->second.object)
        it->second.object->OnTimer(static_cast<uint32_t>(id));
    else if (m_scriptSink)
        m_scriptSink->OnTimer(static_cast<uint32_t>(id));
}

// --- the tree ----------------------------------------------------------------------------------------

CSkinContainer* CSkinWnd::GetRootContainer() const {
    return m_root.get();
}

void CSkinWnd::OnUIObjectAdded(CUIObject* object) {
    if (!object)
        return;
    // Noted even while the skin is being built, before the return below; RestartMouseInactive does
    // nothing without this flag.
    if (object->IsHideIfMouseInactive())
        m_hasMouseInactiveObjects = true;
    if (!m_skinBuilt)
        return;
    if (!object->IsCreated()) {
        // Marked before the call, so that OnCreate runs once even if the object is announced again
        // from inside it.
        object->SetCreated(true);
        object->OnCreate();
    }
    if (m_focus.IsEmpty() && IsFocusCandidate(object))
        m_focus.Set(m_root.get(), object);
}

void CSkinWnd::OnUIObjectRemoved(CUIObject*) {}

bool CSkinWnd::RemoveUIObject(CUIObject* object, bool deleteObject) {
    return m_root->RemoveChild(object, deleteObject);
}

CUIObject* CSkinWnd::FindUIObjectById(uint32_t cmdId, const wchar_t* kind) const {
    return m_root->FindUIObjectById(cmdId, kind);
}

CUIObject* CSkinWnd::FindUIObjectByKind(const wchar_t* kind) const {
    return m_root->FindUIObjectByKind(kind);
}

void CSkinWnd::AddToolTip(const wchar_t* text, const CRect& rect, uint32_t objectNumber) {
    const RECT r = {rect.left, rect.top, rect.right, rect.bottom};
    m_toolTip->AddTool(text, &r, objectNumber);
}

void CSkinWnd::RemoveToolTip(uint32_t objectNumber) {
    if (m_toolTip->GetHwnd())
        m_toolTip->DelTool(objectNumber);
}

void CSkinWnd::AdjustHue(float hue, float saturation, float lightness) {
    m_root->AdjustHue(hue, saturation, lightness);
}

void CSkinWnd::OnLanguageChanged() {
    m_root->OnLanguageChanged();
}

const wchar_t* CSkinWnd::GetScrollBarType(int type) const {
    static const wchar_t* const kNames[2][2] = {{L"VScrollBar", L"HScrollBar"},
                                                {L"VScrollBarOSStyle", L"HScrollBarOSStyle"}};
    // 0 is vertical and 1 horizontal; another type gets an empty name, not null.
    if (type != 0 && type != 1)
        return L"";
    return kNames[m_windowsAppearance ? 1 : 0][type];
}

void CSkinWnd::NotifyCtrlEvent(const IUIObjNotify& event) {
    OnCtrlNotify(event);
}

void CSkinWnd::OnCtrlNotify(const IUIObjNotify&) {}

bool CSkinWnd::GetPropertyValue(std::wstring_view name, std::wstring& value) const {
    for (const auto& [key, text] : m_properties) {
        // The first match wins, and value stays as it was when there is none.
        if (SkinNameEqual(key, name)) {
            value = text;
            return true;
        }
    }
    return false;
}

// --- commands ----------------------------------------------------------------------------------------

bool CSkinWnd::OnSkinCommand(uint32_t cmdId) {
    // The command's own scope defers deletions even when no window message is being handled. If it
    // is the outermost one, a self-deleting window may be gone when the call returns, so a caller
    // must not count on the window afterwards.
    CDispatchScope scope(*this);
    if (m_scriptSink && m_scriptSink->OnCommand(cmdId))
        return true;
    if (!m_factory)
        return false;
    const int32_t result = m_factory->ExecuteDynamicCmd(cmdId, this);
    if (result == kResultNotFound)
        return false;
    // A command that ran and failed is logged but still counts as handled; the not-found result
    // above gives false.
    if (result != 0) {
        TS_LOG(2, L"Execute Dynamic Command failed: %s, %s", m_factory->GetCmdName(cmdId).c_str(),
               CErrorInfo(result).GetErrorText());
    }
    return true;
}

void CSkinWnd::PostSkinCommand(uint32_t cmdId) {
    // Posted, so the command runs after the current handler has returned; without a window it is
    // dropped.
    if (m_hwnd)
        PostMessageW(m_hwnd, SkinCommandMessage(), cmdId, 0);
}

void CSkinWnd::GetSnapWindows(std::vector<CBaseWnd*>& windows) {
    if (m_factory)
        m_factory->GetSnapWindows(windows);
}

void CSkinWnd::GetDockedWindows(std::vector<CBaseWnd*>& windows) {
    if (m_factory && m_mainWnd)
        m_factory->GetDockedWindows(windows);
}

bool CSkinWnd::GetCheckState(uint32_t) {
    return false;
}

bool CSkinWnd::GetRadioState(uint32_t) {
    return false;
}

// --- ignored messages --------------------------------------------------------------------------------

void CSkinWnd::OnCommand(int, int) {}
void CSkinWnd::OnContextMenu(int, int) {}
void CSkinWnd::OnDropFiles(HDROP) {}
void CSkinWnd::OnSizeState(int) {}
void CSkinWnd::OnHScroll(int, int, IScrollBar*) {}
void CSkinWnd::OnVScroll(int, int, IScrollBar*) {}

// --- position ----------------------------------------------------------------------------------------

bool CSkinWnd::IsRectOffScreen(const RECT& rect) {
    RECT m = {};
    GetMonitorRect(rect, &m);
    // A strip must stay within reach. On a monitor of 1920 x 1080 at the origin a window is off
    // screen with its right edge below 20, its left beyond 1900, its bottom below 10 or its top
    // beyond 1040.
    return rect.right < m.left + 20 || rect.left > m.right - 20 || rect.bottom < m.top + 10 ||
           rect.top > m.bottom - 40;
}

void CSkinWnd::OnMove(int x, int y) {
    // A minimised window sits at a far-off place that must not end up in the saved rectangle.
    if (!IsWindow() || IsIconic())
        return;
    RECT rect;
    if (!GetWindowRect(rect) || IsRectOffScreen(rect))
        return;
    // Only the place is taken over and the saved size stays: (100, 100, 500, 400) with the window
    // now at 150, 120 becomes (150, 120, 550, 420).
    OffsetRect(&m_savedRect, rect.left - m_savedRect.left, rect.top - m_savedRect.top);
    m_hoverRect = rect;
    if (m_scriptSink)
        m_scriptSink->OnMove(x, y);
}

void CSkinWnd::OnSize(int cx, int cy) {
    if (IsIconic())
        return;
    RECT rect;
    if (!GetWindowRect(rect))
        return;
    if (IsRectOffScreen(rect)) {
        // Goes back to the last accepted rectangle, which has not been overwritten at this point.
        MoveWndRect(m_savedRect, true);
        return;
    }
    m_savedRect = rect;
    m_hoverRect = rect;
    // The region is made for the size of the whole window, not of the client area; the back buffer
    // belongs to the old size and is reset with it.
    ApplyRegion(rect.right - rect.left, rect.bottom - rect.top);
    ResetBackBuffer();
    if (m_scriptSink)
        m_scriptSink->OnSize(cx, cy);
}

void CSkinWnd::MoveWnd(int x, int y, int width, int height, bool repaint) {
    width = std::max(width, m_resizer.GetMinWidth());
    height = std::max(height, m_resizer.GetMinHeight());
    // GetParent also answers with the owner of a popup, so owned windows stay put just as child
    // windows do.
    if (GetParent(m_hwnd) || (GetWindowLongPtrW(m_hwnd, GWL_STYLE) & WS_CHILD))
        return;
    if (m_windowsAppearance)
        ::MoveWindow(m_hwnd, x, y, width, height, repaint);
    else
        MoveWindow(x, y, width, height, true);
}

void CSkinWnd::MoveWndRect(const RECT& rect, bool repaint) {
    MoveWnd(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
}

void CSkinWnd::RestoreWndRect() {
    int width = m_savedRect.right - m_savedRect.left;
    int height = m_savedRect.bottom - m_savedRect.top;
    if (m_resizer.IsFixedWidth())
        width = m_skinWidth;
    if (m_resizer.IsFixedHeight())
        height = m_skinHeight;
    // The minimum is applied here as well as in MoveWnd, so that the comparison below sees the
    // final size: a saved width of 300 with a minimum of 320 leads to a move, an unchanged size to
    // none.
    width = std::max(width, m_resizer.GetMinWidth());
    height = std::max(height, m_resizer.GetMinHeight());
    if (width != m_savedRect.right - m_savedRect.left || height != m_savedRect.bottom - m_savedRect.top)
        MoveWnd(m_savedRect.left, m_savedRect.top, width, height, true);
}
