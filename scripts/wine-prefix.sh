#!/bin/bash
# Makes the Wine prefix PREFIX once: a 64-bit prefix, no Mono or Gecko prompt, no
# menu entries or file associations of Wine's own in the user's desktop menus, and
# "Comic Sans MS" mapped to Comic Neue so the game's texts get their intended face.
# --unmanaged (for the test prefix under Xvfb, which has no window manager): Wine
# places its windows itself, instead of waiting two seconds for a window manager
# whenever a window that had the focus is hidden.
set -e
prefix="${1:?usage: wine-prefix.sh PREFIX [--unmanaged]}"
unmanaged="${2:-}"
mkdir -p "$(dirname "$prefix")"
exec 9>"$prefix.lock"
flock 9
if [ -f "$prefix/.quorlenix-ready-2" ]; then exit 0; fi
export WINEPREFIX="$prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
wineboot -i >/dev/null 2>&1
# Also for the prefix's later updates, which run when Wine itself is updated.
wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /t REG_SZ /d '' /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontSubstitutes' \
    /v 'Comic Sans MS' /t REG_SZ /d 'Comic Neue' /f >/dev/null 2>&1
# Wine's default Direct3D renderer runs a command-stream thread that polls and
# software OpenGL: over a whole core for a 2D game. The GDI renderer draws the
# same DirectDraw surfaces for a small fraction of that.
wine reg add 'HKCU\Software\Wine\Direct3D' /v renderer /t REG_SZ /d gdi /f >/dev/null 2>&1
if [ "$unmanaged" = "--unmanaged" ]; then
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1
fi
wineserver -w
touch "$prefix/.quorlenix-ready-2"
