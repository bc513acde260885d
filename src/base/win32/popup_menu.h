#pragma once

#include <windows.h>

#include <string>

#include "base/win32/handle_owner.h"

class CBaseWnd;

// One Win32 menu: loaded from the library's menu resources (whole, or one of its sub-menus) or built
// item by item, and shown as a context menu. Chosen commands arrive as WM_COMMAND at the owner given
// to TrackPopupMenu. Loaded menus are translated at once.
//
// The current menu is the held menu, or its sub-menu when one was loaded by index. Item operations act
// on the current menu, except AppendItem and AppendSeparator, which act on the held menu. On an empty
// object they do nothing.
class CTSMenu {
public:
    CTSMenu() = default;
    virtual ~CTSMenu() = default;
    CTSMenu(const CTSMenu&) = delete;
    CTSMenu& operator=(const CTSMenu&) = delete;

    // Shows the current menu at the screen point until it closes; with an exclusion rectangle (screen
    // coordinates) the menu leaves it uncovered. TrackPopupMenuEx's result.
    virtual BOOL TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude = nullptr);
    // The same for a sub-menu of the current menu, which follows the right button too.
    virtual BOOL TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude = nullptr);
    // Derived menus run their own items' commands here; true when handled.
    virtual bool OnItemCommand(CBaseWnd* window, UINT itemId);
    virtual bool AppendItem(UINT id, const wchar_t* text);
    virtual bool InsertItem(int position, UINT id, const wchar_t* text);
    // Called after a successful load, for derived menus to adjust the items.
    virtual void OnMenuLoaded() {}

    // False (and an empty object) when the resource is missing.
    bool LoadMenu(UINT resourceId);
    bool LoadSubMenu(UINT resourceId, int index);
    // An empty popup in place of the held menu; the sub-menu index stays.
    bool CreatePopup();
    bool AppendSeparator();
    void Destroy() { m_menu.Reset(); }

    HMENU GetMenu() const;
    HMENU GetSubMenu(int index) const;
    void EnableItem(UINT id, bool enable);
    void CheckItem(UINT id, bool check);
    void CheckRadioItem(UINT id, UINT firstId, UINT lastId);
    bool DeleteItem(int position);
    // The item's text (up to 255 characters), command id and whether it opens a sub-menu; false when
    // there is no such item.
    bool GetItemInfo(UINT item, std::wstring& text, UINT& id, bool& hasSubMenu, bool byPosition) const;

protected:
    CMenuOwner m_menu;
    // -1: the held menu is the current menu.
    int m_subMenuIndex = -1;
};

// Translates the menu's current menu (see TranslateMenuHandle).
bool TranslateMenu(CTSMenu& menu);
