/*
 * Tests the lyrics server step by step on a worker thread and shows the progress in a dialog.
 * RunConnectionTest does the network work without knowing a window: it reports through a writer
 * callback and returns an outcome. The dialog's writer queues the pieces under a lock and posts a
 * message, so the log control is changed on the dialog's thread. A second message marks the end:
 * the thread is joined, the remaining log shown and the outcome turned into a message or a help
 * dialog. A close asked for earlier raises the cancel flag and waits for that point.
 */
#include "MPShared/dialogs/inet_test_dlg.h"

#include "MPShared/dialogs/internet_error.h"
#include "MPShared/dialogs/res/dialog_ids.h"
#include "MPShared/dialogs/res/net_tools_ids.h"
#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/online/client_session.h"
#include "base/encoding.h"
#include "base/fmt_str.h"
#include "base/log.h"
#include "base/result_codes.h"
#include "base/shell.h"
#include "base/web_text.h"
#include "base/win32/widget_localization.h"

#include <cstdarg>

namespace {

// Posted by the test thread: pieces of the log wait in the dialog; the test has ended.
constexpr UINT kLogPending = WM_APP + 1;
constexpr UINT kTestEnded = WM_APP + 2;
constexpr int kClipboardMax = 2048;
constexpr wchar_t kTestWords[] = L"testsearch";

// Builds the text in a fixed buffer of 512 characters, terminator included, so it suits single log
// lines and not whole server replies.
std::wstring Format(const wchar_t* format, ...) {
    wchar_t text[512];
    va_list args;
    va_start(args, format);
    FormatStrV(text, std::size(text), format, args);
    va_end(args);
    return text;
}

// The text belongs to info, so it is translated into a string of its own before info is destroyed.
// A code without a text is treated as an empty one.
std::wstring CodeText(int code) {
    const CErrorInfo info(code); // owns a system text
    const wchar_t* text = info.GetErrorText();
    return TranslateText(text ? text : L"");
}

// "N, " and the code's text, continuing the failure's line.
void WriteFailure(const ConnectionTestWriter& write, const wchar_t* line, int code) {
    // The second write continues the same log line: code 10060 gives "Connected FAILED, Error:
    // 10060, " and then the code's text.
    write(TranslateText(line), true);
    write(Format(L"%d, ", code) + CodeText(code), false);
}

} // namespace

std::wstring BadReplyAdvice() {
    return TranslateText(L"$Product$ support only base64 user authentication. Please contact your network "
                         L"admin for network settings.");
}

// A failed step returns early with its kind and code; a run that reaches the end keeps the
// defaults, kWorks and 0.
ConnectionTestOutcome RunConnectionTest(CTSClientSession& session, const std::wstring& versionText,
                                        const ConnectionTestWriter& write) {
    ConnectionTestOutcome outcome;
    session.Init(versionText.c_str());
    std::wstring proxy;
    int proxyPort = 80;
    const bool useProxy = LoadProxySettings(proxy, proxyPort);

    write(versionText, true);
    write(TranslateText(L"Your internet setting:"), true);
    if (useProxy) {
        write(TranslateText(L"Proxy is used, and the server is: "), true);
        write(Format(L"%s:%d", proxy.c_str(), proxyPort), false);
    } else {
        write(TranslateText(L"No Proxy is used."), true);
    }
    write(L"", true);
    write(TranslateText(L"Starting to test online search..."), true);
    // Looked up for the log alone: the entry is not passed to the session, whose Connect takes no
    // server.
    const ServerEntry server = GetDefaultServer(GetCurrentServerIndex());
    if (server.host.empty()) {
        // An empty name and a port would read as a server found; the connect below fails with 16.
        write(TranslateText(L"No lyrics server is configured."), true);
    } else {
        write(Format(TranslateText(L"Online search server is %s, port: %d").c_str(), server.host.c_str(),
                     int(server.port)),
              true);
        write(Format(TranslateText(L"Connect to server: %s, port: %d ...").c_str(), server.host.c_str(),
                     int(server.port)),
              true);
    }

    int rc = session.Connect();
    if (rc != 0) {
        WriteFailure(write, L"Connected FAILED, Error: ", rc);
        // A cancelled wait also comes back as an error code. The flag tells the two apart,
        // otherwise the user's own cancel would open the error help.
        outcome.kind = IsSocketWaitCancelled() ? ConnectionTestOutcome::kCancelled
                                               : ConnectionTestOutcome::kInternetError;
        outcome.code = rc;
        return outcome;
    }
    write(TranslateText(L"Succeeded."), true);
    write(TranslateText(L"Search lyrics artist: testsearch, title: testsearch ..."), true);
    TSMsgRetSearch reply;
    rc = session.Search(kTestWords, kTestWords, true, 0, reply);
    // Closed before the result is examined, so that each return below leaves no open connection.
    session.CloseSocket();
    if (IsSocketWaitCancelled()) {
        WriteFailure(write, L"Search FAILED, Error is: ", rc);
        outcome.kind = ConnectionTestOutcome::kCancelled;
        outcome.code = rc;
        return outcome;
    }
    // The reply was not the expected XML, for example a proxy's login page. Its plain text goes
    // into errorText for the help dialog, not into the log.
    if (rc == RC_PARSE_XML_FAILED) {
        std::wstring page = MultiByteToWideStr(session.LastReply(), kEncodingSystem);
        HtmlToText(page);
        outcome.kind = ConnectionTestOutcome::kBadReply;
        outcome.code = rc;
        outcome.errorText = CodeText(rc) + L"\r\n" + page;
        return outcome;
    }
    outcome.message = reply.message;
    // Finding nothing also passes the test, since the server did answer; the log then says "Got 0
    // result:".
    if (!reply.results.empty() || rc == RC_NOT_FOUND) {
        write(Format(TranslateText(L"Got %d result:").c_str(), int(reply.results.size())), true);
        for (const TSFileInfo& result : reply.results) {
            write(Format(L"%s - %s", result.artist.c_str(), result.title.c_str()), true);
            write(L"      " + result.fileName, false);
        }
        write(TranslateText(L"Online search works well."), true);
        return outcome;
    }
    WriteFailure(write, L"Search FAILED, Error is: ", rc);
    outcome.kind = ConnectionTestOutcome::kInternetError;
    outcome.code = rc;
    return outcome;
}

