/*
 * Holds the module handle and the application folder behind one lock, and starts the settings
 * store and the log. The folder is worked out from the handle the first time it is asked for,
 * unless SetAppDir gave one before.
 */
#include <windows.h>

#include "base/app_env.h"

#include "base/log.h"
#include "base/paths.h"
#include "base/profile.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/sys_helpers.h"

namespace {

// Set during start-up on the user-interface thread and read from anywhere; the lock covers the first
// use filling the folder in while another thread asks.
SRWLOCK g_lock = SRWLOCK_INIT;
HINSTANCE g_instance = nullptr;
wchar_t g_appDir[MAX_PATH] = {};

class ExclusiveLock {
public:
    ExclusiveLock() { AcquireSRWLockExclusive(&g_lock); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&g_lock); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
};

// The caller holds the lock. An SRW lock cannot be taken twice by one thread, so this reads
// g_instance directly; GetModuleInstance would deadlock. After a failure the folder stays empty
// and the next call tries again.
void FillAppDirLocked() {
    if (g_appDir[0])
        return;
    wchar_t folder[MAX_PATH] = {};
    if (GetModuleDirectory(folder, g_instance))
        StrCopyW(g_appDir, folder);
}

} // namespace

HINSTANCE GetModuleInstance() {
    ExclusiveLock lock;
    return g_instance;
}

void SetModuleInstance(HINSTANCE instance) {
    ExclusiveLock lock;
    g_instance = instance;
}

void SetAppDir(const wchar_t* folder) {
    ExclusiveLock lock;
    // One element is held back so that the backslash still fits after a folder of full length.
    StrCopyW(g_appDir, MAX_PATH - 1, folder ? folder : L"");
    AddBackslash(g_appDir);
}

std::wstring GetAppDir() {
    ExclusiveLock lock;
    FillAppDirLocked();
    return g_appDir;
}

void GetAppDirCopy(wchar_t (&destination)[260]) {
    ExclusiveLock lock;
    FillAppDirLocked();
    StrCopyW(destination, g_appDir);
}

bool InitAppEnv(HINSTANCE instance, const wchar_t* logFileName, const wchar_t* settingsPath,
                const wchar_t* defaultSection) {
    // Comes first because a folder once filled in is kept, and a handle set later would not change
    // it.
    SetModuleInstance(instance);
    if (CProfile* store = ProgramWide<CProfile>::Find())
        store->Open(settingsPath, defaultSection);
    if (CLog* log = ProgramWide<CLog>::Find())
        log->Start(logFileName);
    return true;
}
