/*
 * Drives a hotkey field in a real dialog with simulated key messages and compares its text and its
 * key and modifier pair with what was pressed. Key() changes the thread's key state before it
 * sends the message, so code that asks which modifiers are held gets an answer that fits the
 * message. That state belongs to the thread and outlives a test, so the fixture saves it at the
 * start and puts it back at the end. Two tests call GetHotkeyText directly, without pressing keys.
 */
#include "base/win32/hotkey_ctrl.h"

#include <gtest/gtest.h>

#include <string>

#include "base/win32/base_dialog.h"
#include "base/win32/modal_driver.h"
#include "base/win32/test_resource.h"
#include "base/win32/window_test_support.h"

namespace {

class HotkeyCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dialog.Create(IDD_TEST_CUSTOM, nullptr));
        ASSERT_TRUE(m_hotkey.SubclassDlgItem(&m_dialog, IDC_HOTKEY));
        GetKeyboardState(m_savedKeys);
    }
    void TearDown() override {
        SetKeyboardState(m_savedKeys);
        if (m_dialog.IsWindow())
            m_dialog.DestroyWindow();
    }

    // A key as the system reports it: the thread's key state first, then the message; with Alt held the
    // system kind of message.
    void Key(UINT key, bool down) {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[key] = down ? 0x80 : 0;
        SetKeyboardState(keys);
        // Worked out after the update, so on Alt's own release its bit is already clear; the
        // comparison with VK_MENU keeps that release a WM_SYSKEYUP. F5 released while Alt is held
        // is a WM_SYSKEYUP too.
        const bool alt = (keys[VK_MENU] & 0x80) || key == VK_MENU;
        const UINT message = down ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        SendMessageW(m_hotkey, message, key, down ? 1 : 0xC0000001);
    }
    std::wstring Text() { return WindowText(m_hotkey); }
    std::pair<UINT, UINT> Hotkey() {
        UINT key = 0, modifiers = 0;
        m_hotkey.GetHotkey(key, modifiers);
        return {key, modifiers};
    }

    WindowTestEnv m_env;
    CBaseDialog m_dialog{IDD_TEST_CUSTOM};
    CHotkeyCtrlEx m_hotkey;
    BYTE m_savedKeys[256] = {};
};

TEST_F(HotkeyCtrlTest, ReleasingTheMainKeyFirstKeepsTheCombination) {
    Key(VK_CONTROL, true);
    EXPECT_EQ(Text(), L"Ctrl+");
    Key(VK_MENU, true);
    EXPECT_EQ(Text(), L"Ctrl+Alt+");
    Key(VK_F5, true);
    EXPECT_EQ(Text(), L"Ctrl+Alt+F5");
    Key(VK_F5, false);
    Key(VK_MENU, false);
    Key(VK_CONTROL, false);
    EXPECT_EQ(Text(), L"Ctrl+Alt+F5");
    EXPECT_EQ(Hotkey(), std::make_pair(UINT{VK_F5}, kHotkeyCtrl | kHotkeyAlt));
}

TEST_F(HotkeyCtrlTest, ModifiersAloneShowOnlyThePrefixes) {
    Key(VK_SHIFT, true);
    Key(VK_SHIFT, false);
    EXPECT_EQ(Text(), L"Shift+");
    EXPECT_EQ(Hotkey(), std::make_pair(0u, kHotkeyShift));
    // Every modifier, in their fixed order.
    for (UINT key : {VK_MENU, VK_SHIFT, VK_LWIN, VK_CONTROL})
        Key(key, true);
    Key('L', true);
    EXPECT_EQ(Text(), L"Winkey+Ctrl+Shift+Alt+L");
    // The keys went down as Alt, Shift, Win, Ctrl, yet the text begins with Winkey: the order of
    // pressing has no effect. 15 is the value of the four modifiers together.
    EXPECT_EQ(Hotkey(), std::make_pair(UINT{'L'}, 15u));
}

TEST_F(HotkeyCtrlTest, ThePrefixesAreTranslated) {
    TestLanguage language;
    language.German();
    EXPECT_EQ(GetHotkeyText(VK_F5, kHotkeyCtrl | kHotkeyShift), L"Strg+Umschalt+F5");
}

TEST_F(HotkeyCtrlTest, TheCursorBlockIsNamedAsSuch) {
    // The number pad shares these keys' scan codes; only the extended-key bit tells them apart.
    for (UINT key :
         {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_LEFT, VK_UP, VK_RIGHT, VK_DOWN, VK_INSERT, VK_DELETE}) {
        const LONG scan = static_cast<LONG>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16);
        wchar_t pad[64] = {}, block[64] = {};
        GetKeyNameTextW(scan, pad, 64);
        GetKeyNameTextW(scan | (1L << 24), block, 64);
        // Were the two names equal, the next check could not tell which key was named.
        EXPECT_NE(std::wstring(pad), block) << key;
        EXPECT_EQ(GetHotkeyText(key, 0), block) << key;
    }
}

TEST_F(HotkeyCtrlTest, TheFieldTakesEveryKeyAndSwallowsTypingAndTheContextMenu) {
    EXPECT_EQ(SendMessageW(m_hotkey, WM_GETDLGCODE, VK_TAB, 0), DLGC_WANTALLKEYS);
    SendMessageW(m_hotkey, WM_CHAR, 'x', 1);
    EXPECT_EQ(Text(), L"");
    bool menuShown = false;
    // A menu would hold SendMessageW in its own loop, where the driver's timer still fires. The
    // step notes the menu, ends it so that the call can return, and returns false to run again at
    // the next tick.
    ModalDriver driver({[&] {
        menuShown = menuShown || !ThreadWindows(L"#32768").empty();
        EndMenu();
        return false;
    }});
    SendMessageW(m_hotkey, WM_RBUTTONUP, 0, MAKELPARAM(3, 3));
    SendMessageW(m_hotkey, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(m_hotkey.GetHwnd()),
                 MAKELPARAM(200, 200));
    // Alt combinations reach the field, not the system menu.
    Key(VK_MENU, true);
    Key(VK_SPACE, true);
    EXPECT_EQ(Hotkey(), std::make_pair(UINT{VK_SPACE}, kHotkeyAlt));
    PumpPending();
    EXPECT_FALSE(menuShown);
    EXPECT_FALSE(driver.TimedOut());
}

} // namespace
