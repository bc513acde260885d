/*
 * Builds and classifies the text keys that tie a song to its lyrics choice. Making a key tests for
 * a cue sheet first, then for a stream, and otherwise keeps the plain path; normalising is a
 * separate step the caller takes before a lookup. The functions keep no state and share only the
 * stream marker, which key making writes and stream recognition looks for.
 */
#include "lyrics/search/song_key.h"

#include "base/strings.h"
#include "lyrics/text_scan.h"

#include <algorithm>

namespace {

constexpr std::wstring_view kStreamMarker = L"/[shoutcast]";

bool IsStreamPath(std::wstring_view path) {
    return lyrics_text::StartsWithNoCase(path, 0, "http://") ||
           lyrics_text::StartsWithNoCase(path, 0, "uvox://");
}

// A cue-sheet track: the path ends with ".cue" or holds ".cue," (case ignored). Its key keeps the path
// up to the first ".cue - " or ".cue," with ".cue".
bool CueSheetPart(std::wstring_view path, std::wstring_view& sheet) {
    using lyrics_text::FindNoCase;
    size_t comma = FindNoCase(path, ".cue,");
    if (comma == std::wstring_view::npos && !EndsWithNoCase(path, L".cue"))
        return false;
    // npos is the largest size_t, so min gives the earlier hit, or npos for a path that merely
    // ends in ".cue" and is kept whole. For "\a.cue,3" the cut is 2, and 2 + 4 units leave
    // "\a.cue".
    size_t cut = std::min(comma, FindNoCase(path, ".cue - "));
    sheet = cut == std::wstring_view::npos ? path : path.substr(0, cut + 4);
    return true;
}

} // namespace

std::wstring MakeSongKey(std::wstring_view songPath, std::wstring_view artistTitle) {
    if (songPath.empty())
        return std::wstring(artistTitle);
    std::wstring_view sheet;
    if (CueSheetPart(songPath, sheet))
        return std::wstring(sheet).append(artistTitle);
    if (IsStreamPath(songPath))
        return std::wstring(songPath).append(kStreamMarker).append(artistTitle);
    return std::wstring(songPath);
}

bool StartsWithDrive(std::wstring_view path) {
    if (path.size() < 2 || path[1] != L':')
        return false;
    wchar_t c = path[0];
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

std::wstring NormalizeSongKey(std::wstring_view key) {
    if (StartsWithDrive(key))
        key.remove_prefix(2);
    return ToLowerStr(key);
}

bool IsStreamSongKey(std::wstring_view key) {
    if (lyrics_text::StartsWithNoCase(key, 0, "uvox://"))
        return true;
    // The search is case-sensitive; the marker is all lower case, so it survives NormalizeSongKey
    // unchanged.
    return lyrics_text::StartsWithNoCase(key, 0, "http://") &&
           key.find(kStreamMarker, 7) != std::wstring_view::npos;
}
