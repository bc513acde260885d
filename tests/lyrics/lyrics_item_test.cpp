#include "lyrics/lyrics_item.h"

#include "base/encoding.h"
#include "base/files.h"
#include "base/temp_folder.h"
#include "lyrics/listed_items.h"
#include "lyrics/tags/id3v2/lyrics_info.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

LyricsItem Item(std::wstring location, float score = 0.0f) {
    LyricsItem item;
    item.location = std::move(location);
    item.score = score;
    return item;
}

CLyricsItemList ListOf(std::initializer_list<LyricsItem> items) {
    CLyricsItemList list;
    for (const LyricsItem& item : items)
        list.AddUnique(item);
    return list;
}

// Position of the best item, -1 for none.
int BestIndex(const CLyricsItemList& list, bool skipMissing) {
    // The best item is a pointer into the list, so comparing addresses finds its place even among
    // equal scores. A null result matches no item and falls through to -1.
    const LyricsItem* best = list.GetBestItem(skipMissing);
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == best)
            return int(i);
    return -1;
}

TEST(LyricsItemList, BestItem) {
    // Of equal top scores the first wins, as in {40, 95, 95}. With no score above zero the first
    // item is taken, even in {-1, 0}, where the second scores higher. An empty list has no best
    // item.
    struct {
        std::initializer_list<float> scores;
        int best;
    } cases[] = {
        {{40, 95, 95}, 1}, {{40, 100, 95}, 1}, {{40, 99, 100}, 2}, {{0, 0}, 0}, {{-1, 0}, 0}, {{}, -1},
    };
    for (auto& c : cases) {
        CLyricsItemList list;
        // The counter gives each item its own location; AddUnique would refuse a repeated one and
        // shift the indexes.
        int n = 0;
        for (float score : c.scores)
            list.AddUnique(Item(L"song://id3v2/uslt/" + std::to_wstring(n++), score));
        EXPECT_EQ(BestIndex(list, false), c.best) << testing::PrintToString(std::vector<float>(c.scores));
    }
}

TEST(LyricsItemList, MissingFilesArePassedOverOnlyWhenAsked) {
    TempFolder folder;
    std::wstring present = folder / L"a.lrc";
    // The file has to exist on disk, as the check looks there; its content plays no part here.
    WriteBufferToFile(present.c_str(), "x", 1);
    CLyricsItemList list =
        ListOf({Item(folder / L"gone.lrc", 100), Item(present, 40), Item(L"SONG://lyrics3v2", 50)});
    EXPECT_EQ(BestIndex(list, false), 0);
    // With missing files skipped, the top score of 100 drops out and the embedded lyrics win with
    // 50 against 40. Their locator is no file path, in whatever case it is written, so it does not
    // count as missing.
    EXPECT_EQ(BestIndex(list, true), 2);
    list.RemoveAt(2);
    EXPECT_EQ(BestIndex(list, true), 1);
    list.RemoveAt(1);
    // Only the missing file is left, so there is no best item, although the list is not empty.
    EXPECT_EQ(BestIndex(list, true), -1);
}

