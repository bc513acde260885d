#pragma once

// Comparing song titles and artists written in different ways: bracketed additions ("(live)",
// "[remix]"), punctuation, letter case and, in letters-only mode, digits are ignored. Pure text work on
// UTF-16 units; no windows.h.
//
// Cursors are views on the rest of a text: moving on drops characters from their front, and a cursor
// at the end is empty.

#include <string>
#include <string_view>

// Match levels, from no match to title and artist agreeing.
constexpr int kMatchNone = 0;
// One title is a prefix of the other, or they agree only when digits are ignored.
constexpr int kMatchPartly = 1;
constexpr int kMatchTitle = 2;
// The title agrees with artist and title run together.
constexpr int kMatchTitleRunTogether = 3;
constexpr int kMatchArtistTitle = 4;

// The text from its next significant character on (empty when none is left). Skipped: a bracketed
// part "(...)", "[...]" or fullwidth "（...）" as a whole (an opening bracket without its closing one
// alone), a pair of units whose low bytes are A1-A3 and A1-FE (double-byte punctuation), and ASCII
// other than letters and digits; in letters-only mode digits too.
std::wstring_view SkipTitleDecorations(std::wstring_view text, bool lettersOnly);
// The significant characters only; a unit at or above 128 is kept with the unit after it.
std::wstring NormalizeTitle(std::wstring_view text, bool lettersOnly);
// Advances both cursors as far as the titles agree (significant characters equal, ASCII letters in any
// case). True when they agree wholly: both cursors reached the end.
bool CompareTitles(std::wstring_view& a, std::wstring_view& b, bool lettersOnly);
// True when a significant character remains in letters-only mode: a title made only of punctuation
// and digits is not worth searching for.
bool HasSignificantChars(std::wstring_view title);

// Where "artist - title" splits: the first " - ", else the first " － " (fullwidth hyphen-minus
// between spaces), else the first "-". False without a separator.
bool FindArtistTitleSeparator(std::wstring_view name, size_t& position, size_t& length);

// The score (0-100) of a level for a lyrics file type (the mode): SRT, TXT and LRC have columns of
// their own; a level above 4 gives 0 and any other mode 1.
int GetMatchScore(int level, int mode);

// Level of a candidate's title and artist (a) against a song's (b).
int GetArtistTitleMatchLevel(std::wstring_view titleA, std::wstring_view artistA, std::wstring_view titleB,
                             bool lettersOnly, std::wstring_view artistB);
int GetArtistTitleMatchScore(int mode, std::wstring_view titleA, std::wstring_view artistA,
                             std::wstring_view titleB, bool lettersOnly, std::wstring_view artistB);

// Level of a lyrics file's name (without extension) against a song's title, the name possibly being
// "artist - title".
int CompareFileNameWithArtistTitle(std::wstring_view name, std::wstring_view title, bool lettersOnly);
// The same, first trying a name that starts with the song's artist.
int GetFileNameMatchLevel(std::wstring_view name, std::wstring_view title, bool lettersOnly,
                          std::wstring_view artist, bool artistLettersOnly);
// The score of a lyrics file for a song, the file's type being the mode. Without letters-only mode the
// file name is split into artist and title first.
int GetFileMatchScore(const wchar_t* path, std::wstring_view title, bool lettersOnly,
                      std::wstring_view artist, bool artistLettersOnly);
