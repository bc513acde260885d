#!/usr/bin/env python3
"""Picture files made by Pillow and ImageMagick, for the image loader tests, with the pixels a loader
must give for each.

    make_image_fixtures.py    writes images/ beside this script (needs Pillow and ImageMagick's convert)

images/expected.txt has a line per file: name, width, height, the bits per pixel of the loaded bitmap
(24 or 32, or 0 for a file that must be refused) and the largest difference allowed per channel (0 but
for JPEG and for composition over a background colour). name.bgra holds the pixels
from the top row down, four bytes each: B, G, R and A (255 for 24-bit results; 32-bit results are
pre-multiplied as the loader gives them, except 32-bit BMP files, whose bytes are taken as stored).

Expected pixels come from the pictures before they were written, so a reader that agrees with the
writer is not enough; where Pillow can read the file back, it is checked to agree too.
"""
import io
import random
import struct
import subprocess
import tempfile
from pathlib import Path

from PIL import Image, PngImagePlugin

HERE = Path(__file__).resolve().parent
OUT = HERE / 'images'
W, H = 13, 9  # odd sizes: rows of every depth need padding


def rng(seed):
    return random.Random(seed)


def rgb_picture(seed, w=W, h=H, step=1):
    r = rng(seed)
    im = Image.new('RGB', (w, h))
    im.putdata([tuple(r.randrange(0, 256, step) for _ in range(3)) for _ in range(w * h)])
    return im


def rgba_picture(seed, w=W, h=H):
    r = rng(seed)
    alphas = [0, 255, 255, 1, 128, 254]
    pixels = []
    for _ in range(w * h):
        a = r.choice(alphas + [r.randrange(256)])
        pixels.append(tuple(r.randrange(256) for _ in range(3)) + (a,))
    im = Image.new('RGBA', (w, h))
    im.putdata(pixels)
    return im


def palette_picture(seed, colours, w=W, h=H):
    r = rng(seed)
    im = Image.new('P', (w, h))
    palette = [r.randrange(256) for _ in range(3 * colours)]
    im.putpalette(palette)
    im.putdata([r.randrange(colours) for _ in range(w * h)])
    return im


def bgra(im, premultiply=True):
    """The loader's bytes for a picture: 24-bit results get A 255, 32-bit ones are pre-multiplied."""
    out = bytearray()
    for r, g, b, a in im.convert('RGBA').getdata():
        if premultiply:
            r, g, b = r * a // 255, g * a // 255, b * a // 255
        out += bytes((b, g, r, a))
    return bytes(out)


def opaque(im):
    rgb = im.convert('RGB')
    rgb.info.pop('transparency', None)  # else the colour that was transparent would be again
    return bgra(rgb)


def pillow(im, fmt, **options):
    data = io.BytesIO()
    im.save(data, fmt, **options)
    return data.getvalue()


def magick(im, *arguments, source_format='PNG'):
    """Writes im through ImageMagick's convert: arguments are the options and the output's type prefix."""
    with tempfile.TemporaryDirectory() as folder:
        source = Path(folder) / ('in.' + source_format.lower())
        im.save(source, source_format)
        target = Path(folder) / 'out'
        subprocess.run(['convert', str(source), *arguments[:-1], arguments[-1] + ':' + str(target)],
                       check=True)
        return target.read_bytes()


def magick_new(*arguments):
    with tempfile.TemporaryDirectory() as folder:
        target = Path(folder) / 'out'
        subprocess.run(['convert', *arguments[:-1], arguments[-1] + ':' + str(target)], check=True)
        return target.read_bytes()


def magick_16_bits(seed, channels):
    """A PNG of 16 bits a channel from random samples, whose low bytes differ from their high ones."""
    r = rng(seed)
    samples = [r.randrange(65536) for _ in range(W * H * channels)]
    kind = 'RGB' if channels == 3 else 'RGBA'
    with tempfile.TemporaryDirectory() as folder:
        raw, target = Path(folder) / 'in.raw', Path(folder) / 'out.png'
        raw.write_bytes(struct.pack('>%dH' % len(samples), *samples))
        subprocess.run(['convert', '-size', '%dx%d' % (W, H), '-depth', '16', '-endian', 'MSB',
                        '%s:%s' % (kind, raw), '-define', 'png:exclude-chunks=all',
                        'PNG%d:%s' % (16 * channels, target)], check=True)
        data = target.read_bytes()
    assert png_chunks(data)[0][1][8] == 16
    return data, samples


