/*
 * Feeds hand-built tag bytes to the ID3v2 parser and checks the result code, the frames found and
 * whether bytes were left over. Several tests then go the other way: the parsed frames are laid
 * out as a tag again, which is compared byte for byte or parsed once more. The remaining tests
 * take the steps around this path on their own: writing a single frame, choosing the tag's size,
 * searching for a tag in front of the audio, and reading and writing encoded texts.
 */
#include "lyrics/tags/id3v2/tag_parser.h"
#include "lyrics/tags/id3v2/tag_writer.h"
#include "lyrics/tags/id3v2/text.h"
#include "lyrics/tags/tag_fixtures.h"

#include <gtest/gtest.h>

using namespace fixtures;

namespace {

// The contents are returned even when rc is not 0, so the table of faults can check unparsedBytes
// in failing cases too.
struct Parsed {
    int rc;
    Id3v2TagContents tag;
};

Parsed Parse(const Bytes& bytes) {
    Parsed p;
    // The counter starts at 0 in each call, so nothing carries over from one parse to the next.
    int32_t counter = 0;
    p.rc = ParseId3v2Tag(bytes, p.tag, counter);
    return p;
}

// The tag laid out again from the frames it holds, at its old size.
Bytes Rewrite(const Id3v2TagContents& tag, uint64_t oldSize) {
    // The frames are written first, because the tag is built around their finished bytes. EXPECT
    // is used since gtest's ASSERT macros cannot stand in a function that returns a value.
    Bytes frames, image;
    EXPECT_EQ(WriteId3v2Frames(tag.header, tag.frames, frames), 0);
    EXPECT_EQ(BuildId3v2Tag(tag.header, tag.extended, frames, oldSize, image), 0);
    return image;
}

Bytes Cut(Bytes bytes, size_t n) {
    // The parameter is a copy, so the caller's bytes stay whole. n must not exceed the size, or
    // the unsigned subtraction wraps.
    bytes.resize(bytes.size() - n);
    return bytes;
}

} // namespace

TEST(Id3v2Parse, ReadsTheFramesOfEachVersion) {
    for (int major : {2, 3, 4}) {
        const char* id = major == 2 ? "TT2" : "TIT2";
        Parsed p = Parse(
            Tag(major, 0, Cat({Frame(major, id, Latin("Song")), Frame(major, id, Latin("B")), Zeros(20)})));
        ASSERT_EQ(p.rc, 0) << major;
        ASSERT_EQ(p.tag.frames.size(), 2u);
        EXPECT_EQ(FrameIdText(p.tag.frames[0]->id), id);
        EXPECT_EQ(p.tag.frames[0]->data, Latin("Song"));
        EXPECT_EQ(p.tag.frames[1]->index, 1);
        // The 20 zero bytes behind the frames are padding and do not count as unparsed.
        EXPECT_FALSE(p.tag.unparsedBytes);
    }
}

