/*
 * Asks the lyrics server for a song and keeps the answers. StartAutoSearch filters out hopeless or
 * too frequent searches and hands the rest to one background thread; Search does the same work on
 * the caller's thread and session. Both store their results through PutResults in a small memory
 * cache and a database, from which GetCachedResults reads and scores them for the playing song.
 * The mutex guards both caches and the last server message, and the stop flag ends the thread's
 * waits.
 */
#include "MPShared/online/online_search.h"

#include "MPShared/host/data_folder.h"
#include "MPShared/host/mp_app.h"
#include "MPShared/host/player.h"
#include "MPShared/online/client_session.h"
#include "base/dates.h"
#include "base/encoding.h"
#include "base/events.h"
#include "base/fmt_str.h"
#include "base/language.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/strings.h"
#include "base/xml.h"
#include "base/xml_writer.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_parser.h"
#include "lyrics/search/title_match.h"

#include <windows.h>

#include <array>

namespace {

constexpr const wchar_t* kResultsRoot = L"SearchResults";
constexpr size_t kMemCacheEntries = 5;
constexpr size_t kTitleChars = 260;
// The gate's limits: a title must weigh more than this, searches lie this many seconds apart, and a
// song searched without result waits this many days (with lyrics shown, the longer time).
constexpr int kMinTitleWeight = 3;
constexpr unsigned kAutoSearchInterval = 2;
// Larger than the interval, so that the first search of a run is never refused as too early.
constexpr unsigned kFirstSearchBackdate = 120;
constexpr int kRetryDaysWithoutLyrics = 10;
constexpr int kRetryDaysWithLyrics = 30;

constexpr std::array<const wchar_t*, 4> kAddressMarks = {L"www.", L".net", L".com", L"http://"};
constexpr std::array<const wchar_t*, 7> kPoorTitles = {L"track",  L"music", L"title", L"cd",
                                                       L"record", L"movie", L"wav"};

void PostStatus(const std::wstring& text) {
    if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
        dispatcher->PostStatusEvent(text.c_str());
}

void PostSearchFailure(int result) {
    const CErrorInfo info(result);
    const wchar_t* error = info.GetErrorText();
    PostStatus(TranslateText(L"Failed to search lyrics with error:") + L" " +
               TranslateText(error ? error : L""));
}

// Messages travel under the same event type as finished searches; the mark in s1 is what lets
// ShowSearchMessage tell them apart.
void PostSearchMessage(const std::wstring& text) {
    CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find();
    if (!dispatcher)
        return;
    auto* event = new IEvent(ET_ONLINE_SEARCH_RESULTS);
    event->s1 = kSearchMessageMark;
    event->s2 = text;
    dispatcher->PostEvent(event);
}

std::wstring ClientId() {
    IMPApp* app = IMPApp::Find();
    return app ? app->GetVersionText() : std::wstring();
}

// Titles and the listed words both pass through this form, so case and the normalised details
// cannot keep them from matching. Long text is cut to 259 characters first.
std::wstring PoorTitleForm(std::wstring_view text) {
    return ToLowerStr(NormalizeTitle(text.substr(0, kTitleChars - 1), true));
}

} // namespace

// An empty list still gives a document with a root element; that is how "searched, nothing found"
// is stored in the memory cache.
std::string WriteResultsXml(const std::vector<TSFileInfo>& results) {
    CXMLWriter writer(true);
    writer.StartElement(kResultsRoot);
    for (const TSFileInfo& info : results)
        info.Write(writer);
    writer.EndElement();
    return std::string(writer.Output().Data(), writer.Output().Length());
}

std::vector<TSFileInfo> ParseResultsXml(std::string_view xml) {
    std::vector<TSFileInfo> results;
    CXmlDoc doc;
    // Unreadable text or a foreign root yields an empty list, which the caller cannot tell from a
    // search without results.
    if (!doc.LoadBuffer(xml.data(), xml.size()) || doc.Root()->name != kResultsRoot)
        return results;
    for (const auto& child : doc.Root()->children) {
        // A result that does not read is kept with what it has, as the server's replies are.
        results.emplace_back().Read(*child);
    }
    return results;
}

