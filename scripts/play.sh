#!/bin/bash
# Installs what is missing, builds the Windows program and starts it under Wine on your
# X display. The record file QuorlenixKavo.Dat lands in the directory you run this from.
# The game's Wine prefix lives outside the source tree, in
# ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/wine.
set -euo pipefail
here="$PWD"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/windows"

if [ -z "${DISPLAY:-}" ]; then
  echo "play.sh: no X display (DISPLAY is not set); run it from a graphical session" >&2
  exit 1
fi

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$build" -j "$(nproc)" --target QuorlenixKavo

prefix="${XDG_DATA_HOME:-$HOME/.local/share}/quorlenix-kavo/wine"
"$root/scripts/wine-prefix.sh" "$prefix"

export WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all}"
cd "$here"
exec wine "$build/shell/QuorlenixKavo.exe"