// Code 71 is for a form of tag that is not supported, 72 for fields that break the format or the
// tag's own size, and 36 for input that ends too early. Stray bytes behind a readable frame give 0
// with unparsedBytes set.
TEST(Id3v2Parse, FaultsGiveTheirCodes) {
    const Bytes song = Latin("Song");
    Bytes notSyncSafe = Frame(4, "TIT2", song);
    // Byte 7 is the lowest of the four size bytes. As a plain number the size would be 128, which
    // fits into the 200 zeros added below, so it is the high bit itself that must cause the
    // failure.
    notSyncSafe[7] = 0x80;
    const struct {
        const char* what;
        Bytes bytes;
        int rc;
        bool unparsed;
    } cases[] = {
        {"v2.5", Tag(5, 0, Zeros(10)), 71, false},
        {"compressed v2.2", Tag(2, 0x40, Zeros(10)), 71, false},
        {"tag size not synch-safe", Cat({B("ID3"), Bytes{3, 0, 0, 0, 0, 0x80, 0}, Zeros(10)}), 72, false},
        {"extended header beyond the tag", Tag(3, 0x40, Cat({Bytes{0, 0, 1, 0}, Zeros(20)})), 72, false},
        {"v2.3 extended header under 6 bytes", Tag(3, 0x40, Cat({Bytes{0, 0, 0, 2}, Zeros(20)})), 72, false},
        {"v2.4 extended header of two flag bytes", Tag(4, 0x40, Cat({Bytes{0, 0, 0, 7, 2, 0, 0}, Zeros(9)})),
         72, false},
        {"footer missing", Cut(Tag(4, 0x10, Frame(4, "TIT2", song)), 10), 36, false},
        {"footer without 3DI", Cat({Cut(Tag(4, 0x10, Frame(4, "TIT2", song)), 10), B("ID3"), Zeros(7)}), 72,
         false},
        {"frame size beyond the tag", Tag(3, 0, Cat({Frame(3, "TIT2", song, 0, 40), Zeros(20)})), 72, false},
        {"negative frame size", Tag(3, 0, Cat({Frame(3, "TIT2", song, 0, 0x80000000), Zeros(20)})), 72,
         false},
        {"v2.4 frame size not synch-safe", Tag(4, 0, Cat({notSyncSafe, Zeros(200)})), 72, false},
        {"frame beyond the end of the file", Cut(Tag(3, 0, Frame(3, "TIT2", song)), 1), 36, false},
        {"cut short in the padding", Cut(Tag(3, 0, Cat({Frame(3, "TIT2", song), Zeros(30)})), 10), 0, false},
        {"mis-sized frame", Tag(3, 0, Cat({Frame(3, "TIT2", song, 0, 3), Frame(3, "TPE1", song), Zeros(9)})),
         0, true},
        {"bytes in the padding", Tag(3, 0, Cat({Frame(3, "TIT2", song), Zeros(9), Bytes{1}, Zeros(9)})), 0,
         true},
        {"a short run of bytes at the end", Tag(3, 0, Cat({Frame(3, "TIT2", song), Bytes{0, 0, 7}})), 0,
         true},
    };
    // In the mis-sized case the header says 3 for a body of 5 bytes, so the next header would
    // begin at the letters "ng", which start no frame id. Cutting one byte off a frame gives 36,
    // but cutting 10 off the padding gives 0, as no frame is lost.
    for (const auto& c : cases) {
        Parsed p = Parse(c.bytes);
        EXPECT_EQ(p.rc, c.rc) << c.what;
        EXPECT_EQ(p.tag.unparsedBytes, c.unparsed) << c.what;
    }
}

TEST(Id3v2Parse, FramesEndWhereTheTagSaysNotInTheFooterOrAudio) {
    // The frame overruns the frame area by 5 bytes; those bytes exist, but belong to the audio.
    Bytes ext = {0, 0, 0, 6, 0, 0, 0, 0, 0, 0};
    // The tag declares 25 bytes: 10 of extended header, 10 of frame header and 5 of body. The
    // frame asks for 10 body bytes and would end at 30.
    Bytes tag = Tag(3, 0x40, Cat({ext, Frame(3, "TIT2", Latin("Song"), 0, 10)}), 10 + 10 + 5);
    EXPECT_EQ(Parse(Cat({tag, Audio(1)})).rc, 72);

    // A tag filled to its end by frames, then the footer.
    Parsed p = Parse(Tag(4, 0x10, Cat({Frame(4, "TIT2", Latin("Song")), Frame(4, "TPE1", Latin("Band"))})));
    ASSERT_EQ(p.rc, 0);
    // No padding stands before the footer, so reading has to stop by the tag's size and must not
    // take 3DI for a frame or for leftover bytes.
    EXPECT_EQ(p.tag.frames.size(), 2u);
    EXPECT_FALSE(p.tag.unparsedBytes);
}

