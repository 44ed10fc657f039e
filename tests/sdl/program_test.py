#!/usr/bin/env python3
"""The native program under a private X server with a window manager, through SDL's X11
driver: its window's pixels against the rasteriser's, keys sent through XTest, the name
dialog, odd record files, recordings watched to the replay tool's trace, a minimised window
and an unknown option.

    program_test.py --program BIN --replay BIN --source ROOT --work DIR
"""
import argparse
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

TITLE = "Quorlenix Kavo v0.1b"
WIDTH, HEIGHT = 255, 495
RECORD = "QuorlenixKavo.Dat"
# The dialog's caption bar and the record panel's outline, in the picture's coordinates.
DIALOG_CAPTION = ((30, 200), (0x20, 0x40, 0x80))
PANEL_OUTLINE = ((46, 320), (0x96, 0x96, 0x96))
SAVE_BUTTON = (76, 270)
NOT_SAVE_BUTTON = (179, 270)
STATE_TITLE, STATE_GAME_OVER = 1, 5


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def read_ppm(data):
    """(width, height, rgb bytes) of a binary PPM."""
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    check(fields[0] == b"P6", "not a binary PPM")
    return int(fields[1]), int(fields[2]), data[position + 1:]


def shrink(width, height, rgb, scale):
    """The picture a window at scale shows, each scale x scale block checked to be one colour."""
    out = bytearray()
    for y in range(0, height, scale):
        for x in range(0, width, scale):
            at = (y * width + x) * 3
            pixel = rgb[at:at + 3]
            for dy in range(scale):
                for dx in range(scale):
                    other = ((y + dy) * width + x + dx) * 3
                    if rgb[other:other + 3] != pixel:
                        raise Failure("the pixel block at %d,%d is not one colour: the picture is smoothed" % (x, y))
            out += pixel
    return bytes(out)


