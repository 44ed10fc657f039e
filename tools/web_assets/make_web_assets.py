#!/usr/bin/env python3
"""Makes the web page's picture files from the committed resources.

    make_web_assets.py RESOURCES_DIR OUT_DIR

OUT_DIR/sprites.png: the sixteen sprites of the sprite table, in its order, one below the
other (30 x 480, 8-bit RGBA), made from RESOURCES_DIR/bitmaps/bitmap_ID.bmp with black
transparent in the colour-keyed entries. Its pixels, row by row, are the bytes that
PictureRaster::SetSprites takes.
OUT_DIR/glyphs.qkga: a copy of RESOURCES_DIR/glyphs/glyphs.qkga for PictureRaster::SetGlyphs.
"""
import os
import shutil
import struct
import sys
import zlib

SIDE = 30
# The sprite table: (bitmap id, colour keyed), for the colours 1..5 block, next, flash; then clear.
BLOCKS = (111, 112, 116, 113, 115)
NEXTS = (119, 120, 121, 122, 123)
FLASHES = (118, 125, 126, 127, 128)
SPRITE_TABLE = [entry for c in range(5)
                for entry in ((BLOCKS[c], True), (NEXTS[c], True), (FLASHES[c], False))] + [(131, False)]


def sprite_rgba(path, keyed):
    """An uncompressed 8-bit 30 x 30 bitmap file as RGBA rows, top first."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(f"{path}: not a bitmap file")
    pixels_at, = struct.unpack_from("<I", data, 10)
    header_size, width, height, _, bits, compression = struct.unpack_from("<IiiHHI", data, 14)
    colours, = struct.unpack_from("<I", data, 46)
    if bits != 8 or compression != 0 or width != SIDE or abs(height) != SIDE:
        raise ValueError(f"{path}: not an uncompressed 8-bit {SIDE} x {SIDE} bitmap")
    colours = colours or 256
    table = 14 + header_size
    row_bytes = (SIDE + 3) & ~3
    out = bytearray()
    for y in range(SIDE):
        file_row = SIDE - 1 - y if height > 0 else y
        for x in range(SIDE):
            index = data[pixels_at + file_row * row_bytes + x]
            if index >= colours:
                raise ValueError(f"{path}: colour index {index} outside the table")
            blue, green, red = data[table + 4 * index: table + 4 * index + 3]
            alpha = 0 if keyed and (red, green, blue) == (0, 0, 0) else 255
            out += bytes((red, green, blue, alpha))
    return bytes(out)


def sprite_sheet(resources):
    return b"".join(sprite_rgba(os.path.join(resources, "bitmaps", f"bitmap_{bitmap}.bmp"), keyed)
                    for bitmap, keyed in SPRITE_TABLE)


def png(width, height, rgba):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    resources, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    sheet = sprite_sheet(resources)
    with open(os.path.join(out, "sprites.png"), "wb") as f:
        f.write(png(SIDE, SIDE * len(SPRITE_TABLE), sheet))
    shutil.copyfile(os.path.join(resources, "glyphs", "glyphs.qkga"), os.path.join(out, "glyphs.qkga"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
