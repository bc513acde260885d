#!/usr/bin/env python3
"""Our ID3v2 tags against mutagen's.

mutagen writes v2.3 and v2.4 tags in every text encoding; tag_tool (run under the emulator) must read
each frame byte for byte and decode its texts. Then tag_tool adds, grows, shrinks and removes frames,
and mutagen must read the result: the changed frames as asked, every other frame and the audio as
they were.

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
    rc, lines = run_tool("dump", wine_path(path))
    check(rc == 0, f"dump of {path} gives {rc}")
    return lines[1:] if lines else []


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
    tags.add(SYLT(encoding=encoding, lang="eng", format=2, type=1, desc="", text=[("Hello", 1000), ("World", 2000)]))
    tags.add(APIC(encoding=encoding, mime="image/png", type=3, desc="Cover", data=b"\x89PNG\r\n\x1a\n" + bytes(300)))
    tags.add(WXXX(encoding=encoding, desc="", url="http://example.com/"))
    tags.save(path, v2_version=version, padding=lambda info: 256)
    return path, t


def check_reading(path, version, texts, what):
    lines = dump(path)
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


def check_edits(path, what):
    original_audio = audio_after_tag(path)
    check(original_audio == audio(), f"{what}: mutagen's tag stands before the audio")

    def unchanged_except(before, after, changed, step):
        rest_before = {k: v for k, v in before.items() if k not in changed}
        rest_after = {k: v for k, v in after.items() if k not in changed}
        check(rest_before == rest_after, f"{what} {step}: other frames unchanged")
        check(audio_after_tag(path) == original_audio, f"{what} {step}: audio unchanged")
        check(MP3(path).info.length > 0, f"{what} {step}: still an MP3")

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
                check_reading(path, version, texts, what)
                check_edits(path, what)
        check_new_tag(folder)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"{len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
