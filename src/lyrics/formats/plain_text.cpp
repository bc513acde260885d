/*
 * Writes lyrics as text lines without times. FormatPlainLine turns one line into text with its
 * line break or refuses it, and FormatPlainText joins the accepted lines below an optional header.
 * The parser's Save leaves the header out. CTSData::SaveAsTextFile takes that way for a loaded
 * document and otherwise builds the text from the timed lines.
 */
#include "lyrics/formats/plain_text.h"

#include "base/result_codes.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/writer_text.h"
#include "lyrics/lyrics_document.h"

bool FormatPlainLine(const LyricsLine& line, std::wstring& out) {
    out.clear();
    switch (line.kind) {
    case kLineText: out = line.text; break;
    case kLineBlank: break;
    case kLineLyric: {
        // When the join returns false the test for an empty line is skipped, and the line still
        // gets its line break.
        if (!JoinSegmentTexts(line, out))
            break;
        // An empty line of untimed text stands beside the blank-line marker that writes it, and like
        // LRC a lyric line without time or text writes nothing: a load and a save keep the text as it was.
        bool ownTime = !line.segments.empty() && !(line.segments[0]->flags & kSegStartGenerated);
        if (out.empty() && !ownTime)
            return false;
        break;
    }
    default: return false;
    }
    out += L"\r\n";
    return true;
}

void FormatPlainText(const CTSData& document, std::wstring& out, bool withHeader) {
    out.clear();
    if (withHeader) {
        const LyricsTags& tags = document.tags;
        AppendHeaderField(out, L"Title: ", tags.title, L"\r\n");
        AppendHeaderField(out, L"Artist: ", tags.artist, L"\r\n");
        AppendHeaderField(out, L"Album: ", tags.album, L"\r\n");
        AppendHeaderField(out, L"encoding: ", tags.encodingName, L"\r\n");
    }
    std::wstring line;
    for (const auto& l : document.GetAllLines())
        if (FormatPlainLine(*l, line))
            out += line;
}

// The leading :: reaches the free function; the bare name would find this member again.
void CTextFileParser::FormatPlainText(std::wstring& out, bool withHeader) const {
    ::FormatPlainText(m_document, out, withHeader);
}

int CTextFileParser::Save(const wchar_t* path, int fileEncoding) {
    std::wstring text;
    FormatPlainText(text, false);
    return WriteLyricsText(path, text, fileEncoding, m_document.tags.encodingIndex, true, m_fileEncoding);
}

int CTSData::SaveAsTextFile(const wchar_t* path, bool allowWithoutLyrics) {
    // The parser lives for this call only, and the encoding it reports is dropped with it.
    if (loaded)
        return CTextFileParser(*this).Save(path, fileEncoding);
    if (!allowWithoutLyrics)
        return RC_NO_LYRICS_OPENED;
    std::wstring text, line;
    for (const LyricsLine* l : GetTimedLines()) {
        GetLineText(l, line);
        text += line;
        text += L"\r\n";
    }
    int written;
    // Index 0 is only the first choice: text its code page cannot hold goes out as UTF-8.
    return WriteLyricsText(path, text, kFileEncodingCodePage, 0, true, written);
}
