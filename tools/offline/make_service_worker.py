#!/usr/bin/env python3
"""Writes the page's service worker from its template, named by the page's files.

    make_service_worker.py TEMPLATE PAGE_DIR

PAGE_DIR/service-worker.js: TEMPLATE with @FILES@ the page's files (every file under
PAGE_DIR of a kind the page is made of, the worker aside) and the SHA-256 of each, as
subresource integrity strings, and @BUILD@ a hash of them all and of the template, which
names the worker's cache. The file is rewritten only when it changes.
"""
import base64
import hashlib
import json
import os
import re
import sys

WORKER = "service-worker.js"
PAGE_KINDS = (".html", ".js", ".mjs", ".css", ".wasm", ".png", ".qkga", ".woff2", ".webmanifest")


def page_files(folder):
    names = []
    for top, dirs, found in os.walk(folder):
        dirs.sort()
        for name in found:
            relative = os.path.relpath(os.path.join(top, name), folder).replace(os.sep, "/")
            if relative != WORKER and name.endswith(PAGE_KINDS):
                if not re.fullmatch(r"[A-Za-z0-9._/-]+", relative):
                    raise ValueError(f"{relative}: a page file's name must need no escaping in an address")
                names.append(relative)
    return sorted(names)


def worker(template, folder):
    files = {}
    whole = hashlib.sha256(template.encode())
    for name in page_files(folder):
        with open(os.path.join(folder, name), "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        files[name] = "sha256-" + base64.b64encode(digest).decode()
        whole.update(f"\0{name}\0".encode() + digest)
    return template.replace("@BUILD@", whole.hexdigest()[:16]).replace("@FILES@", json.dumps(files, indent=2))


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    with open(sys.argv[1], encoding="utf-8") as f:
        template = f.read()
    folder = sys.argv[2]
    text = worker(template, folder)
    out = os.path.join(folder, WORKER)
    if os.path.exists(out):
        with open(out, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    with open(out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main())
