#pragma once

// The server's result pages that the search dialog has fetched, kept by page number. No windows.

#include "lyrics/lyrics_item.h"

#include <map>
#include <string_view>

// Online rows are only ever downloaded, and only over http: an address of another kind (a local or
// network path, another scheme) from the server is not listed.
bool IsDownloadableLink(std::wstring_view location);

class CSearchPages {
public:
    // The most pages a search may have; a larger count from the server is cut to it.
    static constexpr int kMaxPages = 1000;

    void Reset();
    // The answer to a request for page requested: the server's page index is only believed when it is
    // that page, its page count is kept within 1 and kMaxPages. With more than one page the results
    // are kept under their number. The results lose every row that is not downloadable.
    void Accept(int requested, int serverPage, int serverPageCount, CLyricsItemList& results);
    // Null when the page was not fetched.
    const CLyricsItemList* Find(int page) const;

    int GetPage() const { return m_page; }
    void SetPage(int page) { m_page = page; }
    int GetPageCount() const { return m_pageCount; }
    bool HasNext() const { return m_page < m_pageCount - 1; }
    bool HasPrev() const { return m_page > 0; }

private:
    int m_page = 0;
    int m_pageCount = 1;
    std::map<int, CLyricsItemList> m_pages;
};
