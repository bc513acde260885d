#pragma once

#include <windows.h>

#include <commctrl.h>

// One system tooltip control for a window. The window adds a tool per control that has a tip and relays
// its mouse messages; the tooltip does the timing and the drawing itself. The tooltip window belongs to
// the owner and goes with it.
class CSkinToolTip {
public:
    CSkinToolTip() = default;
    virtual ~CSkinToolTip() = default;
    CSkinToolTip(const CSkinToolTip&) = delete;
    CSkinToolTip& operator=(const CSkinToolTip&) = delete;

    // False when the tooltip class is not available; the other operations then do nothing.
    bool Create(HWND owner);
    // A rectangle in the owner's client coordinates, or null. Id 0 makes the whole owner window the
    // tool.
    void AddTool(const wchar_t* text, const RECT* rect, UINT_PTR id);
    // An id never added is ignored.
    void DelTool(UINT_PTR id);
    // Hands a mouse message of the owner to the tooltip, so that it knows when to appear.
    void RelayEvent(UINT message, WPARAM wParam, LPARAM lParam);

    HWND GetHwnd() const { return m_tooltip; }
    HWND GetOwner() const { return m_owner; }

    // The record that names a tool of the owner: the owner's own id, or for id 0 the owner itself as a
    // tool of its parent.
    static void InitToolInfo(TTTOOLINFOW& info, HWND owner, UINT_PTR id);

private:
    HWND m_owner = nullptr;
    HWND m_tooltip = nullptr;
};
