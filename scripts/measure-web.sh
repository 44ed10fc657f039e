#!/bin/bash
# Measures the web page in headless Chromium and prints one table; it judges nothing and
# always exits 0: the browser's CPU on the title and in play beside an empty page and a
# bare requestAnimationFrame loop in the same run, the page's wake-ups per second on the
# title and in play, and the page's total size.
#   measure-web.sh [SECONDS]   (default 10 per measure)
set -uo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
if ! "$root/scripts/build-web.sh" >/dev/null || ! (cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error >/dev/null); then
  echo "measure-web: cannot build the page or install the test's packages" >&2
  exit 0
fi
node "$root/tests/web/measure_web.mjs" --web "$root/build/web" --seconds "${1:-10}" || true
exit 0
