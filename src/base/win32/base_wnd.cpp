#include "base/win32/base_wnd.h"

#include <commctrl.h>
#include <windowsx.h>

#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/scroll_bar.h"
#include "base/win32/activation_context.h"
#include "base/win32/base_dialog.h"
#include "base/win32/cursor.h"
#include "base/win32/graphics_hook.h"
#include "base/win32/window_styles.h"

namespace {

constexpr wchar_t kWndClassName[] = L"CBaseWnd";
// The scroll sink of a control: a property of its own, since the user data of a control may hold the
// CBaseWnd* of a wrapper that subclassed it.
constexpr wchar_t kScrollNotifyProp[] = L"Tunestrand.ScrollNotify";

CBaseWnd* UserData(HWND window) {
    return reinterpret_cast<CBaseWnd*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

const GraphicsBackEnd* g_graphics = nullptr;

} // namespace

void SetGraphicsBackEnd(const GraphicsBackEnd* backEnd) {
    g_graphics = backEnd;
}

ITSGraphicsBase* HookCreateGraphics(HDC dc, int mode) {
    return g_graphics && g_graphics->create ? g_graphics->create(dc, mode) : nullptr;
}

void HookReleaseGraphics(ITSGraphicsBase* graphics) {
    if (graphics && g_graphics && g_graphics->release)
        g_graphics->release(graphics);
}

HDC HookGraphicsDC(ITSGraphicsBase* graphics) {
    return graphics && g_graphics && g_graphics->getDC ? g_graphics->getDC(graphics) : nullptr;
}

void SetScrollNotifyOf(HWND control, IScrollNotify* notify) {
    if (notify)
        SetPropW(control, kScrollNotifyProp, notify);
    else
        RemovePropW(control, kScrollNotifyProp);
}

IScrollNotify* GetScrollNotifyOf(HWND control) {
    return static_cast<IScrollNotify*>(GetPropW(control, kScrollNotifyProp));
}

// --- creation and the procedure ---------------------------------------------------------------------

bool CBaseWnd::RegisterWndClass(HINSTANCE instance, const wchar_t* className) {
    WNDCLASSEXW info = {sizeof(info)};
    if (GetClassInfoExW(instance, className, &info))
        return true;
    info = {sizeof(info)};
    info.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    info.lpfnWndProc = StaticWndProc;
    info.hInstance = instance;
    info.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    info.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    info.lpszClassName = className;
    return RegisterClassExW(&info) || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

bool CBaseWnd::Create(const wchar_t* windowName, int x, int y, int cx, int cy, CBaseWnd* parent, DWORD style,
                      UINT_PTR idOrMenu) {
    return CreateEx(kWndClassName, windowName, x, y, cx, cy, parent, style, idOrMenu);
}

bool CBaseWnd::CreateEx(const wchar_t* className, const wchar_t* windowName, int x, int y, int cx, int cy,
                        CBaseWnd* parent, DWORD style, UINT_PTR idOrMenu) {
    HINSTANCE instance = GetModuleInstance();
    if (!RegisterWndClass(instance, className))
        return false;
    CCommonControlsScope controls;
    HWND window =
        CreateWindowExW(0, className, windowName, style, x, y, cx, cy, parent ? parent->m_hwnd : nullptr,
                        reinterpret_cast<HMENU>(idOrMenu), instance, this);
    m_hwnd = window;
    return window != nullptr;
}

LRESULT CALLBACK CBaseWnd::StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        if (message == WM_NCCREATE || message == WM_CREATE) {
            auto* object = static_cast<CBaseWnd*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
            if (object)
                object->m_hwnd = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(object));
        }
        if (CBaseWnd* object = UserData(window)) {
            const LRESULT result = object->WindowProc(message, wParam, lParam);
            // A window whose creation failed gets no WM_DESTROY on every system: detach at the last.
            if (message == WM_NCDESTROY && UserData(window) == object) {
                SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                if (object->m_hwnd == window)
                    object->m_hwnd = nullptr;
            }
            return result;
        }
    } catch (...) {
        TS_LOG(kLogError, L"Window message 0x%X ended in an exception", message);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

CBaseWnd* CBaseWnd::FromAttached(HWND window) {
    if (!window)
        return nullptr;
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&StaticWndProc) ||
        GetWindowLongPtrW(window, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(&CBaseDialog::StaticDialogProc))
        return UserData(window);
    return nullptr;
}

CBaseWnd* CBaseWnd::FromHandle(HWND window) {
    CWndHandleMap* map = ProgramWide<CWndHandleMap>::Find();
    return map ? map->FromHandle(window) : nullptr;
}

