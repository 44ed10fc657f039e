#!/usr/bin/env python3
"""Plays the real QuorlenixKavo.exe under Wine on an X display with real key presses and
mouse clicks (xdotool), and checks what the window shows by the colours of its pixels.
The played session is recorded with --record; the replay tool must end that recording
with the record the program saved, and --watch must end it on the screen the played
session ended on, without touching the record file, and so must the recording's link that
the replay tool prints. A second recording, of a game that
was minimised for a while, must be watched to the same end as well.

usage: play_test.py --wine-run WINE_RUN --exe QuorlenixKavo.exe --replay replay.exe
                    --work DIR --shots DIR

The game is played from the working directory DIR, where the record file lands.
Screenshots of a failing run are written to the shots folder; a passing run leaves it empty.
"""

import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import time


def read_layout():
    """The picture's size, the well's place on it and a cell's side, as the program has
    them in game/layout.h."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "game", "layout.h")
    with open(path) as header:
        return {name: int(value) for name, value in re.findall(r"constexpr int (\w+) = (\d+);", header.read())}


LAYOUT = read_layout()
CLIENT_WIDTH = LAYOUT["PictureWidth"]
CLIENT_HEIGHT = LAYOUT["PictureHeight"]
WELL_X = LAYOUT["WellOriginX"]
WELL_Y = LAYOUT["WellOriginY"]
CELL = LAYOUT["CellSize"]
RECORD_FILE = "QuorlenixKavo.Dat"
WINDOW_TITLE = "Quorlenix Kavo v0.1b"
DIALOG_TITLE = "YOU HAVE MAX SCORE!!"
PLAYER_NAME = "Kavo"
RECORDING = "session.keys"
MINIMISED_RECORDING = "minimised.keys"
LINK = "session.link"  # the recording's link, as the replay tool prints it
# Wine draws the caption itself: its buttons, from the window's top right corner.
CLOSE_BOX = (9, 8)
MINIMISE_BOX = (43, 8)  # also the restore box of the minimised window
# Nothing but a watch that holds its last frame keeps the screen still this long: the
# title prompt blinks every 30 frames and the level gauge moves during play.
STILL_SECONDS = 1.0

WHITE_WORDS = (250, 250, 250)
WELL_FRAME_PINK = (250, 150, 150)
PANEL_GREY = (150, 150, 150)
BLACK = (0, 0, 0)
FACE_FILLS = {1: (128, 0, 0), 2: (0, 128, 192), 3: (128, 128, 64), 4: (128, 0, 128), 5: (0, 128, 0)}
# Points inside every face's fill, clear of its eyes and mouth, relative to the cell.
FACE_SAMPLE_POINTS = [(14, 8), (15, 8), (16, 8), (14, 9), (15, 9), (16, 9)]


class Piece:
    def __init__(self, column, colours, target, board_after):
        self.column = column            # where it enters
        self.colours = colours          # bottom, middle, top
        self.target = target            # where it is dropped
        self.board_after = board_after  # the well once it has settled, rows 0 to 11


# A game that beats the empty record, designed and checked with the replay tool
# (tools/measure/recorded_game.keys is the same game as key input): every game deals
# the same pieces, all but the third are hard-dropped where they enter, the fifth
# completes the first line, and the game ends after the sixteenth with the score 600
# and a chain of 2 at level 1.
GAME = [
    Piece(2, (4, 5, 4), 2, "000000/000000/000000/000000/000000/000000/000000/000000/000000/004000/005000/004000"),
    Piece(1, (1, 3, 1), 1, "000000/000000/000000/000000/000000/000000/000000/000000/000000/014000/035000/014000"),
    Piece(5, (1, 3, 4), 4, "000000/000000/000000/000000/000000/000000/000000/000000/000000/014040/035030/014010"),
    Piece(2, (3, 2, 3), 2, "000000/000000/000000/000000/000000/000000/003000/002000/003000/014040/035030/014010"),
    Piece(3, (1, 1, 3), 3, "000000/000000/000000/000000/000000/000000/000000/003000/002000/014000/035140/014110"),
    Piece(4, (2, 2, 1), 4, "000000/000000/000000/000000/000000/000000/000000/003010/002020/014020/035140/014110"),
    Piece(4, (3, 4, 2), 4, "000000/000000/000000/000000/000020/000040/000030/003010/002020/014020/035140/014110"),
    Piece(2, (1, 4, 2), 2, "000000/000000/000000/000000/002020/004040/001030/003010/002020/014020/035140/014110"),
    Piece(2, (1, 3, 3), 2, "000000/003000/003000/001000/002020/004040/001030/003010/002020/014020/035140/014110"),
    Piece(3, (2, 3, 2), 3, "000000/003000/003000/001000/002020/004040/001030/003210/002320/014220/035140/014110"),
    Piece(3, (4, 4, 4), 3, "000000/000000/003000/003000/001000/002020/001030/003210/002320/014220/035140/014110"),
    Piece(1, (3, 5, 3), 1, "000000/000000/000000/000000/003000/003000/001020/052030/031010/014220/035140/014110"),
    Piece(1, (4, 2, 5), 1, "000000/000000/000000/000000/053000/023000/041020/052030/031010/014220/035140/014110"),
    Piece(4, (5, 1, 4), 4, "000000/000000/000000/000040/053010/023050/041020/052030/031010/014220/035140/014110"),
    Piece(3, (5, 2, 2), 3, "000000/000000/000000/000040/053010/023050/041220/052230/031510/014220/035140/014110"),
    Piece(4, (5, 2, 4), 4, None),  # the next piece cannot enter: the game ends
]
EMPTY_WELL = "/".join(["000000"] * 12)
EXPECTED_SCORE = 600
EXPECTED_MAX_CHAIN = 2


class Failure(Exception):
    pass


def near(colour, wanted, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, wanted))


def run(*command):
    return subprocess.run(command, capture_output=True, text=True, check=False)


class Screen:
    """One screenshot of the whole X display, read as RGB."""

    def __init__(self, ppm):
        if not ppm.startswith(b"P6"):
            raise Failure("the screenshot is not a PPM image")
        fields, position = [], 2
        while len(fields) < 3:
            while ppm[position:position + 1].isspace():
                position += 1
            if ppm[position:position + 1] == b"#":
                position = ppm.index(b"\n", position)
                continue
            end = position
            while not ppm[end:end + 1].isspace():
                end += 1
            fields.append(int(ppm[position:end]))
            position = end
        self.width, self.height, depth = fields
        if depth != 255:
            raise Failure("the screenshot has %d levels per channel, not 256" % (depth + 1))
        self.pixels = ppm[position + 1:]
        self.ppm = ppm

    def at(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            return (-1, -1, -1)
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])


class GameWindow:
    """The game's window on the X display: its client area and what it shows."""

    def __init__(self, shots):
        self.window_id = None
        self.left = self.top = 0
        self.shots = shots
        self.recent = []
        self.shot_number = 0
        self.released = {}

    def capture(self):
        # The window is placed and sized again while the display is made: locate it each time.
        if self.window_id is not None:
            self.locate()
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], capture_output=True, check=False)
        if result.returncode != 0:
            raise Failure("import could not take a screenshot: " + result.stderr.decode(errors="replace"))
        screen = Screen(result.stdout)
        self.shot_number += 1
        self.recent = (self.recent + [(self.shot_number, screen)])[-6:]
        return screen

    def save_recent(self, label):
        os.makedirs(self.shots, exist_ok=True)
        for number, screen in self.recent:
            path = os.path.join(self.shots, "%s-%04d" % (label, number))
            with open(path + ".ppm", "wb") as out:
                out.write(screen.ppm)
            if run("convert", path + ".ppm", path + ".png").returncode == 0:
                os.remove(path + ".ppm")

    def find(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            ids = run("xdotool", "search", "--name", "^%s$" % WINDOW_TITLE).stdout.split()
            if ids:
                self.window_id = ids[0]
                self.locate()
                return
            time.sleep(0.2)
        raise Failure("no window titled %r appeared" % WINDOW_TITLE)

    def locate(self):
        # The X window holds the whole window: equal side borders, caption and menu on top.
        geometry = {}
        for line in run("xdotool", "getwindowgeometry", "--shell", self.window_id).stdout.split():
            key, _, value = line.partition("=")
            geometry[key] = int(value) if value.lstrip("-").isdigit() else value
        if not all(key in geometry for key in ("X", "Y", "WIDTH", "HEIGHT")):
            return  # gone: keep the last place
        self.geometry = geometry
        border = (geometry["WIDTH"] - CLIENT_WIDTH) // 2
        self.left = geometry["X"] + border
        self.top = geometry["Y"] + geometry["HEIGHT"] - border - CLIENT_HEIGHT

    def visible(self):
        return self.window_id in run("xdotool", "search", "--onlyvisible", "--name",
                                     "^%s$" % WINDOW_TITLE).stdout.split()

    def caption_box(self, box):
        """Where a caption button of the window, as it is now placed, lies on the screen."""
        self.locate()
        g = self.geometry
        border = (g["WIDTH"] - CLIENT_WIDTH) // 2 if g["WIDTH"] > CLIENT_WIDTH else 4
        return g["X"] + g["WIDTH"] - border - box[0], g["Y"] + border + box[1]

    def client_pixels(self, screen):
        rows = []
        for y in range(self.top, self.top + CLIENT_HEIGHT):
            start = 3 * (y * screen.width + self.left)
            rows.append(screen.pixels[start:start + 3 * CLIENT_WIDTH])
        return b"".join(rows)

    def focus(self, window_id=None):
        window_id = window_id or self.window_id
        for _ in range(50):
            run("xdotool", "windowfocus", window_id)
            if run("xdotool", "getwindowfocus").stdout.strip() == window_id:
                return
            time.sleep(0.1)
        raise Failure("window %s did not take the keyboard focus" % window_id)

    def key_down(self, key):
        # A release and the next press that fall between the same two frames would be
        # seen as one long press: keep every key up for several frames first.
        wait = self.released.get(key, 0) + 0.3 - time.monotonic()
        if wait > 0:
            time.sleep(wait)
        self.focus()
        run("xdotool", "keydown", key)

    def key_up(self, key):
        run("xdotool", "keyup", key)
        self.released[key] = time.monotonic()

    def click(self, x, y):
        run("xdotool", "mousemove", str(self.left + x), str(self.top + y))
        run("xdotool", "click", "1")

    def pixel(self, screen, x, y):
        return screen.at(self.left + x, self.top + y)

    def count(self, screen, left, top, right, bottom, colour, step=1):
        return sum(1 for y in range(top, bottom, step) for x in range(left, right, step)
                   if near(self.pixel(screen, x, y), colour))

    def cell(self, screen, column, row):
        """The face colour 1 to 5 drawn at a cell, 0 for black, -1 for anything else."""
        votes = {}
        for dx, dy in FACE_SAMPLE_POINTS:
            colour = self.pixel(screen, WELL_X + CELL * column + dx, WELL_Y + CELL * row + dy)
            found = -1
            if near(colour, BLACK, 30):
                found = 0
            for number, fill in FACE_FILLS.items():
                if near(colour, fill, 30):
                    found = number
            votes[found] = votes.get(found, 0) + 1
        return max(votes, key=votes.get)

    # What the screen shows.
    def shows_title(self, screen):
        return self.count(screen, 20, 80, 236, 240, WHITE_WORDS, 2) > 150 and not self.shows_well(screen)

    def shows_well(self, screen):
        return all(near(self.pixel(screen, x, y), WELL_FRAME_PINK) for x, y in
                   ((18, 200), (18, 400), (201, 200), (201, 400), (110, 98), (110, 461)))

    def shows_record_panel(self, screen):
        # The 1-pixel outline lies around the box at (47, 303), on row 302.
        return self.count(screen, 50, 300, 205, 306, PANEL_GREY) > 140

    def shows_piece(self, screen, column, colours, bottom_rows=(-1, 0, 1)):
        return any(all(self.cell(screen, column, bottom - i) == colours[i] for i in range(3))
                   for bottom in bottom_rows)

    def shows_board(self, screen, board, next_piece):
        """Every settled cell as expected; an empty cell may show only the next piece."""
        rows = board.split("/")
        for row in range(12):
            for column in range(6):
                wanted = int(rows[row][column])
                seen = self.cell(screen, column, row)
                if seen == wanted:
                    continue
                if wanted == 0 and next_piece is not None and column == next_piece.column \
                        and seen in next_piece.colours:
                    continue
                return False
        return True


class Program:
    def __init__(self, command, work, env=None):
        self.process = subprocess.Popen(command, cwd=work, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end within %d s" % timeout)

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


class Test:
    """The steps of a session with the program, started by command from the folder work.
    replay, when given, is the command that runs the replay tool."""

    def __init__(self, command, work, shots, env=None, replay=None):
        self.command = command
        self.work = work
        self.env = env
        self.replay = replay
        self.window = GameWindow(shots)
        self.program = None
        self.step = "start"

    def wait_for(self, what, check, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            if check(self.window.capture()):
                return
            if time.monotonic() > deadline:
                raise Failure("timed out after %.0f s waiting for %s" % (timeout, what))
            time.sleep(0.05)

    def press_until(self, key, what, check, timeout=10.0, retry_after=3.0, may_retry=None):
        """Holds the key until its effect shows, and presses it again when the effect has
        not come after retry_after seconds and may_retry(screen) allows. The game reads the
        keyboard once per frame and takes every waiting message before a frame, so a press
        within one stalled frame goes unseen; the keys held here act once per press."""
        deadline = time.monotonic() + timeout
        while True:
            self.window.key_down(key)
            try:
                time.sleep(0.15)
                try:
                    self.wait_for(what, check, min(retry_after, max(deadline - time.monotonic(), 0)))
                    return
                except Failure:
                    if time.monotonic() >= deadline:
                        raise
            finally:
                self.window.key_up(key)
            if may_retry is not None and not may_retry(self.window.capture()):
                self.wait_for(what, check, max(deadline - time.monotonic(), 0))
                return
            print("note: %s went unseen, pressing again" % key)

    def quit_with_escape(self):
        self.window.key_down("Escape")
        try:
            time.sleep(0.15)
            return self.program.wait_exit(20)
        finally:
            self.window.key_up("Escape")

    def start_program(self, *options, timeout=120):
        self.program = Program(self.command + list(options), self.work, self.env)
        self.window.find(timeout)
        self.window.focus()
        # A click on a black part of the client area makes sure the window is active.
        self.window.click(240, 30)

    def read_record(self, folder=None):
        path = os.path.join(folder or self.work, RECORD_FILE)
        if not os.path.exists(path):
            raise Failure("no record file %s" % path)
        data = open(path, "rb").read()
        if len(data) != 36:
            raise Failure("the record file has %d bytes, not 36" % len(data))
        name = data[:24].split(b"\0")[0].decode("ascii", "replace")
        level, score, max_chain = struct.unpack("<iii", data[24:])
        return name, level, score, max_chain

    def play_piece(self, piece, board_before, next_piece):
        w = self.window
        self.wait_for("piece %s %s to come in at column %d" % (self.step, piece.colours, piece.column),
                      lambda s: w.shows_piece(s, piece.column, piece.colours))
        def column_of_piece(screen):
            for c in range(6):
                if w.shows_piece(screen, c, piece.colours, (-1, 0, 1, 2)):
                    return c
            return None

        for _ in range(12):
            column = column_of_piece(w.capture())
            if column == piece.target:
                break
            if column is None:
                raise Failure("piece %s %s is not to be seen" % (self.step, piece.colours))
            # A short press moves one column; held past 14 frames the key would repeat.
            key = "Left" if piece.target < column else "Right"
            w.key_down(key)
            time.sleep(0.15)
            w.key_up(key)
            try:
                self.wait_for("piece %s to leave column %d" % (self.step, column),
                              lambda s: column_of_piece(s) not in (column, None), 3.0)
            except Failure:
                print("note: %s went unseen, pressing again" % key)
        else:
            raise Failure("piece %s did not reach column %d" % (self.step, piece.target))
        # Space again only while the piece is well above where it lands: a lost press then
        # cannot drop the next piece, and a piece that lands by itself lands in the same place.
        rows = board_before.split("/")
        landing = next((row - 1 for row in range(12) if rows[row][piece.target] != "0"), 11)

        def falling_high(screen):
            return w.shows_piece(screen, piece.target, piece.colours, range(-1, landing - 1))

        def dropped(screen):
            if piece.board_after is None:
                return not falling_high(screen)
            return w.shows_board(screen, piece.board_after, next_piece)

        self.press_until("space", "the well after piece %s" % self.step, dropped,
                         timeout=20, retry_after=2.0, may_retry=falling_high)

    def run(self):
        w = self.window
        for name in (RECORD_FILE, RECORDING, MINIMISED_RECORDING):
            if os.path.exists(os.path.join(self.work, name)):
                os.remove(os.path.join(self.work, name))

        self.step = "title screen without a record"
        self.start_program("--record", RECORDING)
        self.wait_for("the title screen", w.shows_title, 30)
        screen = w.capture()
        if w.shows_record_panel(screen):
            raise Failure("the title screen shows a record panel although there is no record")

        self.step = "F1 starts a game"
        self.press_until("F1", "the well", w.shows_well, may_retry=w.shows_title)
        self.wait_for("the first piece above column 2",
                      lambda s: w.shows_piece(s, 2, GAME[0].colours, (-1, 0, 1, 2)))

        self.step = "hard drop of the first piece to the bottom of column 2"
        self.play_piece(GAME[0], EMPTY_WELL, GAME[1])

        self.step = "Escape returns to the title"
        self.press_until("Escape", "the title screen", w.shows_title, may_retry=w.shows_well)

        self.step = "the menu's Start command"
        w.click(15, -10)  # "Game" on the menu bar, just above the client area
        self.wait_for("the open menu", lambda s: not near(w.pixel(s, 60, 6), BLACK))
        w.click(30, 11)  # "Start    F1", the first item
        self.wait_for("the well", w.shows_well)
        self.wait_for("an empty well with the first piece above it",
                      lambda s: w.shows_board(s, EMPTY_WELL, None)
                      and w.shows_piece(s, 2, GAME[0].colours, (-1, 0, 1)))
        self.press_until("Escape", "the title screen", w.shows_title, may_retry=w.shows_well)

        self.play_game_to_record()
        name, level, score, max_chain = self.read_record()
        if name != PLAYER_NAME or level < 1 or score <= 0 or max_chain < 1:
            raise Failure("the record file holds %r, level %d, score %d, chain %d"
                          % (name, level, score, max_chain))
        # The game lasts well under a minute, so it ends at level 1 as the replay did.
        if level == 1 and (score, max_chain) != (EXPECTED_SCORE, EXPECTED_MAX_CHAIN):
            raise Failure("the record holds score %d and chain %d, the replay gave %d and %d"
                          % (score, max_chain, EXPECTED_SCORE, EXPECTED_MAX_CHAIN))

        self.step = "the close box ends the recorded session"
        final_screen = self.close_with_close_box()
        if self.read_record()[0] != PLAYER_NAME:
            raise Failure("the record file lost the name")

        self.step = "the next start shows the record"
        self.start_program()
        self.wait_for("the title screen with the record panel",
                      lambda s: w.shows_title(s) and w.shows_record_panel(s), 30)
        self.step = "Escape on the title ends the program"
        code = self.quit_with_escape()
        if code != 0:
            raise Failure("the second run ended with exit code %d" % code)

        self.check_recording(final_screen)
        self.record_minimised_game()

    def play_game_to_record(self):
        """From the title screen: the designed game, whose score beats an empty record,
        then PLAYER_NAME in the name dialog, until the title shows the record panel."""
        w = self.window
        self.step = "a whole game"
        self.press_until("F1", "the well", w.shows_well, may_retry=w.shows_title)
        board = EMPTY_WELL
        for number, piece in enumerate(GAME, 1):
            self.step = "%d of %d" % (number, len(GAME))
            self.play_piece(piece, board, GAME[number] if number < len(GAME) else None)
            board = piece.board_after

        self.step = "the record dialog"
        dialog = None
        deadline = time.monotonic() + 20
        while dialog is None:
            ids = run("xdotool", "search", "--name", "^%s$" % DIALOG_TITLE).stdout.split()
            if ids:
                dialog = ids[0]
            elif time.monotonic() > deadline:
                w.capture()
                raise Failure("no dialog %r after the game ended" % DIALOG_TITLE)
            else:
                time.sleep(0.1)
        time.sleep(0.3)
        w.focus(dialog)
        run("xdotool", "type", "--delay", "120", PLAYER_NAME)
        time.sleep(0.2)
        run("xdotool", "key", "Return")
        deadline = time.monotonic() + 10
        while run("xdotool", "search", "--name", "^%s$" % DIALOG_TITLE).stdout.split():
            if time.monotonic() > deadline:
                w.capture()
                raise Failure("the dialog did not close after Enter")
            time.sleep(0.1)
        w.focus()
        self.wait_for("the title screen with the record panel",
                      lambda s: w.shows_title(s) and w.shows_record_panel(s))

    def close_with_close_box(self):
        """Holds the mouse down on the close box: the system tracks the button and no frame
        runs, so the screen taken then is the last frame of the session. The release closes."""
        w = self.window
        x, y = w.caption_box(CLOSE_BOX)
        run("xdotool", "mousemove", str(x), str(y))
        run("xdotool", "mousedown", "1")
        try:
            time.sleep(0.3)
            last = w.client_pixels(w.capture())
            time.sleep(0.6)  # longer than half a blink of the title prompt
            if w.client_pixels(w.capture()) != last:
                raise Failure("frames went on while the close box was held")
        finally:
            run("xdotool", "mouseup", "1")
        code = self.program.wait_exit(20)
        if code != 0:
            raise Failure("the program ended with exit code %d" % code)
        return last

    def click_minimise_box(self, minimise):
        """Minimised, the window is a short caption whose box in the same place restores it."""
        w = self.window
        run("xdotool", "mousemove", *map(str, w.caption_box(MINIMISE_BOX)))
        run("xdotool", "click", "1")
        deadline = time.monotonic() + 10
        while True:
            w.locate()
            if (w.geometry["HEIGHT"] < CLIENT_HEIGHT) == minimise:
                return
            if time.monotonic() > deadline:
                raise Failure("the window was not %s" % ("minimised" if minimise else "restored"))
            time.sleep(0.1)

    def watch(self, recording, final_screen):
        """Watches the recording to its end and checks the frame it stays on before it closes."""
        w = self.window
        self.program = Program(self.command + ["--watch", recording], self.work, self.env)
        w.find(120)
        deadline = time.monotonic() + 30
        while not w.visible():
            if time.monotonic() > deadline:
                raise Failure("the window watching %s did not show" % recording)
            time.sleep(0.05)
        shots = []  # (time, client pixels), each taken while the window was on the screen
        deadline = time.monotonic() + 180
        while self.program.process.poll() is None and time.monotonic() < deadline:
            screen = w.capture()
            if not w.visible():
                break
            shots.append((time.monotonic(), w.client_pixels(screen)))
        code = self.program.wait_exit(20)
        if code != 0:
            raise Failure("watching %s ended with exit code %d" % (recording, code))
        still_since = None
        for index in range(len(shots) - 1, -1, -1):
            if shots[index][1] != shots[-1][1]:
                break
            still_since = shots[index][0]
        if not shots or shots[-1][0] - still_since < STILL_SECONDS:
            raise Failure("watching %s did not stay on its last frame before it closed" % recording)
        if shots[-1][1] != final_screen:
            os.makedirs(w.shots, exist_ok=True)
            for name, pixels in (("played", final_screen), ("watched", shots[-1][1])):
                with open(os.path.join(w.shots, "%s-%s.ppm" % (name, recording)), "wb") as out:
                    out.write(b"P6 %d %d 255\n" % (CLIENT_WIDTH, CLIENT_HEIGHT) + pixels)
            raise Failure("watching %s ends on another screen than the played session" % recording)

    def check_recording(self, final_screen):
        work = self.work
        text = open(os.path.join(work, RECORDING), encoding="latin-1").read()
        for line in ("# start", "# dialog save:%s" % PLAYER_NAME):
            if "\n%s\n" % line not in text:
                raise Failure("the recording has no line %r" % line)
        saved = open(os.path.join(work, RECORD_FILE), "rb").read()

        self.step = "the replay tool ends the recording with the saved record"
        replay_dir = os.path.join(work, "replay")
        shutil.rmtree(replay_dir, ignore_errors=True)
        os.makedirs(replay_dir)
        result = subprocess.run(self.replay + [os.path.join(work, RECORDING)],
                                cwd=replay_dir, capture_output=True, text=True, check=False)
        if result.returncode != 0:
            raise Failure("the replay tool failed (%d): %s" % (result.returncode, result.stderr))
        replayed = os.path.join(replay_dir, RECORD_FILE)
        if not os.path.exists(replayed) or open(replayed, "rb").read() != saved:
            raise Failure("the replay saved %r, the program %r"
                          % (open(replayed, "rb").read() if os.path.exists(replayed) else None, saved))

        self.step = "watching the recording"
        # Another record than the recording's: watching must neither read nor change it.
        other = b"Other".ljust(24, b"\0") + struct.pack("<iii", 9, 99999, 9)
        with open(os.path.join(work, RECORD_FILE), "wb") as out:
            out.write(other)
        self.watch(RECORDING, final_screen)
        if open(os.path.join(work, RECORD_FILE), "rb").read() != other:
            raise Failure("watching changed the record file")
        if os.path.exists(os.path.join(work, RECORD_FILE + ".tmp")):
            raise Failure("watching wrote a record file beside the real one")

        self.step = "watching the recording's link, made by the replay tool"
        result = subprocess.run(self.replay + ["--print-link", os.path.join(work, RECORDING)],
                                cwd=replay_dir, capture_output=True, text=True, check=False)
        if result.returncode != 0 or not result.stdout.startswith(("#watch=k1.", "#watch=k2.", "#watch=k3.")):
            raise Failure("the replay tool printed no link (%d): %s" % (result.returncode, result.stderr))
        with open(os.path.join(work, LINK), "w") as out:
            out.write(result.stdout)
        self.watch(LINK, final_screen)

    def record_minimised_game(self):
        w = self.window
        self.step = "a recorded game, minimised for a while"
        self.start_program("--record", MINIMISED_RECORDING)
        self.wait_for("the title screen", w.shows_title, 30)
        self.press_until("F1", "the well", w.shows_well, may_retry=w.shows_title)
        self.wait_for("the first piece in the well", lambda s: w.shows_piece(s, 2, GAME[0].colours, (0, 1)))
        self.click_minimise_box(True)
        time.sleep(2)
        self.click_minimise_box(False)
        self.wait_for("the piece to fall on", lambda s: w.shows_piece(s, 2, GAME[0].colours, (3, 4)))
        final_screen = self.close_with_close_box()

        self.step = "watching the game that was minimised"
        self.watch(MINIMISED_RECORDING, final_screen)


def run_test(test, scenario):
    """Runs scenario(test); a failure saves the last screenshots. Returns the exit code."""
    try:
        scenario(test)
    except Failure as failure:
        test.window.save_recent("failed")
        print("FAILED at %s: %s" % (test.step, failure))
        print("screenshots: %s" % test.window.shots)
        return 1
    finally:
        if test.program is not None:
            test.program.stop()
    return 0


def read_arguments(name, options):
    """The options, every one required; None, with a word why, without an X display."""
    parser = argparse.ArgumentParser(prog=name)
    for option in options:
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    if not os.environ.get("DISPLAY"):
        print("%s: DISPLAY is not set; run it under an X server (scripts/test.sh starts Xvfb)" % name)
        return None
    return args


def main():
    args = read_arguments("play_test", ["--wine-run", "--exe", "--replay", "--work", "--shots"])
    if args is None:
        return 1
    os.makedirs(args.work, exist_ok=True)
    shutil.rmtree(args.shots, ignore_errors=True)

    test = Test([args.wine_run, args.exe], args.work, args.shots, replay=[args.wine_run, args.replay])
    if run_test(test, Test.run) != 0:
        return 1
    print("play_test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