TEST(Id3v2Parse, ExtendedHeadersAreSkippedAndRewrittenWithoutCrc) {
    const Bytes frames = Cat({Frame(3, "TIT2", Latin("Song")), Zeros(16)});
    const Bytes frames24 = Cat({Frame(4, "TIT2", Latin("Song")), Zeros(16)});
    // A v2.3 size leaves out its own four bytes, so 6 means 10 bytes in all; a v2.4 size includes
    // them. Dropping the CRC turns flags 0x30 into 0x10 and length 14 into 8: four size bytes, the
    // flag count, the flags and two bytes of restrictions.
    const struct {
        const char* what;
        int major;
        Bytes ext;
        Bytes frames;
        Bytes rewritten; // the extended header written back, padding size 16 in v2.3
    } cases[] = {
        {"v2.3", 3, {0, 0, 0, 6, 0, 0, 0, 0, 0, 16}, frames, {0, 0, 0, 6, 0, 0, 0, 0, 0, 16}},
        {"v2.3 with CRC",
         3,
         {0, 0, 0, 10, 0x80, 0, 0, 0, 0, 16, 1, 2, 3, 4},
         frames,
         {0, 0, 0, 6, 0, 0, 0, 0, 0, 16}},
        {"v2.4 with CRC and restrictions",
         4,
         {0, 0, 0, 14, 1, 0x30, 5, 1, 2, 3, 4, 5, 1, 0x42},
         frames24,
         {0, 0, 0, 8, 1, 0x10, 1, 0x42}},
        {"v2.4 update", 4, {0, 0, 0, 7, 1, 0x40, 0}, frames24, {0, 0, 0, 7, 1, 0x40, 0}},
    };
    for (const auto& c : cases) {
        Bytes tag = Tag(c.major, 0x40, Cat({c.ext, c.frames}));
        Parsed p = Parse(tag);
        ASSERT_EQ(p.rc, 0) << c.what;
        ASSERT_EQ(p.tag.frames.size(), 1u) << c.what;
        EXPECT_EQ(p.tag.frames[0]->data, Latin("Song")) << c.what;
        EXPECT_EQ(p.tag.frameAreaOffset, 10 + c.ext.size()) << c.what;

        // Written back at a size that leaves 16 bytes of padding.
        Bytes image = Rewrite(p.tag, 10 + c.rewritten.size() + c.frames.size());
        EXPECT_EQ(Bytes(image.begin() + 10, image.begin() + 10 + ptrdiff_t(c.rewritten.size())), c.rewritten)
            << c.what;
        Parsed again = Parse(image);
        ASSERT_EQ(again.rc, 0) << c.what;
        EXPECT_EQ(again.tag.frames[0]->data, Latin("Song")) << c.what;
    }
}

TEST(Id3v2Parse, UnsynchronisationIsUndoneAndNotWrittenAgain) {
    // The body 00 FF E0 41 is stored as 00 FF 00 E0 41.
    const Bytes plain = {0, 0xFF, 0xE0, 'A'};
    const Bytes stored = {0, 0xFF, 0, 0xE0, 'A'};
    const Bytes dataLength = {0, 0, 0, 4};
    const struct {
        const char* what;
        Bytes tag;
    } cases[] = {
        // Before v2.4 the whole body is unsynchronised and frame sizes count the restored bytes.
        {"v2.2 tag", Tag(2, 0x80, Cat({Frame(2, "TT2", stored, 0, 4), Zeros(8)}))},
        {"v2.3 tag", Tag(3, 0x80, Cat({Frame(3, "TIT2", stored, 0, 4), Zeros(8)}))},
        // In v2.4 each frame is, its size counting the stored bytes.
        {"v2.4 frame", Tag(4, 0, Cat({Frame(4, "TIT2", Cat({dataLength, stored}), 0x0003), Zeros(8)}))},
        {"v2.4 tag", Tag(4, 0x80, Cat({Frame(4, "TIT2", stored), Zeros(8)}))},
    };
    for (const auto& c : cases) {
        Parsed p = Parse(c.tag);
        ASSERT_EQ(p.rc, 0) << c.what;
        ASSERT_EQ(p.tag.frames.size(), 1u) << c.what;
        EXPECT_EQ(p.tag.frames[0]->data, plain) << c.what;
        EXPECT_FALSE(p.tag.unparsedBytes) << c.what;

        Bytes image = Rewrite(p.tag, c.tag.size());
        // Byte 5 holds the tag's flags, with 0x80 for unsynchronisation. As the frame's flags are
        // 0 too, the body has to be stored as plain bytes.
        EXPECT_EQ(image[5] & 0x80, 0) << c.what;
        Parsed again = Parse(image);
        ASSERT_EQ(again.rc, 0) << c.what;
        EXPECT_EQ(again.tag.frames[0]->rawFlags, 0) << c.what;
        EXPECT_EQ(again.tag.frames[0]->data, plain) << c.what;
    }
}

