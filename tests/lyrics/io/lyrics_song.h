#pragma once

// Songs with embedded lyrics for the open, save and queue tests, and what lyrics work must not change.

#include "base/encoding.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/lyrics3v2.h"
#include "lyrics/tags/song_file.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace lyrics_song {

// A title and a private frame that no lyrics work may touch, room to grow, then the audio.
inline Bytes PlainSong() {
    using namespace fixtures;
    return Cat({Tag(3, 0,
                    Cat({Frame(3, "TIT2", Latin("Song")), Frame(3, "PRIV", Raw("owner\0\x01\x02\x03")),
                         Zeros(256)})),
                Audio()});
}

// Opens a file so that nobody else may, as a player may hold the song it plays.
class FileLock {
public:
    explicit FileLock(const wchar_t* path)
        : m_handle(CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)) {
        EXPECT_NE(m_handle, INVALID_HANDLE_VALUE);
    }
    ~FileLock() { Release(); }
    void Release() {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE m_handle;
};

// The frames that are not lyrics frames, as written, and the bytes after the tag.
struct Untouched {
    std::vector<Bytes> frames;
    Bytes rest;
    bool operator==(const Untouched&) const = default;
};

inline bool IsLyricsFrame(uint32_t id) {
    return id == MakeFrameId("SYLT") || id == MakeFrameId("USLT") || id == MakeFrameId("TXXX");
}

inline Untouched UntouchedParts(const SongFile& song) {
    Untouched parts;
    CID3v2IF tag;
    EXPECT_EQ(tag.Open(song.Path(), false, false), 0);
    Id3v2Header header;
    header.bytes[3] = uint8_t(tag.MajorVersion());
    for (const auto& frame : tag.Frames())
        if (!IsLyricsFrame(frame->id)) {
            Bytes bytes;
            frame->Write(header, bytes);
            parts.frames.push_back(bytes);
        }
    Bytes file = song.Read();
    parts.rest.assign(file.begin() + ptrdiff_t(tag.TagPosition() + int64_t(tag.TagSize())), file.end());
    return parts;
}

// The bytes after the tag begin with the audio (a Lyrics3v2 block and an ID3v1 record may follow).
inline bool StartsWithAudio(const Bytes& rest) {
    const Bytes audio = fixtures::Audio();
    return rest.size() >= audio.size() && std::equal(audio.begin(), audio.end(), rest.begin());
}

inline ID3v2LyricsInfo LyricsOf(const SongFile& song) {
    ID3v2LyricsInfo info;
    CID3v2IF tag;
    EXPECT_EQ(tag.Open(song.Path(), false, false), 0);
    tag.GetLyrics(info);
    return info;
}

// Edits the song's tag (made when missing) and commits.
template <class Edit>
void EditTag(const SongFile& song, Edit edit) {
    CID3v2IF tag;
    ASSERT_EQ(tag.Open(song.Path(), true, true), 0);
    edit(tag);
    ASSERT_EQ(tag.Commit(), 0);
}

inline ID3v2UsltRecord Uslt(const char* language, std::wstring_view text, int encoding = kId3TextLatin) {
    ID3v2UsltRecord record;
    record.language = language;
    record.encoding = encoding;
    record.text = ID3v2TextPair::FromWide(encoding, text, kEncodingSystem);
    return record;
}

// One entry per line, times in ms.
inline ID3v2SyltRecord Sylt(const char* language, const std::vector<std::pair<uint32_t, std::wstring>>& lines,
                            int encoding = kId3TextLatin) {
    ID3v2SyltRecord record;
    record.language = language;
    record.encoding = encoding;
    for (const auto& [time, text] : lines)
        record.entries.push_back({time, false, ID3v2TextPair::FromWide(encoding, text, kEncodingSystem)});
    return record;
}

inline void WriteLyrics3v2(const SongFile& song, std::string_view lyrics) {
    ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), lyrics.data(), int(lyrics.size()), true), 0);
}

// The texts of the timed lines.
inline std::vector<std::wstring> Texts(const CTSData& doc) {
    std::vector<std::wstring> out;
    std::wstring text;
    for (const LyricsLine* line : doc.GetTimedLines()) {
        CTSData::GetLineText(line, text);
        out.push_back(text);
    }
    return out;
}

inline std::vector<int32_t> Starts(const CTSData& doc) {
    std::vector<int32_t> out;
    for (const LyricsLine* line : doc.GetTimedLines())
        out.push_back(line->start);
    return out;
}

// Makes timed line n read text, as the editor would.
inline void EditLine(CTSData& doc, int n, std::wstring_view text) {
    LyricsLine* line = doc.GetLine(n);
    ASSERT_TRUE(line && !line->segments.empty());
    line->segments.resize(1);
    line->segments[0]->text = text;
}

} // namespace lyrics_song
