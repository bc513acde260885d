/*
 * Checks how the lyrics and picture frames of ID3v2 tags are decoded, encoded, listed and saved.
 * Small helpers build frame bodies byte by byte and turn decoded entries into short strings, so
 * that a test can compare a whole record or body at once. The first tests call the frame parsers
 * on single frames; the later ones put several frames into a TaggedSong, change them through its
 * tag and compare the committed frames in order. Records and frames are often reused for several
 * calls, so the order of calls within a test matters.
 */
#include "base/encoding.h"
#include "base/result_codes.h"
#include "lyrics/tags/tagged_song.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace fixtures;

namespace {

// A string in a body's encoding, terminated; 8-bit texts are ASCII here.
Bytes Str(int encoding, std::wstring_view text, bool terminate = true) {
    // The Latin branch narrows each wide character to one char. A terminator takes one zero byte
    // in encodings 0 and 3 but two in 1 and 2, so length checks below use Str(...).size() and not
    // a character count.
    Bytes out;
    if (encoding == kId3TextLatin)
        AppendLatinText(out, std::string(text.begin(), text.end()), terminate);
    else
        AppendEncodedText(out, encoding, text, terminate);
    return out;
}

Bytes Time(uint32_t ms) {
    // Highest byte first: 1000 becomes 00 00 03 E8. In a SYLT body the time follows the terminated
    // text it belongs to.
    Bytes out(4);
    EncodeBigEndian(ms, out.data(), 4);
    return out;
}

Bytes SyltHead(int encoding, const char* language = "eng", uint8_t format = 2, uint8_t type = 1,
               std::wstring_view descriptor = L"") {
    // The fields have a fixed order: encoding, three language letters, time format, content type,
    // terminated descriptor. Format 2 counts milliseconds and 1 MPEG frames; type 1 is lyrics. The
    // language must have three letters, as nothing here pads it. With encoding 0 and no descriptor
    // the head is 1 + 3 + 2 + 1 = 7 bytes.
    return Cat({Bytes{uint8_t(encoding)}, B(language), Bytes{format, type}, Str(encoding, descriptor)});
}

// A lone LF between entries, as bodies were once written.
Bytes LoneBreak(int encoding) {
    // Such a break has neither terminator nor time, so it can be told from an entry only by an LF
    // standing where the next text would begin. The UTF-16 form carries no byte order mark of its
    // own.
    return encoding == kId3TextUtf16     ? Bytes{0x0A, 0}
           : encoding == kId3TextUtf16Be ? Bytes{0, 0x0A}
                                         : Bytes{0x0A};
}

// Entries as "text@time", line breaks as "|".
std::vector<std::wstring> Show(const ID3v2SyltRecord& record) {
    std::vector<std::wstring> out;
    for (const ID3v2SyltEntry& entry : record.entries) {
        // The text is converted with the record's encoding, because 8-bit and wide texts sit in
        // different members of the pair.
        out.push_back(entry.lineBreak ? L"|"
                                      : entry.text.ToWide(record.encoding, kEncodingSystem) + L"@" +
                                            std::to_wstring(entry.time));
    }
    return out;
}

ID3v2SyltEntry Entry(int encoding, std::wstring_view text, uint32_t time) {
    // The encoding given here has to equal that of the record the entry goes into, since the entry
    // does not store it.
    return {time, false, ID3v2TextPair::FromWide(encoding, text, kEncodingSystem)};
}
const ID3v2SyltEntry kBreak = {0, true, {}};

using Shown = std::vector<std::wstring>;

} // namespace

