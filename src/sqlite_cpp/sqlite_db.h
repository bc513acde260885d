#pragma once

// A database connection and its compiled statements over the SQLite library, with the library's
// outcomes turned into result codes. Failures are logged with the library's own message.

#include <cstdint>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

enum SqliteResultCode : int32_t {
    RC_SQLITE_OPEN_FAILED = 2026,
    RC_SQLITE_EXEC_FAILED = 2028,
    RC_SQLITE_BIND_FAILED = 2030,
    RC_SQLITE_STEP_FAILED = 2033,
    RC_SQLITE_ROW = 2034, // a step produced a row: not a failure
};

class CSqlite3 {
public:
    CSqlite3() = default;
    // Closes a connection that its owner left open.
    virtual ~CSqlite3();
    CSqlite3(const CSqlite3&) = delete;
    CSqlite3& operator=(const CSqlite3&) = delete;

    // 0 or RC_SQLITE_OPEN_FAILED. Creates the file when missing; a file that is not a database fails
    // here rather than at the first statement. A held connection is closed first.
    int Open(const wchar_t* path);
    // Statements still prepared on the connection stay valid until they are finalized.
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    // 0 or RC_SQLITE_EXEC_FAILED; the text may hold several statements separated by ";". Only for
    // fixed text: values go through a statement's Bind functions.
    int Exec(const char* sql);

    sqlite3* GetHandle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

class CSqlite3Stmt {
public:
    CSqlite3Stmt() = default;
    virtual ~CSqlite3Stmt();
    CSqlite3Stmt(const CSqlite3Stmt&) = delete;
    CSqlite3Stmt& operator=(const CSqlite3Stmt&) = delete;

    // 0 or RC_FAILED: compiles the first statement of `sql`; one held before is finalized first.
    int Prepare(const CSqlite3& db, const char* sql);
    // Parameters count from 1. The text is not copied: it must outlive the statement's steps.
    // 0 or RC_SQLITE_BIND_FAILED.
    int BindText(int index, const char* text, int length);
    int BindText(int index, std::string_view text);
    int BindInt(int index, int32_t value);
    // RC_SQLITE_ROW, 0 when the statement completed, or RC_SQLITE_STEP_FAILED.
    int Step();
    // Columns count from 0; a NULL value or a missing column reads as 0 or "". The text is valid until
    // the next step or finalize.
    int32_t ColumnInt(int index) const;
    const char* ColumnText(int index) const;
    std::string_view ColumnTextView(int index) const;
    void Finalize();
    bool IsPrepared() const { return m_stmt != nullptr; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
};
