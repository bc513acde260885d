#!/usr/bin/python3
"""Draws the pictures of the default skin "Fantasy", the application icon and the link cursor.

Every shape is drawn at four times its size and boxed down, which gives clean anti-aliased edges; the
output is committed, so the build never runs this. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_fantasy.py            # writes data/skins/Fantasy/*.png and the app resources
"""

import os
import struct
import sys

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SKIN = os.path.join(ROOT, "data", "skins", "Fantasy")
RES = os.path.join(ROOT, "src", "MPShared", "app", "res")
S = 4  # supersampling factor

# The palette: deep ink blue, slate greys, one warm accent.
INK = (18, 24, 38)
HEADER_TOP = (26, 33, 50)
HEADER_BOTTOM = (20, 27, 42)
FOOTER = (21, 28, 43)
BORDER = (43, 53, 71)
HAIRLINE = (34, 43, 60)
TEXT = (220, 227, 239)
MUTED = (138, 151, 173)
DIM = (46, 56, 76)
ACCENT = (246, 189, 104)
ACCENT_LIGHT = (255, 214, 150)
ACCENT_DEEP = (228, 146, 62)
DANGER = (229, 72, 77)
WHITE = (255, 255, 255)


def rgba(colour, alpha=255):
    return tuple(colour[:3]) + (alpha,)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


