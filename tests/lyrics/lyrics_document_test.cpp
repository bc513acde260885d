/*
 * Checks the lyrics document: finding the line for a play time, ordered insertion, working out
 * segment times, entity decoding, header tags, modification state and text output. Each test
 * builds its own document, mostly with AddLyric and MakeLyric, and reads it back through the timed
 * lines and their segments. Timed lines are part of a larger list that also holds plain text and
 * blank lines, so an index into one is not an index into the other. Times are in milliseconds, and
 * kTimeUnknown marks a time that is still open.
 */
#include "lyrics/lyrics_document.h"

#include "lyrics/formats/lrc.h"
#include "lyrics/lyrics_builders.h"

#include <gtest/gtest.h>

namespace {

TEST(LyricsDocument, CurrentLineFollowsThePlayTime) {
    CTSData doc;
    for (int32_t end : {10000, 20000, 30000})
        AddLyric(doc, end - 10000, end);
    // Jumps in both directions: the cached index serves every call.
    struct {
        int64_t time;
        int line;
    } steps[] = {{5000, 0}, {10000, 1}, {25000, 2}, {40000, 2}, {5000, 0}, {29999, 2}, {0, 0}};
    for (auto& s : steps) {
        doc.SetPlayTime(s.time);
        EXPECT_EQ(doc.FindLineIndex(doc.GetTimedLines()), s.line) << s.time;
    }
    EXPECT_EQ(doc.FindLineIndex({}), -1);

    CTSData open;
    AddLyric(open, 0, 1000);
    AddLyric(open, 1000, kTimeUnknown);
    AddLyric(open, 2000, 3000);
    AddLyric(open, 3000, kTimeUnknown);
    // A line without an end is passed over, unless it is the last.
    open.SetPlayTime(1500);
    EXPECT_EQ(open.FindLineIndex(open.GetTimedLines()), 2);
    open.SetPlayTime(3500);
    EXPECT_EQ(open.FindLineIndex(open.GetTimedLines()), 3);
}

TEST(LyricsDocument, PlayTimeAddsOffsetLessDelayIn64Bits) {
    CTSData doc;
    doc.tags.offset = 500;
    doc.delay = 200;
    doc.SetPlayTime(60000);
    // 60000 + 500 - 200 = 60300: a positive delay holds the lyrics back, a positive offset moves
    // them on.
    EXPECT_EQ(doc.GetPlayTime(), 60300);
    doc.tags.offset = INT32_MAX;
    doc.delay = -1000;
    doc.SetPlayTime(INT32_MAX);
    // The sum is 2147483647 + 2147483647 + 1000, which would wrap in 32 bits; the result is held
    // at the largest 32-bit value instead.
    EXPECT_EQ(doc.GetPlayTime(), INT32_MAX);
}

TEST(LyricsDocument, OrderedInsertion) {
    CTSData doc;
    doc.AddLine(CTSData::NewLineW(0, 0, L"head", kLineText));
    LyricsLine* a = AddLyric(doc, 20000, 30000, L"a");
    LyricsLine* b = AddLyric(doc, 10000, 20000, L"b");
    LyricsLine* c = AddLyric(doc, 20000, 25000, L"c"); // equal starts keep their order
    doc.AddLine(CTSData::NewLineW(kTimeUnknown, kTimeUnknown, {}, kLineBlank));
    LyricsLine* d = AddLyric(doc, 5000, 6000, L"d");

    // Pointers are compared, not texts, so this also shows that AddLine returned the very lines
    // the document keeps.
    std::vector<LyricsLine*> timed{d, b, a, c};
    EXPECT_EQ(doc.GetTimedLines(), timed);
    // Each lyric line stands in all lines before the line that follows it in time.
    std::vector<const LyricsLine*> all;
    for (auto& l : doc.GetAllLines())
        all.push_back(l.get());
    ASSERT_EQ(all.size(), 6u);
    EXPECT_EQ(all[0]->text, L"head");
    EXPECT_EQ((std::vector<const LyricsLine*>(all.begin() + 1, all.begin() + 5)),
              (std::vector<const LyricsLine*>{d, b, a, c}));
    EXPECT_EQ(all[5]->kind, kLineBlank);

    // The index counts timed lines, so 1 removes b and not the line at place 1 of all lines. That
    // leaves d, a and c, and index 3 is then out of range.
    EXPECT_TRUE(doc.RemoveLine(1));
    EXPECT_FALSE(doc.RemoveLine(3));
    EXPECT_EQ(doc.GetLineCount(), 3);
    EXPECT_EQ(doc.GetAllLines().size(), 5u);
}

// The third line starts at 15000, inside the first one. An end that was only worked out gives way
// and moves from 20000 to 15000, in the line and its segment alike; an end that was really given
// stays, and the two lines overlap.
TEST(LyricsDocument, InsertionCutsOnlyAGeneratedEnd) {
    for (bool generated : {true, false}) {
        CTSData doc;
        AddLyric(doc, 10000, 20000, {{10000, 20000, L"long", generated ? kSegEndGenerated : 0}});
        AddLyric(doc, 30000, 40000);
        AddLyric(doc, 15000, 16000);
        const LyricsLine& first = *doc.GetLine(0);
        int32_t expected = generated ? 15000 : 20000;
        EXPECT_EQ(first.end, expected);
        EXPECT_EQ(first.segments[0]->end, expected);
    }
}

TEST(LyricsDocument, InterpolateSegmentsSharesTheRange) {
    CTSData doc;
    AddLyric(doc, kTimeUnknown, kTimeUnknown,
             {{kTimeUnknown, 5, L"a"}, {7, 8, L"b"}, {9, kTimeUnknown, L"c"}});
    doc.InterpolateSegments(0, 0, 2, 0, 1000);
    const auto& s = doc.GetLine(0)->segments;
    std::vector<std::pair<int32_t, int32_t>> times;
    for (auto& seg : s)
        times.push_back({seg->start, seg->end});
    EXPECT_EQ(times, (std::vector<std::pair<int32_t, int32_t>>{{0, 333}, {333, 666}, {666, 1000}}));
    // The ends keep their own flags, marked where their times were unknown; the inner one is generated.
    EXPECT_EQ(s[0]->flags, kSegStartGenerated);
    EXPECT_EQ(s[1]->flags, kSegStartGenerated | kSegEndGenerated);
    EXPECT_EQ(s[2]->flags, kSegEndGenerated);

    // Far apart times do not overflow.
    doc.InterpolateSegments(0, 0, 2, 0, INT32_MAX);
    EXPECT_EQ(s[2]->end, INT32_MAX);
    // The second bound needs twice the range before dividing by three, which is more than 32 bits
    // can hold.
    EXPECT_EQ(s[1]->start, INT32_MAX / 3);
}

TEST(LyricsDocument, SegmentBeforeIsThePreviousOne) {
    CTSData doc;
    AddLyric(doc, 0, 3000, {{0, 1000, L"a"}, {1000, 2000, L"b"}});
    AddLyric(doc, 3000, 5000, {{3000, 4000, L"c"}, {4000, 5000, L"d"}});
    EXPECT_EQ(doc.GetSegmentBefore(1, 1)->text, L"c");
    // From the first segment of a line the search steps back to the last segment of the line
    // before.
    EXPECT_EQ(doc.GetSegmentBefore(1, 0)->text, L"b");
    EXPECT_EQ(doc.GetSegmentBefore(0, 0), nullptr);

    int l, s;
    LyricsSegment* next;
    EXPECT_TRUE(doc.NextSegment(0, 1, l, s, &next));
    EXPECT_EQ(next->text, L"c");
    // At the very last segment the call fails and also clears the pointer, which still held c from
    // the call above.
    EXPECT_FALSE(doc.NextSegment(1, 1, l, s, &next));
    EXPECT_EQ(next, nullptr);
}

// A run of unknown times is one gap, shared equally by its segments even when they stand in
// different lines. In the case across lines the gap runs from 1000 to 7000 and holds b, c and d,
// so each gets 2000.
TEST(LyricsDocument, FillMissingTimes) {
    struct Case {
        const char* name;
        std::vector<std::vector<SegmentSpec>> lines;
        std::vector<std::vector<std::pair<int32_t, int32_t>>> expected;
    };
    const int32_t u = kTimeUnknown;
    // In the last three cases two segments share the gap. From 100 s it ends at 192 s, 8 s before
    // the song does, giving 46 s each. From 195 s it runs to the song's end at 200 s, giving 2.5 s
    // each. From 205 s, already past the end, it gets 10 s, giving 5 s each.
    Case cases[] = {
        // An untimed start begins at 15 s; the gap ends before the next known start.
        {"first gap",
         {{{u, u, L"a"}, {u, u, L"b"}}, {{30000, 31000, L"c"}}},
         {{{15000, 22500}, {22500, 30000}}, {{30000, 31000}}}},
        // A gap inside a line starts where the segment before it ends.
        {"inner gap",
         {{{1000, 2000, L"a"}, {u, u, L"b"}, {5000, 6000, L"c"}}},
         {{{1000, 2000}, {2000, 5000}, {5000, 6000}}}},
        // A gap across lines ends at a known end, and is spread over the lines.
        {"across lines",
         {{{0, 1000, L"a"}, {u, u, L"b"}}, {{u, u, L"c"}}, {{u, 7000, L"d"}}, {{8000, 9000, L"e"}}},
         {{{0, 1000}, {1000, 3000}}, {{3000, 5000}}, {{5000, 7000}}, {{8000, 9000}}}},
        // Gaps that run to the end of a 200 s song.
        {"end gap early", {{{100000, u, L"a"}}, {{u, u, L"b"}}}, {{{100000, 146000}}, {{146000, 192000}}}},
        {"end gap late", {{{195000, u, L"a"}}, {{u, u, L"b"}}}, {{{195000, 197500}}, {{197500, 200000}}}},
        {"end gap past", {{{205000, u, L"a"}}, {{u, u, L"b"}}}, {{{205000, 210000}}, {{210000, 215000}}}},
    };
    for (auto& c : cases) {
        CTSData doc;
        doc.songLength = 200000;
        // Lines are appended in the order listed, since an unknown start gives nothing to sort by.
        // The line's own end is left unknown, and its start is that of its first segment.
        for (auto& segments : c.lines)
            doc.AppendLine(MakeLyric(segments[0].start, u, segments));
        doc.FillMissingTimes();
        std::vector<std::vector<std::pair<int32_t, int32_t>>> got;
        for (const LyricsLine* line : doc.GetTimedLines()) {
            got.emplace_back();
            for (auto& s : line->segments)
                got.back().push_back({s->start, s->end});
        }
        EXPECT_EQ(got, c.expected) << c.name;
        // The line's start must follow its first segment: in the first case both go from unknown
        // to 15000.
        EXPECT_EQ(doc.GetLine(0)->start, c.expected[0][0].first) << c.name;
    }
}

TEST(LyricsDocument, DecodeEntities) {
    // Decoding is a single pass, so the ampersand made from &AMP; does not join the following amp;
    // into a second entity. Names match in either case and leading zeros are accepted. The numbers
    // 0 and 1234, the unknown &x and the unfinished &# stay as written, while a tab turns into a
    // space.
    struct {
        std::wstring in, out;
    } cases[] = {
        {L"&lt;b&gt; &#65;&#0; &x", L"<b> A&#0; &x"},
        {L"&#1234; &AMP;amp; &quot;&apos;&#58;", L"&#1234; &amp; \"':"},
        {L"a\tb &#065;&#", L"a b A&#"},
    };
    CTSData doc;
    for (auto& c : cases)
        AddLyric(doc, 0, 1, c.in);
    doc.AddLine(CTSData::NewLineW(0, 0, L"&lt;", kLineText));
    doc.DecodeEntities();
    // All the lyric lines start at 0, and equal starts keep their order, so timed line i belongs
    // to case i.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(doc.GetLine(int(i))->segments[0]->text, cases[i].out);
    EXPECT_EQ(doc.GetAllLines().back()->text, L"&lt;"); // plain text lines are left alone
}

TEST(LyricsDocument, Tags) {
    CTSData doc;
    doc.AssignTagValue(kTagKeyOffset, L"-250");
    doc.AssignTagValue(kTagKeyTitle, L"Rain on Glass");
    doc.AssignTagValue(kTagKeyEncoding, L"GB2312");
    std::wstring text;
    EXPECT_TRUE(doc.GetTagText(kTagKeyOffset, text));
    EXPECT_EQ(text, L"-250");
    EXPECT_TRUE(doc.GetTagText(kTagKeyTitle, text));
    EXPECT_EQ(text, L"Rain on Glass");
    // Assigning the encoding by name also sets its index, and setting the index below replaces the
    // name, so the two stay in step.
    EXPECT_EQ(doc.tags.encodingIndex, 7);
    EXPECT_EQ(doc.tags.encodingName, L"GB2312");
    CTSData::SetEncodingByIndex(doc.tags, 3);
    EXPECT_EQ(doc.tags.encodingName, L"utf-8");

    LyricsTags other = doc.tags;
    other.encodingName = L"UTF-8";
    // Encoding names that differ only in case count as equal; an offset of 1 against -250 does
    // not.
    EXPECT_TRUE(other.IsEqual(doc.tags));
    other.offset = 1;
    EXPECT_FALSE(other.IsEqual(doc.tags));
}

TEST(LyricsDocument, ModificationState) {
    CTSData doc;
    EXPECT_FALSE(doc.IsModified());
    AddLyric(doc, 1000, 2000, L"first");
    EXPECT_TRUE(doc.IsContentModified());
    doc.MarkSaved();
    EXPECT_FALSE(doc.IsModified());

    doc.tags.title = L"New title";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(doc.IsContentModified()); // the digest covers the lines, not the header
    doc.MarkSaved();
    // The text is changed through the segment, with no call on the document, so the change has to
    // be found by comparing contents and not by a flag that an edit sets.
    doc.GetLine(0)->segments[0]->text = L"changed";
    EXPECT_TRUE(doc.IsModified());

    EXPECT_TRUE(doc.IsTimingLevelChanged()); // no location yet
    doc.location = L"C:\\x.lrc";
    EXPECT_FALSE(doc.IsTimingLevelChanged());
    doc.timingLevel = kTimingTimed;
    EXPECT_TRUE(doc.IsTimingLevelChanged());

    // Clear leaves nothing to save: the pending text change above no longer counts.
    doc.Clear();
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.locationKind, kLocationFile);
    EXPECT_TRUE(doc.GetAllLines().empty());
}

