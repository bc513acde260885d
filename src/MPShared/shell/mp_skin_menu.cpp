#include "MPShared/shell/mp_skin_menu.h"

#include "MPShared/display/lyric_show_obj.h"
#include "MPShared/editor/lyric_show_text_edit.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/shell/mp_hotkey.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "lyrics/encoding_menu.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_factory.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <array>
#include <memory>

namespace {

constexpr int kMaxItemsPerLevel = 256;
constexpr size_t kSkinNameLength = 260;

// Items whose check mark follows a setting, or the owner window when no setting is named. A setting
// shows checked for 1 and for the "TRUE" that older versions wrote.
struct CheckRow {
    uint32_t id;
    const wchar_t* section;
    const wchar_t* key;
};
constexpr CheckRow kCheckRows[] = {
    {40001, nullptr, nullptr},
    {40126, L"Tunestrand", L"Antialias"},
    {40177, L"LyrDispaly", L"UseBgImage"},
    {40122, nullptr, nullptr},
    {1176, nullptr, nullptr},
    {40199, nullptr, nullptr},
    {40227, nullptr, nullptr},
    {40223, L"FloatingLyr", L"ClickThrough"},
};

constexpr uint32_t kAlignIds[] = {40135, 40136, 40137};
constexpr uint32_t kDrawIds[] = {40200, 40201, 40202};
constexpr uint32_t kEncodingIds[] = {40078, 40079, 40080, 40081, 40082, 40083, 40084, 40085, 40086,
                                     40087, 40093, 40088, 40096, 40089, 40099, 40101, 40103, 40105};
constexpr uint32_t kOpacityIds[] = {40143, 40144, 40145, 40146, 40147, 40148, 40149, 40150, 40151, 40152};
constexpr uint32_t kStyleIds[] = {40193, 40194, 40195, 40196, 40197, 40198};
constexpr int kEncodingGroup = 3;

struct RadioGroup {
    int group;
    std::span<const uint32_t> ids;
};
constexpr RadioGroup kRadioGroups[] = {
    {1, kAlignIds}, {2, kDrawIds}, {kEncodingGroup, kEncodingIds}, {4, kOpacityIds}, {5, kStyleIds},
};

constexpr std::array<uint32_t, CMPSkinMenu::kMaxSkins> kSkinListIds = {
    40044, 40045, 40046, 40047, 40048, 40049, 40050, 40051, 40052, 40053, 40054,
    40055, 40161, 40160, 40162, 40163, 40164, 40165, 40166, 40167, 40168,
};

const RadioGroup* FindRadioGroup(uint32_t id) {
    for (const RadioGroup& group : kRadioGroups) {
        if (std::find(group.ids.begin(), group.ids.end(), id) != group.ids.end())
            return &group;
    }
    return nullptr;
}

const CheckRow* FindCheckRow(uint32_t id) {
    for (const CheckRow& row : kCheckRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

struct MenuItem {
    UINT id = 0;
    HMENU subMenu = nullptr;
    bool text = false;
    std::wstring caption;
};

bool ReadItem(HMENU menu, int position, MenuItem& item) {
    wchar_t buffer[512] = {};
    MENUITEMINFOW info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
    info.dwTypeData = buffer;
    info.cch = UINT(std::size(buffer));
    if (!GetMenuItemInfoW(menu, UINT(position), TRUE, &info))
        return false;
    item.id = info.wID;
    item.subMenu = info.hSubMenu;
    item.text = !(info.fType & (MFT_SEPARATOR | MFT_BITMAP | MFT_OWNERDRAW));
    item.caption = item.text ? buffer : L"";
    return true;
}

int ItemCount(HMENU menu) {
    return std::min(GetMenuItemCount(menu), kMaxItemsPerLevel);
}

CProfile* Settings() {
    return ProgramWide<CProfile>::Find();
}

std::wstring CurrentSkin() {
    CProfile* settings = Settings();
    std::wstring name = settings ? settings->GetString(L"Tunestrand", L"DefaultSkin", L"") : L"";
    if (name.size() > kSkinNameLength)
        name.resize(kSkinNameLength);
    return name;
}

} // namespace

std::span<const uint32_t> SkinListCmdIds() {
    return kSkinListIds;
}

CMPSkinMenu::CMPSkinMenu() = default;

CMPSkinMenu::~CMPSkinMenu() = default;

void CMPSkinMenu::AddCheckStatusSource(IUICheckStatus* source) {
    if (source)
        m_checkSources.push_back(source);
}

// --- scanning ------------------------------------------------------------------------------------------

void CMPSkinMenu::OnMenuLoaded() {
    m_checkItems.clear();
    m_radioRanges.clear();
    m_skinListMenu = m_newItemsMenu = nullptr;
    m_skinListPos = m_newItemsPos = -1;
    ScanMenu(GetMenu());
    if (m_newItemsMenu) {
        // Skin items take the placeholder's place.
        DeleteMenu(m_newItemsMenu, UINT(m_newItemsPos), MF_BYPOSITION);
        SetInsertPos(m_newItemsPos);
    }
    UpdateShortcutTexts();
}

void CMPSkinMenu::ScanMenu(HMENU menu) {
    RadioRange open = {0, nullptr, 0, 0};
    ScanLevel(menu, open);
}

void CMPSkinMenu::ScanLevel(HMENU menu, RadioRange& open) {
    const auto store = [&] {
        if (open.group != 0)
            m_radioRanges.push_back(open);
        open = {0, nullptr, 0, 0};
    };
    const int count = ItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MenuItem item;
        if (!ReadItem(menu, i, item))
            continue;
        if (item.subMenu) {
            store();
            RadioRange inner = {0, nullptr, 0, 0};
            ScanLevel(item.subMenu, inner);
            continue;
        }
        if (item.id == IDM_INSERT_SKIN_POS) {
            m_skinListMenu = menu;
            m_skinListPos = i;
        } else if (item.id == IDM_INSERT_NEW_MENU_POS) {
            m_newItemsMenu = menu;
            m_newItemsPos = i;
        }
        if (const CheckRow* row = FindCheckRow(item.id)) {
            store();
            m_checkItems.push_back({row->id, row->section, row->key, menu});
        } else if (const RadioGroup* group = FindRadioGroup(item.id)) {
            if (open.group == group->group) {
                open.lastId = item.id;
            } else {
                store();
                open = {group->group, menu, item.id, item.id};
            }
        }
    }
    store();
}

// --- marks -----------------------------------------------------------------------------------------------

void CMPSkinMenu::UpdateMarks() {
    CProfile* settings = Settings();
    for (const CheckItem& item : m_checkItems) {
        bool checked = false;
        if (item.section && settings)
            checked = IsTrueText(settings->GetString(item.section, item.key, L"").c_str());
        else if (!item.section)
            checked = std::any_of(m_checkSources.begin(), m_checkSources.end(),
                                  [&](IUICheckStatus* source) { return source->GetCheckState(item.id); });
        CheckMenuItem(item.menu, item.id, MF_BYCOMMAND | (checked ? MF_CHECKED : MF_UNCHECKED));
    }
    for (const RadioRange& range : m_radioRanges) {
        uint32_t checked = 0;
        if (range.group == kEncodingGroup) {
            if (const CTSData* document = ProgramWide<CTSData>::Find()) {
                const int32_t id =
                    FindEncodingMenuItemByEncoding(uint32_t(document->tags.encodingIndex)).cmdId;
                checked = id > 0 ? uint32_t(id) : 0;
            }
        } else {
            // The first source that marks an item of the group answers for it.
            const RadioGroup* group = FindRadioGroup(range.firstId);
            for (IUICheckStatus* source : m_checkSources) {
                const auto it = std::find_if(group->ids.begin(), group->ids.end(),
                                             [&](uint32_t id) { return source->GetRadioState(id); });
                if (it != group->ids.end()) {
                    checked = *it;
                    break;
                }
            }
        }
        if (checked)
            CheckMenuRadioItem(range.menu, range.firstId, range.lastId, checked, MF_BYCOMMAND);
    }
}

// --- skins -------------------------------------------------------------------------------------------------

void CMPSkinMenu::BuildSkinList() {
    if (!m_skinListMenu || m_skinListPos < 0)
        return;
    const std::wstring current = CurrentSkin();
    IMPApp* app = IMPApp::Find();
    const bool ownSkins = !app || app->IsOwnSkinMode();
    int from = m_skinListPos;
    CPlayer* player = ProgramWide<CPlayer>::Find();
    if (app && (app->GetHostFlags() & 1) && m_skinListPos >= 2) {
        wchar_t name[256] = {};
        if (player)
            player->GetSkinName(name, std::size(name));
        const UINT hostItem = UINT(m_skinListPos - 2);
        ModifyMenuW(m_skinListMenu, hostItem, MF_BYPOSITION | MF_STRING, IDM_HOST_SKIN, name);
        CheckMenuItem(m_skinListMenu, hostItem, MF_BYPOSITION | (ownSkins ? MF_UNCHECKED : MF_CHECKED));
    } else {
        from = std::max(m_skinListPos - 2, 0);
    }
    while (GetMenuItemCount(m_skinListMenu) > from)
        DeleteMenu(m_skinListMenu, UINT(from), MF_BYPOSITION);
    std::vector<std::wstring> skins;
    if (m_skinFactory)
        m_skinFactory->EnumSkins(skins);
    for (size_t i = 0; i < skins.size() && i < kMaxSkins; ++i) {
        const bool checked = ownSkins && skins[i] == current;
        AppendMenuW(m_skinListMenu, MF_STRING | (checked ? MF_CHECKED : 0), kSkinListIds[i],
                    skins[i].c_str());
    }
}

bool CMPSkinMenu::OnSkinListCommand(UINT itemId) {
    IMPApp* app = IMPApp::Find();
    // As on the preferences' skin page: the new look brings its colours when the user wants them
    // ("LoadSkinThemeOnSkinChanged").
    if (itemId == IDM_HOST_SKIN) {
        if (app)
            app->EnterPlayerSkinMode(true);
        return true;
    }
    if (std::find(kSkinListIds.begin(), kSkinListIds.end(), itemId) == kSkinListIds.end())
        return false;
    wchar_t name[kSkinNameLength] = {};
    if (!m_skinListMenu ||
        GetMenuStringW(m_skinListMenu, itemId, name, int(std::size(name)), MF_BYCOMMAND) <= 0) {
        TS_LOG(kLogError, L"Get skin name by GetMenuString FAILED! ID:%d", int(itemId));
        return true;
    }
    const bool ownSkins = !app || app->IsOwnSkinMode();
    if (ownSkins && CurrentSkin() == name)
        return true;
    // The change of skin deletes this menu: nothing of it is used afterwards.
    const std::wstring skin = name;
    if (CProfile* settings = Settings()) {
        if (!ownSkins)
            settings->WriteInt(L"Tunestrand", L"MPSkinMode", 1);
        settings->WriteString(L"Tunestrand", L"DefaultSkin", skin.c_str());
    }
    if (app) {
        app->LeavePlayerSkinMode();
        app->ChangeSkin(skin.c_str(), true);
    }
    return true;
}

// --- shortcut texts --------------------------------------------------------------------------------------

uint32_t CMPSkinMenu::ItemCommand(UINT itemId) const {
    if (const uint32_t command = MenuIdToCommandId(itemId))
        return command;
    const Item* item = GetItemCmd(itemId);
    return item ? item->cmdId : 0;
}

std::wstring CMPSkinMenu::WithShortcut(const wchar_t* text, uint32_t command) const {
    std::wstring shown = text ? text : L"";
    shown.erase(std::min(shown.find(L'\t'), shown.size()));
    std::wstring key;
    if (const CMPHotkey* hotkeys = ProgramWide<CMPHotkey>::Find())
        hotkeys->GetKeyText(command, key);
    return shown + L"\t" + key;
}

void CMPSkinMenu::UpdateShortcutTexts() {
    if (HMENU menu = GetMenu())
        UpdateShortcutTexts(menu);
}

void CMPSkinMenu::UpdateShortcutTexts(HMENU menu) {
    const int count = ItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MenuItem item;
        if (!ReadItem(menu, i, item) || !item.text)
            continue;
        if (item.subMenu) {
            UpdateShortcutTexts(item.subMenu);
            continue;
        }
        const uint32_t command = ItemCommand(item.id);
        const size_t tab = item.caption.find(L'\t');
        std::wstring text;
        if (command)
            text = WithShortcut(item.caption.c_str(), command);
        else if (tab != std::wstring::npos)
            text = item.caption.substr(0, tab);
        else
            continue;
        if (text == item.caption)
            continue;
        MENUITEMINFOW info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_STRING;
        info.dwTypeData = text.data();
        if (!SetMenuItemInfoW(menu, UINT(i), TRUE, &info)) {
            CSysErrorText error;
            TS_LOG(kLogWarning, L"SetMenuItemInfo: %s", error.GetText() ? error.GetText() : L"");
        }
    }
}