def gif_interlaced(data):
    """Whether the first image descriptor says interlaced."""
    flags = data[10]
    at = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    while data[at] == 0x21:
        at += 2
        while data[at]:
            at += data[at] + 1
        at += 1
    assert data[at] == 0x2C
    return bool(data[at + 9] & 0x40)


def png_chunks(data):
    chunks, at = [], 8
    while at < len(data):
        size, kind = struct.unpack('>I4s', data[at:at + 8])
        chunks.append((kind, data[at + 8:at + 8 + size]))
        at += 12 + size
    return chunks


def bmp_fields(data):
    offset, info_size, width, height, _, bpp, compression = struct.unpack('<I I i i H H I', data[10:34])
    return offset, info_size, width, height, bpp, compression


def top_down(data):
    """A bottom-up BMP turned top-down: rows reversed, height negated."""
    offset, _, width, height, bpp, _ = bmp_fields(data)
    stride = (width * bpp + 31) // 32 * 4
    rows = [data[offset + i * stride:offset + (i + 1) * stride] for i in range(height)]
    head = bytearray(data[:offset])
    struct.pack_into('<i', head, 22, -height)
    return bytes(head) + b''.join(reversed(rows))


def with_pixel_gap(data, gap):
    """The pixels moved back by gap bytes of filler, which the file header's offset points past."""
    offset = bmp_fields(data)[0]
    head = bytearray(data[:offset])
    struct.pack_into('<I', head, 10, offset + gap)
    struct.pack_into('<I', head, 2, len(data) + gap)
    return bytes(head) + b'\xA5' * gap + data[offset:]


def with_colours_used(data, count):
    head = bytearray(data)
    struct.pack_into('<I', head, 46, count)
    return bytes(head)


def gif_with_application_block(data, payload):
    """An application extension after the header and global colour table, its one data block of
    another size than the 3 bytes of a loop count."""
    flags = data[10]
    at = 13 + (3 << ((flags & 7) + 1) if flags & 0x80 else 0)
    block = b'\x21\xFF\x0BXMP DataXMP' + bytes((len(payload),)) + payload + b'\x00'
    return data[:at] + block + data[at:]


def pillow_reads(data):
    return Image.open(io.BytesIO(data))