void ScoreSearchResults(const std::wstring& artist, const std::wstring& title,
                        const std::vector<TSFileInfo>& results, CLyricsItemList& items) {
    const bool titleLettersOnly = HasSignificantChars(title);
    for (const TSFileInfo& info : results) {
        LyricsItem item;
        item.location = info.link;
        item.fileName = info.fileName;
        item.artist = info.artist;
        item.title = info.title;
        item.album = info.album;
        item.source = info.uploader;
        item.rating = info.rate;
        item.voteCount = info.rateCount;
        item.downloadCount = info.downloads;
        // Without a title there is nothing to match, so the score starts at 2, far below the 60 an
        // automatic download asks for. Worked example: a match of 58 with rating 4.9 from 6 votes
        // gains 1.9 and then 1, giving 60.9, enough for that download; without votes it stays at
        // 58.
        item.score =
            title.empty()
                ? 2.0f
                : float(GetArtistTitleMatchScore(GetLyricsFileType(info.fileName.c_str()), info.title,
                                                 info.artist, title, titleLettersOnly, artist));
        if (GetBrandFlag() == 1 && IsAsciiW(info.fileName))
            item.score += 1.0f;
        // Ratings move a result up or down; many votes for a very good or a poor one count once more.
        if (item.voteCount > 0)
            item.score += item.rating - 3.0f;
        if (item.voteCount > 5) {
            if (item.rating >= 4.8f)
                item.score += 1.0f;
            else if (item.rating <= 3.0f)
                item.score -= 1.0f;
        }
        items.AddUnique(item);
    }
    items.SortByScore();
}

// True means the event was a message and is dealt with, even if there is no application to show
// it; false leaves the event to the caller.
bool ShowSearchMessage(const IEvent& event) {
    if (event.type != ET_ONLINE_SEARCH_RESULTS || event.s1 != kSearchMessageMark)
        return false;
    if (IMPApp* app = IMPApp::Find())
        app->MsgBox(event.s2.c_str(), MB_ICONINFORMATION | MB_OK);
    return true;
}

bool IsTitleLongEnough(std::wstring_view text, int limit) {
    int weight = 0;
    // Wide characters count double, as few of them make a title: "Run" weighs 3 and fails a limit
    // of 3, "Help" weighs 4 and passes, and so do two Chinese characters.
    for (wchar_t c : text)
        weight += uint32_t(c) < 255 ? 1 : 2;
    return weight > limit;
}

bool IsPoorTitle(std::wstring_view title) {
    const std::wstring text(title);
    // An address mark anywhere in the title is enough, while the words below must equal the whole
    // normalised title, in English or in the user's language.
    for (const wchar_t* mark : kAddressMarks)
        if (StrStrNoCaseW(text.c_str(), mark))
            return true;
    const std::wstring normal = PoorTitleForm(title);
    if (normal.empty())
        return true;
    for (const wchar_t* word : kPoorTitles)
        if (normal == word || normal == PoorTitleForm(TranslateText(word)))
            return true;
    return false;
}

// Memory cache.

void CLyrSearchResultCacheMemDB::Close() {
    m_entries.clear();
}

bool CLyrSearchResultCacheMemDB::Get(const std::wstring& songKey, const std::wstring& artist,
                                     const std::wstring& title, CLyricsItemList* items, int* day) {
    for (const Entry& entry : m_entries) {
        if (entry.songKey != songKey)
            continue;
        // Entries carry no date and live only as long as the program, so they count as found
        // today. StartAutoSearch then sees a distance of 0 and does not search again.
        if (day)
            *day = GetTodayDayNumber();
        // The stored XML is scored anew on each look-up, with the artist and title given now; a
        // null items asks only whether the key is known.
        if (items)
            ScoreSearchResults(artist, title, ParseResultsXml(entry.xml), *items);
        return true;
    }
    return false;
}

bool CLyrSearchResultCacheMemDB::Put(const std::wstring& songKey, const std::vector<TSFileInfo>& results) {
    std::string xml = WriteResultsXml(results);
    // The oldest goes first, even when the key is already listed.
    if (m_entries.size() >= kMemCacheEntries)
        m_entries.erase(m_entries.begin());
    // If the entry just dropped was this key's own, the loop finds nothing and the key is added at
    // the end. Otherwise it is rewritten in place: with A to E listed, storing C drops A and
    // leaves four.
    for (Entry& entry : m_entries) {
        if (entry.songKey == songKey) {
            entry.xml = std::move(xml);
            return true;
        }
    }
    m_entries.push_back({songKey, std::move(xml)});
    return true;
}

