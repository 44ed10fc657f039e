#!/usr/bin/env python3
"""The web page's sprite sheet holds exactly the sprites the rasteriser reads from the
bitmaps, and its atlas is the committed one.

    check_web_assets.py MAKE_SCRIPT RESOURCES_DIR SPRITE_RGBA_TOOL WORK_DIR
"""
import os
import struct
import subprocess
import sys
import zlib


def decode_png(data):
    """A non-interlaced 8-bit RGBA PNG as (width, height, RGBA rows top first); every CRC checked."""
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at, idat, header = 8, b"", None
    while at < len(data):
        length, = struct.unpack_from(">I", data, at)
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        crc, = struct.unpack_from(">I", data, at + 8 + length)
        assert zlib.crc32(kind + body) == crc, f"bad CRC in {kind}"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
        at += 12 + length
    width, height, depth, colour, _, _, interlace = header
    assert (depth, colour, interlace) == (8, 6, 0), f"not 8-bit RGBA: {header}"
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = bytearray(), bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up, corner = previous[i], previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows += line
        previous = line
    return width, height, bytes(rows)


def main():
    make, resources, sprite_rgba, work = sys.argv[1:5]
    out = os.path.join(work, "web")
    subprocess.run([sys.executable, make, resources, out], check=True)
    subprocess.run([sprite_rgba, os.path.join(resources, "bitmaps"), os.path.join(work, "sprites.rgba")], check=True)
    with open(os.path.join(out, "sprites.png"), "rb") as f:
        width, height, pixels = decode_png(f.read())
    with open(os.path.join(work, "sprites.rgba"), "rb") as f:
        expected = f.read()
    failures = []
    if (width, height) != (30, 480):
        failures.append(f"the sheet is {width} x {height}, not 30 x 480")
    elif pixels != expected:
        differing = sum(1 for i in range(0, len(expected), 4) if pixels[i:i + 4] != expected[i:i + 4])
        failures.append(f"{differing} of the sheet's pixels are not the sprites' from the bitmaps")
    with open(os.path.join(out, "glyphs.qkga"), "rb") as f, \
            open(os.path.join(resources, "glyphs", "glyphs.qkga"), "rb") as g:
        if f.read() != g.read():
            failures.append("glyphs.qkga is not the committed atlas")
    transparent = sum(1 for i in range(3, len(pixels), 4) if pixels[i] == 0)
    print(f"sprites.png {os.path.getsize(os.path.join(out, 'sprites.png'))} bytes, {transparent} transparent pixels; "
          f"glyphs.qkga {os.path.getsize(os.path.join(out, 'glyphs.qkga'))} bytes")
    for failure in failures:
        print("FAILED:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
