/*
 * Tests the ID3v1 record and the Lyrics3v2 block that sits before it at the end of a song. The
 * first tests check the bytes in memory; the later ones write, read and remove the block in song
 * files and look at what happens to the bytes around it. A write can be given a reader for the
 * header tags of the lyrics, which supplies title, artist and encoding name.
 */
#include "base/encoding.h"
#include "base/result_codes.h"
#include "base/text_buf.h"
#include "lyrics/tags/id3v1.h"
#include "lyrics/tags/lyrics3v2.h"
#include "lyrics/tags/lyrics3v2_block.h"
#include "lyrics/tags/song_file.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace fixtures;

namespace {

Bytes Record(std::string_view title = "Title", std::string_view artist = "Artist") {
    uint8_t record[kId3v1RecordSize];
    MakeId3v1Record(record, title, artist, "Album", "2008", "", 1, 17);
    return Bytes(record, record + sizeof record);
}

std::string Field(const Bytes& record, size_t at, size_t size) {
    std::string text(reinterpret_cast<const char*>(record.data()) + at, size);
    return text.substr(0, text.find('\0'));
}

// The text comes back whatever the result was, so a caller that cares about failure passes rc.
std::string ReadLyrics(const SongFile& song, int* rc = nullptr) {
    CTextBufA out;
    int result = ReadLyrics3v2Tag(song.Path(), out);
    if (rc)
        *rc = result;
    return std::string(out.View());
}

// A header reader as the lyrics header code gives one: "[ti:", "[ar:", "[al:" and "[encoding:".
void ReadBracketTags(const char* text, size_t count, LyricsHeaderInfo& header) {
    std::string_view lyrics(text, count);
    // In "[ti:Song]" the tag is found at 0, so the value starts at 4 and ends before the next
    // bracket. An absent tag gives an empty text, and for the title and artist the writer then
    // turns to the file name.
    auto value = [&](std::string_view tag) {
        size_t at = lyrics.find(tag);
        if (at == std::string_view::npos)
            return std::string();
        at += tag.size();
        return std::string(lyrics.substr(at, lyrics.find(']', at) - at));
    };
    header.title = value("[ti:");
    header.artist = value("[ar:");
    header.album = value("[al:");
    std::string encoding = value("[encoding:");
    header.encodingName.assign(encoding.begin(), encoding.end());
}

} // namespace

// A 30-byte text field holds 29 characters and a zero. The year has four bytes at 93 and no zero
// of its own, so "20081" loses its last digit and the comment starts at 97. The comment ends at
// 124, because a zero at 125 marks byte 126 as the track number.
TEST(Id3v1, RecordFieldsAreCutToFit) {
    Bytes record = Record(std::string(40, 't'), "Band");
    EXPECT_EQ(Field(record, 0, 3), "TAG");
    EXPECT_EQ(Field(record, 3, 30), std::string(29, 't'));
    EXPECT_EQ(Field(record, 33, 30), "Band");
    EXPECT_EQ(std::string(record.begin() + 93, record.begin() + 97), "2008");
    EXPECT_EQ(record[125], 0);
    EXPECT_EQ(record[126], 1);
    EXPECT_EQ(record[127], 17);
    uint8_t long_comment[kId3v1RecordSize];
    MakeId3v1Record(long_comment, "", "", "", "20081", std::string(40, 'c'), 0, 255);
    EXPECT_EQ(std::string(long_comment + 93, long_comment + 98), "2008c");
    EXPECT_EQ(long_comment[124], 'c');
    EXPECT_EQ(long_comment[125], 0);
}

