#pragma once

// "Internet Connection Test": on a thread of its own, tries whether the lyrics server can be reached and
// searched with the current settings, and writes what it does into a timestamped log in the dialog. A
// failure opens the internet-error help once the test has ended.

#include "base/thread.h"
#include "base/win32/base_dialog.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

class CTSClientSession;

// What the test leaves for the user once it has ended.
struct ConnectionTestOutcome {
    enum Kind { kWorks, kInternetError, kBadReply, kCancelled };
    Kind kind = kWorks;
    int code = 0;
    // kBadReply: the code's text, a line break and the reply as plain text.
    std::wstring errorText;
    // A text the server sent for the user.
    std::wstring message;
};

// A piece of the log; a new line starts with the time.
using ConnectionTestWriter = std::function<void(const std::wstring& text, bool newLine)>;

// Runs the test on the session (set up here with the version text as the client name) and closes its
// connection. A cancel (the thread's socket cancel flag) ends a stalled exchange at once.
ConnectionTestOutcome RunConnectionTest(CTSClientSession& session, const std::wstring& versionText,
                                        const ConnectionTestWriter& write);

// The advice of a reply that is not the server's: the proxy's own page.
std::wstring BadReplyAdvice();

class CINetTestDlg : public CBaseDialog {
public:
    CINetTestDlg();
    ~CINetTestDlg() override;

    bool OnInitDialog() override;
    void OnCommand(int id, int code) override;
    void OnOK() override;
    // While the test runs, a cancel stops its network work; the dialog closes once it has ended.
    void OnCancel() override;
    void OnDestroy() override;
    INT_PTR DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The session's time-out of each exchange.
    uint32_t timeoutMs;

private:
    static void ThreadMain(intptr_t self);
    void RunTest();
    void Write(const std::wstring& text, bool newLine);
    void ShowPending();
    void OnTestEnded();
    void EnableButtons(bool enable);

    CThread m_thread;
    std::wstring m_versionText;
    // Set while the dialog may close: cleared before the test starts, set once it has ended.
    std::atomic<bool> m_mayClose{true};
    std::atomic<bool> m_cancelled{false};
    bool m_closeWhenEnded = false;
    ConnectionTestOutcome m_outcome;
    Mutex m_lock;
    std::vector<std::pair<std::wstring, bool>> m_pending;
};

// Opens the test modally over the owner; what the connection settings' "Test Connection" runs once the
// settings are saved.
void ShowConnectionTest(CBaseWnd* owner);