CINetTestDlg::CINetTestDlg() : CBaseDialog(IDD_INET_TEST), timeoutMs(kSessionTimeoutMs) {}

CINetTestDlg::~CINetTestDlg() {
    // The flag comes first: without it the join could wait for a stalled exchange to time out.
    m_cancelled = true;
    m_thread.Join();
}

bool CINetTestDlg::OnInitDialog() {
    CBaseDialog::OnInitDialog();
    m_localizer.ExcludeDlgItem(IDC_INET_TEST_LOG);
    if (IMPApp* app = IMPApp::Find())
        m_versionText = app->GetVersionText();
    // Cleared before the thread starts, so that no close slips in before the test runs.
    m_mayClose = false;
    m_cancelled = false;
    // When no thread starts, no kTestEnded will arrive to release the dialog, so closing is
    // allowed again here and the buttons stay enabled.
    if (!m_thread.Start(&CINetTestDlg::ThreadMain, reinterpret_cast<intptr_t>(this))) {
        m_mayClose = true;
        const DWORD error = GetLastError();
        const CErrorInfo info(error ? int32_t(error) : int32_t(RC_FAILED));
        const wchar_t* text = error ? info.GetErrorText() : nullptr;
        TS_LOG(kLogError, L"Create thread FAILED: %s", text ? text : L"Can't FormatMessage!");
        return true;
    }
    // The end message is posted, so it is handled after this function has returned and its
    // enabling of the buttons cannot be overtaken by this call.
    EnableButtons(false);
    return true;
}

// Cancel is not in the list, because it has to stay usable while the test runs.
void CINetTestDlg::EnableButtons(bool enable) {
    for (int id : {IDC_REPORT_BUG, IDC_COPY_ERROR, IDOK})
        ::EnableWindow(GetDlgItem(m_hwnd, id), enable);
    if (enable)
        ::SetFocus(GetDlgItem(m_hwnd, IDOK));
}

void CINetTestDlg::ThreadMain(intptr_t self) {
    reinterpret_cast<CINetTestDlg*>(self)->RunTest();
}

void CINetTestDlg::RunTest() {
    {
        // Every socket wait of this thread ends as soon as the user cancels; a cancel never fails over.
        CSocketCancelScope cancel(&m_cancelled);
        CTSClientSession session;
        session.timeoutMs = timeoutMs;
        // Written without the lock: the dialog reads m_outcome after joining the thread.
        m_outcome = RunConnectionTest(
            session, m_versionText, [this](const std::wstring& text, bool newLine) { Write(text, newLine); });
    }
    // The dialog lives until this thread is joined, so the window is there to be told.
    PostMessageW(m_hwnd, kTestEnded, 0, 0);
}

