#pragma once

// SNC: each lyric line under a time line "⑩mmmmsshh⑿" (minutes, seconds, hundredths, the offset
// applied). Written only, always as code-page text without mark. No windows.h.

#include "lyrics/lyrics_parser.h"

#include <string>

class CTSData;

class CSncParser : public CLyricsParser {
public:
    explicit CSncParser(CTSData& document) : m_document(document) {}

    int Save(const wchar_t* path, int fileEncoding) override;
    int Load(bool) override { return 1; }
    int GetTimingLevel() const override { return 0; }
    int GetFileEncoding() const override { return m_fileEncoding; }

    void FormatSnc(std::wstring& out) const;

private:
    CTSData& m_document;
    int m_fileEncoding = 0;
};
