/*
 * Reads and writes SubRip text. Load decodes the file by its byte mark or the tags' encoding and
 * gives the text to LoadFromText, a line reader with three states that fills the document;
 * FormatSrt goes the other way for Save. The document's location and encoding index must be set
 * before Load. Each text line of an entry becomes a document line with the same times, so an entry
 * of two text lines is written back as two entries.
 */
#include "lyrics/formats/srt.h"

#include "base/encoding.h"
#include "base/fmt_str.h"
#include "base/text_buf.h"
#include "base/text_file.h"
#include "base/utf.h"
#include "lyrics/formats/lyrics_file_io.h"
#include "lyrics/formats/writer_text.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/text_scan.h"

using namespace lyrics_text;

namespace {

bool OnlySpaces(std::wstring_view text) {
    return text.find_first_not_of(L' ') == std::wstring_view::npos;
}

// The value itself is not kept, as entries are taken in the order they stand.
bool IsSequenceNumber(std::wstring_view line) {
    size_t pos = 0;
    int digits = 0;
    ParseDigits(line, pos, &digits);
    return digits > 0 && OnlySpaces(line.substr(pos));
}

// start may already be overwritten when the range proves bad, so both times count only after a
// true result.
bool ParseTimeRange(std::wstring_view line, int64_t& start, int64_t& end) {
    constexpr std::wstring_view kArrow = L" --> ";
    size_t pos = 0;
    if (!ParseSrtTime(line, pos, start) || line.substr(pos, kArrow.size()) != kArrow)
        return false;
    pos += kArrow.size();
    return ParseSrtTime(line, pos, end) && OnlySpaces(line.substr(pos));
}

void AppendSrtTime(std::wstring& out, int64_t ms) {
    wchar_t text[80];
    // 3723045 ms gives "01:02:03,045".
    FormatStr(text, std::size(text), L"%02lld:%02lld:%02lld,%03lld", ms / 3600000, ms / 60000 % 60,
              ms / 1000 % 60, ms % 1000);
    out += text;
}

} // namespace

bool ParseSrtTime(std::wstring_view text, size_t& pos, int64_t& time) {
    static constexpr wchar_t kSeparators[] = {L':', L':', L','};
    int64_t value[4];
    // Works on a copy, so pos and time stay untouched on failure.
    size_t p = pos;
    for (int i = 0; i < 4; ++i) {
        p = SkipBlanks(text, p);
        // Blanks here are spaces only, as the entries are written.
        value[i] = ParseSigned(text, p, nullptr, false);
        if (i < 3) {
            if (p >= text.size() || text[p] != kSeparators[i])
                return false;
            ++p;
        }
    }
    // The last number counts as whole milliseconds however many digits it has: "00:01:02,345"
    // gives 62345, and ",5" adds 5 rather than 500.
    time = ((value[0] * 60 + value[1]) * 60 + value[2]) * 1000 + value[3];
    pos = p;
    return true;
}

void CSrtParser::LoadFromText(std::wstring_view text) {
    m_document.ClearLines();
    // 0 waits for a sequence number, 1 for a time range, 2 takes text lines. Lines that do not fit
    // in 0 and 1 are skipped without a change of state.
    int state = 0;
    int64_t start = 0, end = 0;
    for (size_t pos = 0; pos < text.size();) {
        size_t lineEnd = pos;
        while (lineEnd < text.size() && !IsLineEnd(text[lineEnd]))
            ++lineEnd;
        std::wstring_view line = text.substr(pos, lineEnd - pos);
        // For a last line without a break this steps one past the end, which the loop condition
        // allows for.
        pos = lineEnd + (lineEnd < text.size() && text[lineEnd] == L'\r' && lineEnd + 1 < text.size() &&
                                 text[lineEnd + 1] == L'\n'
                             ? 2
                             : 1);
        switch (state) {
        case 0:
            if (IsSequenceNumber(line))
                state = 1;
            break;
        case 1:
            if (ParseTimeRange(line, start, end))
                state = 2;
            break;
        default:
            // Only a truly empty line closes the entry; a line of spaces or of digits is still
            // text.
            if (line.empty()) {
                state = 0;
                break;
            }
            auto l = CTSData::NewLineW(SaturateTime(start), SaturateTime(end), {}, kLineLyric);
            // The times come from the line, so line and segment share the same saturated values.
            l->segments.push_back(CTSData::NewSegmentW(l->start, l->end, line, false, false, 0));
            m_document.AddLine(std::move(l));
            break;
        }
    }
    m_document.timingLevel = kTimingTimed;
}

int CSrtParser::Load(bool) {
    CTextBufA bytes;
    // A failed read returns before LoadFromText, so the document keeps its present lines.
    if (ReadLyricsFile(m_document.location.c_str(), bytes) != 0) {
        ReportOpenFailure(m_document.location.c_str());
        return -1;
    }
    std::string_view view = bytes.View();
    m_fileEncoding = DetectBom(view.data(), view.size());
    std::wstring text;
    // The mark is cut off before decoding, two bytes for UTF-16LE and three for UTF-8, so that it
    // does not become part of the first line.
    if (m_fileEncoding == kBomUtf16Le)
        Utf16BytesToUnits(view.substr(2), false, text);
    else if (m_fileEncoding == kBomUtf8)
        text = Utf8ToWideStr(view.substr(3));
    else
        text = MultiByteToWideStr(view, m_document.tags.encodingIndex);
    LoadFromText(text.substr(0, text.find(L'\0')));
    return 0;
}

void CSrtParser::FormatSrt(std::wstring& out) const {
    out.clear();
    std::wstring text;
    const LyricsLineList& lines = m_document.GetAllLines();
    for (size_t i = 0; i < lines.size(); ++i) {
        const LyricsLine& line = *lines[i];
        text.clear();
        if (line.kind == kLineLyric) {
            JoinSegmentTexts(line, text);
            text += L"\r\n";
        }
        // A line without times is written as bare text. It still uses up its index, so the entry
        // numbers can have gaps.
        if (line.start == kTimeUnknown && line.end == kTimeUnknown) {
            out += text;
            continue;
        }
        out += CFmtStr(L"%u\n", unsigned(i + 1)).GetText();
        AppendSrtTime(out, line.start);
        out += L" --> ";
        AppendSrtTime(out, line.end);
        out += L"\n";
        out += text;
        out += L"\r\n";
    }
}

int CSrtParser::Save(const wchar_t* path, int fileEncoding) {
    std::wstring text;
    FormatSrt(text);
    return WriteLyricsText(path, text, fileEncoding, m_document.tags.encodingIndex, true, m_fileEncoding);
}
