#!/usr/bin/env python3
"""Songs for the system tests, each in a folder of its own, all with the same five timed lines.

ID3v2 frames are written by mutagen, an independent writer; Lyrics3 v2.00 by the small writer below,
after the format's description: "LYRICSBEGIN", fields of a three-letter id, a five-digit size and the
value, then the six-digit size of everything from "LYRICSBEGIN" on and "LYRICS200", just before the
ID3v1 record.

    make_fixture_songs.py OUTPUT_FOLDER
"""

import os
import sys

from mutagen.id3 import ID3, SYLT, TIT2, TPE1, USLT

ARTIST = "Quill Avenue"
# (start in ms, text); the last line ends at 21 s.
LINES = [(1000, "Amber morning"), (5000, "Birch and river"), (9000, "Cedar evening"),
         (13000, "Dusk over the field"), (17000, "Ember night")]


def audio(frames=8):
    """Silent MPEG-1 layer III frames of 417 bytes."""
    return b"".join(b"\xff\xfb\x90\x44" + bytes(413) for _ in range(frames))


def lrc(header=(), stamp=lambda ms: f"[{ms // 60000:02d}:{ms // 1000 % 60:02d}.{ms % 1000 // 10:02d}]"):
    rows = list(header) + [stamp(ms) + text for ms, text in LINES] + [stamp(21000)]
    return "\r\n".join(rows) + "\r\n"


def id3v1(title, artist):
    field = lambda text, n: text.encode("latin-1")[:n].ljust(n, b"\0")
    return b"TAG" + field(title, 30) + field(artist, 30) + field("", 30) + b"2026" + field("", 30) + b"\xff"


def lyrics3v2(text):
    lyrics = text.encode("latin-1")
    # IND: lyrics present, with time stamps.
    fields = b"IND00002" + b"11" + b"LYR" + f"{len(lyrics):05d}".encode() + lyrics
    block = b"LYRICSBEGIN" + fields
    return block + f"{len(block):06d}".encode() + b"LYRICS200"


def song(folder, title, name=None):
    os.makedirs(folder, exist_ok=True)
    path = os.path.join(folder, f"{ARTIST} - {name or title}.mp3")
    with open(path, "wb") as f:
        f.write(audio())
    return path


def tag(path, title, *frames):
    tags = ID3()
    tags.add(TIT2(encoding=3, text=title))
    tags.add(TPE1(encoding=3, text=ARTIST))
    for frame in frames:
        tags.add(frame)
    tags.save(path, v2_version=3)


def write_text(path, text):
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write(text)


def main(out):
    # Lyrics beside the song, and the same with an offset tag that moves every line 1.5 s earlier.
    beside = song(os.path.join(out, "beside"), "Beside The Song")
    write_text(beside[:-4] + ".lrc", lrc())
    offset = song(os.path.join(out, "offset"), "Offset Tag")
    write_text(offset[:-4] + ".lrc", lrc(["[offset:1500]"]))

    # Lyrics found by name in a search folder; the song's own folder holds none.
    song(os.path.join(out, "folder", "songs"), "Found In Folder")
    os.makedirs(os.path.join(out, "folder", "lyrics"), exist_ok=True)
    write_text(os.path.join(out, "folder", "lyrics", f"{ARTIST} - Found In Folder.lrc"), lrc())

    sylt = song(os.path.join(out, "sylt"), "Synced Tag")
    tag(sylt, "Synced Tag", SYLT(encoding=3, lang="eng", format=2, type=1, desc="", text=[(t, ms) for ms, t in LINES]))

    # Unsynchronised lyrics whose text carries LRC time tags.
    uslt = song(os.path.join(out, "uslt"), "Unsynced Tag")
    tag(uslt, "Unsynced Tag", USLT(encoding=1, lang="eng", desc="", text=lrc()))

    lyrics3 = song(os.path.join(out, "lyrics3"), "Lyrics Three")
    with open(lyrics3, "ab") as f:
        f.write(lyrics3v2(lrc(stamp=lambda ms: f"[{ms // 60000:02d}:{ms // 1000 % 60:02d}]")))
        f.write(id3v1("Lyrics Three", ARTIST))

    song(os.path.join(out, "none"), "No Lyrics Here")


if __name__ == "__main__":
    main(sys.argv[1])
