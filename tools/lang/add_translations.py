#!/usr/bin/env python3
"""Adds "English=translation" lines to a language file's [string] section, keeping it sorted:
    tools/lang/add_translations.py data/lang/tsde.ini new_lines.txt
A line whose English text the file has already replaces the old translation."""

import pathlib
import sys


def main(language_file, additions):
    path = pathlib.Path(language_file)
    text = path.read_bytes().decode("utf-8-sig")
    lines = text.split("\r\n")
    start = lines.index("[string]") + 1
    entries = dict(line.split("=", 1) for line in lines[start:] if "=" in line)
    for line in pathlib.Path(additions).read_text(encoding="utf-8").splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            entries[key] = value
    body = [f"{key}={entries[key]}" for key in sorted(entries)]
    path.write_bytes(("\ufeff" + "\r\n".join(lines[:start] + body) + "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main(*sys.argv[1:3])
