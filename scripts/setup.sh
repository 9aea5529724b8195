#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and builds the default
# configuration into build/. Quick when everything is there already.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake ninja-build g++ pkg-config python3
    clang libclang-rt-14-dev
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    qt6-base-dev qt6-multimedia-dev qt6-svg-dev libgl-dev libxcb1-dev qt6-translations-l10n
    fonts-dejavu-core tzdata
    xvfb xauth xdotool x11-apps x11-utils openbox imagemagick
    dbus-daemon dbus-bin at-spi2-core python3-pyatspi
    debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream man-db mandoc util-linux
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ "${1:-}" != "--no-build" ]; then
    cmake --preset default >/dev/null
    cmake --build --preset default -j"$(nproc)"
fi
