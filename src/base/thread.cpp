#include "base/thread.h"

#include <windows.h>

#include <new>

CSyncObject::~CSyncObject() {
    if (m_handle)
        CloseHandle(m_handle);
}

bool CSyncObject::Lock(unsigned long timeoutMs) {
    if (!m_handle)
        return false;
    DWORD r = WaitForSingleObject(m_handle, timeoutMs);
    return r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

Mutex::Mutex() : CSyncObject(CreateMutexW(nullptr, FALSE, nullptr)) {}

bool Mutex::Unlock() {
    return GetHandle() && ReleaseMutex(GetHandle());
}

Event::Event(bool manualReset, bool initiallySet)
    : CSyncObject(CreateEventW(nullptr, manualReset, initiallySet, nullptr)) {}

bool Event::Set() {
    return GetHandle() && SetEvent(GetHandle());
}

bool Event::Reset() {
    return GetHandle() && ResetEvent(GetHandle());
}

CMutexLock::CMutexLock(Mutex* mutex, unsigned long timeoutMs)
    : m_mutex(mutex && mutex->Lock(timeoutMs) ? mutex : nullptr) {}

void CMutexLock::Unlock() {
    if (m_mutex)
        m_mutex->Unlock();
    m_mutex = nullptr;
}

namespace {
struct ThreadStart {
    ThreadFunction function;
    intptr_t argument;
    // A reference to the module that holds the thread's code, dropped as the thread ends.
    HMODULE module;
};

// The new thread gets its own copy of function and argument, so a later Start cannot race with it.
DWORD WINAPI ThreadMain(void* param) {
    ThreadStart start = *static_cast<ThreadStart*>(param);
    delete static_cast<ThreadStart*>(param);
    DWORD code = 0;
    try {
        start.function(start.argument);
    } catch (...) {
        // Nothing may unwind into the system's thread start.
        code = 1;
    }
    // A host that frees the library without stopping it first leaves it loaded until its threads
    // end; the last of them unloads it from code that stays mapped.
    if (start.module)
        FreeLibraryAndExitThread(start.module, code);
    return code;
}
} // namespace

CThread::~CThread() {
    if (m_handle)
        CloseHandle(m_handle);
}

bool CThread::Start(ThreadFunction function, intptr_t argument) {
    if (m_handle) {
        CloseHandle(m_handle);
        m_handle = nullptr;
    }
    if (!function)
        return false;
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<const wchar_t*>(&ThreadMain),
                       &module);
    auto* start = new (std::nothrow) ThreadStart{function, argument, module};
    if (start)
        m_handle = CreateThread(nullptr, 0, ThreadMain, start, 0, nullptr);
    if (!m_handle) {
        delete start;
        if (module)
            FreeLibrary(module);
    }
    return m_handle != nullptr;
}

void CThread::Join() {
    // The thread itself cannot wait for its end: it gets here when its last reference unloads the
    // library and the program's objects go.
    if (m_handle && GetThreadId(m_handle) != GetCurrentThreadId())
        WaitForSingleObject(m_handle, INFINITE);
}

bool CThread::IsRunning() const {
    return m_handle && WaitForSingleObject(m_handle, 0) == WAIT_TIMEOUT;
}

void ReleaseThreadRecords() {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<const wchar_t*>(&ReleaseThreadRecords), &module))
        return;
    const auto* base = reinterpret_cast<const uint8_t*>(module);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& entry = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_TLS];
    if (entry.VirtualAddress == 0)
        return;
    const auto* tls = reinterpret_cast<const IMAGE_TLS_DIRECTORY*>(base + entry.VirtualAddress);
    for (auto* callback = reinterpret_cast<const PIMAGE_TLS_CALLBACK*>(tls->AddressOfCallBacks);
         callback && *callback; ++callback)
        (*callback)(module, DLL_THREAD_DETACH, nullptr);
}
