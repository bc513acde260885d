/*
 * Resets and compares lyrics tag headers, supplies the table of header line keys and sets the
 * defaults of an embedded frame.
 */
#include "lyrics/lyrics_tags.h"

#include <cstring>

void LyricsTags::Clear() {
    artist.clear();
    title.clear();
    album.clear();
    by.clear();
    encodingName.clear();
    offset = 0;
    encodingIndex = 0;
}

bool LyricsTags::IsEqual(const LyricsTags& other) const {
    return artist == other.artist && title == other.title && album == other.album && by == other.by &&
           offset == other.offset && encodingIndex == other.encodingIndex;
}

const LyricsTagKeyEntry* GetLyricsTagKeyTable() {
    static constexpr LyricsTagKeyEntry kTable[] = {
        {L"Artist:", kTagKeyArtist},     {L"Album:", kTagKeyAlbum}, {L"Title:", kTagKeyTitle},
        {L"encoding:", kTagKeyEncoding}, {L"By:", kTagKeyBy},       {L"Offset:", kTagKeyOffset},
        {nullptr, kTagKeyNone},
    };
    // The table is static, so the pointer stays valid; a loop over it stops at the null text, as
    // no count is returned.
    return kTable;
}

void ID3v2LyricsFrameInfo::Reset() {
    // Four bytes are the three letters and their terminating zero, which fill the array exactly.
    std::memcpy(language, "eng", 4);
    descriptor = L"Lyrics was Saved by Tunestrand.";
    entryPerLine = 1;
}
