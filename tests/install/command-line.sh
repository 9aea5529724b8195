#!/bin/bash
# The clock's command line: --help and --version print German text and exit 0 without a window;
# --autostart on|off writes and removes a valid XDG autostart entry that runs this executable;
# a Wayland session without DISPLAY gets a message about XWayland and exit code 0.
#
#   command-line.sh KAVOLI
set -uo pipefail
(($# == 1)) || { echo "usage: $0 KAVOLI" >&2; exit 2; }
kavoli=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/kavoli-command-line.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
failures=0
check() {
    local what=$1
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}
# No display at all: a clock that started instead of answering would fail or hang (timeout).
run() { # ARGS...: status in $status, output in $tmp/out and $tmp/err
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE \
        HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" timeout 20 "$kavoli" "$@" \
        >"$tmp/out" 2>"$tmp/err"
    status=$?
}
mkdir -p "$tmp/home"

run --help
check "--help exits 0" test "$status" -eq 0
check "--help is German" grep -q '^Aufruf: kavoli \[NOLOGO\]' "$tmp/out"
check "--help names the settings file" grep -q "^Einstellungen: " "$tmp/out"
check "--help writes nothing" test ! -e "$tmp/config/kavoli"
run --version
check "--version exits 0 with the version" test "$status" -eq 0 -a "$(cat "$tmp/out")" = "Kavoli V2.00"
run --help >/dev/null
run --version
if [[ -w /dev/full ]]; then
    env -u DISPLAY timeout 20 "$kavoli" --help >/dev/full 2>"$tmp/err"
    check "--help to a full disk exits 1 with a message" test $? -eq 1 -a -s "$tmp/err"
fi

entry="$tmp/config/autostart/org.kavoli.Kavoli.desktop"
run --autostart on
check "--autostart on exits 0" test "$status" -eq 0
check "--autostart on writes $entry" test -s "$entry"
check "the entry runs this executable" grep -qxF "Exec=$(readlink -f "$kavoli")" "$entry"
if command -v desktop-file-validate >/dev/null; then
    check "the entry is valid" desktop-file-validate "$entry"
fi
run --autostart=on
check "--autostart=on keeps one entry" test "$status" -eq 0 -a "$(ls "$tmp/config/autostart")" = org.kavoli.Kavoli.desktop
run --autostart off
check "--autostart off exits 0 and removes the entry" test "$status" -eq 0 -a ! -e "$entry"
run --autostart off
check "--autostart off without an entry is no failure" test "$status" -eq 0
run --autostart maybe
check "--autostart maybe exits 2 with one German line" \
    test "$status" -eq 2 -a "$(wc -l <"$tmp/err")" -eq 1
grep -q 'braucht on oder off' "$tmp/err" || { echo "FAILED: message: $(cat "$tmp/err")"; failures=$((failures + 1)); }
run --autostart
check "--autostart without a value exits 2" test "$status" -eq 2

# A Wayland session without an X display.
env -u DISPLAY -u QT_QPA_PLATFORM WAYLAND_DISPLAY=wayland-kavoli-test HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/config" timeout 20 "$kavoli" >"$tmp/out" 2>"$tmp/err"
status=$?
check "Wayland without DISPLAY exits 0" test "$status" -eq 0
check "Wayland without DISPLAY says it needs XWayland" grep -q XWayland "$tmp/err"
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/config" timeout 20 "$kavoli" >"$tmp/out" 2>"$tmp/err"
check "XDG_SESSION_TYPE=wayland without DISPLAY too" test $? -eq 0 -a -s "$tmp/err"
env DISPLAY=:99999 QT_QPA_PLATFORM=wayland HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" \
    timeout 20 "$kavoli" >"$tmp/out" 2>"$tmp/err"
check "QT_QPA_PLATFORM=wayland is refused with a message" test $? -eq 0 -a -s "$tmp/err"
grep -q 'QT_QPA_PLATFORM=wayland' "$tmp/err" || { echo "FAILED: message: $(cat "$tmp/err")"; failures=$((failures + 1)); }

((failures == 0)) || { echo "$failures checks failed"; exit 1; }
echo "all checks passed"