// Runs on the test thread. A message is posted just when the queue stops being empty: three pieces
// written before the dialog reacts cost one message, and ShowPending then takes all three.
void CINetTestDlg::Write(const std::wstring& text, bool newLine) {
    CMutexLock hold(&m_lock);
    m_pending.emplace_back(text, newLine);
    if (m_pending.size() == 1)
        PostMessageW(m_hwnd, kLogPending, 0, 0);
}

void CINetTestDlg::ShowPending() {
    std::vector<std::pair<std::wstring, bool>> pieces;
    {
        // The pieces are taken out under the lock and shown without it, so a slow edit control
        // does not hold up the test thread.
        CMutexLock hold(&m_lock);
        pieces.swap(m_pending);
    }
    HWND log = GetDlgItem(m_hwnd, IDC_INET_TEST_LOG);
    for (const auto& [text, newLine] : pieces) {
        const bool first = GetWindowTextLengthW(log) == 0;
        AppendLogLine(log, text.c_str(), newLine);
        // The log's first line starts at the top, not below an empty one.
        if (first && newLine) {
            // Selects the first two characters, the line break in front of the first line, and
            // replaces them with nothing.
            SendMessageW(log, EM_SETSEL, 0, 2);
            SendMessageW(log, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(L""));
        }
    }
}

void CINetTestDlg::OnTestEnded() {
    // Joined first: after that no piece can be added and m_outcome is complete. A kLogPending
    // still on its way finds an empty queue and does no harm.
    m_thread.Join();
    ShowPending();
    m_mayClose = true;
    EnableButtons(true);
    if (m_closeWhenEnded || m_outcome.kind == ConnectionTestOutcome::kCancelled) {
        if (m_closeWhenEnded)
            CBaseDialog::OnCancel();
        return;
    }
    // The server's text comes before the error help, and one test can show both.
    if (!m_outcome.message.empty()) {
        if (IMPApp* app = IMPApp::Find())
            app->MsgBox(m_outcome.message.c_str(), MB_OK | MB_ICONINFORMATION);
        else
            ::MessageBoxW(m_hwnd, m_outcome.message.c_str(), L"", MB_OK | MB_ICONINFORMATION);
    }
    if (m_outcome.kind == ConnectionTestOutcome::kInternetError) {
        ShowInternetError(this, m_outcome.code);
    } else if (m_outcome.kind == ConnectionTestOutcome::kBadReply) {
        CErrorResolveDlg dialog(m_outcome.errorText, BadReplyAdvice());
        dialog.DoModal(this);
    }
}

INT_PTR CINetTestDlg::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kLogPending: ShowPending(); return TRUE;
    case kTestEnded: OnTestEnded(); return TRUE;
    default: return CBaseDialog::DialogProc(message, wParam, lParam);
    }
}

void CINetTestDlg::OnCommand(int id, int code) {
    switch (id) {
    case IDC_REPORT_BUG:
        ShellOpenUrl(
            m_hwnd,
            (GetWebLink(15) + L"?subject=" + TranslateText(L"$Product$ Internet Connection Error")).c_str());
        return;
    case IDC_COPY_ERROR: {
        // Takes at most the first 2048 characters of the log; the extra element holds the
        // terminator.
        wchar_t text[kClipboardMax + 1] = {};
        ::GetDlgItemTextW(m_hwnd, IDC_INET_TEST_LOG, text, kClipboardMax + 1);
        CopyTextToClipboard(text);
        return;
    }
    default: CBaseDialog::OnCommand(id, code);
    }
}

void CINetTestDlg::OnOK() {
    if (m_mayClose)
        CBaseDialog::OnOK();
}

void CINetTestDlg::OnCancel() {
    if (m_mayClose) {
        CBaseDialog::OnCancel();
        return;
    }
    // The flag ends the socket waits of the test thread. The window stays until kTestEnded
    // arrives, and OnTestEnded then closes it.
    m_cancelled = true;
    m_closeWhenEnded = true;
}

void CINetTestDlg::OnDestroy() {
    // Covers a window destroyed without OnCancel. The thread is joined while the window still
    // exists, because it posts messages to it.
    m_cancelled = true;
    m_thread.Join();
    CBaseDialog::OnDestroy();
}

void ShowConnectionTest(CBaseWnd* owner) {
    CINetTestDlg().DoModal(owner);
}
