// The key bindings: "hotkeys.cfg" read and written in a data folder of the test's own, the default
// table, keys matched to commands, and what reaches the system's hotkey registration.

#include <gtest/gtest.h>

#include <windows.h>

#include "MPShared/host/command_table.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/shell/mp_hotkey.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "MPShared/shell/shell_settings.h"
#include "base/file_bytes.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"
#include "base/win32/window_test_support.h"
#include "skin/skin_wnd.h"

namespace {

// A skin window that only records the commands it is asked to run.
class CCommandSink : public CSkinWnd {
public:
    bool OnSkinCommand(uint32_t cmdId) override {
        commands.push_back(cmdId);
        return true;
    }
    std::vector<uint32_t> commands;
};

class HotkeyTest : public testing::Test {
protected:
    HotkeyTest() {
        SetUserDataRoot(m_folder.Path().c_str());
        ResetDataFolder();
        m_profile->Open((m_folder / L"settings.ini").c_str(), kDefaultSection);
    }
    ~HotkeyTest() override {
        SetUserDataRoot(nullptr);
        ResetDataFolder();
    }
    std::wstring File() const { return GetDataFolder() + L"hotkeys.cfg"; }
    void WriteFile(const std::string& text) { WriteFileBytes(File(), text); }

    TempFolder m_folder;
    ProgramWide<CProfile> m_profile;
    CMPHotkey m_keys;
};

TEST_F(HotkeyTest, FileRecordsOldAndNewAndBadLines) {
    struct Case {
        const char* name;
        std::string text;
        int result;
        std::vector<HotkeyRecord> records;
    };
    const Case cases[] = {
        {"current format",
         "HotkeysV1.1\r\nID_JUMP,0,74,2\r\nID_TOPMOST,1,84,6\r\n",
         0,
         {{ID_JUMP, 0, 74, 2, 0xC24A}, {ID_TOPMOST, 1, 84, 6, 0xC654}}},
        // Old records have no global field; they are taken to be local.
        {"old format",
         "HotkeysV1.0\r\nid_jump,74,2\r\nID_TOPMOST,84,6",
         0,
         {{ID_JUMP, 0, 74, 2, 0xC24A}, {ID_TOPMOST, 0, 84, 6, 0xC654}}},
        // Keys and modifiers out of range are bad lines too: a key of 336 would have the id of Ctrl+Alt+P.
        {"bad lines are skipped one by one",
         "HotkeysV1.1\r\nID_NO_SUCH_THING,0,74,2\r\nID_JUMP,0,7x,2\r\nID_JUMP,0,74\r\nID_JUMP,0,,2\r\n"
         "\r\nID_HELP,0,112,0,99\r\nID_JUMP,2,-1,-2\nID_QUIT,0,336,2\r\nID_QUIT,0,80,16\r\n"
         "ID_TOPMOST,-3,255,15\r\n",
         0,
         {{ID_HELP, 0, 112, 0, 0xC070}, {ID_TOPMOST, 1, 255, 15, 0xCFFF}}},
        // Quoted fields are fields like any other.
        {"quoted", "\"HotkeysV1.1\"\r\n\"ID_JUMP\",\"0\",\"74\",\"2\"\r\n", 0, {{ID_JUMP, 0, 74, 2, 0xC24A}}},
        // Readable with nothing in it: no bindings at all, not the defaults.
        {"header only", "HotkeysV1.1\r\n", 0, {}},
        {"foreign header", "HotkeysV2.0\r\nID_JUMP,0,74,2\r\n", 42, {}},
        {"empty file", "", 42, {}},
    };
    for (const Case& c : cases) {
        WriteFile(c.text);
        EXPECT_EQ(m_keys.Load(), c.result) << c.name;
        ASSERT_EQ(m_keys.GetCount(), c.records.size()) << c.name;
        for (size_t i = 0; i < c.records.size(); ++i) {
            const HotkeyRecord& want = c.records[i];
            const HotkeyRecord& got = *m_keys.GetAt(i);
            EXPECT_EQ(got.cmdId, want.cmdId) << c.name << " " << i;
            EXPECT_EQ(got.global, want.global) << c.name << " " << i;
            EXPECT_EQ(got.virtualKey, want.virtualKey) << c.name << " " << i;
            EXPECT_EQ(got.modifiers, want.modifiers) << c.name << " " << i;
            EXPECT_EQ(got.hotkeyId, want.hotkeyId) << c.name << " " << i;
        }
        m_keys.LoadOrDefaults();
        EXPECT_EQ(m_keys.GetCount(), c.result == 0 ? c.records.size() : DefaultHotkeys().size()) << c.name;
    }
    DeleteFileW(File().c_str());
    EXPECT_EQ(m_keys.Load(), 35);
    m_keys.LoadOrDefaults();
    EXPECT_EQ(m_keys.GetCount(), 27u);
}

TEST_F(HotkeyTest, EveryChangeRewritesTheFileInTheCurrentFormat) {
    WriteFile("HotkeysV1.0\r\nID_JUMP,74,2\r\n");
    ASSERT_EQ(m_keys.Load(), 0);
    m_keys.Add(ID_HELP, false, VK_F1, 0);
    m_keys.Add(55, false, 'K', 2); // an editor command without a name is kept but not written
    m_keys.Add(ID_NEXT, true, 0, 0);
    EXPECT_EQ(ReadFileBytes(File()), "HotkeysV1.1\r\nID_JUMP,0,74,2\r\nID_HELP,0,112,0\r\nID_NEXT,1,0,0\r\n");
    EXPECT_EQ(m_keys.GetCount(), 4u);
    EXPECT_FALSE(m_keys.RemoveAt(4));
    EXPECT_TRUE(m_keys.RemoveAt(0));
    EXPECT_EQ(ReadFileBytes(File()), "HotkeysV1.1\r\nID_HELP,0,112,0\r\nID_NEXT,1,0,0\r\n");

    // What is written reads back the same.
    CMPHotkey again;
    ASSERT_EQ(again.Load(), 0);
    ASSERT_EQ(again.GetCount(), 2u);
    EXPECT_EQ(again.GetAt(1)->cmdId, uint32_t(ID_NEXT));
    EXPECT_EQ(again.GetAt(1)->global, 1);

    // A folder where the file should be.
    DeleteFileW(File().c_str());
    CreateDirectoryW(File().c_str(), nullptr);
    EXPECT_EQ(m_keys.Save(), 35);
    RemoveDirectoryW(File().c_str());
}

TEST_F(HotkeyTest, DefaultTableAndKeyLookup) {
    m_keys.LoadOrDefaults();
    ASSERT_EQ(m_keys.GetCount(), 27u);
    CCommandSink window;
    struct Case {
        uint32_t key, modifiers;
        int command; // 0: the key runs nothing in a window
    };
    const Case cases[] = {
        {'P', 2, ID_PLAYPAUSE}, // bound twice: the first binding wins
        {'J', 2, ID_JUMP},
        {VK_F7, 0, ID_INSERTTAG_DOWN},
        {VK_F7, 2, ID_INSERTTAG},
        {VK_OEM_PLUS, 2, ID_FORWARD_CUR_LINE},
        {'T', 2, ID_TOPMOST},
        {'T', 6, 0},   // the global Ctrl+Shift+T is no window key
        {VK_UP, 6, 0}, // nor Ctrl+Shift+Up
        {'J', 0, 0},
    };
    for (const Case& c : cases) {
        window.commands.clear();
        EXPECT_EQ(m_keys.RunLocalKey(&window, c.key, c.modifiers), c.command != 0)
            << c.key << "+" << c.modifiers;
        if (c.command != 0) {
            EXPECT_EQ(window.commands, std::vector<uint32_t>{uint32_t(c.command)}) << c.key;
        }
    }
    EXPECT_EQ(m_keys.FindByKey('T', 6), 2); // any binding, global or not
    EXPECT_EQ(m_keys.FindByKey(VK_F7, 0), 14);
    EXPECT_EQ(m_keys.GetAt(14)->hotkeyId, 0xC076);
    EXPECT_EQ(m_keys.FindNextByCmd(ID_TOPMOST, -1), 2);
    EXPECT_EQ(m_keys.FindNextByCmd(ID_TOPMOST, 2), 24);
    EXPECT_EQ(m_keys.FindNextByCmd(ID_TOPMOST, 24), -1);
    EXPECT_EQ(m_keys.FindByKey('Q', 7), -1);

    std::wstring text;
    ASSERT_TRUE(m_keys.GetKeyText(ID_JUMP, text));
    EXPECT_EQ(text, L"Ctrl+J");
    EXPECT_FALSE(m_keys.GetKeyText(ID_QUIT, text));
    // Ctrl+P runs play/pause, its first binding: the preferences offer no key.
    ASSERT_TRUE(m_keys.GetKeyText(ID_PLAYPAUSE, text));
    EXPECT_EQ(text, L"Ctrl+P");
    EXPECT_FALSE(m_keys.GetKeyText(CMD_PREFERENCES, text));
    EXPECT_EQ(MenuIdToCommandId(40254), uint32_t(ID_JUMP));
    EXPECT_EQ(MenuIdToCommandId(40207), 60u);
    EXPECT_EQ(MenuIdToCommandId(1176), uint32_t(ID_CLICK_THROUGH));
    EXPECT_EQ(MenuIdToCommandId(40193), 0u);
}

TEST_F(HotkeyTest, ResetToDefaultGivesTheDefaultKeysBack) {
    WriteFile(
        "HotkeysV1.1\r\nID_FORWARD_CUR_LINE,0,107,2\r\nID_JUMP,0,74,2\r\nID_FORWARD_CUR_LINE,0,65,4\r\n");
    ASSERT_EQ(m_keys.Load(), 0);
    EXPECT_FALSE(m_keys.IsDefault(ID_FORWARD_CUR_LINE));
    EXPECT_TRUE(m_keys.IsDefault(ID_JUMP));
    EXPECT_FALSE(m_keys.IsDefault(ID_HELP)); // it lost its F1
    m_keys.ResetToDefault(ID_FORWARD_CUR_LINE);
    EXPECT_TRUE(m_keys.IsDefault(ID_FORWARD_CUR_LINE));
    EXPECT_EQ(m_keys.GetCount(), 3u);
    EXPECT_EQ(m_keys.GetAt(0)->cmdId, uint32_t(ID_JUMP));
    m_keys.Add(ID_FORWARD_CUR_LINE, false, 'F', 2);
    EXPECT_FALSE(m_keys.IsDefault(ID_FORWARD_CUR_LINE));
    // The global flag is not compared.
    m_keys.ResetToDefault(ID_TOPMOST);
    m_keys.RemoveAt(size_t(m_keys.FindNextByCmd(ID_TOPMOST, -1)));
    m_keys.Add(ID_TOPMOST, false, 'T', 6);
    EXPECT_TRUE(m_keys.IsDefault(ID_TOPMOST));
}

// Whether a key is held by the system's registration shows when another window asks for the same key.
bool KeyIsFree(uint16_t key, uint16_t modifiers) {
    HWND probe = CreateWindowExW(0, L"STATIC", L"probe", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const bool free = RegisterHotKey(probe, 1, modifiers, key) != FALSE;
    if (free)
        UnregisterHotKey(probe, 1);
    DestroyWindow(probe);
    return free;
}

TEST_F(HotkeyTest, GlobalKeysAreRegisteredOnlyWhenEnabledOrAddedLater) {
    // Keys that no other program of the tests asks for.
    constexpr uint16_t kMods = MOD_CONTROL | MOD_ALT | MOD_SHIFT;
    WriteFile("HotkeysV1.1\r\nID_NEXT,1,120,7\r\nID_PREVIOUS,0,121,7\r\n");
    HWND owner = CreateWindowExW(0, L"STATIC", L"owner", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(KeyIsFree(VK_F9, kMods));

    ASSERT_EQ(m_keys.Load(), 0);
    m_keys.Attach(owner);
    EXPECT_FALSE(m_keys.IsGlobalEnabled());
    EXPECT_TRUE(KeyIsFree(VK_F9, kMods));
    m_keys.Add(ID_STOP, true, VK_F11, kMods); // registered at once
    EXPECT_FALSE(KeyIsFree(VK_F11, kMods));
    m_keys.RemoveAt(2);
    EXPECT_TRUE(KeyIsFree(VK_F11, kMods));

    m_profile->WriteInt(kDefaultSection, L"EnableGlobalHotkey", 1);
    m_keys.Attach(owner);
    EXPECT_FALSE(KeyIsFree(VK_F9, kMods));
    EXPECT_TRUE(KeyIsFree(VK_F10, kMods)); // the local one is not registered
    m_keys.Shutdown();
    EXPECT_TRUE(KeyIsFree(VK_F9, kMods));
    EXPECT_EQ(m_keys.GetCount(), 0u);
    DestroyWindow(owner);
}

} // namespace

namespace {

TEST_F(HotkeyTest, ToolTipsOfTheSkinNameTheCommandsFirstKey) {
    ProgramWide<CMPHotkey> keys;
    keys->LoadOrDefaults();
    CMPSkinFactory factory;
    factory.SetCmdTable(g_cmdTable);
    std::wstring tip;
    EXPECT_EQ(factory.GetCmdIdAndTip(L"ID_TOPMOST", tip), uint32_t(ID_TOPMOST));
    EXPECT_TRUE(tip.ends_with(L" (Ctrl+Shift+T)")) << std::string(tip.begin(), tip.end());
    std::wstring plain;
    EXPECT_EQ(factory.GetCmdIdAndTip(L"ID_QUIT", plain), uint32_t(ID_QUIT));
    EXPECT_EQ(plain.find(L" ("), std::wstring::npos);
    // A key bound to a command that has no tip leaves the tip empty.
    keys->Add(ID_WORK_AREA, false, VK_F9, MOD_CONTROL);
    std::wstring none;
    EXPECT_EQ(factory.GetCmdIdAndTip(L"ID_WORK_AREA", none), uint32_t(ID_WORK_AREA));
    EXPECT_EQ(none, L"");
}

} // namespace
