#!/usr/bin/env python3
"""Compares two folders of 24-bit frame bitmaps pixel for pixel.

    compare_shots.py EXPECTED_DIR ACTUAL_DIR FRAME...

Prints, for every frame, how many pixels differ and the first few of them; exits 1 when
any frame differs or is missing."""
import struct
import sys


def read_bitmap(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    if struct.unpack_from("<H", data, 28)[0] != 24:
        raise ValueError(f"{path}: not a 24-bit bitmap")
    row = (width * 3 + 3) & ~3
    pixels = {}
    for y in range(abs(height)):
        source = offset + (abs(height) - 1 - y if height > 0 else y) * row
        for x in range(width):
            b, g, r = data[source + 3 * x: source + 3 * x + 3]
            pixels[(x, y)] = (r, g, b)
    return width, abs(height), pixels


def main():
    expected_dir, actual_dir, frames = sys.argv[1], sys.argv[2], sys.argv[3:]
    failed = False
    for frame in frames:
        name = f"frame-{int(frame):06d}.bmp"
        try:
            ew, eh, expected = read_bitmap(f"{expected_dir}/{name}")
            aw, ah, actual = read_bitmap(f"{actual_dir}/{name}")
        except (OSError, ValueError) as error:
            print(f"frame {frame}: {error}")
            failed = True
            continue
        if (ew, eh) != (aw, ah):
            print(f"frame {frame}: {aw}x{ah} instead of {ew}x{eh}")
            failed = True
            continue
        differing = [p for p in expected if expected[p] != actual[p]]
        print(f"frame {frame}: {len(differing)} of {ew * eh} pixels differ")
        for x, y in sorted(differing, key=lambda p: (p[1], p[0]))[:8]:
            print(f"  ({x}, {y}): {actual[(x, y)]} instead of {expected[(x, y)]}")
        failed = failed or bool(differing)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
