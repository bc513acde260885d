/*
 * Keeps a list of places where a song's lyrics are or could be stored, each with a display name
 * and a score, and picks the best one. A location is a file path or a song locator, and the
 * locators of ID3v2 lyrics frames end in the frame's language. AddId3v2Items builds such locators
 * from the records, and FindSyltItem and FindUsltItem take one apart to get back to its record.
 * AddEmbedTargets belongs after the functions that add lyrics found, because it fills in the kinds
 * still absent.
 */
#include "lyrics/lyrics_item.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/language.h"
#include "base/paths.h"
#include "base/program_wide.h"
#include "base/strings.h"
#include "lyrics/tags/id3v2/lyrics_info.h"

#include <algorithm>

namespace {

bool StartsWithNoCase(std::wstring_view text, std::wstring_view prefix) {
    // The text is first cut to the prefix's length; for two strings of equal length, "ends with"
    // means "equals". The size test comes first so that a shorter text cannot match.
    return text.size() >= prefix.size() && EndsWithNoCase(text.substr(0, prefix.size()), prefix);
}

bool SameLocation(std::wstring_view a, std::wstring_view b) {
    return a.size() == b.size() && EndsWithNoCase(a, b);
}

bool IsMissingFile(const std::wstring& location) {
    // An empty location and a place inside the song name no file of their own, so neither counts
    // as missing.
    return !location.empty() && !IsSongLocator(location) && !FileExists(location.c_str());
}

LyricsItem MakeItem(std::wstring_view location, std::wstring name, float score) {
    LyricsItem item;
    item.location = location;
    item.fileName = std::move(name);
    item.score = score;
    return item;
}

// All of these stay below 100, the score that GetBestItem returns at once. Synchronized frames and
// Lyrics3v2 tie at 95, so the one added first wins between them.
constexpr float kSyltItemScore = 95.0f;
constexpr float kUsltItemScore = 62.0f;
constexpr float kNonstandardItemScore = 94.0f;
constexpr float kLyrics3v2ItemScore = 95.0f;
constexpr size_t kMinUsltCharacters = 10;

// The language bytes as the end of a locator. Taggers that know no language write zero bytes; the text
// ends there, so that a locator never holds a zero.
std::wstring LanguageText(const std::string& language) {
    // c_str() makes the view stop at the first zero byte. A language of zero bytes therefore gives
    // an empty text, and the locator is then the bare prefix.
    return MultiByteToWideStr(std::string_view(language.c_str()), kEncodingSystem);
}

template <class Record>
bool FindRecordByLocator(std::vector<Record>& records, std::wstring_view prefix, std::wstring_view locator,
                         Record*& record) {
    record = nullptr;
    if (!StartsWithNoCase(locator, prefix))
        return false;
    locator.remove_prefix(prefix.size());
    // The prefix matches in any case but the language must match exactly. Among records with the
    // same language the first is taken. The result points into the vector, so it is valid until
    // the vector changes.
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const Record& r) { return LanguageText(r.language) == locator; });
    if (found != records.end())
        record = &*found;
    return record != nullptr;
}

} // namespace

bool IsSongLocator(std::wstring_view location) {
    return StartsWithNoCase(location, kSongLocatorPrefix);
}

void CLyricsItemList::RemoveAt(size_t n) {
    if (n < m_items.size())
        m_items.erase(m_items.begin() + ptrdiff_t(n));
}

// The pointer returned goes stale as soon as items are added, removed or sorted.
LyricsItem* CLyricsItemList::FindByLocation(std::wstring_view location) {
    auto found = std::find_if(m_items.begin(), m_items.end(),
                              [&](const LyricsItem& item) { return SameLocation(item.location, location); });
    return found == m_items.end() ? nullptr : &*found;
}

// On a duplicate location the item already present stays as it is, even when the new one has a
// higher score.
bool CLyricsItemList::AddUnique(const LyricsItem& item) {
    if (FindByLocation(item.location))
        return false;
    m_items.push_back(item);
    return true;
}

void CLyricsItemList::SortByScore() {
    // The sort is stable, so items with equal scores keep the order in which they were added.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const LyricsItem& a, const LyricsItem& b) { return a.score > b.score; });
}

void CLyricsItemList::FillNamesFromLocations() {
    for (LyricsItem& item : m_items)
        if (item.fileName.empty())
            item.fileName = GetFileName(item.location.c_str());
}