// All forms must give the same list: the break becomes an entry of its own and leaves the text, so
// "\nWorld" at 2000 reads as a break followed by "World".
TEST(Id3v2LyricsFrames, SyltLineBreaksAreReadInEitherFormAndEveryEncoding) {
    for (int e = 0; e <= 3; ++e) {
        const Bytes hello = Cat({Str(e, L"Hello"), Time(1000)});
        const struct {
            const char* what;
            Bytes entries;
            Shown shown;
        } cases[] = {
            {"LF starting the text",
             Cat({hello, Str(e, L"\nWorld"), Time(2000)}),
             {L"Hello@1000", L"|", L"World@2000"}},
            {"CR LF starting the text",
             Cat({hello, Str(e, L"\r\nWorld"), Time(2000)}),
             {L"Hello@1000", L"|", L"World@2000"}},
            {"LF ending the text",
             Cat({Str(e, L"Hello\n"), Time(1000), Str(e, L"World"), Time(2000)}),
             {L"Hello@1000", L"|", L"World@2000"}},
            {"lone LF between and after entries",
             Cat({hello, LoneBreak(e), Str(e, L"World"), Time(2000), LoneBreak(e)}),
             {L"Hello@1000", L"|", L"World@2000", L"|"}},
            {"no breaks", Cat({hello, Str(e, L"World"), Time(2000)}), {L"Hello@1000", L"World@2000"}},
        };
        for (const auto& c : cases) {
            CID3v2Frame frame(MakeFrameId("SYLT"), Cat({SyltHead(e, "eng", 2, 1, L"Desc"), c.entries}));
            // The body does not contain this number, so the check of frameIndex shows that it is
            // taken from the frame.
            frame.index = 4;
            ID3v2SyltRecord record;
            ASSERT_EQ(CID3v2FrameParserSynLyrics().Decode(frame, record), 0) << c.what << " " << e;
            EXPECT_EQ(Show(record), c.shown) << c.what << " " << e;
            // Only the case without breaks shows two items, so the size tells whether each entry
            // counts as a line of its own.
            EXPECT_EQ(record.entryPerLine, c.shown.size() == 2) << c.what << " " << e;
            EXPECT_EQ(record.encoding, e);
            EXPECT_EQ(record.language, "eng");
            EXPECT_EQ(record.descriptor.ToWide(e, kEncodingSystem), L"Desc");
            EXPECT_EQ(record.frameIndex, 4);
            EXPECT_TRUE(record.IsTimedLyrics());

            ID3v2SyltRecord header;
            ASSERT_EQ(CID3v2FrameParserSynLyrics().DecodeHeader(frame, header), 0);
            EXPECT_TRUE(header.entries.empty());
            EXPECT_EQ(header.descriptor.ToWide(e, kEncodingSystem), L"Desc");
        }
    }
}

// Breaks wait for the next text and are put in front of it as LFs, so two breaks before World give
// "\n\nWorld". The break after World has no text to join and is lost: six entries go in and five
// come back.
TEST(Id3v2LyricsFrames, SyltBreaksAreWrittenAtTheStartOfTheNextText) {
    for (int e = 0; e <= 3; ++e) {
        ID3v2SyltRecord record;
        record.encoding = e;
        // Two letters cannot fill the three-byte field, so XXX is written; a shorter code would
        // shift every field after it.
        record.language = "en";
        record.milliseconds = false; // a record timed in MPEG frames keeps saying so
        record.entryPerLine = false;
        record.descriptor = ID3v2TextPair::FromWide(e, L"Title: Song", kEncodingSystem);
        // The four bytes of 0x01020304 all differ, so a wrong byte order would show. In decimal it
        // is 16909060, the time expected after decoding.
        record.entries = {kBreak, Entry(e, L"Hello", 1000),       kBreak,
                          kBreak, Entry(e, L"World", 0x01020304), kBreak};
        CID3v2Frame frame(MakeFrameId("SYLT"), {});
        ASSERT_EQ(CID3v2FrameParserSynLyrics().Encode(record, frame), 0);
        // Every text is followed by its time; nothing trails the last one.
        EXPECT_EQ(frame.data, Cat({SyltHead(e, "XXX", 1, 1, L"Title: Song"), Str(e, L"\nHello"), Time(1000),
                                   Str(e, L"\n\nWorld"), Time(0x01020304)}))
            << e;

        // The same frame is encoded again. The new body has to replace the old one, or decoding
        // would not give exactly the five items below.
        record.milliseconds = true;
        ASSERT_EQ(CID3v2FrameParserSynLyrics().Encode(record, frame), 0);
        ID3v2SyltRecord back;
        ASSERT_EQ(CID3v2FrameParserSynLyrics().Decode(frame, back), 0);
        EXPECT_EQ(Show(back), (Shown{L"|", L"Hello@1000", L"|", L"|", L"World@16909060"})) << e;
        EXPECT_FALSE(back.entryPerLine);
        EXPECT_EQ(back.language, "XXX");
    }
    // Text encodings run from 0 to 3, so 4 is the first value Encode has to refuse.
    ID3v2SyltRecord record;
    record.encoding = 4;
    CID3v2Frame frame(MakeFrameId("SYLT"), {});
    EXPECT_EQ(CID3v2FrameParserSynLyrics().Encode(record, frame), RC_INVALID_ID3V2_FRAME);
}

