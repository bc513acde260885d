#pragma once

#include <windows.h>

#include <initializer_list>

#include "base/win32/base_wnd.h"

// A wrapper that takes over an existing dialog item: it stores itself in the item's user data, keeps the
// item's own procedure and installs the framework's. The messages a wrapper names reach its virtual
// handlers through CBaseWnd::WindowProc; every other message goes to the item's own procedure. On
// WM_DESTROY the item gets its procedure back and the message (OnDestroy is not called); the wrapper
// keeps the stale handle until it is attached again.
template <class Base>
class CSubclassedWnd : public Base {
protected:
    // False, and nothing changed, when the dialog has no such item or another wrapper has it.
    bool SubclassItem(CBaseWnd* dialog, int id) {
        HWND item = dialog ? GetDlgItem(dialog->GetHwnd(), id) : nullptr;
        if (!item)
            return false;
        // Taken over already: by this wrapper it stays as it is, another one keeps it.
        if (CBaseWnd* owner = CBaseWnd::FromAttached(item))
            return owner == this;
        this->m_hwnd = item;
        SetWindowLongPtrW(item, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(static_cast<CBaseWnd*>(this)));
        m_itemProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(item, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CBaseWnd::StaticWndProc)));
        return true;
    }

    // The wrapper's WindowProc: handled messages to the virtual handlers, the rest to the item.
    LRESULT SubclassProc(UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<UINT> handled) {
        if (message == WM_DESTROY) {
            SetWindowLongPtrW(this->m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_itemProc));
            SetWindowLongPtrW(this->m_hwnd, GWLP_USERDATA, 0);
            return CallItemProc(message, wParam, lParam);
        }
        for (UINT own : handled)
            if (own == message)
                return CBaseWnd::WindowProc(message, wParam, lParam);
        return CallItemProc(message, wParam, lParam);
    }

    LRESULT CallItemProc(UINT message, WPARAM wParam, LPARAM lParam) {
        return CallWindowProcW(m_itemProc, this->m_hwnd, message, wParam, lParam);
    }

private:
    WNDPROC m_itemProc = nullptr;
};
