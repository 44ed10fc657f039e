#!/usr/bin/env python3
"""Makes the installable page's icons from the program's icon file.

    make_icons.py ICON_FILE OUT_DIR SIZE...

OUT_DIR/icon-SIZE.png for each SIZE: the largest image of ICON_FILE (a .ico of uncompressed
bitmaps, 1 to 32 bits a pixel) enlarged to SIZE x SIZE by repeating its pixels, so that it
stays as sharp as the program's own; the icon's mask is transparent.
"""
import os
import struct
import sys
import zlib


def png(width, height, rgba):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    rows = b"".join(b"\0" + rgba[y * width * 4:(y + 1) * width * 4] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def largest_image(data):
    """(width, height, RGBA rows top first) of the icon file's largest image."""
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file")
    entries = []
    for i in range(count):
        width, height, _, _, _, bits, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        entries.append(((width or 256) * (height or 256), bits, offset, size))
    _, _, offset, size = max(entries)
    image = data[offset:offset + size]
    if image[:8] == b"\x89PNG\r\n\x1a\n":
        raise ValueError("the icon's largest image is a PNG: only bitmaps are read")
    header, width, height, _, bits, compression, _, _, _, used = struct.unpack_from("<IiiHHIIiiI", image, 0)
    height //= 2  # the colour image, then the mask
    if compression != 0 or bits not in (1, 4, 8, 24, 32):
        raise ValueError(f"a {bits}-bit bitmap with compression {compression} is not read")
    colours = (used or 1 << bits) if bits <= 8 else 0
    table = [image[header + 4 * i:header + 4 * i + 3] for i in range(colours)]
    pixels_at = header + 4 * colours
    stride = (width * bits + 31) // 32 * 4
    mask_at = pixels_at + stride * height
    mask_stride = (width + 31) // 32 * 4
    has_alpha = bits == 32 and any(image[pixels_at + 3:mask_at:4])
    out = bytearray()
    for y in range(height):
        row = pixels_at + (height - 1 - y) * stride
        mask_row = mask_at + (height - 1 - y) * mask_stride
        for x in range(width):
            if bits <= 8:
                bit = x * bits
                index = (image[row + bit // 8] >> (8 - bits - bit % 8)) & ((1 << bits) - 1)
                blue, green, red = table[index]
                alpha = 255
            else:
                at = row + x * bits // 8
                blue, green, red = image[at:at + 3]
                alpha = image[at + 3] if has_alpha else 255
            if not has_alpha and image[mask_row + x // 8] >> (7 - x % 8) & 1:
                alpha = 0
            out += bytes((red, green, blue, alpha))
    return width, height, bytes(out)


def enlarged(width, height, rgba, size):
    rows = []
    for y in range(size):
        source = rgba[(y * height // size) * width * 4:]
        rows.append(b"".join(source[(x * width // size) * 4:(x * width // size) * 4 + 4] for x in range(size)))
    return b"".join(rows)


def main():
    if len(sys.argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], "rb") as f:
        width, height, rgba = largest_image(f.read())
    os.makedirs(sys.argv[2], exist_ok=True)
    for size in map(int, sys.argv[3:]):
        with open(os.path.join(sys.argv[2], f"icon-{size}.png"), "wb") as f:
            f.write(png(size, size, enlarged(width, height, rgba, size)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
