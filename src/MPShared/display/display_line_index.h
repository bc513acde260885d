#pragma once

// The document's current line among a display's own lines.

#include "lyrics/lyrics_document.h"

#include <memory>
#include <vector>

// -1 when there is none. refs is refilled in place, so that a tick allocates nothing once it has grown.
inline int FindDisplayLineIndex(const CTSData& document,
                                const std::vector<std::unique_ptr<LyricsLine>>& lines,
                                std::vector<LyricsLine*>& refs) {
    refs.clear();
    for (const auto& line : lines)
        refs.push_back(line.get());
    return document.FindLineIndex(refs);
}
