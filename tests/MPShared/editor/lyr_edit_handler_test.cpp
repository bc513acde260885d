/*
 * Checks the lyrics editor's tag parsing, line classes, key handling, searching, stamping and
 * painting without a window. The syntax tests call the parsing functions directly; the others
 * build a CLyrTestHost, load text, send keys or calls and read back text, caret, selection or
 * pixels. Play time is the host's now field, so a test sets it before it paints. The last test
 * runs the editor beside LyricsModel, a plain list of lines, and compares the two after each
 * random step.
 */
#include <gtest/gtest.h>

#include <random>
#include <regex>

#include "MPShared/editor/lyr_edit_test_support.h"

namespace {

using LyrEditTest = EditTest;

TEST(LyrEditSyntax, TimeTags) {
    struct Case {
        const wchar_t* text;
        int length; // -1: no tag
        int32_t ms;
    };
    // The fraction is read as decimals, so .5, .50 and .500 all mean 500 ms, and [01:02.50] is
    // 60000 + 2000 + 500 = 62500. A second colon may stand for the dot, and missing digits count
    // as zero. Four minute digits, no colon, no closing bracket or text in front make it no tag.
    const Case cases[] = {
        {L"[01:02.50]x", 10, 62500},   {L"[01:02.5]", 9, 62500},   {L"[01:02.500]", 11, 62500},
        {L"[1:2]", 5, 62000},          {L"[01:02:50]", 10, 62500}, {L"[:]", 3, 0},
        {L"  [00:10.00]a", 12, 10000}, {L"[ar:Someone]", -1, 0},   {L"[0001:00]", -1, 0},
        {L"[01.02]", -1, 0},           {L"x[00:01]", -1, 0},       {L"[00:01", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text, c.text + wcslen(c.text)));
        std::wstring_view tag;
        ASSERT_EQ(ExtractLeadingTimeTag(c.text, tag), c.length >= 0);
        if (c.length < 0)
            continue;
        // The length takes in blanks before the bracket: two blanks and the ten characters of
        // [00:10.00] give 12.
        EXPECT_EQ(int(tag.size()), c.length);
        EXPECT_EQ(ParseTimeTagMs(tag), c.ms);
    }
    // Hundredths are what the tag can hold: 65430 ms is 1 min 5 s and 430 ms, written as 43. A
    // time below zero is written as zero.
    EXPECT_EQ(FormatTimeTag(65430), L"[01:05.43]");
    EXPECT_EQ(FormatTimeTag(-200), L"[00:00.00]");
}

TEST(LyrEditSyntax, TagLines) {
    int32_t kind = 0, a = 0, b = 0;
    std::wstring value;
    ASSERT_TRUE(ParseBracketTagLine(L" [ ar:Someone]tail", kind, a, b, value));
    EXPECT_EQ(kind, kTagKeyArtist);
    // In the bracket form a is the column of the colon and b that of the closing bracket, both
    // counted with the leading blank; the tail behind the bracket is ignored.
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 13);
    EXPECT_EQ(value, L"Someone");
    EXPECT_FALSE(ParseBracketTagLine(L"[ti:open", kind, a, b, value));
    ASSERT_TRUE(ParseTagLine(L"  title:  Song  ", kind, a, value));
    EXPECT_EQ(kind, kTagKeyTitle);
    // Here a is the column just past the colon, which stands at 7, and the value comes back
    // without the blanks around it.
    EXPECT_EQ(a, 8);
    EXPECT_EQ(value, L"Song");
    EXPECT_FALSE(ParseTagLine(L"Titles", kind, a, value));
}

