#!/bin/bash
# The automatic daylight-saving switch on a system whose own zone moves local time itself: the
# test runs in a mount namespace of its own with a zone that shows daylight time today bound over
# /etc/localtime (Australia/Sydney from October to April, else Europe/Berlin), and the clock runs
# without the right to set the clock (setpriv drops CAP_SYS_TIME) and without a system bus, so it
# could not set the real clock even if it tried. The clock shows "%T" under the rule
# III-1WWW,3,-1,0,7200,10,-1,0,10800,3600 with the switching off ("III"). On "Zeitzone" a click
# on "automatische Zeitumstellung" opens the message box "Kavoli" that says the system switches
# itself and the clock only follows it; Enter closes it. "~Setzen" stores "Sommerzeit" 3600
# (the zone shows daylight time, whatever the rule says for today) and the clock now shows "WWW".
#
#   dst-follow.sh KAVOLI TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh disable=SC2317 # (checks called through e2e_wait_until)
source "$(dirname "$0")/e2e-common.sh"

# First into a mount namespace of our own, where another zone can be bound over /etc/localtime.
if [[ -z ${KAVOLI_E2E_ZONE:-} ]]; then
    for zone in Australia/Sydney Europe/Berlin; do
        if [[ $(TZ=$zone date +%Z) == AEDT || $(TZ=$zone date +%Z) == CEST ]]; then
            break
        fi
    done
    if ! command -v unshare >/dev/null || ! unshare -m true 2>/dev/null; then
        echo "[dst-follow] SKIPPED: no mount namespace here (needs root)"
        exit 77
    fi
    [[ -f /usr/share/zoneinfo/$zone ]] ||
        { echo "[dst-follow] SKIPPED: no zone $zone (tzdata)"; exit 77; }
    KAVOLI_E2E_ZONE=$zone exec unshare -m bash "$0" "$@"
fi
mount --bind "/usr/share/zoneinfo/$KAVOLI_E2E_ZONE" /etc/localtime ||
    { echo "[dst-follow] SKIPPED: cannot bind a zone over /etc/localtime"; exit 77; }

e2e_init dst-follow
(($# == 4)) || e2e_abort "usage: $0 KAVOLI TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 TEXT_EXTENT=$2 PROFILE_CHECK=$3 SCREENSHOTS=$4
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd setpriv
E2E_PROFILE_CHECK=$PROFILE_CHECK
e2e_log "system zone $KAVOLI_E2E_ZONE ($(date +%Z)), /etc/localtime bound in this namespace only"

readonly FAMILY='DejaVu Sans' POINTS=24
readonly RULE='III-1WWW,3,-1,0,7200,10,-1,0,10800,3600'
readonly NOTEBOOK_TITLE='Kavoli - Einstellungen'
# In the tabbed notebook's client area: the page's top-left corner (see settings-pages.sh); the
# check box stands at x 346 of the page, its row 16 to 42 pixels below the page's top edge.
readonly PAGE_LEFT=16 PAGE_TOP=44
readonly CHECK_X=$((PAGE_LEFT + 346 + 8)) CHECK_Y=$((PAGE_TOP + 29))

profile_line() {
    e2e_profile_dump "$APP/Kavoli.ini" | sed -n "s|^Einstellung/$1 ||p"
}
click_in() {
    xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1 sleep 0.2
}
window_shot() {
    [[ -n $E2E_CONVERT ]] || return 1
    mkdir -p "$(dirname "$2")"
    xwd -id "$1" -silent | "$E2E_CONVERT" xwd:- "png:$2"
}

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
cat >"$APP/Kavoli.ini" <<EOF2
[Einstellung]
FontNameSize="$POINTS.$FAMILY"
InitStr="%T"
Sommerzeit=#hex ffffffff
EOF2
# The clock, through a starter that takes the right to set the clock away and leaves it no bus.
LAUNCH="$E2E_TMP/launch"
mkdir -p "$LAUNCH"
cat >"$LAUNCH/kavoli" <<EOF2
#!/bin/bash
export TZ='$RULE' DBUS_SYSTEM_BUS_ADDRESS='unix:path=$E2E_TMP/runtime/no-system-bus'
exec setpriv --inh-caps -sys_time --bounding-set -sys_time -- '$APP/kavoli' "\$@"
EOF2
chmod +x "$LAUNCH/kavoli"

e2e_start_clock "$LAUNCH"
clock=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli V2\.00$' "$E2E_TIMEOUT_WINDOW") ||
    e2e_abort "no visible window \"Kavoli V2.00\""
sleep 0.5
e2e_check "the clock runs without CAP_SYS_TIME" \
    test $((0x$(sed -n 's/^CapEff:\t//p' "/proc/$E2E_CLOCK_PID/status") >> 25 & 1)) -eq 0

width_of() { "$TEXT_EXTENT" "$FAMILY" "$POINTS" "$1" | cut -d' ' -f1; }
STANDARD_WIDTH=$(width_of III)
DAYLIGHT_WIDTH=$(width_of WWW)
readonly STANDARD_WIDTH DAYLIGHT_WIDTH
shows() { # NAME WIDTH: the clock is as wide as the zone name
    local w
    read -r _ _ w _ <<<"$(e2e_window_geometry "$clock")"
    [[ $w == "$1" ]]
}
e2e_wait_until 5 shows "$STANDARD_WIDTH"
e2e_check "switching off: the clock shows III ($STANDARD_WIDTH pixels)" shows "$STANDARD_WIDTH"

# --- "~Einstellungen", one page on to "Zeitzone", a click on the check box.
e2e_choose_menu_item "$clock" e
notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) ||
    e2e_abort "no window \"$NOTEBOOK_TITLE\""
sleep 0.5
read -r _ _ nw nh <<<"$(e2e_window_geometry "$notebook")"
readonly APPLY_X=$(((nw - 3 * 104 - 2 * 10) / 2 + 52)) BUTTON_Y=$((nh - 25))
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
xdotool key ctrl+Next sleep 0.3
click_in "$notebook" "$CHECK_X" "$CHECK_Y"
note=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli$' 10) ||
    e2e_abort "no message box \"Kavoli\" after checking \"automatische Zeitumstellung\""
sleep 0.5
window_shot "$note" "$SCREENSHOTS/dst-follow-note.png"
e2e_check "one message box" test "$(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | wc -l)" -eq 1
timeout 5 xdotool windowactivate --sync "$note" >/dev/null 2>&1
xdotool key Return
note_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$') ]]; }
e2e_wait_until 5 note_gone
e2e_check "Enter closes the message box" note_gone
window_shot "$notebook" "$SCREENSHOTS/dst-follow-zeitzone.png"

# --- "~Setzen": the state the system zone shows, and the daylight name at once.
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
click_in "$notebook" "$APPLY_X" "$BUTTON_Y"
stored_state() { test "$(profile_line Sommerzeit)" = '4 #hex 100e0000'; }
e2e_wait_until 5 stored_state
e2e_expect_eq "Sommerzeit follows the system zone (3600)" '4 #hex 100e0000' \
    "$(profile_line Sommerzeit)"
e2e_wait_until 5 shows "$DAYLIGHT_WIDTH"
e2e_check "the clock shows WWW ($DAYLIGHT_WIDTH pixels)" shows "$DAYLIGHT_WIDTH"
e2e_check "no second message box" note_gone
e2e_check "the clock still runs" e2e_alive "$E2E_CLOCK_PID"
e2e_finish
