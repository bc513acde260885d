#!/usr/bin/env python3
"""Our LRC and SRT files against ffmpeg's: what ffmpeg writes we load with the same times and texts,
and what we write ffmpeg reads with the same times and texts.

ffmpeg's view of a file is taken by letting it convert the file to SRT, which is then read here."""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

# Our own sample lyrics: several lines to one entry, times past an hour, characters beyond Latin-1,
# a repeated chorus line in LRC.
SAMPLE_SRT = (
    "1\r\n00:00:01,000 --> 00:00:03,500\r\nMorning comes on a paper boat\r\n\r\n"
    "2\r\n00:00:04,250 --> 00:00:07,000\r\nSalt on the window\r\nrain on the coat\r\n\r\n"
    "3\r\n00:01:02,370 --> 00:01:05,000\r\nCaf\u00e9 lights, \u4e2d\u6587 signs, \u2469 tram\r\n\r\n"
    "4\r\n01:02:03,040 --> 01:02:09,990\r\nLast bus home\r\n\r\n"
)
SAMPLE_LRC = (
    "[ti:Paper Boat]\r\n[ar:The Lamps]\r\n"
    "[00:01.00]Morning comes on a paper boat\r\n"
    "[00:04.25][01:10.00]Salt on the window\r\n"
    "[00:07.50]Rain on the coat, \u00e9t\u00e9 \u4e2d\u6587\r\n"
    "[62:03.04]Last bus home\r\n"
)


def run(args, **kw):
    result = subprocess.run(args, capture_output=True, text=True, **kw)
    if result.returncode != 0:
        sys.exit(f"failed ({result.returncode}): {' '.join(args)}\n{result.stdout}{result.stderr}")


def ffmpeg_convert(src, dst):
    run(["ffmpeg", "-hide_banner", "-loglevel", "error", "-y", "-i", src, dst])


def read_srt(path):
    """(start, end, text) per text line of each entry, times in ms; entries without text give none."""
    rows = []
    with open(path, encoding="utf-8-sig") as f:
        blocks = f.read().replace("\r\n", "\n").split("\n\n")
    for block in blocks:
        lines = block.strip("\n").split("\n")
        if len(lines) < 2 or " --> " not in lines[1]:
            continue

        def ms(t):
            hms, frac = t.strip().split(",")
            h, m, s = (int(x) for x in hms.split(":"))
            return ((h * 60 + m) * 60 + s) * 1000 + int(frac)

        start, end = (ms(t) for t in lines[1].split(" --> "))
        rows += [(start, end, text) for text in lines[2:] if text]
    return rows


def ffmpeg_view(work, path):
    ref = os.path.join(work, os.path.basename(path) + ".ref.srt")
    ffmpeg_convert(path, ref)
    return read_srt(ref)


class Probe:
    def __init__(self, emulator, exe, work):
        self.cmd = ([emulator] if emulator else []) + [exe]
        self.work = work

    @staticmethod
    def win(path):
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def dump(self, path, index="3"):
        out = path + ".dump"
        run(self.cmd + ["dump", self.win(path), self.win(out), index])
        with open(out, encoding="utf-8") as f:
            return [(int(s), int(e), t) for s, e, t in (row.split("\t", 2) for row in f.read().splitlines())]

    def convert(self, src, dst, file_encoding, index="3"):
        run(self.cmd + ["convert", self.win(src), self.win(dst), str(file_encoding), index])


failures = []


def expect_same(what, ours, theirs, ends=True):
    """LRC leaves the last end open, so each reader ends the last line its own way."""
    if not ends:
        ours = [(s, e if i + 1 < len(ours) else None, t) for i, (s, e, t) in enumerate(ours)]
        theirs = [(s, e if i + 1 < len(theirs) else None, t) for i, (s, e, t) in enumerate(theirs)]
    if ours != theirs:
        failures.append(f"{what}:\n  ours   {ours}\n  ffmpeg {theirs}")
    else:
        print(f"same: {what} ({len(ours)} lines)")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--emulator", default="")
    args = parser.parse_args()
    if not shutil.which("ffmpeg"):
        sys.exit("ffmpeg is not installed")

    work = tempfile.mkdtemp(prefix="ts-lyrics-ffmpeg-")
    try:
        probe = Probe(args.emulator, args.probe, work)
        src_srt, src_lrc = os.path.join(work, "sample.srt"), os.path.join(work, "sample.lrc")
        with open(src_srt, "w", encoding="utf-8", newline="") as f:
            f.write(SAMPLE_SRT)
        with open(src_lrc, "w", encoding="utf-8", newline="") as f:
            f.write(SAMPLE_LRC)

        # ffmpeg writes, we read (ffmpeg writes UTF-8 without a mark, so the probe forces UTF-8).
        for src, made in [(src_srt, "ff.srt"), (src_srt, "ff.lrc"), (src_lrc, "ff_lrc.srt"), (src_lrc, "ff_lrc.lrc")]:
            path = os.path.join(work, made)
            ffmpeg_convert(src, path)
            expect_same(f"ffmpeg's {made} from {os.path.basename(src)}", probe.dump(path), ffmpeg_view(work, path),
                        ends=made.endswith(".srt"))

        # We write, ffmpeg reads: UTF-8 with the mark, and without it.
        for src in (src_srt, src_lrc):
            ours_source = probe.dump(src)
            for ext in ("srt", "lrc"):
                for file_encoding in (2, 0):
                    path = os.path.join(work, f"ours_{os.path.basename(src)}_{file_encoding}.{ext}")
                    probe.convert(src, path, file_encoding)
                    what = f"our {os.path.basename(path)}"
                    expect_same(what, probe.dump(path), ffmpeg_view(work, path), ends=ext == "srt")
                    if ext == "srt" or src == src_lrc:
                        # What we wrote holds what we read.
                        expect_same(what + " against its source", probe.dump(path), ours_source,
                                    ends=ext == "srt")
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if failures:
        sys.exit("\n".join(failures))
    print("ffmpeg reads our LRC and SRT, and we read its, with the same times and texts")


if __name__ == "__main__":
    main()
