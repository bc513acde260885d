#pragma once

// The numbers that name where lyrics come from and how they are stored. They are stored in settings
// and the association file and passed as embedding-job flags, so their values are fixed.

// Where lyrics come from: a file, or a place inside the media file named by a "song://" locator.
enum LyricsLocationKind : int {
    kLocationNone = 0,
    kLocationOtherSong = 2, // any other "song://" text
    kLocationFile = 4,
    kLocationSylt = 8,
    kLocationUslt = 16,
    kLocationLyrics3v2 = 32,
    kLocationLyricsFrame = 64, // the non-standard ID3v2 "LYRICS" frame
};

enum LyricsFileType : int {
    kFileTypeNone = 0,
    kFileTypeSrt = 1,
    kFileTypeTxt = 2,
    kFileTypeLrc = 4,
    kFileTypeSnc = 8,
};

// Text form of a lyrics file; the same numbers as the byte-order-mark kinds of base/text_file.h.
enum LyricsFileEncoding : int {
    kFileEncodingCodePage = 0, // 8-bit text in the code page of the tags' encoding index, no mark
    kFileEncodingUtf16Le = 1,  // with the mark FF FE
    kFileEncodingUtf8 = 2,     // with the mark EF BB BF
};

enum LyricsTimingLevel : int {
    kTimingNone = 0,
    kTimingUntimed = 1, // text without times, spread over the song
    kTimingTimed = 2,
};
