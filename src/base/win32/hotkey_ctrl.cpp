#include "base/win32/hotkey_ctrl.h"

#include "base/shell.h"
#include "base/win32/widget_localization.h"

namespace {

bool IsModifierKey(UINT key) {
    return key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU || key == VK_LWIN || key == VK_RWIN;
}

} // namespace

std::wstring GetHotkeyText(UINT virtualKey, UINT modifiers) {
    static const struct {
        UINT modifier;
        const wchar_t* prefix;
    } kPrefixes[] = {
        {kHotkeyWin, L"Winkey+"},
        {kHotkeyCtrl, L"Ctrl+"},
        {kHotkeyShift, L"Shift+"},
        {kHotkeyAlt, L"Alt+"},
    };
    std::wstring text;
    for (const auto& row : kPrefixes)
        if (modifiers & row.modifier)
            text += TranslateText(row.prefix);
    if (virtualKey != 0) {
        LONG scan = static_cast<LONG>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC)) << 16;
        if (IsExtendedKeyCode(virtualKey))
            scan |= 1L << 24;
        wchar_t name[256] = {};
        GetKeyNameTextW(scan, name, 256);
        text += name;
    }
    return text;
}

bool CHotkeyCtrlEx::SubclassDlgItem(CBaseWnd* dialog, int id) {
    if (!SubclassItem(dialog, id))
        return false;
    m_shift = m_alt = m_ctrl = m_win = m_keyHeld = false;
    m_lastKey = m_chosenKey = m_chosenModifiers = 0;
    return true;
}

void CHotkeyCtrlEx::GetHotkey(UINT& virtualKey, UINT& modifiers) const {
    virtualKey = m_chosenKey;
    modifiers = m_chosenModifiers;
}

void CHotkeyCtrlEx::ReadModifiers() {
    m_ctrl = IsKeyDown(VK_CONTROL);
    m_shift = IsKeyDown(VK_SHIFT);
    m_alt = IsKeyDown(VK_MENU);
    m_win = IsKeyDown(VK_LWIN) || IsKeyDown(VK_RWIN);
}

void CHotkeyCtrlEx::OnKeyDown(UINT key, LPARAM) {
    ReadModifiers();
    if (!IsModifierKey(key)) {
        m_keyHeld = true;
        m_lastKey = key;
    }
    UpdateText();
}

void CHotkeyCtrlEx::OnKeyUp(UINT key, LPARAM) {
    ReadModifiers();
    if (!IsModifierKey(key)) {
        m_keyHeld = false;
        m_lastKey = key;
    }
    // Once the main key is up, the combination shown stays.
    if (m_keyHeld)
        UpdateText();
}

void CHotkeyCtrlEx::UpdateText() {
    m_chosenKey = m_keyHeld ? m_lastKey : 0;
    m_chosenModifiers = (m_win ? kHotkeyWin : 0) | (m_shift ? kHotkeyShift : 0) | (m_ctrl ? kHotkeyCtrl : 0) |
                        (m_alt ? kHotkeyAlt : 0);
    SetWindowText(GetHotkeyText(m_chosenKey, m_chosenModifiers).c_str());
}

LRESULT CHotkeyCtrlEx::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSKEYDOWN: OnKeyDown(static_cast<UINT>(wParam), lParam); return 0;
    case WM_SYSKEYUP: OnKeyUp(static_cast<UINT>(wParam), lParam); return 0;
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    }
    return SubclassProc(message, wParam, lParam,
                        {WM_CONTEXTMENU, WM_KEYDOWN, WM_KEYUP, WM_CHAR, WM_RBUTTONUP});
}
