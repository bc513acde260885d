// The application's menus as they show: loaded from the resources, marked from the settings and the
// owner window, the skins listed and switched, each command's hotkey behind its text.

#include <gtest/gtest.h>

#include <windows.h>

#include "MPShared/host/data_folder.h"
#include "MPShared/host/player.h"
#include "MPShared/host/stub_mp_app.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/mp_skin_menu.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/log.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "lyrics/lyrics_document.h"
#include "skin/skin_wnd.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

// The owner window's answers: checked ids and the checked item of each radio group.
class CFakeCheckStatus : public IUICheckStatus {
public:
    // Being in the map is enough: the mapped value is not looked at, so an entry {40001, false}
    // would still answer true. To uncheck an id, a test has to remove it.
    bool GetCheckState(uint32_t id) override { return checked.count(id) != 0; }
    bool GetRadioState(uint32_t id) override { return checked.count(id) != 0; }
    std::map<uint32_t, bool> checked;
};

// Records what the skin list asks of the application.
class CSkinApp : public CStubApp {
public:
    bool IsOwnSkinMode() override { return ownSkins; }
    uint32_t GetHostFlags() const override { return hostFlags; }
    // The skin calls are only recorded. ownSkins stays as the test set it and no setting is
    // written, so a setting that changes during a test was changed by the menu.
    int32_t EnterPlayerSkinMode(bool reloadColours) override {
        calls.push_back(reloadColours ? L"enter with colours" : L"enter");
        return 0;
    }
    void LeavePlayerSkinMode() override { calls.push_back(L"leave"); }
    int32_t ChangeSkin(const wchar_t* name, bool reset) override {
        // ChangeSkin(L"skin02", true) is recorded as "change skin02 with colours". The order of
        // the entries counts, since tests compare the whole vector.
        calls.push_back(std::wstring(L"change ") + name + (reset ? L" with colours" : L""));
        return 0;
    }
    bool ownSkins = true;
    uint32_t hostFlags = 0;
    std::vector<std::wstring> calls;
};

class CTestFactory : public CMPSkinFactory {
public:
    void Quit() override {}
};

// The name goes into the caller's buffer at a, where b is its size in bytes. lstrcpynA cuts a
// longer name and still ends it with a null. The result is 0 for every command, so only the buffer
// carries the answer.
intptr_t TS_CDECL HostService(intptr_t command, intptr_t a, intptr_t b) {
    if (command == SVC_GET_SKIN_NAME)
        lstrcpynA(reinterpret_cast<char*>(a), "Classic Host", int(b));
    return 0;
}

struct ItemState {
    std::wstring text;
    bool checked = false;
    bool enabled = true;
};

// Members are destroyed in reverse order, so the factory goes before the program-wide objects it
// may use, and the folder goes last of all.
class SkinMenuTest : public testing::Test {
protected:
    SkinMenuTest() {
        m_profile->Open((m_folder / L"settings.ini").c_str(), L"Tunestrand");
        m_log->Start((m_folder / L"log.txt").c_str());
        m_player->SetService(HostService);
        CreateDirectories((m_folder / L"skins").c_str());
        m_factory.SetSkinRootDir((m_folder / L"skins").c_str());
        // The data root is program-wide and would outlast this fixture's folder, so the destructor
        // runs the same pair again with null.
        SetUserDataRoot(m_folder.Path().c_str());
        ResetDataFolder();
    }
    ~SkinMenuTest() override {
        SetUserDataRoot(nullptr);
        ResetDataFolder();
        // Closed in the body, before the members are destroyed: log.txt lies in m_folder, and
        // Windows normally refuses to delete a file that is still open.
        m_log->Close();
    }

