// The program's crash handling in a child process that crashes: the dump and the offered report.

#include "MPShared/app/crash_report.h"

#include "base/app_env.h"
#include "base/encoding.h"
#include "base/file_bytes.h"
#include "base/files.h"
#include "base/paths.h"
#include "base/temp_folder.h"
#include "base/text_buf.h"
#include "base/text_file.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

// Starts a helper program that crashes on purpose and judges it by what it leaves behind: an exit
// code, a dump file and a text record of the dialog and the mail. RunCrashingChild builds the
// command line and waits; the first test calls it for each case and reads the record through
// ReadText, which gives an empty string for a file it cannot read, so the searches that follow
// fail. The second test starts no process. It asks the notifier for a dump path directly, and for
// that it changes the process-wide application folder and module instance and puts both back at
// the end.
std::wstring ReadText(const std::wstring& path) {
    CTextBufW text;
    return ReadTextFile(path.c_str(), text, kEncodingSystem) ? std::wstring(text.View()) : std::wstring();
}

// The child's exit code, or 0 when it did not end in time.
DWORD RunCrashingChild(const std::wstring& appFolder, const std::wstring& userRoot, const wchar_t* answer,
                       const std::wstring& record) {
    wchar_t child[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, child, MAX_PATH);
    *GetFileName(child) = L'\0';
    wcscat(child, L"crash_report_child.exe");
    // The paths are quoted so that a space in one does not split it into two arguments.
    // CreateProcessW may write into its command line, so the text has to be a modifiable buffer,
    // not a literal.
    std::wstring commandLine = L"\"" + std::wstring(child) + L"\" \"" + appFolder + L"\" \"" + userRoot +
                               L"\" " + answer + L" \"" + record + L"\"";
    STARTUPINFOW startup{sizeof(startup)};
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(child, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return 0;
    CloseHandle(process.hThread);
    DWORD exitCode = 0;
    // A child that hangs is ended after a minute and exitCode stays 0, which cannot equal the
    // access violation code the test expects.
    if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &exitCode);
    else
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hProcess);
    return exitCode;
}

TEST(CrashReportTest, ACrashOffersItsReportAndTheDumpGoesWhereItCanBeWritten) {
    TempFolder folder;
    const std::wstring app = folder / L"app";
    const std::wstring users = folder / L"users";
    CreateDirectoryW(app.c_str(), nullptr);
    CreateDirectoryW(users.c_str(), nullptr);
    WriteFileBytes(app + L"\\install.ini", "[online]\r\nContact=support@site.example\r\n");
    struct Case {
        const char* what;
        std::wstring appFolder;
        const wchar_t* answer;
        std::wstring dump;
    };
    const Case cases[] = {
        {"application folder, send", app, L"send", app + L"\\Tunestrand_crash.dmp"},
        // A folder that cannot be written: the data folder takes the dump.
        {"data folder, exit", folder / L"gone", L"exit", users + L"\\Tunestrand\\Tunestrand_crash.dmp"},
    };
    for (const Case& c : cases) {
        const std::wstring record = folder / L"record.txt";
        // Both cases use the same record file; without this, a child that wrote nothing would be
        // judged by the dialog and mail of the case before.
        DeleteFileW(record.c_str());
        EXPECT_EQ(DWORD(EXCEPTION_ACCESS_VIOLATION), RunCrashingChild(c.appFolder, users, c.answer, record))
            << c.what;
        const std::string dump = ReadFileBytes(c.dump);
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test; an empty or missing dump gives npos.
        EXPECT_EQ(0u, dump.rfind("MDMP", 0)) << c.what;
        const std::wstring text = ReadText(record);
        EXPECT_NE(std::wstring::npos, text.find(L"dialog|Tunestrand Crash Report|")) << c.what;
        EXPECT_NE(std::wstring::npos, text.find(L"Tunestrand has encountered a problem and needs to close."))
            << c.what;
        EXPECT_NE(std::wstring::npos, text.find(L"&Send\nE&xit\n")) << c.what;
        const bool mailed = text.find(L"mail|") != std::wstring::npos;
        EXPECT_EQ(c.answer == std::wstring(L"send"), mailed) << c.what;
        if (mailed) {
            EXPECT_NE(std::wstring::npos, text.find(L"mail|Parvolane support|support@site.example|" + c.dump +
                                                    L"|Undefined! Minidumps\n"))
                << std::string(text.begin(), text.end());
        }
    }
}

TEST(CrashReportTest, OnlyCrashesInTheLibraryOrTheHostsModuleLeaveADump) {
    CMiniDumperNotify notify;
    wchar_t path[MAX_PATH] = {};
    EXPECT_FALSE(notify.GetDumpFilePath(GetModuleHandleW(L"kernel32.dll"), path, MAX_PATH));
    EXPECT_FALSE(notify.GetDumpFilePath(nullptr, path, MAX_PATH));
    EXPECT_EQ(L'\0', path[0]);
    TempFolder folder;
    const std::wstring appDir = GetAppDir();
    const HINSTANCE module = GetModuleInstance();
    SetAppDir(folder.Path().c_str());
    // The test's own executable now counts as the library's module, so a crash in it is one that
    // leaves a dump.
    SetModuleInstance(GetModuleHandleW(nullptr));
    EXPECT_TRUE(notify.GetDumpFilePath(GetModuleHandleW(nullptr), path, MAX_PATH));
    EXPECT_EQ(folder / L"Tunestrand_crash.dmp", path);
    // Finding that the folder takes a dump leaves no file there: the dump may still fail.
    CTSFileFind find;
    EXPECT_FALSE(find.FindFirst(folder.Path().c_str())) << find.Name();
    SetModuleInstance(module);
    SetAppDir(appDir.c_str());
}

} // namespace
