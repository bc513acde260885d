#!/usr/bin/python3
"""Draws the pictures of the default skin's lyrics editor window: its background, the toolbar strip and
the small play/pause button of its footer, and the main window's button that opens it. Same palette and drawing helpers as make_fantasy.py; the
output is committed. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_editor.py             # writes data/skins/Fantasy/editor_*.png
"""

import math
import sys

from make_fantasy import (BG_W, BORDER, FOOTER, HAIRLINE, HEADER_BOTTOM, HEADER_TOP, INK, MUTED, TEXT, TL_H,
                          TL_W, WB, WHITE, S, Art, g_search, rgba, save, sheet, window_button)

# Bands of the background, from the top: title 40, menu bar 24, toolbar 32; the 8 middle rows tile;
# the footer is 44. The skin names the same numbers in VertExtendPos.
TITLE_H, MENU_H, TOOLS_H, MID_H, FOOT_H = 40, 24, 32, 8, 44
TOP_H = TITLE_H + MENU_H + TOOLS_H
BAR_BAND = (23, 30, 46)


def background():
    h = TOP_H + MID_H + FOOT_H
    art = Art(BG_W, h)
    art.vgradient(0, 0, BG_W, TITLE_H, HEADER_TOP, HEADER_BOTTOM)
    art.vgradient(0, TITLE_H, BG_W, TOP_H, BAR_BAND, BAR_BAND)
    art.vgradient(0, TOP_H, BG_W, h - FOOT_H, INK, INK)
    art.vgradient(0, h - FOOT_H, BG_W, h, FOOTER, FOOTER)
    # Hairlines between title and menu bar, under the toolbar and above the footer.
    for y in (TITLE_H, TOP_H - 1, h - FOOT_H):
        art.rect(0, y, BG_W, y + 1, rgba(HAIRLINE))
    art.rect(1, 1, BG_W - 1, 2, rgba(WHITE, 14))
    for box in ((0, 0, BG_W, 1), (0, h - 1, BG_W, h), (0, 0, 1, h), (BG_W - 1, 0, BG_W, h)):
        art.rect(*box, rgba(BORDER))
    return art.result()


# --- toolbar glyphs, centred on (cx, cy) in a 28 x 26 cell ------------------------------------------

def g_new(art, cx, cy, c):
    art.line([(cx + 1.5, cy - 7), (cx - 5, cy - 7), (cx - 5, cy + 7), (cx + 5, cy + 7), (cx + 5, cy - 3.5),
              (cx + 1.5, cy - 7), (cx + 1.5, cy - 3.5), (cx + 5, cy - 3.5)], c, 1.3)


def g_open(art, cx, cy, c):
    art.line([(cx - 7, cy + 6), (cx - 7, cy - 5.5), (cx - 2.5, cy - 5.5), (cx - 1, cy - 3.5), (cx + 5, cy - 3.5),
              (cx + 5, cy - 1)], c, 1.3)
    art.line([(cx - 7, cy + 6), (cx - 4, cy - 1), (cx + 7.5, cy - 1), (cx + 4.5, cy + 6), (cx - 7, cy + 6)],
             c, 1.3)


def g_save(art, cx, cy, c):
    art.line([(cx - 6.5, cy - 6.5), (cx + 4, cy - 6.5), (cx + 6.5, cy - 4), (cx + 6.5, cy + 6.5),
              (cx - 6.5, cy + 6.5), (cx - 6.5, cy - 6.5)], c, 1.3)
    art.rect(cx - 3.5, cy - 6.5, cx + 2.5, cy - 2.5, c, radius=0.5)
    art.rect(cx - 3.5, cy + 1.5, cx + 3.5, cy + 6.5, c, radius=0.8)