    std::unique_ptr<CMPSkinMenu> Create(const wchar_t* name) {
        std::unique_ptr<CSkinMenu> menu = m_factory.CreateMenu(nullptr, name);
        auto* mine = dynamic_cast<CMPSkinMenu*>(menu.get());
        // On a failed cast the first unique_ptr still owns the menu and frees it. Ownership is
        // released only after the cast has succeeded, so there is neither a leak nor a double
        // delete.
        if (!mine)
            return nullptr;
        menu.release();
        std::unique_ptr<CMPSkinMenu> result(mine);
        // The fixture's window is the first source of every menu made here; a source that a test
        // adds comes after it.
        result->AddCheckStatusSource(&m_window);
        return result;
    }
    void AddSkins(int count) {
        for (int i = 0; i < count; ++i) {
            wchar_t name[16];
            // Two digits keep the names in number order when sorted as text: skin02 comes before
            // skin10. That holds up to 100 skins.
            swprintf(name, 16, L"skin%02d", i);
            CreateDirectories((m_folder / L"skins" + L"\\" + name).c_str());
            WriteFileBytes(m_folder / L"skins" + L"\\" + name + L"\\tunestrand.xml", "<skin/>");
        }
    }
    // The item of the id anywhere in the menu, found by command.
    static ItemState Item(HMENU menu, UINT id) {
        ItemState state;
        wchar_t text[256] = {};
        GetMenuStringW(menu, id, text, 256, MF_BYCOMMAND);
        state.text = text;
        const UINT flags = GetMenuState(menu, id, MF_BYCOMMAND);
        // GetMenuState gives UINT(-1) for an id that is not in the menu. That value has every bit
        // set, so without the comparison a missing item would read as checked.
        state.checked = flags != UINT(-1) && (flags & MF_CHECKED);
        state.enabled = flags != UINT(-1) && !(flags & MF_GRAYED);
        return state;
    }
    // The ids of the level's items, in order.
    static std::vector<UINT> Ids(HMENU menu) {
        std::vector<UINT> ids;
        for (int i = 0; i < GetMenuItemCount(menu); ++i)
            ids.push_back(GetMenuItemID(menu, i));
        return ids;
    }

    TempFolder m_folder;
    ProgramWide<CLog> m_log;
    ProgramWide<CProfile> m_profile;
    ProgramWide<CPlayer> m_player;
    ProgramWide<CTSData> m_document;
    ProgramWide<CMPHotkey> m_hotkeys;
    WindowTestEnv m_windows;
    CSkinApp m_app;
    CTestFactory m_factory;
    CFakeCheckStatus m_window;
};

TEST_F(SkinMenuTest, FactoryMakesEachMenuFromItsResource) {
    struct Case {
        const wchar_t* name;
        // UINT(-1) means the first item opens a submenu instead of carrying a command.
        UINT firstId; // of the first item of the menu's first level
        bool editorBar;
    };
    for (const Case c : {Case{L"MainMenu", 40062, false}, Case{L"LyricsMenu", 40062, false},
                         Case{L"AnyOther", 40062, false}, Case{L"LyrEditorMenu", UINT(-1), true}}) {
        std::unique_ptr<CSkinMenu> menu = m_factory.CreateMenu(nullptr, c.name);
        ASSERT_TRUE(menu) << c.name;
        EXPECT_EQ(c.editorBar, dynamic_cast<CLyrEditorMenu*>(menu.get()) != nullptr) << c.name;
        EXPECT_EQ(c.firstId, GetMenuItemID(menu->GetMenu(), 0)) << c.name;
    }
    // The floating window's menu closes its window, the main one ends the program.
    EXPECT_EQ(L"&Close\t", Item(Create(L"LyricsMenu")->GetMenu(), 40000).text);
    // Item gives an empty text for a missing id, so this expects the main menu to have no 40000 at
    // all. The temporary menu lives until the end of the full expression, which keeps its handle
    // valid during the call.
    EXPECT_EQ(L"", Item(Create(L"MainMenu")->GetMenu(), 40000).text);
    EXPECT_EQ(L"&Exit\t", Item(Create(L"MainMenu")->GetMenu(), 40006).text);
}

