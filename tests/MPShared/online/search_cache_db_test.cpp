/*
 * Checks the SQLite file that keeps one search result text and day number per song key. The
 * fixture gives each test a new folder and log, drives the cache through OpenFile, PutXml, GetXml
 * and Close, and counts the rows over a separate connection. The tests cover replacing a record,
 * reopening the file, discarding it once it reaches the size limit, and keeping the old record
 * when its replacement fails.
 */
#include "MPShared/online/search_cache_db.h"

#include "base/file_bytes.h"
#include "base/files.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SearchCacheDbTest : public testing::Test {
protected:
    SearchCacheDbTest() { m_log->Start((m_root / L"log.txt").c_str()); }
    ~SearchCacheDbTest() override {
        // The cache and then the log are closed here, before the members go and the temporary
        // folder with them.
        m_cache.Close();
        m_log->Close();
    }

    // Opens a connection of its own beside m_cache. Any failure gives -1, which no real count can
    // equal.
    int Records() {
        CSqlite3 db;
        CSqlite3Stmt count;
        if (db.Open(m_path.c_str()) != 0 || count.Prepare(db, "select count(*) from SearchResults") != 0 ||
            count.Step() != RC_SQLITE_ROW)
            return -1;
        return count.ColumnInt(0);
    }

    TempFolder m_root;
    ProgramWide<CLog> m_log;
    std::wstring m_path = m_root / kSearchCacheFileName;
    CLyrSearchResultCacheDB m_cache;
};

TEST_F(SearchCacheDbTest, KeepsOneRecordPerSongAcrossOpenings) {
    const std::wstring song = L"c:\\music\\it's \u6b4c\u8bcd.mp3";
    // Differs from song only in case and must get its own record. The apostrophe would end a text
    // literal if the key were pasted into the SQL.
    const std::wstring other = L"C:\\MUSIC\\IT'S \u6b4c\u8bcd.MP3";
    std::string xml;
    int day = 0;
    // Before OpenFile both calls just return false.
    EXPECT_FALSE(m_cache.PutXml(song, "<SearchResults/>", 1));
    EXPECT_FALSE(m_cache.GetXml(song, &xml, &day));

    ASSERT_TRUE(m_cache.OpenFile(m_path.c_str()));
    EXPECT_TRUE(m_cache.IsOpen());
    EXPECT_FALSE(m_cache.GetXml(song, &xml, &day));
    EXPECT_TRUE(m_cache.PutXml(song, "<SearchResults>old</SearchResults>", 9000));
    EXPECT_TRUE(m_cache.PutXml(other, "<SearchResults/>", 9001));
    EXPECT_TRUE(m_cache.PutXml(song, "<SearchResults>new \xe6\xad\x8c</SearchResults>", 9002));
    m_cache.Close();
    EXPECT_FALSE(m_cache.IsOpen());

    ASSERT_TRUE(m_cache.OpenFile(m_path.c_str()));
    // Three puts on two keys leave two rows, since the third replaced the first.
    EXPECT_EQ(Records(), 2);
    ASSERT_TRUE(m_cache.GetXml(song, &xml, &day));
    EXPECT_EQ(xml, "<SearchResults>new \xe6\xad\x8c</SearchResults>");
    EXPECT_EQ(day, 9002);
    ASSERT_TRUE(m_cache.GetXml(other, nullptr, &day));
    EXPECT_EQ(day, 9001);
    EXPECT_TRUE(m_cache.GetXml(other, nullptr, nullptr));
    EXPECT_FALSE(m_cache.GetXml(L"c:\\music\\it's", &xml, &day));
}

TEST_F(SearchCacheDbTest, DropsAFileThatReachedTheLimit) {
    struct Case {
        uint64_t size;
        bool opens; // the file is junk: only a fresh one opens
    } cases[] = {
        {kSearchCacheSizeLimit - 1, false}, {kSearchCacheSizeLimit, true}, {kSearchCacheSizeLimit + 1, true}};
    for (const Case& c : cases) {
        WriteFileBytes(m_path, std::string(c.size, 'x'));
        EXPECT_EQ(m_cache.OpenFile(m_path.c_str()), c.opens) << c.size;
        uint64_t size = 0;
        ASSERT_TRUE(GetFileSize64(m_path.c_str(), size));
        // One byte below the limit the junk stays and fails to open. From the limit on, the file
        // gives way to a new, smaller database.
        EXPECT_EQ(size < c.size, c.opens) << c.size;
        if (c.opens) {
            EXPECT_TRUE(m_cache.PutXml(L"song", "<SearchResults/>", 1));
            EXPECT_EQ(Records(), 1);
        }
        m_cache.Close();
    }
    EXPECT_NE(ReadFileBytes(m_log->GetPath()).find("Open db FAILED: "), std::string::npos);
}

TEST_F(SearchCacheDbTest, AFailedInsertKeepsTheRecordItWasToReplace) {
    {
        CSqlite3 db;
        ASSERT_EQ(db.Open(m_path.c_str()), 0);
        // A table that refuses long texts makes the insert fail after the delete.
        ASSERT_EQ(db.Exec("create table SearchResults(song_file text, modify_time integer, xml_data text "
                          "check (length(xml_data) < 20));"
                          "insert into SearchResults values ('song', 5, 'short')"),
                  0);
        db.Close();
    }
    ASSERT_TRUE(m_cache.OpenFile(m_path.c_str()));
    // 40 characters break the check for fewer than 20, so the insert fails and the delete before
    // it must be rolled back.
    EXPECT_FALSE(m_cache.PutXml(L"song", std::string(40, 'x'), 6));
    std::string xml;
    int day = 0;
    ASSERT_TRUE(m_cache.GetXml(L"song", &xml, &day));
    EXPECT_EQ(xml, "short");
    EXPECT_EQ(day, 5);
    // The transaction ended: the next put works.
    EXPECT_TRUE(m_cache.PutXml(L"song", "long enough?", 7));
}

} // namespace