TEST(LyricsDocument, InformationLinesAreShownButNotWritten) {
    CTSData doc;
    AddLyric(doc, 1000, 4000, L"song");
    doc.AppendTextLines({L"Title: Night Bus", L"Artist: The Lamps"}, 0x100);
    auto lines = TimedLines(doc);
    ASSERT_EQ(lines.size(), 3u);
    // Information lines follow the last end, 4000, and last 8000 each, so the second runs from
    // 12000 to 20000.
    EXPECT_EQ(lines[1], (LineTimes{4000, 12000, L"Title: Night Bus"}));
    EXPECT_EQ(lines[2], (LineTimes{12000, 20000, L"Artist: The Lamps"}));
    EXPECT_EQ(doc.GetLine(2)->segments[0]->flags,
              kSegInfoMark | kSegStartGenerated | kSegEndGenerated | kSegInfoLine | 0x100u);

    std::wstring lrc, text;
    doc.FormatText(lrc, kFileTypeLrc, false);
    EXPECT_EQ(lrc, L"[00:01.00]song\r\n");
    doc.FormatText(text, kFileTypeTxt, false);
    // In plain text each information line still leaves an empty line, whereas the LRC output above
    // drops it entirely.
    EXPECT_EQ(text, L"song\r\n\r\n\r\n");

    LyricsLineList copies;
    doc.CopyTimedLines(copies);
    ASSERT_EQ(copies.size(), 3u);
    // The copy is deep: it has segments of its own, so changing them leaves the document alone.
    // Information lines are copied along with the lyrics.
    EXPECT_NE(copies[0]->segments[0].get(), doc.GetLine(0)->segments[0].get());
    EXPECT_EQ(copies[2]->segments[0]->text, L"Artist: The Lamps");
}

} // namespace