TEST(Lyrics3v2Block, LayoutAndFields) {
    std::string lyrics(100, 'l');
    Bytes block = BuildLyrics3v2Block(lyrics, true);
    // The begin marker takes 11 bytes, IND 11, the LYR header 8 and the lyrics 100, which makes
    // 130. The trailer adds six digits and nine characters, but its size does not count itself.
    ASSERT_EQ(block.size(), 145u);
    EXPECT_EQ(std::string(block.begin(), block.begin() + 30), "LYRICSBEGININD00003110LYR00100");
    EXPECT_EQ(std::string(block.end() - 15, block.end()), "000130LYRICS200");
    uint64_t size;
    ASSERT_EQ(ReadLyrics3v2Trailer(ByteSpan(block).last(15), size), 0);
    EXPECT_EQ(size, 130u);
    std::string back;
    ASSERT_EQ(ParseLyrics3v2Fields(ByteSpan(block).first(130), back), 0);
    EXPECT_EQ(back, lyrics);

    const struct {
        const char* what;
        // A field is three letters, a length of five decimal digits and that many bytes. In the
        // second case LYR claims 9 bytes where 2 are left. In the "field header cut" case the
        // lyrics are complete, yet the stump behind them fails the whole block.
        std::string fields;
        int rc;
    } cases[] = {
        {"other fields skipped", "LYRICSBEGINEAL00004BandLYR00002hiINF00000", 0},
        {"LYR past the end", "LYRICSBEGINLYR00009hi", 40},
        {"length not decimal", "LYRICSBEGINLYR0x002hi", 40},
        {"IND too long", "LYRICSBEGININD00255" + std::string(255, '1') + "LYR00002hi", 40},
        {"field header cut", "LYRICSBEGINLYR00002hiIND", 40},
        {"no begin marker", "LYRICSBEGUNLYR00002hi", 40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLyrics3v2Fields(AsBytes(c.fields), back), c.rc) << c.what;
    // A wrong end marker means there is no tag at all; a right one with an unreadable size means a
    // damaged tag.
    EXPECT_EQ(ReadLyrics3v2Trailer(AsBytes("000130LYRICS201"), size), RC_NO_LYRICS3V2_TAG);
    EXPECT_EQ(ReadLyrics3v2Trailer(AsBytes("00 130LYRICS200"), size), RC_INVALID_LYRICS3V2);
}

TEST(Lyrics3v2, WritesReplacesAndRemovesTheBlock) {
    const Bytes original = Cat({Audio(), Record()});
    SongFile song(original);
    int rc;
    EXPECT_EQ(ReadLyrics(song, &rc), "");
    EXPECT_EQ(rc, RC_NO_LYRICS3V2_TAG);

    // The length -1 stands for a zero-terminated text. The block goes before the record, which has
    // to remain the last 128 bytes of the file.
    ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), "[00:01.00]First", -1, true), 0);
    EXPECT_EQ(song.Read(), Cat({Audio(), BuildLyrics3v2Block("[00:01.00]First", true), Record()}));
    EXPECT_EQ(ReadLyrics(song), "[00:01.00]First");

    // Shorter, then longer: one block each time, the record kept behind it.
    for (const char* lyrics : {"Two", "[00:01.00]A third and longer text"}) {
        ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), lyrics, int(std::strlen(lyrics)), true), 0);
        EXPECT_EQ(song.Read(), Cat({Audio(), BuildLyrics3v2Block(lyrics, true), Record()}));
    }
    ASSERT_EQ(RemoveLyrics3v2Tag(song.Path()), 0);
    EXPECT_EQ(song.Read(), original);
    EXPECT_EQ(RemoveLyrics3v2Tag(song.Path()), RC_NO_LYRICS3V2_TAG);
    EXPECT_EQ(song.Read(), original);
}

// Title and artist come from the header tags if there are any, else from the file name, split at "
// - " with the artist in front. The genre byte of such a record is 255.
TEST(Lyrics3v2, ASongWithoutRecordGetsOne) {
    const struct {
        const char* what;
        const wchar_t* name;
        const char* lyrics;
        const char *title, *artist;
    } cases[] = {
        {"from the lyrics", L"x.mp3", "[ti:Song]\r\n[ar:Band]\r\n[00:01.00]la", "Song", "Band"},
        {"from the file name", L"Band - Song.mp3", "[00:01.00]la", "Song", "Band"},
        {"from a file name without artist", L"Song.mp3", "[00:01.00]la", "Song", ""},
    };
    for (const auto& c : cases) {
        SongFile song(Audio(), c.name);
        ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), c.lyrics, -1, true, ReadBracketTags), 0) << c.what;
        Bytes file = song.Read();
        Bytes record(file.end() - 128, file.end());
        EXPECT_EQ(Field(record, 0, 3), "TAG") << c.what;
        EXPECT_EQ(Field(record, 3, 30), c.title) << c.what;
        EXPECT_EQ(Field(record, 33, 30), c.artist) << c.what;
        EXPECT_EQ(record[127], 255) << c.what;
        EXPECT_EQ(Bytes(file.begin(), file.begin() + ptrdiff_t(Audio().size())), Audio()) << c.what;
        EXPECT_EQ(ReadLyrics(song), c.lyrics) << c.what;
        // Without a record, a block at the very end is found too.
        song.Write(Bytes(file.begin(), file.end() - 128));
        EXPECT_EQ(ReadLyrics(song), c.lyrics) << c.what;
    }
}