TEST(Id3v2Parse, GroupedFramesKeepTheirGroupAndOpaqueFramesPassThrough) {
    const Bytes body = Latin("Song");
    // The group flag is 0x0020 in v2.3 and 0x0040 in v2.4. The group byte moves from the body to
    // groupId and back, while the v2.4 data length, flag 0x0001, is not written again: 0x0041
    // becomes 0x0040.
    const struct {
        const char* what;
        int major;
        uint8_t tagFlags;
        Bytes frame;
        Bytes written; // the frame as written back
        bool opaque;
    } cases[] = {
        {"v2.3 grouped", 3, 0, Frame(3, "TIT2", Cat({Bytes{7}, body}), 0x0020),
         Frame(3, "TIT2", Cat({Bytes{7}, body}), 0x0020), false},
        {"v2.4 grouped with data length", 4, 0, Frame(4, "TIT2", Cat({Bytes{7, 0, 0, 0, 5}, body}), 0x0041),
         Frame(4, "TIT2", Cat({Bytes{7}, body}), 0x0040), false},
        {"v2.3 compressed", 3, 0, Frame(3, "TIT2", Raw("\0\0\0\x09zlibdata"), 0xC080),
         Frame(3, "TIT2", Raw("\0\0\0\x09zlibdata"), 0xC080), true},
        {"v2.4 encrypted", 4, 0, Frame(4, "TIT2", Raw("\x81secret"), 0x0004),
         Frame(4, "TIT2", Raw("\x81secret"), 0x0004), true},
        // The tag's flag goes, so the frame's own says that its bytes are unsynchronised.
        {"v2.4 compressed, tag unsynchronised", 4, 0x80, Frame(4, "TIT2", Raw("\0\0\0\x09z"), 0x0009),
         Frame(4, "TIT2", Raw("\0\0\0\x09z"), 0x000B), true},
    };
    for (const auto& c : cases) {
        Bytes tag = Tag(c.major, c.tagFlags, Cat({c.frame, Zeros(10)}));
        Parsed p = Parse(tag);
        ASSERT_EQ(p.rc, 0) << c.what;
        ASSERT_EQ(p.tag.frames.size(), 1u) << c.what;
        EXPECT_EQ(p.tag.frames[0]->IsOpaque(), c.opaque) << c.what;
        // Compressed or encrypted bodies stay as stored, so only the others can be compared with
        // the plain text.
        if (!c.opaque) {
            EXPECT_EQ(p.tag.frames[0]->data, body) << c.what;
            EXPECT_EQ(p.tag.frames[0]->groupId, 7) << c.what;
        }
        Bytes image = Rewrite(p.tag, tag.size());
        // None of these tags has an extended header, so the first frame starts at byte 10. What a
        // shortened frame no longer needs goes to the padding.
        EXPECT_EQ(Bytes(image.begin() + 10, image.begin() + 10 + ptrdiff_t(c.written.size())), c.written)
            << c.what;
    }
}

TEST(Id3v2Parse, ANewBodyDropsTheFlagsOfTheOldBytes) {
    // 0x20E0 is read-only 0x2000 together with compression 0x80, encryption 0x40 and grouping
    // 0x20.
    Parsed p = Parse(Tag(3, 0, Cat({Frame(3, "TIT2", Raw("\0\0\0\x09zlibdata"), 0x20E0), Zeros(4)})));
    ASSERT_EQ(p.rc, 0);
    CID3v2Frame& frame = *p.tag.frames[0];
    frame.SetBody(Latin("New"));
    Bytes out;
    ASSERT_EQ(frame.Write(p.tag.header, out), 0);
    // Read-only stays; compression, encryption and the group byte inside the old body go.
    EXPECT_EQ(out, Frame(3, "TIT2", Latin("New"), 0x2000));
}

