# Sourced by the scripts that need an X server of their own.
# start_private_xvfb FILE [SCREEN]: starts Xvfb on a free display (it writes the number it
# took into FILE), sets xvfb_pid and exports DISPLAY. The caller stops it. The screen,
# 1920x1080x24 unless given, is big enough for the window at twice its size; the test
# command's, 1920x1600x24, holds it at three times its size.
start_private_xvfb() {
  local file="$1" screen="${2:-1920x1080x24}"
  exec 3>"$file"
  Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 50); do [ -s "$file" ] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$file")"
}
