/*
 * Lists the stored themes and loads, saves or deletes one at the user's command. Each action works
 * on a CThemesStore of its own, loaded just for it, so nothing of the files is held between
 * actions. Loading and saving first run CDlgThemeItems, which leaves the ticked groups in the
 * shared ThemeItemGroups() list and in the profile; its return value tells just OK from cancel.
 * Saving and deleting then write the store through SaveStore() and fill the list again from the
 * files.
 */
#include "MPShared/dialogs/prefs/ppage_themes.h"

#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/dialogs/prefs/themes_store.h"
#include "MPShared/host/mp_app.h"
#include "base/fmt_str.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/widget_localization.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kItemsSection[] = L"ThemeItems";
constexpr wchar_t kCurThemeKey[] = L"CurTheme";
constexpr size_t kMaxThemeName = 512;

// The English text is also the key for its translation, so a changed wording needs the language
// files changed with it.
void Tell(const std::wstring& english) {
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(TranslateText(english).c_str(), MB_OK | MB_ICONINFORMATION);
}

} // namespace

CDlgThemeItems::CDlgThemeItems(std::wstring prompt)
    : CBaseDialog(IDD_THEME_ITEMS), m_prompt(std::move(prompt)) {}

bool CDlgThemeItems::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    if (!m_prompt.empty())
        SetDlgItemTextW(m_hwnd, IDC_THEME_ITEMS_PROMPT, m_prompt.c_str());
    CProfile* profile = ProgramWide<CProfile>::Find();
    for (ThemeItemGroup& group : ThemeItemGroups()) {
        // The group's present state serves as the default, so a group with nothing stored keeps
        // its tick as it was.
        if (profile)
            group.selected = profile->GetInt(kItemsSection, group.name, group.selected ? 1 : 0) != 0;
        CheckDlgButton(group.checkBoxId, group.selected);
    }
    return true;
}

void CDlgThemeItems::OnOK() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    for (ThemeItemGroup& group : ThemeItemGroups()) {
        // The shared list is set even without a profile; the choice then holds for this run but is
        // not stored.
        group.selected = IsDlgButtonChecked(group.checkBoxId);
        if (profile)
            profile->WriteInt(kItemsSection, group.name, group.selected ? 1 : 0);
    }
    CBaseDialog::OnOK();
}

PrefPagePtr CreatePageThemes(bool) {
    return std::make_unique<CPPageThemes>();
}

CPPageThemes::CPPageThemes() : CPreferencePageBase(IDD_PPAGE_THEMES, L"Themes") {}

bool CPPageThemes::OnInitDialog() {
    CPreferencePageBase::OnInitDialog();
    m_list.AttachDlgItem(this, IDC_THEME_LIST);
    // At least 350 pixels, and as wide as the list leaves beside its scroll bar.
    RECT list = {};
    m_list.GetClientRect(list);
    // A client width of 500 with a 17 pixel scroll bar gives 483; a width of 300 gives 283, which
    // is raised to 350. The template argument is spelled out because the two operands are of types
    // int and LONG.
    const int width = std::max<int>(350, list.right - GetSystemMetrics(SM_CXVSCROLL));
    m_list.InsertColumn(0, TranslateText(L"Themes").c_str(), LVCFMT_LEFT, width);
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    FillThemeList();
    LoadBindings();
    return true;
}

// Reads the files anew instead of taking a store from the caller, so after a failed save the list
// shows what the files hold and not the lost change. The row to select goes by the stored current
// theme, compared with its letter case.
void CPPageThemes::FillThemeList() {
    CThemesStore store;
    store.Load();
    m_list.DeleteAllItems();
    std::vector<std::wstring> names;
    store.GetThemeNames(names);
    CProfile* profile = ProgramWide<CProfile>::Find();
    const std::wstring current = profile ? profile->GetDefSectionString(kCurThemeKey, L"") : L"";
    bool selected = false;
    for (const std::wstring& name : names) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), name.c_str());
        // Once a row has been selected, later rows of the same name are passed over.
        if (!selected && row >= 0 && name == current)
            selected = m_list.SelectItem(row);
    }
}

