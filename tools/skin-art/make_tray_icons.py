#!/usr/bin/python3
"""Draws the three player-control icons of the tray (previous track, play/pause, next track) in the
style of the application icon, at 16 x 16 and 32 x 32. The output is committed beside the other
application resources. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_tray_icons.py         # writes src/MPShared/app/res/tray_*.ico
"""

import os
import sys

from PIL import Image, ImageDraw

import make_fantasy as fantasy
from make_fantasy import ACCENT, S, Art, g_next, g_prev, rgba


def g_play_pause(art, cx, cy, c):
    art.polygon([(cx - 6.5, cy - 6), (cx - 6.5, cy + 6), (cx + 1, cy)], c)
    art.rect(cx + 2.5, cy - 5.5, cx + 4.2, cy + 5.5, c, radius=0.6)
    art.rect(cx + 5.3, cy - 5.5, cx + 7, cy + 5.5, c, radius=0.6)


def tray_icon(glyph, size):
    # The glyphs are the skin's transport glyphs, drawn on a tile of 22 units and scaled to the size, so
    # that they keep a margin inside the rounded tile.
    t = 22
    art = Art(t, t)
    tile = Art(t, t)
    tile.vgradient(0, 0, t, t, (34, 44, 66), (16, 21, 34))
    mask = Image.new("L", tile.image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(Art.box(0, 0, t, t), radius=5 * S, fill=255)
    art.image.paste(tile.image, (0, 0), mask)
    art.draw = ImageDraw.Draw(art.image)
    glyph(art, t / 2, t / 2, rgba(ACCENT))
    return art.result().resize((size, size), Image.LANCZOS)


def main():
    for name, glyph in (("prev", g_prev), ("play_pause", g_play_pause), ("next", g_next)):
        path = os.path.join(fantasy.RES, "tray_%s.ico" % name)
        fantasy.write_icon_file(path, [tray_icon(glyph, s) for s in (32, 16)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
