/*
 * Checks that menus, tree items and dialog controls follow the language chosen through
 * TestLanguage. A menu is translated while it is created, so the language is set beforehand. Trees
 * and controls work in two steps: their English texts are captured once, and each later apply
 * writes the texts for the language then in force. The tests therefore switch the language, apply
 * and read the texts back from the windows themselves.
 */
#include "base/win32/widget_localization.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win32/base_dialog.h"
#include "base/win32/test_resource.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/window_test_support.h"

namespace {

class WidgetLocalizationTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dialog.Create(IDD_TEST_CONTROLS, nullptr)); }
    void TearDown() override { m_dialog.DestroyWindow(); }

    WindowTestEnv m_env;
    // Sits between the environment and the dialog, so the language settings exist before the
    // dialog object and outlast it.
    TestLanguage m_language;
    CBaseDialog m_dialog{IDD_TEST_CONTROLS};
};

// The menu's item texts, one level after the other, sub-menus indented.
void MenuTexts(HMENU menu, std::vector<std::wstring>& texts, const std::wstring& indent = L"") {
    // Items are addressed by position, since sub-menus and separators have no command id to rely
    // on. Each level down adds two spaces to the indent.
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[256] = {};
        GetMenuStringW(menu, i, text, 256, MF_BYPOSITION);
        texts.push_back(indent + text);
        if (HMENU sub = GetSubMenu(menu, i))
            MenuTexts(sub, texts, indent + L"  ");
    }
}

TEST_F(WidgetLocalizationTest, MenusAreTranslatedAtEveryLevelAndKeepTheirKeyNames) {
    m_language.German();
    CDlgMenu menu;
    ASSERT_TRUE(menu.Create(&m_dialog, IDM_TEST_MENU));
    std::vector<std::wstring> texts;
    MenuTexts(menu.GetHandle(), texts);
    // The part after the tab, such as Ctrl+O, stays untranslated. The entry of two spaces is an
    // item without text one level down.
    const std::vector<std::wstring> expected = {
        L"Datei", L"  Öffnen\tCtrl+O",  L"  Speichern", L"  Anzeigeoptionen", L"    Karaoke-Stil",
        L"  ",    L"  Beenden\tAlt+F4",
    };
    EXPECT_EQ(texts, expected);
    menu.Destroy();
    EXPECT_EQ(menu.GetHandle(), nullptr);

    CDlgMenu none;
    // -1 stands for no menu: creation succeeds, the handle stays null and Destroy may still be
    // called.
    EXPECT_TRUE(none.Create(&m_dialog, -1));
    EXPECT_EQ(none.GetHandle(), nullptr);
    none.Destroy();
}

TEST_F(WidgetLocalizationTest, TreeItemsAreTranslatedFromTheirCapturedEnglish) {
    CWidgetTreeCtrl tree;
    ASSERT_TRUE(tree.AttachDlgItem(&m_dialog, IDC_TREE));
    HTREEITEM display = tree.InsertItem(nullptr, L"Display options", 0);
    tree.InsertItem(display, L"Karaoke style", 0);
    HTREEITEM preferences = tree.InsertItem(nullptr, L"Preferences", 0);
    CTreeTextLocalizer localizer;
    localizer.Capture(m_dialog, IDC_TREE);
    // Added after the capture: left alone.
    tree.InsertItem(preferences, L"Exit", 0);

    auto texts = [&] {
        std::vector<std::wstring> all;
        for (HTREEITEM item :
             {display, TreeView_GetChild(tree, display), preferences, TreeView_GetChild(tree, preferences)}) {
            wchar_t text[64] = {};
            TVITEMW info = {TVIF_TEXT, item};
            info.pszText = text;
            info.cchTextMax = 64;
            TreeView_GetItem(tree, &info);
            all.emplace_back(text);
        }
        return all;
    };
    m_language.German();
    localizer.Apply();
    EXPECT_EQ(texts(),
              (std::vector<std::wstring>{L"Anzeigeoptionen", L"Karaoke-Stil", L"Einstellungen", L"Exit"}));
    // Going back works because Apply starts from the captured English, not from the German now
    // shown in the tree.
    m_language.English();
    localizer.Apply();
    EXPECT_EQ(texts(),
              (std::vector<std::wstring>{L"Display options", L"Karaoke style", L"Preferences", L"Exit"}));
}

TEST_F(WidgetLocalizationTest, AnExcludedControlShowsItsEnglishAndThenWhatTheDialogSets) {
    CWndTextLocalizer& localizer = m_dialog.GetTextLocalizer();
    HWND ok = GetDlgItem(m_dialog, IDOK);
    HWND close = GetDlgItem(m_dialog, IDCANCEL);
    m_language.German();
    localizer.ApplyAll();
    wchar_t text[64] = {};
    GetWindowTextW(close, text, 64);
    EXPECT_STREQ(text, L"Schließen");

    // Takes effect at once: the English text is back without another ApplyAll. From then on the
    // control's text is left to the dialog.
    localizer.ExcludeWnd(close);
    GetWindowTextW(close, text, 64);
    EXPECT_STREQ(text, L"Close");
    SetWindowTextW(close, L"Stop");
    // Unlike the excluded button, this one is still managed, so the next ApplyAll overwrites the
    // change.
    SetWindowTextW(ok, L"Changed");
    localizer.ApplyAll();
    GetWindowTextW(close, text, 64);
    EXPECT_STREQ(text, L"Stop");
    // A control still translated gets the translation of the text captured at first.
    GetWindowTextW(ok, text, 64);
    EXPECT_STREQ(text, L"OK");

    localizer.Reset();
    EXPECT_EQ(localizer.GetWindow(), nullptr);
    localizer.ApplyAll(); // nothing captured: nothing to do
}

} // namespace
