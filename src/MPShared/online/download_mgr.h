#pragma once

// Fetches files over HTTP on one worker thread: a queue of tasks run one after the other with retries.
// Each file is written, then the virtual completion runs on the worker. CLyricsDownloadMgr is the
// lyrics-aware kind.

#include "base/thread.h"
#include "base/text_buf.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>

enum DownloadKind : uint32_t {
    DK_AUTO_VERSION_CHECK = 1,
    DK_LYRICS_FILE = 2,
    DK_MANUAL_VERSION_CHECK = 3,
};

struct DownloadTask {
    // May be replaced by the fallback path when writing fails.
    std::wstring destPath;
    // Only "http://" addresses are fetched.
    std::wstring url;
    std::wstring referer;
    int32_t id = 0;
    // 0, or the result code of the last attempt.
    int32_t result = 0;
    // The last response's status; 0 when none came.
    int32_t httpStatus = 0;
    // A failed lyrics download is reported with event 18.
    bool reportFailure = false;
    // No status texts.
    bool quiet = false;
    uint32_t kind = DK_LYRICS_FILE;
};

// Event 18, sent (not posted) from the worker, so that the task outlives its handling.
class CEventDownloadEnd;

class CDownloadMgr {
public:
    CDownloadMgr();
    virtual ~CDownloadMgr();
    CDownloadMgr(const CDownloadMgr&) = delete;
    CDownloadMgr& operator=(const CDownloadMgr&) = delete;

    // 0; 12 when the URL is pending or running (case ignored); 2021 when the worker cannot start.
    int AddTask(const std::wstring& url, const wchar_t* referer, const std::wstring& destPath, uint32_t kind,
                int32_t* id, bool reportFailure, bool quiet);
    bool IsUrlQueued(const std::wstring& url);
    // At shutdown: ends the worker at once (a stalled connection or a retry wait included), joins it and
    // drops every task. While it waits it answers messages sent to the calling thread, so that a worker
    // sending an event to this thread's windows is not left waiting.
    void Stop();
    // Makes a stopped manager usable again; tasks queued meanwhile (no worker starts while stopped) then
    // start.
    void ResetStop();
    void SetDownloadFolder(const std::wstring& folder) { m_downloadFolder = folder; }
    const std::wstring& GetDownloadFolder() const { return m_downloadFolder; }
    void SetUserAgent(const std::wstring& userAgent) { m_userAgent = userAgent; }

protected:
    // On the worker, after the file was written (or not). The file arrived when result is 0 and the
    // status 200.
    virtual void OnTaskDone(DownloadTask& task) { (void)task; }
    // Writes the bytes to the task's path, else into the download folder under the file's own name
    // (the task's path then says where). 0, or 37 when neither could be written.
    virtual int SaveFile(DownloadTask& task, const char* bytes, size_t count);
    // For destructors: Stop, but only while a worker thread still exists.
    void StopIfRunning();
    // Set from Stop until ResetStop.
    bool IsStopping() const { return m_stop.load(); }

private:
    static void WorkerProc(intptr_t argument);
    void RunWorker();
    // The next pending task, moved to the running list; null when the worker is to end.
    DownloadTask* TakeNextTask();
    void Download(DownloadTask& task, CTextBufA& body);
    // With the mutex held: a worker for the pending tasks, unless one runs. False when none could start.
    bool StartWorkerLocked();
    void PostTaskStatus(const DownloadTask& task, const std::wstring& text);
    void PostTaskFailure(const DownloadTask& task, int result);

    CThread m_thread;
    Mutex m_mutex;
    std::list<std::unique_ptr<DownloadTask>> m_pending;
    std::list<std::unique_ptr<DownloadTask>> m_running;
    int32_t m_lastId = 0;
    // Under the mutex: a worker has been started and has not yet left its loop.
    bool m_workerRunning = false;
    int m_attempts = 2;
    Event m_stopEvent{true, false};
    std::atomic<bool> m_stop{false};
    std::wstring m_downloadFolder;
    std::wstring m_userAgent = L"Mozilla/4.0 (compatible; MSIE 5.00; Windows 98)";
};

// 1 with host, port and path filled in; 0 when the URL does not begin with "http://" (case ignored).
int SplitHttpUrl(const wchar_t* url, wchar_t* host, size_t hostSize, uint32_t& port, wchar_t* path,
                 size_t pathSize);
