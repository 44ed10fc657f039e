#!/bin/bash
# Builds everything and runs every test: the rules and the native program on this host under
# AddressSanitizer and UndefinedBehaviorSanitizer (while the Windows build compiles; the
# native program's tests start X servers of their own), then
# the Windows build under Wine, with a private X server for the tests that open windows,
# and the players' zip, and the native window against the Windows program's shots; the web
# page in headless Chromium (built while the Windows tests run), and the Linux install of the
# native program into a temporary HOME.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc)"

"$root/scripts/install-deps.sh"
. "$root/scripts/private-xvfb.sh"

xvfb_pid=""
cleanup() {
  # The background test and build jobs end before the servers go.
  for pid in ${host_tests_pid:-} ${web_build_pid:-} ${web_measure_pid:-} ${table_pid:-} ${long_run_pid:-}; do wait "$pid" 2>/dev/null || true; done
  WINEPREFIX="$root/build/windows/wine-prefix" wineserver -k 2>/dev/null || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
}
trap cleanup EXIT

summary=()
run_ctest() {
  local dir="$1" label="$2" log
  log="$dir/ctest-output.txt"
  set +e
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  summary+=("$label: $(grep -E 'tests passed|tests failed' "$log" | tail -1)")
  return "$rc"
}

# stage TEXT: the stage's heading, with the seconds since the test command started.
stage() { echo "== $* (at ${SECONDS} s)"; }

# node_test_counts LABEL LOG: a node test runner's counts in the summary.
node_test_counts() {
  local pass fail
  pass="$(sed -n 's/^# pass //p' "$2")"
  fail="$(sed -n 's/^# fail //p' "$2")"
  summary+=("$1: ${fail:-1} tests failed out of $(( ${pass:-0} + ${fail:-1} ))")
}

# run_node_test LABEL SCRIPT ARGS...: a node test runner's file, its counts in the summary.
run_node_test() {
  local label="$1" log
  shift
  log="$root/build/$label-test-output.txt"
  set +e
  node "$@" 2>&1 | tee "$log"
  local rc=${PIPESTATUS[0]}
  set -e
  node_test_counts "$label" "$log"
  return "$rc"
}

stage "host build (sanitizers)"
cmake -S "$root" -B "$root/build/host" -DCMAKE_BUILD_TYPE=Debug -DQK_SANITIZE=ON >/dev/null
cmake --build "$root/build/host" -j "$jobs"

# The host tests need no display and little of the machine: they run while Windows builds.
# The table's server tests keep the SQLite tables they entered games into, for the page to watch.
host_log="$root/build/host/ctest-output.txt"
entered_tables="$root/build/hostile-tables"
rm -rf "$entered_tables"
(ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 QK_KEEP_TABLE="$entered_tables" \
  ctest --test-dir "$root/build/host" --output-on-failure -j "$jobs" --timeout 600 >"$host_log" 2>&1) &
host_tests_pid=$!

stage "Windows build"
cmake -S "$root" -B "$root/build/windows" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$root/build/windows" -j "$jobs"
cmake --build "$root/build/windows" --target package

status=0
stage "host tests"
host_rc=0
wait "$host_tests_pid" || host_rc=$?
cat "$host_log"
summary+=("host: $(grep -E 'tests passed|tests failed' "$host_log" | tail -1)")
[ "$host_rc" -eq 0 ] || status=1

# The page builds while the Windows tests run: it opens no window and takes no focus.
web_build_log="$root/build/web-build-output.txt"
("$root/scripts/build-web.sh" && cd "$root/tests/web" && npm ci --no-audit --no-fund --loglevel=error) \
  >"$web_build_log" 2>&1 &
web_build_pid=$!

stage "Windows tests under Wine"
start_private_xvfb "$root/build/xvfb-display" 1920x1600x24
"$root/scripts/wine-prefix.sh" "$root/build/windows/wine-prefix" --unmanaged
# The first window of a prefix's server starts Wine's desktop process, which the tests,
# started together, would otherwise race to start: the server is kept and one window made
# first.
WINEPREFIX="$root/build/windows/wine-prefix" wineserver -p
"$root/build/windows/wine-run" "$root/build/windows/tools/measure/display_floor.exe" 1 >/dev/null 2>&1 || true
run_ctest "$root/build/windows" windows || status=1

