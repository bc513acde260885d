#include "lyrics/lyrics_item.h"

#include "base/files.h"
#include "base/paths.h"
#include "base/strings.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    return text.size() >= prefix.size() && EndsWithNoCase(text.substr(0, prefix.size()), prefix);
}

bool SameLocation(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && EndsWithNoCase(a, b);
}

bool IsMissingFile(const std::wstring& location) {
    return !location.empty() && !IsSongLocator(location) && !FileExists(location.c_str());
}

} // namespace

bool IsSongLocator(std::wstring_view location) {
    return StartsWithNoCase(location, kSongLocatorPrefix);
}

void CLyricsItemList::RemoveAt(size_t n) {
    if (n < m_items.size())
        m_items.erase(m_items.begin() + ptrdiff_t(n));
}

LyricsItem* CLyricsItemList::FindByLocation(std::wstring_view location) {
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [&](const LyricsItem& item) { return SameLocation(item.location, location); });
    return found == m_items.end() ? nullptr : &*found;
}

bool CLyricsItemList::AddUnique(const LyricsItem& item) {
    if (FindByLocation(item.location))
        return false;
    m_items.push_back(item);
    return true;
}

void CLyricsItemList::FillNamesFromLocations() {
    for (LyricsItem& item : m_items)
        if (item.fileName.empty())
            item.fileName = GetFileName(item.location.c_str());
}

const LyricsItem* CLyricsItemList::GetBestItem(bool skipMissingFiles) const {
    const LyricsItem* first = nullptr;
    const LyricsItem* best = nullptr;
    for (const LyricsItem& item : m_items) {
        if (skipMissingFiles && IsMissingFile(item.location))
            continue;
        if (item.score == 100.0f)
            return &item;
        if (!first)
            first = &item;
        if (item.score > 0.0f && (!best || item.score > best->score))
            best = &item;
    }
    return best ? best : first;
}

bool CLyricsItemList::AllAreTxt() const {
    return std::all_of(m_items.begin(), m_items.end(),
                       [](const LyricsItem& item) { return EndsWithNoCase(item.location, L".txt"); });
}

bool CLyricsItemList::HasLocationPrefix(std::wstring_view prefix) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const LyricsItem& item) { return StartsWithNoCase(item.location, prefix); });
}

void CLyricsItemList::AddEmbedTargets() {
    auto addTarget = [this](std::wstring_view location, const wchar_t* name) {
        LyricsItem item;
        item.location = location;
        item.fileName = name;
        item.score = -1.0f;
        AddUnique(item);
    };
    if (!HasLocationPrefix(kSyltLocatorPrefix))
        addTarget(kSyltLocatorPrefix, L"ID3v2 synchronized Lyrics (Support Windows Media player)");
    addTarget(kLyrics3v2Locator, L"Lyrics3v2 lyrics (Few players support this format)");
    if (!HasLocationPrefix(kUsltLocatorPrefix))
        addTarget(kUsltLocatorPrefix, L"ID3v2 unsynchronized Lyrics (Support iTunes, WMP)");
}