def cases():
    """(name, file bytes, loaded bpp, tolerance, expected bytes or None for a refused file)."""
    rgb = rgb_picture(1)
    rgba = rgba_picture(2)
    p256 = palette_picture(3, 256)
    p16 = palette_picture(4, 16)
    p2 = palette_picture(5, 2)
    grey = rgb_picture(6).convert('L')
    yield 'png_rgb.png', pillow(rgb, 'PNG'), 24, 0, opaque(rgb)
    yield 'png_rgba.png', pillow(rgba, 'PNG'), 32, 0, bgra(rgba)
    yield 'png_grey.png', pillow(grey, 'PNG'), 24, 0, opaque(grey)
    grey_alpha = rgba.convert('LA')
    yield 'png_grey_alpha.png', pillow(grey_alpha, 'PNG'), 32, 0, bgra(grey_alpha)
    yield 'png_palette_8.png', pillow(p256, 'PNG'), 24, 0, opaque(p256)
    yield 'png_palette_4.png', pillow(p16, 'PNG', bits=4), 24, 0, opaque(p16)
    yield 'png_palette_1.png', pillow(p2, 'PNG', bits=1), 24, 0, opaque(p2)
    # Transparent palette entries make the picture 32-bit.
    trns = p16.copy()
    alphas = bytes([0, 128, 255, 64] + [255] * 12)
    yield 'png_palette_trns.png', pillow(trns, 'PNG', bits=4, transparency=alphas), 32, 0, \
        bgra(_apply_palette_alpha(trns, alphas))
    mono = rgb_picture(7).convert('1')
    yield 'png_mono.png', pillow(mono, 'PNG'), 24, 0, opaque(mono)
    # A background colour: translucent pixels are composed over it and the result is 24-bit.
    info = PngImagePlugin.PngInfo()
    info.add(b'bKGD', struct.pack('>HHH', 40, 200, 90))
    yield 'png_background.png', pillow(rgba, 'PNG', pnginfo=info), 24, 1, \
        _over_background(rgba, (40, 200, 90))
    # Sixteen bits a channel keep their high byte.
    r = rng(8)
    grey16 = Image.new('I;16', (W, H))
    grey16.putdata([r.randrange(65536) for _ in range(W * H)])
    yield 'png_grey_16.png', pillow(grey16, 'PNG'), 24, 0, \
        b''.join(bytes((v >> 8,) * 3 + (255,)) for v in grey16.getdata())
    for name, channels in (('png_rgb_16.png', 3), ('png_rgba_16.png', 4)):
        data, samples = magick_16_bits(20 + channels, channels)
        yield name, data, 24 if channels == 3 else 32, 0, _high_bytes(samples, channels)
    # Adam7 interlacing.
    data = magick(rgba, '-interlace', 'PNG', '-define', 'png:exclude-chunks=all', 'PNG32')
    assert png_chunks(data)[0][1][12] == 1
    yield 'png_adam7.png', data, 32, 0, bgra(rgba)

    # JPEG: the expected pixels are Pillow's reading of the same file (the same library family).
    photo = _smooth_picture(10, 16, 12)
    for name, options in (('jpeg_baseline.jpg', {}), ('jpeg_progressive.jpg', {'progressive': True}),
                          ('jpeg_444.jpg', {'subsampling': 0})):
        data = pillow(photo, 'JPEG', quality=85, **options)
        yield name, data, 24, 2, opaque(pillow_reads(data))
    data = pillow(photo.convert('L'), 'JPEG', quality=85)
    yield 'jpeg_grey.jpg', data, 24, 2, opaque(pillow_reads(data))
    # CMYK as written with an Adobe marker: the library gives the inverted values, which the loader
    # multiplies out.
    data = pillow(photo.convert('CMYK'), 'JPEG', quality=90)
    yield 'jpeg_cmyk.jpg', data, 24, 2, _cmyk_as_loaded(pillow_reads(data))

    # GIF: Pillow interlaces pictures of at least 16 rows; ImageMagick interlaces small ones (but for
    # 3 and 4 rows, where it stores some rows twice or out of order).
    for name, im, options in (('gif_8.gif', p256, {}), ('gif_4.gif', p16, {}), ('gif_1.gif', p2, {}),
                              ('gif_interlaced.gif', palette_picture(11, 200, 17, 21), {}),
                              ('gif_not_interlaced.gif', palette_picture(11, 200, 17, 21),
                               {'interlace': False}),
                              ('gif_transparent.gif', p16, {'transparency': 3}),
                              ('gif_loop.gif', p16, {'loop': 0})):
        data = pillow(im, 'GIF', **options)
        yield name, data, 24, 0, opaque(im)
    assert gif_interlaced(pillow(palette_picture(11, 200, 17, 21), 'GIF'))
    for height in (1, 2, 5, 7, 9):
        im = palette_picture(12 + height, 16, 7, height)
        data = magick(im, '-interlace', 'GIF', 'GIF')
        assert gif_interlaced(data)
        yield 'gif_interlaced_%d.gif' % height, data, 24, 0, opaque(im)
    yield 'gif_xmp_block.gif', gif_with_application_block(pillow(p16, 'GIF'), b'<x:xmpmeta/>'), 24, 0, \
        opaque(p16)

    # BMP of every depth; ImageMagick writes the 4- and 16-bit ones (and version 5 headers).
    yield 'bmp_1.bmp', pillow(mono, 'BMP'), 24, 0, opaque(mono)
    yield 'bmp_4.bmp', magick(p16, 'BMP3'), 24, 0, opaque(p16)
    yield 'bmp_8.bmp', pillow(p256, 'BMP'), 24, 0, opaque(p256)
    # Colours that every rounding takes to the same 5-bit values k, which load as k * 8.
    r = rng(13)
    fives = [tuple(r.randrange(32) for _ in range(3)) for _ in range(W * H)]
    rgb555 = Image.new('RGB', (W, H))
    rgb555.putdata([tuple(-(-k * 255 // 31) for k in p) for p in fives])
    yield 'bmp_16.bmp', magick(rgb555, '-define', 'bmp:subtype=RGB555', 'BMP'), 24, 0, \
        b''.join(bytes((b * 8, g * 8, r * 8, 255)) for r, g, b in fives)
    yield 'bmp_24.bmp', pillow(rgb, 'BMP'), 24, 0, opaque(rgb)
    yield 'bmp_32.bmp', pillow(rgba, 'BMP'), 32, 0, bgra(rgba, premultiply=False)
    yield 'bmp_32_v5.bmp', magick(rgba, 'BMP'), 32, 0, bgra(rgba, premultiply=False)
    yield 'bmp_24_v5.bmp', magick(rgb, '-alpha', 'off', 'BMP'), 24, 0, opaque(rgb)
    yield 'bmp_24_top_down.bmp', top_down(pillow(rgb, 'BMP')), 24, 0, opaque(rgb)
    yield 'bmp_8_top_down.bmp', top_down(pillow(p256, 'BMP')), 24, 0, opaque(p256)
    yield 'bmp_8_pixel_gap.bmp', with_pixel_gap(pillow(p256, 'BMP'), 6), 24, 0, opaque(p256)
    # A colour count beyond the palette: 2^bpp entries are read.
    yield 'bmp_4_colours_used.bmp', with_colours_used(magick(p16, 'BMP3'), 1000), 24, 0, opaque(p16)

    # One pixel wider than any loader takes.
    wide = Image.new('L', (16385, 8), 77)
    yield 'png_too_wide.png', pillow(wide.crop((0, 0, 16385, 1)), 'PNG'), 0, 0, None
    yield 'jpeg_too_wide.jpg', pillow(wide, 'JPEG'), 0, 0, None
    yield 'gif_too_wide.gif', pillow(wide.crop((0, 0, 16385, 1)).convert('P'), 'GIF'), 0, 0, None
    yield 'bmp_too_wide.bmp', pillow(wide.crop((0, 0, 16385, 1)).convert('1'), 'BMP'), 0, 0, None


def _apply_palette_alpha(im, alphas):
    palette = im.getpalette()
    out = Image.new('RGBA', im.size)
    out.putdata([tuple(palette[3 * i:3 * i + 3]) + (alphas[i] if i < len(alphas) else 255,)
                 for i in im.getdata()])
    return out


def _over_background(im, background):
    # libpng's composition of 8-bit values without gamma.
    out = bytearray()
    for *colour, a in im.getdata():
        mixed = []
        for fg, bg in zip(colour, background):
            t = fg * a + bg * (255 - a) + 128
            mixed.append((t + (t >> 8)) >> 8)
        r, g, b = mixed
        out += bytes((b, g, r, 255))
    return bytes(out)


def _high_bytes(samples, channels):
    out = bytearray()
    for at in range(0, len(samples), channels):
        r, g, b = (v >> 8 for v in samples[at:at + 3])
        a = samples[at + 3] >> 8 if channels == 4 else 255
        out += bytes((b * a // 255, g * a // 255, r * a // 255, a))
    return bytes(out)


def _smooth_picture(seed, w, h):
    r = rng(seed)
    corners = [[r.randrange(256) for _ in range(3)] for _ in range(4)]
    im = Image.new('RGB', (w, h))
    pixels = []
    for y in range(h):
        for x in range(w):
            u, v = x / (w - 1), y / (h - 1)
            pixels.append(tuple(int(corners[0][c] * (1 - u) * (1 - v) + corners[1][c] * u * (1 - v) +
                                    corners[2][c] * (1 - u) * v + corners[3][c] * u * v) for c in range(3)))
    im.putdata(pixels)
    return im


def _cmyk_as_loaded(im):
    assert im.mode == 'CMYK'
    out = bytearray()
    for c, m, y, k in im.getdata():
        c, m, y, k = 255 - c, 255 - m, 255 - y, 255 - k
        out += bytes((y * k // 255, m * k // 255, c * k // 255, 255))
    return bytes(out)


def check_with_pillow(name, data, expected, tolerance):
    """Pillow's reading agrees with the expected pixels where Pillow gives the same kind of result."""
    # Pillow reads these otherwise (it scales 5-bit values up, for one), refuses the overrun colour
    # count, and misreads small interlaced GIFs, which it never writes.
    if name.startswith(('jpeg_cmyk', 'png_background', 'png_grey_16', 'bmp_16', 'bmp_32', 'bmp_4_colours',
                        'gif_interlaced_')):
        return
    im = pillow_reads(data)
    if name.startswith('gif') or expected[3::4] == b'\xff' * (len(expected) // 4):
        got = opaque(im)
    else:
        got = bgra(im.convert('RGBA'))
    assert all(abs(a - b) <= tolerance for a, b in zip(got, expected)), name


def main():
    OUT.mkdir(exist_ok=True)
    for old in OUT.iterdir():
        old.unlink()
    lines = []
    for name, data, bpp, tolerance, expected in cases():
        im = pillow_reads(data)
        width, height = im.size
        (OUT / name).write_bytes(data)
        if expected is not None:
            assert len(expected) == width * height * 4, name
            check_with_pillow(name, data, expected, tolerance)
            (OUT / (name + '.bgra')).write_bytes(expected)
        lines.append('%s %d %d %d %d' % (name, width, height, bpp, tolerance))
    (OUT / 'expected.txt').write_text('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
