// Saving the document back to where it came from, to new files and into the song's tags.

#include "base/file_bytes.h"
#include "base/md5.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "lyrics/io/lyrics_song.h"
#include "lyrics/lyrics_item.h"

#include <gtest/gtest.h>

using namespace lyrics_song;
using fixtures::B;

namespace {

constexpr int32_t kSongLength = 180000;
// Held by no single-byte code page, nor together by any of the others.
const std::wstring kWide = L"\u4E2D\u6587 \u03A9 \u0416";

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

TEST(LyricsSave, NothingToSave) {
    CTSData empty;
    EXPECT_EQ(empty.Save(), RC_FAILED);

    SongFile file(B("[ti:T]\r\n[00:01.00]One\r\n"), L"a.lrc");
    // Back-dating the file makes a write visible even if it put the same bytes there. An unchanged
    // document has to report success without writing.
    file.BackDate();
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
    EXPECT_EQ(doc.Save(), 0);
    EXPECT_FALSE(file.WrittenSinceBackDated());
}

TEST(LyricsSave, SaveAsByExtension) {
    TempFolder dir;
    const std::wstring source = dir / L"source.lrc";
    WriteFileBytes(source, "[00:01.00]He<00:01.50>llo\r\n");
    // The only line has no end of its own, and SRT writes one ten seconds after its start, so 1 s
    // gives 11 s. A null text means that the content is not compared, yet the .snc file still has
    // to exist. An unknown extension creates no file.
    const struct {
        const wchar_t* name;
        int result;
        bool keeps;
        const char* written;
    } cases[] = {
        {L"x.lrc", 0, true, "[00:01.00]He<00:01.50>llo\r\n"},
        // Word times do not fit plain text: the file is written, the document stays where it was.
        {L"x.txt", 0, false, "Hello\r\n"},
        {L"x.srt", 0, true, "1\n00:00:01,000 --> 00:00:11,000\nHello\r\n\r\n"},
        {L"x.snc", 0, false, nullptr},
        {L"x.doc", RC_UNKNOWN_LYRICS_TYPE, false, nullptr},
    };
    for (const auto& c : cases) {
        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(L"", kSongLength, source, false, 0), 0);
        const std::wstring target = dir / c.name;
        // Starts as the opposite of what is expected, so SaveAs has to set it, even when it fails.
        bool keeps = !c.keeps;
        EXPECT_EQ(doc.SaveAs(target.c_str(), kFileEncodingCodePage, keeps), c.result)
            << testing::PrintToString(target);
        EXPECT_EQ(keeps, c.keeps);
        EXPECT_EQ(doc.location, c.keeps ? target : source);
        if (c.written) {
            EXPECT_EQ(ReadFileBytes(target), c.written);
        }
        EXPECT_EQ(FileExists(target.c_str()), c.result == 0);
    }
    CTSData none;
    bool keeps;
    EXPECT_EQ(none.SaveAs((dir / L"y.lrc").c_str(), 0, keeps), RC_NO_LYRICS_OPENED);
}

TEST(LyricsSave, AnOwnTextFileKeepsItsTimesAndHeader) {
    // Whether the lines are timed decides the form of the header: a plain title above timed lines
    // comes back as [ti:Song], while above untimed lines it stays plain.
    const struct {
        const char* source;
        const char* saved;
    } cases[] = {
        {"[ti:Song]\r\n[00:01.00]One\r\n[00:02.50]Two\r\n",
         "[ti:Song]\r\n[00:01.00]Uno\r\n[00:02.50]Two\r\n"},
        {"Title: Song\r\n[00:01.00]One\r\n", "[ti:Song]\r\n[00:01.00]Uno\r\n"},
        // No header comes where there was none.
        {"[00:01.00]One\r\n", "[00:01.00]Uno\r\n"},
        {"Title: Song\r\nOne\r\nTwo\r\n", "Title: Song\r\nUno\r\nTwo\r\n"},
        {"One\r\nTwo\r\n", "Uno\r\nTwo\r\n"},
    };
    for (const auto& c : cases) {
        SongFile file(B(c.source), L"a.txt");
        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
        EditLine(doc, 0, L"Uno");
        // Taken before the save and compared after a reload. Untimed lines have starts too, worked
        // out on opening, and the reload has to come to the same ones.
        const auto starts = Starts(doc);
        ASSERT_EQ(doc.Save(), 0) << c.source;
        EXPECT_EQ(Text(file.Read()), c.saved);
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.location, file.Path());

        CTSData back;
        ASSERT_EQ(back.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
        EXPECT_EQ(Texts(back), Texts(doc));
        EXPECT_EQ(Starts(back), starts);
        EXPECT_EQ(back.tags.title, doc.tags.title);
    }
}

