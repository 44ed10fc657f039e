#!/bin/bash
# Installs the native game for the current user, without root and without Wine, building
# what is missing:
#   ${XDG_DATA_HOME:-~/.local/share}/quorlenix-kavo/       the program, the record file
#   ~/.local/bin/quorlenix-kavo                            the launcher
#   ${XDG_DATA_HOME:-~/.local/share}/applications/quorlenix-kavo.desktop
#   ${XDG_DATA_HOME:-~/.local/share}/icons/hicolor/{16x16,32x32}/apps/quorlenix-kavo.png
# Installing again brings the program up to date and keeps the record.
#
#   install.sh                       install
#   install.sh --uninstall [--purge] remove what install.sh installed; the record file
#                                    stays unless --purge
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
data_home="${XDG_DATA_HOME:-$HOME/.local/share}"
data="$data_home/quorlenix-kavo"
launcher="$HOME/.local/bin/quorlenix-kavo"
entry="$data_home/applications/quorlenix-kavo.desktop"
icons="$data_home/icons/hicolor"
record="$data/QuorlenixKavo.Dat"
# What install.sh made, one "KIND PATH" a line in the order made: "dir" (removed when
# empty), "file", "prefix" (the Wine prefix an earlier install made, removed whole).
manifest="$data/installed-files"

fail() { echo "install.sh: $*" >&2; exit 1; }

uninstall() {
  local purge="$1" lines=() i kind path
  if [ -f "$manifest" ]; then
    mapfile -t lines <"$manifest"
    rm -f "$manifest"
  elif [ "$purge" = no ]; then
    echo "install.sh: nothing to uninstall ($manifest does not exist)"
    return
  fi
  if [ "$purge" = yes ]; then rm -f "$record" "$record.tmp"; fi
  for ((i = ${#lines[@]} - 1; i >= 0; i--)); do
    kind="${lines[i]%% *}"
    path="${lines[i]#* }"
    case "$kind" in
      file) rm -f "$path" ;;
      dir) rmdir "$path" 2>/dev/null || true ;;
      prefix)
        WINEPREFIX="$path" wineserver -k 2>/dev/null || true
        rm -rf "$path"
        ;;
    esac
  done
  # The data folder bears the game's name: after an uninstall that kept the record, the
  # manifest that listed the folder is gone.
  if [ "$purge" = yes ]; then rmdir "$data" 2>/dev/null || true; fi
  if [ -f "$record" ]; then
    echo "install.sh: uninstalled; the record stays in $record"
  else
    echo "install.sh: uninstalled"
  fi
}

case "${1:-}" in
  "") ;;
  --uninstall)
    case "${2:-}" in
      "") uninstall no ;;
      --purge) uninstall yes ;;
      *) fail "unknown option ${2}" ;;
    esac
    exit 0
    ;;
  *) fail "usage: install.sh [--uninstall [--purge]]" ;;
esac

# An earlier install of the Windows program under Wine is taken away first (the record stays):
# the native program replaces it whole.
if [ -f "$manifest" ] && grep -q '^prefix \|QuorlenixKavo\.exe$' "$manifest"; then
  uninstall no >/dev/null
fi

made=()
note() { made+=("$1 $2"); }

# The manifest keeps what earlier installs made, so installing twice forgets nothing.
write_manifest() {
  [ -d "$data" ] || return 0
  { [ -f "$manifest" ] && cat "$manifest"; printf '%s\n' "${made[@]}"; } |
    awk 'NF && !seen[$0]++' >"$manifest.new"
  mv -f "$manifest.new" "$manifest"
}

make_dir() {
  [ -d "$1" ] && return
  make_dir "$(dirname "$1")"
  mkdir "$1"
  note dir "$1"
}

# put SOURCE DESTINATION MODE: a whole new file renamed into place, so a running game keeps its own.
put() {
  make_dir "$(dirname "$2")"
  cp "$1" "$2.new"
  chmod "$3" "$2.new"
  mv -f "$2.new" "$2"
  note file "$2"
}

# A desktop entry's Exec argument: quoted where it has to be, with the escapes of both the
# quoting and the string value.
exec_argument() {
  local s="$1"
  if [[ "$s" =~ ^[A-Za-z0-9/._+-]+$ ]]; then printf '%s' "$s"; return; fi
  s="${s//\\/\\\\}"; s="${s//\"/\\\"}"; s="${s//\`/\\\`}"; s="${s//\$/\\\$}"
  s="${s//\\/\\\\}"; s="${s//%/%%}"
  printf '"%s"' "$s"
}

"$root/scripts/build-native.sh"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"; write_manifest' EXIT

make_dir "$data"
put "$root/build/native/sdl/quorlenix-kavo" "$data/program/quorlenix-kavo" 755
put "$root/scripts/native-launcher.sh" "$launcher" 755

# The icons are the images of the program's own icon resource.
ico="$root/resources/quorlenix_kavo.ico"
for size in 16 32; do
  frame="$(identify -format '%p %w %h\n' "$ico" | awk -v s="$size" '$2 == s && $3 == s { print $1; exit }')"
  [ -n "$frame" ] || fail "$ico holds no $size x $size image"
  convert "$ico[$frame]" "PNG32:$scratch/$size.png"
  put "$scratch/$size.png" "$icons/${size}x${size}/apps/quorlenix-kavo.png" 644
done
touch "$icons"  # icon caches compare their age with the theme folder's

cat >"$scratch/entry" <<EOF
[Desktop Entry]
Type=Application
Name=Quorlenix Kavo
GenericName=Puzzle game
Comment=Line up three faces of a colour as the columns fall
Exec=$(exec_argument "$launcher")
Icon=quorlenix-kavo
Terminal=false
Categories=Game;LogicGame;
StartupWMClass=quorlenix-kavo
EOF
put "$scratch/entry" "$entry" 644

echo "install.sh: installed; start it from the applications menu or with $launcher"
case ":$PATH:" in
  *":$HOME/.local/bin:"*) ;;
  *) echo "install.sh: (~/.local/bin is not on your PATH, so type the whole path)" ;;
esac
