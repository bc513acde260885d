/*
 * Feeds LRC text and files through the reader and compares the tags, lines and times it builds,
 * then writes them back and compares the text or bytes. Single tags are checked by direct calls,
 * whole texts through LoadLrc and Lrc without a file. The tests on files use a fixture with a
 * temporary folder, where the encoding is detected, forced or chosen for saving. The loading
 * helpers clear the document first, so one document can serve several inputs.
 */
#include "lyrics/formats/lrc.h"

#include "base/encoding.h"
#include "base/temp_folder.h"
#include "base/text_file.h"
#include "base/file_bytes.h"
#include "lyrics/formats/lrc_tokens.h"
#include "lyrics/formats/plain_text.h"
#include "lyrics/lyrics_document.h"
#include "lyrics/lyrics_builders.h"

#include <gtest/gtest.h>

using namespace std::literals;

namespace {

// Loads an LRC text as a file read would.
void LoadLrc(CTSData& doc, std::wstring_view text, int32_t songLength = 0) {
    // The length is set after Clear and before the load, which needs it to spread untimed lines
    // over the song.
    doc.Clear();
    doc.songLength = songLength;
    CLrcParser(doc).LoadFromText(text, false, true);
}

std::wstring Lrc(const CTSData& doc, bool header = false) {
    std::wstring out;
    FormatLrcText(doc, out, header);
    return out;
}

TEST(LrcTags, Classify) {
    // Names match in either case and with a blank after the bracket. A time tag needs digits after
    // its point and nothing after them, so [01:02.] and [01:02.50x] are unknown, as is
    // [length:03:20] despite its numbers.
    struct {
        const wchar_t* tag;
        int kind;
    } cases[] = {
        {L"[ar:Someone]", kLrcTagArtist},       {L"[ TI:x]", kLrcTagTitle},
        {L"[encoding:utf-8]", kLrcTagEncoding}, {L"[offset:-300]", kLrcTagOffset},
        {L"[version:2]", kLrcTagVersion},       {L"[by:me]", kLrcTagBy},
        {L"[01:02.50]", kLrcTagTime},           {L"[1:2]", kLrcTagTime},
        {L"[ -1 : 02 . 5 ]", kLrcTagTime},      {L"[01:02:50]", kLrcTagTime},
        {L"[length:03:20]", kLrcTagUnknown},    {L"[01:02.]", kLrcTagUnknown},
        {L"[re:tool]", kLrcTagUnknown},         {L"[01:02.50x]", kLrcTagUnknown},
    };
    for (auto& c : cases)
        EXPECT_EQ(ClassifyLrcTag(c.tag), c.kind) << c.tag;
}

TEST(LrcTags, TimeValue) {
    // One to three digits are read as a decimal fraction, so .5, .50 and .500 all give 500 ms.
    // Four digits count as plain milliseconds: 1000 + 1234 = 2234. Minutes are capped at
    // 999999999999, which keeps the 64-bit result from overflowing.
    struct {
        const wchar_t* tag;
        int64_t ms;
    } cases[] = {
        {L"[01:02.5]", 62500},
        {L"[01:02.50]", 62500},
        {L"[01:02.500]", 62500},
        {L"[01:02:50]", 62500},
        {L"[01.02.50]", 62500},
        {L"[1:2]", 62000},
        {L"[00:01.1234]", 2234},
        {L"[00:-15.00]", -15000},
        {L"[99999999:00.00]", int64_t(99999999) * 60000},
        {L"[-99999999999999999999:00.00]", -int64_t(999999999999) * 60000},
    };
    for (auto& c : cases)
        EXPECT_EQ(ParseLrcTimeTag(c.tag), c.ms) << c.tag;
    int64_t t;
    // The index is the position of '<'. A word time needs two minute digits and a closing '>'; the
    // two calls below fail for lack of one of them.
    EXPECT_TRUE(ParseLrcWordTime(L"a<01:02.50>", 1, t));
    EXPECT_EQ(t, 62500);
    EXPECT_FALSE(ParseLrcWordTime(L"<1:02.50>", 0, t));
    EXPECT_FALSE(ParseLrcWordTime(L"<01:02.5", 0, t));
}

TEST(LrcReader, Lines) {
    struct Case {
        std::wstring_view text;
        std::vector<LineTimes> lines;
        std::wstring_view written; // the body written back
    };
    // A line ends where the next one in time begins, and the last one lasts 10 s: two tags on one
    // text give 10000 to 20000 and 20000 to 30000.
    Case cases[] = {
        {L"[00:10.00][00:20.00]Hello",
         {{10000, 20000, L"Hello"}, {20000, 30000, L"Hello"}},
         L"[00:10.00]Hello\r\n[00:20.00]Hello\r\n"},
        {L"[00:10.00]He<00:10.50>llo\r\n[00:12.00]next",
         {{10000, 12000, L"Hello"}, {12000, 22000, L"next"}},
         L"[00:10.00]He<00:10.50>llo\r\n[00:12.00]next\r\n"},
        {L"[00:01.00]a <1:02.50> b", {{1000, 11000, L"a <1:02.50> b"}}, L"[00:01.00]a <1:02.50> b\r\n"},
        // Lines arrive in any order; each stands in the body before the line that follows it in time.
        {L"[00:30.00]late\n[00:05.00][00:40.00]both\n",
         {{5000, 30000, L"both"}, {30000, 40000, L"late"}, {40000, 50000, L"both"}},
         L"[00:05.00]both\r\n[00:30.00]late\r\n[00:40.00]both\r\n"},
        // ID tags give no line; unknown tags and the text beside them are text lines; blank lines stay.
        {L"[ar:Someone]\r\n[length:03:20]\r\n\r\n[00:01.00]x\r\n[key:abc]tail",
         {{1000, 11000, L"x"}},
         L"[length:03:20]\r\n\r\n[00:01.00]x\r\n[key:abc]\r\ntail\r\n"},
        // A time tag followed by another tag gets an empty line.
        {L"[00:01.00][ti:T]", {{1000, 11000, L""}}, L"[00:01.00]\r\n"},
        // Any line end; the text ends at its first zero.
        {L"[00:01.00]a\r[00:02.00]b\0[00:03.00]c"sv,
         {{1000, 2000, L"a"}, {2000, 12000, L"b"}},
         L"[00:01.00]a\r\n[00:02.00]b\r\n"},
    };
    for (auto& c : cases) {
        CTSData doc;
        LoadLrc(doc, c.text);
        EXPECT_EQ(TimedLines(doc), c.lines) << c.lines.size();
        EXPECT_EQ(Lrc(doc), c.written);
        EXPECT_EQ(doc.timingLevel, kTimingTimed);
    }
}

TEST(LrcReader, WordTimesAndEnds) {
    CTSData doc;
    LoadLrc(doc, L"[00:01.00]one <00:01.40>two <00:02.00>three\n[00:05.00]A<00:05.20>B\n[00:05.50]end");
    EXPECT_EQ(doc.wordTiming, 2);
    auto ends = [&](int line) {
        std::vector<std::pair<int32_t, int32_t>> out;
        for (auto& s : doc.GetLine(line)->segments)
            out.push_back({s->start, s->end});
        return out;
    };
    // The last word lasts 500 ms, unless the next line starts first; the last line lasts 10 s.
    EXPECT_EQ(ends(0), (std::vector<std::pair<int32_t, int32_t>>{{1000, 1400}, {1400, 2000}, {2000, 2500}}));
    // "B" would run to 5200 + 500 = 5700, but the next line starts at 5500 and cuts it there.
    EXPECT_EQ(ends(1), (std::vector<std::pair<int32_t, int32_t>>{{5000, 5200}, {5200, 5500}}));
    EXPECT_EQ(doc.GetLine(2)->end, 15500);
    EXPECT_EQ(Lrc(doc),
              L"[00:01.00]one <00:01.40>two <00:02.00>three\r\n[00:05.00]A<00:05.20>B\r\n[00:05.50]end\r\n");
}

TEST(LrcReader, LongLinesAndFarTimes) {
    std::wstring longText(70000, L'x');
    CTSData doc;
    LoadLrc(doc, L"[00:01.00]" + longText + L"\r\n[99999999999:00.00]far");
    ASSERT_EQ(doc.GetLineCount(), 2);
    EXPECT_EQ(doc.GetLine(0)->segments[0]->Length(), 70000u);
    // Start times are capped at INT32_MAX, and the end stays there too instead of overflowing when
    // 10 s are added.
    EXPECT_EQ(doc.GetLine(1)->start, INT32_MAX);
    EXPECT_EQ(doc.GetLine(1)->end, INT32_MAX);
    // 70012 skips the first written line: 10 characters of time tag, 70000 of text and 2 of line
    // break. INT32_MAX is 2147483647 ms, or 35791 min 23.647 s, and the hundredths are cut, not
    // rounded.
    EXPECT_EQ(Lrc(doc).substr(70012), L"[35791:23.64]far\r\n");
}

TEST(LrcReader, HeaderTags) {
    CTSData doc;
    LoadLrc(doc, L"[ar:The Lamps]\n[ti:Night Bus]\n[al:Streets]\n[by:kim]\n[offset:-300]\n[Encoding:utf-8]\n"
                 L"[00:01.00]go");
    EXPECT_EQ(doc.tags.artist, L"The Lamps");
    EXPECT_EQ(doc.tags.title, L"Night Bus");
    EXPECT_EQ(doc.tags.album, L"Streets");
    EXPECT_EQ(doc.tags.by, L"kim");
    EXPECT_EQ(doc.tags.offset, -300);
    doc.tags.encodingName = L"utf-8";
    EXPECT_EQ(Lrc(doc, true),
              L"[offset:-300]\r\n[ar:The Lamps]\r\n[ti:Night Bus]\r\n[al:Streets]\r\n[by:kim]\r\n"
              L"[Encoding:utf-8]\r\n[00:01.00]go\r\n");

    // Plain header lines of untimed text.
    LoadLrc(doc, L"Title:  Rain  \r\nartist: Ana\r\nOffset: 40\r\nfirst line\r\n", 180000);
    EXPECT_EQ(doc.tags.title, L"Rain");
    EXPECT_EQ(doc.tags.artist, L"Ana");
    EXPECT_EQ(doc.tags.offset, 40);
    EXPECT_EQ(TimedLines(doc).size(), 1u);
}

TEST(LrcReader, UntimedTextIsSpreadOverTheSong) {
    CTSData doc;
    LoadLrc(doc, L"one\r\ntwo\r\nthree\r\n", 180000);
    EXPECT_EQ(doc.timingLevel, kTimingUntimed);
    // The first line starts 15 ms into the song and the last one 15 ms before its end, so the step
    // is (180000 - 30) / 2 = 89985. The last line gets the same duration, which runs past the
    // song's end.
    EXPECT_EQ(
        TimedLines(doc),
        (std::vector<LineTimes>{{15, 90000, L"one"}, {90000, 179985, L"two"}, {179985, 269970, L"three"}}));

    // Runs of empty lines keep two on show.
    LoadLrc(doc, L"a\r\n\r\n\r\n\r\n\r\n\r\nb\r\n", 180000);
    EXPECT_EQ(TimedLines(doc).size(), 4u);
    // Mostly empty lyrics show no empty line at all.
    LoadLrc(doc, L"a\n\nb\n\nc\n\nd\n\ne\n\n", 180000);
    EXPECT_EQ(TimedLines(doc).size(), 5u);
}

// Saving untimed text and loading it again gives the same text, as plain text and as LRC.
TEST(LrcReader, LoadAndSaveIsStable) {
    const std::wstring_view texts[] = {
        L"a\r\n\r\nb\r\n",
        L"Title: Song\r\nfirst\r\n\r\n\r\n\r\n\r\nsecond\r\n\r\n",
        L"a\n\nb\n\nc\n\nd\n\ne\n\nf\n\n",
        L"\r\n\r\nx\r\n",
    };
    for (std::wstring_view text : texts) {
        for (int type : {kFileTypeTxt, kFileTypeLrc}) {
            CTSData doc;
            LoadLrc(doc, text, 200000);
            std::wstring once, twice;
            doc.FormatText(once, type, false);
            LoadLrc(doc, once, 200000);
            doc.FormatText(twice, type, false);
            EXPECT_EQ(twice, once) << type << " " << once.size();
            // 13 is the length of "Title: Song" with its line break; that header line is not part
            // of the body.
            std::wstring expected(text.substr(text.starts_with(L"Title") ? 13 : 0));
            // Turns a lone line feed into CR LF, as the writer does. After an insertion, two steps
            // pass the new CR and its line feed.
            for (size_t p = 0; (p = expected.find(L'\n', p)) != std::wstring::npos; p += 2)
                if (p == 0 || expected[p - 1] != L'\r')
                    expected.insert(p, 1, L'\r');
            EXPECT_EQ(once, expected) << type;
        }
    }
}

class LrcFiles : public ::testing::Test {
protected:
    TempFolder dir;
    CTSData doc;