// A source of lyrics and how to put "One", "Two" at 1 s and 2 s there, in 8-bit text where it can be.
struct Place {
    const char* what;
    std::wstring location; // a file name, or a locator into the song
    // Puts the lyrics in place and has to run before the document is opened. It takes both the
    // song and the folder because some places use the one and some the other.
    std::function<void(const SongFile& song, const TempFolder& dir)> make;
};

std::vector<Place> Places() {
    const std::string lrc = "[ar:Band]\r\n[00:01.00]One\r\n[00:02.00]Two\r\n";
    // The captures are copies, since the returned function runs after Places has ended and its
    // locals are gone. With no text given, the timed LRC text is written.
    auto file = [lrc](const wchar_t* name, std::string text = {}) {
        return [name, text = text.empty() ? lrc : text](const SongFile&, const TempFolder& dir) {
            WriteFileBytes(dir / name, text);
        };
    };
    auto tag = [](auto edit) {
        return [edit](const SongFile& song, const TempFolder&) { EditTag(song, edit); };
    };
    return {
        {"LRC file", L"a.lrc", file(L"a.lrc")},
        {"timed text file", L"a.txt", file(L"a.txt")},
        {"untimed text file", L"a.txt", file(L"a.txt", "Artist: Band\r\nOne\r\nTwo\r\n")},
        {"SRT file", L"a.srt",
         file(L"a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n2\r\n00:00:02,000 --> "
                        "00:00:03,000\r\nTwo\r\n\r\n")},
        {"SYLT", L"song://id3v2/sylt/eng", tag([](CID3v2IF& t) {
             ASSERT_EQ(t.SetSyltFrame(Sylt("eng", {{1000, L"One"}, {2000, L"Two"}})), 0);
         })},
        {"timed USLT", L"song://id3v2/uslt/eng", tag([lrc](CID3v2IF& t) {
             // Widening byte by byte is right here because the text is plain ASCII.
             ASSERT_EQ(t.SetUsltFrame(Uslt("eng", std::wstring(lrc.begin(), lrc.end()))), 0);
         })},
        {"untimed USLT", L"song://id3v2/uslt/deu", tag([](CID3v2IF& t) {
             ASSERT_EQ(t.SetUsltFrame(Uslt("deu", L"Artist: Band\r\nOne\r\nTwo\r\n")), 0);
         })},
        {"LYRICS frame", L"song://id3v2/lyrics(nonstandard)", tag([lrc](CID3v2IF& t) {
             ASSERT_EQ(t.SetUserTextFrame(L"LYRICS", std::wstring(lrc.begin(), lrc.end())), 0);
         })},
        {"Lyrics3v2", L"song://lyrics3v2",
         [lrc](const SongFile& song, const TempFolder&) { WriteLyrics3v2(song, lrc); }},
    };
}

