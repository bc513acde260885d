#pragma once

// Logs the shared client session in to the lyrics server, optionally remembering the account. The
// password is never stored: only its mask, which alone logs in, and that protected for the user.

#include "base/win32/base_dialog.h"
#include "base/win32/dialog_ctrls.h"
#include "base/win32/work_obj.h"

#include <string>

// "LoginPwdMask": protected for the current user; a value stored in the clear is still read.
std::wstring ReadStoredPasswordMask();
// Empty erases it.
void StorePasswordMask(const std::wstring& mask);

// Connects, logs in and closes the connection, on the worker thread. Cancelling ends a stalled
// exchange at once.
class CLoginWorkObj : public CWorkObjBase {
public:
    CLoginWorkObj(std::wstring user, std::wstring password, bool passwordIsMask);
    ~CLoginWorkObj() override { Join(); }

    int DoWork() override;

    int result = 0;
    std::wstring message;

private:
    std::wstring m_user;
    std::wstring m_password;
    bool m_passwordIsMask;
};

class CLoginDlg : public CBaseDialog {
public:
    CLoginDlg();

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;

private:
    CHyperLinkCtrl m_signUp;
};
