#!/usr/bin/env python3
"""Our ID3v2 tags against mutagen's.

mutagen writes v2.3 and v2.4 tags in every text encoding; tag_tool (run under the emulator) must read
each frame byte for byte and decode its texts, lyrics and pictures. Then tag_tool adds, grows, shrinks
and removes frames, lyrics among them, and mutagen must read the result: the changed frames as asked,
every other frame and the audio as they were.

    mutagen_interop.py TAG_TOOL [EMULATOR...]
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

from mutagen.id3 import APIC, COMM, ID3, SYLT, TALB, TCON, TIT2, TPE1, TXXX, USLT, WXXX
from mutagen.mp3 import MP3

TOOL = sys.argv[1]
EMULATOR = sys.argv[2:]
FAILURES = []


def check(condition, what):
    if not condition:
        FAILURES.append(what)
        print("FAILED:", what)


def audio(frames=8):
    """Silent MPEG-1 layer III frames of 417 bytes, each numbered in its last byte."""
    out = b""
    for i in range(frames):
        out += b"\xff\xfb\x90\x44" + bytes(412) + bytes([i + 1])
    return out


def wine_path(path):
    return "Z:" + path.replace("/", "\\")


def hexed(text):
    return text.encode("utf-8").hex()


def unhexed(text):
    return bytes.fromhex(text).decode("utf-8")


def run_tool(*args):
    result = subprocess.run(EMULATOR + [TOOL] + list(args), capture_output=True, timeout=60)
    lines = [json.loads(line) for line in result.stdout.decode("ascii").splitlines() if line.strip()]
    rc = lines[-1]["rc"] if lines and "rc" in lines[-1] else None
    return rc, lines[:-1]


def dump(path):
    """The frames, and what the tag lists as lyrics and pictures."""
    rc, lines = run_tool("dump", wine_path(path))
    check(rc == 0 and len(lines) >= 2, f"dump of {path} gives {rc}")
    return (lines[1:-1], lines[-1]) if len(lines) >= 2 else ([], {})


def edit(path, *operations, create=False):
    rc, _ = run_tool("edit", *(["--create"] if create else []), wine_path(path), *operations)
    return rc


def raw_frames(path):
    """(id, body) of each frame of a tag without unsynchronisation or extended header."""
    data = open(path, "rb").read()
    version = data[3]
    size = sum((data[6 + i] & 0x7F) << (7 * (3 - i)) for i in range(4))
    frames, pos, end = [], 10, 10 + size
    while pos + 10 <= end and data[pos] != 0:
        length = data[pos + 4:pos + 8]
        n = int.from_bytes(length, "big") if version == 3 else sum(b << (7 * (3 - i)) for i, b in enumerate(length))
        frames.append((data[pos:pos + 4].decode("ascii"), data[pos + 10:pos + 10 + n]))
        pos += 10 + n
    return frames


def snapshot(path):
    return {key: repr(frame) for key, frame in ID3(path).items()}


def audio_after_tag(path):
    return open(path, "rb").read()[ID3(path).size:]


def texts_for(encoding):
    """Texts that the encoding holds; 8-bit text keeps to what Latin-1 and the test code page share."""
    if encoding == 0:
        return {"title": "T\u00eetle", "artist": "B\u00e4nd", "value": "c\u00e4lm", "comment": "C\u00f6mment"}
    return {"title": "T\u00eetle \u4e2d", "artist": "B\u00e4nd \u0416", "value": "\u05e9\u05dc\u05d5\u05dd",
            "comment": "C\u00f6mment \U0001F3B5"}


def make_song(folder, version, encoding):
    path = os.path.join(folder, f"v2{version}-e{encoding}.mp3")
    with open(path, "wb") as f:
        f.write(audio())
    t = texts_for(encoding)
    tags = ID3()
    tags.add(TIT2(encoding=encoding, text=t["title"]))
    tags.add(TPE1(encoding=encoding, text=t["artist"]))
    tags.add(TALB(encoding=encoding, text="Album"))
    tags.add(TCON(encoding=encoding, text="Rock"))
    tags.add(TXXX(encoding=encoding, desc="MOOD", text=t["value"]))
    tags.add(COMM(encoding=encoding, lang="eng", desc="", text=t["comment"]))
    tags.add(COMM(encoding=encoding, lang="eng", desc="iTunNORM", text=" 0000"))
    tags.add(USLT(encoding=encoding, lang="eng", desc="", text="Line one\nLine two " + t["artist"]))
    tags.add(SYLT(encoding=encoding, lang="eng", format=2, type=1, desc="",
                  text=[("Hello", 1000), ("\nWorld " + t["artist"], 2000)]))
    # Timed in MPEG frames: not to be read as milliseconds.
    tags.add(SYLT(encoding=encoding, lang="fra", format=1, type=1, desc="frames", text=[("Bonjour", 40)]))
    tags.add(TXXX(encoding=encoding, desc="lyrics", text="[00:01.00]" + t["value"]))
    tags.add(APIC(encoding=encoding, mime="image/png", type=3, desc="Cover", data=b"\x89PNG\r\n\x1a\n" + bytes(300)))
    tags.add(WXXX(encoding=encoding, desc="", url="http://example.com/"))
    tags.save(path, v2_version=version, padding=lambda info: 256)
    return path, t


def check_reading(path, version, encoding, texts, what):
    lines, listing = dump(path)
    ours = [(line["id"], bytes.fromhex(line["data"])) for line in lines]
    check(ours == raw_frames(path), f"{what}: frames read byte for byte")
    by_id = {}
    for line in lines:
        by_id.setdefault(line["id"], []).append(line)
    check(unhexed(by_id["TIT2"][0]["text"]) == texts["title"], f"{what}: title")
    check(unhexed(by_id["TPE1"][0]["text"]) == texts["artist"], f"{what}: artist")
    check(unhexed(by_id["TCON"][0]["text"]) == "Rock", f"{what}: genre")
    txxx = by_id["TXXX"][0]
    check((unhexed(txxx["desc"]), unhexed(txxx["value"])) == ("MOOD", texts["value"]), f"{what}: user text")
    comments = {unhexed(c["desc"]): unhexed(c["text"]) for c in by_id["COMM"]}
    check(comments == {"": texts["comment"], "iTunNORM": " 0000"}, f"{what}: comments {comments}")
    check(bytes.fromhex(by_id["WXXX"][0]["url"]) == b"http://example.com/", f"{what}: URL")

    sylt = {bytes.fromhex(frame["lang"]).decode("latin-1"): frame for frame in by_id["SYLT"]}
    eng = sylt["eng"]
    check(eng["entries"] == [[1000, False, hexed("Hello")], [0, True, ""], [2000, False, hexed("World " + texts["artist"])]],
          f"{what}: SYLT entries {eng['entries']}")
    check((eng["encoding"], eng["ms"], eng["type"]) == (encoding, True, 1), f"{what}: SYLT header")
    check(not sylt["fra"]["ms"], f"{what}: SYLT timed in MPEG frames")
    uslt = by_id["USLT"][0]
    check(unhexed(uslt["text"]) == "Line one\nLine two " + texts["artist"], f"{what}: USLT text")
    picture = by_id["APIC"][0]
    check((bytes.fromhex(picture["mime"]), picture["type"], unhexed(picture["desc"])) == (b"image/png", 3, "Cover"),
          f"{what}: picture header")
    check(bytes.fromhex(picture["picture"]) == b"\x89PNG\r\n\x1a\n" + bytes(300), f"{what}: picture data")
    # Only lyrics timed in milliseconds are listed; the lyrics user text is found in any case.
    check(listing.get("sylt") == [b"eng".hex()] and listing.get("uslt") == [b"eng".hex()], f"{what}: listing {listing}")
    check(unhexed(listing.get("lyrics", "")) == "[00:01.00]" + texts["value"], f"{what}: lyrics user text")
    check(listing.get("pictures") == [picture["index"]], f"{what}: pictures listed")


def edit_checker(path, what):
    """Checks that an edit changed only the named frames and kept the audio."""
    original_audio = audio_after_tag(path)

    def unchanged_except(before, after, changed, step):
        rest_before = {k: v for k, v in before.items() if k not in changed}
        rest_after = {k: v for k, v in after.items() if k not in changed}
        check(rest_before == rest_after, f"{what} {step}: other frames unchanged")
        check(audio_after_tag(path) == original_audio, f"{what} {step}: audio unchanged")
        check(MP3(path).info.length > 0, f"{what} {step}: still an MP3")
    return unchanged_except


def check_edits(path, what):
    original_audio = audio_after_tag(path)
    check(original_audio == audio(), f"{what}: mutagen's tag stands before the audio")

    unchanged_except = edit_checker(path, what)

    # Nothing asked, nothing written.
    before_bytes = open(path, "rb").read()
    check(edit(path) == 0, f"{what}: empty edit")
    check(open(path, "rb").read() == before_bytes, f"{what}: an empty edit changes no byte")

    before = snapshot(path)
    composer = "Komponist \u4f5c\u66f2"
    check(edit(path, f"user:{hexed('NEW')}={hexed('new value')}", f"field:6={hexed(composer)}") == 0, f"{what}: add")
    tags = ID3(path)
    check(tags["TXXX:NEW"].text == ["new value"], f"{what} add: new user text")
    check(tags["TCOM"].text == [composer], f"{what} add: new composer")
    unchanged_except(before, snapshot(path), {"TXXX:NEW", "TCOM"}, "add")

    before, size = snapshot(path), ID3(path).size
    long_title = "Long \u00e9 " * 500
    check(edit(path, f"field:1={hexed(long_title)}") == 0, f"{what}: grow")
    check(ID3(path)["TIT2"].text == [long_title], f"{what} grow: title")
    grown = ID3(path).size
    check(grown > size, f"{what} grow: the tag grew from {size} to {grown}")
    unchanged_except(before, snapshot(path), {"TIT2"}, "grow")

    before = snapshot(path)
    check(edit(path, f"field:1={hexed('Short')}", f"comment={hexed('Changed')}") == 0, f"{what}: shrink")
    tags = ID3(path)
    check(tags["TIT2"].text == ["Short"], f"{what} shrink: title")
    check(tags["COMM::eng"].text == ["Changed"], f"{what} shrink: comment")
    check(tags.size == grown, f"{what} shrink: the tag keeps its size")
    unchanged_except(before, snapshot(path), {"TIT2", "COMM::eng"}, "shrink")

    before = snapshot(path)
    check(edit(path, "remove:TALB", f"rmuser:{hexed('MOOD')}") == 0, f"{what}: remove")
    after = snapshot(path)
    check("TALB" not in after and "TXXX:MOOD" not in after, f"{what} remove: frames gone")
    unchanged_except(before, after, {"TALB", "TXXX:MOOD"}, "remove")
    check(edit(path, "remove:TALB") != 0, f"{what}: removing a missing frame fails")


def fields(*values):
    return hexed("\x1f".join(str(v) for v in values))


def check_lyrics_edits(path, encoding, what):
    t = texts_for(encoding)
    unchanged_except = edit_checker(path, what)

    before = snapshot(path)
    lrc = "[00:01.00]" + t["value"] + "\n[00:02.00]" + t["artist"]
    cover = "Back " + t["value"]
    data = bytes(range(256)) * 3
    check(edit(path, "sylt:deu=" + fields(encoding, "", 500, "Hallo " + t["title"], "br", 1500, "Welt", "br"),
               "uslt:deu=" + fields(encoding, "", "Zeile eins\nZeile zwei " + t["title"]),
               "apic=" + fields(encoding, "image/jpeg", 4, cover, data.hex()),
               f"user:{hexed('LYRICS')}={hexed(lrc)}") == 0, f"{what}: add lyrics")
    tags = ID3(path)
    # mutagen drops a frame it cannot read.
    sylt = tags.get("SYLT::deu", SYLT(encoding=encoding, text=[]))
    # The break stands at the start of the next text, and nothing follows the last one.
    check(sylt.text == [("Hallo " + t["title"], 500), ("\nWelt", 1500)], f"{what} add: SYLT {sylt.text}")
    check((int(sylt.encoding), sylt.format, sylt.type) == (encoding, 2, 1), f"{what} add: SYLT header")
    check(tags["USLT::deu"].text == "Zeile eins\nZeile zwei " + t["title"], f"{what} add: USLT")
    picture = tags["APIC:" + cover]
    check((picture.mime, picture.type, picture.data) == ("image/jpeg", 4, data), f"{what} add: picture")
    # The lyrics user text keeps its description, and its other characters need it wide.
    check("TXXX:LYRICS" not in tags and tags["TXXX:lyrics"].text == [lrc], f"{what} add: lyrics user text")
    check(int(tags["TXXX:lyrics"].encoding) == 1, f"{what} add: lyrics user text is UTF-16")
    unchanged_except(before, snapshot(path), {"SYLT::deu", "USLT::deu", "APIC:" + cover, "TXXX:lyrics"}, "add")

    before, size = snapshot(path), ID3(path).size
    entries = [(f"Line {i} " + t["artist"], 1000 * i) for i in range(300)]
    long_text = ("Long line " + t["title"] + "\n") * 200
    check(edit(path, "sylt:eng=" + fields(encoding, "", *[v for text, ms in entries for v in (ms, text)]),
               "uslt:eng=" + fields(encoding, "", long_text)) == 0, f"{what}: grow lyrics")
    tags = ID3(path)
    check(tags["SYLT::eng"].text == entries, f"{what} grow: SYLT")
    check(tags["USLT::eng"].text == long_text, f"{what} grow: USLT")
    grown = tags.size
    check(grown > size, f"{what} grow: the tag grew from {size} to {grown}")
    unchanged_except(before, snapshot(path), {"SYLT::eng", "USLT::eng"}, "grow lyrics")

    before = snapshot(path)
    check(edit(path, "uslt:eng=" + fields(encoding, "", "Short")) == 0, f"{what}: shrink lyrics")
    tags = ID3(path)
    check(tags["USLT::eng"].text == "Short" and tags.size == grown, f"{what} shrink: USLT in a tag of the same size")
    unchanged_except(before, snapshot(path), {"USLT::eng"}, "shrink lyrics")

    before = snapshot(path)
    check(edit(path, "rmsylt:eng", "rmuslt:deu", f"rmuser:{hexed('LYRICS')}") == 0, f"{what}: remove lyrics")
    after = snapshot(path)
    check(not {"SYLT::eng", "USLT::deu", "TXXX:lyrics"} & after.keys(), f"{what} remove: frames gone")
    unchanged_except(before, after, {"SYLT::eng", "USLT::deu", "TXXX:lyrics"}, "remove lyrics")
    # What is not listed is not removed, and the file stays as it was.
    before_bytes = open(path, "rb").read()
    check(edit(path, "rmsylt:fra") != 0 and open(path, "rb").read() == before_bytes,
          f"{what}: SYLT timed in MPEG frames is not removed")


def check_new_tag(folder):
    path = os.path.join(folder, "new.mp3")
    with open(path, "wb") as f:
        f.write(audio())
    check(edit(path, f"field:1={hexed('Title')}") == 70, "no tag and not creating gives 70")
    check(edit(path, create=True) == 0 and open(path, "rb").read() == audio(), "a new tag without frames writes nothing")
    artist = "B\u00e4nd \u0416"
    check(edit(path, f"field:1={hexed('Title')}", f"field:0={hexed(artist)}",
               f"user:{hexed('LYRICS')}={hexed('[00:01.00]la')}", create=True) == 0, "a new tag")
    tags = ID3(path)
    check(tags.version == (2, 3, 0), "a new tag is v2.3")
    check(tags["TIT2"].text == ["Title"] and tags["TPE1"].text == ["B\u00e4nd \u0416"], "new tag texts")
    check(tags["TXXX:LYRICS"].text == ["[00:01.00]la"], "new tag user text")
    check(audio_after_tag(path) == audio(), "the audio follows the new tag")


def main():
    folder = tempfile.mkdtemp(prefix="ts-mutagen-")
    try:
        for version, encodings in ((3, (0, 1)), (4, (0, 1, 2, 3))):
            for encoding in encodings:
                what = f"v2.{version} encoding {encoding}"
                path, texts = make_song(folder, version, encoding)
                check_reading(path, version, encoding, texts, what)
                check_edits(path, what)
                check_lyrics_edits(path, encoding, what)
        check_new_tag(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
