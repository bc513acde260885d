/*
 * Checks the matching of titles and file names in layers: normalising a title, comparing two
 * titles, grading the match as a level, and turning that level and the kind of file into a score.
 * The tables pin down exact levels and scores, which decide what a search offers first, so a small
 * change in the normalising can show up in several tests.
 */
#include "lyrics/search/title_match.h"

#include <gtest/gtest.h>

namespace {

// Spaces, punctuation and closed brackets with their contents go; an unclosed bracket loses only
// the bracket itself. Digits go in letters-only mode alone, so "Song [Live] - Take 2" gives
// SongTake or SongTake2. A unit above 127 takes the next unit along with it, which is why the "!"
// after \x4E2D stays.
TEST(TitleMatch, DecorationsAreSkipped) {
    struct {
        const wchar_t* text;
        bool lettersOnly;
        const wchar_t* normalised;
    } cases[] = {
        {L"Yesterday (Remastered 2009)", true, L"Yesterday"},
        {L"Song [Live] - Take 2", false, L"SongTake2"},
        {L"Song [Live] - Take 2", true, L"SongTake"},
        {L"Song 2 (", true, L"Song"},
        {L"(open Song", true, L"openSong"},
        {L"A\xFF08\x5168\x89D2\xFF09"
         L"B",
         true, L"AB"},
        {L"!?.,:;@`{}~ x", true, L"x"},
        {L"\x3001\x00A2z", true, L"\x3001\x00A2z"}, // the pair rule looks at low bytes only
        {L"a\x00A1\x00A2z", true, L"az"},           // units with low bytes A1 and A2 go together
        {L"\x4E2D\x6587", true, L"\x4E2D\x6587"},
        {L"\x4E2D", true, L"\x4E2D"}, // a last unit above 127 is copied alone
        {L"\x4E2D!", true, L"\x4E2D!"},
        {L"1999", true, L""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.lettersOnly << " " << testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(NormalizeTitle(c.text, c.lettersOnly), c.normalised);
    }
    // The digits, the bracketed part and the marks all drop out, leaving nothing to compare.
    EXPECT_FALSE(HasSignificantChars(L"1999 (remix) !!"));
    EXPECT_TRUE(HasSignificantChars(L"1999 x"));
}

TEST(TitleMatch, CompareTitlesStopsWhereTheTitlesDiffer) {
    struct {
        const wchar_t *a, *b;
        bool lettersOnly, agree;
        const wchar_t *restA, *restB;
    } cases[] = {
        {L"Yesterday (Remastered 2009)", L"yesterday", true, true, L"", L""},
        {L"Song 2", L"Song", true, true, L"", L""},
        {L"Song 2", L"Song", false, false, L"2", L""},
        {L"Song Band", L"Song", true, false, L"Band", L""},
        {L"Caf\x00E9", L"CAF\x00C9", true, false, L"\x00E9", L"\x00C9"}, // only ASCII letters fold
        {L"abc", L"abd", true, false, L"c", L"d"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.a) + L" | " + c.b));
        // CompareTitles moves both views forward past the part that agrees, so afterwards they
        // hold the unmatched rests in their original case. "Song Band" against "Song" leaves
        // "Band" and nothing.
        std::wstring_view a = c.a, b = c.b;
        EXPECT_EQ(CompareTitles(a, b, c.lettersOnly), c.agree);
        EXPECT_EQ(a, c.restA);
        EXPECT_EQ(b, c.restB);
    }
}

// The second argument ranks the kind of file: 4 gives the 70 of an .lrc and 2 the 61 of a .txt in
// FileScores below.
TEST(TitleMatch, ScoreTable) {
    EXPECT_EQ(GetMatchScore(kMatchArtistTitle, 4), 70);
    EXPECT_EQ(GetMatchScore(kMatchArtistTitle, 2), 61);
    EXPECT_EQ(GetMatchScore(kMatchPartly, 1), 35);
    EXPECT_EQ(GetMatchScore(kMatchTitle, 2), 35);
    EXPECT_EQ(GetMatchScore(kMatchTitleRunTogether, 2), 60);
    EXPECT_EQ(GetMatchScore(kMatchNone, 4), 0);
    // Plain numbers try the edges: ranks 8 and 0 still score 1, while level 5 scores 0.
    EXPECT_EQ(GetMatchScore(2, 8), 1);
    EXPECT_EQ(GetMatchScore(0, 0), 1);
    EXPECT_EQ(GetMatchScore(5, 4), 0);
}