class Display:
    """A private Xvfb with openbox on it, for the whole test."""

    def __init__(self, work):
        self.work = work
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1100x24", "-nolisten",
                                      "tcp"], pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read, 16)
            check(chunk, "Xvfb did not start")
            number += chunk
        os.close(read)
        self.env = dict(os.environ, DISPLAY=":" + number.decode().strip(), SDL_VIDEODRIVER="x11")
        self.env.pop("XDG_DATA_HOME", None)
        self.wm = subprocess.Popen(["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        time.sleep(0.5)

    def close(self):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()

    def tool(self, *command, check_rc=True):
        result = subprocess.run(command, env=self.env, capture_output=True)
        if check_rc and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
        return result.stdout

    def find_in_tree(self, quoted_name, timeout=10.0):
        """A window xdotool's search misses (SDL's message box sets only its X name)."""
        end = time.time() + timeout
        while time.time() < end:
            for line in self.tool("xwininfo", "-root", "-tree", check_rc=False).decode(errors="replace").splitlines():
                if quoted_name in line:
                    return line.split()[0]
            time.sleep(0.05)
        raise Failure("no window named %s appeared" % quoted_name)

    def find(self, name, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            found = self.tool("xdotool", "search", "--onlyvisible", "--name", "^%s$" % name, check_rc=False).split()
            if found:
                return found[0].decode()
            time.sleep(0.05)
        raise Failure("no window named %r appeared" % name)


class Program:
    """The native program with a home of its own."""

    def __init__(self, display, args, home, *options):
        self.display, self.args = display, args
        self.home = home
        os.makedirs(self.folder(), exist_ok=True)
        env = dict(display.env, HOME=home)
        self.process = subprocess.Popen([args.program, *options], env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.started = time.time()
        self.window = None

    def folder(self):
        return os.path.join(self.home, ".local", "share", "quorlenix-kavo")

    def show(self):
        self.window = self.display.find(TITLE)
        self.display.tool("xdotool", "windowactivate", "--sync", self.window, check_rc=False)
        time.sleep(0.2)
        return self

    def key(self, *names, pause=0.15):
        for name in names:
            self.display.tool("xdotool", "key", name)
            time.sleep(pause)

    def picture(self):
        """The window's client area as the X server holds it, as the picture at scale 1."""
        width, height, rgb = read_ppm(self.display.tool("import", "-silent", "-window", self.window, "-depth", "8", "ppm:-"))
        return width, height, rgb

    def pixel(self, point):
        width, _, rgb = self.picture()
        at = (point[1] * width + point[0]) * 3
        return tuple(rgb[at:at + 3])

    def wait_exit(self, timeout=10.0):
        try:
            out, err = self.process.communicate(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.communicate()
            raise Failure("the program did not end")
        return self.process.returncode, err.decode(errors="replace")


def trace_of(args, recording):
    return subprocess.run([args.replay, recording], capture_output=True, check=True, text=True).stdout


def fresh_home(args, name):
    home = os.path.join(args.work, name)
    shutil.rmtree(home, ignore_errors=True)
    os.makedirs(home)
    return home


def record_bytes(name, level, score, chain):
    return name.ljust(24, b"\0") + struct.pack("<iii", level, score, chain)


# -- the scenarios -------------------------------------------------------------------------------


def pictures_and_watched_trace(display, args):
    """A recorded game watched at scales 1 and 2: each chosen frame's window equals the
    rasteriser's picture of it, and the watch ends with the replay tool's trace."""
    recording = os.path.join(args.source, "tests", "replay", "recorded_session.keys")
    expected_trace = trace_of(args, recording)
    for scale, frames in ((1, [1, 3, 40, 120, 200, 260, 280]), (2, [1, 150, 280])):
        home = fresh_home(args, "pictures-%d" % scale)
        shots = os.path.join(home, "shots")
        os.makedirs(shots)
        trace = os.path.join(home, "trace")
        program = Program(display, args, home, "--watch", recording, "--scale", str(scale), "--shots",
                          ",".join(map(str, frames)), "--out", shots, "--trace", trace)
        window = display.find(TITLE)
        geometry = display.tool("xdotool", "getwindowgeometry", window).decode()
        check("%dx%d" % (scale * WIDTH, scale * HEIGHT) in geometry, "at scale %d the window is %s" % (scale, geometry))
        rc, err = program.wait_exit(20)
        check(rc == 0, "watching ended with %d: %s" % (rc, err))
        for frame in frames:
            with open(os.path.join(shots, "window-%06d.ppm" % frame), "rb") as f:
                width, height, rgb = read_ppm(f.read())
            with open(os.path.join(shots, "raster-%06d.ppm" % frame), "rb") as f:
                _, _, raster = read_ppm(f.read())
            check((width, height) == (scale * WIDTH, scale * HEIGHT), "shot %d is %dx%d" % (frame, width, height))
            shown = shrink(width, height, rgb, scale)
            differing = sum(1 for i in range(0, len(shown), 3) if shown[i:i + 3] != raster[i:i + 3])
            check(differing == 0, "frame %d at scale %d: %d pixels differ from the rasteriser's" %
                  (frame, scale, differing))
        with open(trace) as f:
            check(f.read() == expected_trace, "the watched game's trace is not the replay tool's")
        check(not os.listdir(program.folder()), "watching touched the record folder")


def keys_play_and_round_trip(display, args):
    """F1 starts, Left moves, Space drops, Escape abandons and then quits; the recording
    of it replays and is watched to the live session's trace."""
    home = fresh_home(args, "keys")
    recording, live_trace = os.path.join(home, "live.keys"), os.path.join(home, "live.trace")
    program = Program(display, args, home, "--record", recording, "--trace", live_trace).show()
    program.key("F1", "Left", "Left", pause=0.3)
    program.key("space", pause=1.0)
    program.key("Escape", pause=0.4)
    program.key("Escape")
    rc, err = program.wait_exit()
    check(rc == 0, "Escape on the title ended the program with %d: %s" % (rc, err))
    with open(live_trace) as f:
        lines = [line.split() for line in f]
    states = [int(line[1]) for line in lines]
    check(states[0] == STATE_TITLE and STATE_TITLE in states[states.index(2):], "F1 and Escape: states %s" %
          sorted(set(states)))
    columns = {line[15].split(":")[1] for line in lines if line[1] == "2"}
    check({"2", "1", "0"} <= columns, "Left did not move the piece to column 0: %s" % sorted(columns))
    check(3 in states, "Space did not drop the piece")
    check(trace_of(args, recording) == "".join(" ".join(line) + "\n" for line in lines),
          "the recording does not replay to the live trace")
    watched_trace = os.path.join(home, "watched.trace")
    rc, err = Program(display, args, home, "--watch", recording, "--trace", watched_trace).wait_exit(30)
    check(rc == 0, "watching ended with %d: %s" % (rc, err))
    with open(watched_trace) as f:
        check(f.read() == trace_of(args, recording), "--watch does not show the recorded session")


def play_to_dialog(program):
    """Drops pieces until the game ends and the name dialog is over the picture."""
    program.key("F1", pause=0.3)
    end = time.time() + 40
    while time.time() < end:
        program.key("space", pause=0.05)
        if program.pixel(DIALOG_CAPTION[0]) == DIALOG_CAPTION[1]:
            # Spaces sent after the dialog opened went into its field.
            program.key(*["BackSpace"] * 8, pause=0.02)
            return
    raise Failure("the name dialog did not come")


def name_dialog(display, args):
    """A game that beats the record asks for the name: Return and a click on SAVE save it
    (unless the record is read-only), Escape and NOT SAVE do not."""
    old = record_bytes(b"old", 1, -1, 1)  # any finished game beats it
    cases = [
        ("Return saves", "Return", False, True),
        ("SAVE clicked", SAVE_BUTTON, False, True),
        ("read-only record, SAVE clicked", SAVE_BUTTON, True, False),
        ("Escape", "Escape", False, False),
        ("NOT SAVE clicked", NOT_SAVE_BUTTON, False, False),
    ]
    for what, answer, read_only, saved in cases:
        home = fresh_home(args, "dialog")
        folder = os.path.join(home, ".local", "share", "quorlenix-kavo")
        os.makedirs(folder)
        path = os.path.join(folder, RECORD)
        with open(path, "wb") as f:
            f.write(old)
        if read_only:
            os.chmod(path, 0o444)
        trace = os.path.join(home, "trace")
        program = Program(display, args, home, "--trace", trace).show()
        play_to_dialog(program)
        program.display.tool("xdotool", "type", "--delay", "30", "Zo\u00eb \u03a9!")
        time.sleep(0.3)
        if isinstance(answer, str):
            program.key(answer)
        else:
            program.display.tool("xdotool", "mousemove", "--window", program.window, str(answer[0]), str(answer[1]),
                                 "click", "1")
            time.sleep(0.15)
        check(program.pixel(DIALOG_CAPTION[0]) != DIALOG_CAPTION[1], "%s: the dialog stayed" % what)
        program.key("Escape", pause=0.5)
        program.key("Escape")
        rc, err = program.wait_exit()
        check(rc == 0, "%s: the program ended with %d: %s" % (what, rc, err))
        with open(trace) as f:
            last = f.readlines()[-1].split()
        with open(path, "rb") as f:
            now = f.read()
        if saved:
            # Omega has no byte in code page 1252: it is not taken.
            check(now == record_bytes(b"Zo\xeb !", int(last[2]), int(last[3]), int(last[4])),
                  "%s: the record holds %r" % (what, now))
        else:
            check(now == old, "%s: the record changed to %r" % (what, now))
        check(not os.path.exists(path + ".tmp"), "%s: the temporary file stayed" % what)


def odd_record_files(display, args):
    """A folder, a short file and a file of a record shown on the title, never changed."""
    cases = [
        ("a folder", None, False),
        ("a short file", b"short", False),
        ("28 bytes with a level", record_bytes(b"Ann", 3, 0, 0)[:28], True),
        ("a whole record", record_bytes(b"Ann", 3, 120, 2), True),
    ]
    for what, contents, panel in cases:
        home = fresh_home(args, "odd")
        folder = os.path.join(home, ".local", "share", "quorlenix-kavo")
        os.makedirs(folder)
        path = os.path.join(folder, RECORD)
        if contents is None:
            os.mkdir(path)
        else:
            with open(path, "wb") as f:
                f.write(contents)
        program = Program(display, args, home).show()
        shown = program.pixel(PANEL_OUTLINE[0]) == PANEL_OUTLINE[1]
        check(shown == panel, "%s: the record panel is %s" % (what, "shown" if shown else "not shown"))
        program.key("Escape")
        rc, err = program.wait_exit()
        check(rc == 0, "%s: the program ended with %d: %s" % (what, rc, err))
        if contents is None:
            check(os.path.isdir(path) and not os.listdir(path), "%s: the folder changed" % what)
        else:
            with open(path, "rb") as f:
                check(f.read() == contents, "%s: the file changed" % what)


def minimised(display, args):
    """While the window is minimised no frame runs: the recording holds only the others."""
    home = fresh_home(args, "minimised")
    recording = os.path.join(home, "minimised.keys")
    program = Program(display, args, home, "--record", recording).show()
    program.key("F1", pause=0.5)
    display.tool("xdotool", "windowminimize", "--sync", program.window)
    away = 2.0
    time.sleep(away)
    display.tool("xdotool", "windowactivate", "--sync", program.window)
    time.sleep(0.4)
    program.key("Escape", pause=0.3)
    program.key("Escape")
    rc, err = program.wait_exit()
    elapsed = time.time() - program.started
    check(rc == 0, "the program ended with %d: %s" % (rc, err))
    frames = len(trace_of(args, recording).splitlines())
    ran = frames * 16 / 1000.0
    check(ran < elapsed - away * 0.8, "%d frames (%.1f s) ran in %.1f s, %.1f s of them minimised" %
          (frames, ran, elapsed, away))
    check(ran > 0.8, "only %d frames ran" % frames)


def unknown_option(display, args):
    """An option the program does not know is an error box, then exit code 1."""
    program = Program(display, args, fresh_home(args, "option"), "--fast")
    box = display.find_in_tree('"Quorlenix Kavo!!"')
    time.sleep(0.3)
    display.tool("xdotool", "windowactivate", "--sync", box, check_rc=False)
    display.tool("xdotool", "windowfocus", "--sync", box, check_rc=False)
    display.tool("xdotool", "key", "Return")
    rc, err = program.wait_exit()
    check(rc == 1, "an unknown option ended with %d" % rc)
    check('Unknown option "--fast"' in err, "the message was %r" % err)


SCENARIOS = [pictures_and_watched_trace, keys_play_and_round_trip, name_dialog, odd_record_files, minimised,
             unknown_option]


def main():
    parser = argparse.ArgumentParser()
    for name in ("--program", "--replay", "--source", "--work"):
        parser.add_argument(name, required=True)
    parser.add_argument("--only", help="run only the scenario of this name")
    args = parser.parse_args()
    os.makedirs(args.work, exist_ok=True)
    display = Display(args.work)
    failed = 0
    try:
        for scenario in SCENARIOS:
            if args.only and scenario.__name__ != args.only:
                continue
            started = time.time()
            try:
                scenario(display, args)
                print("PASS %s (%.1f s)" % (scenario.__name__, time.time() - started))
            except Failure as failure:
                failed += 1
                print("FAIL %s: %s" % (scenario.__name__, failure))
    finally:
        display.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