// Online search.

struct COnlineSearch::SearchRequest {
    std::wstring title;
    std::wstring artist;
    std::wstring songKey;
    std::wstring clientId;
    // Not owned. It stays valid because the destructor and CloseCaches both join the thread.
    COnlineSearch* owner;
};

COnlineSearch::COnlineSearch() = default;

// The thread works on this object: it ends first. It holds the library, so the last release of the
// library is on that thread itself, which Join does not wait for.
COnlineSearch::~COnlineSearch() {
    m_stop = true;
    m_thread.Join();
}

// True only if a search thread was really started; a refusal by any check below gives false.
bool COnlineSearch::StartAutoSearch(const std::wstring& artist, const std::wstring& title) {
    // Without a server nothing is asked, and the user is not told on every song.
    if (!IsLyricsServerConfigured())
        return false;
    if (!IsTitleLongEnough(title, kMinTitleWeight) || IsPoorTitle(title))
        return false;

    int day = 0;
    if (GetCachedResults(nullptr, &day)) {
        CTSData* document = ProgramWide<CTSData>::Find();
        // Example: an entry 12 days old blocks a new search while lyrics are shown (12 is under
        // 30), but not for a song without lyrics (12 is over 10).
        const int limit = document && document->HasLyrics() ? kRetryDaysWithLyrics : kRetryDaysWithoutLyrics;
        const int distance = GetTodayDayNumber() - day;
        if (distance < limit) {
            wchar_t text[512];
            FormatStr(text, std::size(text),
                      TranslateText(L"Searched lyrics %d days ago, no results returned.").c_str(), distance);
            PostStatus(std::wstring(text) + L" " + TranslateText(L"Auto search canceled."));
            return false;
        }
    }

    const unsigned now = GetTickSeconds();
    if (!m_lastAutoSearch)
        m_lastAutoSearch = now - kFirstSearchBackdate;
    // The unsigned difference stays right when the counter wraps, or when the backdated start lies
    // before zero: the first time it is 120.
    if (now - *m_lastAutoSearch < kAutoSearchInterval)
        return false;
    // Set before the thread is started, so an attempt refused because a search is running also
    // restarts the interval.
    m_lastAutoSearch = now;
    CPlayer* player = ProgramWide<CPlayer>::Find();
    PostStatus(TranslateText(L"Searching lyrics:") + L" " +
               (player ? player->GetDisplayTitle() : std::wstring()));
    return StartSearchThread(artist, title);
}

bool COnlineSearch::GetCachedResults(CLyricsItemList* items, int* day) {
    const std::wstring key = GetPlayingSongKey();
    CPlayer* player = ProgramWide<CPlayer>::Find();
    if (key.empty() || !player)
        return false;
    const std::wstring artist = player->GetArtist();
    const std::wstring title = player->GetTitle();
    CMutexLock lock(&m_mutex);
    // Memory is asked first; the database is opened only when it is first needed, and if it cannot
    // be opened the song counts as not cached.
    if (m_memDb.Get(key, artist, title, items, day))
        return true;
    if (!m_db.IsOpen() && !m_db.Open())
        return false;
    return m_db.Get(key, artist, title, items, day);
}

int COnlineSearch::PutResults(const std::wstring& songKey, const std::vector<TSFileInfo>& results) {
    // Without a key the results could never be looked up again.
    if (songKey.empty())
        return RC_NOT_FOUND;
    CMutexLock lock(&m_mutex);
    // Success is reported even if the database fails, as the memory copy serves for this run.
    // Empty lists are stored on purpose: they start the waiting period in StartAutoSearch.
    m_memDb.Put(songKey, results);
    if (m_db.IsOpen() || m_db.Open())
        m_db.Put(songKey, results);
    return RC_SUCCEED;
}

