#!/usr/bin/env python3
"""Writes the players' zip so that every build of one commit gives the same file: the
entries in the order given, each dated SOURCE_DATE_EPOCH when it is set, else the date of
the sources' last commit, with fixed modes and no other metadata of the build machine;
then SHA256SUMS beside it, for `sha256sum -c SHA256SUMS`.

usage: package_zip.py --sources DIR --zip OUT.zip FILE...
"""

import argparse
import hashlib
import os
import subprocess
import sys
import time
import zipfile

EARLIEST_ZIP_DATE = 315532800  # 1980-01-01, for sources without their history


def entry_epoch(sources):
    value = os.environ.get("SOURCE_DATE_EPOCH", "")
    if value.isdigit():
        return int(value)
    try:
        result = subprocess.run(["git", "-C", sources, "log", "-1", "--format=%ct"],
                                capture_output=True, text=True, check=False)
    except OSError:
        return EARLIEST_ZIP_DATE
    date = result.stdout.strip()
    return int(date) if result.returncode == 0 and date.isdigit() else EARLIEST_ZIP_DATE


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sources", required=True)
    parser.add_argument("--zip", required=True)
    parser.add_argument("files", nargs="+")
    args = parser.parse_args()

    epoch = max(entry_epoch(args.sources), EARLIEST_ZIP_DATE)
    date = time.gmtime(epoch)[:6]
    partial = args.zip + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for path in args.files:
            entry = zipfile.ZipInfo(os.path.basename(path), date_time=date)
            entry.create_system = 3  # the modes below are Unix modes
            mode = 0o755 if path.lower().endswith(".exe") else 0o644
            entry.external_attr = (0o100000 | mode) << 16
            entry.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(partial, args.zip)

    with open(args.zip, "rb") as written:
        digest = hashlib.sha256(written.read()).hexdigest()
    name = os.path.basename(args.zip)
    with open(os.path.join(os.path.dirname(os.path.abspath(args.zip)), "SHA256SUMS"), "w", newline="\n") as sums:
        sums.write("%s  %s\n" % (digest, name))
    print("%s: entries dated %s UTC, sha256 %s" % (name, time.strftime("%Y-%m-%d %H:%M:%S", time.gmtime(epoch)), digest))
    return 0


if __name__ == "__main__":
    sys.exit(main())
