/*
 * Checks how an ID3v2 tag reads, writes and refuses text, comment, URL and user text frames. Songs
 * are built from raw frame bytes, edited through the tag's setters and mostly compared byte for
 * byte after a commit, so frame order and terminators count too. In the setters an absent value
 * leaves a frame alone and an empty one asks for its removal.
 */
#include "base/result_codes.h"
#include "lyrics/tags/genres.h"
#include "lyrics/tags/tagged_song.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

Bytes Utf16(std::wstring_view text) {
    Bytes out = {1};
    AppendEncodedText(out, 1, text, true);
    return out;
}

// An untitled, empty comment in UTF-16.
Bytes Utf16Comment() {
    Bytes out = {1, 'e', 'n', 'g'};
    AppendEncodedText(out, 1, L"", true);
    AppendEncodedText(out, 1, L"", true);
    return out;
}

} // namespace

// The first byte of a body picks the encoding, 0 to 3. TCOM has 7 there, so its field stays empty
// and the call still returns 0. A later TPE1 replaces an earlier one, and of the three comments
// only the one without a description is taken.
TEST(Id3v2TextFrames, ReadsTheFieldsInEveryEncoding) {
    TaggedSong s(4, Cat({
                        Frame(4, "TPE1", Latin("Band")),
                        Frame(4, "TIT2", Utf16(L"T\u00EEtle")),
                        Frame(4, "TALB", Raw("\x02\0A\0l\0b\0\0")),
                        Frame(4, "TCON",
                              Raw("\x03R\xC3\xB6"
                                  "ck\0")),
                        Frame(4, "TCOM", Raw("\x07unknown encoding")),
                        Frame(4, "TPE1", Latin("Last wins")),
                        Frame(4, "TYER", Latin("1999")),
                        Frame(4, "COMM", Raw("\0engiTunNORM\0 000")),
                        Frame(4, "COMM", Raw("\0engNo title\0Comment")),
                        Frame(4, "COMM", Raw("\0eng\0The comment")),
                        Frame(4, "WXXX", Raw("\0\0http://example.com/")),
                    }));
    ID3v2TextFields fields;
    std::wstring comment, url;
    ASSERT_EQ(s.tag.GetTextFrames(fields, comment, url), 0);
    EXPECT_EQ(fields[kTextArtist], L"Last wins");
    EXPECT_EQ(fields[kTextTitle], L"T\u00EEtle");
    EXPECT_EQ(fields[kTextAlbum], L"Alb");
    EXPECT_EQ(fields[kTextGenre], L"R\u00F6ck");
    EXPECT_EQ(fields[kTextComposer], L"");
    EXPECT_EQ(fields[kTextYear], L"1999");
    EXPECT_EQ(comment, L"The comment");
    EXPECT_EQ(url, L"http://example.com/");
}

TEST(Id3v2TextFrames, SettingChangesOnlyTheNamedFrames) {
    // A write that dropped the flags 0x0020 or rebuilt the picture's body would show in the
    // comparisons below.
    const Bytes picture = Frame(3, "APIC", Raw("\0image/png\0\x03\0PNGDATA"), 0x0020);
    TaggedSong s(3, Cat({Frame(3, "TIT2", Latin("Old")), picture, Frame(3, "TALB", Latin("Album")),
                         Frame(3, "COMM", Raw("\0engiTunNORM\0 000"))}));
    ID3v2TextFieldValues fields;
    // A text changes a frame where it stands or adds one at the end: TIT2 keeps the first place,
    // while TPE1, the untitled COMM and WXXX follow the frames that were there. The empty album
    // removes TALB.
    fields[kTextTitle] = L"New";
    fields[kTextArtist] = L"Bj\u00F6rk";
    fields[kTextAlbum] = L"";
    ASSERT_EQ(s.tag.SetTextFrames(fields, L"Hi", L"http://x/"), 0);

    // ASCII text as 8-bit, any other in UTF-16 with a mark; the picture keeps its bytes and flags, the
    // described comment stays and an untitled one is added.
    EXPECT_EQ(s.CommittedFrames(),
              Cat({Frame(3, "TIT2", Raw("\0New\0")), picture, Frame(3, "COMM", Raw("\0engiTunNORM\0 000")),
                   Frame(3, "TPE1", Utf16(L"Bj\u00F6rk")), Frame(3, "COMM", Raw("\0\0\0\0\0Hi\0")),
                   Frame(3, "WXXX", Raw("\0\0http://x/\0"))}));

    // Empty values remove what they name, and only that; an empty comment takes only an empty one.
    ASSERT_EQ(s.tag.SetTextFrames(fields = {}, L"", L""), 0);
    // The fields were reset above, so the title is not named and TIT2 must survive. The URL frame
    // is already gone, and asking for its removal again still succeeds.
    fields[kTextArtist] = L"";
    ASSERT_EQ(s.tag.SetTextFrames(fields, L"", L""), 0);
    const Bytes kept =
        Cat({Frame(3, "TIT2", Raw("\0New\0")), picture, Frame(3, "COMM", Raw("\0engiTunNORM\0 000")),
             Frame(3, "COMM", Raw("\0\0\0\0\0Hi\0"))});
    EXPECT_EQ(s.CommittedFrames(), kept);
}

