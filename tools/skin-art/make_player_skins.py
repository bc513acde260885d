#!/usr/bin/python3
"""Draws the pictures of the two skins of player-skin mode, and a small player skin to test them with.

- data/ts-gen-embedded-skin: the toolbar and scroll bars of the default skin in grey, so that they sit
  on whatever colours the host player gives the embedded window.
- tests/data/player_skin: a player skin of the classic kind ("titlebar.bmp" with the active title bar
  at 27,0 275x14 and the close button at 18,0 9x9, pressed below it; "pledit.txt" with the list colours)
  that the tests, the demo and the screenshots use. ts-winamp2-skin draws its frame from it.

The output is committed. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_player_skins.py
"""

import os

from PIL import Image, ImageDraw, ImageOps

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FANTASY = os.path.join(ROOT, "data", "skins", "Fantasy")
EMBEDDED = os.path.join(ROOT, "data", "ts-gen-embedded-skin")
PLAYER = os.path.join(ROOT, "tests", "data", "player_skin")

# The test player's palette: a dark green list, a steel title bar.
PLAYER_TEXT = {"Normal": "#62D88A", "Current": "#FFFFFF", "NormalBG": "#0B130E", "SelectedBG": "#1D3A27"}
STEEL_DARK = (38, 44, 58)
STEEL = (74, 84, 106)
STEEL_LIGHT = (150, 162, 188)
ACCENT = (98, 216, 138)


def grey(name):
    """The default skin's picture in grey, brightness kept and alpha untouched."""
    image = Image.open(os.path.join(FANTASY, name)).convert("RGBA")
    alpha = image.getchannel("A")
    shade = ImageOps.grayscale(image.convert("RGB"))
    out = Image.merge("RGBA", (shade, shade, shade, alpha))
    out.save(os.path.join(EMBEDDED, name), optimize=True)


def titlebar():
    image = Image.new("RGB", (344, 87), (0, 0, 0))
    draw = ImageDraw.Draw(image)
    # The active title bar: a bevelled steel band with ribs, a mark at the left end.
    x0, y0, w, h = 27, 0, 275, 14
    for y in range(h):
        t = y / (h - 1)
        colour = tuple(round(STEEL_LIGHT[i] + (STEEL_DARK[i] - STEEL_LIGHT[i]) * t) for i in range(3))
        draw.line([(x0, y0 + y), (x0 + w - 1, y0 + y)], fill=colour)
    for x in range(x0 + 18, x0 + w - 4, 3):
        draw.line([(x, 4), (x, 9)], fill=STEEL_DARK)
        draw.line([(x + 1, 4), (x + 1, 9)], fill=STEEL_LIGHT)
    draw.rectangle([x0 + 4, 3, x0 + 11, 10], fill=ACCENT)
    draw.rectangle([x0, y0, x0 + w - 1, y0 + h - 1], outline=STEEL_DARK)
    # The inactive bar below it, flatter.
    draw.rectangle([x0, 15, x0 + w - 1, 28], fill=STEEL_DARK, outline=(28, 32, 42))
    # Close button, normal and pressed.
    for y, face in ((0, STEEL), (9, STEEL_DARK)):
        draw.rectangle([18, y, 26, y + 8], fill=face, outline=(20, 22, 30))
        draw.line([(20, y + 2), (24, y + 6)], fill=(235, 238, 245))
        draw.line([(24, y + 2), (20, y + 6)], fill=(235, 238, 245))
    image.save(os.path.join(PLAYER, "titlebar.bmp"))


def pledit():
    lines = ["[Text]"] + [f"{key}={value}" for key, value in PLAYER_TEXT.items()] + ["Font=Arial", ""]
    with open(os.path.join(PLAYER, "pledit.txt"), "w", newline="\r\n") as out:
        out.write("\n".join(lines))


def main():
    os.makedirs(EMBEDDED, exist_ok=True)
    os.makedirs(PLAYER, exist_ok=True)
    for name in ("toolbar.png", "vscroll.png", "hscroll.png"):
        grey(name)
    titlebar()
    pledit()


if __name__ == "__main__":
    main()
