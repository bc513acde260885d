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
};

// The new thread gets its own copy of function and argument, so a later Start cannot race with it.
DWORD WINAPI ThreadMain(void* param) {
    ThreadStart start = *static_cast<ThreadStart*>(param);
    delete static_cast<ThreadStart*>(param);
    try {
        start.function(start.argument);
    } catch (...) {
        // Nothing may unwind into the system's thread start.
        return 1;
    }
    return 0;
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
    auto* start = new (std::nothrow) ThreadStart{function, argument};
    if (!start)
        return false;
    m_handle = CreateThread(nullptr, 0, ThreadMain, start, 0, nullptr);
    if (!m_handle)
        delete start;
    return m_handle != nullptr;
}

void CThread::Join() {
    if (m_handle)
        WaitForSingleObject(m_handle, INFINITE);
}

bool CThread::IsRunning() const {
    return m_handle && WaitForSingleObject(m_handle, 0) == WAIT_TIMEOUT;
}
