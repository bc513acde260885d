#pragma once

#include "lyrics/lyrics_item.h"

#include <string>

// A candidate list as "location=score;" for each item, in list order.
inline std::wstring ListedItems(const CLyricsItemList& list) {
    std::wstring text;
    for (const LyricsItem& item : list)
        text += item.location + L"=" + std::to_wstring(int(item.score)) + L";";
    return text;
}
