#!/bin/bash
# Measures the native program beside Debian's ltris (an SDL falling-block game) in the same
# run, and prints one table with the goals; it judges nothing and always exits 0.
#   CPU      processor time of every thread (/proc/PID/task/*/schedstat, in ns) over ten
#            seconds on the title, ten seconds in play with no key down, and ten seconds
#            of ltris's menu
#   latency  the time from a key sent through XTest to the window's changed picture read
#            back from the X server (tools/measure/x11/key_to_picture): F1 on the title and
#            Escape in play in turn for the game, Down and Up in ltris's menu
#   start    from starting the program to its window's first picture of the title
#            (tools/measure/x11/first_picture.py), the median of three starts; beside the
#            Windows program under Wine when its build is given
# usage: measure-native.sh [NATIVE_PROGRAM [WINDOWS_BUILD_DIR]]   (DISPLAY is used when set,
#        otherwise a private Xvfb is started)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
program="${1:-$root/build/native/sdl/quorlenix-kavo}"
windows="${2:-}"
seconds=10
ltris=/usr/games/ltris

work="$(mktemp -d)"
xvfb_pid=""
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  [ -n "$windows" ] && WINEPREFIX="$windows/wine-prefix" wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
note() { echo "measure-native: $*" >&2; }

if [ ! -x "$program" ]; then
  "$root/scripts/build-native.sh" >"$work/build.log" 2>&1 || { note "cannot build the native program"; exit 0; }
fi
x11="$root/tools/measure/x11"
cc -O2 -Wall -Wextra -o "$work/key_to_picture" "$x11/key_to_picture.c" -lX11 -lXtst 2>"$work/cc.log" ||
  note "cannot build the X11 latency probe (libx11-dev, libxtst-dev)"
if [ -z "${DISPLAY:-}" ]; then
  . "$root/scripts/private-xvfb.sh"
  start_private_xvfb "$work/display"
fi
export HOME="$work/home" SDL_AUDIODRIVER=dummy
mkdir -p "$HOME"

# The nanoseconds every thread of PID has run.
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ s += $1 } END { printf "%d", s }'; }
cpu_share() {  # cpu_share PID: the % of one core PID takes over the measured seconds
  local before
  before="$(cpu_ns "$1")"
  sleep "$seconds"
  awk -v a="$before" -v b="$(cpu_ns "$1")" -v s="$seconds" 'BEGIN { printf "%.3f", (b - a) / (s * 1e7) }'
}

start() {  # start NAME COMMAND...: the program started, its window found and focused
  local name="$1"
  shift
  "$@" >/dev/null 2>"$work/start.log" &
  pid=$!
  pids+=("$pid")
  window=""
  for _ in $(seq 100); do
    window="$(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { note "no window $name"; return 1; }
  sleep 1.5
  xdotool windowfocus "$window" 2>/dev/null
}
stop() { kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; }

latency() {  # latency WINDOW MIN_PIXELS KEY...: "median p90" in ms
  [ -x "$work/key_to_picture" ] || { echo "- -"; return; }
  "$work/key_to_picture" "$@" 2>/dev/null | awk '{ printf "%.1f %.1f", $2, $3 }' || echo "- -"
}

title_cpu=-; play_cpu=-; game_latency="- -"
if start "Quorlenix Kavo v0.1b" "$program"; then
  title_cpu="$(cpu_share "$pid")"
  xdotool key F1
  sleep 0.5
  play_cpu="$(cpu_share "$pid")"
  xdotool key Escape
  sleep 0.5
  game_latency="$(latency "$window" 30 2000 F1 Escape)"
fi
stop

ltris_cpu=-; ltris_latency="- -"
if [ -x "$ltris" ] && start "LTris" "$ltris"; then
  ltris_cpu="$(cpu_share "$pid")"
  ltris_latency="$(latency "$window" 30 50 Down Up)"
else
  note "ltris (Debian's package) is not there to measure against"
fi
stop

median_start() {  # median_start COMMAND...: the median of three starts to the title's picture
  for _ in 1 2 3; do "$x11/first_picture.py" "Quorlenix Kavo v0.1b" 2000 "$@"; sleep 0.5; done |
    sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else printf "%.3f", v[int((NR + 1) / 2)] }'
}
native_start="$(median_start "$program")"
wine_start=-
if [ -n "$windows" ] && [ -x "$windows/wine-run" ]; then
  mkdir -p "$work/wine-run"
  # The prefix's server is kept, as a player's desktop keeps Wine's once it ran a program.
  WINEPREFIX="$windows/wine-prefix" wineserver -p 2>/dev/null
  wine_start="$(cd "$work/wine-run" && median_start "$windows/wine-run" "$windows/shell/QuorlenixKavo.exe")"
fi

read -r game_median game_p90 <<<"$game_latency"
read -r ltris_median ltris_p90 <<<"$ltris_latency"
quarter="$(awk -v l="$ltris_cpu" 'BEGIN { if (l == "-") print "-"; else printf "%.3f", l / 4 }')"
goal() { awk -v a="$1" -v b="$2" -v d="${3:-0}" 'BEGIN { if (a == "-" || b == "-") print "-"; else print (a <= b + d ? "met" : "MISSED") }'; }
echo
echo "Measurements of the native program (SDL $(pkg-config --modversion sdl2 2>/dev/null), video driver x11, DISPLAY $DISPLAY), beside ltris in the same run"
printf '| %-34s | %-22s | %-30s | %s |\n' "measure" "native" "goal" ""
printf '| %-34s | %-22s | %-30s | %s |\n' "----------------------------------" "------" "----" "-"
printf '| %-34s | %-22s | %-30s | %s |\n' "CPU, ${seconds} s on the title" "${title_cpu}% of a core" "<= 0.3%" "$(goal "$title_cpu" 0.3)"
printf '| %-34s | %-22s | %-30s | %s |\n' "CPU, ${seconds} s in play" "${play_cpu}% of a core" "<= 0.6%" "$(goal "$play_cpu" 0.6)"
printf '| %-34s | %-22s | %-30s | %s |\n' "CPU on the title against ltris" "${title_cpu}%" "<= ltris's menu / 4: ${quarter}%" "$(goal "$title_cpu" "$quarter")"
printf '| %-34s | %-22s | %-30s | %s |\n' "key to picture, median" "${game_median} ms" "<= ltris ${ltris_median} + 0.5 ms" "$(goal "$game_median" "$ltris_median" 0.5)"
printf '| %-34s | %-22s | %-30s | %s |\n' "key to picture, 90th percentile" "${game_p90} ms" "<= ltris ${ltris_p90} + 1 ms" "$(goal "$game_p90" "$ltris_p90" 1)"
printf '| %-34s | %-22s | %-30s | %s |\n' "start to the title's picture" "${native_start} s" "<= 0.3 s (Wine: ${wine_start} s)" "$(goal "$native_start" 0.3)"
printf '| %-34s | %-22s | %-30s | %s |\n' "ltris's menu, CPU" "${ltris_cpu}% of a core" "" ""
exit 0