    // The index counts only with force, and is set after Clear and before Load. The parser knows
    // how the bytes were decoded, so its file encoding is copied to the document for the tests to
    // read.
    int LoadBytes(const std::string& bytes, bool force = false, int index = 0) {
        doc.Clear();
        doc.location = dir / L"in.lrc";
        WriteFileBytes(doc.location, bytes);
        if (force)
            CTSData::SetEncodingByIndex(doc.tags, index);
        CLrcParser parser(doc);
        int result = parser.Load(force);
        doc.fileEncoding = parser.GetFileEncoding();
        return result;
    }
    std::wstring Text(int line = 0) {
        std::wstring text;
        CTSData::GetLineText(doc.GetLine(line), text);
        return text;
    }
};

TEST_F(LrcFiles, DecodesByMarkTagOrForce) {
    struct Case {
        std::string bytes;
        bool force;
        int index;
        std::wstring text;
        int fileEncoding, encodingIndex;
    };
    // The length is given because the bytes contain zeros: nine UTF-16 units, seven for [00:01]
    // and two for the text.
    std::string utf16("\x5B\x00\x30\x00\x30\x00\x3A\x00\x30\x00\x31\x00\x5D\x00\x2D\x4E\x87\x65", 18);
    // In the last two numbers, a file encoding of 2 goes with UTF-8, 1 with UTF-16 and 0 with a
    // code page, and the index names the encoding chosen.
    Case cases[] = {
        {"\xEF\xBB\xBF[00:01.00]\xE4\xB8\xAD", false, 0, L"\u4E2D", 2, 3},
        {"\xFF\xFE" + utf16, false, 0, L"\u4E2D\u6587", 1, 0},
        {utf16, false, 0, L"\u4E2D\u6587", 1, 0}, // UTF-16 without mark, by the system's test
        {"[encoding:gb2312]\r\n[00:01.00]\xD6\xD0\xCE\xC4", false, 0, L"\u4E2D\u6587", 0, 7},
        {"[00:01.00]\xD6\xD0\xCE\xC4", true, 7, L"\u4E2D\u6587", 0, 7},
        {"[00:01.00]\xC3\xA9", true, 3, L"\u00E9", 2, 3},
        // A forced code page reads the mark as text.
        {"\xEF\xBB\xBF[00:01.00]\xB0\xA1", true, 13, MultiByteToWideStr("\xEF\xBB\xBF[00:01.00]\xB0\xA1", 13),
         0, 13},
    };
    for (auto& c : cases) {
        ASSERT_EQ(LoadBytes(c.bytes, c.force, c.index), 0);
        std::wstring all;
        for (auto& l : doc.GetAllLines()) {
            std::wstring t;
            CTSData::GetLineText(l.get(), t);
            all += t;
        }
        EXPECT_EQ(doc.GetLineCount() ? Text() : all, c.text) << c.bytes;
        EXPECT_EQ(doc.fileEncoding, c.fileEncoding) << c.bytes;
        EXPECT_EQ(doc.tags.encodingIndex, c.encodingIndex) << c.bytes;
    }
    EXPECT_EQ(doc.tags.encodingName, L"ks_c_5601-1987"); // a forced encoding names itself in untimed text
}

TEST_F(LrcFiles, MissingFileIsNine) {
    doc.location = dir / L"none.lrc";
    EXPECT_EQ(CLrcParser(doc).Load(false), 9);
}

TEST_F(LrcFiles, SaveKeepsEveryCharacter) {
    struct Case {
        std::wstring text;
        int index;
        std::string bytes; // of the body line
        int written;
    };
    Case cases[] = {
        {L"caf\u00E9", 18, "[00:01.00]caf\xE9\r\n", 0},
        // The code page lacks a character: UTF-8 with its mark instead of "?".
        {L"caf\u00E9 \u4E2D", 18, "\xEF\xBB\xBF[00:01.00]caf\xC3\xA9 \xE4\xB8\xAD\r\n", 2},
        {L"\u4E2D", 7, "[00:01.00]\xD6\xD0\r\n", 0},
    };
    // Save is asked for encoding 0, which uses the code page in tags.encodingIndex. When a
    // character does not fit, as in the second case, it still succeeds, and GetFileEncoding tells
    // that UTF-8 was written.
    for (auto& c : cases) {
        doc.Clear();
        doc.tags.encodingIndex = c.index;
        AddLyric(doc, 1000, 2000, c.text);
        CLrcParser parser(doc);
        std::wstring path = dir / L"out.lrc";
        ASSERT_EQ(parser.Save(path.c_str(), 0), 0);
        EXPECT_EQ(ReadFileBytes(path), c.bytes);
        EXPECT_EQ(parser.GetFileEncoding(), c.written);
    }
    // Asked for UTF-16, it is UTF-16.
    CLrcParser parser(doc);
    std::wstring path = dir / L"wide.lrc";
    ASSERT_EQ(parser.Save(path.c_str(), 1), 0);
    // The mark is followed by '[' as the bytes 5B 00; the length of 4 keeps that zero in the
    // expected string.
    EXPECT_EQ(ReadFileBytes(path).substr(0, 4), std::string("\xFF\xFE[\0", 4));

    // The folder does not exist, and saving reports an error instead of creating it.
    EXPECT_EQ(parser.Save((dir / L"missing\\out.lrc").c_str(), 0), 37);
}

} // namespace
