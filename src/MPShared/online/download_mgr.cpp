#include "MPShared/online/download_mgr.h"

#include <windows.h>

#include <algorithm>
#include <cwchar>

#include "MPShared/online/client_com.h"
#include "MPShared/online/client_session.h"
#include "MPShared/online/http_client.h"
#include "MPShared/online/secret_settings.h"
#include "MPShared/online/server_messages.h"
#include "base/encoding.h"
#include "base/events.h"
#include "base/files.h"
#include "base/fmt_str.h"
#include "base/language.h"
#include "base/log.h"
#include "base/paths.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/web_text.h"

namespace {

constexpr wchar_t kHttpPrefix[] = L"http://";
constexpr size_t kHttpPrefixLength = 7;
constexpr unsigned long kRetryWaitMs = 10000;
constexpr int kThreadStartFailed = 2021;
constexpr size_t kMaxErrorPageBytes = 64 * 1024;

bool HasHttpPrefix(const wchar_t* url) {
    for (size_t i = 0; i < kHttpPrefixLength; ++i) {
        wchar_t c = url[i];
        if (c >= L'A' && c <= L'Z')
            c = wchar_t(c - L'A' + L'a');
        if (c != kHttpPrefix[i])
            return false;
    }
    return true;
}

bool IsControl(wchar_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// A control character would end the request line and let the rest of the address pose as headers.
bool HasControlCharacters(std::wstring_view url) {
    return std::any_of(url.begin(), url.end(), IsControl);
}

// What the status line and the log show of an address: its control characters as '?'.
std::wstring Printable(std::wstring text) {
    std::replace_if(text.begin(), text.end(), IsControl, L'?');
    return text;
}

void CopyBounded(std::wstring_view text, wchar_t* destination, size_t size) {
    if (!destination || size == 0)
        return;
    const size_t count = std::min(text.size(), size - 1);
    std::copy_n(text.data(), count, destination);
    destination[count] = L'\0';
}

bool SameUrl(const std::wstring& a, const std::wstring& b) {
    return a.size() == b.size() &&
           CompareStringOrdinal(a.c_str(), int(a.size()), b.c_str(), int(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

int SplitHttpUrl(const wchar_t* url, wchar_t* host, size_t hostSize, uint32_t& port, wchar_t* path,
                 size_t pathSize) {
    if (!url || !HasHttpPrefix(url))
        return 0;
    std::wstring_view rest(url + kHttpPrefixLength);
    const size_t slash = rest.find(L'/');
    std::wstring_view hostPart = rest.substr(0, slash);
    port = 80;
    const size_t colon = hostPart.find(L':');
    if (colon != std::wstring_view::npos) {
        uint32_t number = 0;
        for (wchar_t c : hostPart.substr(colon + 1)) {
            if (c < L'0' || c > L'9')
                break;
            // Saturates past the largest port, so that a huge number cannot wrap onto a real one.
            number = std::min<uint32_t>(number * 10 + uint32_t(c - L'0'), 0x10000);
        }
        port = number;
        hostPart = hostPart.substr(0, colon);
    }
    CopyBounded(hostPart, host, hostSize);
    CopyBounded(slash == std::wstring_view::npos ? std::wstring_view() : rest.substr(slash), path, pathSize);
    return 1;
}

CDownloadMgr::CDownloadMgr() = default;

CDownloadMgr::~CDownloadMgr() {
    StopIfRunning();
}

void CDownloadMgr::StopIfRunning() {
    // After the application's stop no worker runs (none starts while stopped), so a manager destroyed
    // as the library unloads waits for nothing.
    if (m_thread.IsRunning())
        Stop();
}

bool CDownloadMgr::IsUrlQueued(const std::wstring& url) {
    CMutexLock lock(&m_mutex);
    auto same = [&url](const std::unique_ptr<DownloadTask>& task) { return SameUrl(task->url, url); };
    return std::any_of(m_pending.begin(), m_pending.end(), same) ||
           std::any_of(m_running.begin(), m_running.end(), same);
}

int CDownloadMgr::AddTask(const std::wstring& url, const wchar_t* referer, const std::wstring& destPath,
                          uint32_t kind, int32_t* id, bool reportFailure, bool quiet) {
    CMutexLock lock(&m_mutex);
    if (IsUrlQueued(url))
        return RC_EXIST;
    auto task = std::make_unique<DownloadTask>();
    task->url = url;
    task->referer = referer ? referer : L"";
    task->destPath = destPath;
    task->kind = kind;
    task->reportFailure = reportFailure;
    task->quiet = quiet;
    if (id)
        *id = task->id = ++m_lastId;
    m_pending.push_back(std::move(task));
    if (!StartWorkerLocked()) {
        TS_LOG(kLogError, L"FAILED to create downloading thread.");
        return kThreadStartFailed;
    }
    return 0;
}

bool CDownloadMgr::StartWorkerLocked() {
    // A stopped manager keeps its tasks for ResetStop: no worker may outlive the application's stop.
    if (m_workerRunning || m_pending.empty() || m_stop)
        return true;
    // The last worker has left its loop and takes no lock any more: joining it here is quick.
    m_thread.Join();
    if (!m_thread.Start(WorkerProc, reinterpret_cast<intptr_t>(this)))
        return false;
    m_workerRunning = true;
    return true;
}

void CDownloadMgr::Stop() {
    m_stop = true;
    m_stopEvent.Set();
    // The worker may be inside SendEvent, waiting for this very thread: answer sent messages while
    // waiting for it to end.
    if (HANDLE thread = m_thread.GetHandle()) {
        for (;;) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE)) {
            }
            const DWORD woken = MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_SENDMESSAGE);
            if (woken != WAIT_OBJECT_0 + 1)
                break;
        }
    }
    m_thread.Join();
    CMutexLock lock(&m_mutex);
    m_pending.clear();
    // Tasks the worker left behind would keep their addresses blocked after ResetStop.
    if (!m_workerRunning)
        m_running.clear();
}

void CDownloadMgr::ResetStop() {
    m_stop = false;
    m_stopEvent.Reset();
    CMutexLock lock(&m_mutex);
    if (!StartWorkerLocked())
        TS_LOG(kLogError, L"FAILED to create downloading thread.");
}

void CDownloadMgr::WorkerProc(intptr_t argument) {
    reinterpret_cast<CDownloadMgr*>(argument)->RunWorker();
}

void CDownloadMgr::RunWorker() {
    CSocketCancelScope cancel(&m_stop);
    while (DownloadTask* task = TakeNextTask()) {
        CTextBufA body;
        if (HasHttpPrefix(task->url.c_str()))
            Download(*task, body);
        else
            task->result = RC_HTTP_INVALID_REQUEST;
        if (!m_stop)
            OnTaskDone(*task);
        CMutexLock lock(&m_mutex);
        m_running.remove_if([task](const std::unique_ptr<DownloadTask>& held) { return held.get() == task; });
    }
}

DownloadTask* CDownloadMgr::TakeNextTask() {
    CMutexLock lock(&m_mutex);
    if (m_stop || m_pending.empty()) {
        // Decided under the same lock that saw the queue, so that a task queued from now on starts a
        // new worker.
        m_workerRunning = false;
        return nullptr;
    }
    m_running.splice(m_running.end(), m_pending, m_pending.begin());
    return m_running.back().get();
}

void CDownloadMgr::PostTaskStatus(const DownloadTask& task, const std::wstring& text) {
    if (task.quiet || m_stop)
        return;
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->PostStatusEvent(text.c_str());
}

void CDownloadMgr::PostTaskFailure(const DownloadTask& task, int result) {
    const CErrorInfo info(result);
    const wchar_t* error = info.GetErrorText();
    PostTaskStatus(task, TranslateText(L"Failed to download lyrics with error:") + L"\r\n" +
                             TranslateText(error ? error : L""));
}

void CDownloadMgr::Download(DownloadTask& task, CTextBufA& body) {
    task.result = 0;
    task.httpStatus = 0;
    std::wstring proxyServer;
    int proxyPort = 80;
    const bool useProxy = LoadProxySettings(proxyServer, proxyPort);
    std::string credentials = GetProxyCredentials();
    const CSecretWiper wiper(credentials);

    wchar_t host[256];
    wchar_t path[4096];
    uint32_t port = 80;
    if (HasControlCharacters(task.url) ||
        !SplitHttpUrl(task.url.c_str(), host, std::size(host), port, path, std::size(path))) {
        const std::wstring text = CFmtStr(L"Invalid http url: %s", Printable(task.url).c_str()).GetText();
        PostTaskStatus(task, text);
        TS_LOG(kLogError, L"%s", text.c_str());
        task.result = RC_HTTP_INVALID_REQUEST;
        return;
    }

    CHttpClient client;
    client.SetUserAgent(m_userAgent.c_str());
    client.SetRequest(host, path, task.referer.c_str(), port);
    client.SetProxy(useProxy, WideToMultiByteStr(proxyServer, kEncodingSystem).c_str(), uint32_t(proxyPort),
                    credentials.c_str());

    const int attempts = std::max(1, m_attempts);
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (m_stop)
            return;
        if ((task.result = client.Connect()) != 0) {
            PostTaskFailure(task, task.result);
            continue;
        }
        if (m_stop)
            return;
        if ((task.result = client.SendRequest()) != 0) {
            PostTaskFailure(task, task.result);
            client.Close();
            continue;
        }
        if (m_stop)
            return;
        uint32_t status = 0;
        if ((task.result = client.ReceiveResponse(status, body)) != 0) {
            PostTaskFailure(task, task.result);
            client.Close();
            if (attempt + 1 < attempts) {
                PostTaskStatus(task, TranslateText(L"Wait 10 seconds and retry."));
                if (m_stopEvent.Lock(kRetryWaitMs))
                    return;
            }
            continue;
        }
        task.httpStatus = int32_t(status);
        if (status != 200 && !task.quiet) {
            // The page is the server's: a bounded piece of it is enough to say what went wrong.
            std::wstring page =
                MultiByteToWideStr(body.View().substr(0, kMaxErrorPageBytes), kEncodingSystem);
            HtmlToText(page);
            page = ServerTextForUser(page);
            const std::wstring text = CFmtStr(L"Url: %s\r\nHttp %d error!\r\n%s", Printable(task.url).c_str(),
                                              int(status), page.c_str())
                                          .GetText();
            PostTaskStatus(task, text);
            TS_LOG(kLogError, L"%s", text.c_str());
        }
        client.Close();
        break;
    }
    if (task.result == 0 && task.httpStatus == 200)
        task.result = SaveFile(task, body.View().data(), body.View().size());
}

int CDownloadMgr::SaveFile(DownloadTask& task, const char* bytes, size_t count) {
    auto write = [&](const std::wstring& path, bool createFolders) {
        if (createFolders) {
            std::wstring folder;
            GetFileDirStr(path.c_str(), folder);
            if (folder.empty() || !CreateDirectories(folder.c_str()))
                return false;
        }
        ClearReadOnlyAttribute(path.c_str());
        return WriteBufferToFile(path.c_str(), bytes, count);
    };
    if (write(task.destPath, false) || write(task.destPath, true))
        return 0;
    // An empty download folder would put the file at the root of the current drive.
    if (m_downloadFolder.empty())
        return RC_WRITE_FILE_FAILED;
    std::wstring fallback = m_downloadFolder;
    AddBackslashStr(fallback);
    fallback += GetFileName(task.destPath.c_str());
    task.destPath = fallback;
    return write(fallback, true) ? 0 : RC_WRITE_FILE_FAILED;
}
