// SRT, SNC and plain text, and the document's plain-text save.

#include "base/encoding.h"
#include "base/file_bytes.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"
#include "lyrics/formats/lrc.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/formats/snc.h"
#include "lyrics/formats/srt.h"
#include "lyrics/lyrics_builders.h"
#include "lyrics/lyrics_document.h"

#include <gtest/gtest.h>

namespace {

// The parser takes a non-const document even when it only writes text from it, hence the cast. A
// new string on each call keeps one result out of the next.
std::wstring Srt(const CTSData& doc) {
    std::wstring out;
    CSrtParser(const_cast<CTSData&>(doc)).FormatSrt(out);
    return out;
}

TEST(Srt, Writes) {
    CTSData doc;
    AddLyric(doc, 61000, 63500, L"Hi");
    // 61000 ms is 1 min 1 s and 63500 ms is 1 min 3.5 s. The number row and the time row end in LF
    // alone, while the text row and the empty row after it end in CRLF.
    EXPECT_EQ(Srt(doc), L"1\n00:01:01,000 --> 00:01:03,500\nHi\r\n\r\n");

    // Entries are numbered by their place among all lines; a plain text line gives an empty entry and a
    // blank line nothing.
    doc.AddLine(CTSData::NewLineW(kTimeUnknown, kTimeUnknown, {}, kLineBlank));
    doc.AddLine(CTSData::NewLineW(0, 0, L"note", kLineText));
    // 3723004 ms is 1 h (3600000), 2 min (120000), 3 s and 4 ms. As the fourth line of the
    // document it gets the number 4, although it is the third entry written.
    AddLyric(doc, 3723004, 3724000, L"late");
    EXPECT_EQ(Srt(doc), L"1\n00:01:01,000 --> 00:01:03,500\nHi\r\n\r\n"
                        L"3\n00:00:00,000 --> 00:00:00,000\n\r\n"
                        L"4\n01:02:03,004 --> 01:02:04,000\nlate\r\n\r\n");
}

TEST(Srt, Reads) {
    CTSData doc;
    CSrtParser parser(doc);
    // The first entry has two text rows, which become two lines with the same times. Two time rows
    // follow the number 7, and the times kept are those of the second, 62250 to 65000. The last
    // entry has more text after its end time and gives no line.
    parser.LoadFromText(L"1\r\n00:00:01,000 --> 00:00:03,500\r\nFirst\r\nsecond row\r\n\r\n"
                        L"junk\n7 \n 00:01:02,250-->00:01:03,000\n00: 01:02,250 --> 00:01:05,000  \nNext\n\n"
                        L"3\r00:02:00,000 --> 00:02:01,000\rcr only\r\r"
                        L"4\n00:03:00,000 --> 00:03:01,000 X1:0\nskipped\n");
    EXPECT_EQ(TimedLines(doc), (std::vector<LineTimes>{{1000, 3500, L"First"},
                                                       {1000, 3500, L"second row"},
                                                       {62250, 65000, L"Next"},
                                                       {120000, 121000, L"cr only"}}));
    EXPECT_EQ(parser.GetTimingLevel(), 2);

    // A dot before the milliseconds is refused. 99999 hours in milliseconds do not fit in 32 bits,
    // so the products are made in int64_t. The hour figure of twenty nines is held at twelve
    // nines, which gives about 3.6e18 ms, still below the int64_t limit of about 9.2e18.
    struct {
        const wchar_t* text;
        bool ok;
        int64_t ms;
    } times[] = {
        {L"01:02:03,004", true, 3723004},
        {L" -1:00:00,000", true, -3600000},
        {L"00:00:01.000", false, 0},
        {L"99999:00:00,000", true, int64_t(99999) * 3600000},
        {L"99999999999999999999:00:00,000", true, int64_t(999999999999) * 3600000},
    };
    for (auto& t : times) {
        size_t pos = 0;
        int64_t ms = 0;
        EXPECT_EQ(ParseSrtTime(t.text, pos, ms), t.ok) << t.text;
        if (t.ok) {
            EXPECT_EQ(ms, t.ms) << t.text;
        }
    }
}

class FormatFiles : public ::testing::Test {
protected:
    TempFolder dir;
    CTSData doc;
    std::wstring Path(const wchar_t* name) { return dir / name; }
};

// A byte-order mark no longer hides the first entry; the text is read by the mark and saved back so.
TEST_F(FormatFiles, SrtByItsMark) {
    const std::string entries = "1\r\n00:00:01,000 --> 00:00:02,000\r\nRoad \xE2\x91\xA9\r\n\r\n"
                                "2\r\n00:00:03,000 --> 00:00:04,000\r\nEnd\r\n\r\n";
    std::string utf16 = "\xFF\xFE";
    for (wchar_t c : Utf8ToWideStr(entries)) {
        // Low byte first, to match the FF FE in front: U+2469 goes out as 69 24.
        utf16.push_back(char(c & 0xFF));
        utf16.push_back(char(c >> 8));
    }
    struct {
        std::string bytes;
        int encoding;
    } cases[] = {{"\xEF\xBB\xBF" + entries, 2}, {utf16, 1}};
    for (auto& c : cases) {
        doc.Clear();
        doc.location = Path(L"in.srt");
        WriteFileBytes(doc.location, c.bytes);
        CSrtParser parser(doc);
        ASSERT_EQ(parser.Load(false), 0);
        EXPECT_EQ(TimedLines(doc),
                  (std::vector<LineTimes>{{1000, 2000, L"Road \u2469"}, {3000, 4000, L"End"}}));
        EXPECT_EQ(parser.GetFileEncoding(), c.encoding);

        std::wstring out = Path(L"out.srt");
        ASSERT_EQ(parser.Save(out.c_str(), parser.GetFileEncoding()), 0);
        CTSData again;
        again.location = out;
        CSrtParser reader(again);
        ASSERT_EQ(reader.Load(false), 0);
        EXPECT_EQ(TimedLines(again), TimedLines(doc));
    }

    doc.location = Path(L"none.srt");
    // The error text is set before the load and must differ after it, so the failing load itself
    // has to leave a message.
    SetLastErrorText(L"");
    EXPECT_EQ(CSrtParser(doc).Load(false), -1);
    EXPECT_STRNE(GetLastErrorText(), L"");
}

TEST_F(FormatFiles, Snc) {
    AddLyric(doc, 83450, 85000, L"  first  ");
    AddLyric(doc, 90000, 91000, L"");
    doc.AddLine(CTSData::NewLineW(0, 0, L"text", kLineText));
    std::wstring out;
    CSncParser snc(doc);
    snc.FormatSnc(out);
    // 83450 ms is 1 min 23.45 s, written as 00012345 without separators. The spaces around the
    // text go, and neither the empty lyric line nor the plain text line gives anything.
    EXPECT_EQ(out, L"\u246900012345\u247F\r\nfirst\r\n");
    doc.tags.offset = 1000; // unlike LRC the offset goes into the times
    // With the offset added the time is 84450 ms, hence 00012445. The string still holds the first
    // result, which FormatSnc replaces and does not extend.
    snc.FormatSnc(out);
    EXPECT_EQ(out, L"\u246900012445\u247F\r\nfirst\r\n");

    // Always code-page text: a code page without the marks gets its default character.
    doc.tags.encodingIndex = 18;
    std::wstring path = Path(L"out.snc");
    // Asking for encoding 2 has no effect here: in both saves the code page picked by
    // encodingIndex decides the bytes.
    ASSERT_EQ(snc.Save(path.c_str(), 2), 0);
    EXPECT_EQ(ReadFileBytes(path), "?00012445?\r\nfirst\r\n");
    doc.tags.encodingIndex = 7;
    ASSERT_EQ(snc.Save(path.c_str(), 2), 0);
    // The literal is split after E2 because a hex escape takes in every hex digit that follows, so
    // 00012445 would become part of it.
    EXPECT_EQ(ReadFileBytes(path), "\xA2\xE2"
                                   "00012445\xA2\xD0\r\nfirst\r\n");
}

TEST_F(FormatFiles, PlainText) {
    doc.tags.title = L"Night Bus";
    doc.tags.artist = L"The Lamps";
    AddLyric(doc, 1000, 2000, L"one");
    AddLyric(doc, 3000, 4000, L""); // an empty lyric line of its own time is an empty line
    doc.AddLine(CTSData::NewLineW(0, 0, L"words", kLineText));
    std::wstring out;
    CTextFileParser text(doc);
    text.FormatPlainText(out, true);
    EXPECT_EQ(out, L"Title: Night Bus\r\nArtist: The Lamps\r\none\r\n\r\nwords\r\n");

    std::wstring path = Path(L"out.txt");
    ASSERT_EQ(text.Save(path.c_str(), 0), 0);
    EXPECT_EQ(ReadFileBytes(path), "one\r\n\r\nwords\r\n"); // no header in the file
    EXPECT_EQ(text.Save(Path(L"missing\\out.txt").c_str(), 0), 37);
}

TEST_F(FormatFiles, SaveAsTextFile) {
    std::wstring path = Path(L"info.txt");
    doc.AppendTextLines({L"Title: Night Bus", L"Artist: The Lamps \u4E2D"}, 0);
    // Text lines alone do not count as opened lyrics, so the call fails unless the flag allows
    // them to be written.
    EXPECT_EQ(doc.SaveAsTextFile(path.c_str(), false), RC_NO_LYRICS_OPENED);
    // Without lyrics the information shown is written, in UTF-8 when the code page lacks a character.
    ASSERT_EQ(doc.SaveAsTextFile(path.c_str(), true), 0);
    EXPECT_EQ(ReadFileBytes(path), "\xEF\xBB\xBFTitle: Night Bus\r\nArtist: The Lamps \xE4\xB8\xAD\r\n");
    EXPECT_EQ(doc.SaveAsTextFile(Path(L"missing\\info.txt").c_str(), true), RC_WRITE_FILE_FAILED);

    doc.Clear();
    CLrcParser(doc).LoadFromText(L"[00:01.00]one\r\n[00:02.00]two", false, true);
    doc.loaded = true;
    ASSERT_EQ(doc.SaveAsTextFile(path.c_str(), false), 0);
    // The times are left out, and the last line gets a line end that the source did not have.
    EXPECT_EQ(ReadFileBytes(path), "one\r\ntwo\r\n");
    EXPECT_EQ(doc.SaveAsTextFile(Path(L"missing\\info.txt").c_str(), false), RC_WRITE_FILE_FAILED);
}

TEST(LyricsFormats, ByExtension) {
    // Upper and lower case are alike, the whole extension has to match (lrcx is not lrc), and a
    // dot in a folder name starts no extension.
    struct {
        const wchar_t* path;
        int type;
    } cases[] = {{L"C:\\a\\b.LRC", kFileTypeLrc}, {L"b.txt", kFileTypeTxt},
                 {L"b.Srt", kFileTypeSrt},        {L"b.snc", kFileTypeSnc},
                 {L"b.lrcx", kFileTypeNone},      {L"C:\\a.lrc\\b", kFileTypeNone}};
    CTSData doc;
    for (auto& c : cases) {
        EXPECT_EQ(GetLyricsFileType(c.path), c.type) << c.path;
        EXPECT_EQ(CreateLyricsParser(c.type, doc) != nullptr, c.type != kFileTypeNone);
    }
}

} // namespace
