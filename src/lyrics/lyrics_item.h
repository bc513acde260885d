#pragma once

// A candidate source of lyrics for a song, and lists of them from which the best one is chosen.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Places inside a song, for lyrics embedded in its tags.
inline constexpr std::wstring_view kSongLocatorPrefix = L"song://";
inline constexpr std::wstring_view kSyltLocatorPrefix = L"song://id3v2/sylt/";
inline constexpr std::wstring_view kUsltLocatorPrefix = L"song://id3v2/uslt/";
inline constexpr std::wstring_view kLyrics3v2Locator = L"song://lyrics3v2";
inline constexpr std::wstring_view kNonstandardLocator = L"song://id3v2/lyrics(nonstandard)";

// A "song://" locator (in any case) rather than a file path.
bool IsSongLocator(std::wstring_view location);

class ID3v2LyricsInfo;
struct ID3v2SyltRecord;
struct ID3v2UsltRecord;

struct LyricsItem {
    // A lyrics file path, a "song://" locator or the address of a server result.
    std::wstring location;
    // Shown for the candidate: the file name, or a description of an embedded place.
    std::wstring fileName;
    std::wstring artist;
    std::wstring title;
    std::wstring album;
    // Where a candidate that is not a local file comes from.
    std::wstring source;
    // 0 to 100; -1 for places offered only as save targets.
    float score = 0.0f;
    // 0 to 5; 0 is unrated.
    float rating = 0.0f;
    int32_t voteCount = 0;
    int32_t downloadCount = 0;
};

// Candidates in the order they were added. Pointers to items stay valid until the list changes.
class CLyricsItemList {
public:
    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    // Null when n is out of range.
    LyricsItem* GetAt(size_t n) { return n < m_items.size() ? &m_items[n] : nullptr; }
    const LyricsItem* GetAt(size_t n) const { return n < m_items.size() ? &m_items[n] : nullptr; }
    // Does nothing when n is out of range.
    void RemoveAt(size_t n);
    void Clear() { m_items.clear(); }

    // The item with that location, case ignored; null when none.
    LyricsItem* FindByLocation(std::wstring_view location);
    // Appends a copy unless an item with the same location (case ignored) is listed; true when added.
    bool AddUnique(const LyricsItem& item);
    // Items without a display name get the file name part of their location.
    void FillNamesFromLocations();
    // Highest score first; items of equal score keep their order.
    void SortByScore();

    // An item scoring exactly 100 at once, else the first with the highest score above 0, else the
    // first item. skipMissingFiles passes over items whose lyrics file does not exist. Null when no item
    // is left to choose.
    const LyricsItem* GetBestItem(bool skipMissingFiles) const;
    // Every location ends with ".txt" (case ignored); true for an empty list.
    bool AllAreTxt() const;
    // The places in a song into which lyrics can be saved, as items scoring -1: ID3v2 SYLT and USLT
    // unless such items are already listed, and Lyrics3v2.
    void AddEmbedTargets();

    // Appends the lyrics of a tag: each SYLT record (95), each USLT record (62), then the "LYRICS" user
    // text (94) when it has a description and a value. skipEmpty passes over SYLT records without
    // entries and USLT texts under 10 characters. Locators end with the record's language.
    void AddId3v2Items(const ID3v2LyricsInfo& info, bool skipEmpty);
    // Adds the candidate for the lyrics of the song's Lyrics3v2 tag (95) unless it is listed.
    void AddLyrics3v2Item();
    // The record that a "song://id3v2/sylt/" (or ".../uslt/") locator names: the first whose language
    // is exactly the rest of the locator. False, with record null, when there is none.
    static bool FindSyltItem(ID3v2LyricsInfo& info, std::wstring_view locator, ID3v2SyltRecord*& record);
    static bool FindUsltItem(ID3v2LyricsInfo& info, std::wstring_view locator, ID3v2UsltRecord*& record);

    std::vector<LyricsItem>::const_iterator begin() const { return m_items.begin(); }
    std::vector<LyricsItem>::const_iterator end() const { return m_items.end(); }

private:
    bool HasLocationPrefix(std::wstring_view prefix) const;

    std::vector<LyricsItem> m_items;
};
