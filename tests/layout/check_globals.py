#!/usr/bin/env python3
"""check_globals.py ROOT CXX: the engine's system interface, rules, input, recordings, composition
and session keep no mutable state of the process. Every source of those folders is compiled here without
the sanitizers (which move even constant data into writable sections), and the objects'
writable data sections (.data, .bss, thread-local data, common symbols) must hold nothing: a
global, a static member or a function-local static that can change fails, named with its file."""
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

FOLDERS = ["platform", "game", "input", "presentation", "recording", "session"]


WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
SYMBOL = re.compile(r"^[0-9a-f]+\s.*?\s(\.\S+|\*COM\*)\s+[0-9a-f]+\s+(.+)$")


def writable_symbols(cxx, root, source, out_dir):
    obj = os.path.join(out_dir, source.replace("/", "_") + ".o")
    subprocess.run([cxx, "-std=c++17", "-O0", "-I", root, "-c", os.path.join(root, source), "-o", obj],
                   check=True)
    table = subprocess.run(["objdump", "-t", "-C", obj], check=True, capture_output=True, text=True).stdout
    found = []
    for line in table.splitlines():
        match = SYMBOL.match(line)
        if not match:
            continue
        section, name = match.groups()
        if name.startswith("."):
            continue  # the section's own symbol
        if section == "*COM*" or (WRITABLE.match(section) and not section.startswith(".data.rel.ro")):
            found.append(name)
    return found


def main():
    root, cxx = sys.argv[1], sys.argv[2]
    sources = sorted(
        os.path.join(folder, name)
        for folder in FOLDERS
        for name in os.listdir(os.path.join(root, folder))
        if name.endswith(".cpp"))
    failures = []
    with tempfile.TemporaryDirectory() as out_dir, concurrent.futures.ThreadPoolExecutor() as pool:
        results = pool.map(lambda source: (source, writable_symbols(cxx, root, source, out_dir)), sources)
        for source, names in results:
            failures += [f"{source}: {name}" for name in names]
    if failures:
        print("mutable state of the process in the engine's folders (make it part of a value the caller holds):")
        print("\n".join("  " + failure for failure in failures))
        return 1
    print(f"{len(sources)} sources of {', '.join(FOLDERS)}: no mutable global state")
    return 0


if __name__ == "__main__":
    sys.exit(main())
