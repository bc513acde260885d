/*
 * Writes each lyric line that holds more than spaces as a time line followed by a text line. Save
 * ignores the file encoding it is given and turns the character check off, so the file stays in
 * the code page whatever the text holds.
 */
#include "lyrics/formats/snc.h"

#include "base/fmt_str.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/writer_text.h"
#include "lyrics/lyrics_document.h"

void CSncParser::FormatSnc(std::wstring& out) const {
    out.clear();
    std::wstring text;
    for (const auto& l : m_document.GetAllLines()) {
        const LyricsLine& line = *l;
        if (line.kind != kLineLyric || !JoinSegmentTexts(line, text))
            continue;
        // A line of spaces only gives npos and must be skipped before the trimming below computes
        // with it.
        size_t first = text.find_first_not_of(L' ');
        if (first == std::wstring::npos)
            continue;
        text = text.substr(first, text.find_last_not_of(L' ') - first + 1);
        // Unlike LRC, the written times carry the offset.
        int64_t t = int64_t(m_document.tags.offset) + line.start;
        // With offset 500 and start 61230, t is 61730 and the digits are "00010173".
        out +=
            CFmtStr(L"\u2469%04lld%02lld%02lld\u247F\r\n", t / 60000, t / 1000 % 60, t / 10 % 100).GetText();
        out += text;
        out += L"\r\n";
    }
}

int CSncParser::Save(const wchar_t* path, int) {
    std::wstring text;
    FormatSnc(text);
    return WriteLyricsText(path, text, kFileEncodingCodePage, m_document.tags.encodingIndex, false,
                           m_fileEncoding);
}