TEST_F(LyrEditTest, LinesAreClassifiedColouredAndTimed) {
    CLyrTestHost edit;
    edit.SetText(L"Title: Song\r\n[ar:Me]x\r\n[00:01.00]one\r\nplain\r\n[00:03.00]two");
    const int kinds[] = {kTagKeyTitle, kTagKeyArtist, kLyrLineTimed, kLyrLinePlain, kLyrLineTimed};
    for (int l = 0; l < 5; ++l)
        EXPECT_EQ(edit.GetLine(l)->kind, kinds[l]) << l;
    EXPECT_EQ(edit.GetLine(5), nullptr);
    EXPECT_EQ(edit.GetLine(-1), nullptr);
    auto styles = [&](int l) {
        std::string s;
        for (const EditCharCell& cell : edit.GetLine(l)->cells)
            s += char('0' + cell.style);
        return s;
    };
    // One digit per character: 7 is tag syntax (key, colon, brackets, time), 8 a tag's value and 6
    // lyric text. The blank after "Title:" already counts as value.
    EXPECT_EQ(styles(0), "77777788888");
    EXPECT_EQ(styles(1), "77778876");
    EXPECT_EQ(styles(2), "7777777777666");
    EXPECT_EQ(styles(3), "66666");
    EXPECT_EQ(edit.GetLine(2)->start, 1000);
    // A timed line ends where the next timed line starts, so the plain line between them is passed
    // over. The last one has no successor and gets 5000 ms: 3000 + 5000 = 8000.
    EXPECT_EQ(edit.GetLine(2)->end, 3000);
    EXPECT_EQ(edit.GetLine(4)->end, 8000);
    // A changed tag moves the end of the timed line above.
    edit.SetSelection(4, 5, 4, 6);
    // The selection covers the last digit of the seconds, so [00:03.00] becomes [00:07.00] and
    // both lines' times must be worked out again.
    edit.ReplaceSel(L"7");
    EXPECT_EQ(edit.GetLine(4)->start, 7000);
    EXPECT_EQ(edit.GetLine(2)->end, 7000);
}

TEST_F(LyrEditTest, ArrowKeysStepTagFields) {
    struct Case {
        const wchar_t* text;
        int column;
        bool down;
        const wchar_t* result;
    };
    // Down raises the field at the caret and Up lowers it. Seconds wrap within 0 to 59 without
    // touching the minutes, and the fraction moves by ten hundredths and wraps at 100: 95 + 10
    // gives 05, 05 - 10 gives 95. Minutes stop at zero, and a tag behind leading blanks is not
    // stepped.
    const Case cases[] = {
        {L"[00:59.00]a", 5, true, L"[00:00.00]a"},     {L"[00:10.95]a", 8, true, L"[00:10.05]a"},
        {L"[00:10.05]a", 8, false, L"[00:10.95]a"},    {L"[00:10.05]a", 2, false, L"[00:10.05]a"},
        {L"[05:10.05]a", 2, false, L"[04:10.05]a"},    {L"[00:00.05]a", 5, false, L"[00:59.05]a"},
        {L"  [00:10.00]a", 4, true, L"  [00:10.00]a"},
    };
    for (const Case& c : cases) {
        CLyrTestHost edit;
        edit.SetText(c.text);
        edit.SetCaretPos(0, c.column);
        edit.Key(c.down ? VK_DOWN : VK_UP);
        EXPECT_EQ(edit.Text(), c.result);
        // Where the key left the tag as it was there is no edit to take back, so the caret and
        // undo checks apply to the changed texts only.
        if (edit.Text() != c.text) {
            EXPECT_EQ(edit.GetCaretColumn(), c.column);
            edit.Undo();
            EXPECT_EQ(edit.Text(), c.text) << "one undo step";
        }
    }
}

