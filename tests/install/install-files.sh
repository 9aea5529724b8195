#!/bin/bash
# `cmake --install` into a temporary DESTDIR with the prefix /usr leaves the programs, the tone
# module, the help, one valid desktop entry, the icons, valid metainfo and both man pages, and
# nothing else.
#
#   install-files.sh BUILD-DIR
set -uo pipefail
(($# == 1)) || { echo "usage: $0 BUILD-DIR" >&2; exit 2; }
build=$1
for tool in desktop-file-validate appstreamcli mandoc man identify; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kavoli-install.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
check() { # WHAT COMMAND...
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; exit 1; }
usr="$tmp/root/usr"
id=org.kavoli.Kavoli

expected=(
    bin/kavoli bin/kavoli-text share/kavoli/Kavoli.hlp
    "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml"
    share/man/man1/kavoli.1 share/man/man1/kavoli-text.1
    "share/icons/hicolor/scalable/apps/$id.svg"
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    check "installed $file" test -s "$usr/$file"
done
check "the programs are executable" test -x "$usr/bin/kavoli" -a -x "$usr/bin/kavoli-text"
module=$(cd "$usr" && find lib -name libkavoli-beep.so)
check "the tone module is in the library folder's kavoli/ ($module)" \
    test -n "$module" -a "$(basename "$(dirname "$module")")" = kavoli
actual=$(cd "$usr" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" "$module" | sort)
check "no other files installed" test "$actual" = "$wanted"
[[ $actual == "$wanted" ]] || diff <(echo "$wanted") <(echo "$actual")

check "desktop entry valid" desktop-file-validate "$usr/share/applications/$id.desktop"
check "desktop entry names the installed icon and program" \
    grep -qx "Icon=$id" "$usr/share/applications/$id.desktop"
check "desktop entry Categories" grep -qx 'Categories=Utility;Clock;' \
    "$usr/share/applications/$id.desktop"
check "metainfo valid without network" \
    appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml"
check "man pages lint-free" mandoc -T lint -W warning "$usr"/share/man/man1/*.1
for page in kavoli kavoli-text; do
    MANWIDTH=80 man -l "$usr/share/man/man1/$page.1" >"$tmp/$page.txt" 2>"$tmp/$page.err"
    check "man -l $page renders without a warning" test ! -s "$tmp/$page.err" -a -s "$tmp/$page.txt"
done
check "kavoli-text(1) sets the codes beside strftime's" grep -q '%J .*year 2024 .*%Y' "$tmp/kavoli-text.txt"
for size in 16 22 24 32 48 64 128 256; do
    check "icon ${size}x${size} has that size" \
        test "$(identify -format '%wx%h' "$usr/share/icons/hicolor/${size}x${size}/apps/$id.png")" = "${size}x${size}"
done
check "scalable icon is SVG" grep -q '<svg' "$usr/share/icons/hicolor/scalable/apps/$id.svg"

# An installed kavoli-text runs from there.
check "installed kavoli-text runs" test "$("$usr/bin/kavoli-text" --version)" = "kavoli-text (Kavoli V2.00)"

((failures == 0)) || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
