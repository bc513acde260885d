#pragma once

// The key under which a song's lyrics choice is remembered. No windows.h.

#include <string>
#include <string_view>

// artistTitle is the song's artist + " - " + title. A file's key is its path; a cue-sheet track's is the
// sheet's path (cut after ".cue") followed by artistTitle; a stream's (http://, uvox://) is its address
// + "/[shoutcast]" + artistTitle; without a path the key is artistTitle.
std::wstring MakeSongKey(std::wstring_view songPath, std::wstring_view artistTitle);
// The form keys take in the association map: a leading drive ("C:") dropped, A-Z lowered. A song and
// its lyrics moved to a drive with another letter keep their association.
std::wstring NormalizeSongKey(std::wstring_view key);
// A leading "X:" with X a letter A-Z or a-z.
bool StartsWithDrive(std::wstring_view path);
// Stream keys are not worth keeping from one run to the next.
bool IsStreamSongKey(std::wstring_view key);