TEST(Id3v2Parse, FramesAreWrittenInTheirTagsVersion) {
    // 200 is above 127, so the size forms differ: C8 in v2.2 and v2.3, but 01 48 in v2.4, where a
    // byte carries seven bits and 1 * 128 + 72 = 200.
    const Bytes body(200, 'x');
    const struct {
        int major;
        const char* id;
        Bytes header;
    } cases[] = {
        {2, "TT2", {'T', 'T', '2', 0, 0, 200}},
        {3, "TIT2", {'T', 'I', 'T', '2', 0, 0, 0, 200, 0, 0}},
        {4, "TIT2", {'T', 'I', 'T', '2', 0, 0, 1, 0x48, 0, 0}},
    };
    for (const auto& c : cases) {
        Id3v2Header header;
        // Byte 3 is the major version, by which Write chooses the layout.
        header.bytes[3] = uint8_t(c.major);
        Bytes out;
        ASSERT_EQ(CID3v2Frame(MakeFrameId(c.id), body).Write(header, out), 0);
        EXPECT_EQ(Bytes(out.begin(), out.begin() + ptrdiff_t(c.header.size())), c.header) << c.major;
        EXPECT_EQ(out.size(), c.header.size() + body.size());
    }
    Id3v2Header v25;
    v25.bytes[3] = 5;
    Bytes out;
    EXPECT_EQ(CID3v2Frame(MakeFrameId("TIT2"), body).Write(v25, out), 71);
}