TEST(LyricsItemList, LocationsAreUniqueIgnoringCase) {
    CLyricsItemList list;
    EXPECT_TRUE(list.AddUnique(Item(L"C:\\Lyrics\\A.lrc", 40)));
    EXPECT_FALSE(list.AddUnique(Item(L"c:\\lyrics\\a.LRC", 90)));
    EXPECT_EQ(list.GetCount(), 1u);
    ASSERT_NE(list.FindByLocation(L"C:\\LYRICS\\A.LRC"), nullptr);
    // The refused duplicate changes nothing: the score stays 40 and does not become 90.
    EXPECT_EQ(list.FindByLocation(L"C:\\LYRICS\\A.LRC")->score, 40);
    // The whole location must match; one that is merely a beginning of it finds nothing.
    EXPECT_EQ(list.FindByLocation(L"C:\\Lyrics\\A.lr"), nullptr);
    EXPECT_EQ(list.GetAt(1), nullptr);
    // An index past the end is ignored here, just as GetAt returns null for one.
    list.RemoveAt(5);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(LyricsItemList, NamesAndTextFiles) {
    CLyricsItemList list = ListOf({Item(L"C:\\Lyrics\\A.TXT"), Item(L"b.txt")});
    EXPECT_TRUE(list.AllAreTxt());
    list.GetAt(1)->fileName = L"kept";
    list.FillNamesFromLocations();
    // Only an empty name is filled, with the last part of the path in its own case; a name already
    // set stays.
    EXPECT_EQ(list.GetAt(0)->fileName, L"A.TXT");
    EXPECT_EQ(list.GetAt(1)->fileName, L"kept");
    list.AddUnique(Item(L"C:\\Lyrics\\A.lrc"));
    EXPECT_FALSE(list.AllAreTxt());
    // An empty list counts as all text, so a caller that needs at least one item must check for
    // that separately.
    EXPECT_TRUE(CLyricsItemList().AllAreTxt());
}

TEST(LyricsItemList, EmbedTargetsSkipKindsAlreadyListed) {
    CLyricsItemList empty;
    empty.AddEmbedTargets();
    // The targets end without a language and score -1, which sets them apart from lyrics that were
    // found.
    EXPECT_EQ(ListedItems(empty), L"song://id3v2/sylt/=-1;song://lyrics3v2=-1;song://id3v2/uslt/=-1;");
    EXPECT_EQ(empty.GetAt(0)->fileName, L"ID3v2 synchronized Lyrics (Support Windows Media player)");

    CLyricsItemList withSylt = ListOf({Item(L"song://id3v2/sylt/eng", 95), Item(L"song://lyrics3v2", 95)});
    withSylt.AddEmbedTargets();
    // A listed SYLT item blocks the SYLT target whatever its language is, so only the USLT target
    // is added.
    EXPECT_EQ(ListedItems(withSylt), L"song://id3v2/sylt/eng=95;song://lyrics3v2=95;song://id3v2/uslt/=-1;");
}

// Two SYLT frames, three USLT frames and the "LYRICS" user text, one of each kind too short to be
// lyrics; one USLT frame in a language of zero bytes.
ID3v2LyricsInfo SampleLyrics() {
    // The lengths sit on either side of the limit: ten characters count as lyrics and nine do not.
    // The SYLT record for deu is the short one of its kind because it has no entries.
    ID3v2LyricsInfo info;
    auto sylt = [&](const char* language, bool withEntry) {
        ID3v2SyltRecord& record = info.sylt.emplace_back();
        record.language = language;
        if (withEntry)
            record.entries.push_back({1000, false, ID3v2TextPair::FromWide(record.encoding, L"la", 0)});
    };
    auto uslt = [&](std::string language, int encoding, std::wstring_view text) {
        ID3v2UsltRecord& record = info.uslt.emplace_back();
        record.language = std::move(language);
        record.encoding = encoding;
        record.text = ID3v2TextPair::FromWide(encoding, text, kEncodingSystem);
    };
    sylt("eng", true);
    sylt("deu", false);
    uslt("eng", kId3TextUtf16, L"ten chars!");
    uslt("fra", kId3TextLatin, L"nine char");
    uslt(std::string(3, '\0'), kId3TextLatin, L"la la la la la");
    info.nonStandard.encoding = kId3TextLatin;
    info.nonStandard.description.narrow = "lyrics";
    info.nonStandard.value.narrow = "[00:01.00]la";
    return info;
}

TEST(LyricsItemList, Id3v2ItemsAreListedByKindWithTheirScores) {
    ID3v2LyricsInfo info = SampleLyrics();
    CLyricsItemList all;
    all.AddId3v2Items(info, false);
    // Without the filter even the empty deu record is listed. The language of three zero bytes
    // adds nothing to its locator, which therefore ends at the slash.
    EXPECT_EQ(ListedItems(all),
              L"song://id3v2/sylt/eng=95;song://id3v2/sylt/deu=95;song://id3v2/uslt/eng=62;"
              L"song://id3v2/uslt/fra=62;song://id3v2/uslt/=62;song://id3v2/lyrics(nonstandard)=94;");
    EXPECT_EQ(all.GetAt(0)->fileName, L"ID3v2 synchronized Lyrics (Support Windows Media player), eng");
    EXPECT_EQ(all.GetAt(2)->fileName, L"ID3v2 unsynchronized Lyrics (Support iTunes, WMP), eng");
    EXPECT_EQ(all.GetAt(5)->fileName, L"Embedded ID3v2 lyrics (Nonstandard)");

    CLyricsItemList lyricsOnly;
    lyricsOnly.AddId3v2Items(info, true);
    // The filter drops deu and fra, while the order and scores of the rest stay the same.
    EXPECT_EQ(ListedItems(lyricsOnly),
              L"song://id3v2/sylt/eng=95;song://id3v2/uslt/eng=62;song://id3v2/uslt/=62;"
              L"song://id3v2/lyrics(nonstandard)=94;");

    info.nonStandard.value.narrow.clear();
    CLyricsItemList withoutValue;
    withoutValue.AddId3v2Items(info, false);
    // A user text without a value is left out even when the filter is off, unlike the empty SYLT
    // record.
    EXPECT_EQ(withoutValue.FindByLocation(L"song://id3v2/lyrics(nonstandard)"), nullptr);
}

TEST(LyricsItemList, LocatorsNameTheRecordOfTheirLanguage) {
    // The cases below hold pointers into these vectors, so no record may be added once they are
    // set up.
    ID3v2LyricsInfo info = SampleLyrics();
    // Looked for among the SYLT records, then among the USLT ones.
    struct {
        // The fixed part of a locator matches in any case, but the language must match exactly:
        // neither ENG nor en finds eng. A USLT locator with no language leads to the record whose
        // language is zero bytes.
        const wchar_t* locator;
        const ID3v2SyltRecord* sylt;
        const ID3v2UsltRecord* uslt;
    } cases[] = {
        {L"song://id3v2/sylt/eng", &info.sylt[0], nullptr},
        {L"SONG://ID3v2/SYLT/deu", &info.sylt[1], nullptr},
        {L"song://id3v2/sylt/ENG", nullptr, nullptr},
        {L"song://id3v2/sylt/en", nullptr, nullptr},
        {L"song://id3v2/uslt/eng", nullptr, &info.uslt[0]},
        {L"song://id3v2/uslt/", nullptr, &info.uslt[2]},
        {L"song://id3v2/uslt/deu", nullptr, nullptr},
        {L"song://id3v2/lyrics(nonstandard)", nullptr, nullptr},
        {L"eng", nullptr, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.locator)));
        // Both pointers start at a real record, so a search that finds nothing passes only if it
        // resets them to null.
        ID3v2SyltRecord* sylt = &info.sylt[0];
        ID3v2UsltRecord* uslt = &info.uslt[0];
        EXPECT_EQ(CLyricsItemList::FindSyltItem(info, c.locator, sylt), c.sylt != nullptr);
        EXPECT_EQ(sylt, c.sylt);
        EXPECT_EQ(CLyricsItemList::FindUsltItem(info, c.locator, uslt), c.uslt != nullptr);
        EXPECT_EQ(uslt, c.uslt);
    }
}

} // namespace
