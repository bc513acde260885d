#pragma once

#include <windows.h>

// Decides which crashes leave a dump, where it goes and what follows; supplied by the application.
class IMiniDumperNotify {
public:
    // True when the crash in module is to be handled; then path (size characters) names the dump file.
    virtual bool GetDumpFilePath(HMODULE module, wchar_t* path, int size) = 0;
    // The dump was written; true ends the process without the system's error report.
    virtual bool OnDumpWritten(HMODULE module, const wchar_t* path) = 0;

protected:
    ~IMiniDumperNotify() = default;
};

// Makes the crash filter the process's unhandled-exception filter and turns invalid arguments to
// runtime functions into failures instead of an end of the process. Until RemoveMiniDumper only the
// first call counts; notify (not owned, null ignored) must outlive the installation.
void InstallMiniDumper(IMiniDumperNotify* notify);
// Puts back the filter and the runtime handler that ours replaced, each only where ours is still in
// place: one installed after ours stays. Also done when the library unloads.
void RemoveMiniDumper();

// The filter itself: writes a minidump of the process when notify accepts the faulting module.
// EXCEPTION_EXECUTE_HANDLER when the dump was written and notify agreed to end, else
// EXCEPTION_CONTINUE_SEARCH (the system's handling goes on).
LONG WINAPI MiniDumperFilter(EXCEPTION_POINTERS* exception);