void CBaseWnd::DetachDestroyed() {
    SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
    DefWindowProcW(m_hwnd, WM_DESTROY, 0, 0);
    m_hwnd = nullptr;
}

void CBaseWnd::PaintWithGraphics(int mode) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_hwnd, &paint);
    ITSGraphicsBase* graphics = HookCreateGraphics(dc, mode);
    OnPaint(graphics);
    HookReleaseGraphics(graphics);
    EndPaint(m_hwnd, &paint);
}

void CBaseWnd::RouteScroll(UINT message, WPARAM wParam, LPARAM lParam) {
    const int code = LOWORD(wParam);
    const int position = HIWORD(wParam);
    const bool vertical = message == WM_VSCROLL;
    HWND control = reinterpret_cast<HWND>(lParam);
    if (IScrollNotify* sink = control ? GetScrollNotifyOf(control) : nullptr) {
        if (vertical)
            sink->OnVScroll(code, position, nullptr);
        else
            sink->OnHScroll(code, position, nullptr);
    } else if (vertical) {
        OnVScroll(code, position, nullptr);
    } else {
        OnHScroll(code, position, nullptr);
    }
}

LRESULT CBaseWnd::OnNotify(const NMHDR* header) {
    enum Item { kNoItem, kOldItem, kNewItem };
    static const struct {
        UINT notification;
        uint16_t kind;
        uint16_t code;
        Item item;
    } kRows[] = {
        {NM_DBLCLK, kWidgetGeneral, kWidgetDblClk, kNoItem},
        {LVN_ITEMCHANGED, kWidgetListOrTree, kWidgetItemChanged, kNoItem},
        {TVN_SELCHANGEDW, kWidgetListOrTree, kWidgetTreeSelLeft, kOldItem},
        {TVN_SELCHANGEDW, kWidgetListOrTree, kWidgetTreeSelEntered, kNewItem},
        {TVN_SELCHANGEDA, kWidgetListOrTree, kWidgetTreeSelLeft, kOldItem},
        {TVN_SELCHANGEDA, kWidgetListOrTree, kWidgetTreeSelEntered, kNewItem},
        {TVN_ITEMEXPANDINGW, kWidgetListOrTree, kWidgetTreeExpanding, kNewItem},
        {TVN_ITEMEXPANDINGA, kWidgetListOrTree, kWidgetTreeExpanding, kNewItem},
        {TVN_ITEMEXPANDEDW, kWidgetListOrTree, kWidgetTreeExpanded, kNewItem},
        {TVN_ITEMEXPANDEDA, kWidgetListOrTree, kWidgetTreeExpanded, kNewItem},
        {TCN_SELCHANGE, kWidgetTab, kWidgetTabSelChange, kNoItem},
    };
    if (!header)
        return 0;
    for (const auto& row : kRows) {
        if (row.notification != header->code)
            continue;
        WidgetEvent event = {static_cast<uint32_t>(header->idFrom), row.kind, row.code, 0, 0};
        // The narrow and wide tree records differ only in their texts' type.
        const auto* tree = reinterpret_cast<const NMTREEVIEWW*>(header);
        if (row.item == kOldItem)
            event.param1 = reinterpret_cast<uintptr_t>(tree->itemOld.hItem);
        else if (row.item == kNewItem)
            event.param1 = reinterpret_cast<uintptr_t>(tree->itemNew.hItem);
        OnCtrlEvent(event);
    }
    return 0;
}

