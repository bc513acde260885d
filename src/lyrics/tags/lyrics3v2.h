#pragma once

// Lyrics stored in a Lyrics3 v2.00 block at the end of an MP3 file, before its ID3v1 record. The
// block is replaced in place; should a write fail, the file's end is put back as it was.

#include <string>

class CTextBufA;

// An empty holder; the functions below do the work.
class CLyrics3v2 {
public:
    virtual ~CLyrics3v2() = default;
};

// What a lyrics text says of itself in its header (LRC tags or plain header lines), 8-bit as the text.
struct LyricsHeaderInfo {
    std::string title;
    std::string artist;
    std::string album;
    // The name in its encoding tag; empty when there is none.
    std::wstring encodingName;
};
using LyricsHeaderReader = void (*)(const char* text, size_t count, LyricsHeaderInfo& header);

// The "LYR" value, followed by two zero bytes in the buffer. 35 when the file cannot be opened, 39
// without a block, 40 for a malformed one, 36 and 38 for failed reads and seeks.
int ReadLyrics3v2Tag(const wchar_t* path, CTextBufA& out);

// Writes a block with the lyrics (count -1: up to the first zero byte), replacing an old one and
// keeping the ID3v1 record after it, or making one: its title, artist and album come from the lyrics'
// header (through readHeader), else artist and title from the file's name.
// Lyrics with a UTF-8 or UTF-16 mark are stored in the system code page, without mark, only when they
// read back the same, their encoding tag included; otherwise as UTF-8 with mark. Without readHeader
// the encoding tag is unknown and only plain ASCII is stored without mark.
// 4, before the file is touched, for more than 99,999 bytes of lyrics; -1 when the file cannot be
// opened for writing (the last-error text says why); 40 for a block without its begin marker; 36, 37
// and 38 for failed reads, writes and seeks.
int WriteLyrics3v2Tag(const wchar_t* path, const char* bytes, int count, bool withTimeStamps,
                      LyricsHeaderReader readHeader = nullptr);

// Removes the block, keeping the ID3v1 record. 35 when the file cannot be opened, 39 when it has no
// block; the file is then unchanged.
int RemoveLyrics3v2Tag(const wchar_t* path);
