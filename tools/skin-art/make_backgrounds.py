#!/usr/bin/python3
"""Draws pictures for trying the display's background pictures: landscapes for a picture folder and a
square album cover. Needs Python 3 with Pillow (Debian: python3-pil).

    tools/skin-art/make_backgrounds.py FOLDER [COVER]   # FOLDER gets dusk.jpg, tide.png, field.bmp;
                                                       # COVER (a file path) the album cover
"""

import math
import os
import sys

from PIL import Image, ImageDraw


def gradient(size, top, bottom):
    w, h = size
    image = Image.new("RGB", size)
    draw = ImageDraw.Draw(image)
    for y in range(h):
        t = y / max(1, h - 1)
        draw.line([(0, y), (w, y)], fill=tuple(int(a + (b - a) * t) for a, b in zip(top, bottom)))
    return image


def hills(image, colour, base, amplitude, period, phase):
    w, h = image.size
    points = [(x, base + amplitude * math.sin(x / period + phase)) for x in range(0, w + 8, 8)]
    ImageDraw.Draw(image).polygon(points + [(w, h), (0, h)], fill=colour)


def landscape(sky_top, sky_bottom, sun, layers):
    image = gradient((960, 540), sky_top, sky_bottom)
    draw = ImageDraw.Draw(image)
    x, y, r, colour = sun
    draw.ellipse([x - r, y - r, x + r, y + r], fill=colour)
    for layer in layers:
        hills(image, *layer)
    return image


def cover(size=600):
    image = gradient((size, size), (92, 28, 58), (24, 20, 64))
    draw = ImageDraw.Draw(image)
    for i in range(9, 0, -1):
        r = i * size // 20
        shade = 60 + i * 18
        draw.ellipse([size // 2 - r, size // 2 - r, size // 2 + r, size // 2 + r],
                     outline=(shade, shade // 2 + 40, 120), width=6)
    draw.rectangle([40, size - 90, size - 40, size - 60], fill=(236, 196, 120))
    return image


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    landscape((34, 40, 92), (236, 142, 96), (640, 330, 70, (255, 214, 150)),
              [((88, 52, 92), 380, 40, 90, 0.3), ((46, 30, 64), 440, 30, 60, 1.7)]).save(
                  os.path.join(folder, "dusk.jpg"), quality=90)
    landscape((12, 60, 96), (96, 178, 196), (220, 120, 46, (240, 246, 230)),
              [((20, 92, 120), 400, 18, 40, 0.0), ((10, 50, 80), 460, 14, 26, 2.0)]).save(
                  os.path.join(folder, "tide.png"))
    landscape((120, 170, 220), (220, 226, 200), (800, 100, 50, (255, 250, 210)),
              [((96, 140, 60), 360, 30, 110, 0.9), ((60, 100, 40), 430, 26, 70, 0.2)]).save(
                  os.path.join(folder, "field.bmp"))
    if len(sys.argv) > 2:
        cover().save(sys.argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main())
