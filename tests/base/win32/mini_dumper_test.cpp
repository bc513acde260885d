/*
 * Exercises the crash filter that writes minidumps, mostly by calling it with a made-up exception,
 * and once by letting a child program crash for real. The filter asks the installed notify object
 * for a path, writes the dump, reports it back and lets the object's answer decide how the
 * exception goes on; it logs these steps as well. Installing changes handlers of the whole
 * process, so the fixture removes them after each test.
 */
#include "base/win32/mini_dumper.h"

#include "base/encoding.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/sys_helpers.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/file_bytes.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Plays the program's side of a crash: the flags set the answers, the other fields keep what the
// filter passed in. A refusal returns before the path is filled, and written stays empty unless a
// dump was reported.
class RecordingNotify : public IMiniDumperNotify {
public:
    bool GetDumpFilePath(HMODULE module, wchar_t* path, int size) override {
        ++asked;
        askedModule = module;
        if (!accept)
            return false;
        StrCopyW(path, size, dumpPath.c_str());
        return true;
    }
    bool OnDumpWritten(HMODULE, const wchar_t* path) override {
        written = path;
        return endProcess;
    }

    bool accept = true;
    bool endProcess = false;
    std::wstring dumpPath;
    int asked = 0;
    HMODULE askedModule = nullptr;
    std::wstring written;
};

LONG WINAPI OtherFilter(EXCEPTION_POINTERS*) {
    return EXCEPTION_CONTINUE_SEARCH;
}
void __cdecl OtherInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {}

// The system has no call that just reads the filter, so it is taken out and put straight back. For
// that moment the process has none.
LPTOP_LEVEL_EXCEPTION_FILTER CurrentFilter() {
    LPTOP_LEVEL_EXCEPTION_FILTER filter = SetUnhandledExceptionFilter(nullptr);
    SetUnhandledExceptionFilter(filter);
    return filter;
}

// Runs the filter as the system would for an access violation at address.
LONG CrashAt(const void* address) {
    // No exception is raised. The address alone is made up; the registers are captured from this
    // thread, so the dump describes a real context. As the filter is called directly, this works
    // even when it is not installed.
    EXCEPTION_RECORD record{};
    record.ExceptionCode = EXCEPTION_ACCESS_VIOLATION;
    record.ExceptionAddress = const_cast<void*>(address);
    CONTEXT context{};
    RtlCaptureContext(&context);
    EXCEPTION_POINTERS pointers{&record, &context};
    return MiniDumperFilter(&pointers);
}
const void* AddressInThisProgram() {
    return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(&CrashAt));
}

std::wstring ReadText(const std::wstring& path) {
    CTextBufW text;
    return ReadTextFile(path.c_str(), text, kEncodingSystem) ? std::wstring(text.View()) : std::wstring();
}
// Asks for more than the signature, so a file that was begun and left nearly empty does not count.
bool IsMinidump(const std::string& bytes) {
    return bytes.size() > 32 && bytes.compare(0, 4, "MDMP") == 0;
}

std::wstring ThisProgram() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

class MiniDumperTest : public testing::Test {
protected:
    // Runs before the members are destroyed, so no installed handler is left with the address of a
    // dead notify object.
    void TearDown() override { RemoveMiniDumper(); }

    TempFolder folder;
    RecordingNotify notify;
};

TEST_F(MiniDumperTest, FilterWritesADumpOnlyWhenTheNotifyObjectAccepts) {
    // Plain allocated memory belongs to no loaded module, so the filter must pass the exception on
    // without asking or logging.
    void* noModule = VirtualAlloc(nullptr, 4096, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    // The path given need not end in .dmp: c.txt becomes c.dmp and d becomes d.dmp. In missing\e
    // the folder does not exist, so the file cannot be made, and the exception is passed on
    // although endProcess is true.
    struct Case {
        const char* what;
        const void* address;
        bool accept, endProcess;
        const wchar_t* path; // relative to the folder
        LONG result;
        int asked;
        const wchar_t* dump; // expected dump file, or null
        std::wstring log;    // a text the log holds
    } cases[] = {
        {"address in no module", noModule, true, true, L"a.dmp", EXCEPTION_CONTINUE_SEARCH, 0, nullptr, L""},
        {"refused", AddressInThisProgram(), false, true, L"b.dmp", EXCEPTION_CONTINUE_SEARCH, 1, nullptr,
         L"Got crash: " + ThisProgram()},
        {"written, process goes on", AddressInThisProgram(), true, false, L"c.txt", EXCEPTION_CONTINUE_SEARCH,
         1, L"c.dmp", L"Save dump file to: " + (folder / L"c.dmp") + L"."},
        {"written, process ends", AddressInThisProgram(), true, true, L"d", EXCEPTION_EXECUTE_HANDLER, 1,
         L"d.dmp", L"Got crash: "},
        {"file cannot be made", AddressInThisProgram(), true, true, L"missing\\e", EXCEPTION_CONTINUE_SEARCH,
         1, nullptr, L"FAILED to create dump file: " + (folder / L"missing\\e.dmp") + L"."},
    };
    InstallMiniDumper(&notify);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const std::wstring logPath = (folder / L"log.txt");
        // Each case starts with a new log, so a line from the case before cannot satisfy the
        // search.
        DeleteFileW(logPath.c_str());
        ProgramWide<CLog> log;
        log->Start(logPath.c_str());
        // Assigns into the same object, so the address given to InstallMiniDumper stays good for
        // every case.
        notify = RecordingNotify();
        notify.accept = test.accept;
        notify.endProcess = test.endProcess;
        notify.dumpPath = (folder / test.path);

        EXPECT_EQ(CrashAt(test.address), test.result);
        EXPECT_EQ(notify.asked, test.asked);
        if (test.asked) {
            EXPECT_EQ(notify.askedModule, GetModuleHandleW(nullptr));
        }
        if (test.dump) {
            EXPECT_EQ(notify.written, (folder / test.dump));
            EXPECT_TRUE(IsMinidump(ReadFileBytes((folder / test.dump))));
        } else {
            EXPECT_EQ(notify.written, L"");
        }
        // Closed before reading, so that the file is complete and free to open.
        log->Close();
        const std::wstring text = ReadText(logPath);
        EXPECT_NE(text.find(test.log), std::wstring::npos) << std::string(text.begin(), text.end());
        if (!test.asked) {
            EXPECT_EQ(text.find(L"Got crash"), std::wstring::npos);
        }
    }
    EXPECT_FALSE(FileExists((folder / L"a.dmp").c_str()));
    EXPECT_FALSE(FileExists((folder / L"b.dmp").c_str()));
    VirtualFree(noModule, 0, MEM_RELEASE);
}

