#!/bin/bash
# Builds the web page and the table's server (what is missing or out of date), serves the
# page and its table of best games on 127.0.0.1 and prints the address to open in a browser.
# Ctrl+C stops the server. The table lives in the server's default SQLite file (see the
# README's "The table of best games"). Browsers run the page's service worker on 127.0.0.1
# as on HTTPS, so once loaded the page plays without the server.
#   play-web.sh [PORT]   (default 8017)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8017}"

"$root/scripts/install-deps.sh" --web
"$root/scripts/build-web.sh" >/dev/null
# The host build: the one the test command makes, or else a release build of the server alone.
[ -f "$root/build/host/CMakeCache.txt" ] ||
  cmake -S "$root" -B "$root/build/host" -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF >/dev/null
cmake --build "$root/build/host" --target quorlenix-kavo-server -j "$(nproc)" >/dev/null
echo "Quorlenix Kavo: http://127.0.0.1:$port/index.html  (Ctrl+C stops the server; once loaded, the page plays without it)"
exec "$root/build/host/server/quorlenix-kavo-server" --bind 127.0.0.1 --port "$port" --site "$root/build/web"