TEST(Id3v2LyricsFrames, UsltIsReadAndWrittenInEveryEncoding) {
    for (int e = 0; e <= 3; ++e) {
        // The lyrics run to the end of the body and need no terminator, whereas the descriptor
        // must have one to show where the lyrics begin.
        CID3v2Frame frame(MakeFrameId("USLT"), Cat({Bytes{uint8_t(e)}, B("deu"), Str(e, L"Desc"),
                                                    Str(e, L"Line one\nLine two", false)}));
        ID3v2UsltRecord record;
        ASSERT_EQ(CID3v2FrameParserUnsynLyrics().Decode(frame, record), 0) << e;
        EXPECT_EQ(record.language, "deu");
        EXPECT_EQ(record.descriptor.ToWide(e, kEncodingSystem), L"Desc");
        EXPECT_EQ(record.text.ToWide(e, kEncodingSystem), L"Line one\nLine two");
        // The record still holds the text from Decode, so this shows that DecodeHeader empties it.
        // The descriptor read here is the one Encode writes below.
        ASSERT_EQ(CID3v2FrameParserUnsynLyrics().DecodeHeader(frame, record), 0) << e;
        EXPECT_TRUE(record.text.IsEmpty(e));

        record.language = "de";
        record.text = ID3v2TextPair::FromWide(e, L"Text", kEncodingSystem);
        // The written text gets a terminator, unlike the one that was read.
        ASSERT_EQ(CID3v2FrameParserUnsynLyrics().Encode(record, frame), 0);
        EXPECT_EQ(frame.data, Cat({Bytes{uint8_t(e)}, B("XXX"), Str(e, L"Desc"), Str(e, L"Text")}));
    }
    // 8-bit texts stay as stored, for the reader to choose their code page.
    CID3v2Frame frame(MakeFrameId("USLT"), Raw("\0eng\xC4\0\xC0\xE9"));
    ID3v2UsltRecord record;
    ASSERT_EQ(CID3v2FrameParserUnsynLyrics().Decode(frame, record), 0);
    EXPECT_EQ(record.descriptor.narrow, "\xC4");
    EXPECT_EQ(record.text.narrow, "\xC0\xE9");
}

