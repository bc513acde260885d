/*
 * Applies the window options and the interface language at once, without waiting for the dialog to
 * close. The two check boxes act on the skin factory, the first also on the profile. The language
 * button builds a popup menu over m_languages, and the chosen item comes back through OnCommand()
 * as an id that indexes that list. ChooseLanguage() then stores the file name, tells the
 * application and the dialog, and refreshes the translator text.
 */
#include "MPShared/dialogs/prefs/ppage_ui.h"

#include "MPShared/dialogs/prefs/preference_dlg.h"
#include "MPShared/dialogs/prefs/preference_pages.h"
#include "MPShared/dialogs/prefs/res/look_page_ids.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/shell/mp_skin_factory.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/win32/widget_localization.h"

namespace {

constexpr wchar_t kTopmostKey[] = L"topmost";
constexpr wchar_t kLanguageKey[] = L"Language";

// Null without an application or with a factory of another type; callers have to test for it.
CMPSkinFactory* Factory() {
    IMPApp* app = IMPApp::Find();
    return app ? dynamic_cast<CMPSkinFactory*>(app->GetSkinFactory()) : nullptr;
}

} // namespace

PrefPagePtr CreatePageUI(bool) {
    return std::make_unique<CPPageUI>();
}

CPPageUI::CPPageUI() : CPreferencePageBase(IDD_PPAGE_UI, L"User Interface") {}

bool CPPageUI::OnInitDialog() {
    CPreferencePageBase::OnInitDialog();
    // The binding gives the box its state in LoadBindings(). Clicks do not reach it, because
    // OnCommand() handles this id before it asks OnBindingCommand().
    AddCheckBinding(0, L"Tunestrand", kTopmostKey, true, IDC_UI_TOPMOST);
    CMPSkinFactory* factory = Factory();
    // This state is asked of the factory and not of the profile, so no binding is made for it.
    CheckDlgButton(IDC_UI_CLICK_THROUGH, factory && factory->IsClickThrough());
    LoadBindings();
    ShowTranslatorInfo();
    return true;
}

// The language file is itself a profile, opened here apart from the program's own. Without one the
// text stays empty and clears the label.
void CPPageUI::ShowTranslatorInfo() {
    std::wstring text;
    std::wstring path;
    CLanguageTool* language = ProgramWide<CLanguageTool>::Find();
    if (language && language->ChooseLanguageFile(path)) {
        CProfile file;
        file.Open(path.c_str(), L"Info");
        file.LoadFile();
        text = TranslateText(L"Translator:") + L" " + file.GetString(L"Info", L"Translator", L"") + L"\r\n" +
               TranslateText(L"Contact:") + L" " + file.GetString(L"Info", L"Contact", L"");
    }
    SetDlgItemTextW(m_hwnd, IDC_UI_LANGUAGE_INFO, text.c_str());
}

void CPPageUI::OnCommand(int id, int code) {
    switch (id) {
    case IDC_UI_TOPMOST: {
        const bool on = IsDlgButtonChecked(IDC_UI_TOPMOST);
        if (CProfile* profile = ProgramWide<CProfile>::Find())
            profile->WriteInt(L"Tunestrand", kTopmostKey, on ? 1 : 0);
        if (CMPSkinFactory* factory = Factory())
            factory->SetTopmostAll(on);
        return;
    }
    case IDC_UI_CLICK_THROUGH:
        if (CMPSkinFactory* factory = Factory()) {
            factory->SetClickThrough(IsDlgButtonChecked(IDC_UI_CLICK_THROUGH));
            factory->ApplyOpacityAll();
        }
        return;
    case IDC_UI_SELECT_LANGUAGE: ShowLanguageMenu(); return;
    }
    // The lower bound is tested first, as a smaller id would wrap to a huge size_t. Id 3002 picks
    // m_languages[2].
    if (id >= kFirstLanguageCmd && size_t(id - kFirstLanguageCmd) < m_languages.size()) {
        ChooseLanguage(m_languages[size_t(id - kFirstLanguageCmd)]);
        return;
    }
    if (!OnBindingCommand(id, code))
        CPreferencePageBase::OnCommand(id, code);
}

void CPPageUI::ShowLanguageMenu() {
    m_languageMenu.Destroy();
    m_languageMenu.CreatePopup();
    // The list is rebuilt together with the menu and must stay unchanged until the command
    // arrives, since item ids are positions in it.
    m_languages.clear();
    CLanguageTool::ListLanguages(L"", m_languages);
    for (size_t i = 0; i < m_languages.size(); ++i)
        m_languageMenu.AppendItem(UINT(kFirstLanguageCmd + i), m_languages[i].language.c_str());
    RECT button = {};
    GetDlgItemRect(IDC_UI_SELECT_LANGUAGE, button);
    m_languageMenu.TrackPopupMenu(button.left, button.top, this);
}

void CPPageUI::ChooseLanguage(const LangFileInfo& language) {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return;
    wchar_t stored[260] = {};
    // Choosing the stored language again does nothing. With nothing stored, the choice goes
    // through whatever it is.
    if (profile->GetStringInDefSection(kLanguageKey, L"", stored, 260) > 0 && language.fileName == stored)
        return;
    // Stored before anyone is told, so that whoever reads the key on the change finds the new
    // file.
    profile->WriteDefSectionString(kLanguageKey, language.fileName.c_str());
    if (IMPApp* app = IMPApp::Find())
        app->OnLanguageChanged();
    // The cast gives null when the page's parent is not the preference dialog, and the step is
    // then skipped.
    if (auto* dialog = dynamic_cast<CPreferenceDlg*>(CBaseWnd::FromAttached(GetParent(m_hwnd))))
        dialog->OnLanguageChanged();
    ShowTranslatorInfo();
}

void CPPageUI::OnDestroy() {
    m_localizer.Reset();
    m_languageMenu.Destroy();
    m_languages.clear();
    CPreferencePageBase::OnDestroy();
}
