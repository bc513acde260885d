/*
 * Keeps the answers of a server search so that a page already fetched can be shown again without
 * another request. Accept cuts an answer down to plain http links before storing it, and stored
 * pages last until Reset.
 */
#include "MPShared/dialogs/search_pages.h"

#include <algorithm>
#include <cwctype>

bool IsDownloadableLink(std::wstring_view location) {
    constexpr std::wstring_view kScheme = L"http://";
    // The bare scheme with nothing after it is refused too.
    if (location.size() <= kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::towlower(location[i]) != kScheme[i])
            return false;
    return true;
}

void CSearchPages::Reset() {
    m_page = 0;
    m_pageCount = 1;
    m_pages.clear();
}

void CSearchPages::Accept(int requested, int serverPage, int serverPageCount, CLyricsItemList& results) {
    // The page asked for is the page these results are kept as, whatever number the server gives.
    (void)serverPage;
    m_page = std::clamp(requested, 0, kMaxPages - 1);
    // Never less than the page just received: page 4, counted from 0, with a server count of 2
    // gives 5.
    m_pageCount = std::max(std::clamp(serverPageCount, 1, kMaxPages), m_page + 1);
    // Runs backwards, since a removal shifts the rows after it.
    for (size_t n = results.GetCount(); n-- > 0;)
        if (!IsDownloadableLink(results.GetAt(n)->location))
            results.RemoveAt(n);
    if (m_pageCount > 1)
        m_pages[m_page] = results;
}

const CLyricsItemList* CSearchPages::Find(int page) const {
    auto found = m_pages.find(page);
    return found == m_pages.end() ? nullptr : &found->second;
}
