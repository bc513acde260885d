#pragma once

// The modeless preferences dialog: a tree of pages on the left, the selected page on the right and one
// "Close" button. There is no OK or Apply: every page writes a setting the moment it changes.

#include "MPShared/dialogs/prefs/preference_page_base.h"
#include "base/win32/handle_owner.h"
#include "base/win32/widget_ctrls.h"
#include "base/win32/widget_localization.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Page ids, as the commands and other dialogs ask for a page.
enum PreferencePageId : int {
    kPrefPageUI = 1,
    kPrefPageSkin = 2,
    kPrefPageThemes = 4,
    kPrefPageLyrDisplay = 5,
    kPrefPageDispBgPic = 6,
    kPrefPageInternet = 9,
    kPrefPageStartup = 11,
    kPrefPageLyricsDownload = 12,
    kPrefPageLyrOutput = 13,
    kPrefPageAdvanced = 14,
};

// What the pages ask of the application above them and of the system; an empty function does nothing
// (the system's dialogs are built in). Tests give their own.
struct PreferenceServices {
    PreferenceServices();

    // True when a folder was chosen.
    std::function<bool(CBaseWnd* owner, const std::wstring& initial, std::wstring& folder)> chooseFolder;
    // True when a file was chosen.
    std::function<bool(CBaseWnd* owner, const std::wstring& title, const std::wstring& initial,
                       const wchar_t* filters, std::wstring& path)>
        openFile;
    // The system's proxy settings (GetIEProxy).
    std::function<bool(bool& enabled, std::wstring& host, int& port)> systemProxy;

    // Per loaded output plug-in, in load order: its description, " (", its file name and ")".
    std::function<std::vector<std::wstring>()> outputPlugins;
    std::function<void(int index, CBaseWnd* parent)> configurePlugin;
    std::function<void(int index, CBaseWnd* parent)> pluginAbout;
    std::function<void(int index, CBaseWnd* parent)> uninstallPlugin;
    // The internet connection test, run modally over the page.
    std::function<void(CBaseWnd* parent)> connectionTest;
};
PreferenceServices& GetPreferenceServices();

class CPreferenceDlg : public CBaseDialog {
public:
    CPreferenceDlg();
    ~CPreferenceDlg() override;

    // Shows the dialog on the page with that id, building it when needed (and anew for the other
    // floating mode); true when the dialog window exists afterwards.
    bool ShowPage(CBaseWnd* parent, int pageId, bool floating);
    // Selects the first page of that id; an unknown id expands the tree and keeps the selection.
    void SelectPage(int pageId);
    // Re-translates the dialog and every page window.
    void OnLanguageChanged() override;

    bool OnInitDialog() override;
    int OnCtrlEvent(const WidgetEvent& event) override;
    void OnDestroy() override;

    bool IsFloatingMode() const { return m_floating; }
    const std::vector<std::unique_ptr<CPreferencePageBase>>& GetPages() const { return m_pages; }
    // The page shown now; null when none.
    CPreferencePageBase* GetCurrentPage() const;

private:
    void CreatePages();
    CPreferencePageBase* GetNextPage(const CPreferencePageBase* page) const;
    void EnterPage(CPreferencePageBase* page);

    CTreeTextLocalizer m_treeTexts;
    CWidgetTreeCtrl m_tree;
    bool m_floating = false;
    std::vector<std::unique_ptr<CPreferencePageBase>> m_pages;
};
