#!/bin/bash
# Measures the running game and prints one table; it judges nothing and always exits 0.
#   CPU      the game's processor time over ten seconds on the title screen and ten
#            seconds in play, as it runs and with --draw-every-frame (utime + stime of the game's process from /proc, and of the
#            prefix's wineserver, which every wait and message passes through)
#   period   the time from one frame that tests the display to the next (with no key down,
#            from one wake-up to the next), from a separate run with Wine's
#            timestamped ddraw trace (the program keeps no log): the stamps of the display
#            test that follows each frame's game step, in whole ms, over ten seconds of
#            title and ten of play; the median and the spread
#   drawn    the frames drawn and presented per second on the title and in play, counted
#            in the same trace
#   wake-ups the times per second the program woke to run frames, on the title and in play
#            with no key down, in the same trace: with nothing held the loop sleeps until the
#            first frame whose picture changes and then runs the frames due together, of
#            which only that one tests the display; the display tests less than 4 ms apart
#            are one wake-up
#   work     one frame's own work (step, display test, drawing and present), timed with
#            QueryPerformanceCounter by tools/measure/frame_cost over a recorded game, as
#            the program does it (frames that change nothing are not drawn) and with
#            every frame drawn
#   floor    the CPU time of tools/measure/display_floor over ten seconds: the same window
#            and display, filled and presented every 16 ms with nothing drawn, which is
#            what the platform's display path costs before the game draws anything
#   latency  the time from a key sent through XTest to the window's changed picture read back
#            from the X server (tools/measure/x11/key_to_picture): F1 on the title and Escape
#            in play in turn, a change of 2000 pixels or more (the title's blink and play's
#            fall change fewer), samples a random 150-400 ms apart; the game as it runs and
#            with --draw-every-frame (every frame read on the 16 ms grid, as before keys were
#            answered at once), beside tools/measure/x11/repaint_floor in the same run, a bare
#            X11 window that repaints at each key press: the floor of this path
#   native   the native program's own table (scripts/measure-native.sh) after this one
# usage: measure.sh [WINDOWS_BUILD_DIR]   (default build/windows; DISPLAY is used when set,
#        otherwise a private Xvfb is started)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build/windows}"
exe="$build/shell/QuorlenixKavo.exe"
frame_cost="$build/tools/measure/frame_cost.exe"
display_floor="$build/tools/measure/display_floor.exe"
keys="$root/tools/measure/recorded_game.keys"
prefix="$build/wine-prefix"
export WINEPREFIX="$prefix"
seconds=10
ticks_per_second="$(getconf CLK_TCK)"

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
  wineserver -k 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

note() { echo "measure: $*" >&2; }

if ! cmake --build "$build" --target QuorlenixKavo frame_cost display_floor >"$work/build.log" 2>&1; then
  note "cannot build QuorlenixKavo, frame_cost and display_floor in $build"; tail -5 "$work/build.log" >&2; exit 0
fi
x11_tools="$root/tools/measure/x11"
if ! cc -O2 -Wall -Wextra -o "$work/key_to_picture" "$x11_tools/key_to_picture.c" -lX11 -lXtst 2>"$work/cc.log" ||
  ! cc -O2 -Wall -Wextra -o "$work/repaint_floor" "$x11_tools/repaint_floor.c" -lX11 2>>"$work/cc.log"; then
  note "cannot build the X11 latency probe (libx11-dev, libxtst-dev):"; tail -3 "$work/cc.log" >&2
fi
if [ -z "${DISPLAY:-}" ]; then
  . "$root/scripts/private-xvfb.sh"
  start_private_xvfb "$work/display"
fi
"$root/scripts/wine-prefix.sh" "$prefix" --unmanaged

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat" 2>/dev/null || echo 0; }

# The wineserver of this prefix runs in the server folder named after the prefix's
# device and inode.
prefix_wineserver() {
  local server pid
  server="server-$(stat -c '%D' "$prefix")-$(printf '%x' "$(stat -c '%i' "$prefix")")"
  for pid in $(pgrep -x wineserver64; pgrep -x wineserver); do
    case "$(readlink "/proc/$pid/cwd")" in */"$server") echo "$pid"; return ;; esac
  done
}

