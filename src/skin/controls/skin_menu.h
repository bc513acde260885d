#pragma once

// A popup menu built from a "Menu" element of the skin: its items run the skin's dynamic commands, and
// items can show a check mark that a command decides each time the menu opens. Menu item ids are the
// command id + 46000, apart from the program's own ids.
//
// A command run from the menu may delete the menu (a new skin, a closed window). Nothing here touches
// the menu after such a command unless it is known to be alive still.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/win32/popup_menu.h"

class CSkinFactory;
class CXmlNode;

class CSkinMenu : public CTSMenu {
public:
    static constexpr uint32_t kMenuIdBase = 46000;

    // "Type" values, kept but not acted on.
    enum : uint32_t { kTypeItem = 0, kTypePopup = 1, kTypeSeparator = 2 };
    // "Action" values.
    enum : uint32_t { kActionNone = 0, kActionAppend = 1, kActionRemove = 2 };

    struct Item {
        uint32_t menuId = 0;
        int32_t position = 0;
        uint32_t type = kTypeItem;
        uint32_t action = kActionNone;
        bool canCheck = false;
        std::wstring name;
        uint32_t cmdId = 0;
        uint32_t isCheckedCmdId = 0;
    };

    CSkinMenu();
    ~CSkinMenu() override;

    // Check marks first, then the menu.
    BOOL TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude = nullptr) override;
    BOOL TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude = nullptr) override;
    // Runs the item's command on the window (a skin window); true when the item has one.
    bool OnItemCommand(CBaseWnd* window, UINT itemId) override;
    // The items of the element, appended at or removed from positions counted from the insert position.
    // 13 without an element.
    virtual int32_t LoadFromXml(const CXmlNode* element, int32_t insertPosition, CSkinFactory* factory);
    virtual int32_t GetValue() const { return m_value; }
    virtual void SetValue(int32_t value) { m_value = value; }

    // The record of a menu item id, or null.
    const Item* GetItemCmd(UINT menuId) const;
    const std::vector<Item>& GetItems() const { return m_items; }
    int32_t GetInsertPos() const { return m_insertPosition; }
    void SetInsertPos(int32_t position) { m_insertPosition = position; }
    CSkinFactory* GetFactory() const { return m_factory; }

private:
    // False when a command deleted the menu meanwhile.
    bool UpdateCheckMarks(CBaseWnd* owner);

    std::vector<Item> m_items;
    int32_t m_insertPosition = 0;
    CSkinFactory* m_factory = nullptr;
    int32_t m_value = 0;
    // Expires with the menu: callers hold a weak reference across commands.
    std::shared_ptr<const bool> m_alive;
};
