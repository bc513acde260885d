#pragma once

#include "MPShared/dialogs/prefs/preference_page_base.h"
#include "base/win32/widget_ctrls.h"

#include <string>

class CThemesStore;

// Asks which groups of display settings a theme is to load or save; OK keeps the choice in section
// "ThemeItems".
class CDlgThemeItems : public CBaseDialog {
public:
    explicit CDlgThemeItems(std::wstring prompt);

    bool OnInitDialog() override;
    void OnOK() override;

private:
    std::wstring m_prompt;
};

// Lists the themes of both files; loads one into the display settings, saves the current settings as
// one, deletes one.
class CPPageThemes : public CPreferencePageBase {
public:
    CPPageThemes();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    int OnCtrlEvent(const WidgetEvent& event) override;

private:
    void FillThemeList();
    // The selected row's name; false (after telling the user) when none is selected.
    bool GetSelectedTheme(std::wstring& name);
    void LoadTheme();
    void SaveTheme();
    void DeleteTheme();
    // Writes the store and tells the user what could not be written.
    void SaveStore(CThemesStore& store);

    CWidgetListCtrl m_list;
};
