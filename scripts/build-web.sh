#!/bin/bash
# Builds the web page with Debian's Emscripten into build/web: index.html, the module
# (.js and .wasm), its script and style, the glyph atlas and the font with its licence.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Debian's emcc runs its JavaScript tools with the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! emcmake cmake -S "$root/web" -B "$root/build/web-obj" -DQK_WEB_OUT="$root/build/web" >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
cmake --build "$root/build/web-obj" -j "${QK_JOBS:-$(nproc)}"