start_game() {  # start_game LOG [PROGRAM ARGS...]: the game (or PROGRAM) in the scratch folder, its window found
  local log="$1"
  shift
  [ $# -gt 0 ] || set -- "$exe"
  (cd "$work/run" && exec "$build/wine-run" "$@" >/dev/null 2>"$log") &
  game_pid=$!
  window=""
  for _ in $(seq 300); do
    window="$(xdotool search --name '^Quorlenix Kavo v0.1b$' 2>/dev/null | head -1)"
    [ -n "$window" ] && break
    sleep 0.1
  done
  [ -n "$window" ] || { note "the game's window did not appear"; return 1; }
  sleep 2
  xdotool windowfocus "$window" 2>/dev/null
}

press() { xdotool keydown "$1"; sleep 0.15; xdotool keyup "$1"; }

stop_game() {
  kill "$game_pid" 2>/dev/null
  wait "$game_pid" 2>/dev/null
  game_pid=""
  wineserver -w 2>/dev/null
}

# percent TICKS: the share of one core over the measured seconds.
percent() { awk -v t="$1" -v hz="$ticks_per_second" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * t / (hz * s) }'; }

cpu_over_seconds() {  # prints "game% wineserver%"
  local server game_before server_before
  server="$(prefix_wineserver)"
  game_before="$(cpu_ticks "$game_pid")"
  server_before="$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)"
  sleep "$seconds"
  echo "$(percent $(( $(cpu_ticks "$game_pid") - game_before ))) $(percent $(( $( [ -n "$server" ] && cpu_ticks "$server" || echo 0) - server_before )))"
}

mkdir -p "$work/run"
title_cpu="- -"
play_cpu="- -"
if start_game "$work/cpu.log"; then
  title_cpu="$(cpu_over_seconds)"
  press F1
  sleep 0.5
  play_cpu="$(cpu_over_seconds)"
fi
stop_game

every_title_cpu="- -"
every_play_cpu="- -"
rm -f "$work/run/QuorlenixKavo.Dat"
if start_game "$work/every.log" "$exe" --draw-every-frame; then
  every_title_cpu="$(cpu_over_seconds)"
  press F1
  sleep 0.5
  every_play_cpu="$(cpu_over_seconds)"
fi
stop_game

latency_samples=30
latency_pixels=2000
# latency WINDOW: "median ms, 90%: p90, max max (N samples)" of keys in turn to the window.
latency() {
  local result
  [ -x "$work/key_to_picture" ] || { echo "-"; return; }
  result="$("$work/key_to_picture" "$1" "$latency_samples" "$latency_pixels" F1 Escape 2>"$work/latency.log")"
  [ -n "$result" ] || { note "latency:"; tail -2 "$work/latency.log" >&2; echo "-"; return; }
  awk '{ printf "%.1f ms (90%%: %.1f, max %.1f; %d samples)", $2, $3, $4, $1 }' <<<"$result"
}

game_latency="-"
rm -f "$work/run/QuorlenixKavo.Dat"
if start_game "$work/latency-game.log"; then game_latency="$(latency "$window")"; fi
stop_game

every_latency="-"
rm -f "$work/run/QuorlenixKavo.Dat"
if start_game "$work/latency-every.log" "$exe" --draw-every-frame; then every_latency="$(latency "$window")"; fi
stop_game

floor_latency="-"
if [ -x "$work/repaint_floor" ]; then
  "$work/repaint_floor" 60 &
  floor_pid=$!
  for _ in $(seq 50); do
    floor_window="$(xdotool search --name '^repaint floor$' 2>/dev/null | head -1)"
    [ -n "$floor_window" ] && break
    sleep 0.1
  done
  if [ -n "$floor_window" ]; then
    sleep 0.5
    xdotool windowfocus "$floor_window" 2>/dev/null
    floor_latency="$(latency "$floor_window")"
  fi
  kill "$floor_pid" 2>/dev/null
  wait "$floor_pid" 2>/dev/null
fi

floor_cpu="- -"
if start_game "$work/floor.log" "$display_floor" $((seconds + 5)); then
  floor_cpu="$(cpu_over_seconds)"
fi
stop_game

periods="-"
rm -f "$work/run/QuorlenixKavo.Dat"
if WINEDEBUG=+timestamp,+ddraw start_game "$work/trace.log"; then
  sleep "$seconds"
  press F1
  sleep "$seconds"
fi
stop_game
# Each frame tests the cooperative level once, right after the game step at its start.
periods="$(grep 'ddraw7_TestCooperativeLevel' "$work/trace.log" 2>/dev/null |
  awk -F: '{ print $1 }' |
  awk 'NR > 1 { printf "%.0f\n", ($1 - previous) * 1000 } { previous = $1 }' | sort -n |
  awk '{ v[NR] = $1 } END {
    if (NR == 0) { print "-"; exit }
    printf "%d ms (10%%: %d, 90%%: %d, min %d, max %d; %d frames)", v[int((NR + 1) / 2)],
      v[int(NR * 0.1) + 1], v[int(NR * 0.9)], v[1], v[NR], NR + 1 }')"

