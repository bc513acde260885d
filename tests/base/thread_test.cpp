/*
 * Tests the mutex, event, scoped lock and thread wrapper with real threads, since ownership can
 * only be judged from a second one. OnOtherThread runs a probe to its end before it returns, so
 * the probe may capture locals by reference and the test reads its result without further locking.
 * A timeout of 0 makes a lock attempt answer at once. Tests that must catch a thread in the middle
 * of its work hold it there with an event.
 */
#include "base/thread.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// Runs `body` on a thread of its own and waits for it.
template <class Body>
void OnOtherThread(Body body) {
    CThread thread;
    // The lambda captures nothing; the address of body travels in the intptr_t argument and is
    // called through it on the new thread.
    ASSERT_TRUE(
        thread.Start([](intptr_t p) { (*reinterpret_cast<Body*>(p))(); }, reinterpret_cast<intptr_t>(&body)));
    // The thread uses body in this frame, so returning before it ends would leave it a dangling
    // pointer.
    thread.Join();
}

TEST(Mutex, OwnerMayRelockOthersWaitUntilReleased) {
    Mutex mutex;
    ASSERT_TRUE(mutex.IsValid());
    ASSERT_TRUE(mutex.Lock(0));
    ASSERT_TRUE(mutex.Lock(0)); // recursive for its owner
    // Starts as true so that a probe that never ran cannot pass for a refusal.
    bool taken = true;
    OnOtherThread([&] { taken = mutex.Lock(0); });
    EXPECT_FALSE(taken);
    EXPECT_TRUE(mutex.Unlock());
    OnOtherThread([&] { taken = mutex.Lock(0); });
    EXPECT_FALSE(taken) << "still held once";
    EXPECT_TRUE(mutex.Unlock());
    EXPECT_FALSE(mutex.Unlock()) << "not owned any more";
    OnOtherThread([&] {
        taken = mutex.Lock(0);
        mutex.Unlock();
    });
    EXPECT_TRUE(taken);
}

TEST(Mutex, LeftByAnEndedThreadCountsAsTaken) {
    Mutex mutex;
    OnOtherThread([&] { mutex.Lock(); }); // ends without unlocking
    // A wait that ends because the owner's thread is gone still hands over the mutex, so Lock has
    // to report success and an Unlock is due.
    EXPECT_TRUE(mutex.Lock(1000));
    mutex.Unlock();
}

TEST(Event, ManualResetStaysSetAutomaticResetServesOneWait) {
    Event manual(true, false);
    EXPECT_FALSE(manual.Lock(0));
    EXPECT_TRUE(manual.Set());
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Lock(0));
    EXPECT_TRUE(manual.Reset());
    EXPECT_FALSE(manual.Lock(0));

    Event automatic(false, true);
    EXPECT_TRUE(automatic.Lock(0));
    EXPECT_FALSE(automatic.Lock(0));
}

TEST(MutexLock, HoldsForItsScopeOrUntilUnlocked) {
    Mutex mutex;
    bool taken = true;
    {
        CMutexLock lock(&mutex);
        EXPECT_TRUE(lock.IsLocked());
        OnOtherThread([&] { taken = mutex.Lock(0); });
        EXPECT_FALSE(taken);
        lock.Unlock();
        EXPECT_FALSE(lock.IsLocked());
        OnOtherThread([&] {
            taken = mutex.Lock(0);
            mutex.Unlock();
        });
        EXPECT_TRUE(taken);
    } // the destructor must not unlock a second time
    EXPECT_FALSE(mutex.Unlock());

    CMutexLock none(nullptr);
    EXPECT_FALSE(none.IsLocked());
}

TEST(MutexLock, FailsWhenTheMutexIsHeldElsewhere) {
    Mutex mutex;
    // locked says that the holder has the mutex; without it the attempt below could come first and
    // succeed.
    Event locked(true, false), release(true, false);
    CThread holder;
    struct Shared {
        Mutex* mutex;
        Event* locked;
        Event* release;
    } shared{&mutex, &locked, &release};
    ASSERT_TRUE(holder.Start(
        [](intptr_t p) {
            auto* s = reinterpret_cast<Shared*>(p);
            CMutexLock lock(s->mutex);
            s->locked->Set();
            s->release->Lock();
        },
        reinterpret_cast<intptr_t>(&shared)));
    ASSERT_TRUE(locked.Lock(10000));
    {
        // The holder keeps the mutex until release is set further down, so an unlimited wait here
        // would never end.
        CMutexLock lock(&mutex, 0);
        EXPECT_FALSE(lock.IsLocked());
    }
    release.Set();
    holder.Join();
}

TEST(Thread, RunsTheFunctionWithItsArgumentAndCanStartAgain) {
    CThread thread;
    EXPECT_FALSE(thread.IsRunning());
    thread.Join(); // never started: returns at once

    // Static storage lets the captureless lambdas below use these two by name.
    static std::atomic<intptr_t> received;
    static Event release(true, false);
    // A value that needs all bits of a pointer on 64-bit systems.
    const intptr_t argument = static_cast<intptr_t>(sizeof(void*) == 8 ? 0x123456789ABCLL : 0x12345678);
    ASSERT_TRUE(thread.Start(
        [](intptr_t value) {
            received = value;
            release.Lock();
        },
        argument));
    // No race here: the thread cannot get past release.Lock() until the next line sets the event.
    EXPECT_TRUE(thread.IsRunning());
    release.Set();
    thread.Join();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(received, argument);

    ASSERT_TRUE(thread.Start([](intptr_t value) { received = value; }, 7));
    thread.Join();
    EXPECT_EQ(received, 7);
    EXPECT_FALSE(thread.IsRunning());

    EXPECT_FALSE(thread.Start(nullptr, 0));
    EXPECT_EQ(thread.GetHandle(), nullptr);
}

TEST(Thread, AnExceptionEndsOnlyItsThread) {
    CThread thread;
    ASSERT_TRUE(thread.Start([](intptr_t) { throw std::runtime_error("lost"); }, 0));
    thread.Join();
    DWORD code = 0;
    // The handle stays usable after Join, which is what makes the exit code readable.
    ASSERT_TRUE(GetExitCodeThread(thread.GetHandle(), &code));
    EXPECT_EQ(code, 1u);
}

} // namespace
