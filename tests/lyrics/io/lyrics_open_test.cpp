// Opening lyrics locations: files by extension and the places inside a song.

#include "base/file_bytes.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "lyrics/io/lyrics_song.h"
#include "lyrics/lyrics_location.h"

#include <gtest/gtest.h>

using namespace lyrics_song;

namespace {

// Three minutes in milliseconds. The length matters for untimed text, whose lines get their starts
// from it.
constexpr int32_t kSongLength = 180000;

TEST(LyricsLocation, KindsLocatorLanguagesAndFileTypes) {
    // Letter case does not matter in a locator, and the language is its last part where the kind
    // has one. With a single slash after the colon the location is taken for a file.
    const struct {
        const wchar_t* location;
        int kind;
        const char* language;
    } cases[] = {
        {L"", kLocationNone, ""},
        {L"C:\\a.lrc", kLocationFile, ""},
        {L"SONG://ID3V2/SYLT/eng", kLocationSylt, "eng"},
        {L"song://id3v2/uslt/deu", kLocationUslt, "deu"},
        {L"song://lyrics3v2", kLocationLyrics3v2, ""},
        {L"Song://ID3v2/Lyrics(NonStandard)", kLocationLyricsFrame, ""},
        {L"song://other", kLocationOtherSong, ""},
        {L"song:/not-a-locator", kLocationFile, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetLocationKind(c.location), c.kind) << testing::PrintToString(std::wstring(c.location));
        EXPECT_EQ(GetLocatorDescriptorA(c.location), c.language);
    }
    // Setting 3 has no file type of its own and gives 0, the same as setting 0.
    for (auto [setting, type] : {std::pair{2, 4}, {1, 2}, {0, 0}, {3, 0}})
        EXPECT_EQ(SettingToLyricsFileType(setting), type) << setting;
}

TEST(LyricsOpen, FilesByExtension) {
    TempFolder dir;
    // Nothing writes this song: opening a lyrics file needs no more than its path.
    const std::wstring song = dir / L"song.mp3";
    WriteFileBytes(dir / L"a.lrc", "[ti:T]\r\n[00:01.00]One\r\n[00:02.00]Two\r\n");
    // A text file may hold times: it is read as LRC.
    WriteFileBytes(dir / L"b.txt", "Title: T\r\n[00:03.00]Timed\r\n");
    // The literal is split after the mark because the entry number 1 is a hex digit and would be
    // taken into the escape.
    WriteFileBytes(dir / L"c.srt", "\xEF\xBB\xBF"
                                   "1\r\n00:00:01,000 --> 00:00:02,000\r\nSub\r\n\r\n");
    // The content would do as LRC, so the refusal rests on the extension alone.
    WriteFileBytes(dir / L"d.doc", "[00:01.00]One\r\n");
    const struct {
        const wchar_t* name;
        int result, fileType, timing;
        std::vector<std::wstring> texts;
    } cases[] = {
        {L"a.lrc", 0, kFileTypeLrc, kTimingTimed, {L"One", L"Two"}},
        {L"b.txt", 0, kFileTypeTxt, kTimingTimed, {L"Timed"}},
        {L"c.srt", 0, kFileTypeSrt, kTimingTimed, {L"Sub"}},
        // The SRT reader fails, and so does the LRC reader after it.
        {L"missing.srt", RC_FILE_NOT_EXIST, kFileTypeSrt, kTimingTimed, {}},
        {L"d.doc", RC_FILE_NOT_SUPPORTED, kFileTypeNone, kTimingNone, {}},
    };
    for (const auto& c : cases) {
        CTSData doc;
        const std::wstring path = dir / c.name;
        EXPECT_EQ(doc.OpenLocation(song, kSongLength, path, false, 0), c.result)
            << testing::PrintToString(path);
        EXPECT_EQ(doc.HasLyrics(), c.result == 0);
        // A failed open still leaves the type and timing it tried with: a missing .srt ends as SRT
        // and timed, with no lines.
        EXPECT_EQ(doc.fileType, c.fileType);
        EXPECT_EQ(doc.timingLevel, c.timing);
        EXPECT_EQ(Texts(doc), c.texts);
        // Where it looked stays, failed or not.
        EXPECT_EQ(doc.location, path);
        EXPECT_EQ(doc.songPath, song);
        EXPECT_EQ(doc.locationKind, kLocationFile);
        EXPECT_FALSE(doc.IsModified());
    }
}

TEST(LyricsOpen, AFailedOpenShowsNoneOfTheLyricsBefore) {
    TempFolder dir;
    WriteFileBytes(dir / L"a.lrc", "[ti:T]\r\n[00:01.00]One\r\n");
    SongFile untagged(fixtures::Audio());
    const struct {
        std::wstring song, location;
        int result;
    } cases[] = {
        {dir / L"song.mp3", dir / L"missing.lrc", RC_FILE_NOT_EXIST},
        {untagged.Path(), L"song://id3v2/uslt/eng", RC_NO_ID3V2_TAG},
        {untagged.Path(), L"song://lyrics3v2", RC_NO_LYRICS3V2_TAG},
    };
    for (const auto& c : cases) {
        CTSData doc;
        // A good open comes first and gives the document lines and a title, so the checks below
        // show that the failing open cleared them and did not just find them empty.
        ASSERT_EQ(doc.OpenLocation(dir / L"other.mp3", kSongLength, dir / L"a.lrc", false, 0), 0);
        EXPECT_EQ(doc.OpenLocation(c.song, kSongLength, c.location, false, 0), c.result);
        EXPECT_FALSE(doc.HasLyrics());
        EXPECT_EQ(doc.GetLineCount(), 0);
        EXPECT_TRUE(doc.tags.title.empty());
        EXPECT_EQ(doc.songPath, c.song);
        EXPECT_EQ(doc.location, c.location);
        EXPECT_EQ(doc.locationKind, GetLocationKind(c.location));
    }
}

TEST(LyricsOpen, CharacterReferencesAreDecodedOnce) {
    TempFolder dir;
    const std::wstring path = dir / L"a.lrc";
    // One pass turns &amp;lt; into &lt; and &#38;#65; into &#65;, as 38 is the code of the
    // ampersand. A second pass would go on to < and A.
    WriteFileBytes(path, "[00:01.00]&amp;lt;b&amp;gt; &#38;#65;\r\n");
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(dir / L"song.mp3", kSongLength, path, false, 0), 0);
    EXPECT_EQ(Texts(doc), std::vector<std::wstring>{L"&lt;b&gt; &#65;"});
    // OpenLyricsFile is a second way in and has to decode exactly once as well.
    ASSERT_EQ(doc.OpenLyricsFile(path, false, 0), 0);
    EXPECT_EQ(Texts(doc), std::vector<std::wstring>{L"&lt;b&gt; &#65;"});
}