bool CMPSkinMenu::AppendItem(UINT id, const wchar_t* text) {
    const uint32_t command = ItemCommand(id);
    return command ? CSkinMenu::AppendItem(id, WithShortcut(text, command).c_str())
                   : CSkinMenu::AppendItem(id, text);
}

bool CMPSkinMenu::InsertItem(int position, UINT id, const wchar_t* text) {
    const uint32_t command = ItemCommand(id);
    return command ? CSkinMenu::InsertItem(position, id, WithShortcut(text, command).c_str())
                   : CSkinMenu::InsertItem(position, id, text);
}

// --- showing and commands --------------------------------------------------------------------------------

void CMPSkinMenu::ShowPrepared() {
    UpdateMarks();
    BuildSkinList();
    // Skin items are recorded after they were inserted, and keys may have changed since: the texts
    // follow at every showing.
    UpdateShortcutTexts();
}

BOOL CMPSkinMenu::TrackPopupMenu(int x, int y, CBaseWnd* owner, const RECT* exclude) {
    ShowPrepared();
    return CSkinMenu::TrackPopupMenu(x, y, owner, exclude);
}

BOOL CMPSkinMenu::TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude) {
    ShowPrepared();
    return CSkinMenu::TrackPopupMenuEx(x, y, subMenu, owner, exclude);
}

