#!/usr/bin/env python3
"""Unpacks the players' zip into an empty folder and starts the program from there under
Wine, as a player would: the zip holds only the program, the one just built, and a
README.txt for Notepad; the title screen shows, the record file lands in that folder, and
Escape ends the program with exit code 0.

usage: package_test.py --zip FILE --exe BUILT_EXE --wine-run WINE_RUN --work DIR --shots DIR
"""

import os
import shutil
import sys
import zipfile

sys.dont_write_bytecode = True  # the source tree gets no __pycache__ of play_test
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from play_test import RECORD_FILE, Failure, Test, read_arguments, run_test  # noqa: E402

PROGRAM = "QuorlenixKavo.exe"
README = "README.txt"


def check_zip(zip_path, built_exe):
    if not os.path.exists(zip_path):
        raise Failure("no %s: build the package target first" % zip_path)
    with zipfile.ZipFile(zip_path) as archive:
        names = sorted(archive.namelist())
        if names != [PROGRAM, README]:
            raise Failure("the zip holds %s, not just %s and %s" % (names, PROGRAM, README))
        if archive.read(PROGRAM) != open(built_exe, "rb").read():
            raise Failure("the zip's program is not the one just built: build the package target again")
        text = archive.read(README)
    try:
        text.decode("ascii")
    except UnicodeDecodeError:
        raise Failure("README.txt is not plain ASCII text")
    if text.count(b"\n") == 0 or text.count(b"\n") != text.count(b"\r\n"):
        raise Failure("README.txt does not end every line with CR LF")


def play_unpacked(test):
    w = test.window
    test.step = "the unpacked program's title screen"
    test.start_program()
    test.wait_for("the title screen", w.shows_title, 30)
    test.step = "Escape on the title screen"
    code = test.quit_with_escape()
    if code != 0:
        raise Failure("the program ended with exit code %d" % code)
    left = sorted(os.listdir(test.work))
    if left != sorted([PROGRAM, README, RECORD_FILE]):
        raise Failure("the folder holds %s, not the unpacked files and the record file" % left)


def main():
    args = read_arguments("package_test", ["--zip", "--exe", "--wine-run", "--work", "--shots"])
    if args is None:
        return 1
    try:
        check_zip(args.zip, args.exe)
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    folder = os.path.join(args.work, "unpacked")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.rmtree(args.shots, ignore_errors=True)
    os.makedirs(folder)
    with zipfile.ZipFile(args.zip) as archive:
        archive.extractall(folder)
    test = Test([args.wine_run, os.path.join(folder, PROGRAM)], folder, args.shots)
    if run_test(test, play_unpacked) != 0:
        return 1
    print("package_test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