def g_undo(direction):
    def glyph(art, cx, cy, c):
        # A hook: from the arrow head the line runs across, turns round and comes back below.
        d = direction
        r, ox, oy = 4.5, cx + 1.5 * d, cy + 0.5
        turn = [(ox + d * r * math.sin(math.pi * t / 12), oy - r * math.cos(math.pi * t / 12)) for t in range(13)]
        art.line([(cx - 3.5 * d, oy - r)] + turn + [(cx - 4 * d, oy + r)], c, 1.5)
        art.polygon([(cx - 7.5 * d, oy - r), (cx - 3 * d, oy - r - 3.8), (cx - 3 * d, oy - r + 3.8)], c)
    return glyph


def g_cut(art, cx, cy, c):
    art.ellipse(cx - 6.5, cy + 1.5, cx - 1.5, cy + 6.5, outline=c, width=1.3)
    art.ellipse(cx + 1.5, cy + 1.5, cx + 6.5, cy + 6.5, outline=c, width=1.3)
    art.line([(cx - 2.6, cy + 2.2), (cx + 3.5, cy - 7)], c, 1.3)
    art.line([(cx + 2.6, cy + 2.2), (cx - 3.5, cy - 7)], c, 1.3)


def g_copy(art, cx, cy, c):
    # The sheet behind shows only where the front one leaves it.
    art.line([(cx + 2.5, cy - 4.5), (cx + 2.5, cy - 6.5), (cx - 6.5, cy - 6.5), (cx - 6.5, cy + 3.5),
              (cx - 4.5, cy + 3.5)], c, 1.3)
    art.layer(lambda d: d.rounded_rectangle(Art.box(cx - 2.5, cy - 2.5, cx + 6.5, cy + 7.5), radius=1.5 * S,
                                            outline=c, width=round(1.3 * S)))


def g_paste(art, cx, cy, c):
    art.layer(lambda d: d.rounded_rectangle(Art.box(cx - 6, cy - 5, cx + 6, cy + 7.5), radius=1.5 * S,
                                            outline=c, width=round(1.3 * S)))
    art.rect(cx - 3, cy - 7, cx + 3, cy - 3.5, c, radius=1)
    art.line([(cx - 3, cy + 1), (cx + 3, cy + 1)], c, 1.2)
    art.line([(cx - 3, cy + 4), (cx + 1.5, cy + 4)], c, 1.2)


def brackets(art, cx, cy, c, half=6.5, height=6):
    """The time tag's square brackets, the editor's mark for a stamp."""
    art.line([(cx - half + 2.5, cy - height), (cx - half, cy - height), (cx - half, cy + height),
              (cx - half + 2.5, cy + height)], c, 1.3, round_caps=False)
    art.line([(cx + half - 2.5, cy - height), (cx + half, cy - height), (cx + half, cy + height),
              (cx + half - 2.5, cy + height)], c, 1.3, round_caps=False)


def g_stamp_down(art, cx, cy, c):
    # Stamp and move on: the tag with an arrow pointing down out of it.
    brackets(art, cx - 2.5, cy - 1.5, c, half=5, height=4.5)
    art.ellipse(cx - 4, cy - 3, cx - 1, cy, fill=c)
    art.line([(cx + 6, cy - 6), (cx + 6, cy + 5)], c, 1.4)
    art.polygon([(cx + 3, cy + 3.5), (cx + 9, cy + 3.5), (cx + 6, cy + 8)], c)
    art.line([(cx - 7.5, cy + 7), (cx + 1.5, cy + 7)], c, 1.3)


def g_stamp(art, cx, cy, c):
    brackets(art, cx, cy, c)
    art.ellipse(cx - 2, cy - 2, cx + 2, cy + 2, fill=c)


def g_untag(art, cx, cy, c):
    brackets(art, cx, cy, c)
    art.line([(cx - 2.3, cy - 2.3), (cx + 2.3, cy + 2.3)], c, 1.3)
    art.line([(cx + 2.3, cy - 2.3), (cx - 2.3, cy + 2.3)], c, 1.3)


