#!/usr/bin/env python3
"""Our SQLite wrapper against Python's sqlite3 module.

Python writes rows whose texts and numbers are awkward (quotes, SQL, non-ASCII, a NUL, the ends of the
32-bit range); sqlite_tool, run under the emulator, reads them through our statements and writes them into
a new database through bound parameters; Python must read back exactly what it wrote. The same rows go
into a search cache, whose file must hold exactly the cache's schema and one record per key. A file that
is not a database must be refused with the open failure code.

    python_interop.py SQLITE_TOOL [EMULATOR...]
"""

import json
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

TOOL = sys.argv[1]
EMULATOR = sys.argv[2:]

ROWS = [
    ("plain", 0),
    ("", -1),
    ("it's \"quoted\"", 2**31 - 1),
    ("x'); drop table t; --", -(2**31)),
    ("\u00e9t\u00e9 \u6b4c\u8bcd \U0001F3B5", 42),
    ("a\0b", 7),
    ("long " * 20000, 123456),
]


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


CACHE_SCHEMA = [
    ("table", "SearchResults", "CREATE TABLE SearchResults(song_file text,modify_time integer,xml_data text)"),
    ("index", "SR_keyword", "CREATE INDEX SR_keyword on SearchResults (song_file)"),
    ("index", "SR_modify_time", "CREATE INDEX SR_modify_time on SearchResults (modify_time)"),
]


def copy(source, target, command="copy"):
    result = subprocess.run(EMULATOR + [TOOL, command, wine_path(source), wine_path(target)],
                            capture_output=True, timeout=60)
    lines = [line for line in result.stdout.decode("ascii").splitlines() if line.strip()]
    if not lines:
        print(result.stderr.decode(errors="replace"))
        return None
    return json.loads(lines[-1])


def main():
    folder = tempfile.mkdtemp(prefix="ts-sqlite-")
    failures = []
    try:
        source = os.path.join(folder, "source.db")
        target = os.path.join(folder, "\u6b4c copy.db")
        with sqlite3.connect(source) as db:
            db.execute("create table t(k text, n integer)")
            db.executemany("insert into t (k, n) values (?, ?)", ROWS)
        db.close()

        answer = copy(source, target)
        if answer != {"rows": len(ROWS), "rc": 0}:
            failures.append(f"copy answered {answer}")
        else:
            db = sqlite3.connect(target)
            got = db.execute("select k, n, typeof(k), typeof(n) from t order by rowid").fetchall()
            db.close()
            if [(k, n) for k, n, _, _ in got] != ROWS:
                failures.append("the copied rows differ: " + repr([(k[:40], n) for k, n, _, _ in got]))
            if any((a, b) != ("text", "integer") for _, _, a, b in got):
                failures.append("the copied rows have other types: " + repr([(a, b) for _, _, a, b in got]))

        # The cache keeps the last record of a key.
        with sqlite3.connect(source) as db:
            db.execute("insert into t (k, n) values ('plain', 9)")
        db.close()
        cache = os.path.join(folder, "dbSearchCache.db")
        answer = copy(source, cache, "cache")
        expected = dict(ROWS + [("plain", 9)])
        if answer != {"rows": len(expected) + 1, "rc": 0}:
            failures.append(f"cache answered {answer}")
        else:
            db = sqlite3.connect(cache)
            schema = db.execute("select type, name, sql from sqlite_master order by rowid").fetchall()
            got = db.execute("select song_file, modify_time, xml_data from SearchResults").fetchall()
            db.close()
            if schema != CACHE_SCHEMA:
                failures.append(f"the cache's schema is {schema}")
            if sorted(got) != sorted((k, n, k) for k, n in expected.items()):
                failures.append("the cache's records differ: " + repr([(k[:40], n) for k, n, _ in got]))

        foreign = os.path.join(folder, "foreign.db")
        with open(foreign, "wb") as out:
            out.write(b"not a database, " * 256)
        answer = copy(foreign, os.path.join(folder, "unused.db"))
        if answer != {"rows": 0, "rc": 2026}:
            failures.append(f"a foreign file answered {answer}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