// page is both the page asked for and, on return, the one the server delivered. Both page values
// stay untouched when no connection is made.
int COnlineSearch::Search(CTSClientSession& session, const wchar_t* artist, const wchar_t* title,
                          CLyricsItemList& items, std::wstring& /*message*/, int& page, int& pageCount) {
    session.Init(ClientId().c_str());
    if (!IsLyricsServerConfigured()) {
        PostSearchMessage(TranslateText(L"No lyrics server is configured."));
        return RC_CONNECT_FAILED;
    }
    if (int rc = session.Connect())
        return rc;
    TSMsgRetSearch reply;
    const int rc = session.Search(artist, title, true, page, reply);
    session.CloseSocket();
    if (!reply.message.empty())
        PostServerMessage(reply.message);
    page = reply.currentPage;
    pageCount = reply.pageCount;
    // Unlike RunSearch, this stores nothing when there are no results, so an unsuccessful manual
    // search neither replaces cached results nor delays the automatic one.
    if (reply.results.empty())
        return rc;
    // Filed under the song playing now; later look-ups score this page against that song's artist
    // and title.
    PutResults(GetPlayingSongKey(), reply.results);
    ScoreSearchResults(artist ? artist : L"", title ? title : L"", reply.results, items);
    return RC_SUCCEED;
}

bool COnlineSearch::StartSearchThread(const std::wstring& artist, const std::wstring& title) {
    // Taken before the thread exists, so that a second call cannot start another.
    bool idle = false;
    if (!m_busy.compare_exchange_strong(idle, true))
        return false;
    // The earlier thread clears m_busy just before it ends, so it may still be finishing. Only
    // after the join can m_stop be cleared without that thread missing a stop request.
    m_thread.Join();
    m_stop = false;
    // The whole key: the answer is looked up by it, and a stream's or a cue sheet's key may be long.
    auto* request = new SearchRequest{title, artist, GetPlayingSongKey(), ClientId(), this};
    // From a successful start on, the request belongs to the thread. After a failed one it is
    // freed here, and m_busy is released so that later searches are not blocked.
    if (!m_thread.Start(SearchThreadProc, intptr_t(request))) {
        delete request;
        m_busy = false;
        return false;
    }
    return true;
}

void COnlineSearch::SearchThreadProc(intptr_t argument) {
    std::unique_ptr<SearchRequest> request(reinterpret_cast<SearchRequest*>(argument));
    COnlineSearch& self = *request->owner;
    self.RunSearch(*request);
    request.reset();
    // The last access to the object: once this is false, another call may begin a new search.
    self.m_busy = false;
}

void COnlineSearch::RunSearch(const SearchRequest& request) {
    // Every socket wait of this thread ends as soon as CloseCaches asks.
    CSocketCancelScope cancel(&m_stop);
    CTSClientSession session;
    session.Init(request.clientId.c_str());
    int rc = session.Connect();
    if (rc == RC_CONNECT_FAILED)
        return; // no server configured: nothing to tell
    if (rc != 0) {
        if (!m_stop)
            PostSearchFailure(rc);
        return;
    }
    TSMsgRetSearch reply;
    rc = session.Search(request.artist.c_str(), request.title.c_str(), true, 0, reply);
    session.CloseSocket();
    // An answer that arrives after the stop request is dropped without touching the caches or
    // posting events.
    if (m_stop)
        return;
    if (!reply.message.empty())
        PostServerMessage(reply.message);
    // "Not found" is an answer and is cached as an empty list. Other failures without results are
    // only reported, so they start no waiting period and the song can be tried again soon.
    if (!reply.results.empty() || rc == RC_NOT_FOUND) {
        PutResults(request.songKey, rc == RC_NOT_FOUND ? std::vector<TSFileInfo>() : reply.results);
        if (CEventsDispatcher* dispatcher = ProgramWide<CEventsDispatcher>::Find())
            dispatcher->PostNewEvent(ET_ONLINE_SEARCH_RESULTS);
        return;
    }
    PostSearchFailure(rc);
}

void COnlineSearch::PostServerMessage(const std::wstring& text) {
    const std::wstring message = ServerTextForUser(text);
    {
        CMutexLock lock(&m_mutex);
        // Only a direct repeat is suppressed: A, A, B, A shows A, B, A. The lock is needed because
        // the worker and a caller of Search may both get here.
        if (message == m_lastServerMessage)
            return;
        m_lastServerMessage = message;
    }
    PostSearchMessage(message);
}

void COnlineSearch::CloseCaches() {
    m_stop = true;
    m_thread.Join();
    // Taken only after the join, because the worker needs this mutex in PutResults; holding it
    // while waiting would block both for good.
    CMutexLock lock(&m_mutex);
    m_db.Close();
    m_memDb.Close();
}
