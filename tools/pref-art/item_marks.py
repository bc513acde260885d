#!/usr/bin/env python3
"""The marks of the advanced settings' rows: two 16-pixel images on white (the mask colour), a blue
dot for a changed setting and nothing for one at its default. Writes a 24-bit BMP."""
import struct
import sys

W, H = 32, 16


def pixel(x, y):
    if x < 16:
        # Anti-aliased dot of radius 4 around the image's centre.
        d = ((x + 0.5 - 8) ** 2 + (y + 0.5 - 8) ** 2) ** 0.5
        cover = max(0.0, min(1.0, 4.5 - d))
        if cover > 0:
            blue = (0x20, 0x5C, 0xD8)
            # Blend with a light blue, never white, so that the mask keeps the edge.
            edge = (0xA8, 0xC4, 0xF0)
            return tuple(round(e + (b - e) * cover) for b, e in zip(blue, edge))
    return (255, 255, 255)


def main(path):
    row = (W * 3 + 3) & ~3
    rows = []
    for y in range(H - 1, -1, -1):
        data = b"".join(bytes((b, g, r)) for r, g, b in (pixel(x, y) for x in range(W)))
        rows.append(data + b"\0" * (row - W * 3))
    image = b"".join(rows)
    header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, W, H, 1, 24, 0, len(image), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + image)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "item_marks.bmp")
