#!/bin/bash
# Measures the web page in headless Chromium and prints one table; it judges nothing and
# always exits 0: the browser's CPU on the title and in play beside an empty page and a
# bare requestAnimationFrame loop in the same run, the page's wake-ups per second on the
# title and in play, the page's total size, and Lighthouse's mobile audit of the page as the
# table's server serves it (its four scores, and the audits that fall short).
#   measure-web.sh [SECONDS]   (default 10 per measure)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! "$root/scripts/build-web.sh" >/dev/null || ! (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
  echo "measure-web: cannot build the page or install the test's packages" >&2
  exit 0
fi
# The table's server: the host build's (the test command's), or else the release build of it
# alone that play-web.sh serves with, so that the test command's host build still gets its tests.
host="$root/build/host"
if [ ! -f "$host/CMakeCache.txt" ]; then
  host="$root/build/release-server"
  cmake -S "$root" -B "$host" -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF -DQK_BUILD_NATIVE=OFF >/dev/null 2>&1
fi
server="$host/server/quorlenix-kavo-server"
audit=()
if cmake --build "$host" --target quorlenix-kavo-server -j "$(nproc)" >/dev/null 2>&1; then
  audit=(--server "$server")
else
  echo "measure-web: cannot build the table's server: no audit" >&2
fi
node "$root/tests/web/measure_web.mjs" --web "$root/build/web" --seconds "${1:-10}" "${audit[@]}" || true
exit 0
