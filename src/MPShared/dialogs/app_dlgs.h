#pragma once

// The application's small dialogs: About, the lyrics' information tags, the save prompt and a frame
// that shows one preferences page on its own.

#include "base/win32/base_dialog.h"
#include "base/win32/dialog_ctrls.h"
#include "lyrics/lyrics_tags.h"

#include <string>

class CDlgAbout : public CBaseDialog {
public:
    CDlgAbout();

    bool OnInitDialog() override;
    // The version text is the program's own, in every language.
    void OnLanguageChanged() override;

private:
    CHyperLinkCtrl m_webPage;
    CHyperLinkCtrl m_contact;
};

// Edits a copy of the document's tags; on IDOK the copy holds what the user left.
class CTagInfoDlg : public CBaseDialog {
public:
    CTagInfoDlg();

    bool OnInitDialog() override;
    void OnOK() override;

    LyricsTags tags;
};

// Asks whether changed lyrics are saved, unless the user chose to be asked no more.
class CSavePromptDlg : public CBaseDialog {
public:
    CSavePromptDlg();

    // 6 save, 7 do not save, 2 cancel. alwaysAsk shows the question whatever was remembered.
    int Prompt(CBaseWnd* parent, bool alwaysAsk);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;

private:
    static inline bool s_showing = false;
};

// A stand-alone window around one page.
class CFrameDlg : public CBaseDialog {
public:
    CFrameDlg();

    INT_PTR DoModal(const wchar_t* title, CBaseWnd* parent, CBaseDialog* page);

    bool OnInitDialog() override;

private:
    std::wstring m_title;
    CBaseDialog* m_page = nullptr;
};
