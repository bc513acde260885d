/*
 * Builds lyric lines from short lists of segment times and texts, and reads a document's timed
 * lines back as plain values that a test can compare and print. MakeLyric makes a loose line,
 * AddLyric hands it to the document and returns the pointer the document gives back, and
 * TimedLines goes the other way.
 */
#pragma once

#include "lyrics/lyrics_document.h"

#include <string>
#include <vector>

// Small documents for tests: lines of segments with times, as the readers would make them.
struct SegmentSpec {
    int32_t start, end;
    std::wstring text;
    uint32_t flags = 0;
};

inline std::unique_ptr<LyricsLine> MakeLyric(int32_t start, int32_t end,
                                             const std::vector<SegmentSpec>& segments) {
    auto line = CTSData::NewLineW(start, end, {}, kLineLyric);
    for (auto& s : segments)
        line->segments.push_back(CTSData::NewSegmentW(s.start, s.end, s.text, false, false, s.flags));
    return line;
}

inline LyricsLine* AddLyric(CTSData& doc, int32_t start, int32_t end,
                            const std::vector<SegmentSpec>& segments) {
    return doc.AddLine(MakeLyric(start, end, segments));
}

// One segment spans the whole line, so line and segment times agree from the start.
inline LyricsLine* AddLyric(CTSData& doc, int32_t start, int32_t end, const std::wstring& text = L"x") {
    return AddLyric(doc, start, end, {{start, end, text}});
}

struct LineTimes {
    int32_t start, end;
    std::wstring text;
    bool operator==(const LineTimes&) const = default;
};

inline std::vector<LineTimes> TimedLines(const CTSData& doc) {
    std::vector<LineTimes> out;
    std::wstring text;
    for (const LyricsLine* line : doc.GetTimedLines()) {
        CTSData::GetLineText(line, text);
        out.push_back({line->start, line->end, text});
    }
    return out;
}

inline std::ostream& operator<<(std::ostream& os, const LineTimes& l) {
    os << "[" << l.start << ", " << l.end << "] \"";
    // The stream is narrow, so a character from 128 up prints as a question mark; this affects
    // failure messages, not the comparison.
    for (wchar_t c : l.text)
        os << (c < 128 ? char(c) : '?');
    return os << "\"";
}