TEST_F(SkinMenuTest, MarksFollowTheSettingsTheWindowAndTheDocument) {
    std::unique_ptr<CMPSkinMenu> menu = Create(L"MainMenu");
    ASSERT_TRUE(menu);
    HMENU h = menu->GetMenu();
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
        UINT id;
        bool checked;
    };
    // "TRUE", which older versions wrote, shows checked like 1.
    const Case settings[] = {
        {L"Tunestrand", L"Antialias", L"1", 40126, true},
        {L"Tunestrand", L"Antialias", L"0", 40126, false},
        {L"LyrDispaly", L"UseBgImage", L"TRUE", 40177, true},
        {L"LyrDispaly", L"UseBgImage", L"1", 40177, true},
        {L"LyrDispaly", L"UseBgImage", L"", 40177, false},
        {L"FloatingLyr", L"ClickThrough", L"1", 40223, true},
    };
    // One menu serves all cases, so a mark must also go away again: Antialias is 1 in the first
    // case and 0 in the second.
    for (const Case& c : settings) {
        m_profile->WriteString(c.section, c.key, c.value);
        menu->UpdateMarks();
        EXPECT_EQ(c.checked, Item(h, c.id).checked) << c.key << "=" << c.value;
    }
    // The window answers top-most, click-through, the opacity and style groups; the document its encoding.
    m_window.checked = {{40001, true}, {40146, true}, {40196, true}, {40137, true}, {40202, true}};
    // Index 9 belongs to item 40081. The window does not list that id, so its mark below can only
    // come from the document.
    m_document->tags.encodingIndex = 9;
    menu->UpdateMarks();
    for (const UINT id : {40001u, 40146u, 40196u, 40137u, 40202u, 40081u})
        EXPECT_TRUE(Item(h, id).checked) << id;
    for (const UINT id : {1176u, 40143u, 40193u, 40135u, 40200u, 40078u, 40199u})
        EXPECT_FALSE(Item(h, id).checked) << id;
    // A group nobody answers keeps its marks.
    m_window.checked.clear();
    // The window now answers false for every id, yet 40146 stays marked from the update before.
    menu->UpdateMarks();
    EXPECT_TRUE(Item(h, 40146).checked);
    // A later source answers what the first one leaves.
    CFakeCheckStatus handler;
    handler.checked = {{40199, true}, {40200, true}};
    menu->AddCheckStatusSource(&handler);
    menu->UpdateMarks();
    EXPECT_TRUE(Item(h, 40199).checked);
    EXPECT_TRUE(Item(h, 40200).checked);
    // 40202 was marked through the window earlier. The handler's answer for 40200 moves the mark,
    // so the old one must be gone.
    EXPECT_FALSE(Item(h, 40202).checked);
}

TEST_F(SkinMenuTest, SkinListShowsTwentyOneSkinsAndTheHostsSkinWhenItHasOne) {
    AddSkins(25);
    std::vector<std::wstring> names;
    // The expected order is taken from the factory, so the test does not depend on how the folders
    // are enumerated.
    m_factory.EnumSkins(names);
    ASSERT_EQ(25u, names.size());
    m_profile->WriteString(L"Tunestrand", L"DefaultSkin", names[13].c_str());
    struct Case {
        uint32_t hostFlags;
        bool ownSkins;
    };
    for (const Case c : {Case{0, true}, Case{1, true}, Case{1, false}}) {
        m_app.hostFlags = c.hostFlags;
        m_app.ownSkins = c.ownSkins;
        std::unique_ptr<CMPSkinMenu> menu = Create(L"MainMenu");
        HMENU skins = GetSubMenu(menu->GetMenu(), 4);
        // Built twice, as when the menu is shown again. If the second build appended to the first,
        // the count below would be too high.
        for (int showing = 0; showing < 2; ++showing)
            menu->BuildSkinList();
        std::vector<UINT> ids = Ids(skins);
        // With a host skin two items come before the skins, so the skin in slot 12 is at index 14;
        // without one it is at index 12.
        const size_t listed = c.hostFlags ? 2 : 0;
        ASSERT_EQ(listed + 21, ids.size()) << c.hostFlags;
        EXPECT_EQ(std::vector<UINT>(SkinListCmdIds().begin(), SkinListCmdIds().end()),
                  std::vector<UINT>(ids.begin() + long(listed), ids.end()));
        // The command ids do not rise with the slots: slot 12 has 40161 and slot 13 has 40160. An
        // id must therefore be looked up in SkinListCmdIds, not computed from the first one.
        EXPECT_EQ(40161u, ids[listed + 12]);
        EXPECT_EQ(40160u, ids[listed + 13]);
        EXPECT_EQ(names[12], Item(skins, 40161).text);
        // Slot 20 is the last one shown; names[21] to names[24] get no item.
        EXPECT_EQ(names[20], Item(skins, 40168).text);
        // The default skin is names[13], hence slot 13 and id 40160. While the host's skin is in
        // use, the mark is on the host item instead.
        EXPECT_EQ(c.ownSkins, Item(skins, 40160).checked) << "the current skin, while it is in use";
        EXPECT_FALSE(Item(skins, 40161).checked);
        if (c.hostFlags) {
            EXPECT_EQ(L"Classic Host", Item(skins, IDM_HOST_SKIN).text);
            EXPECT_EQ(!c.ownSkins, Item(skins, IDM_HOST_SKIN).checked);
        }
    }
}

