#!/bin/bash
# "~Hilfe" in the settings notebook, clicked with the pointer, leaves the focus where it was
# (BS_NOPOINTERFOCUS) and so shows the panel of the control that has the focus, the same as F1
# and Alt+H: on "Schrift & Farbe" after a click into the horizontal spacing, on "Position" after
# a click on "immer im Vordergrund". The two pages' panels differ from each other and from the
# notebook's own panel (the focus on the tabs). Compared as pictures of the help viewer.
#
#   help-button.sh KAVOLI NOTEBOOK_LAYOUT SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh disable=SC2317 # (checks called through e2e_wait_until)
source "$(dirname "$0")/e2e-common.sh"
e2e_init help-button
(($# == 3)) || e2e_abort "usage: $0 KAVOLI NOTEBOOK_LAYOUT SCREENSHOT_DIR"
KAVOLI=$1 LAYOUT_TOOL=$2 SCREENSHOTS=$3
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd
[[ -n $E2E_CONVERT ]] || e2e_skip "ImageMagick is not installed"
[[ -f $(dirname "$KAVOLI")/Kavoli.hlp ]] || e2e_skip "no help library beside $KAVOLI"
readonly NOTEBOOK_TITLE='Kavoli - Einstellungen'

LAYOUT="$E2E_TMP/layout.txt"
QT_QPA_PLATFORM=offscreen "$LAYOUT_TOOL" 1000 >"$LAYOUT" 2>/dev/null || e2e_abort "no layout"
geometry_of() { awk -v p="$1" -v i="$2" '$1 == p && $2 == i { print $3, $4, $5, $6; exit }' "$LAYOUT"; }

e2e_start_display 1280x1024
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
printf '[Einstellung]\nPlatz=#hex 28000000 c0030000\n' >"$APP/Kavoli.ini"
e2e_start_clock "$APP"
clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
e2e_choose_menu_item "$clock" e
notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) || e2e_abort "no notebook"
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
sleep 0.5

click_control() { # PAGE ID DX
    local x y w h
    read -r x y w h <<<"$(geometry_of "$1" "$2")"
    xdotool mousemove --window "$notebook" $((x + ${3:-$((w / 2))})) $((y + h / 2)) sleep 0.1 click 1 sleep 0.2
}
viewer() { e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | head -n 1; }
viewer_shot() { xwd -id "$(viewer)" -silent | "$E2E_CONVERT" xwd:- "png:$1"; }
LAST_SHOT=
shot_changed() { # FILE: the viewer is there and shows something else than the last picture
    [[ -n $(viewer) ]] || return 1
    viewer_shot "$1" || return 1
    [[ -z $LAST_SHOT ]] && return 0
    [[ $("$E2E_CONVERT" "$1" "$LAST_SHOT" -metric AE -compare -format '%[distortion]' info: 2>/dev/null) != 0 ]]
}
same_picture() {
    [[ $("$E2E_CONVERT" "$1" "$2" -metric AE -compare -format '%[distortion]' info: 2>/dev/null) == 0 ]]
}
different_picture() { ! same_picture "$1" "$2"; }
# ACTION... : does it, waits until the viewer shows a new panel, keeps the picture as NAME.
help_shot() {
    local name=$1 file="$SCREENSHOTS/help-button-$1.png"
    shift
    mkdir -p "$SCREENSHOTS"
    "$@"
    e2e_wait_until 10 shot_changed "$file" || e2e_log "the viewer did not change for $name"
    sleep 0.5
    viewer_shot "$file"
    LAST_SHOT=$file
    timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
    sleep 0.3
}
press_help_button() { click_control 0 10002; }

# The notebook's own panel: the focus on the tabs.
help_shot notebook press_help_button
# "Schrift & Farbe": the focus into the horizontal spacing, then the button, then F1 and Alt+H.
xdotool key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.2 key ctrl+Next
sleep 0.3
click_control 100 110 12
help_shot font-click press_help_button
LAST_SHOT=$SCREENSHOTS/help-button-notebook.png # F1 must show the same panel as the click
help_shot font-f1 xdotool key F1
e2e_check "on \"Schrift & Farbe\" the click shows the panel F1 shows" \
    same_picture "$SCREENSHOTS/help-button-font-click.png" "$SCREENSHOTS/help-button-font-f1.png"
e2e_check "... and not the notebook's" \
    different_picture "$SCREENSHOTS/help-button-font-click.png" "$SCREENSHOTS/help-button-notebook.png"
# "Position": the focus on "immer im Vordergrund".
xdotool key ctrl+Next
sleep 0.3
click_control 400 401 10
help_shot position-click press_help_button
LAST_SHOT=$SCREENSHOTS/help-button-font-click.png
help_shot position-alt-h xdotool key alt+h
e2e_check "on \"Position\" the click shows the panel Alt+H shows" \
    same_picture "$SCREENSHOTS/help-button-position-click.png" "$SCREENSHOTS/help-button-position-alt-h.png"
e2e_check "... and not that of \"Schrift & Farbe\"" \
    different_picture "$SCREENSHOTS/help-button-position-click.png" "$SCREENSHOTS/help-button-font-click.png"
e2e_check "... nor the notebook's" \
    different_picture "$SCREENSHOTS/help-button-position-click.png" "$SCREENSHOTS/help-button-notebook.png"

# Esc closes the notebook, Alt+F4 the clock.
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
xdotool key Escape
notebook_closed() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$") ]]; }
e2e_wait_until 5 notebook_closed
e2e_check "Esc closes the notebook" notebook_closed
e2e_close_clock "$E2E_CLOCK_PID" "$clock"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
e2e_finish
