#pragma once

// The lyrics a tag holds: its SYLT and USLT frames and the non-standard user text frame "LYRICS"
// (an LRC text).

#include "lyrics/tags/id3v2/synced_lyrics_frame.h"
#include "lyrics/tags/id3v2/text_frames.h"
#include "lyrics/tags/id3v2/unsynced_lyrics_frame.h"

// The description of the non-standard lyrics frame; readers find it in any case, so writing and
// removing match it so too.
constexpr wchar_t kLyricsUserTextDescription[] = L"LYRICS";
bool IsLyricsUserTextDescription(std::wstring_view description);

class ID3v2LyricsInfo {
public:
    ID3v2LyricsInfo() = default;
    virtual ~ID3v2LyricsInfo() = default;
    void Clear();

    // In tag order.
    std::vector<ID3v2SyltRecord> sylt;
    std::vector<ID3v2UsltRecord> uslt;
    // Empty texts when the tag has no such frame.
    ID3v2UserTextPair nonStandard;
};
