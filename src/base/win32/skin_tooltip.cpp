#include "base/win32/skin_tooltip.h"

#include "base/app_env.h"
#include "base/win32/activation_context.h"

bool CSkinToolTip::Create(HWND owner) {
    CCommonControlsScope controls;
    m_owner = owner;
    m_tooltip = CreateWindowExW(0, L"tooltips_class32", nullptr, WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, GetModuleInstance(), nullptr);
    return m_tooltip != nullptr;
}

void CSkinToolTip::InitToolInfo(TTTOOLINFOW& info, HWND owner, UINT_PTR id) {
    // The short form that every version of the control takes.
    info = {};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    if (id != 0) {
        info.hwnd = owner;
        info.uId = id;
    } else {
        info.hwnd = GetParent(owner);
        info.uId = reinterpret_cast<UINT_PTR>(owner);
        info.uFlags = TTF_IDISHWND;
    }
}

void CSkinToolTip::AddTool(const wchar_t* text, const RECT* rect, UINT_PTR id) {
    TTTOOLINFOW info;
    InitToolInfo(info, m_owner, id);
    if (rect)
        info.rect = *rect;
    info.lpszText = const_cast<wchar_t*>(text);
    SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CSkinToolTip::DelTool(UINT_PTR id) {
    TTTOOLINFOW info;
    InitToolInfo(info, m_owner, id);
    SendMessageW(m_tooltip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void CSkinToolTip::RelayEvent(UINT message, WPARAM wParam, LPARAM lParam) {
    const DWORD where = GetMessagePos();
    MSG relayed = {m_owner,
                   message,
                   wParam,
                   lParam,
                   static_cast<DWORD>(GetMessageTime()),
                   {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))}};
    SendMessageW(m_tooltip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
}
