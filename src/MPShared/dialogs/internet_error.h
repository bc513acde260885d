#pragma once

// Explains a failed network operation: what went wrong and, for the usual causes, what to do about it.

#include "base/win32/base_dialog.h"
#include "base/win32/dialog_ctrls.h"

#include <string>

class CBaseWnd;

// "Error Code: N,  " and the code's translated text.
std::wstring InternetErrorLine(int code);
// The translated advice for the code; empty when there is none.
std::wstring InternetErrorAdvice(int code);

// With advice the help dialog, otherwise a message box with the error line.
void ShowInternetError(CBaseWnd* parent, int code);

// What "Setup Connection" opens over the parent once the help dialog has closed (the connection page of
// the preferences); nothing until the application gives it.
using ConnectionSetupFn = void (*)(CBaseWnd* parent);
void SetConnectionSetup(ConnectionSetupFn setup);

class CErrorResolveDlg : public CBaseDialog {
public:
    // "Report Bug?" writes to the feedback mailbox through the opener (null: the shell).
    CErrorResolveDlg(std::wstring errorLine, std::wstring advice, CHyperLinkCtrl::Opener opener = nullptr);

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    // True when the dialog closed for the connection settings.
    bool WantsConnectionSetup() const { return m_setup; }

private:
    std::wstring m_errorLine;
    std::wstring m_advice;
    CHyperLinkCtrl m_report;
    bool m_setup = false;
};
