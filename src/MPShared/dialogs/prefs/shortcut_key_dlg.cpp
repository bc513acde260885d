/*
 * Shows a hotkey control under the caller's title and, on OK, leaves the chosen combination in
 * public members.
 */
#include "MPShared/dialogs/prefs/shortcut_key_dlg.h"

#include "MPShared/dialogs/prefs/res/preferences_ids.h"

CDlgShortcutKey::CDlgShortcutKey(std::wstring title)
    : CBaseDialog(IDD_SHORTCUT_KEY), m_title(std::move(title)) {}

bool CDlgShortcutKey::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_hotkey.SubclassDlgItem(this, IDC_SHORTCUT_HOTKEY);
    SetWindowText(m_title.c_str());
    return true;
}

void CDlgShortcutKey::OnOK() {
    UINT key = 0, keyModifiers = 0;
    // Read before the base class handles OK, while the control is still there.
    m_hotkey.GetHotkey(key, keyModifiers);
    virtualKey = int(key);
    modifiers = int(keyModifiers);
    CBaseDialog::OnOK();
}
