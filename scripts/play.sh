#!/bin/bash
# Installs what is missing, builds the Windows program and starts it under Wine on your
# X display, with the options given here (see the README). The record file
# QuorlenixKavo.Dat lands in the directory you run this from. The game's Wine prefix
# lives outside the source tree, in ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/wine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ -z "${DISPLAY:-}" ]; then
  echo "play.sh: no X display (DISPLAY is not set); run it from a graphical session" >&2
  exit 1
fi

"$root/scripts/build-game.sh"
exec "$root/scripts/wine-game.sh" "$root/build/windows/shell/QuorlenixKavo.exe" "$@"
