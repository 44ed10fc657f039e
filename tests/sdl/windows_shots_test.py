#!/usr/bin/env python3
"""The native program's window against the Windows program's own shots: a recorded game
watched in the native window under Xvfb, and the same game drawn by the Windows replay
tool through GDI and DirectDraw under Wine; the title and the frames of play are equal
pixel for pixel.

    windows_shots_test.py --program BIN --windows-replay EXE --wine-run SCRIPT --source ROOT --work DIR
(on the X display of the test command)
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys

# The title with the recording's record, the game's frames and the name dialog's answer.
FRAMES = [2, 12, 113, 125, 131, 137, 143, 242, 260]


def bitmap_rgb(path):
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    row = (width * 3 + 3) & ~3
    out = bytearray()
    for y in range(abs(height)):
        source = offset + (abs(height) - 1 - y if height > 0 else y) * row
        for x in range(width):
            b, g, r = data[source + 3 * x:source + 3 * x + 3]
            out += bytes((r, g, b))
    return width, abs(height), bytes(out)


def ppm_rgb(path):
    with open(path, "rb") as f:
        data = f.read()
    header = data.split(b"\n", 3)
    width, height = map(int, header[1].split())
    return width, height, header[3]


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--windows-replay", "--wine-run", "--source", "--work"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    for name in ("program", "windows_replay", "wine_run", "source", "work"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    shutil.rmtree(args.work, ignore_errors=True)
    windows, native, home = (os.path.join(args.work, name) for name in ("windows", "native", "home"))
    for folder in (windows, native, home):
        os.makedirs(folder)
    recording = os.path.join(args.source, "tests", "replay", "recorded_session.keys")
    frames = ",".join(map(str, FRAMES))
    subprocess.run([args.wine_run, args.windows_replay, "--shots", frames, "--out", "windows", recording],
                   cwd=args.work, check=True, stdout=subprocess.DEVNULL)
    subprocess.run([args.program, "--watch", recording, "--scale", "1", "--shots", frames, "--out", native],
                   env=dict(os.environ, HOME=home, SDL_VIDEODRIVER="x11"), check=True, timeout=60)
    failed = 0
    for frame in FRAMES:
        expected = bitmap_rgb(os.path.join(windows, "frame-%06d.bmp" % frame))
        shown = ppm_rgb(os.path.join(native, "window-%06d.ppm" % frame))
        differing = sum(1 for i in range(0, len(expected[2]), 3) if expected[2][i:i + 3] != shown[2][i:i + 3])
        same_size = expected[:2] == shown[:2]
        print("frame %d: %s" % (frame, "%d pixels differ" % differing if same_size else
                                "%dx%d against %dx%d" % (shown[0], shown[1], expected[0], expected[1])))
        failed += not same_size or differing != 0
    print("windows_shots_test: %s" % ("FAILED" if failed else "passed"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
