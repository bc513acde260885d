#pragma once

// The download manager of lyrics files: where a file goes and how it is named, what happens when it
// has arrived (association, optional embedding, rating record, a fresh look-up), and what to do with a
// song's cached search results.

#include "MPShared/online/download_mgr.h"
#include "base/events.h"

#include <map>
#include <string>
#include <string_view>

class CEventDownloadEnd : public IEvent {
public:
    CEventDownloadEnd(bool success, DownloadTask* task)
        : IEvent(ET_DOWNLOAD_END), success(success ? 1 : 0), task(task) {}
    // 1 the file arrived, 0 a failed lyrics download.
    uint32_t success;
    // Valid while the event is handled.
    DownloadTask* task;
};

// The server's name of a lyrics file as one safe file name: no folder, no reserved device name, no
// character Windows refuses in names, at most 255 characters, and one of the extensions .lrc, .txt,
// .srt or .snc (any other becomes .lrc). Empty when nothing usable is left.
std::wstring MakeSafeLyricsFileName(std::wstring_view serverName);

class CLyricsDownloadMgr : public CDownloadMgr {
public:
    CLyricsDownloadMgr() = default;
    // Ends a worker that still runs (none does after the application stopped): it calls this class.
    ~CLyricsDownloadMgr() override;

    // At start-up: the proxy on the first start, the download folder, the automatic-download switch.
    int LoadSettings();
    // For the song of songKey (not necessarily the one playing by the time the file arrives): its folder
    // and file name are those the player gave for it when it is playing now, else the file its key names.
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
    void SendDownloadEnd(bool success, DownloadTask& task);

    bool m_autoDownload = true;
    std::map<int32_t, std::wstring> m_taskSongs;
    Mutex m_mapMutex;
};
