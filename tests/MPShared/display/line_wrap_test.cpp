/*
 * Checks WrapText, which cuts one text into pieces, and WrapLines, which applies it to whole
 * lyrics lines and divides their time among the pieces. With every character 10 pixels wide, a
 * width of 125 means 12 characters, so each expected cut can be counted by hand. The WrapLines
 * tests also check that the target list receives new lines and the sources remain separate
 * objects.
 */
#include "MPShared/display/line_wrap.h"

#include "lyrics/lyrics_document.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 pixels wide.
const TextWidthFn kTen = [](std::wstring_view text) { return int32_t(text.size() * 10); };

std::vector<std::wstring> Wrap(std::wstring_view text, int32_t width) {
    std::vector<std::wstring> pieces;
    WrapText(kTen, width, text, pieces);
    return pieces;
}

using Pieces = std::vector<std::wstring>;

// Texts of up to 15 characters are never cut, even at 150 pixels for a width of 50. From 16 on the
// width counts, and the space at the break stays with the piece before it.
TEST(WrapText, FifteenCharactersStayWholeSixteenWrap) {
    EXPECT_EQ(Wrap(L"abc def ghi jkl", 50), Pieces{L"abc def ghi jkl"});
    EXPECT_EQ(Wrap(L"abcdef ghijklmno", 100), (Pieces{L"abcdef ", L"ghijklmno"}));
}

// At 125 the 13th character would reach 130, so the cut falls after 12. At 55 the 6th already
// overflows, but the cut waits until the piece holds 10, which makes it wider than asked.
TEST(WrapText, WithoutBreakCandidateCutsBeforeTheOverflowingCharacter) {
    const std::wstring letters = L"abcdefghijklmnopqrst";
    // Overflows at the 13th character.
    EXPECT_EQ(Wrap(letters, 125), (Pieces{L"abcdefghijkl", L"mnopqrst"}));
    // Overflows at the 6th, but a piece holds 10 before it is cut.
    EXPECT_EQ(Wrap(letters, 55), (Pieces{L"abcdefghij", L"klmnopqrst"}));
    // Apostrophes, quotes, underscores and hyphens belong to the word.
    EXPECT_EQ(Wrap(L"abc'def\"gh_ij-klmnopq", 125), (Pieces{L"abc'def\"gh_i", L"j-klmnopq"}));
}

// Eleven letters and the carriage return fill 120 pixels, and the line feed is the character that
// overflows. The piece loses its final carriage return, and the next one starts after the line
// feed.
TEST(WrapText, CarriageReturnEndingAPieceIsDroppedLineFeedAfterItSkipped) {
    EXPECT_EQ(Wrap(L"abcdefghijk\r\nlmnopqrst", 125), (Pieces{L"abcdefghijk", L"lmnopqrst"}));
    // Inside a piece they are characters like any other.
    EXPECT_EQ(Wrap(L"ab\ncdefghijklmnop", 1000), Pieces{L"ab\ncdefghijklmnop"});
}

TEST(WrapText, WideCharactersAreBreakCandidates) {
    std::wstring cjk(20, wchar_t(0x6C34));
    EXPECT_EQ(Wrap(cjk, 125), (Pieces{std::wstring(12, wchar_t(0x6C34)), std::wstring(8, wchar_t(0x6C34))}));
}

std::unique_ptr<LyricsLine> OneSegmentLine(int32_t start, int32_t end, const std::wstring& text,
                                           uint32_t flags) {
    auto line = CTSData::NewLineW(start, end, L"target", kLineLyric);
    line->segments.push_back(CTSData::NewSegmentW(start, end, text, false, false, flags));
    // A made-up measured width: the pieces must come out with 0, so that they are measured anew
    // instead of inheriting the width of the whole line.
    line->segments.back()->layout = 77;
    return line;
}

// 20 letters share 10000 ms. The first piece has 12 of them and gets 6000 ms, the second has 8 and
// gets 4000, starting where the first ends. Line text and segment flags pass to every piece.
TEST(WrapLines, PiecesShareTheLineTimeByLength) {
    auto line = OneSegmentLine(1000, 11000, L"abcdefghijklmnopqrst", 0x80);
    std::vector<LyricsLine*> source{line.get()};
    LyricsLineList target;
    // An entry left from before: the count of 2 below shows that WrapLines empties the target
    // first.
    target.push_back(OneSegmentLine(0, 1, L"old", 0));
    ASSERT_TRUE(WrapLines(source, target, kTen, 125));
    ASSERT_EQ(target.size(), 2u);
    const int32_t times[2][2] = {{1000, 7000}, {7000, 11000}};
    for (size_t k = 0; k < 2; ++k) {
        const LyricsLine& piece = *target[k];
        EXPECT_EQ(piece.start, times[k][0]);
        EXPECT_EQ(piece.end, times[k][1]);
        EXPECT_EQ(piece.text, L"target");
        ASSERT_EQ(piece.segments.size(), 1u);
        EXPECT_EQ(piece.segments[0]->start, times[k][0]);
        EXPECT_EQ(piece.segments[0]->end, times[k][1]);
        EXPECT_EQ(piece.segments[0]->flags, 0x80u);
        EXPECT_EQ(piece.segments[0]->layout, 0);
    }
    EXPECT_EQ(target[1]->segments[0]->text, L"mnopqrst");
}

TEST(WrapLines, ALengthBeyondSixteenBitsGivesEveryPieceTheLinesWholeTime) {
    // 32768 characters read as a negative 16-bit length: pieces of 20000 and 12768.
    auto line = OneSegmentLine(1000, 11000, std::wstring(32768, L'a'), 0);
    std::vector<LyricsLine*> source{line.get()};
    LyricsLineList target;
    WrapLines(source, target, kTen, 200000);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0]->start, 1000);
    EXPECT_EQ(target[0]->end, 11000);
    EXPECT_EQ(target[1]->start, 11000);
    EXPECT_EQ(target[1]->end, 21000);
}

// The first line is 520 pixels wide for a width of 170, but its four segments carry their own
// times, so it is kept whole. The second has 17 characters, enough to be wrapped, yet its 170
// pixels equal the width exactly, and that still fits.
TEST(WrapLines, WordTimedAndNarrowLinesAreCopiedWhole) {
    auto words = CTSData::NewLineW(0, 4000, L"", kLineLyric);
    for (int i = 0; i < 4; ++i)
        words->segments.push_back(
            CTSData::NewSegmentW(i * 1000, i * 1000 + 1000, L"wordwordword ", false, false, 0));
    auto narrow = OneSegmentLine(4000, 5000, L"short enough line", 0);
    std::vector<LyricsLine*> source{words.get(), narrow.get()};
    LyricsLineList target;
    WrapLines(source, target, kTen, 170);
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0]->segments.size(), 4u);
    // The line is copied even when nothing is cut, so the target never shares an object with the
    // source.
    EXPECT_NE(target[0].get(), words.get());
    EXPECT_EQ(target[1]->segments[0]->text, L"short enough line");
}

} // namespace
