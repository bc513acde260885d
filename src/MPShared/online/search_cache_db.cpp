/*
 * Keeps each song's search results as XML text in an SQLite table, under the song key in UTF-8.
 * Put turns the results into XML and hands them to PutXml with today's day number; Get takes the
 * text back through GetXml, parses it and has it scored for the artist and title. Both ways need
 * an open database and return false without one.
 */
#include "MPShared/online/search_cache_db.h"

#include "MPShared/host/data_folder.h"
#include "MPShared/online/online_search.h"
#include "base/dates.h"
#include "base/files.h"
#include "base/utf.h"

#include <windows.h>

namespace {

// Run at every open: files written before an index was added get it then.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS SearchResults(song_file text,modify_time integer,xml_data text);"
    "CREATE INDEX IF NOT EXISTS SR_keyword on SearchResults (song_file);"
    "CREATE INDEX IF NOT EXISTS SR_modify_time on SearchResults (modify_time);";

} // namespace

bool CLyrSearchResultCacheDB::Open() {
    return OpenFile((GetDataFolder() + kSearchCacheFileName).c_str());
}

bool CLyrSearchResultCacheDB::OpenFile(const wchar_t* path) {
    uint64_t size = 0;
    // Checked before the open, since the file can't be deleted while this connection holds it:
    // 2097151 bytes are kept, 2097152 are dropped.
    if (GetFileSize64(path, size) && size >= kSearchCacheSizeLimit)
        DeleteFileW(path);
    if (m_db.Open(path) != 0)
        return false;
    // SQLite reads the file's contents only when a statement runs, so a file that is not a
    // database fails here rather than at the open.
    if (m_db.Exec(kSchema) != 0) {
        m_db.Close();
        return false;
    }
    return true;
}

bool CLyrSearchResultCacheDB::PutXml(std::wstring_view songKey, std::string_view xml, int day) {
    if (!m_db.IsOpen())
        return false;
    const std::string key = Utf16ToUtf8(songKey);
    // One transaction, so that a failed insert does not lose the record it was to replace.
    if (m_db.Exec("begin") != 0)
        return false;
    CSqlite3Stmt remove, insert;
    // The first failing step ends the chain and leaves ok false. The delete is what keeps one row
    // per key, because the index on song_file is not unique.
    bool ok =
        remove.Prepare(m_db, "delete from SearchResults where song_file=?") == 0 &&
        remove.BindText(1, key) == 0 && remove.Step() == 0 &&
        insert.Prepare(
            m_db, "insert into SearchResults (song_file, modify_time, xml_data) VALUES (?, ?, ?)") == 0 &&
        insert.BindText(1, key) == 0 && insert.BindInt(2, day) == 0 && insert.BindText(3, xml) == 0 &&
        insert.Step() == 0;
    // Both statements end before the transaction does, as a pending one can make the commit fail.
    remove.Finalize();
    insert.Finalize();
    return m_db.Exec(ok ? "commit" : "rollback") == 0 && ok;
}

bool CLyrSearchResultCacheDB::GetXml(std::wstring_view songKey, std::string* xml, int* day) {
    if (!m_db.IsOpen())
        return false;
    const std::string key = Utf16ToUtf8(songKey);
    CSqlite3Stmt select;
    if (select.Prepare(m_db, "select * from SearchResults where song_file=?") != 0 ||
        select.BindText(1, key) != 0 || select.Step() != RC_SQLITE_ROW)
        return false;
    // Columns count from 0 in the order of kSchema: 1 is modify_time, 2 is xml_data. Another
    // column order there would break these reads.
    if (day)
        *day = select.ColumnInt(1);
    if (xml)
        xml->assign(select.ColumnTextView(2));
    return true;
}

bool CLyrSearchResultCacheDB::Put(const std::wstring& songKey, const std::vector<TSFileInfo>& results) {
    return PutXml(songKey, WriteResultsXml(results), GetTodayDayNumber());
}

bool CLyrSearchResultCacheDB::Get(const std::wstring& songKey, const std::wstring& artist,
                                  const std::wstring& title, CLyricsItemList* items, int* day) {
    std::string xml;
    if (!GetXml(songKey, items ? &xml : nullptr, day))
        return false;
    // A record whose XML does not parse scores an empty list and still counts as found.
    if (items)
        ScoreSearchResults(artist, title, ParseResultsXml(xml), *items);
    return true;
}
