#!/usr/bin/env python3
"""Builds the players' zip twice from these sources, in two build folders of different
names, and finds the two zips byte for byte equal: the program stripped, with no link
time and no path of either build folder or of the sources inside it; the zip's entries
in a fixed order, dated the sources' last commit, or SOURCE_DATE_EPOCH when it is set;
and SHA256SUMS beside the zip confirms it with `sha256sum -c`.

usage: reproducible_package_test.py --source DIR --toolchain FILE --objdump OBJDUMP --work DIR
"""

import argparse
import os
import shutil
import struct
import subprocess
import sys
import time
import zipfile

ZIP_NAME = "QuorlenixKavo-%s-win64.zip"
ENTRIES = ["QuorlenixKavo.exe", "README.txt"]
GIVEN_EPOCH = 1700000000  # 2023-11-14 22:13:20 UTC


class Failure(Exception):
    pass


def run(command, **options):
    result = subprocess.run(command, capture_output=True, text=True, check=False, **options)
    if result.returncode != 0:
        raise Failure("%s failed:\n%s%s" % (" ".join(command), result.stdout[-3000:], result.stderr[-3000:]))
    return result.stdout


def build_package(args, folder, environment):
    shutil.rmtree(folder, ignore_errors=True)
    run(["cmake", "-S", args.source, "-B", folder, "-DCMAKE_BUILD_TYPE=Release",
         "-DCMAKE_TOOLCHAIN_FILE=" + args.toolchain, "-DQK_BUILD_TESTS=OFF"], env=environment)
    run(["cmake", "--build", folder, "-j4", "--target", "package"], env=environment)
    zips = [name for name in os.listdir(folder) if name.endswith("-win64.zip")]
    if len(zips) != 1:
        raise Failure("%s holds the zips %s, not one" % (folder, zips))
    return os.path.join(folder, zips[0])


def zip_date(epoch):
    # A zip entry's time has a resolution of two seconds.
    return time.gmtime(epoch - epoch % 2)[:6]


def check_entries(zip_path, epoch):
    with zipfile.ZipFile(zip_path) as archive:
        entries = archive.infolist()
        names = [entry.filename for entry in entries]
        if names != ENTRIES:
            raise Failure("the zip holds %s, not %s in that order" % (names, ENTRIES))
        for entry in entries:
            if entry.date_time != zip_date(epoch):
                raise Failure("%s is dated %s, not %s" % (entry.filename, entry.date_time, zip_date(epoch)))
        return archive.read(ENTRIES[0])


def check_program(program, objdump, paths):
    offset = struct.unpack_from("<I", program, 0x3C)[0]
    if program[offset:offset + 4] != b"PE\0\0":
        raise Failure("the zip's program is not a PE file")
    link_time = struct.unpack_from("<I", program, offset + 8)[0]
    if link_time != 0:
        raise Failure("the program's header holds the time %d" % link_time)
    for path in paths:
        for encoding in ("utf-8", "utf-16-le"):
            if path.encode(encoding) in program:
                raise Failure("the program holds the build machine's path %s (%s)" % (path, encoding))
    copy = os.path.join(os.path.dirname(paths[-1]), "unpacked.exe")
    with open(copy, "wb") as out:
        out.write(program)
    sections = [line.split()[1] for line in run([objdump, "-h", copy]).splitlines()
                if line.strip()[:1].isdigit()]
    debug = [name for name in sections if name.startswith(".debug")]
    if debug or ".gnu_debuglink" not in sections:
        raise Failure("the program is not stripped to a link to its debug file: sections %s" % sections)


def main():
    parser = argparse.ArgumentParser()
    for option in ("--source", "--toolchain", "--objdump", "--work"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    environment = dict(os.environ)
    environment.pop("SOURCE_DATE_EPOCH", None)
    try:
        commit_epoch = int(run(["git", "-C", args.source, "log", "-1", "--format=%ct"]).strip())
        # Folder names of different lengths, so that a path inside moves everything after it.
        folders = [os.path.join(args.work, name) for name in ("one", "the-second-build")]
        zips = [build_package(args, folder, environment) for folder in folders]
        first, second = (open(path, "rb").read() for path in zips)
        if first != second:
            raise Failure("the two builds' zips differ: %s and %s" % tuple(zips))
        for path in zips:
            run(["sha256sum", "-c", "SHA256SUMS"], cwd=os.path.dirname(path))
            if not os.path.exists(os.path.join(os.path.dirname(path), "shell", ENTRIES[0] + ".debug")):
                raise Failure("no debug file beside the program in %s" % os.path.dirname(path))
        program = check_entries(zips[0], commit_epoch)
        check_program(program, args.objdump, [args.source] + folders)

        environment["SOURCE_DATE_EPOCH"] = str(GIVEN_EPOCH)
        run(["cmake", "--build", folders[0], "--target", "package"], env=environment)
        if check_entries(zips[0], GIVEN_EPOCH) != program:
            raise Failure("packing again with SOURCE_DATE_EPOCH changed the program")
        run(["sha256sum", "-c", "SHA256SUMS"], cwd=folders[0])
    except Failure as failure:
        print("FAILED: %s" % failure)
        return 1
    for folder in folders:
        shutil.rmtree(folder, ignore_errors=True)
    print("reproducible_package_test: passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
