#!/usr/bin/env python3
"""The folders' layering, read from the sources' #include lines.

    check_layout.py ROOT

- Each folder includes only from itself and the folders below it, in ORDER (bottom first);
  resources/resource_ids.h (plain numbers) is allowed everywhere.
- The engine's folders include no Windows or Emscripten header, not even under a condition:
  the Win32 side lives in win32/, display/ and shell/, the page's in web/.
- platform/'s CMake file builds only sources of platform/: the Windows side is win32/'s own
  library, not part of the seam's.
A folder that does not exist yet holds nothing.
"""
import os
import re
import sys

ORDER = ["platform", "input", "game", "recording", "presentation", "session",
         "win32", "display", "shell", "sdl", "tools", "server", "tests", "web"]
ENGINE = ORDER[:ORDER.index("session") + 1]
EVERYWHERE = {"resources/resource_ids.h"}
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SYSTEM_HEADER = re.compile(
    r"^(emscripten(\.h|/.*)|"
    r"win[a-z0-9_]*\.h|ddraw\.h|dinput\.h|xinput\.h|mmsystem\.h|objbase\.h|unknwn\.h|ole[a-z0-9]*\.h|"
    r"commctrl\.h|commdlg\.h|shellapi\.h|shlobj\.h|shlwapi\.h|tchar\.h|psapi\.h|d3d[a-z0-9_]*\.h|dxgi[a-z0-9_]*\.h)$",
    re.IGNORECASE)

LAYER_RULE = ("each folder includes only from itself and the folders below it, bottom first: " +
              " < ".join(ORDER) + " (resources/resource_ids.h is allowed everywhere)")
ENGINE_RULE = ("the engine's folders (" + ", ".join(ENGINE) + ") include no Windows or Emscripten "
               "header, not even under a condition: the Win32 side belongs in win32/, display/ or shell/, "
               "the page's in web/")
PLATFORM_RULE = ("platform/ builds only its own sources: the Win32 side is win32/'s library, "
                 "the page's entries web/'s")
CMAKE_SOURCE = re.compile(r"[\w./${}-]+\.(?:cpp|cc|c|rc)\b")


def platform_build_faults(root):
    """Every source that platform/CMakeLists.txt names outside platform/."""
    path = os.path.join(root, "platform", "CMakeLists.txt")
    if not os.path.exists(path):
        return []
    faults = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            code = line.split("#", 1)[0]
            for source in CMAKE_SOURCE.findall(code):
                inside = os.path.normpath(os.path.join(root, "platform", source))
                if os.path.dirname(inside) != os.path.join(root, "platform"):
                    faults.append(f"platform/CMakeLists.txt:{number}: {source}")
    return faults


def sources(root, folder):
    for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
        subdirectories[:] = sorted(d for d in subdirectories if d != "node_modules" and not d.startswith("."))
        for name in sorted(files):
            if name.endswith(SOURCES):
                yield os.path.join(directory, name)


def included_folder(root, path, included):
    """The top folder an include names, or None for a file beside the includer."""
    if os.path.exists(os.path.join(os.path.dirname(path), included)):
        return None
    target = os.path.relpath(os.path.normpath(os.path.join(root, included)), root)
    return target.split(os.sep)[0] if os.sep in target else None


def main():
    root = os.path.abspath(sys.argv[1])
    layer_faults, engine_faults = [], []
    for rank, folder in enumerate(ORDER):
        for path in sources(root, folder):
            shown = os.path.relpath(path, root)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, included = match.groups()
                    where = f"{shown}:{number}: #include {kind}{included}{'>' if kind == '<' else kind}"
                    if kind == "<":
                        if folder in ENGINE and SYSTEM_HEADER.match(included):
                            engine_faults.append(where)
                        continue
                    if included in EVERYWHERE:
                        continue
                    top = included_folder(root, path, included)
                    if top is None:
                        continue
                    if top not in ORDER:
                        layer_faults.append(f"{where} (a folder outside the order)")
                    elif ORDER.index(top) > rank:
                        layer_faults.append(f"{where} ({top}/ is above {folder}/)")
    platform_faults = platform_build_faults(root)
    for rule, faults in ((LAYER_RULE, layer_faults), (ENGINE_RULE, engine_faults), (PLATFORM_RULE, platform_faults)):
        if faults:
            print("FAILED: " + rule + ":")
            for fault in faults:
                print("  " + fault)
    return 1 if layer_faults or engine_faults or platform_faults else 0


if __name__ == "__main__":
    sys.exit(main())
