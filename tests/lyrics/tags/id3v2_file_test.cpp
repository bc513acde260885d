/*
 * Checks the editing of ID3v2 tags in song files on disk: a song is built from bytes, opened,
 * changed through its frames, committed and closed, and the file is then compared byte for byte.
 * Edits that fit into the tag's padding stay in place, larger ones move the audio, and a refused
 * or failed edit must leave the file as it was.
 */
#include "base/result_codes.h"
#include "lyrics/tags/id3v2/tag_frames.h"
#include "lyrics/tags/song_file.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

#include <string>

using namespace fixtures;

namespace {

// A v2.3 tag of `size` bytes in all holding a title, then the audio.
Bytes SongWithTag(size_t size, int major = 3) {
    // The size includes the 10-byte tag header. For 4096 bytes, the title frame takes 15 (10 of
    // header, 1 for the encoding, 4 letters) and the padding 4071. A size below header plus frame
    // would wrap around, as the arithmetic is unsigned.
    Bytes frame = Frame(major, major == 2 ? "TT2" : "TIT2", Latin("Song"));
    return Cat({Tag(major, 0, Cat({frame, Zeros(size - 10 - frame.size())})), Audio()});
}

// The tag size must not exceed the file's size, or the range would start past its end.
Bytes AudioOf(const Bytes& file, size_t tagSize) {
    return Bytes(file.begin() + ptrdiff_t(tagSize), file.end());
}

// bodySize leaves out the frame header, which adds 10 bytes in a v2.3 tag.
std::unique_ptr<CID3v2Frame> NewFrame(const char* id, size_t bodySize) {
    return std::make_unique<CID3v2Frame>(MakeFrameId(id), Bytes(bodySize, 'x'));
}

} // namespace

TEST(Id3v2File, GrowingMovesTheAudioAndLeavesRoom) {
    SongFile song(SongWithTag(4096));
    CID3v2IF tag;
    ASSERT_EQ(tag.Open(song.Path(), true, false), 0);
    // 15 bytes of title and 4985 of the new frame: 5000 bytes of frames.
    tag.AddFrame(NewFrame("TXXX", 4975));
    ASSERT_EQ(tag.Commit(), 0);
    // With the tag header there are 5010 bytes, which round up to 5120, a multiple of 512; another
    // 512 of padding makes 5632.
    EXPECT_EQ(tag.TagSize(), 5632u);
    tag.Close();

    Bytes file = song.Read();
    EXPECT_EQ(file.size(), 5632 + Audio().size());
    EXPECT_EQ(AudioOf(file, 5632), Audio());
    // No temporary file is left beside the song.
    EXPECT_EQ(song.FilesInFolder(), 1u);
    ASSERT_EQ(tag.Open(song.Path(), false, false), 0);
    ASSERT_EQ(tag.Frames().size(), 2u);
    EXPECT_EQ(tag.Frames()[1]->data, Bytes(4975, 'x'));
}

TEST(Id3v2File, EditsThatFitRewriteOnlyTheTag) {
    Bytes original = Cat({Tag(3, 0,
                              Cat({Frame(3, "TIT2", Latin("Song")), Frame(3, "APIC", Bytes(3000, 'p')),
                                   Frame(3, "TPE1", Latin("Band")), Zeros(1000)})),
                          Audio()});
    SongFile song(original);
    CID3v2IF tag;
    ASSERT_EQ(tag.Open(song.Path(), true, false), 0);
    // The picture frees its 3000 bytes and its 10-byte header, so the padding grows from 1000 to
    // 4010 while the audio stays where it is.
    ASSERT_EQ(tag.RemoveFrame(MakeFrameId("APIC")), 0);
    ASSERT_EQ(tag.Commit(), 0);
    tag.Close();

    // Same size; the frames close up and the freed room is zeros.
    Bytes expected =
        Cat({Tag(3, 0, Cat({Frame(3, "TIT2", Latin("Song")), Frame(3, "TPE1", Latin("Band")), Zeros(4010)})),
             Audio()});
    EXPECT_EQ(song.Read(), expected);
}

TEST(Id3v2File, WritingTheSameFramesTouchesNothing) {
    SongFile song(SongWithTag(2048));
    // The content alone couldn't show a rewrite with the same bytes, so the file's time is set
    // back and checked too.
    song.BackDate();
    CID3v2IF tag;
    ASSERT_EQ(tag.Open(song.Path(), true, false), 0);
    ASSERT_EQ(tag.Commit(), 0);
    ASSERT_EQ(tag.SetTextFrames({L"", std::nullopt, std::nullopt}, std::nullopt, std::nullopt), 0);
    ASSERT_EQ(tag.Commit(), 0);
    tag.Close();
    EXPECT_FALSE(song.WrittenSinceBackDated());
    EXPECT_EQ(song.Read(), SongWithTag(2048));
}

