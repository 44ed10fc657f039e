#!/bin/bash
# Regenerates the bitmaps and the icon and compares them with the committed
# ones byte for byte, then checks the committed files' structure and, where a
# Windows resource compiler is installed, that the resource script builds
# from another working directory.
#
#   check_bitmaps_reproduce.sh GENERATOR_EXE REPO_DIR
set -u

generator="${1:?usage: check_bitmaps_reproduce.sh GENERATOR_EXE REPO_DIR}"
repo="${2:?usage: check_bitmaps_reproduce.sh GENERATOR_EXE REPO_DIR}"
resources="$repo/resources"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1" >&2; }

# 1. A fresh run reproduces every committed file, and nothing is missing or extra.
if "$generator" "$work/out"; then
    differences=0
    for generated in "$work"/out/bitmaps/*.bmp "$work/out/quorlenix_kavo.ico"; do
        relative="${generated#"$work/out/"}"
        if [ ! -f "$resources/$relative" ]; then
            echo "  resources/$relative is not committed" >&2
            differences=$((differences + 1))
        elif ! cmp -s "$generated" "$resources/$relative"; then
            echo "  resources/$relative differs from the generator's output:" >&2
            cmp "$generated" "$resources/$relative" | sed 's/^/    /' >&2
            differences=$((differences + 1))
        fi
    done
    for committed in "$resources"/bitmaps/*.bmp; do
        [ -e "$committed" ] || continue
        if [ ! -f "$work/out/bitmaps/$(basename "$committed")" ]; then
            echo "  resources/bitmaps/$(basename "$committed") is not made by the generator" >&2
            differences=$((differences + 1))
        fi
    done
    if [ "$differences" -eq 0 ]; then
        pass "generator reproduces resources/bitmaps and the icon"
    else
        fail "$differences file(s) differ; run '$generator $resources' and commit the result"
    fi
else
    fail "generator exited with an error"
fi

# 2. Structure of the committed files (sizes, headers, colour table, pictures).
if "$generator" --check "$resources"; then
    pass "committed bitmaps and icon are well formed"
else
    fail "committed bitmaps or icon are malformed (see above)"
fi

# 3. The resource script compiles with the include path alone, from elsewhere. The build
#    writes version.h and the manifest from their templates; here any version does.
windres="$(command -v x86_64-w64-mingw32-windres || true)"
if [ -n "$windres" ]; then
    mkdir -p "$work/generated"
    for template in "$resources"/version.h.in "$resources"/quorlenix_kavo.manifest.in; do
        sed -e 's/@PROJECT_VERSION@/0.0/g' -e 's/@QK_VERSION_QUAD@/0.0.0.0/g' -e 's/@[A-Z_]*@/0/g' \
            "$template" >"$work/generated/$(basename "$template" .in)"
    done
    if (cd "$work" && "$windres" -I "$resources" -I "$work/generated" "$resources/quorlenix_kavo.rc" -O coff -o "$work/resources.o"); then
        pass "resource script compiles from another directory"
    else
        fail "resource script does not compile"
    fi
else
    echo "skipped: no x86_64-w64-mingw32-windres, resource script not compiled"
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