TEST_F(LyrEditTest, DeleteAndHomeKnowTagsAndKeys) {
    CLyrTestHost edit;
    edit.SetText(L"[00:12.34]Hello\r\nTitle: Song");
    edit.SetCaretPos(0, 0);
    // At column 0 Delete takes the whole time tag, not one character; on a key line it takes the
    // key, the colon and the blank after it.
    edit.Delete();
    EXPECT_EQ(edit.Text(), L"Hello\r\nTitle: Song");
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"[00:12.34]Hello\r\nTitle: Song");
    edit.SetCaretPos(1, 0);
    edit.Delete();
    EXPECT_EQ(edit.Text(), L"[00:12.34]Hello\r\nSong");
    edit.Undo();
    edit.SetCaretPos(0, 3);
    // Home goes to the start of the lyric behind the ten-character tag, and from there to column
    // 0. On the key line the value starts at column 7.
    EXPECT_EQ(edit.GetHomeColumn(), 10);
    edit.SetCaretPos(0, 10);
    EXPECT_EQ(edit.GetHomeColumn(), 0);
    edit.SetCaretPos(1, 9);
    EXPECT_EQ(edit.GetHomeColumn(), 7);
    // Ctrl+F and Ctrl+H open the dialogs, F3 searches on.
    edit.Key('F', true);
    edit.Key('H', true);
    edit.Key(VK_F3);
    EXPECT_EQ(edit.shown, L"FR");
    EXPECT_EQ(edit.findNexts, 1);
}

TEST_F(LyrEditTest, FindGoesDownAndUpWithoutWrapping) {
    CLyrTestHost edit;
    edit.SetText(L"xx AB ab\r\nab end");
    edit.SetCaretPos(0, 0);
    // A match is selected with the caret at its end: AB stands at columns 3 to 5, so the caret is
    // at 5 and the next search down goes on past it.
    ASSERT_TRUE(edit.Find(L"ab", CLyrEditHandler::kFindDown));
    EXPECT_EQ(edit.Selected(), L"AB");
    EXPECT_EQ(edit.GetCaretColumn(), 5);
    ASSERT_TRUE(edit.Find(L"ab", CLyrEditHandler::kFindDown | CLyrEditHandler::kFindMatchCase));
    EXPECT_EQ(edit.GetCaretColumn(), 8);
    ASSERT_TRUE(edit.Find(L"ab", CLyrEditHandler::kFindDown));
    EXPECT_EQ(edit.GetCaretLine(), 1);
    EXPECT_FALSE(edit.Find(L"ab", CLyrEditHandler::kFindDown));
    EXPECT_EQ(edit.GetCaretLine(), 1) << "a failed search keeps the selection";
    // Up from a found match finds the one before it, never the same.
    ASSERT_TRUE(edit.Find(L"ab", 0));
    EXPECT_EQ(edit.GetCaretLine(), 0);
    // Searching up also leaves the caret at the end of the match, so the two matches of the first
    // line give 8 and then 5. Flags of 0 mean up and any case.
    EXPECT_EQ(edit.GetCaretColumn(), 8);
    ASSERT_TRUE(edit.Find(L"ab", 0));
    EXPECT_EQ(edit.GetCaretColumn(), 5);
    EXPECT_FALSE(edit.Find(L"ab", 0));
    EXPECT_FALSE(edit.Find(L"", CLyrEditHandler::kFindDown));
}

TEST_F(LyrEditTest, ReplaceAllEndsAndIsOneStep) {
    struct Case {
        const wchar_t* find;
        const wchar_t* replacement;
        uint32_t flags;
        const wchar_t* result;
        int count;
    };
    // Replaced text is not searched again, otherwise putting "aa" for "a" would never end. A match
    // counts even if the replacement equals it, as with A for A. An empty search text replaces
    // nothing, and a replacement may itself hold a line break.
    const Case cases[] = {
        {L"a", L"aa", 0, L"aab aaaa\r\naa", 4},
        {L"a", L"A", 0, L"Ab AA\r\nA", 4},
        {L"a", L"", CLyrEditHandler::kFindMatchCase, L"b A\r\n", 3},
        {L"", L"x", 0, L"ab Aa\r\na", 0},
        {L"b A", L"\r\n", 0, L"a\r\na\r\na", 1},
    };
    for (const Case& c : cases) {
        CLyrTestHost edit;
        edit.SetText(L"ab Aa\r\na");
        // The selection lies on the last line, yet the counts include the first: replacing covers
        // the whole text and does not start at the caret.
        edit.SetSelection(1, 0, 1, 1);
        EXPECT_EQ(edit.ReplaceAll(c.find, c.replacement, c.flags), c.count);
        EXPECT_EQ(edit.Text(), c.result);
        edit.Undo();
        EXPECT_EQ(edit.Text(), L"ab Aa\r\na");
    }
}

