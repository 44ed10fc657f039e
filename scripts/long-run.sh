#!/bin/bash
# Plays the real program under Wine for MINUTES minutes (default 30) on an X server
# of its own: random moves, rotations and drops, F1 to start each game, and an
# answer to every name dialog. Prints the program's memory at the start, every
# minute and at the end. Fails only when the program is gone before the end, or
# Wine reports a crash.
#
#   scripts/long-run.sh [MINUTES]
#
# Environment: QK_BUILD_DIR (default build/windows), QK_WINEPREFIX (default the
# build's test prefix), QK_XVFB_DISPLAY (a display number; default the first free
# one), QK_LONG_RUN_SEED (default 1).
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
minutes="${1:-30}"
build="${QK_BUILD_DIR:-$root/build/windows}"
exe="$build/shell/QuorlenixKavo.exe"
export QK_WINEPREFIX="${QK_WINEPREFIX:-$build/wine-prefix}"
title="Quorlenix Kavo v0.1b"
seconds="$(awk -v m="$minutes" 'BEGIN { printf "%d", m * 60 }')"
RANDOM="${QK_LONG_RUN_SEED:-1}"

if [ ! -f "$exe" ] || [ ! -x "$build/wine-run" ]; then
  echo "long run: build the Windows tree first ($exe, $build/wine-run)" >&2
  exit 2
fi

work="$(mktemp -d)"  # the program writes its record file into its working directory
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null; fi
  WINEPREFIX="$QK_WINEPREFIX" wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${QK_XVFB_DISPLAY:-}" ]; then
  Xvfb ":$QK_XVFB_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=":$QK_XVFB_DISPLAY"
else
  . "$root/scripts/private-xvfb.sh"
  start_private_xvfb "$work/display"
fi
for _ in $(seq 50); do xdotool getmouselocation >/dev/null 2>&1 && break; sleep 0.1; done

(cd "$work" && exec "$build/wine-run" "$exe") >"$work/wine.log" 2>&1 &
game_pid=$!

window=""
for _ in $(seq 300); do
  window="$(xdotool search --name "^$title\$" 2>/dev/null | head -1)"
  [ -n "$window" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done

crashed=""
status_of() { awk -v key="$1:" '$1 == key { print $2 }' "/proc/$game_pid/status" 2>/dev/null; }
rows=()
sample() {
  rows+=("$(printf '%-8s %12s %12s' "$1" "$(status_of VmRSS)" "$(status_of VmSize)")")
  echo "long run: ${rows[-1]}"
}
check_alive() {
  if ! kill -0 "$game_pid" 2>/dev/null; then crashed="the program is gone"; return 1; fi
  if grep -q "Unhandled" "$work/wine.log"; then crashed="Wine reports: $(grep -m1 Unhandled "$work/wine.log")"; return 1; fi
  return 0
}
# The keyboard is read once per frame, so a key is held for several frames.
press() {
  xdotool keydown "$1"
  sleep 0.12
  xdotool keyup "$1"
}

keys=(Left Right Up Down space)
presses=0
starts=0
saved=0
declined=0
boxes=0
if [ -z "$window" ]; then
  crashed="no window \"$title\" appeared"
else
  echo "long run: $minutes minute(s) on display $DISPLAY, program pid $game_pid"
  sleep 5  # the start-up has settled: fonts, pictures and the display are made
  sample start
  started=$SECONDS
  next_sample=60
  while [ $((SECONDS - started)) -lt "$seconds" ]; do
    check_alive || break
    dialog="$(xdotool search --name '^YOU HAVE MAX SCORE!!$' 2>/dev/null | head -1)"
    if [ -n "$dialog" ]; then
      xdotool windowfocus "$dialog" 2>/dev/null
      sleep 0.2
      # Not Escape: the dialog closes on the key going down, and the game then reads
      # the Escape still held on the title screen, where it quits.
      if [ $((RANDOM % 2)) -eq 0 ]; then
        xdotool type --delay 40 "run $((saved + 1))"
        press Return
        saved=$((saved + 1))
      else
        press Tab && press Tab && press space  # NOT SAVE
        declined=$((declined + 1))
      fi
      sleep 0.3
      continue
    fi
    box="$(xdotool search --name '^Quorlenix Kavo!!$' 2>/dev/null | head -1)"
    if [ -n "$box" ]; then
      boxes=$((boxes + 1))
      echo "long run: an error box is shown; closing it" >&2
      xdotool windowfocus "$box" 2>/dev/null
      press Return
      sleep 1
      continue
    fi
    xdotool windowfocus "$window" 2>/dev/null
    if [ $((RANDOM % 12)) -eq 0 ]; then
      press F1
      starts=$((starts + 1))
    else
      press "${keys[RANDOM % ${#keys[@]}]}"
    fi
    presses=$((presses + 1))
    if [ $((SECONDS - started)) -ge "$next_sample" ]; then
      sample "$((next_sample / 60))"
      next_sample=$((next_sample + 60))
    fi
  done
  check_alive && sample end
fi

record="$work/QuorlenixKavo.Dat"
best="no record file"
if [ -f "$record" ]; then
  read -r level score chain < <(od -An -t d4 -j 24 -N 12 "$record")
  best="record file $(stat -c %s "$record") bytes: level ${level:-?}, score ${score:-?}, longest chain ${chain:-?}"
fi

echo
echo "long run: $presses keys pressed ($starts F1), name dialogs: $saved saved, $declined not saved; error boxes: $boxes"
echo "long run: $best"
printf '%-8s %12s %12s\n' minute "VmRSS kB" "VmSize kB"
printf '%s\n' "${rows[@]}"
if [ ${#rows[@]} -ge 2 ]; then
  first_rss="$(awk '{ print $2 }' <<<"${rows[0]}")"
  last_rss="$(awk '{ print $2 }' <<<"${rows[-1]}")"
  echo "long run: VmRSS $first_rss kB at the start, $last_rss kB at the end ($((last_rss - first_rss)) kB)"
fi
if [ -n "$crashed" ]; then
  echo "long run: FAILED: $crashed" >&2
  tail -20 "$work/wine.log" >&2
  exit 1
fi
echo "long run: passed"