TEST(Id3v2File, ANewTagIsWrittenOnlyWithFrames) {
    SongFile song(Audio());
    song.BackDate();
    CID3v2IF tag;
    // A song without a tag can be opened only when the last argument allows a new one.
    ASSERT_EQ(tag.Open(song.Path(), true, false), RC_NO_ID3V2_TAG);
    ASSERT_EQ(tag.Open(song.Path(), true, true), 0);
    EXPECT_TRUE(tag.IsNewTag());
    // A new tag without frames isn't worth writing: Commit succeeds and the file stays plain
    // audio.
    ASSERT_EQ(tag.Commit(), 0);
    EXPECT_FALSE(song.WrittenSinceBackDated());
    EXPECT_EQ(song.Read(), Audio());

    ID3v2TextFieldValues fields;
    fields[kTextTitle] = L"Song";
    ASSERT_EQ(tag.SetTextFrames(fields, std::nullopt, std::nullopt), 0);
    ASSERT_EQ(tag.Commit(), 0);
    tag.Close();
    // Text frames are written with a closing zero byte. Header and frame need 26 bytes, rounded up
    // to 512, and 512 more give the 1024 of the new tag.
    Bytes frame = Frame(3, "TIT2", Cat({Latin("Song"), Bytes{0}}));
    EXPECT_EQ(song.Read(), Cat({Tag(3, 0, Cat({frame, Zeros(1024 - 10 - frame.size())})), Audio()}));
}

TEST(Id3v2File, EachVersionIsWrittenInItsOwnForm) {
    // The title's text grows from 4 to 6 bytes with its closing zero, so in the first two cases
    // the padding shrinks from 100 to 98 and the tag keeps its size. The v2.2 tag keeps its
    // three-letter frame names.
    const struct {
        const char* what;
        Bytes tag;
        Bytes written; // after the title changes to "Other"
    } cases[] = {
        {"v2.2", Tag(2, 0, Cat({Frame(2, "TT2", Latin("Song")), Zeros(100)})),
         Tag(2, 0, Cat({Frame(2, "TT2", Raw("\0Other\0")), Zeros(98)}))},
        {"v2.4", Tag(4, 0, Cat({Frame(4, "TIT2", Latin("Song")), Zeros(100)})),
         Tag(4, 0, Cat({Frame(4, "TIT2", Raw("\0Other\0")), Zeros(98)}))},
        // A footer fixes the size: the audio moves even when the tag shrinks.
        {"v2.4 with footer", Tag(4, 0x10, Frame(4, "TIT2", Latin("A long title"))),
         Tag(4, 0x10, Frame(4, "TIT2", Raw("\0Other\0")))},
    };
    for (const auto& c : cases) {
        SongFile song(Cat({c.tag, Audio()}));
        CID3v2IF tag;
        ASSERT_EQ(tag.Open(song.Path(), true, false), 0) << c.what;
        ID3v2TextFieldValues fields;
        fields[kTextTitle] = L"Other";
        tag.SetTextFrames(fields, std::nullopt, std::nullopt);
        ASSERT_EQ(tag.Commit(), 0) << c.what;
        tag.Close();
        EXPECT_EQ(song.Read(), Cat({c.written, Audio()})) << c.what;
    }
}

