#include "sqlite_cpp/sqlite_db.h"

#include "base/file_bytes.h"
#include "base/log.h"
#include "base/program_wide.h"
#include "base/result_codes.h"
#include "base/temp_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

class SqliteDbTest : public testing::Test {
protected:
    SqliteDbTest() { m_log->Start((m_root / L"log.txt").c_str()); }
    ~SqliteDbTest() override { m_log->Close(); }

    std::string LogText() { return ReadFileBytes(m_log->GetPath()); }
    int LogCount(const std::string& what) {
        std::string text = LogText();
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    }

    // The number of rows the query gives.
    static int Rows(const CSqlite3& db, const char* sql) {
        CSqlite3Stmt stmt;
        if (stmt.Prepare(db, sql) != 0)
            return -1;
        int n = 0;
        while (stmt.Step() == RC_SQLITE_ROW)
            ++n;
        return n;
    }

    TempFolder m_root;
    ProgramWide<CLog> m_log;
};

TEST_F(SqliteDbTest, OpensTheNamedFileAndRunsSeveralStatements) {
    const std::wstring path = m_root / L"\u00e9t\u00e9 \u6b4c\u8bcd \U0001F3B5.db";
    CSqlite3 db;
    ASSERT_EQ(db.Open(path.c_str()), 0);
    EXPECT_TRUE(db.IsOpen());
    EXPECT_NE(GetFileAttributesW(path.c_str()), INVALID_FILE_ATTRIBUTES);

    EXPECT_EQ(db.Exec("CREATE TABLE a(x integer);CREATE TABLE b(y text)"), 0);
    EXPECT_EQ(Rows(db, "select name from sqlite_master where type='table'"), 2);

    EXPECT_EQ(db.Exec("CREATE TABLE c(x integer);CREATE TABLEX d(y text)"), RC_SQLITE_EXEC_FAILED);
    EXPECT_EQ(LogCount("CSqlite3::Exec"), 1);
    EXPECT_NE(LogText().find("syntax error"), std::string::npos);
    EXPECT_NE(LogText().find("|FSqlite3|"), std::string::npos);
    db.Close();
    EXPECT_FALSE(db.IsOpen());
}

TEST_F(SqliteDbTest, StepsThroughRowsOfBoundValues) {
    CSqlite3 db;
    ASSERT_EQ(db.Open((m_root / L"rows.db").c_str()), 0);
    ASSERT_EQ(db.Exec("create table t(k text, n integer)"), 0);

    CSqlite3Stmt select;
    ASSERT_EQ(select.Prepare(db, "select n from t where k=?"), 0);
    ASSERT_EQ(select.BindText(1, "none"), 0);
    EXPECT_EQ(select.Step(), 0);

    // A value that would end the statement were it pasted into the text.
    const std::string hostile = "x'); drop table t; --\xe6\xad\x8c";
    const std::string withNul("a\0b", 3);
    struct Row {
        const std::string& key;
        int32_t n;
    } rows[] = {{hostile, INT32_MIN}, {withNul, INT32_MAX}};
    for (const Row& row : rows) {
        CSqlite3Stmt insert;
        ASSERT_EQ(insert.Prepare(db, "insert into t (k, n) values (?, ?)"), 0);
        ASSERT_EQ(insert.BindText(1, row.key), 0);
        ASSERT_EQ(insert.BindInt(2, row.n), 0);
        EXPECT_EQ(insert.Step(), 0);
    }
    for (const Row& row : rows) {
        ASSERT_EQ(select.Prepare(db, "select n, k from t where k=?"), 0);
        ASSERT_EQ(select.BindText(1, row.key), 0);
        ASSERT_EQ(select.Step(), RC_SQLITE_ROW);
        EXPECT_EQ(select.ColumnInt(0), row.n);
        EXPECT_EQ(select.ColumnTextView(1), row.key);
        EXPECT_EQ(select.Step(), 0);
    }
    EXPECT_EQ(Rows(db, "select * from t"), 2);

    // A NULL column and a column past the end read as empty.
    ASSERT_EQ(select.Prepare(db, "select null"), 0);
    ASSERT_EQ(select.Step(), RC_SQLITE_ROW);
    EXPECT_STREQ(select.ColumnText(0), "");
    EXPECT_STREQ(select.ColumnText(5), "");
    EXPECT_EQ(select.ColumnInt(5), 0);
}