// A matching artist without a matching title counts for nothing. When the song has no artist, its
// title is compared with the candidate's title and artist run together in either order; "Song
// Remix" only begins like the candidate and so matches partly.
TEST(TitleMatch, ArtistTitleLevels) {
    // a is the candidate, b the song.
    struct {
        const wchar_t *titleA, *artistA, *titleB, *artistB;
        int level;
    } cases[] = {
        {L"Song", L"Band", L"song (live)", L"BAND", kMatchArtistTitle},
        {L"Song", L"Other", L"Song", L"Band", kMatchTitle},
        {L"Band", L"Song", L"Song", L"Band", kMatchArtistTitle}, // crossed
        {L"Song", L"Band", L"Tune", L"Band", kMatchNone},
        // The song has no artist: its title may hold both.
        {L"Song", L"Band", L"Song", L"", kMatchTitle},
        {L"Song", L"Band", L"Song - Band", L"", kMatchTitleRunTogether},
        {L"Song", L"Band", L"Band - Song", L"", kMatchTitleRunTogether},
        {L"Song", L"Band", L"Song Remix", L"", kMatchPartly},
        {L"Song", L"Band", L"Tune", L"", kMatchNone},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.titleA) + L"/" + c.artistA + L" | " + c.titleB +
                                            L"/" + c.artistB));
        EXPECT_EQ(GetArtistTitleMatchLevel(c.titleA, c.artistA, c.titleB, true, c.artistB), c.level);
    }
    EXPECT_EQ(GetArtistTitleMatchScore(4, L"Song", L"Band", L"Song", true, L"Band"), 70);
}

// The name is split at a dash, plain or full-width, with or without spaces around it. A digit that
// is skipped in letters-only mode costs a level: "Band 2 - Song" ends below "Band - Song", and
// "Song 2" matches "Song" only partly. Without that mode "Song 2" doesn't match at all.
TEST(TitleMatch, FileNameLevels) {
    struct {
        const wchar_t *name, *title;
        bool lettersOnly;
        const wchar_t* artist;
        int level;
    } cases[] = {
        {L"Song", L"Song", true, L"", kMatchTitle},
        {L"Song 2", L"Song", true, L"", kMatchPartly},
        {L"Song 2", L"Song", false, L"", kMatchNone},
        {L"Band - Song", L"Song", true, L"Band", kMatchArtistTitle},
        {L"Band 2 - Song", L"Song", true, L"Band", kMatchTitleRunTogether},
        {L"Band - Other", L"Song", true, L"Band", kMatchNone},
        {L"Someone - Song", L"Song", true, L"Band", kMatchTitle},
        {L"Someone \xFF0D Song", L"Song", true, L"", kMatchTitle},
        {L"Someone-Song 2", L"Song", true, L"", kMatchPartly},
        // Title part first, the artist part after it: "Band - Song" for the title "Song Band".
        {L"Band - Song", L"Song Band", true, L"", kMatchArtistTitle},
        {L"Band - Song", L"Song 2 Band", true, L"", kMatchTitleRunTogether},
        {L"Band - Song", L"Song Crew", true, L"", kMatchNone},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.name) + L" | " + c.title + L" / " + c.artist));
        EXPECT_EQ(GetFileNameMatchLevel(c.name, c.title, c.lettersOnly, c.artist, true), c.level);
    }
}

// The folder plays no part, and the extension is read ignoring case. For a match on the title
// alone, an .srt scores 44 and an .lrc 40. A title of digits alone can still match when
// letters-only mode is off.
TEST(TitleMatch, FileScores) {
    struct {
        const wchar_t *path, *title;
        bool lettersOnly;
        const wchar_t* artist;
        int score;
    } cases[] = {
        {L"D:\\Lyrics\\Band - Song.lrc", L"Song", true, L"Band", 70},
        {L"D:\\Lyrics\\Band - Song.txt", L"Song", true, L"Band", 61},
        {L"D:\\Lyrics\\Song 2.lrc", L"Song", true, L"", 33},
        {L"D:\\Lyrics\\Song.SRT", L"Song", true, L"", 44},
        {L"D:\\Lyrics\\Song.snc", L"Other", true, L"", 1},
        // Without letters-only mode artist and title come from the name: here they cross-match.
        {L"D:\\Lyrics\\Song - Band.txt", L"Song", false, L"Band", 61},
        {L"D:\\Lyrics\\1999.lrc", L"1999", false, L"", 40},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.path)));
        EXPECT_EQ(GetFileMatchScore(c.path, c.title, c.lettersOnly, c.artist, true), c.score);
    }
}

} // namespace
