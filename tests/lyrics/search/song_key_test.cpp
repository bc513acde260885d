/*
 * Checks how a song's path and artist-title text become the key of its associations, and how keys
 * are normalised for comparison.
 */
#include "lyrics/search/song_key.h"

#include <gtest/gtest.h>

namespace {

// A cue track's path is cut after the first .cue and gets the artist-title text, since all tracks
// share one file. A stream gets a marker and the text, as its songs change under one address.
TEST(SongKey, KeysOfFilesTracksAndStreams) {
    struct {
        const wchar_t *path, *artistTitle, *key;
    } cases[] = {
        {L"D:\\Music\\A.mp3", L"A - B", L"D:\\Music\\A.mp3"},
        {L"", L"A - B", L"A - B"},
        {L"C:\\x.cue,3", L"A - B", L"C:\\x.cueA - B"},
        {L"C:\\x.CUE - 03", L"A - B", L"C:\\x.CUE - 03"}, // ".cue - " alone is no track
        {L"C:\\x.Cue", L"A - B", L"C:\\x.CueA - B"},
        {L"C:\\x.cue - 1.cue,2", L"A - B", L"C:\\x.cueA - B"},
        {L"HTTP://radio/live", L"A - B", L"HTTP://radio/live/[shoutcast]A - B"},
        {L"uvox://radio", L"A - B", L"uvox://radio/[shoutcast]A - B"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(MakeSongKey(c.path, c.artistTitle), c.key);
    }
}

TEST(SongKey, NormalisingDropsTheDriveAndLowersAsciiLetters) {
    EXPECT_EQ(NormalizeSongKey(L"D:\\Music\\A.mp3"), NormalizeSongKey(L"c:\\music\\a.mp3"));
    EXPECT_EQ(NormalizeSongKey(L"D:\\Music\\\x00C4.mp3"), L"\\music\\\x00C4.mp3");
    EXPECT_EQ(NormalizeSongKey(L"\\\\Server\\Share\\A.mp3"), L"\\\\server\\share\\a.mp3");
    // Only a letter before the colon counts as a drive.
    EXPECT_EQ(NormalizeSongKey(L"1:x"), L"1:x");
    EXPECT_TRUE(IsStreamSongKey(L"http://radio/live/[shoutcast]a - b"));
    EXPECT_TRUE(IsStreamSongKey(L"uvox://radio"));
    EXPECT_FALSE(IsStreamSongKey(L"http://radio/song.mp3"));
    EXPECT_FALSE(IsStreamSongKey(L"\\music\\[shoutcast]"));
}

} // namespace