bool CBaseWnd::DispatchCommon(UINT message, WPARAM wParam, LPARAM lParam, bool stateBeforeSize,
                              LRESULT& result) {
    result = 0;
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    const auto keys = static_cast<UINT>(wParam);
    switch (message) {
    case WM_CREATE: result = OnCreate() ? 0 : -1; return true;
    case WM_MOVE: OnMove(x, y); return true;
    case WM_SIZE: {
        auto announce = [this](int state, bool always) {
            if (always || m_sizeState != state) {
                m_sizeState = state;
                OnSizeState(state);
            }
        };
        const int state = wParam == SIZE_RESTORED    ? kSizeRestored
                          : wParam == SIZE_MAXIMIZED ? kSizeMaximized
                          : wParam == SIZE_MINIMIZED ? kSizeMinimized
                                                     : kSizeUnknown;
        if (state == kSizeMinimized)
            announce(state, true);
        else if (state != kSizeUnknown) {
            if (stateBeforeSize)
                announce(state, state == kSizeMaximized);
            OnSize(LOWORD(lParam), HIWORD(lParam));
            if (!stateBeforeSize)
                announce(state, state == kSizeMaximized);
        }
        return true;
    }
    case WM_ACTIVATE: OnActivate(LOWORD(wParam) != 0); return true;
    case WM_SETFOCUS: OnSetFocus(); return true;
    case WM_KILLFOCUS: OnKillFocus(); return true;
    case WM_NOTIFY: result = OnNotify(reinterpret_cast<const NMHDR*>(lParam)); return true;
    case WM_KEYDOWN: OnKeyDown(keys, lParam); return true;
    case WM_KEYUP: OnKeyUp(keys, lParam); return true;
    case WM_COMMAND: OnCommand(LOWORD(wParam), HIWORD(wParam)); return true;
    case WM_TIMER: OnTimer(wParam); return true;
    case WM_HSCROLL:
    case WM_VSCROLL: RouteScroll(message, wParam, lParam); return true;
    case WM_MOUSEMOVE: OnMouseMove(keys, x, y); return true;
    case WM_LBUTTONDOWN: OnLButtonDown(keys, x, y); return true;
    case WM_LBUTTONUP: OnLButtonUp(keys, x, y); return true;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(keys, x, y); return true;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam), LOWORD(wParam), x, y); return true;
    case WM_TS_LANGUAGE_CHANGED: OnLanguageChanged(); return true;
    }
    return false;
}

LRESULT CBaseWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result;
    if (DispatchCommon(message, wParam, lParam, false, result))
        return result;
    const auto keys = static_cast<UINT>(wParam);
    switch (message) {
    case WM_DESTROY:
        OnDestroy();
        if (m_hwnd)
            DetachDestroyed();
        return 0;
    case WM_PAINT: PaintWithGraphics(m_graphicsMode); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_CONTEXTMENU:
        // A request from the keyboard has no position: the menu opens at the cursor.
        if (static_cast<DWORD>(lParam) == 0xFFFFFFFF) {
            POINT point = {};
            GetCursorPos(&point);
            OnContextMenu(point.x, point.y);
        } else {
            OnContextMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        }
        return 0;
    case WM_CHAR: OnChar(keys); return 0;
    case WM_RBUTTONDOWN: OnRButtonDown(keys, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_RBUTTONUP: OnRButtonUp(keys, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); return 0;
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(wParam)); return 0;
    }
    return DefWindowProcW(m_hwnd, message, wParam, lParam);
}

// --- default handlers -------------------------------------------------------------------------------

void CBaseWnd::OnActivate(bool) {}
void CBaseWnd::OnClose() {
    DestroyWindow();
}
void CBaseWnd::OnCommand(int, int) {}
void CBaseWnd::OnContextMenu(int, int) {}
bool CBaseWnd::OnCreate() {
    m_localizer.CaptureAll(m_hwnd);
    OnLanguageChanged();
    return true;
}
void CBaseWnd::OnDestroy() {
    m_localizer.Reset();
    if (m_hwnd)
        DetachDestroyed();
}
void CBaseWnd::OnDropFiles(HDROP) {}
void CBaseWnd::OnKeyDown(UINT, LPARAM) {}
void CBaseWnd::OnKeyUp(UINT, LPARAM) {}
void CBaseWnd::OnChar(UINT) {}
void CBaseWnd::OnLButtonUp(UINT, int, int) {}
void CBaseWnd::OnLButtonDown(UINT, int, int) {}
void CBaseWnd::OnLButtonDblClk(UINT, int, int) {}
void CBaseWnd::OnRButtonUp(UINT, int, int) {}
void CBaseWnd::OnRButtonDown(UINT, int, int) {}
void CBaseWnd::OnMouseMove(UINT, int, int) {}
void CBaseWnd::OnMouseWheel(int, UINT, int, int) {}
void CBaseWnd::OnMove(int, int) {}
int CBaseWnd::OnCtrlEvent(const WidgetEvent&) {
    return 1;
}
void CBaseWnd::OnPaint(ITSGraphicsBase*) {}
void CBaseWnd::OnKillFocus() {}
void CBaseWnd::OnSetFocus() {}
void CBaseWnd::OnSize(int, int) {}
void CBaseWnd::OnSizeState(int) {}
void CBaseWnd::OnTimer(UINT_PTR) {}
void CBaseWnd::OnHScroll(int, int, IScrollBar*) {}
void CBaseWnd::OnVScroll(int, int, IScrollBar*) {}
void CBaseWnd::OnLanguageChanged() {
    m_localizer.ApplyAll();
}
void CBaseWnd::Invalidate(const RECT* rect, bool erase) {
    InvalidateRect(m_hwnd, rect, erase);
}

