#!/usr/bin/env python3
"""The docs point only at what exists.

    check_doc_links.py ROOT

In README.md and docs/*.md:
- every relative link names an existing file, and its #anchor a heading of that file;
- every path in backquotes that starts with a source folder (`game/world.h`, `session/pacer`,
  `web/page/`) names an existing file or folder, a source named without its extension
  included.
A failure names the file, the line and what it points at.
"""
import glob
import os
import re
import sys

SOURCE_FOLDERS = ("platform", "input", "game", "recording", "presentation", "session", "win32",
                  "display", "shell", "tools", "server", "tests", "web", "resources", "cmake",
                  "scripts", "docs", "sdl")
LINK = re.compile(r"\[[^\]]*\]\(([^)\s]+)\)")
QUOTED = re.compile(r"`([^`\s]+)`")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^\s*```")


def docs(root):
    yield os.path.join(root, "README.md")
    yield from sorted(glob.glob(os.path.join(root, "docs", "*.md")))


def prose_lines(path):
    """The file's lines outside fenced code, numbered from 1."""
    inside = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                inside = not inside
            elif not inside:
                yield number, line


def slug(heading):
    """A heading's anchor as the usual Markdown renderers make it."""
    text = re.sub(r"[`*_]", "", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path):
    return {slug(match.group(1)) for _, line in prose_lines(path) for match in [HEADING.match(line)] if match}


def link_fault(doc, target):
    if re.match(r"^[a-z][a-z0-9+.-]*:", target):
        return None
    file_part, _, anchor = target.partition("#")
    path = os.path.normpath(os.path.join(os.path.dirname(doc), file_part)) if file_part else doc
    if not os.path.exists(path):
        return "no such file"
    if anchor and path.endswith(".md") and anchor not in anchors(path):
        return "no such heading"
    return None


def source_exists(root, quoted):
    path = os.path.join(root, quoted.rstrip("/"))
    if os.path.exists(path) or ("*" in path and glob.glob(path)):
        return True
    folder, name = os.path.split(path)
    return os.path.isdir(folder) and any(
        entry.rsplit(".", 1)[0] == name for entry in os.listdir(folder) if "." in entry)


def main():
    root = os.path.abspath(sys.argv[1])
    faults = []
    for doc in docs(root):
        if not os.path.exists(doc):
            continue
        shown = os.path.relpath(doc, root)
        for number, line in prose_lines(doc):
            for target in LINK.findall(line):
                why = link_fault(doc, target)
                if why:
                    faults.append(f"{shown}:{number}: ({target}): {why}")
            for quoted in QUOTED.findall(line):
                top = quoted.split("/", 1)[0]
                if "/" in quoted and top in SOURCE_FOLDERS and not source_exists(root, quoted):
                    faults.append(f"{shown}:{number}: `{quoted}`: no such file or folder")
    if faults:
        print("FAILED: the docs point at what does not exist:")
        for fault in faults:
            print("  " + fault)
        return 1
    print("every link and source path in README.md and docs/ exists")
    return 0


if __name__ == "__main__":
    sys.exit(main())
