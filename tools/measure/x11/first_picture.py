#!/usr/bin/python3
"""The time from starting a program to its window showing a picture, read back from the X
server: the first moment a top-level window of the name holds at least MIN_PIXELS pixels
that are not black. Prints the seconds.
    first_picture.py NAME MIN_PIXELS COMMAND...
"""
import subprocess
import sys
import time

from Xlib import X, display as xdisplay


def find(root, name):
    for child in root.query_tree().children:
        try:
            if child.get_wm_name() == name and child.get_attributes().map_state == X.IsViewable:
                return child
        except Exception:  # a window that went away while being asked
            continue
    return None


def lit_pixels(window):
    geometry = window.get_geometry()
    image = window.get_image(0, 0, geometry.width, geometry.height, X.ZPixmap, 0xFFFFFFFF)
    data = image.data
    return sum(1 for i in range(0, len(data), 4) if data[i] | data[i + 1] | data[i + 2])


def main():
    name, enough, command = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
    screen = xdisplay.Display()
    root = screen.screen().root
    started = time.monotonic()
    program = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while time.monotonic() - started < 60:
            window = find(root, name)
            try:
                if window is not None and lit_pixels(window) >= enough:
                    print("%.3f" % (time.monotonic() - started))
                    return 0
            except Exception:
                pass
            time.sleep(0.002)
        return 1
    finally:
        program.terminate()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
