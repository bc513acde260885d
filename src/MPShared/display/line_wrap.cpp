/*
 * Splits lines too wide for the display into shorter timed lines. WrapLines measures each
 * one-segment line, passes the wide ones to WrapText and spreads the line's time over the returned
 * pieces by their character counts. Both work only through the measuring callback and replace
 * whatever their output list held.
 */
#include "MPShared/display/line_wrap.h"

#include "lyrics/lyrics_document.h"

namespace {

// Letters, digits, Latin-1 and the characters that belong inside a word do not break.
bool IsBreakCandidate(wchar_t ch) {
    // Works on single UTF-16 units; from 256 on a break is allowed after any of them, so text
    // without spaces, such as Chinese, still wraps.
    const uint32_t c = uint32_t(ch);
    if (c >= 256)
        return true;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 127)
        return false;
    return c != '\'' && c != '"' && c != '_' && c != '-';
}

} // namespace

void WrapText(const TextWidthFn& measure, int32_t width, std::wstring_view text,
              std::vector<std::wstring>& pieces) {
    pieces.clear();
    // A short text comes back as one piece even when it is wider than width.
    if (text.size() <= kWrapMinLength) {
        pieces.emplace_back(text);
        return;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        int64_t sum = 0;
        size_t cut = text.size();
        size_t lastCandidate = std::wstring_view::npos;
        for (size_t i = pos; i < text.size(); ++i) {
            // Adds up single-character widths, so a piece's width here is their sum, not a
            // measurement of the whole piece.
            sum += measure(text.substr(i, 1));
            if (sum > width && i - pos >= kWrapMinPiece) {
                // The candidate stays at the end of its piece. With a space at offset 4 and the
                // overflow at offset 12, the cut falls at 5, so the minimum delays the cut but a
                // piece can still be shorter than it.
                cut = lastCandidate != std::wstring_view::npos ? lastCandidate + 1 : i;
                break;
            }
            // Noted only after the overflow test, so the overflowing character is never itself the
            // place to cut.
            if (IsBreakCandidate(text[i]))
                lastCandidate = i;
        }
        if (cut == pos)
            cut = pos + 1;
        std::wstring_view piece = text.substr(pos, cut - pos);
        if (!piece.empty() && piece.back() == L'\r')
            piece.remove_suffix(1);
        pieces.emplace_back(piece);
        pos = cut;
        if (pos < text.size() && text[pos] == L'\n')
            ++pos;
    }
}

int32_t MeasureLineWidth(const TextWidthFn& measure, const LyricsLine& line) {
    int32_t width = 0;
    for (const auto& segment : line.segments)
        width += measure(segment->text);
    return width;
}

bool WrapLines(const std::vector<LyricsLine*>& source, LyricsLineList& target, const TextWidthFn& measure,
               int32_t width) {
    target.clear();
    std::vector<std::wstring> pieces;
    for (const LyricsLine* line : source) {
        if (!line)
            continue;
        const LyricsSegment* segment = line->segments.size() == 1 ? line->segments[0].get() : nullptr;
        if (!segment || MeasureLineWidth(measure, *line) <= width) {
            target.push_back(CTSData::CloneLine(*line));
            continue;
        }
        WrapText(measure, width, segment->text, pieces);
        const int64_t duration = int64_t(line->end) - line->start;
        // The length as the document's 16-bit field holds it.
        const int16_t length = int16_t(segment->text.size());
        int64_t start = line->start;
        for (const std::wstring& piece : pieces) {
            // A line of 3000 time units and 30 characters gives a 12-character piece 1200 units.
            // Each piece starts where the previous one ended; dropped line-break characters count
            // in length but in no piece, so the last can end before the line does.
            const int64_t end =
                length < 1 ? start + duration : start + int64_t(piece.size()) * duration / length;
            auto wrapped = CTSData::NewLineW(SaturateTime(start), SaturateTime(end), line->text, line->kind);
            auto part = CTSData::NewSegmentW(SaturateTime(start), SaturateTime(end), piece, false, false,
                                             segment->flags);
            part->layout = 0;
            wrapped->segments.push_back(std::move(part));
            target.push_back(std::move(wrapped));
            start = end;
        }
    }
    return true;
}
