/*
 * Asks the operating system for the lower bound of the thread's stack and loads whole files as raw
 * bytes, with one branch for Windows and one for pthreads.
 */
#include "sjvm/machine.h"

#include "base/utf.h"

#include <cstdio>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#endif

uintptr_t MachineStackLow() {
#ifdef _WIN32
    // The stack is one reservation; its base is the lowest address the stack may grow to.
    MEMORY_BASIC_INFORMATION info{};
    // The address of info, a local, lies on this thread's stack and so selects the right region.
    if (!VirtualQuery(&info, &info, sizeof info))
        return 0;
    return reinterpret_cast<uintptr_t>(info.AllocationBase);
#else
    pthread_attr_t attr;
    if (pthread_getattr_np(pthread_self(), &attr))
        return 0;
    void* low = nullptr;
    size_t size = 0;
    const bool known = !pthread_attr_getstack(&attr, &low, &size);
    // The attributes must be released even when the stack query fails.
    pthread_attr_destroy(&attr);
    return known ? reinterpret_cast<uintptr_t>(low) : 0;
#endif
}

bool ReadScriptFile(const std::wstring& path, std::string& bytes) {
    struct Closer {
        void operator()(FILE* f) const { std::fclose(f); }
    };
#ifdef _WIN32
    std::unique_ptr<FILE, Closer> file(_wfopen(path.c_str(), L"rb"));
#else
    std::unique_ptr<FILE, Closer> file(std::fopen(Utf16ToUtf8(path).c_str(), "rb"));
#endif
    if (!file)
        return false;
    bytes.clear();
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0;)
        bytes.append(buffer, n);
    // fread gives 0 both at the end and on an error; after an error bytes holds what was read
    // before it.
    return !std::ferror(file.get());
}
