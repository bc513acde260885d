#pragma once

// Plays the user of the preferences pages: clicks, typing, and the advanced page's action menu.

#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "base/events.h"
#include "base/win32/modal_driver.h"
#include "base/win32/window_test_support.h"
#include "popup_menu_turn.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

// The settings events that reach the program: type, key and new value.
struct SeenEvent {
    uint32_t type;
    std::wstring key;
    std::wstring value;
    bool operator==(const SeenEvent&) const = default;
};

class CEventRecorder : public IEventHandler {
public:
    void OnEvent(IEvent* event) override { seen.push_back({event->type, event->s1, event->s2}); }
    std::vector<SeenEvent> seen;
};

inline void ClickItem(HWND page, int id) {
    SendMessageW(GetDlgItem(page, id), BM_CLICK, 0, 0);
}

inline void TypeItem(HWND page, int id, const wchar_t* text) {
    SetDlgItemTextW(page, id, text);
}

inline bool IsItemChecked(HWND page, int id) {
    return IsDlgButtonChecked(page, id) == BST_CHECKED;
}

inline std::wstring ListText(HWND list, int row, int column) {
    wchar_t text[1024] = {};
    LVITEMW item = {};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = int(std::size(text));
    SendMessageW(list, LVM_GETITEMTEXTW, WPARAM(row), LPARAM(&item));
    return text;
}

inline int ListImage(HWND list, int row) {
    LVITEMW item = {};
    item.mask = LVIF_IMAGE;
    item.iItem = row;
    SendMessageW(list, LVM_GETITEMW, 0, LPARAM(&item));
    return item.iImage;
}

// The advanced page's rows whose option text holds the text (exact: is the text); all others
// unselected.
inline int SelectRows(HWND page, const std::wstring& text, bool exact = false) {
    HWND list = GetDlgItem(page, IDC_ADV_LIST);
    int selected = 0;
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        LVITEMW state = {};
        state.stateMask = LVIS_SELECTED;
        const std::wstring option = ListText(list, row, 0);
        state.state = (exact ? option == text : option.find(text) != std::wstring::npos) ? LVIS_SELECTED : 0;
        selected += state.state ? 1 : 0;
        SendMessageW(list, LVM_SETITEMSTATE, WPARAM(row), LPARAM(&state));
    }
    return selected;
}

inline int RowOf(HWND page, const std::wstring& text) {
    HWND list = GetDlgItem(page, IDC_ADV_LIST);
    const int count = int(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        if (ListText(list, row, 0).find(text) != std::wstring::npos)
            return row;
    return -1;
}

struct MenuEntry {
    std::wstring text; // empty for a separator
    bool checked;
    bool greyed;
};

// Opens the action menu of the selected rows with "Customize >>", reads it, and chooses the entry of
// that text (none for an empty text); then plays the steps for what the action opens. False when the
// menu never opened.
inline bool ChooseAction(HWND page, const std::wstring& choice, std::vector<MenuEntry>* read = nullptr,
                         std::vector<ModalDriver::Step> then = {}) {
    PopupMenuTurn turn;
    bool opened = false;
    std::vector<ModalDriver::Step> steps = {[&] {
        const std::vector<HWND> menus = ThreadWindows(L"#32768");
        if (menus.empty())
            return false;
        opened = true;
        HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menus.front(), MN_GETHMENU, 0, 0));
        for (int i = 0; i < GetMenuItemCount(menu); ++i) {
            wchar_t text[512] = {};
            GetMenuStringW(menu, UINT(i), text, int(std::size(text)), MF_BYPOSITION);
            const UINT state = GetMenuState(menu, UINT(i), MF_BYPOSITION);
            if (read)
                read->push_back({text, (state & MF_CHECKED) != 0, (state & MF_GRAYED) != 0});
            if (!choice.empty() && choice == text)
                PostMessageW(page, WM_COMMAND, GetMenuItemID(menu, i), 0);
        }
        EndMenu();
        return true;
    }};
    steps.insert(steps.end(), then.begin(), then.end());
    ModalDriver driver(std::move(steps));
    // Another program's window can keep a popup from opening: try again, a few times at most.
    for (int attempt = 0; attempt < 5 && !opened; ++attempt)
        SendMessageW(page, WM_COMMAND, MAKEWPARAM(IDC_ADV_CUSTOMIZE, BN_CLICKED), 0);
    PumpPending();
    EXPECT_TRUE(driver.Finished());
    return opened;
}