// Needs no sorted list. Scores of -1, 62, 95 and 95 give the first 95, since a later item must be
// strictly better. When no score is above zero, the first item not skipped is returned, and null
// when there is none.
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
    // True for an empty list as well, so a caller that needs at least one item must check for that
    // itself.
    return std::all_of(m_items.begin(), m_items.end(),
                       [](const LyricsItem& item) { return EndsWithNoCase(item.location, L".txt"); });
}

bool CLyricsItemList::HasLocationPrefix(std::wstring_view prefix) const {
    return std::any_of(m_items.begin(), m_items.end(),
                       [&](const LyricsItem& item) { return StartsWithNoCase(item.location, prefix); });
}

void CLyricsItemList::AddEmbedTargets() {
    auto addTarget = [this](std::wstring_view location, const wchar_t* name) {
        // The score of -1 keeps a mere target behind every item with a positive score in
        // GetBestItem.
        AddUnique(MakeItem(location, TranslateText(name), -1.0f));
    };
    // AddUnique alone would not do here: an existing locator ending in a language differs from the
    // bare prefix, and the kind would be listed twice. The Lyrics3v2 locator is fixed, so there
    // AddUnique is enough.
    if (!HasLocationPrefix(kSyltLocatorPrefix))
        addTarget(kSyltLocatorPrefix, L"ID3v2 synchronized Lyrics (Support Windows Media player)");
    addTarget(kLyrics3v2Locator, L"Lyrics3v2 lyrics (Few players support this format)");
    if (!HasLocationPrefix(kUsltLocatorPrefix))
        addTarget(kUsltLocatorPrefix, L"ID3v2 unsynchronized Lyrics (Support iTunes, WMP)");
}

void CLyricsItemList::AddId3v2Items(const ID3v2LyricsInfo& info, bool skipEmpty) {
    auto add = [this](const std::wstring& location, std::wstring name, float score) {
        m_items.push_back(MakeItem(location, std::move(name), score));
    };
    for (const ID3v2SyltRecord& record : info.sylt) {
        if (skipEmpty && record.entries.empty())
            continue;
        std::wstring language = LanguageText(record.language);
        add(std::wstring(kSyltLocatorPrefix) + language,
            TranslateText(L"ID3v2 synchronized Lyrics (Support Windows Media player)") + L", " + language,
            kSyltItemScore);
    }
    for (const ID3v2UsltRecord& record : info.uslt) {
        // Counts bytes for Latin text and wide units otherwise. With skipEmpty, a text of 9 is
        // passed over as practically empty and one of 10 is listed.
        size_t length =
            record.encoding == kId3TextLatin ? record.text.narrow.size() : record.text.wide.size();
        if (skipEmpty && length < kMinUsltCharacters)
            continue;
        std::wstring language = LanguageText(record.language);
        add(std::wstring(kUsltLocatorPrefix) + language,
            TranslateText(L"ID3v2 unsynchronized Lyrics (Support iTunes, WMP)") + L", " + language,
            kUsltItemScore);
    }
    const ID3v2UserTextPair& lyrics = info.nonStandard;
    // Both description and value must hold text, whatever skipEmpty says.
    if (!lyrics.description.IsEmpty(lyrics.encoding) && !lyrics.value.IsEmpty(lyrics.encoding))
        add(std::wstring(kNonstandardLocator), TranslateText(L"Embedded ID3v2 lyrics (Nonstandard)"),
            kNonstandardItemScore);
}

// Call this before AddEmbedTargets; otherwise the target's entry with score -1 is already there
// and AddUnique drops this one.
void CLyricsItemList::AddLyrics3v2Item() {
    AddUnique(MakeItem(kLyrics3v2Locator,
                       TranslateText(L"Lyrics3v2 lyrics (Few players support this format)"),
                       kLyrics3v2ItemScore));
}

bool CLyricsItemList::FindSyltItem(ID3v2LyricsInfo& info, std::wstring_view locator,
                                   ID3v2SyltRecord*& record) {
    return FindRecordByLocator(info.sylt, kSyltLocatorPrefix, locator, record);
}

bool CLyricsItemList::FindUsltItem(ID3v2LyricsInfo& info, std::wstring_view locator,
                                   ID3v2UsltRecord*& record) {
    return FindRecordByLocator(info.uslt, kUsltLocatorPrefix, locator, record);
}
