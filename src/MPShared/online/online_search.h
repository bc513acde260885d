#pragma once

// Asks the lyrics server for a song's lyrics and remembers the answers, in memory for the last five
// songs and on disk, so that the same song is not asked for again. The automatic search runs on a
// worker thread of its own, one at a time; the manual search runs on the caller's session.

#include "MPShared/online/search_cache_db.h"
#include "MPShared/online/server_messages.h"
#include "base/thread.h"
#include "lyrics/lyrics_item.h"

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CTSClientSession;
class IEvent;

// The search results as text: "SearchResults" with one "fileinfo" child per result, in order.
std::string WriteResultsXml(const std::vector<TSFileInfo>& results);
// Another root, or a text that is not XML, gives an empty list.
std::vector<TSFileInfo> ParseResultsXml(std::string_view xml);

// Scored candidates, best first (equal scores keep their order), one per link.
void ScoreSearchResults(const std::wstring& artist, const std::wstring& title,
                        const std::vector<TSFileInfo>& results, CLyricsItemList& items);
// Texts for the user from a search reach the user-interface thread as event 17 with s1 kSearchMessageMark
// and the text in s2, so that no worker waits for a message box. Other events 17 announce new results.
inline constexpr wchar_t kSearchMessageMark[] = L"message";
// On the user-interface thread: true when the event carries such a text, which is then shown in a
// message box over the main window.
bool ShowSearchMessage(const IEvent& event);

// Characters below code 255 weigh 1, all others 2; true when the weight exceeds limit.
bool IsTitleLongEnough(std::wstring_view text, int limit);
// A web address, or a title that says nothing ("track", "music", ...).
bool IsPoorTitle(std::wstring_view title);

// The last five songs' results; a record counts as written today.
class CLyrSearchResultCacheMemDB : public ILyrSearchResultCacheDB {
public:
    bool Open() override { return true; }
    void Close() override;
    bool IsOpen() override { return true; }
    bool Get(const std::wstring& songKey, const std::wstring& artist, const std::wstring& title,
             CLyricsItemList* items, int* day) override;
    bool Put(const std::wstring& songKey, const std::vector<TSFileInfo>& results) override;
    size_t GetCount() const { return m_entries.size(); }

private:
    struct Entry {
        std::wstring songKey;
        std::string xml;
    };
    std::vector<Entry> m_entries;
};

class COnlineSearch {
public:
    COnlineSearch();
    virtual ~COnlineSearch();
    COnlineSearch(const COnlineSearch&) = delete;
    COnlineSearch& operator=(const COnlineSearch&) = delete;

    // The gate, then a search thread; true when one was started. User-interface thread only.
    bool StartAutoSearch(const std::wstring& artist, const std::wstring& title);
    // The playing song's record; the items are scored for the playing song's artist and title.
    bool GetCachedResults(CLyricsItemList* items, int* day);
    // 0, or 13 for an empty key.
    int PutResults(const std::wstring& songKey, const std::vector<TSFileInfo>& results);
    // One page on the caller's session; a result code. A server message is shown in a message box; 16
    // with "No lyrics server is configured." shown when none is.
    int Search(CTSClientSession& session, const wchar_t* artist, const wchar_t* title, CLyricsItemList& items,
               std::wstring& message, int& page, int& pageCount);
    // False while a search thread runs.
    bool StartSearchThread(const std::wstring& artist, const std::wstring& title);
    bool IsBusy() const { return m_busy.load(); }
    // At shutdown: ends a running search thread at once (a stalled exchange included) and joins it,
    // then closes the database and empties the memory cache.
    void CloseCaches();

private:
    struct SearchRequest;
    static void SearchThreadProc(intptr_t argument);
    void RunSearch(const SearchRequest& request);
    // A server's text once: the same text again is not shown.
    void PostServerMessage(const std::wstring& message);

    Mutex m_mutex;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_stop{false};
    CThread m_thread;
    CLyrSearchResultCacheDB m_db;
    CLyrSearchResultCacheMemDB m_memDb;
    // The gate's time of the last automatic search; user-interface thread only.
    std::optional<unsigned> m_lastAutoSearch;
    std::wstring m_lastServerMessage;
};