TEST(LyricsSave, SavesBackToEveryPlaceKeepingTimesTagsAndCharacters) {
    for (const Place& place : Places()) {
        SCOPED_TRACE(place.what);
        TempFolder dir;
        SongFile song(PlainSong());
        place.make(song, dir);
        const std::wstring location = IsSongLocator(place.location) ? place.location : dir / place.location;
        // Taken after the lyrics are in place and before the save, so a difference found later
        // comes from what the document did.
        const Untouched before = UntouchedParts(song);

        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, location, false, 0), 0);
        // Makes sure that the source starts as 8-bit text, so that a place already in Unicode
        // cannot pass the check for kept characters without a change of encoding.
        ASSERT_EQ(doc.fileEncoding, kFileEncodingCodePage);
        ASSERT_EQ(Texts(doc), (std::vector<std::wstring>{L"One", L"Two"}));
        const auto starts = Starts(doc);
        const std::wstring artist = doc.tags.artist;
        EditLine(doc, 0, kWide);
        ASSERT_TRUE(doc.IsModified());
        ASSERT_EQ(doc.Save(), 0);
        EXPECT_FALSE(doc.IsModified());

        CTSData back;
        ASSERT_EQ(back.OpenLocation(song.Path(), kSongLength, location, false, 0), 0);
        EXPECT_EQ(Texts(back), (std::vector<std::wstring>{kWide, L"Two"}));
        EXPECT_EQ(Starts(back), starts);
        EXPECT_EQ(back.tags.artist, artist);
        const Untouched after = UntouchedParts(song);
        EXPECT_EQ(after.frames, before.frames);
        // The Lyrics3v2 block lies outside the ID3v2 frames, so saving it changes the rest of the
        // song, and only the audio at the start of that rest can be checked. For the other places
        // the rest must stay the same.
        if (place.location == L"song://lyrics3v2")
            EXPECT_TRUE(StartsWithAudio(after.rest));
        else
            EXPECT_EQ(after.rest, before.rest);
    }
}

TEST(LyricsSave, TagsOnlySavesRewriteTheHeaderInPlace) {
    // Only the header row differs in what is saved. A text file without a header gets the LRC form
    // when its lines are timed, and one with a plain title keeps that form.
    const struct {
        const wchar_t* name;
        const char* source;
        int result;
        const char* saved;
    } cases[] = {
        {L"a.lrc", "[ti:Old]\r\n[00:01.00]One\r\n", 0, "[ti:New]\r\n[00:01.00]One\r\n"},
        {L"a.txt", "Title: Old\r\nOne\r\n", 0, "Title: New\r\nOne\r\n"},
        {L"a.txt", "[00:01.00]One\r\n", 0, "[ti:New]\r\n[00:01.00]One\r\n"},
        // SRT has no header to hold a title.
        {L"a.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nOne\r\n\r\n", RC_FAILED, nullptr},
    };
    for (const auto& c : cases) {
        SongFile file(B(c.source), c.name);
        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
        // Only the tag field is set and no line is edited; Save has to notice this by itself.
        doc.tags.title = L"New";
        EXPECT_EQ(doc.Save(), c.result) << c.source;
        // A save that fails leaves the file as it was, and the new title still counts as unsaved.
        EXPECT_EQ(Text(file.Read()), c.saved ? c.saved : c.source);
        EXPECT_EQ(doc.IsModified(), c.result != 0);
    }

    // A title that the file's code page cannot hold makes it UTF-8, not "?".
    SongFile file(B("[ti:Old]\r\n[00:01.00]One\r\n"), L"a.lrc");
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
    doc.tags.title = kWide;
    ASSERT_EQ(doc.Save(), 0);
    CTSData back;
    ASSERT_EQ(back.OpenLocation(L"", kSongLength, file.Path(), false, 0), 0);
    EXPECT_EQ(back.tags.title, kWide);
    EXPECT_EQ(Texts(back), std::vector<std::wstring>{L"One"});
}

TEST(LyricsSave, AFailedSaveLeavesTheDocumentModified) {
    SongFile song(PlainSong());
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"[00:01.00]One\r\n")), 0); });
    CTSData doc;
    ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, L"song://id3v2/uslt/eng", false, 0), 0);
    EditLine(doc, 0, L"Uno");
    const Bytes before = song.Read();
    FileLock lock(song.Path());
    EXPECT_NE(doc.Save(), 0);
    EXPECT_TRUE(doc.IsModified());
    // The lock goes first, as the song is read again next and the second save has to succeed.
    lock.Release();
    EXPECT_EQ(song.Read(), before);
    EXPECT_EQ(doc.Save(), 0);
    EXPECT_FALSE(doc.IsModified());
}

