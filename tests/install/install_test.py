#!/usr/bin/env python3
"""Installs the native game with scripts/install.sh into a temporary HOME whose paths hold
spaces, with XDG_DATA_HOME set, and checks what a player on Linux gets: a valid desktop entry,
the icon's own 16 and 32 pixel images as PNG, a launcher that hands the program its options,
and, started from the desktop entry's Exec line in another directory, the title screen, a game
started and abandoned with keys, and the record file in the data folder. No Wine is involved.
Installing again keeps the record; --uninstall leaves nothing but the record, --purge not even
that; an install over an earlier install of the Windows program under Wine takes that away.
usage: install_test.py --source ROOT --shots DIR     (on an X display without a window manager)
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

RECORD_FILE = "QuorlenixKavo.Dat"
TITLE = "Quorlenix Kavo v0.1b"


class Failure(Exception):
    pass


NAME = "quorlenix-kavo"
PROGRAM = os.path.join("program", NAME)


class Player:
    """A player's account: the temporary HOME, its data folder and the installer."""

    def __init__(self, source, top):
        self.source = source
        self.home = os.path.join(top, "player home")
        self.data_home = os.path.join(self.home, "my data")
        self.data = os.path.join(self.data_home, NAME)
        self.elsewhere = os.path.join(top, "some other folder")
        self.launcher = os.path.join(self.home, ".local", "bin", NAME)
        self.entry = os.path.join(self.data_home, "applications", NAME + ".desktop")
        os.makedirs(self.data_home)  # as a player's data folder is there before any install
        os.makedirs(self.elsewhere)
        self.env = {key: value for key, value in os.environ.items()
                    if not key.startswith(("XDG_", "WINE", "QUORLENIX_KAVO_"))}
        self.env.update(HOME=self.home, XDG_DATA_HOME=self.data_home)

    def run(self, command, **changes):
        env = dict(self.env, **changes)
        result = subprocess.run(command, env=env, cwd=self.elsewhere, capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr

    def install(self, *options):
        code, output = self.run([os.path.join(self.source, "scripts", "install.sh")] + list(options))
        if code != 0:
            raise Failure("install.sh %s failed (%d):\n%s" % (" ".join(options), code, output[-3000:]))

    def files(self):
        """Every file and folder below HOME but the XDG data folder itself, the Wine prefix as one entry."""
        found = []
        for folder, folders, names in os.walk(self.home):
            for name in folders + names:
                path = os.path.join(folder, name)
                if path != self.data_home:
                    found.append(os.path.relpath(path, self.home))
        return sorted(found)

    def data_path(self, *names):
        return os.path.relpath(os.path.join(self.data, *names), self.home)



def exec_command(entry):
    """The command of the entry's Exec key, unescaped and split as a desktop's launcher does."""
    value = None
    for line in open(entry, encoding="utf-8"):
        if line.startswith("Exec="):
            value = line.rstrip("\n")[len("Exec="):]
    if value is None:
        raise Failure("the desktop entry has no Exec key")
    text, i = "", 0
    while i < len(value):  # the escapes of a string value
        if value[i] == "\\" and i + 1 < len(value):
            text += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], value[i:i + 2])
            i += 2
        else:
            text += value[i]
            i += 1
    arguments, current, quoted, i = [], None, False, 0
    while i < len(text):  # then the quoting of the arguments
        c = text[i]
        if c == '"':
            quoted = not quoted
            current = current or ""
        elif quoted and c == "\\" and text[i + 1:i + 2] in ('"', "`", "$", "\\"):
            current = (current or "") + text[i + 1]
            i += 1
        elif c == " " and not quoted:
            if current is not None:
                arguments.append(current)
            current = None
        else:
            current = (current or "") + c
        i += 1
    if current is not None:
        arguments.append(current)
    if quoted or any("%" in argument.replace("%%", "") for argument in arguments):
        raise Failure("the Exec key %r has an open quote or a field code" % value)
    return [argument.replace("%%", "%") for argument in arguments]


