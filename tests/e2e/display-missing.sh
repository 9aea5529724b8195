#!/bin/bash
# Without a window system the clock ends at once with exit code 0 and shows nothing: DISPLAY
# naming an X server that is not there (with and without QT_QPA_PLATFORM=xcb), and no display
# at all. It must neither abort (SIGABRT, 134) nor hang.
#
#   display-missing.sh KAVOLI
source "$(dirname "$0")/e2e-common.sh"
e2e_init display-missing
(($# == 1)) || e2e_abort "usage: $0 KAVOLI"
KAVOLI=$1
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"

# A display number with neither a socket nor a lock file: no server is there.
number=90
while [[ -e /tmp/.X11-unix/X$number || -e /tmp/.X$number-lock ]]; do
    number=$((number + 1))
done

run_without_display() { # WHAT ENV...: the exit code of the clock run with that environment
    local what=$1 status
    shift
    (cd "$E2E_TMP" && exec env "$@" timeout 30 "$APP/kavoli") >"$E2E_TMP/kavoli-$what.log" 2>&1
    status=$?
    e2e_expect_eq "$what: exit code" 0 "$status"
}
run_without_display "DISPLAY=:$number" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY=":$number"
run_without_display "DISPLAY=:$number QT_QPA_PLATFORM=xcb" -u WAYLAND_DISPLAY DISPLAY=":$number" \
    QT_QPA_PLATFORM=xcb
run_without_display "no display" -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u DISPLAY
e2e_check "no settings written without a window system" test ! -e "$APP/Kavoli.ini"

e2e_finish
