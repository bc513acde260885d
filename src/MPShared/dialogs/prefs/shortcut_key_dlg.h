#pragma once

// Asks for the key combination of a shortcut.

#include "base/win32/base_dialog.h"
#include "base/win32/hotkey_ctrl.h"

#include <string>

class CDlgShortcutKey : public CBaseDialog {
public:
    explicit CDlgShortcutKey(std::wstring title);

    bool OnInitDialog() override;
    void OnOK() override;

    // On OK: the key and its modifiers (1 Alt, 2 Ctrl, 4 Shift, 8 Win).
    int virtualKey = 0;
    int modifiers = 0;

private:
    CHotkeyCtrlEx m_hotkey;
    std::wstring m_title;
};
