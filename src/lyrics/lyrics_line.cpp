/*
 * Copies a line field by field and gives each segment a new allocation, so that source and copy
 * share none and either may be changed alone.
 */
#include "lyrics/lyrics_line.h"

std::unique_ptr<LyricsLine> LyricsLine::Clone() const {
    auto copy = std::make_unique<LyricsLine>();
    copy->kind = kind;
    copy->start = start;
    copy->end = end;
    copy->text = text;
    copy->segments.reserve(segments.size());
    for (const auto& segment : segments)
        copy->segments.push_back(std::make_unique<LyricsSegment>(*segment));
    return copy;
}