TEST_F(SkinMenuTest, ChoosingASkinSwitchesUnlessItIsAlreadyInUse) {
    AddSkins(3);
    m_profile->WriteString(L"Tunestrand", L"DefaultSkin", L"skin01");
    struct Case {
        bool ownSkins;
        UINT id;
        std::vector<std::wstring> calls;
        const wchar_t* skinAfter;
        int mode; // "MPSkinMode" after, -1 unwritten
    };
    std::vector<std::wstring> names;
    m_factory.EnumSkins(names);
    const auto idOf = [&](const wchar_t* name) {
        const size_t at = size_t(std::find(names.begin(), names.end(), name) - names.begin());
        // find gives the end for an unknown name, so at equals names.size() and the result is 0
        // instead of a read past the list.
        return at < names.size() ? SkinListCmdIds()[at] : 0u;
    };
    const Case cases[] = {
        {true, idOf(L"skin01"), {}, L"skin01", -1},
        {true, idOf(L"skin02"), {L"leave", L"change skin02 with colours"}, L"skin02", -1},
        {false, idOf(L"skin01"), {L"leave", L"change skin01 with colours"}, L"skin01", 1},
        {true, IDM_HOST_SKIN, {L"enter with colours"}, L"skin01", -1},
    };
    for (const Case& c : cases) {
        // Each case starts from the same settings, because the second one leaves skin02 as the
        // default.
        m_profile->WriteString(L"Tunestrand", L"DefaultSkin", L"skin01");
        m_profile->WriteInt(L"Tunestrand", L"MPSkinMode", -1);
        m_app.ownSkins = c.ownSkins;
        m_app.calls.clear();
        std::unique_ptr<CMPSkinMenu> menu = Create(L"MainMenu");
        menu->BuildSkinList();
        // The command counts as handled even when the chosen skin is already in use and nothing is
        // called.
        EXPECT_TRUE(menu->OnItemCommand(nullptr, c.id)) << c.id;
        EXPECT_EQ(c.calls, m_app.calls) << c.id;
        EXPECT_EQ(c.skinAfter, m_profile->GetString(L"Tunestrand", L"DefaultSkin", L""));
        // The fallback -2 differs from the -1 written above, so a missing key is not mistaken for
        // an untouched one.
        EXPECT_EQ(c.mode, m_profile->GetInt(L"Tunestrand", L"MPSkinMode", -2));
    }
    EXPECT_FALSE(Create(L"MainMenu")->OnItemCommand(nullptr, 40062)) << "not a skin-list command";
}

TEST_F(SkinMenuTest, ItemsShowTheCurrentHotkeyOrLoseTheirShortcutText) {
    // The table's key of "Open Lyrics" replaced by Ctrl+O.
    while (m_hotkeys->FindNextByCmd(36, -1) >= 0)
        m_hotkeys->RemoveAt(size_t(m_hotkeys->FindNextByCmd(36, -1)));
    // The earlier keys of command 36 are gone, so this is the only one its menu item can show.
    m_hotkeys->Add(36, false, 'O', MOD_CONTROL);
    // Created after the hotkey changed: the text is expected to be right without a call to
    // UpdateShortcutTexts.
    std::unique_ptr<CMPSkinMenu> menu = Create(L"MainMenu");
    EXPECT_EQ(L"Open &Lyrics...\tCtrl+O", Item(menu->GetMenu(), 40190).text);
    // An item with a shortcut text but no command keeps its text alone.
    CMPSkinMenu built;
    built.CreatePopup();
    AppendMenuW(built.GetMenu(), MF_STRING, 45001, L"Thing\tCtrl+Q");
    AppendMenuW(built.GetMenu(), MF_STRING, 45002, L"Plain");
    built.UpdateShortcutTexts();
    EXPECT_EQ(L"Thing", Item(built.GetMenu(), 45001).text);
    EXPECT_EQ(L"Plain", Item(built.GetMenu(), 45002).text);
    // AppendItem adds the hotkey text itself, unlike the plain AppendMenuW calls above, which
    // needed the update.
    built.AppendItem(40190, L"Open");
    EXPECT_EQ(L"Open\tCtrl+O", Item(built.GetMenu(), 40190).text);
}

TEST_F(SkinMenuTest, SkinItemsGoWhereTheMenuLeavesRoomForThem) {
    std::unique_ptr<CMPSkinMenu> main = Create(L"MainMenu");
    HMENU h = main->GetMenu();
    EXPECT_EQ(UINT(-1), GetMenuState(h, IDM_INSERT_NEW_MENU_POS, MF_BYCOMMAND)) << "the placeholder goes";
    const int at = main->GetInsertPos();
    ASSERT_GT(at, 0);
    // The last command before the skin items is two places up, which leaves one item between it
    // and the insert position.
    EXPECT_EQ(40223u, GetMenuItemID(h, at - 2)) << "a group of their own";
    EXPECT_EQ(0, Create(L"LyricsMenu")->GetInsertPos()) << "no place: the top";
}

} // namespace