class Art:
    """A picture drawn in supersampled coordinates given in output pixels."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.image = Image.new("RGBA", (width * S, height * S), (0, 0, 0, 0))
        self.draw = ImageDraw.Draw(self.image)

    @staticmethod
    def box(x0, y0, x1, y1):
        return [round(x0 * S), round(y0 * S), round(x1 * S) - 1, round(y1 * S) - 1]

    def rect(self, x0, y0, x1, y1, fill, radius=0):
        self.layer(lambda d: d.rounded_rectangle(self.box(x0, y0, x1, y1), radius=radius * S, fill=fill))

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=0):
        self.layer(lambda d: d.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                                       width=round(width * S)))

    def polygon(self, points, fill):
        self.layer(lambda d: d.polygon([(x * S, y * S) for x, y in points], fill=fill))

    def line(self, points, fill, width, round_caps=True):
        """A polyline of the given stroke width, with round caps and joints."""
        def paint(d):
            pts = [(x * S, y * S) for x, y in points]
            d.line(pts, fill=fill, width=round(width * S), joint="curve")
            if round_caps:
                r = width * S / 2
                for x, y in (pts[0], pts[-1]):
                    d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        self.layer(paint)

    def arc(self, x0, y0, x1, y1, start, end, fill, width):
        self.layer(lambda d: d.arc(self.box(x0, y0, x1, y1), start, end, fill=fill, width=round(width * S)))

    def text(self, x, y, string, size, fill, bold=True):
        name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
        font = ImageFont.truetype(os.path.join("/usr/share/fonts/truetype/dejavu", name), round(size * S))
        self.layer(lambda d: d.text((x * S, y * S), string, font=font, fill=fill, anchor="mm"))

    def layer(self, paint):
        # Each shape on its own layer, composited, so that translucent fills blend instead of replacing.
        layer = Image.new("RGBA", self.image.size, (0, 0, 0, 0))
        paint(ImageDraw.Draw(layer))
        self.image = Image.alpha_composite(self.image, layer)
        self.draw = ImageDraw.Draw(self.image)

    def vgradient(self, x0, y0, x1, y1, top, bottom, alpha=255):
        """Exact pixel rows, drawn without supersampling so that bands stay flat."""
        for y in range(round(y0 * S), round(y1 * S)):
            t = (y - y0 * S) / max(1, (y1 - y0) * S - 1)
            self.draw.line([(x0 * S, y), (x1 * S - 1, y)], fill=rgba(mix(top, bottom, t), alpha))

    def result(self):
        return self.image.resize((self.width, self.height), Image.BOX)


def sheet(cells, width, height, columns=None, rows=None):
    """Cells drawn by cells[i](art, x, y) side by side, or in a grid of the given columns."""
    columns = columns or len(cells)
    rows = rows or (len(cells) + columns - 1) // columns
    art = Art(width * columns, height * rows)
    for i, cell in enumerate(cells):
        if cell:
            cell(art, (i % columns) * width, (i // columns) * height)
    return art.result()


def save(image, name):
    path = os.path.join(SKIN, name)
    image.save(path, optimize=True)
    return path


# --- window background -----------------------------------------------------------------------------

HEADER_H, FOOTER_H, BG_W, BG_MID = 40, 92, 32, 8


def background():
    # Pieces: 8 px edges left and right, 8 px middle rows that tile, the header and footer bands fixed.
    h = HEADER_H + BG_MID + FOOTER_H
    art = Art(BG_W, h)
    art.vgradient(0, 0, BG_W, HEADER_H, HEADER_TOP, HEADER_BOTTOM)
    art.vgradient(0, HEADER_H, BG_W, h - FOOTER_H, INK, INK)
    art.vgradient(0, h - FOOTER_H, BG_W, h, FOOTER, FOOTER)
    art.rect(0, h - FOOTER_H, BG_W, h - FOOTER_H + 1, rgba(HAIRLINE))
    # A faint light edge under the top border, and the frame.
    art.rect(1, 1, BG_W - 1, 2, rgba(WHITE, 14))
    for box in ((0, 0, BG_W, 1), (0, h - 1, BG_W, h), (0, 0, 1, h), (BG_W - 1, 0, BG_W, h)):
        art.rect(*box, rgba(BORDER))
    return art.result()


def floating_background():
    # A rounded smoky strip with per-pixel alpha; 24 px corners, the middle tiles.
    w, h, r = 64, 64, 14
    art = Art(w, h)
    art.rect(0, 0, w, h, rgba(BORDER, 150), radius=r)
    art.rect(1, 1, w - 1, h - 1, rgba((12, 16, 26), 205), radius=r - 1)
    return art.result()


# --- window buttons: 28 x 28 cells, normal, hover, pressed ----------------------------------------

WB = 28


def window_button(glyph, hover_fill=rgba(WHITE, 22), press_fill=rgba(WHITE, 36), hover_glyph=TEXT):
    def cell(state):
        def paint(art, x, y):
            if state:
                art.rect(x + 2, y + 2, x + WB - 2, y + WB - 2, hover_fill if state == 1 else press_fill, radius=6)
            glyph(art, x + WB / 2, y + WB / 2, rgba(MUTED if state == 0 else hover_glyph))
        return paint
    return [cell(0), cell(1), cell(2)]


def g_close(art, cx, cy, c):
    d = 4.6
    art.line([(cx - d, cy - d), (cx + d, cy + d)], c, 1.5)
    art.line([(cx + d, cy - d), (cx - d, cy + d)], c, 1.5)


def g_minimize(art, cx, cy, c):
    art.line([(cx - 5, cy + 0.5), (cx + 5, cy + 0.5)], c, 1.5)


def g_maximize(art, cx, cy, c):
    art.layer(lambda d: d.rounded_rectangle(Art.box(cx - 5, cy - 5, cx + 5, cy + 5), radius=2 * S, outline=c,
                                            width=round(1.5 * S)))


def g_restore(art, cx, cy, c):
    art.line([(cx - 2.5, cy - 5.2), (cx + 5.2, cy - 5.2), (cx + 5.2, cy + 2.5)], c, 1.4)
    art.layer(lambda d: d.rounded_rectangle(Art.box(cx - 5.5, cy - 2.5, cx + 2.7, cy + 5.7), radius=1.5 * S,
                                            outline=c, width=round(1.4 * S)))


def g_menu(art, cx, cy, c):
    for dy in (-4.5, 0, 4.5):
        art.line([(cx - 5.5, cy + dy), (cx + 5.5, cy + dy)], c, 1.5)


def g_pin(art, cx, cy, c):
    # Keep on top: a bar with an arrow rising to it.
    art.line([(cx - 5.5, cy - 5.5), (cx + 5.5, cy - 5.5)], c, 1.5)
    art.line([(cx, cy + 6), (cx, cy - 2)], c, 1.5)
    art.line([(cx - 4, cy + 1.5), (cx, cy - 2.5), (cx + 4, cy + 1.5)], c, 1.5)


def g_click_through(art, cx, cy, c):
    # An arrow pointer over a dashed frame: clicks go through.
    for x0, y0, x1, y1 in ((-6, -6, -2, -6), (1, -6, 5, -6), (-6, -6, -6, -2), (-6, 1, -6, 4)):
        art.line([(cx + x0, cy + y0), (cx + x1, cy + y1)], c, 1.3)
    art.polygon([(cx - 2, cy - 2), (cx + 6.5, cy + 1.5), (cx + 2.5, cy + 2.5), (cx + 1.5, cy + 6.5)], c)


# --- transport -------------------------------------------------------------------------------------

TB, PB = 32, 44


def transport_button(glyph):
    def cell(state):
        def paint(art, x, y):
            if state:
                art.ellipse(x + 1, y + 1, x + TB - 1, y + TB - 1, fill=rgba(WHITE, 18 if state == 1 else 32))
            glyph(art, x + TB / 2, y + TB / 2, rgba(TEXT if state else (196, 205, 221)))
        return paint
    return [cell(0), cell(1), cell(2)]


def g_prev(art, cx, cy, c):
    art.rect(cx - 6.5, cy - 6, cx - 4.5, cy + 6, c, radius=1)
    art.polygon([(cx + 6.5, cy - 6.5), (cx + 6.5, cy + 6.5), (cx - 3.5, cy)], c)


def g_next(art, cx, cy, c):
    art.rect(cx + 4.5, cy - 6, cx + 6.5, cy + 6, c, radius=1)
    art.polygon([(cx - 6.5, cy - 6.5), (cx - 6.5, cy + 6.5), (cx + 3.5, cy)], c)


def g_stop(art, cx, cy, c):
    art.rect(cx - 5, cy - 5, cx + 5, cy + 5, c, radius=2)


def g_floating(art, cx, cy, c):
    # A wide strip with two lyric lines.
    art.layer(lambda d: d.rounded_rectangle(Art.box(cx - 8, cy - 5.5, cx + 8, cy + 5.5), radius=3 * S, outline=c,
                                            width=round(1.4 * S)))
    art.line([(cx - 4.5, cy - 1.5), (cx + 4.5, cy - 1.5)], c, 1.4)
    art.line([(cx - 3, cy + 2), (cx + 3, cy + 2)], c, 1.4)


def play_button(pause):
    fills = [(ACCENT_LIGHT, ACCENT), (mix(ACCENT_LIGHT, WHITE, 0.35), mix(ACCENT, WHITE, 0.2)),
             (ACCENT, ACCENT_DEEP)]

    def cell(state):
        def paint(art, x, y):
            top, bottom = fills[state]
            # A soft shadow, then the disc with a vertical gradient.
            art.ellipse(x + 2, y + 3.5, x + PB - 2, y + PB - 0.5, fill=rgba((0, 0, 0), 70))
            disc = Art(PB, PB)
            disc.vgradient(0, 0, PB, PB, top, bottom)
            mask = Image.new("L", disc.image.size, 0)
            ImageDraw.Draw(mask).ellipse(Art.box(3, 3, PB - 3, PB - 3), fill=255)
            layer = Image.new("RGBA", art.image.size, (0, 0, 0, 0))
            layer.paste(disc.image, (round(x * S), round(y * S)), mask)
            art.image = Image.alpha_composite(art.image, layer)
            art.draw = ImageDraw.Draw(art.image)
            ink = rgba((30, 22, 14))
            cx, cy = x + PB / 2, y + PB / 2
            if pause:
                art.rect(cx - 5.5, cy - 7, cx - 1.8, cy + 7, ink, radius=1.2)
                art.rect(cx + 1.8, cy - 7, cx + 5.5, cy + 7, ink, radius=1.2)
            else:
                art.polygon([(cx - 4.5, cy - 8), (cx - 4.5, cy + 8), (cx + 8, cy)], ink)
        return paint
    return [cell(0), cell(1), cell(2)]


# --- seek slider: 14 px high, end caps 7, tracks 8, thumb 14; thumb looks in three rows ----------------

SK_H, SK_END, SK_TRACK, SK_THUMB = 14, 7, 8, 14


def seek_strip():
    w = 2 * SK_END + 2 * SK_TRACK + SK_THUMB
    art = Art(w, 3 * SK_H)
    y0, y1 = SK_H / 2 - 2, SK_H / 2 + 2
    played, rest = rgba(ACCENT), rgba(DIM)
    # Left cap and played track in the accent; the remaining track and right cap dim.
    art.rect(1, y0, SK_END + 2, y1, played, radius=2)
    art.rect(SK_END, y0, SK_END + SK_TRACK, y1, played)
    x = SK_END + SK_TRACK + SK_THUMB
    art.rect(x, y0, x + SK_TRACK, y1, rest)
    art.rect(x + SK_TRACK - 2, y0, w - 1, y1, rest, radius=2)
    tx = SK_END + SK_TRACK
    # Thumb: normal, pressed, hover.
    for row, (ring, core, halo) in enumerate(((ACCENT, TEXT, 0), (ACCENT_DEEP, ACCENT, 0), (ACCENT, WHITE, 60))):
        cy = row * SK_H + SK_H / 2
        if halo:
            art.ellipse(tx, cy - 7, tx + 14, cy + 7, fill=rgba(ACCENT, halo))
        art.ellipse(tx + 2, cy - 5, tx + 12, cy + 5, fill=rgba(ring))
        art.ellipse(tx + 4, cy - 3, tx + 10, cy + 3, fill=rgba(core))
    return art.result()


# --- scroll bars: 10 px thick, no arrow buttons, a 30 px pill thumb and an 8 px track ---------------

SB_W, SB_THUMB, SB_TRACK = 10, 30, 8


def scroll_strip(vertical):
    along = SB_THUMB + SB_TRACK
    art = Art(3 * SB_W, along) if vertical else Art(along, 3 * SB_W)
    looks = (rgba(MUTED, 110), rgba(ACCENT, 220), rgba(MUTED, 190))
    for state, colour in enumerate(looks):
        o = state * SB_W
        if vertical:
            art.rect(o + 2, 0.5, o + SB_W - 2, SB_THUMB - 0.5, colour, radius=3)
            art.rect(o + 4.5, SB_THUMB, o + SB_W - 4.5, along, rgba(WHITE, 14))
        else:
            art.rect(0.5, o + 2, SB_THUMB - 0.5, o + SB_W - 2, colour, radius=3)
            art.rect(SB_THUMB, o + 4.5, along, o + SB_W - 4.5, rgba(WHITE, 14))
    return art.result()


# --- lyrics toolbar: 28 px cells, rows normal, pressed, hover; cell 0 is the blank ----------------

TL_W, TL_H = 28, 26


def g_search(art, cx, cy, c):
    art.ellipse(cx - 6, cy - 6, cx + 3, cy + 3, outline=c, width=1.5)
    art.line([(cx + 2.5, cy + 2.5), (cx + 6, cy + 6)], c, 1.7)


def g_lyrics_shift(direction):
    def glyph(art, cx, cy, c):
        # A lyric line with a chevron: the lyrics come earlier or later.
        art.line([(cx - 7, cy + 5), (cx + 7, cy + 5)], c, 1.4)
        d = direction
        art.line([(cx - 3 * d, cy - 5), (cx + 2 * d, cy - 1), (cx - 3 * d, cy + 3 - 1)], c, 1.5)
        art.line([(cx + 1 * d, cy - 5), (cx + 6 * d, cy - 1), (cx + 1 * d, cy + 3 - 1)], c, 1.5)
    return glyph


def g_font(step):
    def glyph(art, cx, cy, c):
        art.text(cx - 2.5, cy + 0.5, "A", 13 if step > 0 else 10.5, c)
        art.line([(cx + 4, cy - 4), (cx + 9, cy - 4)], c, 1.4)
        if step > 0:
            art.line([(cx + 6.5, cy - 6.5), (cx + 6.5, cy - 1.5)], c, 1.4)
    return glyph


def g_reload(art, cx, cy, c):
    art.arc(cx - 6, cy - 6, cx + 6, cy + 6, 30, 320, c, 1.5)
    art.polygon([(cx + 2.4, cy - 8.6), (cx + 7.5, cy - 5.8), (cx + 2.6, cy - 2.2)], c)


def toolbar_strip(glyphs):
    cols = 1 + len(glyphs)
    art = Art(cols * TL_W, 3 * TL_H)
    for row, (fill, colour) in enumerate(((None, MUTED), (rgba(WHITE, 36), TEXT), (rgba(WHITE, 20), TEXT))):
        for i, glyph in enumerate(glyphs):
            x, y = (i + 1) * TL_W, row * TL_H
            if fill:
                art.rect(x + 2, y + 1, x + TL_W - 2, y + TL_H - 1, fill, radius=6)
            glyph(art, x + TL_W / 2, y + TL_H / 2, rgba(colour))
    return art.result()


# --- small pieces ------------------------------------------------------------------------------------

def grip():
    art = Art(14, 14)
    for x, y in ((10, 10), (6, 10), (10, 6), (2, 10), (6, 6), (10, 2)):
        art.ellipse(x - 1, y - 1, x + 1, y + 1, fill=rgba(MUTED, 150))
    return art.result()


def note_mark(art, x, y, size, note, lines, first_line):
    """The product's motif: an eighth note with two lyric lines beside it, in a size x size box."""
    u = size / 18
    hx, hy = x + 4.6 * u, y + 13.6 * u
    art.layer(lambda d: d.ellipse(Art.box(hx - 3.6 * u, hy - 2.8 * u, hx + 3.6 * u, hy + 2.8 * u), fill=note))
    art.rect(hx + 2.1 * u, y + 2.2 * u, hx + 3.6 * u, hy, note)
    art.polygon([(hx + 2.1 * u, y + 2.2 * u), (hx + 8.4 * u, y + 5.6 * u), (hx + 8.4 * u, y + 8.4 * u),
                 (hx + 3.6 * u, y + 5.8 * u)], note)
    art.line([(x + 12.4 * u, y + 11 * u), (x + 17.6 * u, y + 11 * u)], first_line, 1.7 * u)
    art.line([(x + 12.4 * u, y + 15 * u), (x + 16 * u, y + 15 * u)], lines, 1.7 * u)


