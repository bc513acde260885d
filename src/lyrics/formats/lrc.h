#pragma once

// LRC: lines that begin with time tags "[mm:ss.xx]", optional word times "<mm:ss.xx>" in their text,
// and a header of ID tags. The same reader takes untimed text (".txt" files and embedded texts): plain
// "Title: " header lines and text without any tag. No windows.h.

#include "lyrics/lyrics_parser.h"

#include <cstdint>
#include <string>
#include <string_view>

class CTSData;
struct LyricsLine;

class CLrcParser : public CLyricsParser {
public:
    explicit CLrcParser(CTSData& document) : m_document(document) {}

    // LRC with its header, in the file encoding asked; text that the code page cannot hold is written
    // as UTF-8 (GetFileEncoding tells which).
    int Save(const wchar_t* path, int fileEncoding) override;
    // 9 when the document's location does not exist, 36 when it cannot be read.
    int Load(bool forceEncoding) override;
    int GetTimingLevel() const override { return m_timingLevel; }
    int GetFileEncoding() const override { return m_fileEncoding; }

    // Decodes bytes (by their mark, the encoding tag, a UTF-16 test, or the forced encoding of the
    // document's tags) and parses them. wide: the bytes are UTF-16LE. Always 0.
    int LoadFromMemory(bool forceEncoding, std::string_view bytes, bool clamp, bool wide);
    // Parses wide text up to its first zero character; untimed text is spread over the song. Always 0.
    int LoadFromText(std::wstring_view text, bool forceEncoding, bool clamp);

    void FormatLrc(std::wstring& out, bool withHeader) const;

private:
    CTSData& m_document;
    int m_fileEncoding = 0;
    int m_timingLevel = 2;
};

// The document as LRC (the header only when asked).
void FormatLrcText(const CTSData& document, std::wstring& out, bool withHeader);
// One line as LRC; false when the line is not written (an information line, or a lyric line without
// time or text).
bool FormatLrcLine(const LyricsLine& line, std::wstring& out);
