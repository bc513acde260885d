#include "lyrics/lyrics_item.h"

#include "base/files.h"
#include "base/temp_folder.h"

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
    const LyricsItem* best = list.GetBestItem(skipMissing);
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == best)
            return int(i);
    return -1;
}

TEST(LyricsItemList, BestItem) {
    struct {
        std::initializer_list<float> scores;
        int best;
    } cases[] = {
        {{40, 95, 95}, 1}, {{40, 100, 95}, 1}, {{40, 99, 100}, 2}, {{0, 0}, 0}, {{-1, 0}, 0}, {{}, -1},
    };
    for (auto& c : cases) {
        CLyricsItemList list;
        int n = 0;
        for (float score : c.scores)
            list.AddUnique(Item(L"song://id3v2/uslt/" + std::to_wstring(n++), score));
        EXPECT_EQ(BestIndex(list, false), c.best) << testing::PrintToString(std::vector<float>(c.scores));
    }
}

TEST(LyricsItemList, MissingFilesArePassedOverOnlyWhenAsked) {
    TempFolder folder;
    std::wstring present = folder / L"a.lrc";
    WriteBufferToFile(present.c_str(), "x", 1);
    CLyricsItemList list =
        ListOf({Item(folder / L"gone.lrc", 100), Item(present, 40), Item(L"SONG://lyrics3v2", 50)});
    EXPECT_EQ(BestIndex(list, false), 0);
    EXPECT_EQ(BestIndex(list, true), 2);
    list.RemoveAt(2);
    EXPECT_EQ(BestIndex(list, true), 1);
    list.RemoveAt(1);
    EXPECT_EQ(BestIndex(list, true), -1);
}

TEST(LyricsItemList, LocationsAreUniqueIgnoringCase) {
    CLyricsItemList list;
    EXPECT_TRUE(list.AddUnique(Item(L"C:\\Lyrics\\A.lrc", 40)));
    EXPECT_FALSE(list.AddUnique(Item(L"c:\\lyrics\\a.LRC", 90)));
    EXPECT_EQ(list.GetCount(), 1u);
    ASSERT_NE(list.FindByLocation(L"C:\\LYRICS\\A.LRC"), nullptr);
    EXPECT_EQ(list.FindByLocation(L"C:\\LYRICS\\A.LRC")->score, 40);
    EXPECT_EQ(list.FindByLocation(L"C:\\Lyrics\\A.lr"), nullptr);
    EXPECT_EQ(list.GetAt(1), nullptr);
    list.RemoveAt(5);
    EXPECT_EQ(list.GetCount(), 1u);
}

TEST(LyricsItemList, NamesAndTextFiles) {
    CLyricsItemList list = ListOf({Item(L"C:\\Lyrics\\A.TXT"), Item(L"b.txt")});
    EXPECT_TRUE(list.AllAreTxt());
    list.GetAt(1)->fileName = L"kept";
    list.FillNamesFromLocations();
    EXPECT_EQ(list.GetAt(0)->fileName, L"A.TXT");
    EXPECT_EQ(list.GetAt(1)->fileName, L"kept");
    list.AddUnique(Item(L"C:\\Lyrics\\A.lrc"));
    EXPECT_FALSE(list.AllAreTxt());
    EXPECT_TRUE(CLyricsItemList().AllAreTxt());
}

TEST(LyricsItemList, EmbedTargetsSkipKindsAlreadyListed) {
    auto locations = [](const CLyricsItemList& list) {
        std::wstring text;
        for (const LyricsItem& item : list)
            text += item.location + L"=" + std::to_wstring(int(item.score)) + L";";
        return text;
    };
    CLyricsItemList empty;
    empty.AddEmbedTargets();
    EXPECT_EQ(locations(empty), L"song://id3v2/sylt/=-1;song://lyrics3v2=-1;song://id3v2/uslt/=-1;");
    EXPECT_EQ(empty.GetAt(0)->fileName, L"ID3v2 synchronized Lyrics (Support Windows Media player)");

    CLyricsItemList withSylt = ListOf({Item(L"song://id3v2/sylt/eng", 95), Item(L"song://lyrics3v2", 95)});
    withSylt.AddEmbedTargets();
    EXPECT_EQ(locations(withSylt), L"song://id3v2/sylt/eng=95;song://lyrics3v2=95;song://id3v2/uslt/=-1;");
}

} // namespace