// --- members on the attached window -----------------------------------------------------------------

bool CBaseWnd::DestroyWindow() {
    return ::DestroyWindow(m_hwnd) != 0;
}

bool CBaseWnd::ShowWindow(int command) {
    return ::ShowWindow(m_hwnd, command) != 0;
}

bool CBaseWnd::SetWindowText(const wchar_t* text) {
    return ::SetWindowTextW(m_hwnd, text) != 0;
}

int CBaseWnd::GetDlgItemText(int id, std::wstring& text) {
    const LRESULT length = SendDlgItemMessageW(m_hwnd, id, WM_GETTEXTLENGTH, 0, 0);
    if (length < 1) {
        text.clear();
        return 0;
    }
    text.assign(static_cast<size_t>(length) + 1, L'\0');
    const UINT copied = ::GetDlgItemTextW(m_hwnd, id, text.data(), static_cast<int>(text.size()));
    text.resize(copied);
    return static_cast<int>(copied);
}

bool CBaseWnd::GetDlgItemRect(int id, RECT& rect) {
    HWND item = GetDlgItem(m_hwnd, id);
    return item && ::GetWindowRect(item, &rect);
}

bool CBaseWnd::CheckDlgButton(int id, bool checked) {
    return ::CheckDlgButton(m_hwnd, id, checked ? BST_CHECKED : BST_UNCHECKED) != 0;
}

bool CBaseWnd::IsDlgButtonChecked(int id) {
    return ::IsDlgButtonChecked(m_hwnd, id) == BST_CHECKED;
}

bool CBaseWnd::ScreenToClient(POINT& point) {
    return ::ScreenToClient(m_hwnd, &point) != 0;
}

bool CBaseWnd::ClientToScreen(POINT& point) {
    return ::ClientToScreen(m_hwnd, &point) != 0;
}

bool CBaseWnd::ScreenToClientRect(RECT& rect) {
    auto* corners = reinterpret_cast<POINT*>(&rect);
    return ScreenToClient(corners[0]) && ScreenToClient(corners[1]);
}

bool CBaseWnd::ClientToScreenRect(RECT& rect) {
    auto* corners = reinterpret_cast<POINT*>(&rect);
    return ClientToScreen(corners[0]) && ClientToScreen(corners[1]);
}

bool CBaseWnd::GetWindowRect(RECT& rect) {
    return ::GetWindowRect(m_hwnd, &rect) != 0;
}

bool CBaseWnd::GetClientRect(RECT& rect) {
    return ::GetClientRect(m_hwnd, &rect) != 0;
}

void CBaseWnd::SetParentWnd(CBaseWnd* parent) {
    LONG_PTR style = GetWindowLongPtrW(m_hwnd, GWL_STYLE);
    style = parent ? (style | WS_CHILD) : (style & ~static_cast<LONG_PTR>(WS_CHILD));
    SetWindowLongPtrW(m_hwnd, GWL_STYLE, style);
    SetParent(m_hwnd, parent ? parent->m_hwnd : nullptr);
}

bool CBaseWnd::SetTimer(UINT_PTR id, UINT milliseconds) {
    return ::SetTimer(m_hwnd, id, milliseconds, nullptr) != 0;
}

bool CBaseWnd::KillTimer(UINT_PTR id) {
    return ::KillTimer(m_hwnd, id) != 0;
}

bool CBaseWnd::SetFocus() {
    return ::SetFocus(m_hwnd) != nullptr;
}

void CBaseWnd::SetCapture() {
    ::SetCapture(m_hwnd);
}

bool CBaseWnd::HasCapture() {
    return m_hwnd && GetCapture() == m_hwnd;
}

ITSGraphicsBase* CBaseWnd::GetWndGraphics() {
    HDC dc = GetDC(m_hwnd);
    if (!dc)
        return nullptr;
    ITSGraphicsBase* graphics = HookCreateGraphics(dc, 1);
    if (!graphics)
        ReleaseDC(m_hwnd, dc);
    return graphics;
}

void CBaseWnd::ReleaseWndGraphics(ITSGraphicsBase* graphics) {
    if (!graphics)
        return;
    HDC dc = HookGraphicsDC(graphics);
    // The device puts back what it selected while its context still exists.
    HookReleaseGraphics(graphics);
    if (dc)
        ReleaseDC(m_hwnd, dc);
}

bool CBaseWnd::IsChildWnd() {
    return IsChildWindowStyle(m_hwnd);
}

bool CBaseWnd::IsIconic() {
    return ::IsIconic(m_hwnd) != 0;
}