TEST_F(MiniDumperTest, OnlyTheFirstInstallationCounts) {
    RecordingNotify later;
    notify.accept = later.accept = false;
    // An installation without a notify object does not count as the first: the next one still
    // takes effect, and the third is ignored.
    InstallMiniDumper(nullptr);
    InstallMiniDumper(&notify);
    InstallMiniDumper(&later);
    CrashAt(AddressInThisProgram());
    EXPECT_EQ(notify.asked, 1);
    EXPECT_EQ(later.asked, 0);

    RemoveMiniDumper();
    // After removal the filter can still be called, but it asks nobody and passes the exception
    // on.
    EXPECT_EQ(CrashAt(AddressInThisProgram()), EXCEPTION_CONTINUE_SEARCH);
    InstallMiniDumper(&later); // a new start after removal
    CrashAt(AddressInThisProgram());
    EXPECT_EQ(later.asked, 1);
    EXPECT_EQ(notify.asked, 1);
}

TEST_F(MiniDumperTest, RemovalRestoresWhatOursReplacedButKeepsLaterHandlers) {
    const LPTOP_LEVEL_EXCEPTION_FILTER filterBefore = CurrentFilter();
    const _invalid_parameter_handler handlerBefore = _get_invalid_parameter_handler();

    InstallMiniDumper(&notify);
    EXPECT_EQ(CurrentFilter(), &MiniDumperFilter);
    EXPECT_NE(_get_invalid_parameter_handler(), handlerBefore);
    RemoveMiniDumper();
    EXPECT_EQ(CurrentFilter(), filterBefore);
    EXPECT_EQ(_get_invalid_parameter_handler(), handlerBefore);

    // Now others replace both handlers after the installation. Removal must leave them, as putting
    // the old ones back would cut off whoever came later.
    InstallMiniDumper(&notify);
    SetUnhandledExceptionFilter(OtherFilter);
    _set_invalid_parameter_handler(OtherInvalidParameter);
    RemoveMiniDumper();
    EXPECT_EQ(CurrentFilter(), &OtherFilter);
    EXPECT_EQ(_get_invalid_parameter_handler(), &OtherInvalidParameter);
    // Removal kept the foreign handlers, so the test itself must put back those the process
    // started with.
    SetUnhandledExceptionFilter(filterBefore);
    _set_invalid_parameter_handler(handlerBefore);
}

TEST_F(MiniDumperTest, CrashingChildLeavesADump) {
    wchar_t child[MAX_PATH] = {};
    ASSERT_TRUE(GetModuleDirectory(child, nullptr));
    StrCatW(child, L"crash_dump_child.exe");
    const std::wstring dump = (folder / L"child"); // the filter adds ".dmp"
    const std::wstring logPath = (folder / L"child-log.txt");
    // Each path is quoted, as it may hold spaces. The string is not const because CreateProcessW
    // may write to the command line.
    std::wstring commandLine = L"\"" + std::wstring(child) + L"\" \"" + dump + L"\" \"" + logPath + L"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(child, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                               &startup, &process));
    CloseHandle(process.hThread);
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hProcess);

    // A process ended by an unhandled exception exits with the exception's code, so this value
    // shows that the child crashed and did not return normally.
    EXPECT_EQ(exitCode, static_cast<DWORD>(EXCEPTION_ACCESS_VIOLATION));
    EXPECT_TRUE(IsMinidump(ReadFileBytes(dump + L".dmp")));
    const std::wstring text = ReadText(logPath);
    for (const std::wstring& record :
         {L"Got crash: " + std::wstring(child), L"Save dump file to: " + dump + L".dmp."})
        EXPECT_NE(text.find(record), std::wstring::npos) << std::string(text.begin(), text.end());
}

} // namespace