TEST(Lyrics3v2, RefusedWritesLeaveTheFileAsItWas) {
    // "LYRICS200" whose size points at no "LYRICSBEGIN".
    Bytes broken = Cat({Audio(), B("LYRICSBEGUN"), B("IND00003110"), B("000022LYRICS200"), Record()});
    // The size of 22 in the broken trailer is right, 11 bytes each for "LYRICSBEGUN" and the IND
    // field; only the marker it leads to is wrong. Write and read call this a damaged tag, while
    // removal reports none.
    const struct {
        const char* what;
        Bytes file;
        std::string lyrics;
        int write, read, remove;
    } cases[] = {
        {"lyrics over 99,999 bytes", Cat({Audio(), Record()}), std::string(100000, 'l'),
         RC_INSUFFICIENT_BUFFER, RC_NO_LYRICS3V2_TAG, RC_NO_LYRICS3V2_TAG},
        {"end marker without begin marker", broken, "la", RC_INVALID_LYRICS3V2, RC_INVALID_LYRICS3V2,
         RC_NO_LYRICS3V2_TAG},
    };
    for (const auto& c : cases) {
        SongFile song(c.file);
        EXPECT_EQ(WriteLyrics3v2Tag(song.Path(), c.lyrics.data(), int(c.lyrics.size()), true), c.write)
            << c.what;
        int rc;
        ReadLyrics(song, &rc);
        EXPECT_EQ(rc, c.read) << c.what;
        EXPECT_EQ(RemoveLyrics3v2Tag(song.Path()), c.remove) << c.what;
        EXPECT_EQ(song.Read(), c.file) << c.what;
    }
    // Exactly 99,999 bytes fit.
    SongFile song(Audio());
    // The length in the LYR field has five digits, which makes 99999 the largest size.
    std::string most(99999, 'l');
    ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), most.data(), int(most.size()), true), 0);
    EXPECT_EQ(ReadLyrics(song), most);

    SongFile missing(Audio());
    std::wstring path = missing.Folder() / L"none.mp3";
    EXPECT_EQ(WriteLyrics3v2Tag(path.c_str(), "la", 2, true), RC_LAST_ERROR_TEXT);
    CTextBufA out;
    EXPECT_EQ(ReadLyrics3v2Tag(path.c_str(), out), RC_OPEN_FILE_FAILED);
    EXPECT_EQ(RemoveLyrics3v2Tag(path.c_str()), RC_OPEN_FILE_FAILED);
}

TEST(Lyrics3v2, UnicodeTextIsStoredSoThatItReadsBackTheSame) {
    // Which of the texts the system code page holds decides the expected form.
    auto fits = [](std::wstring_view text) {
        // A text fits when it survives the trip to the code page and back unchanged.
        return MultiByteToWideStr(WideToMultiByteStr(text, kEncodingSystem), kEncodingSystem) == text;
    };
    const bool inCodePage = fits(L"\u00E9");
    // The literals are split because a c right after \xBF or \xFE would be read as another hex
    // digit. The UTF-16 text contains zeros, so it needs its length: 2 bytes of mark and 4 units
    // make 10.
    const std::string utf8 = "\xEF\xBB\xBF"
                             "caf\xC3\xA9";
    const std::string utf16 = std::string("\xFF\xFE"
                                          "c\0a\0f\0\xE9\0",
                                          10);
    const std::string codePage = WideToMultiByteStr(L"caf\u00E9", kEncodingSystem);
    // Marked text that is plain ASCII loses its mark. Other marked text goes to the code page if
    // it fits and the reader finds no encoding tag; without a reader that is unknown, so it stays
    // UTF-8. UTF-16 that does not fit becomes UTF-8 too, and text without a mark is stored byte
    // for byte.
    const struct {
        const char* what;
        std::string lyrics;
        LyricsHeaderReader reader;
        std::string stored;
    } cases[] = {
        {"ASCII after a UTF-8 mark", "\xEF\xBB\xBFplain", nullptr, "plain"},
        {"ASCII after a UTF-16 mark", std::string("\xFF\xFEo\0k\0", 6), nullptr, "ok"},
        {"code-page text, no encoding tag", utf8, ReadBracketTags, inCodePage ? codePage : utf8},
        {"code-page text from UTF-16", utf16, ReadBracketTags, inCodePage ? codePage : utf8},
        {"unknown encoding tag", utf8, nullptr, utf8},
        // The tag would make a reader take code-page bytes for UTF-8.
        {"tagged utf-8", "\xEF\xBB\xBF[encoding:utf-8]\r\ncaf\xC3\xA9", ReadBracketTags,
         "\xEF\xBB\xBF[encoding:utf-8]\r\ncaf\xC3\xA9"},
        {"a Chinese character", "\xEF\xBB\xBF\xE4\xB8\xAD", ReadBracketTags,
         fits(L"\u4E2D") ? WideToMultiByteStr(L"\u4E2D", kEncodingSystem) : "\xEF\xBB\xBF\xE4\xB8\xAD"},
        {"no mark", "caf\xE9", nullptr, "caf\xE9"},
    };
    for (const auto& c : cases) {
        SongFile song(Cat({Audio(), Record()}));
        // The length is passed because the UTF-16 texts hold zero bytes, so they cannot go in as
        // zero-terminated.
        ASSERT_EQ(WriteLyrics3v2Tag(song.Path(), c.lyrics.data(), int(c.lyrics.size()), true, c.reader), 0)
            << c.what;
        EXPECT_EQ(ReadLyrics(song), c.stored) << c.what;
    }
}
