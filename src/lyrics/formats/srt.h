#pragma once

// SubRip subtitles: numbered entries of a time range and text lines. No windows.h.

#include "lyrics/lyrics_parser.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTSData;

class CSrtParser : public CLyricsParser {
public:
    explicit CSrtParser(CTSData& document) : m_document(document) {}

    // Code-page text that the code page cannot hold is written as UTF-8.
    int Save(const wchar_t* path, int fileEncoding) override;
    // Decoded by the file's mark (UTF-16LE, UTF-8), else in the tags' encoding. -1 when the file cannot
    // be read: the last-error text tells why.
    int Load(bool forceEncoding) override;
    int GetTimingLevel() const override { return 2; }
    int GetFileEncoding() const override { return m_fileEncoding; }

    // Adds the entries of a decoded text to the document (after clearing its lines).
    void LoadFromText(std::wstring_view text);
    void FormatSrt(std::wstring& out) const;

private:
    CTSData& m_document;
    int m_fileEncoding = 0;
};

// "hh:mm:ss,mmm" at pos (blanks allowed before each number, each number optionally signed); pos moves
// past it. False when a separator is missing.
bool ParseSrtTime(std::wstring_view text, size_t& pos, int64_t& time);
