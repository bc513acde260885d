#pragma once

// Lyrics file types, told by the extension. The values are also the columns of the match-score table
// and the save modes of the document.

#include <string_view>

constexpr int kLyricsFileNone = 0;
constexpr int kLyricsFileSrt = 1;
constexpr int kLyricsFileTxt = 2;
constexpr int kLyricsFileLrc = 4;
constexpr int kLyricsFileSnc = 8;

// From the extension after the last '.' of the name part, case ignored: ".lrc", ".txt", ".snc", ".srt";
// anything else, or none, is kLyricsFileNone.
int GetLyricsFileType(std::wstring_view path);
