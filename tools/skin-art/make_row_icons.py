#!/usr/bin/python3
"""Draws the row icons of the search-lyrics list: a strip of seven 16 x 16 images on magenta, which the
list takes as transparent. In order: no lyrics, plain text, timed lyrics, another kind of file, and the
last three again with the server's badge (a small globe). The output is committed beside the dialogs'
resources. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_row_icons.py          # writes src/MPShared/dialogs/res/lyrics_row_icons.bmp
"""

import os
import sys

from PIL import Image, ImageDraw

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "src", "MPShared", "dialogs", "res", "lyrics_row_icons.bmp")
S = 8  # supersampling factor
CELL = 16
MAGENTA = (255, 0, 255)

PAGE = (255, 255, 255)
EDGE = (112, 124, 142)
FOLD = (214, 221, 232)
LINE = (150, 160, 176)
NOTE = (52, 108, 196)
OTHER = (150, 150, 150)
GLOBE = (38, 150, 92)
GLOBE_DARK = (24, 104, 62)
NONE = (196, 64, 64)


def box(x0, y0, x1, y1):
    return [round(x0 * S), round(y0 * S), round(x1 * S) - 1, round(y1 * S) - 1]


def page(d):
    # A sheet with its top right corner folded over.
    outline = [(2.5, 1), (10, 1), (13.5, 4.5), (13.5, 15), (2.5, 15)]
    d.polygon([(x * S, y * S) for x, y in outline], fill=EDGE)
    inner = [(3.5, 2), (9.6, 2), (12.5, 4.9), (12.5, 14), (3.5, 14)]
    d.polygon([(x * S, y * S) for x, y in inner], fill=PAGE)
    d.polygon([(x * S, y * S) for x, y in [(9.5, 1.5), (9.5, 5), (13, 5)]], fill=FOLD)
    d.line([(9.5 * S, 1.5 * S), (9.5 * S, 5 * S), (13 * S, 5 * S)], fill=EDGE, width=S)


def text_lines(d, rows):
    for y, x1 in rows:
        d.rectangle(box(5, y, x1, y + 1), fill=LINE)


def note(d, cx, cy):
    # An eighth note: a tilted head, its stem and a flag.
    d.ellipse(box(cx - 2.2, cy - 1.5, cx + 0.8, cy + 1.5), fill=NOTE)
    d.rectangle(box(cx - 0.2, cy - 6, cx + 0.8, cy), fill=NOTE)
    d.polygon([((cx + 0.8) * S, (cy - 6) * S), ((cx + 3.2) * S, (cy - 3.8) * S),
               ((cx + 3.2) * S, (cy - 2.6) * S), ((cx + 0.8) * S, (cy - 4.2) * S)], fill=NOTE)


def globe(d):
    # The server's badge at the bottom right, over the page.
    d.ellipse(box(8, 8, 16, 16), fill=PAGE)
    d.ellipse(box(8.7, 8.7, 15.3, 15.3), fill=GLOBE)
    d.ellipse(box(10.6, 8.7, 13.4, 15.3), outline=GLOBE_DARK, width=S * 2 // 3)
    d.line([(8.7 * S, 12 * S), (15.3 * S, 12 * S)], fill=GLOBE_DARK, width=S * 2 // 3)


def no_lyrics(d):
    d.ellipse(box(2, 2, 14, 14), fill=NONE)
    d.ellipse(box(3.6, 3.6, 12.4, 12.4), fill=PAGE)
    d.polygon([(x * S, y * S) for x, y in [(4.2, 5.3), (5.3, 4.2), (11.8, 10.7), (10.7, 11.8)]], fill=NONE)


def plain(d):
    page(d)
    text_lines(d, [(6, 11), (8, 11), (10, 11), (12, 9)])


def timed(d):
    page(d)
    text_lines(d, [(6, 8)])
    note(d, 8.5, 11.8)


def other(d):
    page(d)
    d.rectangle(box(5, 7, 11, 12.5), fill=OTHER)
    d.rectangle(box(6, 8, 10, 11.5), fill=PAGE)


def cell(draw, server=False):
    image = Image.new("RGBA", (CELL * S, CELL * S), (0, 0, 0, 0))
    d = ImageDraw.Draw(image)
    draw(d)
    if server:
        globe(d)
    return image.resize((CELL, CELL), Image.LANCZOS)


def keyed(image):
    # Edges blend with the white of a list; what stays mostly clear becomes the transparent magenta.
    out = Image.new("RGB", image.size, MAGENTA)
    pixels = image.load()
    target = out.load()
    for y in range(image.height):
        for x in range(image.width):
            r, g, b, a = pixels[x, y]
            if a >= 96:
                t = a / 255
                target[x, y] = tuple(round(c * t + 255 * (1 - t)) for c in (r, g, b))
    return out


def main():
    cells = [cell(no_lyrics), cell(plain), cell(timed), cell(other),
             cell(plain, True), cell(timed, True), cell(other, True)]
    strip = Image.new("RGBA", (CELL * len(cells), CELL), (0, 0, 0, 0))
    for n, image in enumerate(cells):
        strip.paste(image, (n * CELL, 0))
    keyed(strip).save(OUT, "BMP")
    return 0


if __name__ == "__main__":
    sys.exit(main())
