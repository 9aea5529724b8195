#!/bin/bash
# Killing the clock (SIGKILL) at random moments while it stores moves never leaves a Kavoli.ini
# that cannot be read: mouse drags run in a loop, the clock is killed after a random time, and
# after each kill every line of the file is readable, "Platz" is 8 bytes, nothing else changed,
# and the next start puts the clock at the stored place.
#
#   profile-kill.sh KAVOLI PROFILE_CHECK
# E2E_KILL_ROUNDS (default 15) and E2E_KILL_SEED (default 1848) repeat a run.
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/e2e-common.sh"
e2e_init profile-kill
(($# == 2)) || e2e_abort "usage: $0 KAVOLI PROFILE_CHECK"
KAVOLI=$1 E2E_PROFILE_CHECK=$2
e2e_require_tools Xvfb openbox xdotool xwininfo xprop

readonly ROUNDS=${E2E_KILL_ROUNDS:-15}
readonly SEED=${E2E_KILL_SEED:-1848}
readonly FONT='12.DejaVu Sans'
readonly FONT_LINE="Einstellung/FontNameSize $((${#FONT} + 1)) \"$FONT\""

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
cat >"$APP/Kavoli.ini" <<EOF
[Einstellung]
FontNameSize="$FONT"
Platz=#hex c8000000 2c010000
EOF
RANDOM=$SEED
e2e_log "$ROUNDS rounds, seed $SEED"

# Drags the clock by 20 to 80 pixels each way, towards the middle of the screen, from the middle
# of wherever it is, until the file STOP exists.
drag_loop() {
    local window=$1 stop=$2 gx gy gw gh px py tx ty
    while [[ ! -e $stop ]]; do
        read -r gx gy gw gh <<<"$(e2e_window_geometry "$window")"
        [[ -n $gh ]] || break
        px=$((gx + gw / 2)) py=$((gy + gh / 2))
        tx=$((20 + RANDOM % 61)) ty=$((20 + RANDOM % 61))
        ((px > E2E_SCREEN_WIDTH / 2)) && tx=$((-tx))
        ((py > E2E_SCREEN_HEIGHT / 2)) && ty=$((-ty))
        tx=$((px + tx)) ty=$((py + ty))
        xdotool mousemove "$px" "$py" sleep 0.03 mousedown 1 sleep 0.03 \
            mousemove $(((px + tx) / 2)) $(((py + ty) / 2)) sleep 0.03 \
            mousemove "$tx" "$ty" sleep 0.03 mouseup 1 sleep 0.2
    done
}

# The PM place the layout gives a clock of w by h stored at (x, y): kept on the screen.
on_screen() {
    local x=$1 y=$2 w=$3 h=$4
    ((x > E2E_SCREEN_WIDTH - w)) && x=$((E2E_SCREEN_WIDTH - w))
    ((x < 0)) && x=0
    ((y > E2E_SCREEN_HEIGHT - h)) && y=$((E2E_SCREEN_HEIGHT - h))
    ((y < 0)) && y=0
    echo "$x $y"
}

changed=0
stored=$(e2e_profile_dump "$APP/Kavoli.ini" | e2e_platz)
for ((round = 1; round <= ROUNDS; ++round)); do
    e2e_start_clock "$APP"
    if ! window=$(e2e_wait_window "$E2E_CLOCK_PID"); then
        e2e_check "round $round: the clock starts on the profile the last kill left" false
        e2e_end_process "$E2E_CLOCK_PID"
        continue
    fi
    read -r x y w h <<<"$(e2e_window_geometry "$window")"
    read -r sx sy <<<"$stored"
    e2e_expect_eq "round $round: clock at the stored place $stored" "$(on_screen "$sx" "$sy" "$w" "$h")" \
        "$(e2e_pm_place "$x" "$y" "$w" "$h")"

    stop="$E2E_TMP/stop-dragging"
    rm -f "$stop"
    drag_loop "$window" "$stop" &
    dragger=$!
    e2e_track_pid "$dragger"
    delay_ms=$((300 + RANDOM % 2200))
    sleep "$((delay_ms / 1000)).$(printf %03d $((delay_ms % 1000)))"
    kill -KILL "$E2E_CLOCK_PID"
    wait "$E2E_CLOCK_PID" 2>/dev/null
    touch "$stop"
    for ((i = 0; i < 50; ++i)); do
        e2e_alive "$dragger" || break
        sleep 0.1
    done
    e2e_end_process "$dragger"
    xdotool mouseup 1 2>/dev/null

    listing=$(e2e_profile_dump "$APP/Kavoli.ini")
    now=$(e2e_platz <<<"$listing")
    e2e_log "round $round: killed after $delay_ms ms; Platz $stored -> ${now:-none}"
    e2e_check "round $round: Kavoli.ini there and opens" test -n "$listing"
    e2e_check "round $round: every line readable" grep -qx 'unreadable-lines 0' <<<"$listing"
    e2e_check "round $round: Platz of 8 bytes" test -n "$now"
    e2e_check "round $round: FontNameSize unchanged" grep -qxF "$FONT_LINE" <<<"$listing"
    e2e_expect_eq "round $round: only FontNameSize and Platz stored" 3 "$(wc -l <<<"$listing")"
    [[ -n $now && $now != "$stored" ]] && changed=$((changed + 1))
    [[ -n $now ]] && stored=$now
done

# The kills fell among the saves: most rounds stored moves before their kill.
e2e_check "moves were stored in $changed of $ROUNDS rounds" test "$changed" -ge $((ROUNDS / 2))
leftovers=
for file in "$APP"/* "$APP"/.[!.]*; do
    case ${file##*/} in
    kavoli | Kavoli.hlp | Kavoli.ini | Kavoli.ini.lock | '*' | '.[!.]*') ;;
    *) leftovers+=" ${file##*/}" ;;
    esac
done
e2e_expect_eq "no half-saved files left beside Kavoli.ini" "" "$leftovers"

e2e_finish
