#!/usr/bin/env bash
# Builds the Debian package of Kavoli into build/package/ (one .deb) and runs lintian on it.
#
#   scripts/package.sh               build once, with Debian's flags, in a copy of the sources
#   scripts/package.sh --reuse DIR   install from the already built CMake tree DIR instead
#
# Install the result with: sudo apt install ./build/package/kavoli_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

prebuilt=""
if [ "${1:-}" = "--reuse" ]; then
    [ -n "${2:-}" ] || { echo "package.sh: --reuse needs a build folder" >&2; exit 2; }
    prebuilt=$(cd "$2" && pwd)
    [ -f "$prebuilt/CMakeCache.txt" ] || { echo "package.sh: $2 is no CMake build" >&2; exit 2; }
elif [ -n "${1:-}" ]; then
    echo "usage: scripts/package.sh [--reuse BUILD-DIR]" >&2
    exit 2
fi

for tool in dpkg-buildpackage dh lintian; do
    command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing (scripts/setup.sh --no-build)" >&2; exit 1; }
done

output="$root/build/package"
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
work="$output/work"
source="$work/kavoli-$version"
rm -rf "$work"
mkdir -p "$source"
rm -f "$output"/*.deb

# A copy of the sources without build trees, so that dpkg-buildpackage writes only below
# build/package/ (it puts its results beside the source folder).
tar -C "$root" --exclude=./build --exclude=./.git --exclude='./obj-*' -cf - . | tar -C "$source" -xf -

jobs=$(nproc)
(
    cd "$source"
    export DEB_BUILD_OPTIONS="nocheck noddebs parallel=$jobs"
    export KAVOLI_PREBUILT="$prebuilt"
    dpkg-buildpackage -b -us -uc --no-sign
) >"$work/build.log" 2>&1 || { tail -40 "$work/build.log" >&2; echo "package.sh: the package build failed; see $work/build.log" >&2; exit 1; }

mv "$work"/kavoli_*.deb "$output/"
deb=$(ls "$output"/kavoli_*.deb)
echo "Package: $deb"

# Errors fail the build; warnings are shown (there should be none).
lintian --fail-on error --display-info "$deb" | tee "$output/lintian.txt"