def check_entry_and_icons(player):
    code, output = player.run(["desktop-file-validate", player.entry])
    if code != 0 or output.strip():
        raise Failure("desktop-file-validate: %s" % (output.strip() or "exit code %d" % code))
    ico = os.path.join(player.source, "resources", "quorlenix_kavo.ico")
    frames = {}
    for line in player.run(["identify", "-format", "%p %w %h\n", ico])[1].splitlines():
        scene, width, height = line.split()
        frames[(int(width), int(height))] = scene
    for size in (16, 32):
        png = os.path.join(player.data_home, "icons", "hicolor", "%dx%d" % (size, size), "apps", NAME + ".png")
        if not os.path.exists(png):
            raise Failure("no icon %s" % png)
        code, output = player.run(["identify", "-format", "%m %w %h", png])
        if code != 0 or output.strip() != "PNG %d %d" % (size, size):
            raise Failure("%s is not a %d x %d PNG: %s" % (png, size, size, output.strip()))
        code, output = player.run(["compare", "-metric", "AE", "%s[%s]" % (ico, frames[(size, size)]), png, "null:"])
        if code != 0:
            raise Failure("%s differs from the icon's own %d x %d image in %s pixels" % (png, size, size, output.strip()))


def check_launcher_options(player, top):
    """The launcher with a stand-in for the installed program that writes down where and with what it ran."""
    program = os.path.join(player.data, PROGRAM)
    log = os.path.join(top, "fake program.log")
    shutil.copy(program, program + ".real")
    with open(program, "w") as fake:
        fake.write('#!/bin/sh\n{ pwd; for a in "$@"; do printf "%%s\\n" "$a"; done; } >"%s"\n' % log)
    cases = [  # environment, options given, options the program gets
        ({}, [], []),
        ({"QUORLENIX_KAVO_SCALE": ""}, [], []),
        ({"QUORLENIX_KAVO_SCALE": "2"}, [], ["--scale", "2"]),
        ({"QUORLENIX_KAVO_SCALE": "2"}, ["--scale", "3"], ["--scale", "2", "--scale", "3"]),
        ({}, ["--record", "games/mine.rec"], ["--record", "games/mine.rec"]),
        ({}, ["--watch", "../a b.rec", "--draw-every-frame"], ["--watch", "../a b.rec", "--draw-every-frame"]),
    ]
    try:
        for env, given, expected in cases:
            if os.path.exists(log):
                os.remove(log)
            code, output = player.run([player.launcher] + given, **env)
            if code != 0 or not os.path.exists(log):
                raise Failure("the launcher with %s %s did not run the program (%d): %s" % (env, given, code, output))
            lines = open(log).read().split("\n")[:-1]
            # The program itself makes relative names absolute: it runs where it was started.
            wanted = [player.elsewhere] + expected
            if lines != wanted:
                raise Failure("the launcher with %s %s ran the program in %r with %r, not in %r with %r"
                              % (env, given, lines[0], lines[1:], wanted[0], wanted[1:]))
    finally:
        os.replace(program + ".real", program)


def xdotool(player, *arguments):
    return subprocess.run(["xdotool", *arguments], env=player.env, capture_output=True, text=True).stdout


