#include "base/win32/mini_dumper.h"

#include <dbghelp.h>

#include "base/app_env.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/strings.h"
#include "base/sys_helpers.h"

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

struct Installation {
    std::atomic<IMiniDumperNotify*> notify{nullptr};
    LPTOP_LEVEL_EXCEPTION_FILTER previousFilter = nullptr;
    _invalid_parameter_handler previousInvalidParameter = nullptr;
};
Installation g_installation;

// Arguments that a runtime function refuses make it fail, not end the process.
void __cdecl IgnoreInvalidParameter(const wchar_t*, const wchar_t*, const wchar_t*, unsigned, uintptr_t) {}

struct LibraryFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using LibraryOwner = std::unique_ptr<std::remove_pointer_t<HMODULE>, LibraryFree>;

struct HandleClose {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using FileOwner = std::unique_ptr<void, HandleClose>;

// Beside the library first, so that a newer copy shipped with it wins over an old system one.
LibraryOwner LoadDbgHelp() {
    wchar_t path[MAX_PATH] = {};
    if (GetModuleDirectory(path, GetModuleInstance())) {
        StrCatW(path, L"DBGHELP.DLL");
        if (HMODULE module = LoadLibraryW(path))
            return LibraryOwner(module);
    }
    return LibraryOwner(LoadLibraryW(L"DBGHELP.DLL"));
}

LONG HandleCrash(IMiniDumperNotify* notify, EXCEPTION_POINTERS* exception) {
    LibraryOwner dbgHelp = LoadDbgHelp();
    if (!dbgHelp)
        return EXCEPTION_CONTINUE_SEARCH;

    MEMORY_BASIC_INFORMATION memory{};
    wchar_t moduleName[MAX_PATH] = {};
    if (!VirtualQuery(exception->ExceptionRecord->ExceptionAddress, &memory, sizeof memory) ||
        !memory.AllocationBase)
        return EXCEPTION_CONTINUE_SEARCH;
    auto module = static_cast<HMODULE>(memory.AllocationBase);
    if (!GetModuleFileNameW(module, moduleName, MAX_PATH))
        return EXCEPTION_CONTINUE_SEARCH;
    TS_LOG(kLogError, L"Got crash: %s", moduleName);

    auto writeDump = reinterpret_cast<decltype(&MiniDumpWriteDump)>(
        reinterpret_cast<void*>(GetProcAddress(dbgHelp.get(), "MiniDumpWriteDump")));
    if (!writeDump) {
        dbgHelp.reset();
        TS_LOG(kLogError, L"DbgHelp.dll is too old.");
        return EXCEPTION_CONTINUE_SEARCH;
    }

    wchar_t path[MAX_PATH] = {};
    if (!notify->GetDumpFilePath(module, path, MAX_PATH))
        return EXCEPTION_CONTINUE_SEARCH;
    path[MAX_PATH - 1] = 0;
    ReplaceFileExt(path, L".dmp");

    HANDLE created = CreateFileW(path, GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_ALWAYS,
                                 FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE) {
        dbgHelp.reset();
        TS_LOG(kLogError, L"FAILED to create dump file: %s.", path);
        return EXCEPTION_CONTINUE_SEARCH;
    }
    FileOwner file(created);

    MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
    if (!writeDump(GetCurrentProcess(), GetCurrentProcessId(), file.get(), MiniDumpNormal, &information,
                   nullptr, nullptr)) {
        file.reset();
        TS_LOG(kLogError, L"Failed to write mini dump file.");
        return EXCEPTION_CONTINUE_SEARCH;
    }
    TS_LOG(kLogError, L"Save dump file to: %s.", path);
    file.reset();
    return notify->OnDumpWritten(module, path) ? EXCEPTION_EXECUTE_HANDLER : EXCEPTION_CONTINUE_SEARCH;
}

// Nothing may point at us once the library is gone.
struct RemoveAtUnload {
    ~RemoveAtUnload() { RemoveMiniDumper(); }
} g_removeAtUnload;

} // namespace

void InstallMiniDumper(IMiniDumperNotify* notify) {
    IMiniDumperNotify* none = nullptr;
    if (!notify || !g_installation.notify.compare_exchange_strong(none, notify))
        return;
    g_installation.previousInvalidParameter = _set_invalid_parameter_handler(IgnoreInvalidParameter);
    g_installation.previousFilter = SetUnhandledExceptionFilter(MiniDumperFilter);
}

void RemoveMiniDumper() {
    if (!g_installation.notify.load())
        return;
    // Swap the old ones back and look at what we took out: a handler that is not ours came later and
    // goes back in.
    LPTOP_LEVEL_EXCEPTION_FILTER filter = SetUnhandledExceptionFilter(g_installation.previousFilter);
    if (filter != MiniDumperFilter)
        SetUnhandledExceptionFilter(filter);
    _invalid_parameter_handler handler =
        _set_invalid_parameter_handler(g_installation.previousInvalidParameter);
    if (handler != IgnoreInvalidParameter)
        _set_invalid_parameter_handler(handler);
    g_installation.notify = nullptr;
}

LONG WINAPI MiniDumperFilter(EXCEPTION_POINTERS* exception) {
    IMiniDumperNotify* notify = g_installation.notify.load();
    if (!notify || !exception || !exception->ExceptionRecord)
        return EXCEPTION_CONTINUE_SEARCH;
    return HandleCrash(notify, exception);
}
