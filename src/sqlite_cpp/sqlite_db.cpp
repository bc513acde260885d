#include "sqlite_cpp/sqlite_db.h"

#include "base/log.h"
#include "base/result_codes.h"
#include "base/utf.h"

#include <sqlite3.h>

#include <climits>

namespace {

constexpr const wchar_t* kLogSource = L"Sqlite3";

int BindResult(int rc) {
    return rc == SQLITE_OK ? int(RC_SUCCEED) : int(RC_SQLITE_BIND_FAILED);
}

} // namespace

CSqlite3::~CSqlite3() {
    Close();
}

int CSqlite3::Open(const wchar_t* path) {
    Close();
    std::string utf8 = Utf16ToUtf8(path ? path : L"");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(utf8.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The library reads the file only at the first statement; reading the schema now tells a file that
    // is not a database (or cannot be read) from one that is.
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open still gives a handle, for its message.
        sqlite3_close_v2(db);
        LogWrite(kLogError, kLogSource, __LINE__, L"Open db FAILED: %s", path ? path : L"");
        return RC_SQLITE_OPEN_FAILED;
    }
    m_db = db;
    return RC_SUCCEED;
}

void CSqlite3::Close() {
    // Unlike plain close, this one waits for the statements still prepared instead of failing.
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

int CSqlite3::Exec(const char* sql) {
    char* message = nullptr;
    int rc = m_db && sql ? sqlite3_exec(m_db, sql, nullptr, nullptr, &message) : SQLITE_MISUSE;
    if (rc == SQLITE_OK)
        return RC_SUCCEED;
    LogWrite(kLogError, kLogSource, __LINE__, L"CSqlite3::Exec %S, %S",
             message ? message
             : m_db  ? sqlite3_errmsg(m_db)
                     : "no database",
             sql);
    sqlite3_free(message);
    return RC_SQLITE_EXEC_FAILED;
}

CSqlite3Stmt::~CSqlite3Stmt() {
    Finalize();
}

int CSqlite3Stmt::Prepare(const CSqlite3& db, const char* sql) {
    Finalize();
    sqlite3* handle = db.GetHandle();
    int rc = handle && sql ? sqlite3_prepare_v2(handle, sql, -1, &m_stmt, nullptr) : SQLITE_MISUSE;
    // Text holding no statement compiles to none.
    if (rc != SQLITE_OK || !m_stmt) {
        LogWrite(kLogError, kLogSource, __LINE__, L"Sqlite3Stmt::Prepare %S, %S",
                 handle ? sqlite3_errmsg(handle) : "no database", sql);
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
        return RC_FAILED;
    }
    m_db = handle;
    return RC_SUCCEED;
}

int CSqlite3Stmt::BindText(int index, const char* text, int length) {
    if (!m_stmt || (!text && length != 0) || length < 0)
        return RC_SQLITE_BIND_FAILED;
    // An empty text is bound as "", not as NULL.
    return BindResult(sqlite3_bind_text(m_stmt, index, text ? text : "", length, SQLITE_STATIC));
}

int CSqlite3Stmt::BindText(int index, std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX))
        return RC_SQLITE_BIND_FAILED;
    return BindText(index, text.data(), static_cast<int>(text.size()));
}

int CSqlite3Stmt::BindInt(int index, int32_t value) {
    if (!m_stmt)
        return RC_SQLITE_BIND_FAILED;
    return BindResult(sqlite3_bind_int(m_stmt, index, value));
}

int CSqlite3Stmt::Step() {
    if (!m_stmt)
        return RC_SQLITE_STEP_FAILED;
    switch (sqlite3_step(m_stmt)) {
    case SQLITE_ROW: return RC_SQLITE_ROW;
    case SQLITE_DONE: return RC_SUCCEED;
    default:
        // A locked or read-only database shows here, so say which.
        LogWrite(kLogError, kLogSource, __LINE__, L"Sqlite3Stmt::Step %S, %S", sqlite3_errmsg(m_db),
                 sqlite3_sql(m_stmt));
        return RC_SQLITE_STEP_FAILED;
    }
}

int32_t CSqlite3Stmt::ColumnInt(int index) const {
    return m_stmt ? sqlite3_column_int(m_stmt, index) : 0;
}

const char* CSqlite3Stmt::ColumnText(int index) const {
    const unsigned char* text = m_stmt ? sqlite3_column_text(m_stmt, index) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string_view CSqlite3Stmt::ColumnTextView(int index) const {
    const char* text = ColumnText(index);
    // The length only after the text: it is counted in the text's encoding.
    int bytes = m_stmt ? sqlite3_column_bytes(m_stmt, index) : 0;
    return {text, static_cast<size_t>(bytes > 0 ? bytes : 0)};
}

void CSqlite3Stmt::Finalize() {
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
    m_db = nullptr;
}
