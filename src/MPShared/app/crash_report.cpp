/*
 * Claims a crash, finds a place for its dump and offers to mail the result. GetDumpFilePath
 * accepts crashes of this library or of the host's module and names the dump file, after
 * CanWriteDump has tried the application folder. OnDumpWritten then takes the path of the finished
 * dump into a modal dialog, whose OnOK hands it to the sender copied from the notify object. By
 * default that sender is SendMailWithAttachment, which loads Simple MAPI just for the one call.
 */
#include "MPShared/app/crash_report.h"

#include "MPShared/dialogs/res/tool_dialog_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "base/app_env.h"
#include "base/files.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "skin/skin_wnd.h"

#include <mapi.h>

#include <memory>
#include <string>

namespace {

constexpr const wchar_t* kDumpName = L"Tunestrand_crash.dmp";

struct LibraryFreer {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};

// 8-bit text in the system code page, at most 259 characters.
std::string Narrow(const wchar_t* text) {
    // The conversion is offered 259 of the 260 bytes, so the last one stays a terminator even when
    // the text does not fit. Null text gives an empty string.
    char buffer[260] = {};
    if (text)
        WideCharToMultiByte(CP_ACP, 0, text, -1, buffer, int(sizeof(buffer) - 1), nullptr, nullptr);
    buffer[sizeof(buffer) - 1] = '\0';
    return buffer;
}

// Making a file is the one test that a read-only medium, a missing folder and a refused access all fail.
// The probe has a name of its own and goes when its handle closes, so a dump that fails after all leaves
// nothing behind; an earlier dump must itself take writing.
bool CanWriteDump(const std::wstring& folder) {
    const std::wstring dump = folder + kDumpName;
    // OPEN_EXISTING asks for write access without truncating, so the earlier dump keeps its
    // contents during this test.
    if (FileExists(dump.c_str()))
        return FileHandle(CreateFileW(dump.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr))
            .Valid();
    const std::wstring stem = folder + L"Tunestrand_probe" + std::to_wstring(GetCurrentProcessId()) + L"_";
    for (int attempt = 0; attempt < 8; ++attempt) {
        const std::wstring probe = stem + std::to_wstring(attempt) + L".tmp";
        // CREATE_NEW refuses a name that is already taken; without it, delete-on-close could
        // remove a file that was there before.
        FileHandle file(CreateFileW(probe.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr));
        if (file.Valid())
            return true;
        // Only a taken name is worth another number; any other error would meet the remaining
        // attempts as well.
        if (GetLastError() != ERROR_FILE_EXISTS)
            return false;
    }
    return false;
}

// Null while there is no player object or it has no service yet; a crash that early is matched
// against the library alone.
HMODULE HostModule() {
    const CPlayer* player = ProgramWide<CPlayer>::Find();
    return player && player->GetService()
               ? reinterpret_cast<HMODULE>(player->CallService(SVC_GET_HOST_MODULE))
               : nullptr;
}

} // namespace

bool SendMailWithAttachment(HWND owner, const wchar_t* recipientName, const wchar_t* recipientAddress,
                            const wchar_t* filePath, const wchar_t* subject) {
    if (!filePath || !*filePath)
        return false;
    const std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFreer> mapi(LoadLibraryW(L"MAPI32.DLL"));
    if (!mapi)
        return false;
    const auto send = reinterpret_cast<LPMAPISENDMAIL>(
        reinterpret_cast<void (*)()>(GetProcAddress(mapi.get(), "MAPISendMail")));
    if (!send)
        return false;
    // The MAPI structures below hold bare pointers into these strings, which must therefore live
    // until send returns.
    std::string subjectText = Narrow(subject), name = Narrow(recipientName),
                address = Narrow(recipientAddress), path = Narrow(filePath);
    MapiRecipDesc recipient = {};
    recipient.ulRecipClass = MAPI_TO;
    recipient.lpszName = name.data();
    recipient.lpszAddress = address.data();
    MapiFileDesc attachment = {};
    // The value -1 tells MAPI that the attachment has no set position in the message text.
    attachment.nPosition = ULONG(-1);
    attachment.lpszPathName = path.data();
    attachment.lpszFileName = path.data();
    MapiMessage message = {};
    message.lpszSubject = subjectText.data();
    message.nRecipCount = 1;
    message.lpRecips = &recipient;
    message.nFileCount = 1;
    message.lpFiles = &attachment;
    const ULONG result = send(0, ULONG_PTR(owner), &message, MAPI_LOGON_UI | MAPI_DIALOG, 0);
    return result == SUCCESS_SUCCESS || result == MAPI_USER_ABORT || result == MAPI_E_LOGIN_FAILURE;
}

CCrashRptDlg::CCrashRptDlg(MailSender sendMail)
    : CBaseDialog(IDD_CRASH_REPORT), m_sendMail(std::move(sendMail)) {}

bool CCrashRptDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    ::SendDlgItemMessageW(m_hwnd, IDC_CRASH_ICON, STM_SETICON, WPARAM(LoadIconW(nullptr, IDI_ERROR)), 0);
    return true;
}

void CCrashRptDlg::OnOK() {
    IMPApp* app = IMPApp::Find();
    const std::wstring subject = (app ? app->GetVersionText() : std::wstring()) + L" Minidumps";
    // The base class closes the dialog first, so the mail call gets no owner window. The path and
    // the sender are still there, because OnDumpWritten keeps the dialog object until DoModal
    // returns.
    CBaseDialog::OnOK();
    if (m_sendMail)
        m_sendMail(nullptr, L"Parvolane support", GetWebLink(16).c_str(), dumpPath.c_str(), subject.c_str());
}

bool CMiniDumperNotify::GetDumpFilePath(HMODULE module, wchar_t* path, int size) {
    // The null test has to come first: HostModule may return null too, and an unknown module would
    // then pass as the host's.
    if (!module || (module != GetModuleInstance() && module != HostModule()))
        return false;
    // The name is appended without a separator, so both folder functions must return a path that
    // ends in one.
    const std::wstring folder = CanWriteDump(GetAppDir()) ? GetAppDir() : GetDataFolder();
    StrCopyW(path, size_t(size), (folder + kDumpName).c_str());
    return true;
}

bool CMiniDumperNotify::OnDumpWritten(HMODULE, const wchar_t* path) {
    CCrashRptDlg dialog(sendMail);
    dialog.dumpPath = path ? path : L"";
    IMPApp* app = IMPApp::Find();
    CSkinWnd* main = app ? app->GetMainWnd() : nullptr;
    dialog.DoModal(main && main->GetHwnd() ? main : nullptr);
    return true;
}

CMiniDumperNotify& GetMiniDumperNotify() {
    static CMiniDumperNotify notify;
    return notify;
}
