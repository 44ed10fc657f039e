#!/bin/bash
# dpi_test.sh PREFIX WINE_RUN TEST [ARGS...]: runs the DPI window cases of TEST in the Wine
# prefix PREFIX (made as the test prefix is) with the screen's DPI set to 96, 144 and 192.
set -euo pipefail
prefix="$1" wine_run="$2"
shift 2
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/wine-prefix.sh" "$prefix" --unmanaged
export WINEPREFIX="$prefix" WINEDEBUG=-all
trap 'wineserver -k 2>/dev/null || true' EXIT
status=0
for dpi_and_scale in 96:1 144:2 192:2; do
  dpi="${dpi_and_scale%:*}"
  scale="${dpi_and_scale#*:}"
  # A process takes the DPI from the registry when it starts; the prefix's desktop too.
  wineserver -k 2>/dev/null || true
  wineserver -w
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  echo "== $dpi DPI: scale $scale"
  QK_WINEPREFIX="$prefix" QK_TEST_DPI="$dpi" QK_TEST_SCALE="$scale" \
    "$wine_run" "$@" --gtest_filter='DpiWindowTest.*' || status=1
done
exit "$status"
