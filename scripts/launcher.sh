#!/bin/bash
# quorlenix-kavo [OPTIONS...]: starts the installed game under Wine; install.sh puts this
# file in ~/.local/bin. The record file is kept in the game's data folder whatever
# directory this is started from, while a relative FILE of --record FILE or --watch FILE
# still names a file in that directory. QUORLENIX_KAVO_SCALE=N passes --scale N first,
# so a --scale on the command line wins.
set -euo pipefail
data="${XDG_DATA_HOME:-$HOME/.local/share}/quorlenix-kavo"
if [ ! -f "$data/QuorlenixKavo.exe" ]; then
  echo "quorlenix-kavo: the game is not installed in $data (scripts/install.sh installs it)" >&2
  exit 1
fi

options=()
if [ -n "${QUORLENIX_KAVO_SCALE:-}" ]; then options+=(--scale "$QUORLENIX_KAVO_SCALE"); fi
while [ $# -gt 0 ]; do
  options+=("$1")
  if { [ "$1" = --record ] || [ "$1" = --watch ]; } && [ $# -gt 1 ]; then
    case "$2" in
      /* | "") options+=("$2") ;;
      *) options+=("$PWD/$2") ;;
    esac
    shift
  fi
  shift
done

cd "$data"
exec "$data/wine-game.sh" "$data/QuorlenixKavo.exe" "${options[@]}"
