#!/usr/bin/env python3
"""Reads the lyrics frames of an MP3 with mutagen, an independent reader, and writes what it found:
one line per SYLT entry ("sylt MS TEXT") and the USLT text ("uslt TEXT", line breaks as " | ").
    read_embedded_lyrics.py SONG OUTPUT
"""
import os
import sys

from mutagen.id3 import ID3, ID3NoHeaderError


def main(song, output):
    rows = []
    try:
        tags = ID3(song)
    except ID3NoHeaderError:
        tags = None
    if tags is not None:
        for frame in tags.getall("SYLT"):
            rows += ["sylt %d %s" % (ms, text) for text, ms in frame.text]
        for frame in tags.getall("USLT"):
            rows.append("uslt " + " | ".join(frame.text.splitlines()))
    # Whole or not at all: the caller waits for the file to appear.
    with open(output + ".part", "w", encoding="utf-8") as out:
        out.write("\n".join(rows) + "\n")
    os.replace(output + ".part", output)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
