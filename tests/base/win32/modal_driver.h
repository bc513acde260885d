#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Plays the user of a modal dialog or menu on this thread: a thread timer, which every modal loop
// dispatches, runs the steps in order, each until it returns true. A step acts by posting, so that it
// never waits inside a modal loop of its own. When the time is up every dialog of the thread is
// cancelled and any menu ended, so that a fault fails the test instead of hanging it.
class ModalDriver {
public:
    using Step = std::function<bool()>;

    explicit ModalDriver(std::vector<Step> steps, DWORD timeoutMs = 15000)
        : m_steps(std::move(steps)), m_deadline(GetTickCount64() + timeoutMs) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 20, &ModalDriver::OnTimer);
    }
    ~ModalDriver() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Finished() const { return m_next == m_steps.size(); }
    bool TimedOut() const { return m_timedOut; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD) {
        ModalDriver* self = s_current;
        if (!self || self->m_busy)
            return;
        self->m_busy = true;
        if (GetTickCount64() > self->m_deadline) {
            self->m_timedOut = true;
            CancelAll();
        } else if (self->m_next < self->m_steps.size() && self->m_steps[self->m_next]()) {
            ++self->m_next;
        }
        self->m_busy = false;
    }
    static void CancelAll();

    std::vector<Step> m_steps;
    size_t m_next = 0;
    ULONGLONG m_deadline;
    UINT_PTR m_timer = 0;
    bool m_busy = false;
    bool m_timedOut = false;
    static inline ModalDriver* s_current = nullptr;
};

struct ThreadWindowSearch {
    const wchar_t* className;
    std::vector<HWND> found;
};

inline BOOL CALLBACK CollectThreadWindow(HWND window, LPARAM param) {
    auto& search = *reinterpret_cast<ThreadWindowSearch*>(param);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    if (IsWindowVisible(window) && lstrcmpW(name, search.className) == 0)
        search.found.push_back(window);
    return TRUE;
}

// The visible top-level windows of this thread of the class ("#32770" dialogs, "#32768" menus).
inline std::vector<HWND> ThreadWindows(const wchar_t* className) {
    ThreadWindowSearch search{className, {}};
    EnumThreadWindows(GetCurrentThreadId(), &CollectThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The dialog of this thread that takes input now (a message box disables its owner); null when none.
inline HWND ActiveDialog() {
    for (HWND dialog : ThreadWindows(L"#32770"))
        if (IsWindowEnabled(dialog))
            return dialog;
    return nullptr;
}

inline void ModalDriver::CancelAll() {
    EndMenu();
    for (HWND dialog : ThreadWindows(L"#32770"))
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

inline void PressButton(HWND dialog, int id) {
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

inline std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

inline BOOL CALLBACK AppendWindowText(HWND child, LPARAM param) {
    *reinterpret_cast<std::wstring*>(param) += WindowText(child) + L"\n";
    return TRUE;
}

// The texts of all descendants, one a line.
inline std::wstring AllTexts(HWND window) {
    std::wstring texts;
    EnumChildWindows(window, &AppendWindowText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}
