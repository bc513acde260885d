/*
 * Turns the document's tags and lines back into LRC text. FormatLrcText puts the header first,
 * then asks FormatLrcLine for each line in document order and adds the line breaks itself.
 * CLrcParser::Save always asks for the header and hands the text to WriteLyricsText, which updates
 * the parser's file encoding on success.
 */
#include "lyrics/formats/lrc.h"

#include "base/fmt_str.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/writer_text.h"
#include "lyrics/lyrics_document.h"

namespace {

// "[mm:ss.xx]" or "<mm:ss.xx>" of a time in ms; minutes run past 59.
void AppendLrcTime(std::wstring& out, int64_t ms, wchar_t open, wchar_t close) {
    wchar_t text[64];
    // Hundredths are cut, not rounded: 65438 ms gives "01:05.43".
    FormatStr(text, std::size(text), L"%c%02lld:%02lld.%02lld%c", open, ms / 60000, ms / 1000 % 60,
              ms / 10 % 100, close);
    out += text;
}

} // namespace

bool FormatLrcLine(const LyricsLine& line, std::wstring& out) {
    out.clear();
    switch (line.kind) {
    case kLineText: out = line.text; return true;
    case kLineBlank: return true;
    case kLineLyric: break;
    default: return false;
    }
    const auto& segments = line.segments;
    // A generated start was not in the source as a time of its own, so it is left out here and
    // between the segments below.
    if (!segments.empty() && !(segments[0]->flags & kSegStartGenerated))
        AppendLrcTime(out, line.start, L'[', L']');
    for (size_t i = 0; i < segments.size(); ++i) {
        // One info segment rejects the whole line, so the text gathered so far must go as well.
        if (segments[i]->IsInfo()) {
            out.clear();
            return false;
        }
        out += segments[i]->text;
        // The word time belongs to the following segment and so stands between the two texts.
        if (i + 1 < segments.size() && !(segments[i + 1]->flags & kSegStartGenerated))
            AppendLrcTime(out, segments[i + 1]->start, L'<', L'>');
    }
    return !out.empty();
}

void FormatLrcText(const CTSData& document, std::wstring& out, bool withHeader) {
    out.clear();
    if (withHeader) {
        const LyricsTags& tags = document.tags;
        if (tags.offset != 0)
            out += CFmtStr(L"[offset:%d]\r\n", tags.offset).GetText();
        AppendHeaderField(out, L"[ar:", tags.artist, L"]\r\n");
        AppendHeaderField(out, L"[ti:", tags.title, L"]\r\n");
        AppendHeaderField(out, L"[al:", tags.album, L"]\r\n");
        AppendHeaderField(out, L"[by:", tags.by, L"]\r\n");
        AppendHeaderField(out, L"[Encoding:", tags.encodingName, L"]\r\n");
    }
    std::wstring line;
    // A blank line returns true with empty text and still gets its line break; a rejected line
    // leaves no trace.
    for (const auto& l : document.GetAllLines())
        if (FormatLrcLine(*l, line)) {
            out += line;
            out += L"\r\n";
        }
}

void CLrcParser::FormatLrc(std::wstring& out, bool withHeader) const {
    FormatLrcText(m_document, out, withHeader);
}

int CLrcParser::Save(const wchar_t* path, int fileEncoding) {
    std::wstring text;
    FormatLrc(text, true);
    return WriteLyricsText(path, text, fileEncoding, m_document.tags.encodingIndex, true, m_fileEncoding);
}
