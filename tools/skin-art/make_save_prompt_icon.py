#!/usr/bin/python3
"""Draws the icon of the question whether changed lyrics are saved: a speech bubble in the accent colour
with a question mark, at 32 x 32 and 16 x 16. The output is committed beside the dialogs' resources.
Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_save_prompt_icon.py   # writes src/MPShared/dialogs/res/save_prompt.ico
"""

import os
import sys

import make_fantasy as fantasy
from make_fantasy import ACCENT, ACCENT_DEEP, ACCENT_LIGHT, INK, Art, rgba


def bubble_icon(size):
    # Drawn on a grid of 32 units; the small size keeps a thicker outline and a larger mark, so that
    # both stay readable at 16 pixels.
    k = size / 32
    small = size < 24
    art = Art(size, size)
    edge = (1.6 if small else 1.2) / k
    def bubble(grow, colour):
        art.rect((2 - grow) * k, (2.5 - grow) * k, (30 + grow) * k, (23 + grow) * k, colour, radius=(7 + grow) * k)
        art.polygon([(8 * k, (21 - grow) * k), ((7 - grow * 1.4) * k, (30.5 + grow * 1.2) * k),
                     ((16 + grow) * k, (21 - grow) * k)], colour)
    bubble(edge, rgba(ACCENT_DEEP))
    bubble(0, rgba(ACCENT))
    art.rect(5 * k, 4.5 * k, 27 * k, 9 * k, rgba(ACCENT_LIGHT, 110), radius=4 * k)
    art.text(16 * k, 13 * k, "?", (22 if small else 19) * k, rgba(INK))
    return art.result()


def main():
    path = os.path.join(fantasy.ROOT, "src", "MPShared", "dialogs", "res", "save_prompt.ico")
    fantasy.write_icon_file(path, [bubble_icon(s) for s in (32, 16)])
    return 0


if __name__ == "__main__":
    sys.exit(main())
