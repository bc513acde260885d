#pragma once

#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <map>
#include <memory>

#include "base/thread.h"
#include "base/win32/widget_localization.h"

class CCursor;
class IScrollBar;
class IScrollNotify;
class ITSGraphicsBase;

// Asks a framework window or dialog to apply its translated texts again; parameters are ignored.
inline constexpr UINT WM_TS_LANGUAGE_CHANGED = WM_USER + 3;

// A control notification as the framework hands it to OnCtrlEvent. Valid only during the call.
struct WidgetEvent {
    uint32_t controlId;
    uint16_t kind;
    uint16_t code;
    // The tree item for the tree codes.
    uintptr_t param1;
    uintptr_t param2;
};

enum WidgetEventKind : uint16_t {
    kWidgetGeneral = 0,
    kWidgetListOrTree = 1,
    kWidgetTab = 3,
};

enum WidgetEventCode : uint16_t {
    kWidgetDblClk = 1,             // NM_DBLCLK
    kWidgetItemChanged = 0x102,    // LVN_ITEMCHANGED; only the control id: ask the list for its selection
    kWidgetTreeSelLeft = 0x201,    // TVN_SELCHANGED, first event: param1 the item left
    kWidgetTreeSelEntered = 0x202, // TVN_SELCHANGED, second event: param1 the item entered
    kWidgetTreeExpanding = 0x203,  // TVN_ITEMEXPANDING: param1 the item
    kWidgetTreeExpanded = 0x204,   // TVN_ITEMEXPANDED: param1 the item
    kWidgetTabSelChange = 0x301,   // TCN_SELCHANGE
};

// Size states reported by OnSizeState.
enum WndSizeState : int {
    kSizeUnknown = -1,
    kSizeMinimized = 0,
    kSizeMaximized = 1,
    kSizeRestored = 2,
};

// The one window wrapper of the program. An object owns no window: it is attached to a handle when its
// window is created (or its dialog initialised, or a control subclassed) and detached when the window
// is destroyed, so a window must be destroyed or detached before its object goes.
//
// Every message reaches the object through StaticWndProc, which calls WindowProc; the default
// WindowProc cracks the common messages into one virtual handler each, and a message is answered
// either by its handler or by DefWindowProcW, never both. No exception leaves the window procedure.
class CBaseWnd {
public:
    CBaseWnd() = default;
    virtual ~CBaseWnd() = default;
    CBaseWnd(const CBaseWnd&) = delete;
    CBaseWnd& operator=(const CBaseWnd&) = delete;

    // CreateEx with the class "CBaseWnd".
    virtual bool Create(const wchar_t* windowName, int x, int y, int cx, int cy, CBaseWnd* parent,
                        DWORD style, UINT_PTR idOrMenu);
    // Registers the class (our own procedure) when needed and creates the window with this object as
    // creation parameter, inside the common controls v6 activation context. True when created.
    virtual bool CreateEx(const wchar_t* className, const wchar_t* windowName, int x, int y, int cx, int cy,
                          CBaseWnd* parent, DWORD style, UINT_PTR idOrMenu);

    virtual void OnActivate(bool active);
    // DestroyWindow.
    virtual void OnClose();
    virtual void OnCommand(int id, int code);
    // Screen coordinates; a keyboard request reports the cursor position.
    virtual void OnContextMenu(int x, int y);
    // Captures the child texts and applies the language. False makes creation fail.
    virtual bool OnCreate();
    // Forgets the captured texts and detaches the window; derived handlers call it last.
    virtual void OnDestroy();
    virtual void OnDropFiles(HDROP drop);
    virtual void OnKeyDown(UINT key, LPARAM keyData);
    virtual void OnKeyUp(UINT key, LPARAM keyData);
    virtual void OnChar(UINT ch);
    virtual void OnLButtonUp(UINT keyFlags, int x, int y);
    virtual void OnLButtonDown(UINT keyFlags, int x, int y);
    virtual void OnLButtonDblClk(UINT keyFlags, int x, int y);
    virtual void OnRButtonUp(UINT keyFlags, int x, int y);
    virtual void OnRButtonDown(UINT keyFlags, int x, int y);
    virtual void OnMouseMove(UINT keyFlags, int x, int y);
    // Screen coordinates.
    virtual void OnMouseWheel(int delta, UINT keyFlags, int x, int y);
    virtual void OnMove(int x, int y);
    // Returns 1; the result is not used.
    virtual int OnCtrlEvent(const WidgetEvent& event);
    // graphics is null when no drawing back end is registered.
    virtual void OnPaint(ITSGraphicsBase* graphics);
    virtual void OnKillFocus();
    virtual void OnSetFocus();
    virtual void OnSize(int cx, int cy);
    virtual void OnSizeState(int state);
    virtual void OnTimer(UINT_PTR id);
    // bar is null when the message came from a window scroll bar or a control without a sink.
    virtual void OnHScroll(int code, int position, IScrollBar* bar);
    virtual void OnVScroll(int code, int position, IScrollBar* bar);
    // Re-applies the translated texts of the captured children.
    virtual void OnLanguageChanged();
    virtual void Invalidate(const RECT* rect, bool erase);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Registers a class of our own procedure once; an existing class is success.
    static bool RegisterWndClass(HINSTANCE instance, const wchar_t* className);
    // The procedure of the class "CBaseWnd" and of subclassed controls.
    static LRESULT CALLBACK StaticWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // The wrapper of a handle from the program's handle map (never the object that owns the window):
    // the same one for the same handle. Null while there is no map.
    static CBaseWnd* FromHandle(HWND window);
    // The object attached to one of our windows through its user data; null for other windows.
    static CBaseWnd* FromAttached(HWND window);