// Open succeeds when the frames themselves can be read, even if the tag has a flaw elsewhere, so
// such songs can still be shown. Commit then refuses: in the mis-sized case the frame claims 3 of
// its 5 bytes, and a tag rewritten from the parsed frames would lose the rest. In the case of the
// frame past the tag, 90 bytes are claimed where 25 remain, and Open itself fails.
TEST(Id3v2File, RefusedOrFailedOpensLeaveTheFileAsItWas) {
    const Bytes title = Frame(3, "TIT2", Latin("Song"));
    Bytes cutInPadding = Tag(3, 0, Cat({title, Zeros(400)}));
    cutInPadding.resize(cutInPadding.size() - 300);
    Bytes cutInFrame = Tag(3, 0, Cat({title, Frame(3, "TPE1", Bytes(400, 'b'))}));
    cutInFrame.resize(cutInFrame.size() - 100);
    const struct {
        const char* what;
        Bytes file;
        int open;   // Open's result
        int commit; // Commit's result after a change, when Open succeeded
    } cases[] = {
        {"tag cut short in its padding", cutInPadding, 0, RC_INVALID_ID3V2_FRAME},
        {"tag cut short in a frame", cutInFrame, RC_READ_FILE_FAILED, 0},
        {"header cut short", Raw("ID3\x03\0"), RC_READ_FILE_FAILED, 0},
        {"mis-sized frame",
         Cat({Tag(3, 0,
                  Cat({Frame(3, "TIT2", Latin("Song"), 0, 3), Frame(3, "TPE1", Latin("B")), Zeros(50)})),
              Audio()}),
         0, RC_INVALID_ID3V2_FRAME},
        {"bytes in the padding", Cat({Tag(3, 0, Cat({title, Zeros(20), B("junk"), Zeros(20)})), Audio()}), 0,
         RC_INVALID_ID3V2_FRAME},
        {"frame past the tag",
         Cat({Tag(3, 0, Cat({Frame(3, "TIT2", Latin("Song"), 0, 90), Zeros(20)})), Audio()}),
         RC_INVALID_ID3V2_FRAME, 0},
        {"v2.5", Cat({Tag(5, 0, Zeros(40)), Audio()}), RC_UNSUPPORTED_ID3V2_VERSION, 0},
        {"compressed v2.2", Cat({Tag(2, 0x40, Zeros(40)), Audio()}), RC_UNSUPPORTED_ID3V2_VERSION, 0},
    };
    for (const auto& c : cases) {
        SongFile song(c.file);
        CID3v2IF tag;
        // A new tag is allowed here, yet a damaged one must not be taken for a missing one and
        // replaced.
        ASSERT_EQ(tag.Open(song.Path(), true, true), c.open) << c.what;
        if (c.open == 0) {
            ID3v2TextFieldValues fields;
            fields[kTextTitle] = L"A title long enough to need more room than there was, moving the audio";
            tag.SetTextFrames(fields, std::nullopt, std::nullopt);
            EXPECT_EQ(tag.Commit(), c.commit) << c.what;
        } else {
            EXPECT_FALSE(tag.IsOpen()) << c.what;
        }
        // Reached after a failed Open as well, so Close has to cope with a tag that isn't open.
        tag.Close();
        EXPECT_EQ(song.Read(), c.file) << c.what;
    }
}

TEST(Id3v2File, PathsAndModesAreChecked) {
    SongFile song(SongWithTag(512));
    SongFile other(SongWithTag(512), L"song.wav");
    CID3v2IF tag;
    // The content is the same as the other song's; the extension alone gets it refused.
    EXPECT_EQ(tag.Open(other.Path(), false, false), RC_FILE_NOT_SUPPORTED);
    std::wstring missing = song.Folder() / L"missing.MP3";
    EXPECT_EQ(tag.Open(missing.c_str(), false, false), RC_LAST_ERROR_TEXT);
    // The error text has to begin with the path. The .MP3 in capitals passes the extension check,
    // so it is the opening that fails.
    EXPECT_EQ(std::wstring(GetLastErrorText()).rfind(missing + L": ", 0), 0u);
    ASSERT_EQ(tag.Open(song.Path(), false, false), 0);
    // Frames can be changed in memory on a tag opened for reading; only Commit reports the
    // failure.
    tag.AddFrame(NewFrame("TPE1", 10));
    EXPECT_EQ(tag.Commit(), RC_WRITE_FILE_FAILED);
}

TEST(Id3v2File, ASongThatCannotBeReplacedStaysAsItWas) {
    SongFile song(SongWithTag(512));
    // Another program reads the song and does not let it be renamed over.
    HANDLE reader = CreateFileW(song.Path(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    CID3v2IF tag;
    ASSERT_EQ(tag.Open(song.Path(), true, false), 0);
    // The frame doesn't fit into 512 bytes, so the song has to be replaced by a new file. The
    // reader's handle shares reading and writing, which lets Open succeed, but not deleting, which
    // stops the replacement.
    tag.AddFrame(NewFrame("TXXX", 2000));
    EXPECT_EQ(tag.Commit(), RC_WRITE_FILE_FAILED);
    tag.Close();
    CloseHandle(reader);
    EXPECT_EQ(song.Read(), SongWithTag(512));
    // The half-finished new file has been removed after the failure.
    EXPECT_EQ(song.FilesInFolder(), 1u);

    // Once it is free, the same edit goes through.
    ASSERT_EQ(tag.Open(song.Path(), true, false), 0);
    tag.AddFrame(NewFrame("TXXX", 2000));
    EXPECT_EQ(tag.Commit(), 0);
    tag.Close();
    // 10 bytes of header, 15 of title and 2010 of the new frame make 2035, rounded up to 2048,
    // plus 512.
    EXPECT_EQ(AudioOf(song.Read(), 2560), Audio());
}
