#include "base/win32/modeless_dialog_keys.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct ThreadHook {
    DWORD thread;
    HHOOK hook;
    std::vector<HWND> dialogs;
};

// One row for each thread that has modeless dialogs. A plain table and not thread_local state: a host
// thread that touched thread_local objects with destructors would keep the module from unloading.
class HookTable {
public:
    constexpr HookTable() = default;
    // The module is being unloaded: a hook left behind would call into code that is gone.
    ~HookTable() {
        Lock lock(m_lock);
        for (const ThreadHook& row : m_rows)
            UnhookWindowsHookEx(row.hook);
        m_rows.clear();
    }
    HookTable(const HookTable&) = delete;
    HookTable& operator=(const HookTable&) = delete;

    // Nothing allocates once the hook is in, so that a hook is never left without its row.
    bool Add(HWND dialog, HOOKPROC procedure) {
        const DWORD thread = GetCurrentThreadId();
        Lock lock(m_lock);
        DropDeadThreadRow(thread);
        if (ThreadHook* row = Find(thread)) {
            if (std::find(row->dialogs.begin(), row->dialogs.end(), dialog) == row->dialogs.end())
                row->dialogs.push_back(dialog);
            return true;
        }
        ThreadHook row{thread, nullptr, {dialog}};
        m_rows.reserve(m_rows.size() + 1);
        row.hook = SetWindowsHookExW(WH_GETMESSAGE, procedure, nullptr, thread);
        if (!row.hook)
            return false;
        m_rows.push_back(std::move(row));
        return true;
    }

    void Remove(HWND dialog) {
        Lock lock(m_lock);
        for (auto row = m_rows.begin(); row != m_rows.end(); ++row) {
            auto found = std::find(row->dialogs.begin(), row->dialogs.end(), dialog);
            if (found == row->dialogs.end())
                continue;
            row->dialogs.erase(found);
            if (row->dialogs.empty()) {
                UnhookWindowsHookEx(row->hook);
                m_rows.erase(row);
            }
            return;
        }
    }

    bool HasHook(DWORD thread) {
        Lock lock(m_lock);
        return Find(thread) != nullptr;
    }

    // The outermost registered dialog of this thread that is the window or holds it; null when none.
    HWND DialogHolding(HWND window) {
        Lock lock(m_lock);
        const ThreadHook* row = Find(GetCurrentThreadId());
        if (!row)
            return nullptr;
        HWND dialog = nullptr;
        HWND desktop = GetDesktopWindow();
        for (HWND at = window; at && at != desktop; at = GetAncestor(at, GA_PARENT))
            if (std::find(row->dialogs.begin(), row->dialogs.end(), at) != row->dialogs.end())
                dialog = at;
        return dialog;
    }

private:
    class Lock {
    public:
        explicit Lock(SRWLOCK& lock) : m_lock(lock) { AcquireSRWLockExclusive(&m_lock); }
        ~Lock() { ReleaseSRWLockExclusive(&m_lock); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SRWLOCK& m_lock;
    };

    ThreadHook* Find(DWORD thread) {
        auto row = std::find_if(m_rows.begin(), m_rows.end(),
                                [&](const ThreadHook& r) { return r.thread == thread; });
        return row == m_rows.end() ? nullptr : &*row;
    }

    // A thread that ended with dialogs open took its windows and its hook along without telling us; a
    // new thread may since have been given its id.
    void DropDeadThreadRow(DWORD thread) {
        ThreadHook* row = Find(thread);
        if (!row)
            return;
        for (HWND dialog : row->dialogs)
            if (IsWindow(dialog) && GetWindowThreadProcessId(dialog, nullptr) == thread)
                return;
        UnhookWindowsHookEx(row->hook);
        m_rows.erase(m_rows.begin() + (row - m_rows.data()));
    }

    SRWLOCK m_lock = SRWLOCK_INIT;
    std::vector<ThreadHook> m_rows;
};

constinit HookTable g_table;

// Sees every message this thread's loop takes. A key taken off the queue for one of our dialogs goes
// through IsDialogMessage of that dialog; when it was handled, the loop gets WM_NULL in its place. A
// look without removing is left alone: the key comes again when it is taken.
// While a menu or a move is tracked the keys are its own: Enter would otherwise press a dialog's button.
bool InModalTracking() {
    GUITHREADINFO info = {sizeof(info)};
    return GetGUIThreadInfo(GetCurrentThreadId(), &info) &&
           (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE | GUI_INMOVESIZE));
}

LRESULT CALLBACK GetMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    try {
        auto* msg = reinterpret_cast<MSG*>(lParam);
        if (code == HC_ACTION && wParam == PM_REMOVE && msg && msg->hwnd && msg->message >= WM_KEYFIRST &&
            msg->message <= WM_KEYLAST && !InModalTracking()) {
            // No lock is held here: the dialog may run a modal loop or close itself meanwhile.
            HWND dialog = g_table.DialogHolding(msg->hwnd);
            if (dialog && IsDialogMessageW(dialog, msg)) {
                msg->message = WM_NULL;
                msg->wParam = 0;
                msg->lParam = 0;
            }
        }
    } catch (...) {
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool IsDialogWindow(HWND window) {
    wchar_t name[16] = {};
    return GetClassNameW(window, name, 16) && lstrcmpW(name, L"#32770") == 0;
}

} // namespace

bool RegisterModelessDialog(HWND dialog) {
    if (!dialog)
        return false;
    if ((GetWindowLongPtrW(dialog, GWL_STYLE) & WS_CHILD) && IsDialogWindow(GetAncestor(dialog, GA_ROOT)))
        return false;
    try {
        return g_table.Add(dialog, &GetMessageHook);
    } catch (...) {
        return false;
    }
}

void UnregisterModelessDialog(HWND dialog) {
    g_table.Remove(dialog);
}

bool HasModelessDialogHook(DWORD threadId) {
    return g_table.HasHook(threadId);
}
