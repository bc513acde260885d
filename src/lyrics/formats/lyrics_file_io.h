#pragma once

// The file side of the lyrics formats, kept apart so that the formats themselves stay text work.

#include <string_view>

class CTextBufA;

// The whole file; 0, 9 when it does not exist, 36 when it cannot be read.
int ReadLyricsFile(const wchar_t* path, CTextBufA& bytes);
// After a failed read: the system's error text becomes the last-error text, and the log says so.
void ReportOpenFailure(const wchar_t* path);

// Writes text as a file in the file encoding (LyricsFileEncoding) and the encoding index's code page;
// with keepCharacters, code-page text that the code page cannot hold is written as UTF-8 with its mark
// instead. written is the file encoding used. 0, or 37 when the file could not be written (the old
// one then stays).
int WriteLyricsText(const wchar_t* path, std::wstring_view text, int fileEncoding, int encodingIndex,
                    bool keepCharacters, int& written);
// The code page of the encoding index holds every character of text.
bool CodePageHolds(std::wstring_view text, int encodingIndex);
