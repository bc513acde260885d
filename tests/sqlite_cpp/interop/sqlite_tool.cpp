// Copies the rows of table t(k text, n integer) from one database to a new one through our wrapper, for
// the test that checks both ends against another SQLite reader and writer. The values travel in the
// files themselves, so that no code page touches them.
//
//   sqlite_tool copy FROM TO      into table t of TO
//   sqlite_tool cache FROM TO     into the search cache TO: k as song key and results text, n as day
// Both print {"rows":N,"rc":N}; the exit code is 0 when rc is.

#include "MPShared/online/search_cache_db.h"
#include "base/result_codes.h"
#include "base/utf.h"
#include "sqlite_cpp/sqlite_db.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

struct Row {
    std::string key;
    int32_t n;
};

int ReadRows(const wchar_t* path, std::vector<Row>& rows) {
    CSqlite3 db;
    if (int rc = db.Open(path))
        return rc;
    CSqlite3Stmt select;
    int rc = select.Prepare(db, "select k, n from t order by rowid");
    while (rc == 0 && (rc = select.Step()) == RC_SQLITE_ROW) {
        rows.push_back({std::string(select.ColumnTextView(0)), select.ColumnInt(1)});
        rc = 0;
    }
    return rc;
}

int WriteRows(const wchar_t* path, const std::vector<Row>& rows) {
    CSqlite3 db;
    if (int rc = db.Open(path))
        return rc;
    if (int rc = db.Exec("create table t(k text, n integer);begin"))
        return rc;
    CSqlite3Stmt insert;
    for (const Row& row : rows) {
        int rc = insert.Prepare(db, "insert into t (k, n) values (?, ?)");
        if (rc == 0)
            rc = insert.BindText(1, row.key);
        if (rc == 0)
            rc = insert.BindInt(2, row.n);
        if (rc == 0)
            rc = insert.Step();
        if (rc)
            return rc;
    }
    insert.Finalize();
    return db.Exec("commit");
}

int CacheRows(const wchar_t* path, const std::vector<Row>& rows) {
    CLyrSearchResultCacheDB cache;
    if (!cache.OpenFile(path))
        return RC_SQLITE_OPEN_FAILED;
    for (const Row& row : rows) {
        if (!cache.PutXml(Utf8ToUtf16(row.key), row.key, row.n))
            return RC_FAILED;
    }
    cache.Close();
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool cache = argc == 4 && std::wcscmp(argv[1], L"cache") == 0;
    if (argc != 4 || (!cache && std::wcscmp(argv[1], L"copy") != 0)) {
        std::fputs("usage: sqlite_tool copy|cache FROM TO\n", stderr);
        return 2;
    }
    std::vector<Row> rows;
    int rc = ReadRows(argv[2], rows);
    if (rc == 0)
        rc = cache ? CacheRows(argv[3], rows) : WriteRows(argv[3], rows);
    std::printf("{\"rows\":%u,\"rc\":%d}\n", static_cast<unsigned>(rows.size()), rc);
    return rc == 0 ? 0 : 1;
}