TEST(Id3v2LyricsFrames, PicturesOfEachLayout) {
    // The image contains a zero byte, so data read like a terminated string, and not up to the end
    // of the body, would come out short.
    const Bytes png = Raw("\x89PNG\r\n\x1A\n\0\x01");
    // APIC has a MIME type ended by a zero byte, PIC exactly three format letters without one.
    // Type, description and data follow in both.
    CID3v2Frame apic(MakeFrameId("APIC"),
                     Cat({Bytes{1}, B("image/png"), Bytes{0, 3}, Str(1, L"Cov\u00E9r"), png}));
    CID3v2Frame pic(MakeFrameId("PIC"), Cat({Bytes{0}, B("PNG"), Bytes{4}, Str(0, L""), png}));
    ID3v2Picture picture;
    ASSERT_EQ(CID3v2FrameParserPic().Decode(apic, picture), 0);
    EXPECT_EQ(picture.mimeType, "image/png");
    EXPECT_EQ(picture.pictureType, 3);
    EXPECT_EQ(picture.description.wide, L"Cov\u00E9r");
    EXPECT_EQ(picture.data, png);
    ASSERT_EQ(CID3v2FrameParserPic().Decode(pic, picture), 0);
    EXPECT_EQ(picture.mimeType, "PNG");
    EXPECT_EQ(picture.pictureType, 4);
    EXPECT_EQ(picture.data, png);

    // Written back in each layout: a v2.2 frame names the image format.
    const struct {
        const char* mime;
        const char* format;
    } formats[] = {{"image/jpeg", "JPG"}, {"image/tiff", "TIF"}, {"image/png", "PNG"}, {"IMAGE/gif", "GIF"},
                   {"jpg", "JPG"},        {"PNG", "PNG"},        {"image/x", "X\0\0"}, {"", "\0\0\0"}};
    // jpeg needs a name of its own, as its first three letters would give JPE. Other subtypes are
    // upper-cased and cut or zero-filled to three bytes: tiff gives TIF, x gives X 00 00. The
    // image/ prefix may be missing or in capitals.
    for (const auto& f : formats) {
        // Picture type 4 and the data are left from decoding pic above; that is where the 04 in
        // the expected bytes comes from.
        picture.mimeType = f.mime;
        picture.encoding = 0;
        picture.description.narrow = "d";
        ASSERT_EQ(CID3v2FrameParserPic().Encode(picture, pic), 0);
        // The literal is split after \x04 because a hex escape takes in every hex digit that
        // follows, and d is one.
        EXPECT_EQ(pic.data, Cat({Bytes{0}, Bytes(f.format, f.format + 3),
                                 Raw("\x04"
                                     "d\0"),
                                 png}))
            << f.mime;
    }
    // The last round of the loop left an empty MIME type, so this body starts with 00 for the
    // encoding, 00 for the terminator and 04 for the type.
    ASSERT_EQ(CID3v2FrameParserPic().Encode(picture, apic), 0);
    EXPECT_EQ(apic.data, Cat({Bytes{0},
                              Raw("\0\x04"
                                  "d\0"),
                              png}));
}

// Every prefix of a body decodes to its code or to a record that the whole body's record continues.
TEST(Id3v2LyricsFrames, CutAndMalformedBodiesGiveTheirCode) {
    for (int e = 0; e <= 3; ++e) {
        const Bytes sylt =
            Cat({SyltHead(e), Str(e, L"Hello"), Time(1000), LoneBreak(e), Str(e, L"\nWorld"), Time(2000)});
        const Shown all = {L"Hello@1000", L"|", L"|", L"World@2000"};
        // With encoding 0 the body has 7 + 10 + 1 + 11 = 29 bytes. A cut below 7 breaks the header
        // and fails; from 7 on, an entry that is not whole is left out without an error.
        for (size_t n = 0; n <= sylt.size(); ++n) {
            CID3v2Frame frame(MakeFrameId("SYLT"), Bytes(sylt.begin(), sylt.begin() + ptrdiff_t(n)));
            ID3v2SyltRecord record;
            int rc = CID3v2FrameParserSynLyrics().Decode(frame, record);
            if (n < SyltHead(e).size()) {
                EXPECT_EQ(rc, RC_INVALID_ID3V2_FRAME) << e << " " << n;
                continue;
            }
            ASSERT_EQ(rc, 0) << e << " " << n;
            Shown shown = Show(record);
            // The size is tested first, because this form of std::equal reads as many items from
            // all as shown has.
            EXPECT_TRUE(shown.size() <= all.size() && std::equal(shown.begin(), shown.end(), all.begin()))
                << e << " " << n;
            // One byte short of the end, the last time has only three bytes, and World must not be
            // listed.
            EXPECT_EQ(shown.size() == all.size(), n == sylt.size()) << e << " " << n;
        }
        const Bytes uslt = Cat({Bytes{uint8_t(e)}, B("eng"), Str(e, L"D"), Str(e, L"Text")});
        for (size_t n = 0; n <= uslt.size(); ++n) {
            CID3v2Frame frame(MakeFrameId("USLT"), Bytes(uslt.begin(), uslt.begin() + ptrdiff_t(n)));
            ID3v2UsltRecord record;
            int rc = CID3v2FrameParserUnsynLyrics().Decode(frame, record);
            // Encoding, language and terminated descriptor are required, 6 bytes in encoding 0. At
            // exactly that length the text is empty and the frame still valid.
            EXPECT_EQ(rc, n < 4 + Str(e, L"D").size() ? RC_INVALID_ID3V2_FRAME : 0) << e << " " << n;
        }
        for (const char* id : {"APIC", "PIC"}) {
            // For "PIC", id[3] is the closing zero and thus false. The length 10 takes in the zero
            // byte after the nine characters of image/png, which ends the MIME type in the body.
            const Bytes apic = Cat({Bytes{uint8_t(e)}, id[3] ? B(std::string("image/png", 10)) : B("PNG"),
                                    Bytes{3}, Str(e, L"D")});
            for (size_t n = 0; n <= apic.size() + 1; ++n) {
                // One data byte follows the description, so the last two lengths are an image
                // without data, which is accepted, and an image of one byte.
                Bytes body = Cat({apic, Bytes{0x89}});
                body.resize(n);
                CID3v2Frame frame(MakeFrameId(id), body);
                ID3v2Picture record;
                int rc = CID3v2FrameParserPic().Decode(frame, record);
                EXPECT_EQ(rc, n < apic.size() ? RC_INVALID_ID3V2_FRAME : 0) << id << e << " " << n;
                EXPECT_EQ(record.data.size(), rc == 0 ? n - apic.size() : 0u);
            }
        }
    }
    // Unknown encodings and bodies that cannot be read.
    CID3v2Frame compressed(MakeFrameId("SYLT"), Cat({SyltHead(0), Str(0, L"Hi"), Time(1)}));
    compressed.flags.compression = true;
    CID3v2Frame unknown(MakeFrameId("SYLT"), Cat({SyltHead(4), Str(0, L"Hi"), Time(1)}));
    for (const CID3v2Frame* frame : {&compressed, &unknown}) {
        ID3v2SyltRecord sylt;
        ID3v2UsltRecord uslt;
        ID3v2Picture picture;
        EXPECT_EQ(CID3v2FrameParserSynLyrics().Decode(*frame, sylt), RC_INVALID_ID3V2_FRAME);
        EXPECT_EQ(CID3v2FrameParserUnsynLyrics().Decode(*frame, uslt), RC_INVALID_ID3V2_FRAME);
        EXPECT_EQ(CID3v2FrameParserPic().Decode(*frame, picture), RC_INVALID_ID3V2_FRAME);
    }
}

