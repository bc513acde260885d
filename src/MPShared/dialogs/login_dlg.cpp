/*
 * Asks for an account, logs the program-wide client session in and keeps the choice in the
 * settings. With a remembered account the password box is filled with the stored mask, and OnOK
 * compares the box with that mask to tell an untouched password from a typed one. CLoginWorkObj
 * then does the network part behind a waiting dialog and passes either the mask or the password to
 * the session. The dialog closes when the login succeeds or the user chooses to ignore it; a
 * failure leaves it open for another try.
 */
#include "MPShared/dialogs/login_dlg.h"

#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/secret_settings.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/win32/waiting_dlg.h"
#include "base/win32/widget_localization.h"

namespace {

constexpr wchar_t kRememberPwd[] = L"rememberPwd";
constexpr wchar_t kLoginName[] = L"LoginName";
constexpr wchar_t kLoginPwdMask[] = L"LoginPwdMask";
// The boxes keep 49 characters.
constexpr int kFieldMax = 50;

// The buffer holds 49 characters and the terminator, the same limit OnInitDialog sets on the
// boxes, so typed text is not cut here.
std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[kFieldMax] = {};
    ::GetDlgItemTextW(dialog, id, text, kFieldMax);
    return text;
}

void Inform(CBaseWnd& owner, const std::wstring& text) {
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    else
        MessageBoxW(owner.GetHwnd(), text.c_str(), L"", MB_OK | MB_ICONINFORMATION);
}

} // namespace

std::wstring ReadStoredPasswordMask() {
    CProfile* profile = ProgramWide<CProfile>::Find();
    if (!profile)
        return {};
    return UnprotectSecret(profile->GetDefSectionString(kLoginPwdMask, L""), SecretBytes::kCodePage);
}

void StorePasswordMask(const std::wstring& mask) {
    if (CProfile* profile = ProgramWide<CProfile>::Find())
        profile->WriteDefSectionString(kLoginPwdMask, ProtectSecret(mask, SecretBytes::kCodePage).c_str());
}

CLoginWorkObj::CLoginWorkObj(std::wstring user, std::wstring password, bool passwordIsMask)
    : m_user(std::move(user)), m_password(std::move(password)), m_passwordIsMask(passwordIsMask) {
    m_cancellable = true;
}

int CLoginWorkObj::DoWork() {
    CTSClientSession* session = ProgramWide<CTSClientSession>::Find();
    if (!session) {
        result = RC_CONNECT_FAILED;
        return result;
    }
    // Every socket wait of this thread ends as soon as the user cancels.
    CSocketCancelScope cancel(&m_cancelled);
    // Comes before the account is set below, because initialising puts the stored name back into
    // the session.
    session->Init(session->clientId.c_str());
    result = session->Connect();
    if (result == 0) {
        // A mask is placed in the session as it is and used by Login, while a typed password goes
        // through LoginAs.
        if (m_passwordIsMask) {
            session->userName = m_user;
            session->passwordMask = m_password;
            result = session->Login(message);
        } else {
            result = session->LoginAs(m_user.c_str(), m_password.c_str(), message);
        }
    }
    // Reached after a failed connect or login as well, so the shared session is not left with an
    // open socket.
    session->CloseSocket();
    return result;
}

CLoginDlg::CLoginDlg() : CBaseDialog(IDD_LOGIN) {}

bool CLoginDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_LOGIN_NAME);
    m_localizer.ExcludeDlgItem(IDC_PASSWORD);
    SendDlgItemMessageW(m_hwnd, IDC_LOGIN_NAME, EM_LIMITTEXT, kFieldMax - 1, 0);
    SendDlgItemMessageW(m_hwnd, IDC_PASSWORD, EM_LIMITTEXT, kFieldMax - 1, 0);
    CProfile* profile = ProgramWide<CProfile>::Find();
    // Without the remember setting both boxes stay empty, even if values are still stored.
    if (profile && profile->GetInt(profile->GetDefaultSection().c_str(), kRememberPwd, 0) != 0) {
        ::CheckDlgButton(m_hwnd, IDC_REMEMBER_PASSWORD, BST_CHECKED);
        SetDlgItemTextW(m_hwnd, IDC_LOGIN_NAME, profile->GetDefSectionString(kLoginName, L"").c_str());
        SetDlgItemTextW(m_hwnd, IDC_PASSWORD, ReadStoredPasswordMask().c_str());
    }
    m_signUp.SubclassDlgItem(this, IDC_SIGN_UP, GetWebLink(12).c_str());
    return true;
}

void CLoginDlg::OnCommand(int id, int code) {
    // Goes straight to the base class, past the checks and the login in this class's OnOK, so the
    // caller gets the same result as after a login.
    if (id == IDIGNORE) {
        CBaseDialog::OnOK();
        return;
    }
    CBaseDialog::OnCommand(id, code);
}

void CLoginDlg::OnOK() {
    const std::wstring user = ItemText(m_hwnd, IDC_LOGIN_NAME);
    const std::wstring password = ItemText(m_hwnd, IDC_PASSWORD);
    if (user.empty() || password.empty()) {
        Inform(*this, TranslateText(L"Please input user name and password!"));
        return;
    }
    const std::wstring storedMask = ReadStoredPasswordMask();
    // With a stored mask "ab12", a box still reading "ab12" counts as unchanged and is sent as a
    // mask; other text counts as a new password.
    const bool unchanged = !storedMask.empty() && password == storedMask;
    const bool remember = ::IsDlgButtonChecked(m_hwnd, IDC_REMEMBER_PASSWORD) == BST_CHECKED;
    if (CProfile* profile = ProgramWide<CProfile>::Find()) {
        // An unchanged box holds the mask already. Masking it again would store the mask of a
        // mask, which does not log in.
        if (remember && !unchanged) {
            profile->WriteDefSectionString(kLoginName, user.c_str());
            StorePasswordMask(MakePasswordMask(password));
        }
        // The mask alone logs in: not kept once the user no longer wants it remembered.
        if (!remember)
            StorePasswordMask(L"");
        profile->WriteDefSectionInt(kRememberPwd, remember ? 1 : 0);
    }
    // Declared before the waiting dialog and so destroyed after it; its destructor joins the
    // worker thread.
    CLoginWorkObj work(user, password, unchanged);
    CWaitingDlg waiting;
    if (waiting.RunModal(this, &work, TranslateText(L"Login").c_str(),
                         TranslateText(L"Processing login, It may take a few seconds.").c_str()) != IDOK)
        return;
    // The server can send a text with a success as well as with a failure, so it is shown before
    // the result is judged.
    if (!work.message.empty())
        Inform(*this, work.message);
    if (work.result != 0) {
        const CErrorInfo info(work.result);
        const wchar_t* text = info.GetErrorText();
        Inform(*this, TranslateText(text ? text : L""));
        return;
    }
    CBaseDialog::OnOK();
}