# Each present copies the back buffer to the window: Wine traces it as an update of the
# front buffer that reads nothing back. The first ${seconds} s from the first frame are all
# title (the game waits before it presses F1); the last ${seconds} s less one are all play.
drawn="$(awk -v s="$seconds" -F: '
  /ddraw7_TestCooperativeLevel/ { t = $1 + 0; if (first == "") first = t; last = t }
  /ddraw_surface_update_frontbuffer/ && / read 0,/ { p[++n] = $1 + 0 }
  END {
    if (first == "" || last < first + 2 * s) { print "-"; exit }
    for (i = 1; i <= n; ++i) {
      if (p[i] < first + s) ++title; else if (p[i] > last - s + 1) ++play
    }
    printf "title %.1f, play %.1f (every frame drawn: 62.5)", title / s, play / (s - 1)
  }' "$work/trace.log" 2>/dev/null)"

# The same windows of time as the frames drawn: title, then play with no key down.
wakeups="$(awk -v s="$seconds" -F: '
  /ddraw7_TestCooperativeLevel/ { t[++n] = $1 + 0 }
  END {
    if (n == 0 || t[n] < t[1] + 2 * s) { print "-"; exit }
    for (i = 1; i <= n; ++i) {
      burst = i == 1 || t[i] - t[i - 1] >= 0.004
      if (t[i] < t[1] + s) { ++titleFrames; titleWakes += burst }
      else if (t[i] > t[n] - s + 1) { ++playFrames; playWakes += burst }
    }
    printf "title %.1f, play %.1f", titleWakes / s, playWakes / (s - 1)
  }' "$work/trace.log" 2>/dev/null)"

frame_cost_line() {  # frame_cost_line [--draw-every-frame]: one frame's own work over the recorded game
  rm -f "$work/run/QuorlenixKavo.Dat"
  if (cd "$work/run" && "$build/wine-run" "$frame_cost" "$@" "$(winepath -w "$keys" 2>/dev/null)") >"$work/cost.txt" 2>"$work/cost.log"; then
    awk '{ v[$1] = $2 } END {
      printf "%.2f ms (90%%: %.2f, max %.1f; step alone %.3f; %d frames)",
        v["work_median_us"] / 1000, v["work_p90_us"] / 1000, v["work_max_us"] / 1000,
        v["step_median_us"] / 1000, v["frames"] }' "$work/cost.txt"
  else
    note "frame_cost failed:"; tail -3 "$work/cost.log" >&2; echo "-"
  fi
}
work_line="$(frame_cost_line)"
every_work_line="$(frame_cost_line --draw-every-frame)"

read -r title_game title_server <<<"$title_cpu"
read -r play_game play_server <<<"$play_cpu"
read -r floor_game floor_server <<<"$floor_cpu"
read -r every_title_game every_title_server <<<"$every_title_cpu"
read -r every_play_game every_play_server <<<"$every_play_cpu"
renderer="$(grep -A3 '^\[Software\\\\Wine\\\\Direct3D\]' "$prefix/user.reg" 2>/dev/null |
  sed -n 's/^"renderer"="\(.*\)"/\1/p')"
echo
echo "Measurements of the running game ($(wine --version 2>/dev/null), Direct3D renderer ${renderer:-default}, DISPLAY $DISPLAY)"
printf '| %-38s | %s |\n' "measure" "value"
printf '| %-38s | %s |\n' "--------------------------------------" "-----"
printf '| %-38s | %s |\n' "CPU, ${seconds} s on the title screen" "${title_game}% of one core (+ wineserver ${title_server}%)"
printf '| %-38s | %s |\n' "CPU, ${seconds} s in play" "${play_game}% of one core (+ wineserver ${play_server}%)"
printf '| %-38s | %s |\n' "the same, every frame drawn: title" "${every_title_game}% of one core (+ wineserver ${every_title_server}%)"
printf '| %-38s | %s |\n' "the same, every frame drawn: play" "${every_play_game}% of one core (+ wineserver ${every_play_server}%)"
printf '| %-38s | %s |\n' "frames drawn and presented per second" "${drawn:--}"
printf '| %-38s | %s |\n' "wake-ups per second, no key down" "${wakeups:--}"
printf '| %-38s | %s |\n' "CPU, ${seconds} s of fill + present alone" "${floor_game}% of one core (+ wineserver ${floor_server}%)"
printf '| %-38s | %s |\n' "display tests' period, median (spread)" "$periods"
printf '| %-38s | %s |\n' "one frame's own work, median (spread)" "$work_line"
printf '| %-38s | %s |\n' "the same, every frame drawn" "$every_work_line"
printf '| %-38s | %s |\n' "key to changed picture, median" "$game_latency"
printf '| %-38s | %s |\n' "the same, every frame drawn" "$every_latency"
printf '| %-38s | %s |\n' "the same, a bare X11 window (floor)" "$floor_latency"

# The native program's figures against their goals, beside ltris and this Windows program
# under Wine in the same run.
"$root/scripts/measure-native.sh" "$root/build/native/sdl/quorlenix-kavo" "$build"
exit 0
