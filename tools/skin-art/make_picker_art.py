#!/usr/bin/python3
"""Draws the screen colour picker of the lyrics display page: a dropper icon for the colour being picked
(warm), one for the others (grey), both 16 x 16, and the dropper cursor whose hot spot is its tip.
The output is committed beside the preferences pages' resources. Needs Python 3 with Pillow.

    tools/skin-art/make_picker_art.py         # writes src/MPShared/dialogs/prefs/res/picker_*
"""

import os
import sys

import make_fantasy as fantasy
from make_fantasy import ACCENT, Art, rgba

RES = os.path.join(fantasy.ROOT, "src", "MPShared", "dialogs", "prefs", "res")


def dropper(art, scale, body, outline):
    # A dropper lying from the top right down to its tip at the bottom left.
    def p(x, y):
        return (x * scale, y * scale)

    art.line([p(4.2, 11.8), p(10, 6)], rgba(outline), 3.4 * scale)          # glass, outlined
    art.line([p(4.2, 11.8), p(10, 6)], rgba(body), 1.8 * scale)
    art.line([p(2.2, 13.8), p(4.4, 11.6)], rgba(outline), 1.4 * scale)      # tip
    art.ellipse(*p(9.2, 1.8), *p(14.2, 6.8), fill=rgba(outline))             # bulb
    art.ellipse(*p(9.9, 2.5), *p(13.5, 6.1), fill=rgba(body))
    art.line([p(7.6, 5.4), p(10.6, 8.4)], rgba(outline), 1.6 * scale)       # collar


def icon(body, outline):
    art = Art(16, 16)
    dropper(art, 1, body, outline)
    return art.result()


def cursor():
    art = Art(32, 32)
    dropper(art, 2, (255, 255, 255), (0, 0, 0))
    return art.result(), (4, 28)


def main():
    os.makedirs(RES, exist_ok=True)
    fantasy.write_icon_file(os.path.join(RES, "picker_active.ico"), [icon(ACCENT, (130, 78, 24))])
    fantasy.write_icon_file(os.path.join(RES, "picker_idle.ico"), [icon((200, 205, 214), (96, 104, 120))])
    image, hotspot = cursor()
    fantasy.write_icon_file(os.path.join(RES, "picker.cur"), [image], kind=2, hotspot=hotspot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
