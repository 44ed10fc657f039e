#!/usr/bin/env python3
"""check_globals.py ROOT CXX [WINDOWS_CXX]: the engine's system interface, rules, input,
recordings, composition and session keep no mutable state of the process, and the Windows
program (shell/, win32/), the page (web/) and the native program (sdl/) keep theirs in their
one object. Every source of those folders is compiled here without the sanitizers (which move
even constant data into writable sections): the engine's and the native program's with CXX
(the latter with SDL2's flags from pkg-config), the Windows program's with WINDOWS_CXX (the
cross compiler, found on the PATH when not given), the page's with em++. The objects' writable data (.data, .bss, thread-local data, common
symbols) must hold nothing: a global, a static member or a function-local static that can
change fails, named with its file, unless it is one of the EXCEPTIONS the system forces."""
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ["platform", "game", "input", "presentation", "recording", "session"]
WINDOWS_FOLDERS = ["shell", "win32"]
WINDOWS_CXX = "x86_64-w64-mingw32-g++-posix"
PAGE_FOLDERS = ["web"]
PAGE_CXX = "em++"
NATIVE_FOLDERS = ["sdl"]

# What the system forces to be static, with why.
EXCEPTIONS = {
    # The window procedure is called with no word of its own, and WM_GETMINMAXINFO comes
    # before any message that could carry the program's address.
    ("shell/game_window.cpp", "(anonymous namespace)::windowProgram"),
    # The module's exports are plain C functions with no word of their own: they reach the
    # page's one object through this function's static.
    ("web/page_main.cpp", "ThePage()::page"),
    ("web/page_main.cpp", "guard variable for ThePage()::page"),
}


WRITABLE = re.compile(r"^\.(data|bss|tdata|tbss)(\.|$)")
SYMBOL = re.compile(r"^[0-9a-f]+\s.*?\s(\.\S+|\*COM\*)\s+[0-9a-f]+\s+(.+)$")


def writable_symbols(cxx, root, source, out_dir, flags=()):
    obj = os.path.join(out_dir, source.replace("/", "_") + ".o")
    subprocess.run([cxx, "-std=c++17", "-O0", *flags, "-I", root, "-c", os.path.join(root, source), "-o", obj],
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


def windows_writable_symbols(cxx, root, source, out_dir):
    """The same for a PE object, whose symbol table nm reads: b and d are .bss and .data, C
    common; constant data, relocations and all, is .rdata."""
    obj = os.path.join(out_dir, "windows_" + source.replace("/", "_") + ".o")
    # The definitions the build gives every Windows source.
    defines = ["-D_CRT_SECURE_NO_WARNINGS", "-DWIN32_LEAN_AND_MEAN", "-DNOMINMAX", "-DDIRECTINPUT_VERSION=0x0700"]
    subprocess.run([cxx, "-std=c++17", "-O0", *defines, "-I", root, "-c", os.path.join(root, source), "-o", obj],
                   check=True)
    nm = cxx.replace("g++-posix", "nm").replace("g++", "nm")
    table = subprocess.run([nm, "-C", obj], check=True, capture_output=True, text=True).stdout
    found = []
    for line in table.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] in ("b", "B", "d", "D", "C") and not parts[2].startswith("."):
            found.append(parts[2])
    return found


def page_writable_symbols(cxx, root, source, out_dir):
    """The same for a WebAssembly object, whose data segments are named after the section
    and the symbol they hold (.data.NAME, .bss.NAME, .tdata.NAME)."""
    obj = os.path.join(out_dir, "page_" + source.replace("/", "_") + ".o")
    subprocess.run([cxx, "-std=c++17", "-O0", "-I", root, "-c", os.path.join(root, source), "-o", obj],
                   check=True)
    table = subprocess.run(["llvm-readobj", "-S", obj], check=True, capture_output=True, text=True).stdout
    mangled = [match.group(2) for match in re.finditer(r"Name: \.(data|bss|tdata|tbss)\.(\S+)", table)
               if not match.group(2).startswith("rel.ro")]
    if not mangled:
        return []
    return subprocess.run(["llvm-cxxfilt"], input="\n".join(mangled), check=True, capture_output=True,
                          text=True).stdout.split("\n")[:len(mangled)]


def sources_of(root, folders):
    return sorted(
        os.path.join(folder, name)
        for folder in folders
        for name in os.listdir(os.path.join(root, folder))
        if name.endswith(".cpp"))


def main():
    root, cxx = sys.argv[1], sys.argv[2]
    windows_cxx = sys.argv[3] if len(sys.argv) > 3 else shutil.which(WINDOWS_CXX)
    if windows_cxx is None:
        print(f"{WINDOWS_CXX} is not on the PATH: the Windows program's folders cannot be checked")
        return 1
    page_cxx = shutil.which(PAGE_CXX)
    if page_cxx is None:
        print(f"{PAGE_CXX} is not on the PATH: the page's folder cannot be checked")
        return 1
    sdl_flags = subprocess.run(["pkg-config", "--cflags", "sdl2"], capture_output=True, text=True)
    if sdl_flags.returncode != 0:
        print("pkg-config knows no sdl2: the native program's folder cannot be checked")
        return 1
    engine = sources_of(root, FOLDERS)
    native = sources_of(root, NATIVE_FOLDERS)
    windows = sources_of(root, WINDOWS_FOLDERS)
    page = sources_of(root, PAGE_FOLDERS)
    failures = []
    with tempfile.TemporaryDirectory() as out_dir, concurrent.futures.ThreadPoolExecutor() as pool:
        results = list(pool.map(lambda source: (source, writable_symbols(cxx, root, source, out_dir)), engine))
        results += pool.map(lambda source: (source, windows_writable_symbols(windows_cxx, root, source, out_dir)),
                            windows)
        results += pool.map(lambda source: (source, page_writable_symbols(page_cxx, root, source, out_dir)), page)
        results += pool.map(
            lambda source: (source, writable_symbols(cxx, root, source, out_dir, sdl_flags.stdout.split())), native)
        for source, names in results:
            failures += [f"{source}: {name}" for name in names if (source, name) not in EXCEPTIONS]
    if failures:
        print("mutable state of the process (make it part of a value the caller holds, or of the program):")
        print("\n".join("  " + failure for failure in failures))
        return 1
    print(f"{len(engine)} sources of {', '.join(FOLDERS)}: no mutable global state")
    print(f"{len(native)} sources of {', '.join(NATIVE_FOLDERS)}: no mutable global state")
    print(f"{len(windows) + len(page)} sources of {', '.join(WINDOWS_FOLDERS + PAGE_FOLDERS)}: "
          f"none but the {len(EXCEPTIONS)} the systems force")
    return 0


if __name__ == "__main__":
    sys.exit(main())
