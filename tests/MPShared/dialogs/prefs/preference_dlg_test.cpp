// The preferences dialog's page tree and the page base's bindings between controls and settings.

#include "MPShared/dialogs/prefs/preference_dlg.h"

#include "MPShared/dialogs/dialogs_test_support.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "base/events.h"
#include "base/win32/modal_driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PreferenceDlgTest : public DialogsTest {
protected:
    ~PreferenceDlgTest() override { m_dialog.DestroyWindow(); }

    CPreferencePageBase* Page(int pageId) {
        for (const auto& page : m_dialog.GetPages())
            if (page->GetPageId() == pageId)
                return page.get();
        return nullptr;
    }
    CPreferencePageBase* PageTitled(const wchar_t* title) {
        for (const auto& page : m_dialog.GetPages())
            if (page->GetTitle() == title)
                return page.get();
        return nullptr;
    }
    void SelectTreeItem(CPreferencePageBase* page) {
        TreeView_SelectItem(GetDlgItem(m_dialog.GetHwnd(), IDC_PREF_TREE), page->GetTreeItem());
    }
    std::vector<std::wstring> PagesWithWindows() {
        std::vector<std::wstring> titles;
        for (const auto& page : m_dialog.GetPages())
            if (page->GetHwnd())
                titles.push_back(page->GetTitle());
        return titles;
    }

    ProgramWide<CEventsDispatcher> m_dispatcher;
    CPreferenceDlg m_dialog;
};

TEST_F(PreferenceDlgTest, OpensOnTheAskedPageAndMakesPageWindowsOnlyWhenSelected) {
    ASSERT_TRUE(m_dialog.ShowPage(nullptr, kPrefPageInternet, false));
    EXPECT_EQ(L"Tunestrand Preferences", WindowText(m_dialog.GetHwnd()));
    ASSERT_EQ(12u, m_dialog.GetPages().size());
    EXPECT_EQ(std::vector<std::wstring>{L"Internet"}, PagesWithWindows());
    EXPECT_EQ(Page(kPrefPageInternet), m_dialog.GetCurrentPage());

    // A group node shows the page after it; a page selected again keeps its window.
    SelectTreeItem(PageTitled(L"Lyrics"));
    EXPECT_EQ(Page(kPrefPageLyricsDownload), m_dialog.GetCurrentPage());
    HWND internet = Page(kPrefPageInternet)->GetHwnd();
    EXPECT_FALSE(IsWindowVisible(internet));
    SelectTreeItem(PageTitled(L"System"));
    EXPECT_EQ(Page(kPrefPageInternet), m_dialog.GetCurrentPage());
    EXPECT_EQ(internet, Page(kPrefPageInternet)->GetHwnd());
    EXPECT_EQ((std::vector<std::wstring>{L"Internet", L"Lyrics Download"}), PagesWithWindows());

    // An unknown id leaves the selection alone.
    m_dialog.SelectPage(77);
    EXPECT_EQ(Page(kPrefPageInternet), m_dialog.GetCurrentPage());

    // The page sits on the frame's place.
    RECT frame, page;
    GetWindowRect(GetDlgItem(m_dialog.GetHwnd(), IDC_PREF_PAGE_FRAME), &frame);
    GetWindowRect(internet, &page);
    EXPECT_TRUE(EqualRect(&frame, &page));
}

TEST_F(PreferenceDlgTest, AnotherFloatingModeRebuildsTheDialogAndCloseDestroysThePages) {
    ASSERT_TRUE(m_dialog.ShowPage(nullptr, kPrefPageAdvanced, false));
    HWND first = m_dialog.GetHwnd();
    ASSERT_TRUE(m_dialog.ShowPage(nullptr, kPrefPageStartup, false));
    EXPECT_EQ(first, m_dialog.GetHwnd());
    EXPECT_EQ(Page(kPrefPageStartup), m_dialog.GetCurrentPage());

    ASSERT_TRUE(m_dialog.ShowPage(nullptr, kPrefPageLyrDisplay, true));
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(m_dialog.IsFloatingMode());
    EXPECT_EQ(Page(kPrefPageLyrDisplay), m_dialog.GetCurrentPage());

    SendMessageW(m_dialog.GetHwnd(), WM_COMMAND, IDOK, 0);
    EXPECT_EQ(nullptr, m_dialog.GetHwnd());
    EXPECT_TRUE(m_dialog.GetPages().empty());
}

} // namespace