// The frame goes only when it is 8-bit and both its description and its text are empty. The wide
// case is just as empty but stays, and the call returns 0 either way.
TEST(Id3v2TextFrames, AnEmptyCommentRemovesOnlyAnEmptyCommentFrame) {
    const struct {
        const char* what;
        Bytes comment;
        bool removed;
    } cases[] = {
        {"empty", Raw("\0eng\0\0"), true},
        {"with text", Raw("\0eng\0Mine\0"), false},
        {"described", Raw("\0engNote\0\0"), false},
        {"wide", Utf16Comment(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes title = Frame(3, "TIT2", Latin("Song")), comment = Frame(3, "COMM", c.comment);
        TaggedSong s(3, Cat({title, comment}));
        ASSERT_EQ(s.tag.SetTextFrames({}, L"", std::nullopt), 0);
        EXPECT_EQ(s.CommittedFrames(), c.removed ? title : Cat({title, comment}));
    }
}

// The ids are read from the open tag, without a commit. New frames follow the existing TT2, and
// the year becomes TRD, where the version 2.4 test reads it from TYER.
TEST(Id3v2TextFrames, NewFramesOfAV22TagHaveItsIds) {
    TaggedSong s(2, Frame(2, "TT2", Latin("Song")));
    ID3v2TextFieldValues fields;
    fields[kTextYear] = L"2008";
    s.tag.SetTextFrames(fields, L"Hi", std::nullopt);
    s.tag.SetUserTextFrame(L"MOOD", L"calm");
    std::vector<std::string> ids;
    for (const auto& frame : s.tag.Frames())
        ids.push_back(FrameIdText(frame->id));
    EXPECT_EQ(ids, (std::vector<std::string>{"TT2", "TRD", "COM", "TXX"}));
}

// "mood" and "MOOD" are two entries: setting the second leaves the first alone, and "Mood" matches
// neither. Setting a description that is not there adds a frame at the end.
TEST(Id3v2TextFrames, UserTextsAreFoundByTheirExactDescription) {
    TaggedSong s(3, Cat({Frame(3, "TXXX", Raw("\0mood\0low")), Frame(3, "TXXX", Raw("\0MOOD\0calm"))}));
    ASSERT_EQ(s.tag.SetUserTextFrame(L"MOOD", L"bright"), 0);
    ASSERT_EQ(s.tag.SetUserTextFrame(L"Stimmung", L"fr\u00F6hlich"), 0);
    ASSERT_EQ(s.tag.SetUserTextFrame(L"\u6C14\u6C1B", L"calm"), 0);
    EXPECT_EQ(s.tag.RemoveUserTextFrame(L"Mood"), RC_NOT_FOUND);
    ASSERT_EQ(s.tag.RemoveUserTextFrame(L"mood"), 0);
    // Either text outside ASCII makes both wide.
    Bytes wide = {1}, wider = {1};
    // One encoding byte covers both texts of a frame, so "Stimmung" is wide because of its value
    // and "calm" because of its description.
    AppendEncodedText(wide, 1, L"Stimmung", true);
    AppendEncodedText(wide, 1, L"fr\u00F6hlich", true);
    AppendEncodedText(wider, 1, L"\u6C14\u6C1B", true);
    AppendEncodedText(wider, 1, L"calm", true);
    EXPECT_EQ(s.CommittedFrames(), Cat({Frame(3, "TXXX", Raw("\0MOOD\0bright\0")), Frame(3, "TXXX", wide),
                                        Frame(3, "TXXX", wider)}));
}

TEST(Id3v2TextFrames, MalformedBodiesAreRefused) {
    const struct {
        const char* what;
        Bytes body;
        uint16_t flags;
    } cases[] = {
        {"empty", {}, 0},
        {"encoding 4", Raw("\x04text"), 0},
        {"compressed", Raw("\0\0\0\x05text"), 0x0080},
    };
    for (const auto& c : cases) {
        // The indexes 0 to 3 used below follow the order of the frames in this tag. The compressed
        // body starts with 0, which would pass as an encoding in TIT2, so there the flags alone
        // must cause the refusal.
        Bytes tag = Tag(3, 0,
                        Cat({Frame(3, "TIT2", c.body, c.flags), Frame(3, "TXXX", c.body, c.flags),
                             Frame(3, "COMM", c.body, c.flags), Frame(3, "WXXX", c.body, c.flags)}));
        SongFile song(Cat({tag, Audio()}));
        CID3v2IF id3;
        ASSERT_EQ(id3.Open(song.Path(), false, false), 0);
        ID3v2TextInfo text;
        ID3v2UserText user;
        ID3v2Comment comment;
        ID3v2UserUrl url;
        EXPECT_EQ(CID3v2FrameParserText().Decode(*id3.Frames()[0], text), RC_INVALID_ID3V2_FRAME) << c.what;
        EXPECT_EQ(CID3v2FrameParserTextUserDefined().Decode(*id3.Frames()[1], user), RC_INVALID_ID3V2_FRAME)
            << c.what;
        EXPECT_EQ(CID3v2FrameParserComment().Decode(*id3.Frames()[2], comment), RC_INVALID_ID3V2_FRAME)
            << c.what;
        EXPECT_EQ(CID3v2FrameParserUserDefinedUrl().Decode(*id3.Frames()[3], url), RC_INVALID_ID3V2_FRAME)
            << c.what;
    }
    // Bodies that end too early for their parts.
    const struct {
        const char* id;
        // "\0desc" lacks the zero that ends the description; "\0eng\0" has it but leaves nothing
        // for the text, not even a terminator.
        Bytes body;
    } shortBodies[] = {
        {"TXXX", Raw("\0de")},    {"TXXX", Raw("\0desc")}, {"COMM", Raw("\0engd")},
        {"COMM", Raw("\0eng\0")}, {"WXXX", Raw("\0desc")}, {"WXXX", Raw("\0desc\0")},
    };
    for (const auto& c : shortBodies) {
        CID3v2Frame frame(MakeFrameId(c.id), c.body);
        ID3v2UserText user;
        ID3v2Comment comment;
        ID3v2UserUrl url;
        // WXXX has an X as its second letter too, so the W must be tested first.
        int rc = c.id[0] == 'W'   ? CID3v2FrameParserUserDefinedUrl().Decode(frame, url)
                 : c.id[1] == 'X' ? CID3v2FrameParserTextUserDefined().Decode(frame, user)
                                  : CID3v2FrameParserComment().Decode(frame, comment);
        EXPECT_EQ(rc, RC_INVALID_ID3V2_FRAME) << c.id << " " << c.body.size();
    }
}

// The indexes on either side of 0 to 147 give an empty string, not a null pointer. The space after
// "Christian Rock" belongs to the stored name.
TEST(Id3v2TextFrames, GenreNames) {
    EXPECT_STREQ(GetGenreName(0), L"Blues");
    EXPECT_STREQ(GetGenreName(17), L"Rock");
    EXPECT_STREQ(GetGenreName(141), L"Christian Rock ");
    EXPECT_STREQ(GetGenreName(147), L"Synthpop");
    EXPECT_STREQ(GetGenreName(148), L"");
    EXPECT_STREQ(GetGenreName(-1), L"");
}
