#!/bin/bash
# Installs what the native program needs when missing (a compiler, CMake, zlib and SDL2;
# no Wine, no MinGW-w64) and builds it: build/native/sdl/quorlenix-kavo (used by play.sh
# and install.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build/native"

"$root/scripts/install-deps.sh" --native
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQK_BUILD_TESTS=OFF -DQK_BUILD_SERVER=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target quorlenix-kavo