def header_mark():
    art = Art(18, 18)
    note_mark(art, 0, 0, 18, rgba(ACCENT), rgba(MUTED), rgba(ACCENT_LIGHT))
    return art.result()


def icon_image(size):
    art = Art(size, size)
    r = size * 0.22
    tile = Art(size, size)
    tile.vgradient(0, 0, size, size, (34, 44, 66), (16, 21, 34))
    mask = Image.new("L", tile.image.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(Art.box(0, 0, size, size), radius=r * S, fill=255)
    art.image.paste(tile.image, (0, 0), mask)
    art.draw = ImageDraw.Draw(art.image)
    m = size * 0.16
    note_mark(art, m, m, size - 2 * m, rgba(ACCENT), rgba((150, 163, 186)), rgba(ACCENT_LIGHT))
    return art.result()


def hand_cursor():
    # A pointing hand, white with a dark outline; the hot spot is the fingertip.
    def shape(art, grow, colour):
        g = grow
        art.rect(9 - g, 1.5 - g, 14 + g, 20, colour, radius=2.5 + g)                 # index finger
        for x0, top in ((14, 9.5), (18.5, 10.5), (23, 12)):                            # the other fingers
            art.rect(x0 - g, top - g, x0 + 4.5 + g, 21, colour, radius=2.2 + g)
        art.rect(4.5 - g, 14 - g, 9.5, 23, colour, radius=2.2 + g)                    # thumb
        art.rect(7 - g, 17, 27.5 + g, 30.5 + g, colour, radius=5 + g)                 # palm
    art = Art(32, 32)
    shape(art, 1.2, rgba((0, 0, 0)))
    shape(art, 0, rgba(WHITE))
    for x in (14, 18.5, 23):
        art.line([(x, 17.5), (x, 21)], rgba((0, 0, 0), 160), 0.8)
    return art.result(), (11, 2)


# --- icon and cursor files ---------------------------------------------------------------------------

def dib_entry(image):
    """A 32-bit BITMAPINFOHEADER image with its AND mask, as icon and cursor files hold them."""
    w, h = image.size
    header = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
    pixels = bytearray()
    mask = bytearray()
    stride = ((w + 31) // 32) * 4
    for y in range(h - 1, -1, -1):
        row_mask = bytearray(stride)
        for x in range(w):
            r, g, b, a = image.getpixel((x, y))
            pixels += bytes((b, g, r, a))
            if a == 0:
                row_mask[x // 8] |= 0x80 >> (x % 8)
        mask += row_mask
    return header + bytes(pixels) + bytes(mask)


def write_icon_file(path, images, kind=1, hotspot=(0, 0)):
    entries = [dib_entry(image) for image in images]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for image, data in zip(images, entries):
        w, h = image.size
        planes, bits = (1, 32) if kind == 1 else hotspot
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, planes, bits, len(data), offset)
        offset += len(data)
    with open(path, "wb") as file:
        file.write(out + b"".join(entries))


def main():
    os.makedirs(SKIN, exist_ok=True)
    os.makedirs(RES, exist_ok=True)
    save(background(), "bg.png")
    save(floating_background(), "floating_bg.png")
    buttons = {"close": window_button(g_close, rgba(DANGER), rgba(mix(DANGER, (0, 0, 0), 0.2)), WHITE),
               "minimize": window_button(g_minimize), "menu": window_button(g_menu),
               "topmost": window_button(g_pin), "click_through": window_button(g_click_through)}
    for name, cells in buttons.items():
        save(sheet(cells, WB, WB), "wbtn_%s.png" % name)
    save(sheet(window_button(g_maximize) + window_button(g_restore), WB, WB, columns=3), "wbtn_maximize.png")
    for name, glyph in (("prev", g_prev), ("next", g_next), ("stop", g_stop), ("floating", g_floating)):
        save(sheet(transport_button(glyph), TB, TB), "tbtn_%s.png" % name)
    save(sheet(play_button(False) + play_button(True), PB, PB, columns=3), "tbtn_play.png")
    save(seek_strip(), "seek.png")
    save(scroll_strip(True), "vscroll.png")
    save(scroll_strip(False), "hscroll.png")
    save(toolbar_strip([g_search, g_lyrics_shift(-1), g_lyrics_shift(1), g_font(-1), g_font(1), g_reload,
                        g_floating]), "toolbar.png")
    save(grip(), "grip.png")
    save(header_mark(), "mark.png")
    write_icon_file(os.path.join(RES, "tunestrand.ico"), [icon_image(s) for s in (48, 32, 16)])
    cursor, hotspot = hand_cursor()
    write_icon_file(os.path.join(RES, "hand.cur"), [cursor], kind=2, hotspot=hotspot)
    return 0


if __name__ == "__main__":
    sys.exit(main())
