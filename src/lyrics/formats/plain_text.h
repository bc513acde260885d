#pragma once

// Plain text: the lyrics' texts without times, optionally under a "Title: " header. Read back by the
// LRC reader. No windows.h.

#include "lyrics/lyrics_parser.h"

#include <string>

class CTSData;
struct LyricsLine;

class CTextFileParser : public CLyricsParser {
public:
    explicit CTextFileParser(CTSData& document) : m_document(document) {}

    // Without header; code-page text that the code page cannot hold is written as UTF-8.
    int Save(const wchar_t* path, int fileEncoding) override;
    int Load(bool) override { return 1; }
    int GetTimingLevel() const override { return 1; }
    int GetFileEncoding() const override { return m_fileEncoding; }

    void FormatPlainText(std::wstring& out, bool withHeader) const;

private:
    CTSData& m_document;
    int m_fileEncoding = 0;
};

void FormatPlainText(const CTSData& document, std::wstring& out, bool withHeader);
// One line and its CR LF; false when the line gives no text line.
bool FormatPlainLine(const LyricsLine& line, std::wstring& out);
