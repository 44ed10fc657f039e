#!/bin/bash
# Installs what is missing, builds the game and starts it on your display, with the options
# given here (see the README):
#   play.sh [OPTIONS...]             the native program (SDL2); its record file
#                                    QuorlenixKavo.Dat is kept in
#                                    ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo
#   play.sh --windows [OPTIONS...]   the Windows program under Wine on your X display; its
#                                    record file lands in the directory you run this from,
#                                    its Wine prefix in ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/wine
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

if [ "${1:-}" = --windows ]; then
  shift
  if [ -z "${DISPLAY:-}" ]; then
    echo "play.sh: no X display (DISPLAY is not set); run it from a graphical session" >&2
    exit 1
  fi
  "$root/scripts/build-game.sh"
  exec "$root/scripts/wine-game.sh" "$root/build/windows/shell/QuorlenixKavo.exe" "$@"
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "play.sh: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run it from a graphical session" >&2
  exit 1
fi
"$root/scripts/build-native.sh"
exec "$root/build/native/sdl/quorlenix-kavo" "$@"
