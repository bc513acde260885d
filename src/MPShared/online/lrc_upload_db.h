#pragma once

// What became of each lyrics file the user uploaded, by file name, so that the upload list can show it
// later and a second upload of the same file is questioned. Used on the user-interface thread only.

#include "sqlite_cpp/sqlite_db.h"

#include <cstdint>
#include <string>

constexpr const wchar_t* kLrcUploadDbFileName = L"dbLyrUpload.db";
// A file this large is dropped at open and started again.
constexpr uint64_t kLrcUploadDbSizeLimit = 102400;

enum LrcUploadState : int32_t {
    kUploadSucceeded = 0,
    kUploadExisted = 1,
    kUploadFailed = 2,
};

struct LrcUploadRecord {
    // The lyrics file's name without its folder.
    std::wstring fileName;
    int32_t state = kUploadSucceeded;
};

class CLrcUploadDB {
public:
    // The file in the data folder: 0, or 1 when it cannot be opened (lookups then find nothing and
    // saves fail).
    int Open();
    int OpenFile(const wchar_t* path);
    void Close() { m_db.Close(); }
    bool Find(const std::wstring& fileName, LrcUploadRecord& record);
    // Replaces the rows of the record's file name.
    int Save(const LrcUploadRecord& record);

    // Untranslated: "Uploaded successfully", "Already exists", "Uploaded failed", else "Unknown".
    static const wchar_t* GetStateText(int32_t state);

private:
    CSqlite3 m_db;
};