int CPPageThemes::OnCtrlEvent(const WidgetEvent& event) {
    if (event.controlId == IDC_THEME_LIST) {
        if (event.code == kWidgetDblClk) {
            LoadTheme();
        } else if (event.code == kWidgetItemChanged) {
            // The name goes to the edit box that SaveTheme() reads, so saving over a listed theme
            // takes no typing. When the change leaves no row selected, the box keeps its text.
            const int row = m_list.GetNextSelected(-1);
            std::wstring name;
            if (row >= 0 && m_list.GetItemTextStr(row, 0, name) >= 0)
                SetDlgItemTextW(m_hwnd, IDC_THEME_NAME, name.c_str());
        }
    }
    return CPreferencePageBase::OnCtrlEvent(event);
}

void CPPageThemes::OnCommand(int id, int code) {
    switch (id) {
    case IDC_THEME_LOAD: LoadTheme(); break;
    case IDC_THEME_SAVE: SaveTheme(); break;
    case IDC_THEME_DELETE: DeleteTheme(); break;
    default:
        if (!OnBindingCommand(id, code))
            CPreferencePageBase::OnCommand(id, code);
    }
}

bool CPPageThemes::GetSelectedTheme(std::wstring& name) {
    const int row = m_list.GetNextSelected(-1);
    if (row < 0) {
        Tell(L"Please select the theme from list.");
        return false;
    }
    m_list.GetItemTextStr(row, 0, name);
    if (name.size() > kMaxThemeName)
        name.resize(kMaxThemeName);
    return true;
}

// Reached from the button and from a double click. Cancelling the dialog leaves both the settings
// and the stored current theme untouched.
void CPPageThemes::LoadTheme() {
    std::wstring name;
    if (!GetSelectedTheme(name))
        return;
    CThemesStore store;
    store.Load();
    CDlgThemeItems items(TranslateText(L"Please choose the theme items to load:"));
    if (items.DoModal(this) != IDOK)
        return;
    // FillThemeList() selects the row by this key the next time the page opens.
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        profile->WriteDefSectionString(kCurThemeKey, name.c_str());
    store.ApplyTheme(name);
}

// The name comes from the edit box and not from the selected row, which is how a theme gets a new
// name. The store is loaded after the dialog closes, so it is as fresh as can be when it is
// changed and written.
void CPPageThemes::SaveTheme() {
    std::wstring name;
    GetDlgItemText(IDC_THEME_NAME, name);
    if (name.empty()) {
        Tell(L"Please enter the theme name.");
        return;
    }
    CDlgThemeItems items(TranslateText(L"Please choose the theme items to save:"));
    if (items.DoModal(this) != IDOK)
        return;
    CThemesStore store;
    store.Load();
    store.SaveCurrentAsTheme(name);
    SaveStore(store);
    // Saving does not write the current theme key, so the selection returns to the theme loaded
    // last, if it is listed.
    FillThemeList();
}

void CPPageThemes::DeleteTheme() {
    std::wstring name;
    if (!GetSelectedTheme(name))
        return;
    CThemesStore store;
    store.Load();
    store.RemoveTheme(name);
    SaveStore(store);
    // The box would otherwise still offer the name of the deleted theme.
    SetDlgItemTextW(m_hwnd, IDC_THEME_NAME, L"");
    FillThemeList();
}

// Callers go on after a failure, as the user has been told here. Translations of both messages
// must keep the one "%s", which takes the path.
void CPPageThemes::SaveStore(CThemesStore& store) {
    if (store.Save())
        return;
    // A file that could not be read is never written over, so that nothing of the user's is lost.
    const std::wstring format =
        store.IsFailedFileDamaged()
            ? TranslateText(L"The themes file \"%s\" cannot be read, so it was left as it is and the "
                            L"change was not saved.")
            : TranslateText(L"The themes could not be saved to \"%s\".");
    // The formatted text belongs to a temporary that lives until the end of this statement, long
    // enough for the message box.
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(CFmtStr(format.c_str(), store.GetFailedPath().c_str()).GetText(), MB_OK | MB_ICONWARNING);
}