bool CBaseWnd::IsWindow() {
    return m_hwnd && ::IsWindow(m_hwnd);
}

bool CBaseWnd::IsWindowVisible() {
    return ::IsWindowVisible(m_hwnd) != 0;
}

bool CBaseWnd::IsTopmost() {
    return IsTopmostWindow(m_hwnd);
}

void CBaseWnd::SetTopmost(bool on) {
    SetTopmostWindow(m_hwnd, on);
}

bool CBaseWnd::IsToolWindow() {
    return IsToolWindowStyle(m_hwnd);
}

void CBaseWnd::SetToolWindow(bool on) {
    if (on)
        SetToolWindowStyle(m_hwnd);
    else
        SetAppWindowStyle(m_hwnd);
}

bool CBaseWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hwnd) != 0;
}

void CBaseWnd::BringToFront() {
    BringWindowToFront(m_hwnd);
}

void CBaseWnd::SetPosition(int x, int y) {
    SetWindowPos(m_hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void CBaseWnd::MoveToScreenPos(int x, int y) {
    HWND parent = GetParent(m_hwnd);
    if (IsChildWnd() && parent) {
        POINT point = {x, y};
        ::ScreenToClient(parent, &point);
        x = point.x;
        y = point.y;
    }
    SetPosition(x, y);
}

bool CBaseWnd::MoveWindow(int x, int y, int cx, int cy, bool repaint) {
    return ::MoveWindow(m_hwnd, x, y, cx, cy, repaint) != 0;
}

bool CBaseWnd::MoveWindowScreen(int x, int y, int cx, int cy, bool repaint) {
    return MoveWindowToScreenPos(m_hwnd, x, y, cx, cy, repaint);
}

int CBaseWnd::MessageBox(const wchar_t* text, UINT type, const wchar_t* caption) {
    wchar_t title[512] = {};
    if (!caption) {
        GetWindowTextW(m_hwnd, title, 512);
        caption = title;
    }
    return ::MessageBoxW(m_hwnd, text, caption, type);
}

bool CBaseWnd::SetClassCursor(const CCursor& cursor) {
    SetClassLongPtrW(m_hwnd, GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor.GetHandle()));
    return true;
}

bool CBaseWnd::SetRegion(HRGN region) {
    if (SetWindowRgn(m_hwnd, region, TRUE))
        return true;
    // The caller gave the region up, so a refused one is ours to delete.
    if (region)
        DeleteObject(region);
    return false;
}

bool CBaseWnd::MoveWndToDlgItem(int id, CBaseWnd& other) {
    RECT rect;
    if (!GetDlgItemRect(id, rect))
        return false;
    ScreenToClientRect(rect);
    other.MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, true);
    return true;
}

CBaseWnd* CBaseWnd::GetParentWnd() {
    return FromHandle(GetParent(m_hwnd));
}

// --- the handle map ---------------------------------------------------------------------------------

CWndHandleMap::~CWndHandleMap() {
    CMutexLock lock(&m_lock);
    for (auto& [handle, wrapper] : m_wrappers)
        wrapper->Detach();
    m_wrappers.clear();
}

CBaseWnd* CWndHandleMap::FromHandle(HWND window) {
    CMutexLock lock(&m_lock);
    auto& wrapper = m_wrappers[window];
    if (!wrapper) {
        wrapper = std::make_unique<CBaseWnd>();
        wrapper->SetHwnd(window);
    }
    return wrapper.get();
}

// --- free functions ---------------------------------------------------------------------------------

bool IsKeyDown(int virtualKey) {
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

bool GetCursorScreenPos(POINT& point) {
    return GetCursorPos(&point) != 0;
}

bool ApplyCursor(const CCursor& cursor, CCursor* previous) {
    HCURSOR old = SetCursor(cursor.GetHandle());
    if (previous)
        previous->SetHandle(old);
    return true;
}

CBaseWnd* FindWnd(const wchar_t* className, const wchar_t* title) {
    HWND window = FindWindowW(className, title);
    return window ? CBaseWnd::FromHandle(window) : nullptr;
}

// --- cursors ----------------------------------------------------------------------------------------

bool CCursor::LoadStandard(const wchar_t* id) {
    m_cursor = LoadCursorW(nullptr, id);
    return m_cursor != nullptr;
}

bool CCursor::Load(int resourceId) {
    m_cursor = LoadCursorW(GetModuleInstance(), MAKEINTRESOURCEW(resourceId));
    return m_cursor != nullptr;
}

bool CCursor::LoadFromFile(const wchar_t* path) {
    m_cursor = LoadCursorFromFileW(path);
    return m_cursor != nullptr;
}
