#pragma once

// The application's popup menus, loaded from the menu resources and extended by the skin. Before each
// showing they set their check and radio marks from the settings and the owner window, fill in the
// installed skins and write each command's current hotkey behind its text. The skin list's commands
// run here; every other item goes to the windows and their command handlers.

#include "skin/controls/skin_menu.h"

#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

class IUICheckStatus;

// Menu resources and the ids the menus themselves care about.
enum : uint32_t {
    IDR_LYRICS_MENUS = 141, // sub-menus: 0 main window, 1 floating window, 2 editing
    IDR_ALBUM_ART_MENU = 176,
    IDR_CLICK_THROUGH_MENU = 264,
    IDR_LYR_EDITOR_MENU = 265,
    IDM_HOST_SKIN = 40067,
    IDM_INSERT_SKIN_POS = 40257,
    IDM_INSERT_NEW_MENU_POS = 40260,
};

// The ids of the listed skins, in list order.
std::span<const uint32_t> SkinListCmdIds();

class CMPSkinMenu : public CSkinMenu {
public:
    struct CheckItem {
        uint32_t id;
        const wchar_t* section; // null: asked of the check-state sources
        const wchar_t* key;
        HMENU menu;
    };
    struct RadioRange {
        int group; // 1-5
        HMENU menu;
        uint32_t firstId;
        uint32_t lastId;
    };
    static constexpr size_t kMaxSkins = 21;

    CMPSkinMenu();
    ~CMPSkinMenu() override;

    BOOL TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude = nullptr) override;
    BOOL TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude = nullptr) override;
    bool OnItemCommand(CBaseWnd* window, UINT itemId) override;
    bool AppendItem(UINT id, const wchar_t* text) override;
    bool InsertItem(int position, UINT id, const wchar_t* text) override;
    void OnMenuLoaded() override;

    void AddCheckStatusSource(IUICheckStatus* source);
    // The factory whose skins are listed.
    void SetSkinFactory(CSkinFactory* factory) { m_skinFactory = factory; }

    // What a showing does first; callable on their own.
    void UpdateMarks();
    void BuildSkinList();
    void UpdateShortcutTexts();
    // The host-skin item and the listed skins; true when handled. A skin change may delete the menu.
    bool OnSkinListCommand(UINT itemId);

private:
    void ScanMenu(HMENU menu);
    void ScanLevel(HMENU menu, RadioRange& open);
    void UpdateShortcutTexts(HMENU menu);
    // The command that an item runs: the hotkey table's, else the skin item's; 0 for none.
    uint32_t ItemCommand(UINT itemId) const;
    // The item's text with the command's current hotkey behind a TAB.
    std::wstring WithShortcut(const wchar_t* text, uint32_t command) const;
    void ShowPrepared();

    std::vector<CheckItem> m_checkItems;
    std::vector<RadioRange> m_radioRanges;
    std::vector<IUICheckStatus*> m_checkSources;
    HMENU m_skinListMenu = nullptr;
    int m_skinListPos = -1;
    HMENU m_newItemsMenu = nullptr;
    int m_newItemsPos = -1;
    CSkinFactory* m_skinFactory = nullptr;
};

// The lyrics editor's menu bar: its edit commands are greyed while they cannot run.
class CLyrEditorMenu : public CMPSkinMenu {
public:
    BOOL TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude = nullptr) override;
    // Whether the owner's editor has a selection, an undo and a redo step (all false without editor).
    struct EditState {
        bool selection = false;
        bool undo = false;
        bool redo = false;
    };
    // Asked of the editor object of the owner window; a later editor answers through it.
    virtual EditState GetEditState(CBaseWnd* owner);
};