def g_shift(direction):
    def glyph(art, cx, cy, c):
        # The tag moves earlier or later by a step.
        d = direction
        brackets(art, cx, cy, c)
        art.line([(cx - 2.5 * d, cy), (cx + 2.5 * d, cy)], c, 1.3)
        art.line([(cx + 0.3 * d, cy - 2.4), (cx + 2.7 * d, cy), (cx + 0.3 * d, cy + 2.4)], c, 1.3)
    return glyph


def g_jump(art, cx, cy, c):
    # Play from this line: a triangle before a text line.
    art.polygon([(cx - 7, cy - 5.5), (cx - 7, cy + 2.5), (cx - 1.5, cy - 1.5)], c)
    art.line([(cx + 1.5, cy - 1.5), (cx + 7, cy - 1.5)], c, 1.4)
    art.line([(cx - 7, cy + 6), (cx + 7, cy + 6)], c, 1.4)


# Columns of the strip (units of 28 px): 0 is the blank; then the glyphs in the order of the skin's
# buttons; then the disabled looks of undo, redo, cut and copy; the separator cell follows at its end.
GLYPHS = [g_new, g_open, g_save, g_undo(1), g_undo(-1), g_cut, g_copy, g_paste, g_stamp_down, g_stamp, g_untag,
          g_shift(-1), g_shift(1), g_jump, g_search]
DISABLED = [3, 4, 5, 6]  # indexes into GLYPHS
SEP_W = 12
DISABLED_INK = (70, 80, 101)


def toolbar_strip():
    cols = 1 + len(GLYPHS) + len(DISABLED)
    sep_x = cols * TL_W
    art = Art(sep_x + SEP_W, 3 * TL_H)
    looks = ((None, MUTED), (rgba(WHITE, 36), TEXT), (rgba(WHITE, 20), TEXT))
    for row, (fill, colour) in enumerate(looks):
        y = row * TL_H
        for i, glyph in enumerate(GLYPHS):
            x = (i + 1) * TL_W
            if fill:
                art.rect(x + 2, y + 1, x + TL_W - 2, y + TL_H - 1, fill, radius=6)
            glyph(art, x + TL_W / 2, y + TL_H / 2, rgba(colour))
        for j, i in enumerate(DISABLED):
            x = (1 + len(GLYPHS) + j) * TL_W
            GLYPHS[i](art, x + TL_W / 2, y + TL_H / 2, rgba(DISABLED_INK))
        art.rect(sep_x + SEP_W / 2 - 0.5, y + 6, sep_x + SEP_W / 2 + 0.5, y + TL_H - 6, rgba(HAIRLINE))
    return art.result()


def g_play(art, cx, cy, c):
    art.polygon([(cx - 3.5, cy - 6), (cx - 3.5, cy + 6), (cx + 6, cy)], c)


def g_pause(art, cx, cy, c):
    art.rect(cx - 5, cy - 5.5, cx - 1.5, cy + 5.5, c, radius=1)
    art.rect(cx + 1.5, cy - 5.5, cx + 5, cy + 5.5, c, radius=1)


def g_pencil(art, cx, cy, c):
    # The main window's button that opens the editor: a pencil over a line of text.
    art.line([(cx - 4.5, cy + 3.5), (cx + 3.5, cy - 4.5)], c, 3.2)
    art.polygon([(cx - 6.2, cy + 1.8), (cx - 2.8, cy + 5.2), (cx - 7, cy + 6)], c)
    art.line([(cx + 1, cy + 6), (cx + 6.5, cy + 6)], c, 1.4)


def main():
    save(background(), "editor_bg.png")
    save(toolbar_strip(), "editor_toolbar.png")
    save(sheet(window_button(g_play) + window_button(g_pause), WB, WB, columns=3), "editor_play.png")
    save(sheet(window_button(g_pencil), WB, WB), "wbtn_editor.png")
    return 0


if __name__ == "__main__":
    sys.exit(main())
