#pragma once

// The search results kept on disk, so that a song is not asked for again after a restart: one row per
// song key with the day it was written and the results as XML text. The caller serialises all use.

#include "sqlite_cpp/sqlite_db.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CLyricsItemList;
class TSFileInfo;

constexpr const wchar_t* kSearchCacheFileName = L"dbSearchCache.db";
// A cache file this large is dropped at open and started again.
constexpr uint64_t kSearchCacheSizeLimit = 2097152;

// A store of search results by song key.
class ILyrSearchResultCacheDB {
public:
    virtual ~ILyrSearchResultCacheDB() = default;
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() = 0;
    // True when the key has a record; items (scored for artist and title) and day may be null.
    virtual bool Get(const std::wstring& songKey, const std::wstring& artist, const std::wstring& title,
                     CLyricsItemList* items, int* day) = 0;
    virtual bool Put(const std::wstring& songKey, const std::vector<TSFileInfo>& results) = 0;
};

class CLyrSearchResultCacheDB : public ILyrSearchResultCacheDB {
public:
    CLyrSearchResultCacheDB() = default;
    ~CLyrSearchResultCacheDB() override = default;
    CLyrSearchResultCacheDB(const CLyrSearchResultCacheDB&) = delete;
    CLyrSearchResultCacheDB& operator=(const CLyrSearchResultCacheDB&) = delete;

    // The file in the data folder.
    bool Open() override;
    // Deletes the file first when it has reached kSearchCacheSizeLimit, then opens it and makes sure of
    // the table and its indexes. False when the file cannot be opened or is not a database.
    bool OpenFile(const wchar_t* path);
    void Close() override { m_db.Close(); }
    bool IsOpen() override { return m_db.IsOpen(); }
    // The record of today's day number.
    bool Put(const std::wstring& songKey, const std::vector<TSFileInfo>& results) override;
    bool Get(const std::wstring& songKey, const std::wstring& artist, const std::wstring& title,
             CLyricsItemList* items, int* day) override;

    // Replaces the song's record by one of `day` (a day number, GetTodayDayNumber) and the XML text.
    bool PutXml(std::wstring_view songKey, std::string_view xml, int day);
    // True when the song has a record; either output may be null.
    bool GetXml(std::wstring_view songKey, std::string* xml, int* day);

private:
    CSqlite3 m_db;
};