// Indexes count every frame of the tag, listed or not. The first three SYLT frames are passed over
// for their time format, their content type and their open descriptor, so the German one is listed
// first but has index 3.
TEST(Id3v2LyricsFrames, ListingTakesLyricsTimedInMilliseconds) {
    const Bytes hello = Cat({Str(0, L"Hello"), Time(1000)});
    const Bytes mpegFrames = Frame(3, "SYLT", Cat({SyltHead(0, "eng", 1), hello}));
    const Bytes events = Frame(3, "SYLT", Cat({SyltHead(0, "eng", 2, 2), hello}));
    // A descriptor without terminator.
    const Bytes garbled = Frame(3, "SYLT", Cat({Raw("\0eng\x02\x01"), B("Hello")}));
    TaggedSong s(
        3, Cat({mpegFrames, events, garbled,
                Frame(3, "SYLT", Cat({SyltHead(1, "deu", 2, 1, L"D"), Str(1, L"Hallo"), Time(500)})),
                Frame(3, "USLT", Cat({Raw("\0deu"), Str(0, L""), Str(0, L"Deutsch")})),
                Frame(3, "USLT", Cat({Raw("\0eng"), Str(0, L""), Str(0, L"English")})),
                Frame(3, "TXXX", Raw("\0MOOD\0calm")), Frame(3, "TXXX", Raw("\0lyrics\0[00:01.00]\xC4")),
                Frame(3, "TXXX", Raw("\0LYRICS\0second"))}));
    ID3v2LyricsInfo info;
    ASSERT_EQ(s.tag.GetLyrics(info), 0);
    ASSERT_EQ(info.sylt.size(), 1u);
    EXPECT_EQ(info.sylt[0].language, "deu");
    EXPECT_EQ(info.sylt[0].frameIndex, 3);
    EXPECT_EQ(Show(info.sylt[0]), (Shown{L"Hallo@500"}));
    ASSERT_EQ(info.uslt.size(), 2u);
    EXPECT_EQ(info.uslt[1].text.narrow, "English");
    // Two descriptions match in different case; the first in tag order is taken.
    EXPECT_EQ(info.nonStandard.description.narrow, "lyrics");
    EXPECT_EQ(info.nonStandard.value.narrow, "[00:01.00]\xC4");

    // The same info is filled again. One SYLT record is still expected, so the lists are replaced
    // and not added to.
    ASSERT_EQ(s.tag.GetLyricsHeaders(info), 0);
    ASSERT_EQ(info.sylt.size(), 1u);
    EXPECT_TRUE(info.sylt[0].entries.empty());
    EXPECT_EQ(info.uslt[1].text.narrow, "");
    EXPECT_EQ(info.uslt[1].language, "eng");

    // Frames that are not listed are neither replaced nor removed.
    EXPECT_EQ(s.tag.RemoveSyltFrame("eng"), RC_NOT_FOUND);
    // The three English SYLT frames are unlisted, so this record matches none of them and gets a
    // new frame at the end of the tag.
    ID3v2SyltRecord record;
    record.encoding = 0;
    record.language = "eng";
    record.entries = {Entry(0, L"New", 1)};
    ASSERT_EQ(s.tag.SetSyltFrame(record), 0);
    ASSERT_EQ(s.tag.RemoveSyltFrame("deu"), 0);
    // Writing an English record replaces only the English frame.
    ID3v2UsltRecord english;
    english.encoding = 0;
    english.language = "eng";
    english.text.narrow = "Changed";
    ASSERT_EQ(s.tag.SetUsltFrame(english), 0);
    ASSERT_EQ(s.tag.RemoveUsltFrame("fra"), RC_NOT_FOUND);
    EXPECT_EQ(s.CommittedFrames(),
              Cat({mpegFrames, events, garbled,
                   Frame(3, "USLT", Cat({Raw("\0deu"), Str(0, L""), Str(0, L"Deutsch")})),
                   Frame(3, "USLT", Cat({Raw("\0eng"), Str(0, L""), Str(0, L"Changed")})),
                   Frame(3, "TXXX", Raw("\0MOOD\0calm")), Frame(3, "TXXX", Raw("\0lyrics\0[00:01.00]\xC4")),
                   Frame(3, "TXXX", Raw("\0LYRICS\0second")),
                   Frame(3, "SYLT", Cat({SyltHead(0, "eng"), Str(0, L"New"), Time(1)}))}));
}