stage "the native program's window against the Windows program's shots"
if ASAN_OPTIONS=detect_leaks=0 python3 "$root/tests/sdl/windows_shots_test.py" \
  --program "$root/build/host/sdl/quorlenix-kavo" --windows-replay "$root/build/windows/tools/replay/replay.exe" \
  --wine-run "$root/build/windows/wine-run" --source "$root" --work "$root/build/native-windows-shots"; then
  summary+=("native against Windows shots: passed")
else
  summary+=("native against Windows shots: FAILED")
  status=1
fi
WINEPREFIX="$root/build/windows/wine-prefix" wineserver -k 2>/dev/null || true

stage "web page: the Emscripten build and its tests in headless Chromium"
web_build_rc=0
wait "$web_build_pid" || web_build_rc=$?
cat "$web_build_log"
if [ "$web_build_rc" -eq 0 ]; then
  run_node_test web "$root/tests/web/web_test.mjs" --web "$root/build/web" --source "$root" \
    --replay "$root/build/host/tools/replay/replay" \
    --windows-replay "$root/build/windows/tools/replay/replay.exe" --wine-run "$root/build/windows/wine-run" || status=1

  # The table's page test has a server and a browser of its own: it runs beside the next two.
  stage "web page with the table of best games (the real server, on an SQLite file), beside the next two"
  table_log="$root/build/table-test-output.txt"
  node "$root/tests/web/table_test.mjs" --web "$root/build/web" \
    --server "$root/build/host/server/quorlenix-kavo-server" --long-game "$root/build/host/tests/server/long_game" \
    --entered "$entered_tables" >"$table_log" 2>&1 &
  table_pid=$!

  stage "web page offline: installed, played with the server stopped, a rebuild taken whole"
  run_node_test offline "$root/tests/web/offline_test.mjs" --web "$root/build/web" --source "$root" || status=1

  stage "games as links on the page: shared, watched with the server stopped, refused, the cap of ?watch="
  run_node_test link "$root/tests/web/link_test.mjs" --web "$root/build/web" \
    --replay "$root/build/host/tools/replay/replay" || status=1

  table_rc=0
  wait "$table_pid" || table_rc=$?
  table_pid=""
  cat "$table_log"
  node_test_counts table "$table_log"
  [ "$table_rc" -eq 0 ] || status=1
else
  summary+=("web: build FAILED")
  status=1
fi

# The page's measurements judge nothing and need neither Wine nor the X server: they run
# in the browser beside the long run, and print after the program's.
web_measure_log="$root/build/measure-web-output.txt"
"$root/scripts/measure-web.sh" >"$web_measure_log" 2>&1 &
web_measure_pid=$!

# The long run has an X server and a Wine prefix of its own: it runs beside the install test.
stage "long run of the program under Wine (1 minute), beside the install test"
long_run_log="$root/build/long-run-output.txt"
"$root/scripts/long-run.sh" 1 >"$long_run_log" 2>&1 &
long_run_pid=$!

stage "install for a player (scripts/install.sh into a temporary HOME)"
if python3 "$root/tests/install/install_test.py" --source "$root" --shots "$root/build/install-test.screenshots"; then
  summary+=("install: passed")
else
  summary+=("install: FAILED")
  status=1
fi

long_run_rc=0
wait "$long_run_pid" || long_run_rc=$?
long_run_pid=""
cat "$long_run_log"
[ "$long_run_rc" -eq 0 ] || status=1

stage "measurements (informative, judge nothing)"
"$root/scripts/measure.sh" "$root/build/windows"
wait "$web_measure_pid" || true
cat "$web_measure_log"

printf '%s\n' "${summary[@]}"
passed=0; failed=0
for line in "${summary[@]}"; do
  if [[ "$line" =~ ([0-9]+)\ tests\ failed\ out\ of\ ([0-9]+) ]]; then
    failed=$((failed + BASH_REMATCH[1])); passed=$((passed + BASH_REMATCH[2] - BASH_REMATCH[1]))
  fi
done
echo "all: $passed passed, $failed failed"
exit "$status"
