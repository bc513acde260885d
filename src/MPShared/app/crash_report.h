#pragma once

// The program's side of the crash filter: which crashes are ours, where the dump goes, and the offer to
// mail it to the maker's support address.

#include "base/win32/base_dialog.h"
#include "base/win32/mini_dumper.h"

#include <functional>
#include <string>

// Through the system's Simple MAPI with its mail window; also true when the user cancelled or the
// logon failed. False without a mail interface or for an empty path.
bool SendMailWithAttachment(HWND owner, const wchar_t* recipientName, const wchar_t* recipientAddress,
                            const wchar_t* filePath, const wchar_t* subject);
using MailSender =
    std::function<bool(HWND owner, const wchar_t* recipientName, const wchar_t* recipientAddress,
                       const wchar_t* filePath, const wchar_t* subject)>;

class CCrashRptDlg : public CBaseDialog {
public:
    explicit CCrashRptDlg(MailSender sendMail);

    std::wstring dumpPath;

    bool OnInitDialog() override;
    // Send: the dialog closes, then the mail window opens with the dump attached.
    void OnOK() override;

private:
    MailSender m_sendMail;
};

class CMiniDumperNotify : public IMiniDumperNotify {
public:
    // Crashes in the library or in the module that the host names; the dump goes into the application
    // folder, or into the data folder when that cannot be written.
    bool GetDumpFilePath(HMODULE module, wchar_t* path, int size) override;
    // Offers the report over the main window; true: the process ends.
    bool OnDumpWritten(HMODULE module, const wchar_t* path) override;

    // Tests send nothing.
    MailSender sendMail = SendMailWithAttachment;
};

// The one object that the application installs.
CMiniDumperNotify& GetMiniDumperNotify();
