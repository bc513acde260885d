#pragma once

#include <windows.h>

#include <string>

#include "base/win32/base_wnd.h"
#include "base/win32/subclassed_wnd.h"

// Modifier flags of a key combination, the values the system's hotkey registration takes.
inline constexpr UINT kHotkeyAlt = 1;
inline constexpr UINT kHotkeyCtrl = 2;
inline constexpr UINT kHotkeyShift = 4;
inline constexpr UINT kHotkeyWin = 8;

// The text of a key combination: the translated prefixes "Winkey+", "Ctrl+", "Shift+" and "Alt+" of
// the modifiers present, then the key's name (none for key 0). Keys of the cursor block are named as
// such, not as their number-pad twins.
std::wstring GetHotkeyText(UINT virtualKey, UINT modifiers);

// An edit item that records a key combination for a global hotkey: it shows the combination held, and
// releasing the main key keeps it. It takes every key, Tab, Enter and Alt combinations included, and
// swallows typing, the context menu and the right button.
class CHotkeyCtrlEx : public CSubclassedWnd<CBaseWnd> {
public:
    // Clears the key state.
    bool SubclassDlgItem(CBaseWnd* dialog, int id);
    // The combination chosen: key 0 when only modifiers were held.
    void GetHotkey(UINT& virtualKey, UINT& modifiers) const;

    void OnKeyDown(UINT key, LPARAM keyData) override;
    void OnKeyUp(UINT key, LPARAM keyData) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void ReadModifiers();
    void UpdateText();

    bool m_shift = false;
    bool m_alt = false;
    bool m_ctrl = false;
    bool m_win = false;
    bool m_keyHeld = false;
    UINT m_lastKey = 0;
    UINT m_chosenKey = 0;
    UINT m_chosenModifiers = 0;
};
