#include "base/win32/waiting_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "base/app_env.h"
#include "base/win32/resource.h"
#include "base/win32/window_test_support.h"
#include "base/win32/work_obj.h"

namespace {

// Work that runs until the test releases it or, when cancellable, until it sees the cancel flag. Its
// wait is bounded so that a fault fails the test instead of hanging it. Its thread lingers after the
// dialog has been told, so that only a join lets RunModal return after the thread has ended.
class CGateWork : public CWorkObjBase {
public:
    explicit CGateWork(bool cancellable) { m_cancellable = cancellable; }
    ~CGateWork() override { Join(); }

    int DoWork() override {
        started.Set();
        static const DWORD lingering = FlsAlloc(LingerAtThreadEnd);
        FlsSetValue(lingering, this);
        const ULONGLONG deadline = GetTickCount64() + 30000;
        while (!IsCancelled() && GetTickCount64() < deadline) {
            if (release.Lock(1))
                break;
        }
        sawCancel = IsCancelled();
        // Cancelled work winds down until the test lets it go, which shows the dialog waiting for it.
        if (sawCancel)
            release.Lock(30000);
        answer = 42;
        return 0;
    }

    Event started{true, false};
    Event release{true, false};
    std::atomic<bool> sawCancel{false};
    std::atomic<bool> threadEnded{false};
    int answer = 0;

private:
    // Runs as the thread ends, after ThreadProc has posted its message.
    static void WINAPI LingerAtThreadEnd(void* work) {
        Sleep(100);
        static_cast<CGateWork*>(work)->threadEnded = true;
    }
};

// Work whose thread never starts.
class CUnstartableWork : public CWorkObjBase {
public:
    bool Start(CBaseWnd*) override { return false; }
};

// Steps run one after another from a thread timer, inside the dialog's own message loop, as the user
// would act; a step returns false to be tried again on the next tick. A timer message comes only when
// nothing else is queued, so whatever a step posted has been handled by the next one.
class CUserScript {
public:
    using Step = std::function<bool()>;

    explicit CUserScript(std::vector<Step> steps) : m_steps(std::move(steps)) {
        s_current = this;
        m_timer = SetTimer(nullptr, 0, 10, Tick);
    }
    ~CUserScript() {
        KillTimer(nullptr, m_timer);
        s_current = nullptr;
    }
    bool Finished() const { return m_next == m_steps.size(); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        CUserScript* script = s_current;
        if (script && !script->Finished() && script->m_steps[script->m_next]())
            ++script->m_next;
    }