TEST_F(LyrEditTest, TagValuesAreWrittenIntoTagLines) {
    CLyrTestHost edit;
    edit.SetText(L"[ti:Old]\r\nTitle: Old\r\n[00:01.00]la");
    edit.SetTagValue(kTagKeyTitle, L"New");
    edit.SetTagValue(kTagKeyArtist, L"Me");
    edit.SetTagValue(kTagKeyTitle, L"New");
    // The title goes into the "Title:" line and the bracketed [ti:Old] stays. The artist had no
    // line, so one is added at the top. Writing the same title twice adds no second line.
    EXPECT_EQ(edit.Text(), L"Artist: Me\r\n[ti:Old]\r\nTitle: New\r\n[00:01.00]la");
}

TEST_F(LyrEditTest, StampingKeepsARangesSpacingAndShiftingStopsAtZero) {
    CLyrTestHost edit;
    edit.SetText(L"[00:10.00]a\r\n[00:12.00]b\r\nc\r\n[00:15.00]d\r\ne");
    edit.SetSelection(0, 0, 3, 2);
    edit.now = 20000;
    // The first tag in the selection takes the play time and the others move by the same amount:
    // 10 s becomes 20 s, so 12 and 15 become 22 and 25. The untagged line gets no tag, and the
    // selection stays.
    edit.Synchronize(edit.now, false);
    EXPECT_EQ(edit.Text(), L"[00:20.00]a\r\n[00:22.00]b\r\nc\r\n[00:25.00]d\r\ne");
    EXPECT_EQ(edit.Selected(), L"[00:20.00]a\r\n[00:22.00]b\r\nc\r\n[0");
    edit.ClearSelection();
    edit.SetCaretPos(2, 1);
    edit.now = 65430;
    // Without a selection the caret's line is stamped, even if it had no tag, and the caret goes
    // to the start of the next line, ready for the next stamp.
    edit.Synchronize(edit.now, true);
    EXPECT_EQ(edit.Text(), L"[00:20.00]a\r\n[00:22.00]b\r\n[01:05.43]c\r\n[00:25.00]d\r\ne");
    EXPECT_EQ(edit.Caret(), std::make_pair(3, 0));
    // 20 s - 21 s would be below zero and stops at 0, while the others keep the full shift. Undo
    // must therefore restore the old tags, since shifting forward again could not bring back the
    // first one.
    edit.ShiftTags(0, 4, -21000);
    EXPECT_EQ(edit.Text(), L"[00:00.00]a\r\n[00:01.00]b\r\n[00:44.43]c\r\n[00:04.00]d\r\ne");
    edit.Undo();
    EXPECT_EQ(edit.Text(), L"[00:20.00]a\r\n[00:22.00]b\r\n[01:05.43]c\r\n[00:25.00]d\r\ne");
}

