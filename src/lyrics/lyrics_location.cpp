/*
 * Classifies a lyrics location by its prefix and cuts the language out of SYLT and USLT locators,
 * keeping no state.
 */
#include "lyrics/lyrics_location.h"

#include "base/encoding.h"
#include "lyrics/lyrics_item.h"
#include "lyrics/lyrics_kinds.h"
#include "lyrics/text_scan.h"

namespace {

// The prefix is narrowed one character at a time, which loses nothing because the locator
// constants are plain ASCII.
bool HasPrefix(std::wstring_view location, std::wstring_view prefix) {
    std::string ascii(prefix.begin(), prefix.end());
    return lyrics_text::StartsWithNoCase(location, 0, ascii);
}

} // namespace

int GetLocationKind(std::wstring_view location) {
    static constexpr struct {
        std::wstring_view prefix;
        int kind;
    } kPlaces[] = {
        {kLyrics3v2Locator, kLocationLyrics3v2},
        {kNonstandardLocator, kLocationLyricsFrame},
        {kSyltLocatorPrefix, kLocationSylt},
        {kUsltLocatorPrefix, kLocationUslt},
    };
    if (location.empty())
        return kLocationNone;
    if (!HasPrefix(location, kSongLocatorPrefix))
        return kLocationFile;
    // No prefix in the table begins another, so the order of its rows does not affect the result.
    for (const auto& place : kPlaces)
        if (HasPrefix(location, place.prefix))
            return place.kind;
    return kLocationOtherSong;
}

std::string GetLocatorDescriptorA(std::wstring_view locator) {
    for (std::wstring_view prefix : {kSyltLocatorPrefix, kUsltLocatorPrefix})
        if (HasPrefix(locator, prefix))
            return WideToMultiByteStr(locator.substr(prefix.size()), kEncodingSystem);
    return {};
}

int SettingToLyricsFileType(int setting) {
    return setting == 2 ? kFileTypeLrc : setting == 1 ? kFileTypeTxt : kFileTypeNone;
}