TEST(Id3v2Parse, TagSizesLeaveRoomWhenGrowing) {
    // Without a footer, a tag that fits keeps its old size, and one that grows gets extra room:
    // 4097 + 1024 = 5121, rounded down to 5120. A footer allows no padding, so the size is exact.
    // Four seven-bit bytes hold at most 0x0FFFFFFF, not counting 10 bytes each for header and
    // footer; one byte more gives 0, meaning that no size is possible. At the limit no room is
    // added.
    const struct {
        uint64_t needed, old;
        bool footer;
        uint64_t size;
    } cases[] = {
        {5010, 4096, false, 5632}, // 5010 + 1024 rounded down to 512s
        {4097, 4096, false, 5120},
        {100, 4096, false, 4096},
        {4096, 4096, false, 4096},
        {5010, 4096, true, 5010},
        {100, 4096, true, 100},
        {30, 0, false, 1024},
        {20 + 0x0FFFFFFF, 0, true, 20 + 0x0FFFFFFF},
        {21 + 0x0FFFFFFF, 0, true, 0},
        {10 + 0x0FFFFFFF, 0, false, 10 + 0x0FFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChooseId3v2TagSize(c.needed, c.old, c.footer), c.size) << c.needed << " " << c.old;

    // The footer repeats the header, after the frames and without padding.
    Parsed p = Parse(Tag(4, 0x10, Frame(4, "TIT2", Latin("Song"))));
    ASSERT_EQ(p.rc, 0);
    // The old size of 1000 has no effect here: the result is 10 + 15 + 10 = 35 bytes.
    Bytes image = Rewrite(p.tag, 1000);
    EXPECT_EQ(image, Tag(4, 0x10, Frame(4, "TIT2", Latin("Song"))));
}

TEST(Id3v2Parse, TheSearchForTheTagStopsAtTheAudio) {
    const Bytes sync = {0xFF, 0xFB, 0x90, 0x44};
    // "ID" ends the first block of 4096 bytes and "3" begins the second, so the search has to
    // remember a partial match between calls and count positions from the start of the input.
    Bytes straddling = Cat({Zeros(4094), B("ID3")});
    const struct {
        const char* what;
        Bytes bytes;
        int64_t position;
    } cases[] = {
        {"at the start", Tag(3, 0, Zeros(10)), 0},
        {"after other bytes", Cat({B("junk"), Tag(3, 0, Zeros(10))}), 4},
        {"after FF FF, no sync", Cat({Bytes{0xFF, 0xFF}, B("ID3")}), 2},
        {"after the audio began", Cat({sync, Tag(3, 0, Zeros(10))}), -1},
        {"across two blocks", straddling, 4094},
        {"none", Zeros(5000), -1},
    };
    for (const auto& c : cases) {
        Id3HeaderSearch search;
        // This stays -1 both when the audio is reached first and when the input runs out.
        int64_t found = -1;
        for (size_t at = 0; at < c.bytes.size(); at += 4096) {
            size_t n = std::min<size_t>(4096, c.bytes.size() - at);
            auto step = search.Feed(ByteSpan(c.bytes).subspan(at, n));
            if (step == Id3HeaderSearch::Step::Found)
                found = search.Position();
            if (step != Id3HeaderSearch::Step::More)
                break;
        }
        EXPECT_EQ(found, c.position) << c.what;
    }
}

TEST(Id3v2Text, ReadsEveryEncoding) {
    // used counts every byte consumed, with mark and terminator, so that a caller can go on at the
    // next field: 2 + 4 + 2 = 8 in the first case, leaving x unread.
    const struct {
        const char* what;
        int encoding;
        Bytes bytes;
        std::wstring text;
        size_t used;
    } cases[] = {
        {"UTF-16 with FF FE", 1, {0xFF, 0xFE, 'a', 0, 0xE9, 0, 0, 0, 'x'}, L"a\u00E9", 8},
        {"UTF-16 with FE FF", 1, {0xFE, 0xFF, 0, 'a', 0x4E, 0x2D, 0, 0}, L"a\u4E2D", 8},
        {"UTF-16BE", 2, {0, 'a', 0x4E, 0x2D, 0, 0}, L"a\u4E2D", 6},
        {"UTF-16 to the end", 1, {0xFF, 0xFE, 'a', 0, 'b'}, L"a", 5},
        {"UTF-16 terminator after a zero low byte", 1, {0xFF, 0xFE, 0, 0x4E, 0, 0}, L"\u4E00", 6},
        {"UTF-8", 3, {'a', 0xC3, 0xA9, 0, 'x'}, L"a\u00E9", 4},
        {"UTF-8 with its mark", 3, {0xEF, 0xBB, 0xBF, 'a', 0}, L"a", 5},
        {"UTF-8 to the end", 3, {'a', 'b'}, L"ab", 2},
        {"nothing", 1, {}, L"", 0},
    };
    // A UTF-16 terminator counts only as a whole two-byte unit: in 00 4E 00 00 the first zero
    // belongs to U+4E00. An odd last byte gives no character but is counted as used.
    for (const auto& c : cases) {
        std::wstring text;
        EXPECT_EQ(ReadEncodedText(text, c.encoding, c.bytes), c.used) << c.what;
        EXPECT_EQ(text, c.text) << c.what;
    }
}

TEST(Id3v2Text, WritesWhatItReads) {
    // These characters take one, two and three bytes in UTF-8, so each of those lengths is
    // covered.
    const std::wstring text = L"a\u00E9\u4E2D";
    for (int encoding : {1, 2, 3}) {
        Bytes bytes;
        AppendEncodedText(bytes, encoding, text, true);
        std::wstring back;
        EXPECT_EQ(ReadEncodedText(back, encoding, bytes), bytes.size()) << encoding;
        EXPECT_EQ(back, text) << encoding;
    }
    Bytes bytes;
    AppendEncodedText(bytes, 1, L"a", true);
    // Reading follows whichever mark it finds, so the round trip cannot show the byte order that
    // was written; this check does.
    EXPECT_EQ(bytes, (Bytes{0xFF, 0xFE, 'a', 0, 0, 0}));
}
