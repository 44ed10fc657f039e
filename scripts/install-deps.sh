#!/bin/bash
# Installs the Debian packages that building, playing and testing need, when missing.
#   install-deps.sh [--web | --native | --measure]   (--web: only what the web page needs to
#   build and be served; --native: only what the native program needs to build; --measure:
#   the web's and what scripts/measure-server.sh compares the server with)
set -euo pipefail
# The web page: Emscripten (its tools run on Debian's node), the font, and for its tests
# Chromium driven from Node, with puppeteer-core from the npm registry.
web_packages=(cmake make python3 emscripten nodejs fonts-comic-neue)
# The table of best games (server/), which play-web.sh serves the page with: a host build
# with Boost.Beast and Asio, nlohmann-json, SQLite, libpqxx, zlib and OpenSSL; its tests start
# PostgreSQL.
server_packages=(g++ pkg-config zlib1g-dev libbrotli-dev brotli libboost-dev nlohmann-json3-dev libsqlite3-dev libpqxx-dev libpq-dev
                 libssl-dev postgresql)
# The server's measurements load it with wrk beside nginx serving the same bytes.
measure_packages=(wrk nginx-light)
# The native program: SDL2 (and the X11 headers its test shots read the window with), and
# ImageMagick for the icons install.sh makes.
native_packages=(cmake make g++ pkg-config zlib1g-dev libsdl2-dev libx11-dev imagemagick)
if [ "${1:-}" = "--web" ]; then
  packages=("${web_packages[@]}" "${server_packages[@]}")
elif [ "${1:-}" = "--native" ]; then
  packages=("${native_packages[@]}")
elif [ "${1:-}" = "--measure" ]; then
  packages=("${web_packages[@]}" "${server_packages[@]}" "${measure_packages[@]}")
else
  packages=(
    cmake make g++ python3
    llvm  # llvm-readobj and llvm-cxxfilt: the globals test reads the page's objects
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    zlib1g-dev libz-mingw-w64-dev
    wine wine64
    googletest
    xvfb xdotool imagemagick procps desktop-file-utils
    libx11-dev libxtst-dev
    "${native_packages[@]}"
    # The native program's tests run it under a window manager; its measurements beside ltris.
    openbox ltris
    fonts-comic-neue fonts-wine
    "${web_packages[@]}"
    "${server_packages[@]}"
  )
  # The browser tests drive Chromium. Debian's package is the browser itself; Ubuntu's only
  # installs a snap, which a headless test cannot drive from its own profile: there the
  # tests take the browser named by QK_CHROMIUM.
  if grep -qs '^ID=ubuntu' /etc/os-release; then
    if [ -z "${QK_CHROMIUM:-}" ] || [ ! -x "${QK_CHROMIUM}" ]; then
      echo "install-deps: on Ubuntu the browser tests need a Chromium outside the snap:" >&2
      echo "  set QK_CHROMIUM to its binary (for example /opt/google/chrome/chrome)" >&2
    fi
  else
    packages+=(chromium)
  fi
  # Some builds of nodejs bring npm with them; Debian's own comes as the npm package.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