bool CMPSkinMenu::OnItemCommand(CBaseWnd* window, UINT itemId) {
    if (CSkinMenu::OnItemCommand(window, itemId))
        return true;
    return OnSkinListCommand(itemId);
}

// --- the editor's menu bar -----------------------------------------------------------------------------

CLyrEditorMenu::EditState CLyrEditorMenu::GetEditState(CBaseWnd* owner) {
    auto* window = dynamic_cast<CSkinWnd*>(owner);
    auto* editor =
        window ? dynamic_cast<CLyricShowTextEditObj*>(window->FindUIObjectByKind(L"LyricShowTextEdit"))
               : nullptr;
    if (!editor)
        return {};
    return {editor->HasTextSelected(), editor->GetUndoMgr().CanUndo(), editor->GetUndoMgr().CanRedo()};
}

BOOL CLyrEditorMenu::TrackPopupMenuEx(int x, int y, int subMenu, CBaseWnd* owner, const RECT* exclude) {
    constexpr int kEditMenu = 2;
    auto* window = dynamic_cast<CSkinWnd*>(owner);
    if (subMenu == kEditMenu && window && window->FindUIObjectByKind(L"LyricShowTextEdit")) {
        const EditState state = GetEditState(owner);
        HMENU edit = GetSubMenu(kEditMenu);
        const auto enable = [edit](UINT id, bool on) {
            EnableMenuItem(edit, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
        };
        enable(40220, state.selection);
        enable(40217, state.selection);
        enable(40218, state.undo);
        enable(40219, state.redo);
    }
    return CMPSkinMenu::TrackPopupMenuEx(x, y, subMenu, owner, exclude);
}
