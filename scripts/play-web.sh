#!/bin/bash
# Builds the web page (what is missing or out of date), serves build/web on 127.0.0.1 and
# prints the address to open in a browser. Ctrl+C stops the server. Browsers run the page's
# service worker on 127.0.0.1 as on HTTPS, so once loaded the page plays without the server.
#   play-web.sh [PORT]   (default 8017)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
port="${1:-8017}"

"$root/scripts/install-deps.sh" --web
"$root/scripts/build-web.sh" >/dev/null
echo "Quorlenix Kavo: http://127.0.0.1:$port/index.html  (Ctrl+C stops the server; once loaded, the page plays without it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$root/build/web"