TEST_F(SqliteDbTest, MisuseGivesCodesNotCrashes) {
    CSqlite3 closed;
    CSqlite3Stmt stmt;
    EXPECT_EQ(stmt.Prepare(closed, "select 1"), RC_FAILED);
    EXPECT_EQ(closed.Exec("select 1"), RC_SQLITE_EXEC_FAILED);
    EXPECT_EQ(stmt.BindInt(1, 1), RC_SQLITE_BIND_FAILED);
    EXPECT_EQ(stmt.BindText(1, "x"), RC_SQLITE_BIND_FAILED);
    EXPECT_EQ(stmt.Step(), RC_SQLITE_STEP_FAILED);
    EXPECT_EQ(stmt.ColumnInt(0), 0);
    EXPECT_STREQ(stmt.ColumnText(0), "");
    stmt.Finalize();
    stmt.Finalize();

    CSqlite3 db;
    ASSERT_EQ(db.Open((m_root / L"misuse.db").c_str()), 0);
    EXPECT_EQ(stmt.Prepare(db, "selec 1"), RC_FAILED);
    EXPECT_FALSE(stmt.IsPrepared());
    EXPECT_NE(LogText().find("Sqlite3Stmt::Prepare near \"selec\": syntax error"), std::string::npos);
    EXPECT_EQ(stmt.Prepare(db, ""), RC_FAILED);

    ASSERT_EQ(stmt.Prepare(db, "select ?"), 0);
    EXPECT_EQ(stmt.BindInt(2, 1), RC_SQLITE_BIND_FAILED);
    EXPECT_EQ(stmt.BindText(0, "x"), RC_SQLITE_BIND_FAILED);
    EXPECT_EQ(stmt.BindText(1, nullptr, 3), RC_SQLITE_BIND_FAILED);
    EXPECT_EQ(stmt.BindText(1, "x", -1), RC_SQLITE_BIND_FAILED);

    // A statement may outlive its connection's Close.
    db.Close();
    EXPECT_EQ(stmt.BindInt(1, 7), 0);
    EXPECT_EQ(stmt.Step(), RC_SQLITE_ROW);
    EXPECT_EQ(stmt.ColumnInt(0), 7);
}

TEST_F(SqliteDbTest, ForeignReadOnlyAndLockedFilesGiveCodes) {
    const std::wstring text = m_root / L"not-a-db.db";
    WriteFileBytes(text, std::string(4096, 'x'));
    const std::wstring empty = m_root / L"empty.db";
    WriteFileBytes(empty, "");
    CSqlite3 db;
    EXPECT_EQ(db.Open(text.c_str()), RC_SQLITE_OPEN_FAILED);
    EXPECT_FALSE(db.IsOpen());
    EXPECT_NE(LogText().find("Open db FAILED: "), std::string::npos);
    EXPECT_EQ(db.Open((m_root / L"no-such-folder\\x.db").c_str()), RC_SQLITE_OPEN_FAILED);
    EXPECT_EQ(db.Open(empty.c_str()), 0);

    const std::wstring path = m_root / L"shared.db";
    ASSERT_EQ(db.Open(path.c_str()), 0);
    ASSERT_EQ(db.Exec("create table t(x integer); insert into t values (1)"), 0);
    CSqlite3 other;
    ASSERT_EQ(other.Open(path.c_str()), 0);
    CSqlite3Stmt insert;
    ASSERT_EQ(insert.Prepare(other, "insert into t values (2)"), 0);

    ASSERT_EQ(db.Exec("begin exclusive"), 0);
    EXPECT_EQ(other.Exec("insert into t values (2)"), RC_SQLITE_EXEC_FAILED);
    EXPECT_EQ(insert.Step(), RC_SQLITE_STEP_FAILED);
    EXPECT_NE(LogText().find("database is locked"), std::string::npos);
    CSqlite3 third;
    EXPECT_EQ(third.Open(path.c_str()), RC_SQLITE_OPEN_FAILED);
    ASSERT_EQ(db.Exec("commit"), 0);
    insert.Finalize();
    other.Close();
    db.Close();

    // Another holder that lets us read only (a read-only attribute binds no one when tests run as root).
    HANDLE holder =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    ASSERT_EQ(db.Open(path.c_str()), 0);
    EXPECT_EQ(Rows(db, "select * from t"), 1);
    EXPECT_EQ(db.Exec("insert into t values (3)"), RC_SQLITE_EXEC_FAILED);
    ASSERT_EQ(insert.Prepare(db, "insert into t values (3)"), 0);
    EXPECT_EQ(insert.Step(), RC_SQLITE_STEP_FAILED);
    EXPECT_NE(LogText().find("readonly"), std::string::npos);
    insert.Finalize();
    db.Close();
    CloseHandle(holder);
}

// The wrapper's codes have no texts of their own: the registry's generic text serves them.
TEST(SqliteResultCodes, GetTheGenericText) {
    for (int code : {RC_SQLITE_OPEN_FAILED, RC_SQLITE_EXEC_FAILED, RC_SQLITE_BIND_FAILED,
                     RC_SQLITE_STEP_FAILED, RC_SQLITE_ROW}) {
        EXPECT_EQ(CErrorTextTable::Find(code), nullptr) << code;
        EXPECT_STREQ(CErrorInfo(code).GetErrorText(), CErrorInfo(9999).GetErrorText()) << code;
    }
}

} // namespace
