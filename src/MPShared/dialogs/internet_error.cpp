/*
 * Turns an error code into a line of text and, for a handful of usual causes, into advice.
 * ShowInternetError joins the two: with advice it opens CErrorResolveDlg, without it a plain
 * message box. The dialog merely notes that the user wants the connection settings; the function
 * registered through SetConnectionSetup is called after the dialog has closed.
 */
#include "MPShared/dialogs/internet_error.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/win32/widget_localization.h"

#include <atomic>

namespace {

std::atomic<ConnectionSetupFn> g_setup{nullptr};

// WSAETIMEDOUT, WSAEACCES, WSAECONNREFUSED, and the web server's 401 and 403.
constexpr int kTimedOut = 10060;
constexpr int kAccessDenied = 10013;
constexpr int kRefused = 10061;
constexpr int kHttpUnauthorized = 1011;
constexpr int kHttpForbidden = 1012;

} // namespace

// Code 10061 gives "Error Code: 10061,  " followed by the translated text, or by the translation
// of an empty string when the code has none.
std::wstring InternetErrorLine(int code) {
    const CErrorInfo info(code); // owns the system text
    const wchar_t* text = info.GetErrorText();
    return TranslateText(L"Error Code:") + L" " + std::to_wstring(code) + L",  " +
           TranslateText(text ? text : L"");
}

// An empty result is a signal and not an error: ShowInternetError then falls back to the message
// box. A new case here is enough to give a code the help dialog.
std::wstring InternetErrorAdvice(int code) {
    switch (code) {
    case kTimedOut: return TranslateText(L"The server may be too busy, please try again later.");
    case kHttpUnauthorized:
    case kHttpForbidden:
        return TranslateText(
            L"If you access internet via the the network proxy, please setup the proxy server "
            L"address and port in the preference window.");
    case kAccessDenied:
        return TranslateText(
            L"Maybe your internet firewall blocked $Product$ to access internet, please enable "
            L"your media player(example: winamp, windows media player ...) to access internet.");
    case kRefused:
        return TranslateText(L"1. First make sure that you can visit our website by your web browser.") +
               L"\r\n" +
               TranslateText(L"2. Check whether your internet firewall blocks $Product$ to access internet, "
                             L"please enable your media player(example: winamp, windows media player ...) to "
                             L"access internet.") +
               L"\r\n" +
               TranslateText(L"3. Check whether you access internet via the network proxy, if so, setup the "
                             L"proxy server address and port in the preference window.");
    default: return {};
    }
}

void SetConnectionSetup(ConnectionSetupFn setup) {
    g_setup = setup;
}

void ShowInternetError(CBaseWnd* parent, int code) {
    const std::wstring line = InternetErrorLine(code);
    const std::wstring advice = InternetErrorAdvice(code);
    if (advice.empty()) {
        if (IMPApp* app = IMPApp::Find())
            app->MsgBox(line.c_str(), MB_OK | MB_ICONINFORMATION);
        else
            MessageBoxW(parent ? parent->GetHwnd() : nullptr, line.c_str(), L"", MB_OK | MB_ICONINFORMATION);
        return;
    }
    CErrorResolveDlg dialog(line, advice);
    dialog.DoModal(parent);
    // The pointer is loaded once into a local, so the test and the call see the same function even
    // if it is replaced in between.
    if (dialog.WantsConnectionSetup())
        if (ConnectionSetupFn setup = g_setup.load())
            setup(parent);
}

CErrorResolveDlg::CErrorResolveDlg(std::wstring errorLine, std::wstring advice, CHyperLinkCtrl::Opener opener)
    : CBaseDialog(IDD_INTERNET_ERROR), m_errorLine(std::move(errorLine)), m_advice(std::move(advice)) {
    // Set here, before OnInitDialog attaches the link control.
    m_report.SetOpener(opener);
}

bool CErrorResolveDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    // Both texts arrive already translated, so the localizer must leave these two controls alone.
    m_localizer.ExcludeDlgItem(IDC_ERROR_LINE);
    m_localizer.ExcludeDlgItem(IDC_ERROR_ADVICE);
    SetDlgItemTextW(m_hwnd, IDC_ERROR_LINE, m_errorLine.c_str());
    SetDlgItemTextW(m_hwnd, IDC_ERROR_ADVICE, m_advice.c_str());
    // Link 15 is a mailto address.
    m_report.SubclassDlgItem(this, IDC_REPORT_BUG, (GetWebLink(15) + L"?subject=Report bug").c_str(),
                             CHyperLinkCtrl::Targets::WebAndMail);
    return true;
}

void CErrorResolveDlg::OnCommand(int id, int code) {
    switch (id) {
    // Copies the error line without the advice.
    case IDC_COPY_ERROR: CopyTextToClipboard(m_errorLine.c_str()); return;
    case IDC_SETUP_CONNECTION:
        // Set before the dialog ends, since the caller reads it after DoModal. The other ways of
        // closing leave it false.
        m_setup = true;
        CBaseDialog::OnOK();
        return;
    case IDC_ERROR_HELP: ShowHelpTopic(m_hwnd, L"help.chm::/tsfaq-ineterror.htm"); return;
    default: CBaseDialog::OnCommand(id, code);
    }
}
