#pragma once

#include <cstdint>

// Waits without a time limit; the same value as the system's INFINITE.
inline constexpr unsigned long kWaitInfinite = 0xFFFFFFFFul;

// Owns one waitable system handle. A failed creation leaves it null: waits on it fail at once.
class CSyncObject {
public:
    virtual ~CSyncObject();
    CSyncObject(const CSyncObject&) = delete;
    CSyncObject& operator=(const CSyncObject&) = delete;

    // True when the wait succeeded (an abandoned mutex counts as taken); false on time-out or failure.
    bool Lock(unsigned long timeoutMs = kWaitInfinite);
    bool IsValid() const { return m_handle != nullptr; }
    void* GetHandle() const { return m_handle; }

protected:
    explicit CSyncObject(void* handle) : m_handle(handle) {}

private:
    void* m_handle;
};

// An unnamed system mutex, not owned when made. The owning thread may take it again.
class Mutex : public CSyncObject {
public:
    Mutex();
    bool Unlock();
};

// An unnamed system event; `Lock` waits for it to be set.
class Event : public CSyncObject {
public:
    Event(bool manualReset, bool initiallySet);
    bool Set();
    bool Reset();
};

// Takes the mutex for the scope; a null mutex, or one that cannot be taken, is not held.
class CMutexLock {
public:
    explicit CMutexLock(Mutex* mutex, unsigned long timeoutMs = kWaitInfinite);
    ~CMutexLock() { Unlock(); }
    CMutexLock(const CMutexLock&) = delete;
    CMutexLock& operator=(const CMutexLock&) = delete;

    bool IsLocked() const { return m_mutex != nullptr; }
    // Releases early; the destructor then does nothing.
    void Unlock();

private:
    Mutex* m_mutex;
};

using ThreadFunction = void (*)(intptr_t argument);

// The one place where the program starts threads. Owners join before they go: the destructor only
// closes the handle, it neither waits nor stops the thread.
class CThread {
public:
    CThread() = default;
    virtual ~CThread();
    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Runs function(argument) on a new thread; the handle of an earlier run is closed first.
    bool Start(ThreadFunction function, intptr_t argument);
    // Waits for the thread to end; returns at once when it was never started, and on the thread itself.
    void Join();
    bool IsRunning() const;
    void* GetHandle() const { return m_handle; }

private:
    void* m_handle = nullptr;
};

// A host's thread outlives the library's stay in its process, so what the runtime keeps for it (the
// thread library's record of it, which holds a copy of its handle and an event, and its thread-local
// storage) would stay behind after an unload. This hands it back on the calling thread as the thread's
// end would, through the module's own thread-detach callbacks; a later use makes it anew.
void ReleaseThreadRecords();
