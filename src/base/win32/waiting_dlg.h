#pragma once

#include <optional>
#include <string>

#include "base/win32/base_dialog.h"

class CWorkObjBase;

// The small modal "please wait" dialog shown over a window while a work object runs on its thread. It
// lasts exactly as long as the work: only the end of the work closes it. Cancel, Escape and the close
// box ask cancellable work to stop; Enter does nothing.
class CWaitingDlg : public CBaseDialog {
public:
    CWaitingDlg();

    // Runs the work under the dialog and returns once the worker thread has ended: IDOK when the work
    // ended without a cancel request, IDCANCEL after one or when the work could not start, -1 when the
    // dialog could not be created. A null title or text keeps the template's. The work stays the
    // caller's.
    int RunModal(CBaseWnd* parent, CWorkObjBase* work, const wchar_t* title, const wchar_t* text);

    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;
    void OnOK() override;
    bool OnInitDialog() override;
    // The given title stays whatever the language.
    void OnLanguageChanged() override;

private:
    CWorkObjBase* m_work = nullptr;
    std::optional<std::wstring> m_title;
    std::optional<std::wstring> m_text;
};
