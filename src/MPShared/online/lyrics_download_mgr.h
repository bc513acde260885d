#pragma once

// The download manager of lyrics files: where a file goes and how it is named, what happens when it
// has arrived (association, optional embedding, rating record, a fresh look-up), and what to do with a
// song's cached search results.

#include "MPShared/online/download_mgr.h"
#include "base/events.h"

#include <map>
#include <string>

class CEventDownloadEnd : public IEvent {
public:
    CEventDownloadEnd(bool success, DownloadTask* task)
        : IEvent(ET_DOWNLOAD_END), success(success ? 1 : 0), task(task) {}
    // 1 the file arrived, 0 a failed lyrics download.
    uint32_t success;
    // Valid while the event is handled.
    DownloadTask* task;
};

class CLyricsDownloadMgr : public CDownloadMgr {
public:
    // At start-up: the proxy on the first start, the download folder, the automatic-download switch.
    int LoadSettings();
    // For the song of songKey (not necessarily the one playing by the time the file arrives).
    int StartLyricsDownload(const std::wstring& songKey, const std::wstring& url,
                            const std::wstring& serverFileName);
    // 1 when the playing song's cached results were acted on, 0 when there were none.
    int ProcessSearchResults(bool userVisible);
    // On a song change without lyrics.
    void AutoDownload();
    void SetAutoDownload(bool on) { m_autoDownload = on; }
    bool IsAutoDownload() const { return m_autoDownload; }

protected:
    void OnTaskDone(DownloadTask& task) override;

private:
    bool m_autoDownload = true;
    std::map<int32_t, std::wstring> m_taskSongs;
    Mutex m_mapMutex;
};
