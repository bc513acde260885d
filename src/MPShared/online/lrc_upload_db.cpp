/*
 * Keeps upload outcomes in a one-table SQLite file, one state number per file name. Open or
 * OpenFile must succeed before Find and Save, which otherwise just report failure. Names are
 * turned into UTF-8 on the way in, so both sides compare the same bytes.
 */
#include "MPShared/online/lrc_upload_db.h"

#include "MPShared/host/data_folder.h"
#include "base/files.h"
#include "base/result_codes.h"
#include "base/utf.h"

#include <windows.h>

namespace {

constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS LyrUploadInfo(filename text,state integer);"
                                "CREATE INDEX IF NOT EXISTS SR_filename on LyrUploadInfo (filename);";

} // namespace

int CLrcUploadDB::Open() {
    return OpenFile((GetDataFolder() + kLrcUploadDbFileName).c_str());
}

int CLrcUploadDB::OpenFile(const wchar_t* path) {
    uint64_t size = 0;
    if (GetFileSize64(path, size) && size >= kLrcUploadDbSizeLimit)
        DeleteFileW(path);
    if (m_db.Open(path) != 0)
        return RC_FAILED;
    if (m_db.Exec(kSchema) != 0) {
        // A database without its table is closed again, so that IsOpen alone tells Find and Save
        // whether they can work.
        m_db.Close();
        return RC_FAILED;
    }
    return RC_SUCCEED;
}

bool CLrcUploadDB::Find(const std::wstring& fileName, LrcUploadRecord& record) {
    if (!m_db.IsOpen())
        return false;
    CSqlite3Stmt select;
    if (select.Prepare(m_db, "select * from LyrUploadInfo where filename=?") != 0 ||
        select.BindText(1, Utf16ToUtf8(fileName)) != 0 || select.Step() != RC_SQLITE_ROW)
        return false;
    record.fileName = fileName;
    // Column 1 is state because "select *" follows the order in kSchema; a column put before it
    // would shift this index.
    record.state = select.ColumnInt(1);
    return true;
}

int CLrcUploadDB::Save(const LrcUploadRecord& record) {
    if (!m_db.IsOpen())
        return RC_FAILED;
    const std::string name = Utf16ToUtf8(record.fileName);
    // The index on filename is not unique, so the old rows must go before the insert, or Find
    // could return an outdated state.
    CSqlite3Stmt remove, insert;
    if (remove.Prepare(m_db, "delete from LyrUploadInfo where filename=?") != 0 ||
        remove.BindText(1, name) != 0 || remove.Step() != 0)
        return RC_FAILED;
    if (insert.Prepare(m_db, "insert into LyrUploadInfo (filename, state) VALUES (?, ?)") != 0 ||
        insert.BindText(1, name) != 0 || insert.BindInt(2, record.state) != 0 || insert.Step() != 0)
        return RC_FAILED;
    return RC_SUCCEED;
}

const wchar_t* CLrcUploadDB::GetStateText(int32_t state) {
    switch (state) {
    case kUploadSucceeded: return L"Uploaded successfully";
    case kUploadExisted: return L"Already exists";
    case kUploadFailed: return L"Uploaded failed";
    default: return L"Unknown";
    }
}
