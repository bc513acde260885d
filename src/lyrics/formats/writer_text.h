#pragma once

// Pieces every lyrics writer uses. No windows.h.

#include "lyrics/lyrics_line.h"

#include <string>

// The texts of a lyric line's segments joined into out; an information segment empties out and gives
// false (information lines are never written).
inline bool JoinSegmentTexts(const LyricsLine& line, std::wstring& out) {
    out.clear();
    for (const auto& segment : line.segments) {
        if (segment->IsInfo()) {
            out.clear();
            return false;
        }
        out += segment->text;
    }
    return true;
}

// prefix, value and suffix, when the value is not empty.
inline void AppendHeaderField(std::wstring& out, const wchar_t* prefix, const std::wstring& value,
                              const wchar_t* suffix) {
    if (value.empty())
        return;
    out += prefix;
    out += value;
    out += suffix;
}
