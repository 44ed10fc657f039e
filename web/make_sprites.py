#!/usr/bin/env python3
"""Makes the page's sprite sheet from the committed bitmaps: the sixteen sprites of the
sprite table one below the other in one PNG (30 x 480), in the table's order; in a
colour-keyed sprite black is transparent. Its pixels row by row are each sprite's RGBA in
turn.
usage: make_sprites.py SOURCE_ROOT OUT.png"""
import re
import struct
import sys
import zlib

SIZE = 30


def sprite_table(root):
    ids = dict(re.findall(r'#define (IDB_\w+) (\d+)', open(f'{root}/resources/resource_ids.h').read()))
    table = open(f'{root}/presentation/sprite_table.cpp').read()
    return [(int(ids[name]), keyed == 'true') for name, keyed in re.findall(r'\{(IDB_\w+), (true|false)\}', table)]


def read_bitmap(path):
    data = open(path, 'rb').read()
    offset, = struct.unpack_from('<I', data, 10)
    header_size, width, height, _, bits = struct.unpack_from('<IiiHH', data, 14)
    colours, = struct.unpack_from('<I', data, 46)
    if (width, abs(height), bits) != (SIZE, SIZE, 8):
        raise SystemExit(f'{path}: not a {SIZE} x {SIZE} bitmap of 8 bits per pixel')
    palette_at = 14 + header_size
    palette = [data[palette_at + 4 * i:palette_at + 4 * i + 3] for i in range(colours or 256)]
    stride = (width + 3) & ~3
    rows = []
    for y in range(SIZE):
        source_row = SIZE - 1 - y if height > 0 else y
        start = offset + source_row * stride
        rows.append([palette[index] for index in data[start:start + width]])
    return rows


def png(width, height, pixels):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    raw = b''.join(b'\0' + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def main():
    root, out = sys.argv[1], sys.argv[2]
    table = sprite_table(root)
    pixels = bytearray()
    for bitmap_id, keyed in table:
        for row in read_bitmap(f'{root}/resources/bitmaps/bitmap_{bitmap_id}.bmp'):
            for blue, green, red in row:
                transparent = keyed and (red, green, blue) == (0, 0, 0)
                pixels += bytes((red, green, blue, 0 if transparent else 255))
    open(out, 'wb').write(png(SIZE, SIZE * len(table), pixels))


main()
