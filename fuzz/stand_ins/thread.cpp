// A target runs on one thread: the locks are taken at once.

#include "base/thread.h"

CSyncObject::~CSyncObject() = default;
bool CSyncObject::Lock(unsigned long) {
    return true;
}
Mutex::Mutex() : CSyncObject(this) {}
bool Mutex::Unlock() {
    return true;
}
CMutexLock::CMutexLock(Mutex* mutex, unsigned long) : m_mutex(mutex) {}
void CMutexLock::Unlock() {
    m_mutex = nullptr;
}
