#pragma once

// The tag header that travels with lyrics, and the settings of the embedded frame they belong to.
// No windows.h.

#include <cstdint>
#include <string>

struct LyricsTags {
    std::wstring artist;       // "ar"
    std::wstring title;        // "ti"
    std::wstring album;        // "al"
    std::wstring by;           // the lyrics file's author
    int32_t offset = 0;        // ms added to the playback position
    std::wstring encodingName; // as written in the file, e.g. "utf-8"
    int32_t encodingIndex = 0; // row of the encoding table for 8-bit text

    void Clear();
    // The encoding name is not compared: two spellings of one encoding are equal.
    bool IsEqual(const LyricsTags& other) const;
};

// Keys of plain header lines ("Artist: ...") and of CTSData::GetTagText / AssignTagValue.
enum LyricsTagKey : int {
    kTagKeyNone = 0,
    kTagKeyArtist = 1,
    kTagKeyAlbum = 2,
    kTagKeyTitle = 3,
    kTagKeyEncoding = 4,
    kTagKeyBy = 5,
    kTagKeyOffset = 6,
};

struct LyricsTagKeyEntry {
    const wchar_t* text; // null ends the table
    LyricsTagKey id;
};
// "Artist:", "Album:", "Title:", "encoding:", "By:", "Offset:", then {null, 0}.
const LyricsTagKeyEntry* GetLyricsTagKeyTable();

// Language, descriptor and line layout of an embedded lyrics frame.
struct ID3v2LyricsFrameInfo {
    std::wstring descriptor;
    char language[4] = {};     // three letters, terminated
    uint32_t entryPerLine = 1; // each line of a synchronised frame is one entry

    ID3v2LyricsFrameInfo() { Reset(); }
    // Language "eng", descriptor "Lyrics was Saved by Tunestrand.", entry per line.
    void Reset();
};
