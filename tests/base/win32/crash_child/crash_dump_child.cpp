// crash_dump_child <dump path> <log path>: installs the crash filter, accepting crashes in this program
// only, and crashes.
#include "base/log.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "base/win32/mini_dumper.h"

#include <cstdint>

namespace {

class Notify : public IMiniDumperNotify {
public:
    explicit Notify(const wchar_t* path) : m_path(path) {}
    bool GetDumpFilePath(HMODULE module, wchar_t* path, int size) override {
        if (module != GetModuleHandleW(nullptr))
            return false;
        StrCopyW(path, size, m_path);
        return true;
    }
    bool OnDumpWritten(HMODULE, const wchar_t*) override { return true; }

private:
    const wchar_t* m_path;
};

} // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 2;
    ProgramWide<CLog> log;
    log->Start(argv[2]);
    Notify notify(argv[1]);
    InstallMiniDumper(&notify);
    // Not null: the hardened build traps null dereferences before they fault.
    *reinterpret_cast<volatile int*>(static_cast<uintptr_t>(16)) = 1;
    return 0;
}
