// crash_report_child <application folder> <user data root> <send|exit> <record file>: runs the program's
// crash handling as installed at start-up, crashes, and answers the crash report as told. The record
// file receives the report's texts and, for "send", the mail that would have gone (none does).
#include "MPShared/app/crash_report.h"
#include "MPShared/app/mp_player_app.h"
#include "MPShared/host/data_folder.h"
#include "base/app_env.h"
#include "base/text_file.h"
#include "base/win32/modal_driver.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::wstring g_record;
const wchar_t* g_recordPath = nullptr;

void Record(const std::wstring& line) {
    g_record += line + L"\n";
    WriteTextFile(g_recordPath, g_record.c_str(), int(g_record.size()), 1, 0);
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 5)
        return 2;
    SetAppDir(argv[1]);
    SetUserDataRoot(argv[2]);
    ResetDataFolder();
    g_recordPath = argv[4];
    const bool send = std::wstring(argv[3]) == L"send";
    InitProgramEnv(GetModuleHandleW(nullptr));

    CMiniDumperNotify& notify = GetMiniDumperNotify();
    notify.sendMail = [](HWND, const wchar_t* name, const wchar_t* address, const wchar_t* path,
                         const wchar_t* subject) {
        Record(std::wstring(L"mail|") + name + L"|" + address + L"|" + path + L"|" + subject);
        return true;
    };
    InstallMiniDumper(&notify);
    // TS_DIALOG_HOLD (ms) keeps the report up before it is answered, for a screenshot.
    const char* hold = std::getenv("TS_DIALOG_HOLD");
    const ULONGLONG until = GetTickCount64() + (hold ? ULONGLONG(atoi(hold)) : 0);
    ModalDriver driver({[send, until] {
                           HWND open = ActiveDialog();
                           if (!open || GetTickCount64() < until)
                               return false;
                           std::wstring texts;
                           EnumChildWindows(open, AppendWindowText, reinterpret_cast<LPARAM>(&texts));
                           Record(L"dialog|" + WindowText(open) + L"|" + texts);
                           PressButton(open, send ? IDOK : IDCANCEL);
                           return true;
                       }},
                       hold ? 90000 : 30000);
    // Not null: the hardened build traps null dereferences before they fault.
    *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16)) = 1;
    return 0;
}