    static inline CUserScript* s_current = nullptr;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    UINT_PTR m_timer = 0;
};

class WaitingDlgTest : public ::testing::Test {
protected:
    WindowTestEnv m_env;
};

enum UserAction { kNothing, kCancelButton, kEscape, kEnter, kCloseBox, kSetDefId };

TEST_F(WaitingDlgTest, ReturnsWhenTheWorkEndsAndCancelsPromptlyOnlyCancellableWork) {
    const struct {
        const char* name;
        bool cancellable;
        UserAction action;
        int result;
    } cases[] = {
        {"cancellable, left alone", true, kNothing, IDOK},
        {"Cancel button", true, kCancelButton, IDCANCEL},
        {"Escape", true, kEscape, IDCANCEL},
        {"close box", true, kCloseBox, IDCANCEL},
        {"DM_SETDEFID is not the end of the work", true, kSetDefId, IDOK},
        {"not cancellable, left alone", false, kNothing, IDOK},
        {"not cancellable, Escape", false, kEscape, IDOK},
        {"not cancellable, Enter", false, kEnter, IDOK},
        {"not cancellable, close box", false, kCloseBox, IDOK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CGateWork work(c.cancellable);
        CWaitingDlg dialog;
        HWND window = nullptr;
        bool openAfterAction = false;
        std::wstring title, text;
        CUserScript script({
            [&] {
                window = dialog.GetHwnd();
                return window && IsWindowVisible(window) && work.started.Lock(0);
            },
            [&] {
                title.resize(GetWindowTextLengthW(window));
                GetWindowTextW(window, title.data(), static_cast<int>(title.size()) + 1);
                dialog.GetDlgItemText(IDC_WAITING_TEXT, text);
                EXPECT_EQ(IsWindowEnabled(GetDlgItem(window, IDCANCEL)) != 0, c.cancellable);
                switch (c.action) {
                case kNothing: break;
                case kCancelButton: SendDlgItemMessageW(window, IDCANCEL, BM_CLICK, 0, 0); break;
                case kEscape: PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0); break;
                case kEnter: PostMessageW(window, WM_KEYDOWN, VK_RETURN, 0); break;
                case kCloseBox: PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0); break;
                case kSetDefId: SendMessageW(window, DM_SETDEFID, IDCANCEL, 0); break;
                }
                return true;
            },
            [&] {
                openAfterAction = IsWindow(window) && IsWindowVisible(window);
                if (c.action == kSetDefId) {
                    EXPECT_EQ(LOWORD(SendMessageW(window, DM_GETDEFID, 0, 0)), IDCANCEL);
                }
                return true;
            },
            [&] {
                // The cancel request must have reached the work by now.
                if (c.result == IDCANCEL && !work.sawCancel)
                    return false;
                work.release.Set();
                return true;
            },
        });
        const ULONGLONG begun = GetTickCount64();
        const int result = dialog.RunModal(nullptr, &work, L"Logging in", L"Please wait a moment.");
        EXPECT_EQ(result, c.result);
        EXPECT_LT(GetTickCount64() - begun, 10000u);
        EXPECT_TRUE(script.Finished());
        EXPECT_TRUE(openAfterAction);
        EXPECT_EQ(title, L"Logging in");
        EXPECT_EQ(text, L"Please wait a moment.");
        EXPECT_EQ(work.sawCancel, c.result == IDCANCEL);
        EXPECT_EQ(work.answer, 42);
        // Joined: the thread has ended, not just DoWork.
        EXPECT_TRUE(work.threadEnded);
        EXPECT_FALSE(work.IsRunning());
        EXPECT_FALSE(IsWindow(window));
    }
}

TEST_F(WaitingDlgTest, WorkThatEndsAtOnceGivesOkAndWorkThatCannotStartCancel) {
    CWorkObjBase quick;
    CUnstartableWork unstartable;
    CWaitingDlg dialog, second, third;
    // Should a dialog wait for work that never runs, it is ended with 99 after a while rather than left
    // hanging.
    HWND seen = nullptr;
    ULONGLONG since = 0;
    CUserScript watchdog({[&] {
        for (CWaitingDlg* open : {&dialog, &second, &third}) {
            if (HWND window = open->GetHwnd()) {
                if (window != seen) {
                    seen = window;
                    since = GetTickCount64();
                } else if (GetTickCount64() - since > 10000) {
                    EndDialog(window, 99);
                }
            }
        }
        return false;
    }});
    EXPECT_EQ(dialog.RunModal(nullptr, &quick, L"Searching", L"Searching lyrics."), IDOK);
    EXPECT_TRUE(quick.IsDone());
    EXPECT_FALSE(quick.IsRunning());

    EXPECT_EQ(second.RunModal(nullptr, &unstartable, L"Searching", L"Searching lyrics."), IDCANCEL);
    EXPECT_FALSE(unstartable.IsDone());

    EXPECT_EQ(third.RunModal(nullptr, nullptr, nullptr, nullptr), IDCANCEL);
}

TEST_F(WaitingDlgTest, WithoutItsTemplateTheDialogFailsAndTheWorkNeverRuns) {
    const HINSTANCE saved = GetModuleInstance();
    SetModuleInstance(GetModuleHandleW(L"kernel32.dll"));
    CGateWork work(true);
    CWaitingDlg dialog;
    const int result = dialog.RunModal(nullptr, &work, L"Searching", L"Searching lyrics.");
    SetModuleInstance(saved);
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(work.started.Lock(0));
}

} // namespace