// A tick paints again only the lines whose look changed, and leaves the canvas as a full paint would.
TEST_F(LyrEditTest, PositionTicksRepaintOnlyTheLinesThatChanged) {
    CLyrTestHost edit;
    edit.SetText(L"Title: t\r\n[00:01.00]abcdefghij\r\n[00:03.00]klmnopqrst\r\nplain\r\n[00:09.00]end\r\n"
                 L"[00:12.00]last");
    edit.SetCaretPos(2, 0);
    edit.now = 1500;
    // A full paint comes first, as the ticks below repaint only what differs from the last paint.
    edit.DrawText(&edit.canvas, edit.m_client);
    EXPECT_EQ(edit.GetPlayingLine(), 1);
    // At 1500 a quarter of the time from 1000 to 3000 has passed. The ten tag cells count as sung,
    // and a quarter of the ten lyric cells is 2.5, cut to 2.
    EXPECT_EQ(edit.GetPlayingProgress(), 12);
    auto pixels = [&] {
        const CRawBitmap& bitmap = edit.canvas.GetRawBitmap();
        // A copy, so that painting the canvas again does not change a picture taken before.
        return std::string(reinterpret_cast<const char*>(bitmap.bits), bitmap.GetDataSize());
    };
    const int step = edit.GetLineStep();
    const int top = edit.MarginRect().top;
    const struct {
        int32_t now;
        int firstLine, lines; // the band painted again; no lines: nothing
        int playing;
    } kTicks[] = {
        {1500, 0, 0, 1},   // nothing moved
        {2500, 1, 1, 1},   // the sung part grew
        {2510, 0, 0, 1},   // by less than a cell
        {3500, 1, 2, 2},   // the next line plays: both lines
        {10000, 2, 3, 4},  // past a plain line: the two timed lines and the plain one between them
        {9500, 4, 1, 4},   // back a little, within the line
        {1200, 1, 4, 1},   // a seek back: every line that changed
        {20000, 1, 5, -1}, // past the end: nothing plays
    };
    // The rows run in order on one editor, so each band is the difference from the row before it;
    // moving a row changes what the next one must repaint.
    for (const auto& tick : kTicks) {
        edit.now = tick.now;
        CRect changed;
        edit.DrawChanges(&edit.canvas, changed);
        if (tick.lines == 0) {
            EXPECT_TRUE(changed.IsEmpty()) << tick.now;
        } else {
            EXPECT_EQ(changed.top, top + tick.firstLine * step) << tick.now;
            EXPECT_EQ(changed.Height(), tick.lines * step) << tick.now;
        }
        EXPECT_EQ(edit.GetPlayingLine(), tick.playing) << tick.now;
        // Taken before the full paint below, which draws over the same canvas.
        const std::string ticked = pixels();
        edit.DrawText(&edit.canvas, edit.m_client);
        EXPECT_TRUE(ticked == pixels()) << "a tick to " << tick.now << " paints other than a full paint";
    }
    // A selection stops the playback colouring.
    edit.SetSelection(0, 0, 0, 3);
    // 2000 lies within the first timed line, so only the selection can be why no line plays.
    edit.now = 2000;
    edit.DrawText(&edit.canvas, edit.m_client);
    EXPECT_EQ(edit.GetPlayingLine(), -1);
}

// The editor's text as plain lines, with time tags found by a pattern of their own.
struct LyricsModel {
    // There is at least one line at all times, an empty text being one empty line, and the
    // operations below keep line and column inside it.
    std::vector<std::wstring> lines{L""};
    int line = 0, column = 0;

    std::wstring Text() const {
        std::wstring text;
        for (size_t i = 0; i < lines.size(); ++i)
            text += (i ? L"\r\n" : L"") + lines[i];
        return text;
    }
    // Gives the length of a leading time tag with the blanks before it, or 0 if there is none: two
    // blanks and [1:2] give 7.
    static size_t TagLength(const std::wstring& text) {
        static const std::wregex tag(LR"(^[ \t]*\[-?[0-9]{0,3}:-?[0-9]{0,3}([.:]-?[0-9]{0,3})?\])");
        std::wsmatch m;
        return std::regex_search(text, m, tag) ? size_t(m.length(0)) : 0;
    }
    // Cuts the line at the caret, adds the pieces between line breaks and puts the cut-off rest
    // behind the last one. With the caret inside "ab", pasting "one" and "two" on two lines gives
    // "aone" and "twob".
    void Insert(const std::wstring& text) {
        const std::wstring rest = lines[size_t(line)].substr(size_t(column));
        lines[size_t(line)].resize(size_t(column));
        size_t from = 0;
        for (;;) {
            const size_t br = text.find(L"\r\n", from);
            lines[size_t(line)] += text.substr(from, br == std::wstring::npos ? br : br - from);
            if (br == std::wstring::npos)
                break;
            lines.insert(lines.begin() + line + 1, L"");
            ++line;
            from = br + 2;
        }
        // Read before the rest is added back, so the caret ends up behind the inserted text.
        column = int(lines[size_t(line)].size());
        lines[size_t(line)] += rest;
    }
    void Backspace() {
        if (column > 0) {
            lines[size_t(line)].erase(size_t(--column), 1);
        } else if (line > 0) {
            // The caret goes to the seam, so the length of the line above is needed before the
            // lines are joined. The erase below uses the old line number and only then counts it
            // down.
            column = int(lines[size_t(line - 1)].size());
            lines[size_t(line - 1)] += lines[size_t(line)];
            lines.erase(lines.begin() + line--);
        }
    }
    void Delete() {
        std::wstring& text = lines[size_t(line)];
        // Only at column 0 does a tag go as a whole; elsewhere one character goes, and at the end
        // of a line the next line is joined on.
        const size_t tag = column == 0 ? TagLength(text) : 0;
        if (tag) {
            text.erase(0, tag);
        } else if (size_t(column) < text.size()) {
            text.erase(size_t(column), 1);
        } else if (size_t(line) + 1 < lines.size()) {
            text += lines[size_t(line) + 1];
            lines.erase(lines.begin() + line + 1);
        }
    }
    void Stamp(int32_t now) {
        std::wstring& text = lines[size_t(line)];
        // With no tag the length is 0 and the new tag is simply put in front; blanks before an old
        // tag go with it.
        text.replace(0, TagLength(text), FormatTimeTag(now));
        line = std::min(line + 1, int(lines.size()) - 1);
        column = 0;
    }
};

