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
# A release build of the server alone, in a folder of its own: never the test command's
# build, whose server runs under the sanitizers.
build="$root/build/release-server"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF -DQK_BUILD_NATIVE=OFF >/dev/null
cmake --build "$build" --target quorlenix-kavo-server -j "$(nproc)" >/dev/null
echo "Quorlenix Kavo: http://127.0.0.1:$port/index.html  (Ctrl+C stops the server; once loaded, the page plays without it)"
exec "$build/server/quorlenix-kavo-server" --bind 127.0.0.1 --port "$port" --site "$root/build/web"
