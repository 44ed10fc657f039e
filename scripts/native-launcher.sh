#!/bin/bash
# quorlenix-kavo [OPTIONS...]: starts the installed native game; install.sh puts this file
# in ~/.local/bin. The program keeps its record in the game's data folder whatever
# directory this is started from; a relative FILE of --record FILE or --watch FILE names a
# file in that directory. QUORLENIX_KAVO_SCALE=N passes --scale N first, so a --scale on
# the command line wins.
set -euo pipefail
program="${XDG_DATA_HOME:-$HOME/.local/share}/quorlenix-kavo/program/quorlenix-kavo"
if [ ! -x "$program" ]; then
  echo "quorlenix-kavo: the game is not installed at $program (scripts/install.sh installs it)" >&2
  exit 1
fi
options=()
if [ -n "${QUORLENIX_KAVO_SCALE:-}" ]; then options+=(--scale "$QUORLENIX_KAVO_SCALE"); fi
exec "$program" "${options[@]}" "$@"
