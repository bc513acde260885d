#pragma once

// The search results kept on disk, so that a song is not asked for again after a restart: one row per
// song key with the day it was written and the results as XML text. The caller serialises all use.

#include "sqlite_cpp/sqlite_db.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr const wchar_t* kSearchCacheFileName = L"dbSearchCache.db";
// A cache file this large is dropped at open and started again.
constexpr uint64_t kSearchCacheSizeLimit = 2097152;

class CLyrSearchResultCacheDB {
public:
    CLyrSearchResultCacheDB() = default;
    virtual ~CLyrSearchResultCacheDB() = default;
    CLyrSearchResultCacheDB(const CLyrSearchResultCacheDB&) = delete;
    CLyrSearchResultCacheDB& operator=(const CLyrSearchResultCacheDB&) = delete;

    // The file in the data folder.
    bool Open();
    // Deletes the file first when it has reached kSearchCacheSizeLimit, then opens it and makes sure of
    // the table and its indexes. False when the file cannot be opened or is not a database.
    bool OpenFile(const wchar_t* path);
    void Close() { m_db.Close(); }
    bool IsOpen() const { return m_db.IsOpen(); }

    // Replaces the song's record by one of `day` (a day number, GetTodayDayNumber) and the XML text.
    bool PutXml(std::wstring_view songKey, std::string_view xml, int day);
    // True when the song has a record; either output may be null.
    bool GetXml(std::wstring_view songKey, std::string* xml, int* day);

private:
    CSqlite3 m_db;
};