    HWND GetHwnd() const { return m_hwnd; }
    operator HWND() const { return m_hwnd; }
    int GetSizeState() const { return m_sizeState; }
    CWndTextLocalizer& GetTextLocalizer() { return m_localizer; }

    // Store or clear the handle without touching the window.
    void SetHwnd(HWND window) { m_hwnd = window; }
    void Detach() { m_hwnd = nullptr; }

    bool DestroyWindow();
    bool ShowWindow(int command);
    bool SetWindowText(const wchar_t* text);
    // The item's whole text, however long; returns its length.
    int GetDlgItemText(int id, std::wstring& text);
    // Screen rectangle of a child; false when there is none.
    bool GetDlgItemRect(int id, RECT& rect);
    bool CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id);
    bool ScreenToClient(POINT& point);
    bool ClientToScreen(POINT& point);
    bool ScreenToClientRect(RECT& rect);
    bool ClientToScreenRect(RECT& rect);
    bool GetWindowRect(RECT& rect);
    bool GetClientRect(RECT& rect);
    // With a parent the window becomes its child (WS_CHILD added); without, a top-level window.
    void SetParentWnd(CBaseWnd* parent);
    bool SetTimer(UINT_PTR id, UINT milliseconds);
    bool KillTimer(UINT_PTR id);
    // True when a previous focus window was returned.
    bool SetFocus();
    void SetCapture();
    bool HasCapture();
    // A GDI device over GetDC of the window, given back with ReleaseWndGraphics; null without a
    // drawing back end.
    ITSGraphicsBase* GetWndGraphics();
    void ReleaseWndGraphics(ITSGraphicsBase* graphics);
    bool IsChildWnd();
    bool IsIconic();
    bool IsWindow();
    bool IsWindowVisible();
    bool IsTopmost();
    void SetTopmost(bool on);
    bool IsToolWindow();
    void SetToolWindow(bool on);
    bool SetForegroundWindow();
    void BringToFront();
    // Keeps size, z-order and activation.
    void SetPosition(int x, int y);
    // SetPosition from screen coordinates, also for a child window.
    void MoveToScreenPos(int x, int y);
    bool MoveWindow(int x, int y, int cx, int cy, bool repaint);
    bool MoveWindowScreen(int x, int y, int cx, int cy, bool repaint);
    // Without a caption the window's own title is the caption. Returns the button.
    int MessageBox(const wchar_t* text, UINT type, const wchar_t* caption = nullptr);
    bool SetClassCursor(const CCursor& cursor);
    // The window takes the region: the caller no longer deletes it. Null removes the shape.
    bool SetRegion(HRGN region);
    // Moves the other window onto the client rectangle of this window's dialog item (a place holder).
    bool MoveWndToDlgItem(int id, CBaseWnd& other);
    CBaseWnd* GetParentWnd();

protected:
    // The messages that windows and dialogs crack alike; false for the others. A dialog announces a new
    // size state before the new size, a window after it.
    bool DispatchCommon(UINT message, WPARAM wParam, LPARAM lParam, bool stateBeforeSize, LRESULT& result);
    // The WM_NOTIFY translation into WidgetEvent records; returns 0.
    LRESULT OnNotify(const NMHDR* header);
    // WM_HSCROLL and WM_VSCROLL: to the sink of the reporting control when it has one, else to this
    // window's handler.
    void RouteScroll(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_PAINT with a device of the given mode.
    void PaintWithGraphics(int mode);
    // Clears the user data, lets DefWindowProcW see WM_DESTROY and clears the handle.
    void DetachDestroyed();

    HWND m_hwnd = nullptr;
    int m_graphicsMode = 1;
    int m_sizeState = kSizeUnknown;
    CWndTextLocalizer m_localizer;
};

// The scroll sink of a control, kept in a window property of its own, apart from the user data that
// holds a CBaseWnd*: the parent's procedure passes the control's scroll messages to it. Null removes it
// (do so before the control is destroyed).
void SetScrollNotifyOf(HWND control, IScrollNotify* notify);
IScrollNotify* GetScrollNotifyOf(HWND control);

// The program's map from window handles to plain wrappers, which it owns. Any thread may ask it.
class CWndHandleMap {
public:
    CWndHandleMap() = default;
    ~CWndHandleMap();
    CWndHandleMap(const CWndHandleMap&) = delete;
    CWndHandleMap& operator=(const CWndHandleMap&) = delete;

    // The wrapper of the handle, made on first request; never removed while the map lives.
    CBaseWnd* FromHandle(HWND window);

private:
    Mutex m_lock;
    std::map<HWND, std::unique_ptr<CBaseWnd>> m_wrappers;
};

bool IsKeyDown(int virtualKey);
bool GetCursorScreenPos(POINT& point);
// Sets the cursor; the one it replaced goes into previous when given. Returns true.
bool ApplyCursor(const CCursor& cursor, CCursor* previous = nullptr);
// The FromHandle wrapper of the window found; null when there is none.
CBaseWnd* FindWnd(const wchar_t* className, const wchar_t* title);
