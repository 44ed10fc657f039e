#!/bin/bash
# Prints the table's figures (informative, judges nothing): verifying one 11-minute game
# against the replay tool's time for it on one core, submissions a second with every core
# busy, and the answer times at 32 clients at once, on SQLite and on PostgreSQL; the HTTP
# layer's listings a second beside nginx (wrk), idle connections held and the page's bytes
# on the wire. Built as a release (no sanitizers) in build/measure-server; the games come
# from tests/server/long_game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/measure-server"
"$root/scripts/install-deps.sh" --measure
[ -f "$root/build/web/service-worker.js" ] || "$root/scripts/build-web.sh" >/dev/null
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_NATIVE=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorlenix-kavo-server replay long_game >/dev/null
exec python3 "$root/tests/server/measure_server.py" --server "$build/server/quorlenix-kavo-server" \
  --long-game "$build/tests/server/long_game" --replay "$build/tools/replay/replay" --site "$root/build/web" "$@"