TEST(LyricsSave, SyltFramesBuildAndLoadTheSameLines) {
    // Lines end at line-break entries; a line of two entries is one of two segments.
    ID3v2SyltRecord record = Sylt("eng", {{1000, L"He"}, {1500, L"llo"}, {0, L""}, {2000, L"Two"}});
    // Turns the third entry into the end of the first line, so "He" and "llo" join as "Hello" and
    // "Two" starts a new line. The 0 ms of the break is not used as a start time.
    record.entries[2].lineBreak = true;
    record.entryPerLine = false;
    CTSData doc;
    ASSERT_EQ(doc.LoadFromSyltFrame(record, false, 0), 0);
    ASSERT_EQ(Texts(doc), (std::vector<std::wstring>{L"Hello", L"Two"}));
    EXPECT_EQ(doc.GetLine(0)->segments.size(), 2u);
    EXPECT_EQ(doc.frameInfo.entryPerLine, 0u);

    doc.tags.title = L"Song";
    // The offset is taken off the times when the frame is built: 1000 becomes 500 and 2000 becomes
    // 1500.
    doc.tags.offset = 500;
    ID3v2SyltRecord built;
    doc.BuildSyltFrame(built, kFileEncodingCodePage, kEncodingSystem);
    EXPECT_EQ(built.language, "eng");
    EXPECT_EQ(built.encoding, kId3TextLatin);
    // Two lines give four entries, a text and a break for each. The segments of "Hello" are
    // joined, so the 1500 ms of "llo" is not in the frame.
    ASSERT_EQ(built.entries.size(), 4u);
    EXPECT_EQ(built.entries[0].text.narrow, "Hello");
    EXPECT_EQ(built.entries[0].time, 500u);
    EXPECT_TRUE(built.entries[1].lineBreak);
    EXPECT_EQ(built.entries[2].time, 1500u);
    EXPECT_TRUE(built.entries[3].lineBreak);

    CTSData back;
    ASSERT_EQ(back.LoadFromSyltFrame(built, false, 0), 0);
    EXPECT_EQ(Texts(back), (std::vector<std::wstring>{L"Hello", L"Two"}));
    EXPECT_EQ(Starts(back), (std::vector<int32_t>{500, 1500}));
    // The title travels in the frame outside the four entries.
    EXPECT_EQ(back.tags.title, L"Song");

    // Text that the code page cannot hold is built as UTF-16.
    EditLine(doc, 1, kWide);
    // The record is used again and the second line is still entry 2, so building replaces the old
    // entries. With UTF-16 the text is in the wide member instead of the narrow one.
    doc.BuildSyltFrame(built, kFileEncodingCodePage, kEncodingSystem);
    EXPECT_EQ(built.encoding, kId3TextUtf16);
    EXPECT_EQ(built.entries[2].text.wide, kWide);
}

TEST(LyricsSave, DigestsOfTheSource) {
    SongFile song(PlainSong());
    WriteLyrics3v2(song, "[00:01.00]One\r\n");
    EditTag(song, [](CID3v2IF& tag) { ASSERT_EQ(tag.SetUsltFrame(Uslt("eng", L"One")), 0); });
    SongFile file(B("[00:01.00]One\r\n"), L"a.lrc");
    // An MD5 digest is 16 bytes, which makes 32 hex digits and a closing zero.
    wchar_t expected[33], digest[33];
    // The length 15 is 10 for the time tag, 3 for the word and 2 for CRLF, without the closing
    // zero.
    CalcTextDigestHex("[00:01.00]One\r\n", 15, expected);
    // The song's Lyrics3v2 block and the file hold the same text and give the same digest, so the
    // place itself does not count in it.
    const struct {
        std::wstring location;
        int result;
        const wchar_t* digest;
    } cases[] = {
        {L"song://lyrics3v2", 0, expected},
        {file.Path(), 0, expected},
        {L"song://id3v2/uslt/eng", RC_FAILED, L""},
    };
    for (const auto& c : cases) {
        CTSData doc;
        ASSERT_EQ(doc.OpenLocation(song.Path(), kSongLength, c.location, false, 0), 0);
        // The buffer still holds the digest of the row before, so a failing call has to empty it.
        EXPECT_EQ(doc.GetLyricsDigest(digest), c.result);
        EXPECT_STREQ(digest, c.digest);
    }
}

} // namespace
