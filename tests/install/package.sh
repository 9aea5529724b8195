#!/bin/bash
# scripts/package.sh (reusing the built tree) leaves one .deb in build/package/ that lintian
# passes without errors, and its files are exactly those of `cmake --install`, plus the Debian
# documents.
#
#   package.sh SOURCE-DIR BUILD-DIR
set -uo pipefail
(($# == 2)) || { echo "usage: $0 SOURCE-DIR BUILD-DIR" >&2; exit 2; }
source_dir=$1 build=$2
for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is missing"; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kavoli-package.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

"$source_dir/scripts/package.sh" --reuse "$build" >"$tmp/package.log" 2>&1
status=$?
cat "$tmp/package.log"
check "package.sh succeeds (lintian without errors)" test "$status" -eq 0
mapfile -t debs < <(find "$source_dir/build/package" -maxdepth 1 -name '*.deb')
check "one .deb in build/package (${#debs[@]})" test "${#debs[@]}" -eq 1
((${#debs[@]} == 1)) || exit 1
deb=${debs[0]}
check "lintian reports no error" bash -c "! grep -q '^E:' '$source_dir/build/package/lintian.txt'"
check "lintian reports no warning" bash -c "! grep -q '^W:' '$source_dir/build/package/lintian.txt'"

check "package is kavoli" test "$(dpkg-deb -f "$deb" Package)" = kavoli
depends=$(dpkg-deb -f "$deb" Depends)
check "dependencies computed ($depends)" bash -c "grep -q 'libqt6widgets6' <<<'$depends' && grep -q 'libc6' <<<'$depends'"

DESTDIR="$tmp/root" cmake --install "$build" --prefix /usr >/dev/null
installed=$(cd "$tmp/root" && find . -type f | sort)
contents=$(dpkg-deb -c "$deb")
# debhelper compresses the man pages and adds the Debian documents.
packaged=$(awk '$1 !~ /^d/ {print $NF}' <<<"$contents" | grep -v '^\./usr/share/doc/kavoli/' |
    sed 's|^\(\./usr/share/man/.*\)\.gz$|\1|' | sort)
check "package contents match the install" test "$installed" = "$packaged"
[[ $installed == "$packaged" ]] || diff <(echo "$installed") <(echo "$packaged")
check "package carries copyright and changelog" bash -c \
    "grep -q 'usr/share/doc/kavoli/copyright' <<<'$contents' && grep -q 'usr/share/doc/kavoli/changelog.gz' <<<'$contents'"

((failures == 0)) || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
