#!/bin/bash
# Runs the game's program under Wine in the game's own prefix,
# ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/wine, made on first use by the
# wine-prefix.sh beside this script. The program runs in the current directory.
#   wine-game.sh EXE [OPTIONS...]
#   wine-game.sh --make-prefix      only makes the prefix
# play.sh uses it from the source tree; install.sh installs it beside the program
# for the launcher.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
prefix="${XDG_DATA_HOME:-$HOME/.local/share}/quorlenix-kavo/wine"

"$here/wine-prefix.sh" "$prefix"
[ "${1:-}" = "--make-prefix" ] && exit 0
if [ -z "${DISPLAY:-}" ]; then
  echo "Quorlenix Kavo: no X display (DISPLAY is not set); start it from a graphical session" >&2
  exit 1
fi
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all}"
exec wine "$@"
