/*
 * Builds the page objects from a fixed table and shows them beside a tree whose selection decides
 * which page is visible. ShowPage creates the page objects first and the dialog window second,
 * because OnInitDialog gives each page a tree item that carries the page's pointer. After that
 * SelectPage only moves the tree selection; the tree's events reach OnCtrlEvent, which hides the
 * page being left and lets EnterPage create or reshow the one entered. A page window is created on
 * its first visit and kept until OnDestroy.
 */
#include "MPShared/dialogs/prefs/preference_dlg.h"

#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/preferences_ids.h"
#include "base/shell.h"
#include "base/win32/common_dialogs.h"

namespace {

// The pages in list order, which is also the order of the tree items. parent: the row of the page's
// parent in the tree, -1 for a root item. A row without a factory is a group node.
struct PageRow {
    PrefPagePtr (*create)(bool floating);
    const wchar_t* title;
    int pageId;
    // Must be smaller than the row's own index, because CreatePages looks the parent up among the
    // pages it has already added.
    int parent;
};

// Parent numbers count the rows from 0: Internet and Startup name 5, the System row, and Lyrics
// Download names 8, the Lyrics row. Inserting a row shifts the ones after it, so parent numbers
// that point past it must be raised.
constexpr PageRow kPages[] = {
    {CreatePageUI, L"User Interface", kPrefPageUI, -1},
    {CreatePageSkin, L"Skins", kPrefPageSkin, 0},
    {CreatePageThemes, L"Themes", kPrefPageThemes, -1},
    {CreatePageLyrDisplay, L"Lyrics Display", kPrefPageLyrDisplay, 2},
    {CreatePageDispBgPic, L"Lyrics Background Picture", kPrefPageDispBgPic, 2},
    {nullptr, L"System", 0, -1},
    {CreatePageInternet, L"Internet", kPrefPageInternet, 5},
    {CreatePageStartup, L"Startup", kPrefPageStartup, 5},
    {nullptr, L"Lyrics", 0, -1},
    {CreatePageLyricsDownload, L"Lyrics Download", kPrefPageLyricsDownload, 8},
    {CreatePageLyrOutput, L"Lyrics Output Plug-ins", kPrefPageLyrOutput, 8},
    {CreatePageAdvanced, L"Advanced", kPrefPageAdvanced, -1},
};

} // namespace

// Only the functions that the system can answer get a default here; those for the plug-ins and the
// connection test stay empty until they are assigned.
PreferenceServices::PreferenceServices() {
    chooseFolder = [](CBaseWnd* owner, const std::wstring& initial, std::wstring& folder) {
        CFolderDialog dialog;
        dialog.SetInitialFolder(initial.c_str());
        if (!dialog.DoModal(owner))
            return false;
        folder = dialog.GetFolderPath();
        return true;
    };
    openFile = [](CBaseWnd* owner, const std::wstring& title, const std::wstring& initial,
                  const wchar_t* filters, std::wstring& path) {
        CFileOpenDlg dialog(title.c_str(), initial.c_str(), filters, 1, false);
        if (dialog.DoModal(owner) != 1)
            return false;
        path = dialog.GetFileName();
        return true;
    };
    systemProxy = [](bool& enabled, std::wstring& host, int& port) {
        return GetIEProxy(enabled, host, port);
    };
}

PreferenceServices& GetPreferenceServices() {
    // Created at the first call and shared from then on, so a function assigned through the
    // returned reference takes effect for every page.
    static PreferenceServices services;
    return services;
}

CPreferenceDlg::CPreferenceDlg() : CBaseDialog(IDD_PREFERENCES) {}

CPreferenceDlg::~CPreferenceDlg() {
    // Done here because OnDestroy is virtual: once this destructor has finished, the base class
    // would no longer reach this override, and the pages would already be gone.
    if (m_hwnd)
        DestroyWindow();
}

void CPreferenceDlg::CreatePages() {
    m_pages.clear();
    for (const PageRow& row : kPages) {
        // A group node becomes a plain base page with template 0, the mark by which EnterPage
        // recognises it.
        PrefPagePtr page =
            row.create ? row.create(m_floating) : std::make_unique<CPreferencePageBase>(0, row.title);
        page->SetPageId(row.pageId);
        if (row.parent >= 0)
            page->SetParentPage(m_pages[size_t(row.parent)].get());
        m_pages.push_back(std::move(page));
    }
}

bool CPreferenceDlg::ShowPage(CBaseWnd* parent, int pageId, bool floating) {
    // The pages receive the mode only through their factories, so a change of mode needs new page
    // objects.
    if (m_hwnd && floating != m_floating)
        DestroyWindow();
    m_floating = floating;
    if (m_hwnd) {
        BringToFront();
        SelectPage(pageId);
        return true;
    }
    CreatePages();
    if (!Create(IDD_PREFERENCES, parent))
        return false;
    // Selected before it shows: a tree without a selection takes its first item on getting the focus.
    SelectPage(pageId);
    ShowWindow(SW_SHOW);
    if (CPreferencePageBase* page = GetCurrentPage())
        page->SetFocus();
    return m_hwnd != nullptr;
}