// Typing, Enter, Backspace, Delete, pasting and stamping at random places agree with the plain model;
// undoing everything gives the start again and redoing everything the end.
TEST_F(LyrEditTest, RandomEditsAndStampsAgreeWithAPlainModel) {
    // Fixed seeds give the same steps on each run, so the seed and step in a failure message are
    // enough to repeat it.
    for (unsigned seed : {3u, 11u, 4242u}) {
        std::mt19937 rng(seed);
        auto pick = [&](size_t n) { return size_t(rng() % n); };
        const std::wstring pastes[] = {L"la la", L"one\r\ntwo", L"[00:01.00]x", L"\r\n", L"[7:1]"};
        // Digits, dot, minus and bracket are among the letters so that typing can make, change and
        // break tags next to the caret.
        const std::wstring letters = L"ab1.-] ";
        CLyrTestHost edit;
        edit.SetText(L"");
        LyricsModel model;
        int32_t now = 0;
        for (int step = 0; step < 400; ++step) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " step " << step);
            switch (pick(9)) {
            case 0:
            case 1: {
                const wchar_t ch = letters[pick(letters.size())];
                edit.OnChar(ch);
                model.Insert(std::wstring(1, ch));
                break;
            }
            case 2:
                edit.Key(VK_RETURN);
                model.Insert(L"\r\n");
                break;
            case 3:
                edit.Key(VK_BACK);
                model.Backspace();
                break;
            case 4:
                edit.Key(VK_DELETE);
                model.Delete();
                break;
            case 5: {
                clipboard.text = pastes[pick(std::size(pastes))];
                edit.Paste();
                model.Insert(clipboard.text);
                break;
            }
            case 6:
            case 7:
                // Time only grows, by under 3000 ms a step, so 400 steps stay below 20 minutes and
                // the minutes fit two digits.
                now += int32_t(pick(3000));
                edit.Synchronize(now, true);
                model.Stamp(now);
                break;
            default:
                model.line = int(pick(model.lines.size()));
                // The + 1 lets the caret also stand behind the last character.
                model.column = int(pick(model.lines[size_t(model.line)].size() + 1));
                edit.SetCaretPos(model.line, model.column);
                break;
            }
            // Stops at the first difference, since the steps after it would start from unequal
            // texts.
            ASSERT_EQ(edit.Text(), model.Text());
            ASSERT_EQ(edit.Caret(), std::make_pair(model.line, model.column));
        }
        const std::wstring end = edit.Text();
        while (edit.GetUndoMgr().CanUndo())
            edit.Undo();
        EXPECT_EQ(edit.Text(), L"");
        while (edit.GetUndoMgr().CanRedo())
            edit.Redo();
        EXPECT_EQ(edit.Text(), end);
    }
}

} // namespace