TEST(Id3v2LyricsFrames, SavingFollowsEachRecordsStatus) {
    // Version 2.2 has three-letter ids for the same bodies. The fixed time 7 lets this helper
    // build both the input and the expected frames.
    auto sylt = [](const char* language, std::wstring_view text) {
        return Frame(2, "SLT", Cat({SyltHead(0, language), Str(0, text), Time(7)}));
    };
    auto uslt = [](const char* language, std::wstring_view text) {
        return Frame(2, "ULT", Cat({Bytes{0}, B(language), Str(0, L""), Str(0, text)}));
    };
    TaggedSong s(2, Cat({sylt("eng", L"keep"), sylt("eng", L"second"), sylt("deu", L"drop"),
                         uslt("eng", L"u"), Frame(2, "TT2", Latin("Song"))}));
    ID3v2LyricsInfo info;
    ASSERT_EQ(s.tag.GetLyrics(info), 0);
    ASSERT_EQ(info.sylt.size(), 3u);
    // The record of the second English frame goes back into that frame, not the first.
    info.sylt[1].status = kFrameChanged;
    // With encoding 0 it is the narrow member that gets written. The entry keeps its time, so the
    // frame must equal sylt("eng", L"changed").
    info.sylt[1].entries[0].text.narrow = "changed";
    info.sylt[2].status = kFrameRemoved;
    ID3v2SyltRecord added;
    added.status = kFrameNew;
    added.encoding = 0;
    added.language = "fra";
    added.entries = {Entry(0, L"nouveau", 7)};
    info.sylt.push_back(added);
    info.uslt[0].status = kFrameRemoved;
    ASSERT_EQ(s.tag.SaveLyricsFrames(info), 0);
    EXPECT_EQ(s.CommittedFrames(), Cat({sylt("eng", L"keep"), sylt("eng", L"changed"),
                                        Frame(2, "TT2", Latin("Song")), sylt("fra", L"nouveau")}));

    // A frame to remove that has gone stops the save with 13.
    ID3v2LyricsInfo stale;
    // info was not read again after the save, so this record still asks for the removal of a frame
    // that is no longer in the tag.
    stale.uslt.push_back(info.uslt[0]);
    EXPECT_EQ(s.tag.SaveLyricsFrames(stale), RC_NOT_FOUND);
}