// Group nodes have page id 0, so asking for 0 selects the System row, and EnterPage then moves on
// to Internet.
void CPreferenceDlg::SelectPage(int pageId) {
    for (const auto& page : m_pages) {
        if (page->GetPageId() == pageId) {
            m_tree.SelectItem(page->GetTreeItem());
            return;
        }
    }
    m_tree.ExpandAll(true);
}

bool CPreferenceDlg::OnInitDialog() {
    m_tree.AttachDlgItem(this, IDC_PREF_TREE);
    // Parents come earlier in the table, so their tree items already exist when a child asks for
    // them.
    for (const auto& page : m_pages) {
        const CPreferencePageBase* parent = page->GetParentPage();
        page->SetTreeItem(m_tree.InsertItem(parent ? parent->GetTreeItem() : nullptr,
                                            page->GetTitle().c_str(), reinterpret_cast<LPARAM>(page.get())));
    }
    m_tree.ExpandAll(true);
    m_treeTexts.Capture(m_hwnd, IDC_PREF_TREE);
    CBaseDialog::OnInitDialog();
    // The asked page takes the focus.
    return false;
}

CPreferencePageBase* CPreferenceDlg::GetNextPage(const CPreferencePageBase* page) const {
    for (size_t i = 0; i + 1 < m_pages.size(); ++i)
        if (m_pages[i].get() == page)
            return m_pages[i + 1].get();
    return nullptr;
}

// IsWindowVisible also requires every ancestor to be visible, so this gives null while the dialog
// is hidden; ShowPage asks only after showing it.
CPreferencePageBase* CPreferenceDlg::GetCurrentPage() const {
    for (const auto& page : m_pages)
        if (page->GetHwnd() && ::IsWindowVisible(page->GetHwnd()))
            return page.get();
    return nullptr;
}

void CPreferenceDlg::EnterPage(CPreferencePageBase* page) {
    // A group node has no window and passes the selection to the row after it, as from System to
    // Internet. A group as the last row would lead nowhere.
    if (!page->GetTemplateId()) {
        if (CPreferencePageBase* next = GetNextPage(page))
            m_tree.SelectItem(next->GetTreeItem());
        return;
    }
    // OnPageShow is for a window that is reused; a new window is prepared by its OnInitDialog
    // instead.
    if (page->GetHwnd()) {
        page->OnPageShow();
    } else {
        if (!page->Create(page->GetTemplateId(), this))
            return;
        // The tab order runs from the tree through the page to "Close".
        SetWindowPos(page->GetHwnd(), m_tree.GetHwnd(), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    MoveWndToDlgItem(IDC_PREF_PAGE_FRAME, *page);
    page->ShowWindow(SW_SHOW);
    // A user walking the tree with the arrow keys keeps walking it.
    if (GetFocus() != m_tree.GetHwnd())
        page->SetFocus();
}

int CPreferenceDlg::OnCtrlEvent(const WidgetEvent& event) {
    if (event.controlId != IDC_PREF_TREE || !m_tree.GetHwnd())
        return 1;
    auto* page =
        reinterpret_cast<CPreferencePageBase*>(m_tree.GetItemData(reinterpret_cast<HTREEITEM>(event.param1)));
    if (!page)
        return 1;
    if (event.code == kWidgetTreeSelLeft && page->GetHwnd()) {
        page->OnPageHide();
        page->ShowWindow(SW_HIDE);
    } else if (event.code == kWidgetTreeSelEntered) {
        EnterPage(page);
    }
    return 1;
}

void CPreferenceDlg::OnDestroy() {
    // A page saves in its own OnDestroy; the tree must not show a deleted page meanwhile.
    for (const auto& page : m_pages)
        if (page->GetHwnd())
            page->DestroyWindow();
    // Once the tree is detached OnCtrlEvent returns early, so no late event can follow an item's
    // pointer to a page deleted by the next line.
    m_tree.Detach();
    m_pages.clear();
    m_treeTexts = CTreeTextLocalizer();
    CBaseDialog::OnDestroy();
}

void CPreferenceDlg::OnLanguageChanged() {
    // The message is posted, so each page handles it from the message loop, after this method has
    // returned. Pages not yet visited have no window to notify.
    for (const auto& page : m_pages)
        if (page->GetHwnd())
            PostMessageW(page->GetHwnd(), WM_TS_LANGUAGE_CHANGED, 172172, 172172);
    m_treeTexts.Apply();
    CBaseDialog::OnLanguageChanged();
}
