#!/bin/bash
# default_renderer_prefix.sh PREFIX: makes the Wine prefix PREFIX once as the test prefix is
# made, but left at Wine's default Direct3D renderer, as a player's own prefix has it.
set -euo pipefail
prefix="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
"$root/scripts/wine-prefix.sh" "$prefix" --unmanaged
if [ ! -f "$prefix/.default-renderer" ]; then
  WINEPREFIX="$prefix" WINEDEBUG=-all wine reg delete 'HKCU\Software\Wine\Direct3D' /v renderer /f >/dev/null 2>&1 || true
  WINEPREFIX="$prefix" wineserver -w
  touch "$prefix/.default-renderer"
fi
