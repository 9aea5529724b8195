#!/bin/bash
# The clock showing seconds on a real X display: with the format "%H:%M:%S" its window changes
# every second with no input at all, keeps its size, and what it puts on the screen at a tick is
# also what it holds for a repaint: when another window (an xclock) has covered it and goes
# away, the uncovered clock shows the text of the latest tick, never an earlier one.
#
#   seconds-redraw.sh KAVOLI SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/e2e-common.sh"
e2e_init seconds-redraw
(($# == 2)) || e2e_abort "usage: $0 KAVOLI SCREENSHOT_DIR"
KAVOLI=$1 SCREENSHOTS=$2
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd xclock cmp

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
# At 300, 400 (lower-left corner, upwards), in a large monospaced font.
cat >"$APP/Kavoli.ini" <<'INI'
[Einstellung]
InitStr="%H:%M:%S"
FontNameSize="28.DejaVu Sans Mono"
Platz=#hex 2c010000 90010000
INI

e2e_start_clock "$APP"
clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
e2e_log "clock at $cx,$cy, $cw x $ch"

# The clock window's pixels (an xwd picture: header and pixels, the same header each time).
shoot() {
    local file
    file=$(mktemp "$E2E_TMP/shot-XXXXXX.xwd") || return 1
    xwd -id "$clock" -silent >"$file" 2>/dev/null
    echo "$file"
}
same() { cmp -s "$1" "$2"; }

# Waits (up to 3 s) until the window shows something other than picture BEFORE; prints the new
# picture.
next_tick() {
    local before=$1 now deadline=$((SECONDS + 3))
    while ((SECONDS <= deadline)); do
        now=$(shoot)
        if ! same "$now" "$before"; then
            echo "$now"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

sleep 0.5
previous=$(shoot)
changes=0
declare -a seen=("$previous")
for ((tick = 0; tick < 5; ++tick)); do
    if shot=$(next_tick "$previous"); then
        changes=$((changes + 1))
        seen+=("$shot")
        previous=$shot
    fi
done
e2e_expect_eq "the window changes at each of 5 ticks without input" 5 "$changes"
read -r _ _ w h <<<"$(e2e_window_geometry "$clock")"
e2e_expect_eq "the clock keeps its size while the seconds change" "$cw x $ch" "$w x $h"

# A window over the clock, mapped and unmapped at will.
xclock -geometry "$((cw + 80))x$((ch + 80))+$((cx - 40))+$((cy - 40))" -update 3600 \
    >"$E2E_TMP/xclock.log" 2>&1 &
e2e_track_pid $!
# xclock names no process id on its window: it is found by its class.
cover_window() { xdotool search --onlyvisible --class '^XClock$' 2>/dev/null | head -n 1; }
e2e_wait_until 10 cover_window || e2e_abort "no xclock window"
cover=$(cover_window)
xdotool windowunmap --sync "$cover"

# Just after a tick: cover, uncover, look. The uncovered clock must show the latest tick's text
# (or a later one, when the next tick came in between), never the text of a tick before.
fresh=0 stale=0 hidden=0
for ((attempt = 0; attempt < 6 && fresh == 0; ++attempt)); do
    latest=$(next_tick "$previous") || break
    seen+=("$latest")
    xdotool windowmap --sync "$cover" windowraise "$cover"
    sleep 0.1
    covered=$(shoot)
    same "$covered" "$latest" || hidden=$((hidden + 1))
    xdotool windowunmap --sync "$cover"
    sleep 0.1
    uncovered=$(shoot)
    if same "$uncovered" "$latest"; then
        fresh=1
    else
        for old in "${seen[@]:0:${#seen[@]}-1}"; do
            same "$uncovered" "$old" && stale=$((stale + 1))
        done
    fi
    previous=$uncovered
done
e2e_expect_eq "an uncovered clock shows the latest tick's text" 1 "$fresh"
e2e_check "the xclock covered the clock each time" test "$hidden" -eq "$attempt"
e2e_expect_eq "an uncovered clock never shows an earlier tick's text" 0 "$stale"

if [[ -n $E2E_CONVERT ]]; then
    mkdir -p "$SCREENSHOTS"
    "$E2E_CONVERT" "xwd:$uncovered" "png:$SCREENSHOTS/seconds-redraw.png" &&
        e2e_log "screenshot $SCREENSHOTS/seconds-redraw.png"
fi
e2e_finish
