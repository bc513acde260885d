#pragma once

// Where lyrics are: a lyrics file path, or a "song://" locator naming a place inside the song. The kinds
// are LyricsLocationKind. No windows.h.

#include <string>
#include <string_view>

// By the locator's prefix, case ignored (more text may follow): empty 0, a path 4, "song://lyrics3v2"
// 32, "song://id3v2/lyrics(nonstandard)" 64, "song://id3v2/sylt/" 8, "song://id3v2/uslt/" 16, any
// other "song://" text 2.
int GetLocationKind(std::wstring_view location);
// The language after "song://id3v2/sylt/" or "song://id3v2/uslt/", as 8-bit text in the system code
// page; empty for other locations.
std::string GetLocatorDescriptorA(std::wstring_view locator);
// The lyrics-kind setting of the preferences as a LyricsFileType: 2 LRC, 1 TXT, anything else none.
int SettingToLyricsFileType(int setting);
