#pragma once

#include <windows.h>

#include <atomic>

#include "base/thread.h"

class CBaseWnd;

// Posted by a worker to its waiting dialog when the work has ended; the same value as DM_SETDEFID,
// which the dialog therefore tells apart by asking the work whether it has ended.
inline constexpr UINT WM_TS_WORK_DONE = WM_USER + 1;

// A piece of slow work (a search, a login, an upload) that runs on a worker thread while a waiting
// dialog is shown. A derived object overrides DoWork, keeps its results in its own fields and, when its
// work can stop early, sets m_cancellable and polls IsCancelled. The worker touches the dialog only by
// posting WM_TS_WORK_DONE to it.
class CWorkObjBase {
public:
    CWorkObjBase() = default;
    // Waits for the worker thread. A derived object whose DoWork uses its own fields joins in its own
    // destructor, since the thread may not outlive them.
    virtual ~CWorkObjBase();
    CWorkObjBase(const CWorkObjBase&) = delete;
    CWorkObjBase& operator=(const CWorkObjBase&) = delete;

    // On the worker thread. The result is not used.
    virtual int DoWork() { return 0; }
    // Asks the work to stop; a derived object may also, say, close its connection.
    virtual void Cancel();
    // Remembers the dialog and starts the worker thread; false when it could not start (or still runs).
    virtual bool Start(CBaseWnd* dialog);

    // Waits for the worker thread to end; returns at once when none was started.
    void Join() { m_thread.Join(); }
    bool IsRunning() const { return m_thread.IsRunning(); }
    bool IsCancellable() const { return m_cancellable; }
    bool IsCancelled() const { return m_cancelled; }
    // True once DoWork has returned; set before the dialog is told.
    bool IsDone() const { return m_done; }

protected:
    static void ThreadProc(intptr_t work);

    CBaseWnd* m_dialog = nullptr;
    CThread m_thread;
    // Set by a derived constructor, before the work starts.
    bool m_cancellable = false;
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_done{false};

private:
    // The dialog's window, read on the user-interface thread when the work starts.
    HWND m_notify = nullptr;
};
