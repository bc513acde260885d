#pragma once

#include "MPShared/dialogs/prefs/preference_page_base.h"
#include "base/language.h"
#include "base/win32/popup_menu.h"

#include <vector>

// "Always on top" and mouse click-through of the skin windows, and the language of the user interface,
// chosen from the installed language files, with the translator of the one in use.
class CPPageUI : public CPreferencePageBase {
public:
    CPPageUI();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnDestroy() override;

    // The language menu's first command; item i is language i of the list.
    static constexpr int kFirstLanguageCmd = 3000;

private:
    void ShowTranslatorInfo();
    void ShowLanguageMenu();
    void ChooseLanguage(const LangFileInfo& language);

    CTSMenu m_languageMenu;
    std::vector<LangFileInfo> m_languages;
};