TEST(Id3v2LyricsFrames, TheLyricsUserTextIsWideWhenEitherTextIsAndFoundInAnyCase) {
    TaggedSong s(4, Cat({Frame(4, "TXXX", Raw("\0MOOD\0calm")), Frame(4, "TXXX", Raw("\0Lyrics\0old"))}));
    const std::wstring lrc = L"[00:01.00]\u041F\u0440\u0438\u0432\u0435\u0442";
    ASSERT_EQ(s.tag.SetUserTextFrame(kLyricsUserTextDescription, lrc), 0);
    // Cyrillic letters do not fit the 8-bit form, and one encoding byte covers both texts, so the
    // ASCII description becomes UTF-16 as well.
    Bytes wide = {1};
    AppendEncodedText(wide, 1, L"Lyrics", true);
    AppendEncodedText(wide, 1, lrc, true);
    EXPECT_EQ(s.CommittedFrames(), Cat({Frame(4, "TXXX", Raw("\0MOOD\0calm")), Frame(4, "TXXX", wide)}));
    ID3v2LyricsInfo info;
    ASSERT_EQ(s.tag.GetLyrics(info), 0);
    EXPECT_EQ(info.nonStandard.value.ToWide(info.nonStandard.encoding, kEncodingSystem), lrc);

    // Both texts are ASCII now, so the frame returns to encoding 0. The description keeps its
    // stored spelling, Lyrics, although the call says lyrics.
    ASSERT_EQ(s.tag.SetUserTextFrame(L"lyrics", L"[00:02.00]plain"), 0);
    EXPECT_EQ(s.CommittedFrames(), Cat({Frame(4, "TXXX", Raw("\0MOOD\0calm")),
                                        Frame(4, "TXXX", Raw("\0Lyrics\0[00:02.00]plain\0"))}));
    ASSERT_EQ(s.tag.RemoveUserTextFrame(kLyricsUserTextDescription), 0);
    EXPECT_EQ(s.tag.RemoveUserTextFrame(kLyricsUserTextDescription), RC_NOT_FOUND);
    EXPECT_EQ(s.CommittedFrames(), Frame(4, "TXXX", Raw("\0MOOD\0calm")));
}

TEST(Id3v2LyricsFrames, PicturesThatCannotBeReadArePassedOver) {
    const Bytes png = B("PNGDATA");
    // The middle frame ends right after the letters of its MIME type and has no picture type or
    // description. It is skipped without failing the call, and the other two keep their places in
    // the tag, 0 and 2, as indexes.
    TaggedSong s(3, Cat({Frame(3, "APIC", Cat({Raw("\0image/png\0\x03\0"), png})),
                         Frame(3, "APIC", Raw("\0image/png")),
                         Frame(3, "APIC",
                               Cat({Raw("\0image/jpeg\0\x04"
                                        "back\0"),
                                    png}))}));
    ID3v2Pictures pictures;
    ASSERT_EQ(s.tag.GetPictures(pictures), 0);
    ASSERT_EQ(pictures.pictures.size(), 2u);
    EXPECT_EQ(pictures.pictures[0].frameIndex, 0);
    EXPECT_EQ(pictures.pictures[1].frameIndex, 2);
    EXPECT_EQ(pictures.pictures[1].description.narrow, "back");
    EXPECT_EQ(pictures.pictures[1].data, png);
    pictures.Clear();
    EXPECT_TRUE(pictures.pictures.empty());
}