TEST(LyricsOpen, ReopenInAnotherEncoding) {
    TempFolder dir;
    const std::wstring path = dir / L"a.lrc";
    // "Привет" in windows-1251.
    WriteFileBytes(path, "[ti:T]\r\n[00:01.00]\xCF\xF0\xE8\xE2\xE5\xF2\r\n");
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(dir / L"song.mp3", kSongLength, path, false, 0), 0);
    constexpr int kCyrillic = 9;
    // Reads the same location again with the given encoding forced, so neither the path nor the
    // song has to be passed a second time.
    ASSERT_EQ(doc.Reopen(true, kCyrillic), 0);
    // Windows-1251 holds these letters in order from C0, which is U+0410. CF lies 15 further on
    // and so gives U+041F.
    EXPECT_EQ(Texts(doc), std::vector<std::wstring>{L"\u041F\u0440\u0438\u0432\u0435\u0442"});
    EXPECT_EQ(doc.tags.encodingIndex, kCyrillic);
    EXPECT_EQ(doc.tags.title, L"T");
    EXPECT_EQ(doc.location, path);
    EXPECT_EQ(doc.songPath, dir / L"song.mp3");
}

TEST(LyricsOpen, EmbeddedPlaces) {
    SongFile song(PlainSong());
    EditTag(song, [](CID3v2IF& tag) {
        // Each place in the song gets its own text, so the line that is read tells which place it
        // came from.
        ASSERT_EQ(tag.SetSyltFrame(Sylt("eng", {{1000, L"One"}, {2000, L"Two"}})), 0);
        ASSERT_EQ(tag.SetUsltFrame(Uslt("deu", L"Title: Lied\r\nEins\r\nZwei\r\n", kId3TextUtf16)), 0);
        ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"[00:05.00]Timed\r\n")), 0);
        ASSERT_EQ(tag.SetUserTextFrame(L"lyrics", L"[ti:X]\r\n[00:07.00]Frame\r\n"), 0);
    });
    WriteLyrics3v2(song, "[00:09.00]Block\r\n");
    // A language without a frame is not replaced by another: "fra" fails though "eng" or "deu" is
    // there. The two untimed German lines start at 15 and 179985, each 15 ms from an end of the
    // song. USLT text counts as a text file even when its lines hold times, while the LYRICS frame
    // and Lyrics3v2 count as LRC.
    const struct {
        const wchar_t* location;
        int result, fileType, fileEncoding;
        std::vector<std::wstring> texts;
        std::vector<int32_t> starts;
        const wchar_t* title;
    } cases[] = {
        {L"song://id3v2/sylt/eng",
         0,
         kFileTypeNone,
         kFileEncodingCodePage,
         {L"One", L"Two"},
         {1000, 2000},
         L""},
        {L"SONG://ID3V2/USLT/deu",
         0,
         kFileTypeTxt,
         kFileEncodingUtf16Le,
         {L"Eins", L"Zwei"},
         {15, 179985},
         L"Lied"},
        {L"song://id3v2/uslt/eng", 0, kFileTypeTxt, kFileEncodingCodePage, {L"Timed"}, {5000}, L""},
        {L"song://id3v2/sylt/fra", RC_NOT_FOUND, kFileTypeNone, kFileEncodingCodePage, {}, {}, L""},
        {L"song://id3v2/uslt/fra", RC_NOT_FOUND, kFileTypeNone, kFileEncodingCodePage, {}, {}, L""},
        {L"song://id3v2/lyrics(nonstandard)",
         0,
         kFileTypeLrc,
         kFileEncodingCodePage,
         {L"Frame"},
         {7000},
         L"X"},
        {L"song://lyrics3v2", 0, kFileTypeLrc, kFileEncodingCodePage, {L"Block"}, {9000}, L""},
    };
    for (const auto& c : cases) {
        CTSData doc;
        EXPECT_EQ(doc.OpenLocation(song.Path(), kSongLength, c.location, false, 0), c.result)
            << testing::PrintToString(std::wstring(c.location));
        EXPECT_EQ(doc.HasLyrics(), c.result == 0);
        EXPECT_EQ(doc.locationKind, GetLocationKind(c.location));
        EXPECT_EQ(doc.fileType, c.fileType);
        EXPECT_EQ(doc.fileEncoding, c.fileEncoding);
        EXPECT_EQ(Texts(doc), c.texts);
        EXPECT_EQ(Starts(doc), c.starts);
        EXPECT_EQ(doc.tags.title, c.title);
    }
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, L"song://id3v2/uslt/deu", false, 0), 0);
    EXPECT_STREQ(doc.frameInfo.language, "deu");

    // Empty embedded lyrics say what to do.
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(tag.SetUserTextFrame(L"LYRICS", L""), 0); });
    // The document still holds the German lyrics, so the last check shows that the failing open
    // dropped them. RC_LAST_ERROR_TEXT sends the caller to GetLastErrorText for the reason.
    EXPECT_EQ(doc.OpenLocation(song.Path(), kSongLength, L"song://id3v2/lyrics(nonstandard)", false, 0),
              RC_LAST_ERROR_TEXT);
    EXPECT_STREQ(GetLastErrorText(),
                 L"The embedded lyrics is empty, please click the \"search lyrics\" button to get lyrics.");
    EXPECT_FALSE(doc.HasLyrics());
}

} // namespace