def play_from_entry(player, shots):
    """Started by the desktop entry's command: the title, F1 starts a game, Escape abandons it
    and then ends the program with exit code 0."""
    trace = os.path.join(player.home, "from entry.trace")
    process = subprocess.Popen(exec_command(player.entry) + ["--trace", trace], env=player.env, cwd=player.elsewhere,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        window = ""
        end = time.monotonic() + 20
        while not window and time.monotonic() < end:
            window = xdotool(player, "search", "--onlyvisible", "--name", "^%s$" % TITLE).split("\n")[0]
            time.sleep(0.05)
        if not window:
            raise Failure("the program started from the desktop entry showed no window")
        os.makedirs(shots, exist_ok=True)
        subprocess.run(["import", "-silent", "-window", window, os.path.join(shots, "title.png")], env=player.env)
        xdotool(player, "windowfocus", "--sync", window)
        for key, pause in (("F1", 0.5), ("Escape", 0.4), ("Escape", 0.0)):
            xdotool(player, "key", key)
            time.sleep(pause)
        code = process.wait(timeout=10)
    finally:
        if process.poll() is None:
            process.kill()
        process.wait()
    if code != 0:
        raise Failure("the program ended with exit code %d: %s" % (code, process.stderr.read().decode()))
    states = [line.split()[1] for line in open(trace)]
    if "2" not in states or states[-1] != "1":
        raise Failure("F1 and Escape did not start and abandon a game: states %s" % sorted(set(states)))


def check(player, top, shots):
    """Returns how long the first install and the game took, in seconds."""
    started = time.monotonic()
    player.install()
    install_seconds = time.monotonic() - started
    installed = player.files()
    manifest = open(os.path.join(player.data, "installed-files")).read()
    player.install()
    if player.files() != installed or open(os.path.join(player.data, "installed-files")).read() != manifest:
        raise Failure("installing twice changed the files: %s" % sorted(set(player.files()) ^ set(installed)))
    for path in (player.launcher, player.entry, os.path.join(player.data, PROGRAM)):
        if not os.path.exists(path):
            raise Failure("install.sh made no %s" % path)
    if os.path.exists(os.path.join(player.home, ".local", "share")):
        raise Failure("install.sh wrote into ~/.local/share although XDG_DATA_HOME is set")
    check_entry_and_icons(player)
    check_launcher_options(player, top)

    started = time.monotonic()
    play_from_entry(player, shots)
    game_seconds = time.monotonic() - started
    if os.path.getsize(os.path.join(player.data, RECORD_FILE)) != 36:
        raise Failure("the data folder holds no record file of 36 bytes")
    os.remove(player.home + "/from entry.trace")
    if os.listdir(player.elsewhere):
        raise Failure("the game left %s in the folder it was started from" % os.listdir(player.elsewhere))
    record = open(os.path.join(player.data, RECORD_FILE), "rb").read()

    player.install("--uninstall")
    left = player.files()
    if left != [player.data_path(), player.data_path(RECORD_FILE)]:
        raise Failure("after --uninstall there is more than the record: %s" % left)

    player.install()
    if player.files() != sorted(installed + [player.data_path(RECORD_FILE)]):
        raise Failure("installing again after --uninstall made other files: %s"
                      % sorted(set(player.files()) ^ set(installed)))
    if open(os.path.join(player.data, RECORD_FILE), "rb").read() != record:
        raise Failure("installing again changed the record")
    player.install("--uninstall", "--purge")
    if player.files():
        raise Failure("after --uninstall --purge there is still %s" % player.files())
    check_over_wine_install(player)
    return install_seconds, game_seconds


def check_over_wine_install(player):
    """What an install of the Windows program under Wine left is taken away; its record stays."""
    os.makedirs(os.path.join(player.data, "wine", "drive_c"))
    exe = os.path.join(player.data, "QuorlenixKavo.exe")
    open(exe, "w").close()
    with open(os.path.join(player.data, RECORD_FILE), "wb") as f:
        f.write(b"Ann".ljust(24, b"\0") + bytes(12))
    with open(os.path.join(player.data, "installed-files"), "w") as f:
        f.write("dir %s\nfile %s\nprefix %s\n" % (player.data, exe, os.path.join(player.data, "wine")))
    player.install()
    for left in ("wine", "QuorlenixKavo.exe"):
        if os.path.exists(os.path.join(player.data, left)):
            raise Failure("installing over the Wine install left %s" % left)
    if open(os.path.join(player.data, RECORD_FILE), "rb").read()[:3] != b"Ann":
        raise Failure("installing over the Wine install lost the record")
    player.install("--uninstall", "--purge")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    shutil.rmtree(args.shots, ignore_errors=True)
    top = tempfile.mkdtemp(prefix="qk-install-test-")
    player = Player(os.path.abspath(args.source), top)
    started = time.monotonic()
    try:
        install_seconds, game_seconds = check(player, top, args.shots)
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    finally:
        shutil.rmtree(top, ignore_errors=True)
    print("install_test: passed in %.0f s (first install %.0f s, the game %.0f s)"
          % (time.monotonic() - started, install_seconds, game_seconds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
