#!/bin/bash
# The settings notebook on a real X display, used as a user would: a right click on the clock and
# "~Einstellungen" (its mnemonic "e") open "Kavoli - Einstellungen"; Ctrl+PgDn turns to the page
# "Anzeige"; a click into its entry field, the old format deleted and "%H:%M" typed, a click on
# "~Setzen": Kavoli.ini holds "InitStr" "%H:%M" and the clock is at once exactly as wide as the
# time of day in its font. Then on "Schrift & Farbe" the button "~Farbpalette" opens the window
# "Farbpalette"; pressed again it opens no second one. A red swatch dragged from it onto the
# clock (mouse down, moves, mouse up) turns the clock's background red and stores "BGColor" as
# blue, green, red = 00 00 ff. "~Beenden" closes the notebook; Alt+F4 ends the clock with exit
# code 0.
#
#   settings-pages.sh KAVOLI KAVOLI_TEXT TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh disable=SC2317 # (checks called through e2e_wait_until)
source "$(dirname "$0")/e2e-common.sh"
e2e_init settings-pages
(($# == 5)) || e2e_abort "usage: $0 KAVOLI KAVOLI_TEXT TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 KAVOLI_TEXT=$2 TEXT_EXTENT=$3 PROFILE_CHECK=$4 SCREENSHOTS=$5
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd
E2E_PROFILE_CHECK=$PROFILE_CHECK

readonly FAMILY='DejaVu Sans' POINTS=12
readonly FONT="$POINTS.$FAMILY"
# Near the top right, clear of the notebook and the palette that open in the lower half.
readonly PLACE_X=500 PLACE_Y=700
readonly NOTEBOOK_TITLE='Kavoli - Einstellungen' PALETTE_TITLE='Farbpalette'

# Where things stand in the tabbed notebook 1000, in X coordinates of its client area (from the
# templates in resources/ and the notebook's drawing): the page's top-left corner lies 16 pixels
# from the left and 44 from the top (the notebook's margin of 8, the tab row and the page's
# inset); the push buttons are 104 x 30, side by side with gaps of 10, centred, 10 pixels above
# the bottom edge.
readonly PAGE_LEFT=16 PAGE_TOP=44
readonly FORMAT_FIELD_X=$((PAGE_LEFT + 340)) FORMAT_FIELD_Y=$((PAGE_TOP + 24)) # page 3100
readonly COLOUR_BUTTON_X=$((PAGE_LEFT + 90)) COLOUR_BUTTON_Y=$((PAGE_TOP + 133)) # page 100
# Swatch 4 of the colour palette (pure red): 8 columns of 28-pixel swatches 4 apart, margin 8.
readonly RED_SWATCH_X=$((8 + 4 * 32 + 14)) RED_SWATCH_Y=$((8 + 14))

profile_line() { # the checker's line for one key of "Einstellung", without the key's name
    e2e_profile_dump "$APP/Kavoli.ini" | sed -n "s|^Einstellung/$1 ||p"
}
le32_hex() { # a signed 32-bit number as its 4 bytes, little-endian, in hex
    local v=$(($1 & 0xffffffff))
    printf '%02x%02x%02x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $((v >> 24))
}
click_in() { # WINDOW X Y: a left click at a point of the window's client area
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
cat >"$APP/Kavoli.ini" <<EOF
[Einstellung]
FontNameSize="$FONT"
Platz=#hex $(le32_hex "$PLACE_X") $(le32_hex "$PLACE_Y")
EOF

e2e_start_clock "$APP"
clock=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli V2\.00$' "$E2E_TIMEOUT_WINDOW") ||
    e2e_abort "no visible window \"Kavoli V2.00\""
sleep 0.5 # placed by the window manager
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
e2e_log "clock $clock at $cx,$cy, ${cw}x$ch"

# --- "~Einstellungen" from the popup menu.
e2e_choose_menu_item "$clock" e
notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) ||
    e2e_abort "no window \"$NOTEBOOK_TITLE\" after \"~Einstellungen\""
sleep 0.5
read -r _ _ nw nh <<<"$(e2e_window_geometry "$notebook")"
e2e_log "notebook $notebook, ${nw}x$nh"
readonly APPLY_X=$(((nw - 3 * 104 - 2 * 10) / 2 + 52)) CLOSE_X=$(((nw - 3 * 104 - 2 * 10) / 2 + 166))
readonly BUTTON_Y=$((nh - 25))

# --- "Anzeige", the third page: two turns from the first.
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
xdotool key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.3
click_in "$notebook" "$FORMAT_FIELD_X" "$FORMAT_FIELD_Y"
xdotool key End key --repeat 60 --delay 5 BackSpace
xdotool type --delay 40 '%H:%M'
sleep 0.2
window_shot "$notebook" "$SCREENSHOTS/settings-pages-anzeige.png"
text_before=$("$KAVOLI_TEXT" '%H:%M')
click_in "$notebook" "$APPLY_X" "$BUTTON_Y"
stored_format() { test "$(profile_line InitStr)" = '6 "%H:%M"'; }
e2e_wait_until 5 stored_format
text_after=$("$KAVOLI_TEXT" '%H:%M')
e2e_expect_eq "InitStr stored by \"~Setzen\" on \"Anzeige\"" '6 "%H:%M"' "$(profile_line InitStr)"

# The clock is as wide as the time of day (borderless, no spacing) and keeps its left edge.
width_before=$("$TEXT_EXTENT" "$FAMILY" "$POINTS" "$text_before" | cut -d' ' -f1)
width_after=$("$TEXT_EXTENT" "$FAMILY" "$POINTS" "$text_after" | cut -d' ' -f1)
clock_resized() {
    read -r _ _ w _ <<<"$(e2e_window_geometry "$clock")"
    [[ $w == "$width_before" || $w == "$width_after" ]]
}
e2e_wait_until 5 clock_resized
read -r nx ny nw2 nh2 <<<"$(e2e_window_geometry "$clock")"
e2e_log "clock now at $nx,$ny, ${nw2}x$nh2 (text '$text_after', ${width_after} pixels)"
e2e_check "the clock is as wide as '$text_after' in $FONT (was $cw)" clock_resized
e2e_expect_eq "the clock keeps its left edge at the stored x" "$PLACE_X" "$nx"

# --- "Schrift & Farbe", the fifth page: the colour palette opens, once. The keys turn pages
# while the focus is inside the notebook (after "~Setzen" it is on the button): back into the
# field first.
click_in "$notebook" "$FORMAT_FIELD_X" "$FORMAT_FIELD_Y"
xdotool key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.3
click_in "$notebook" "$COLOUR_BUTTON_X" "$COLOUR_BUTTON_Y"
palette=$(e2e_wait_window "$E2E_CLOCK_PID" "^$PALETTE_TITLE\$" 10) ||
    e2e_abort "no window \"$PALETTE_TITLE\" after \"~Farbpalette\""
sleep 0.5
window_shot "$notebook" "$SCREENSHOTS/settings-pages-schrift-farbe.png"
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
click_in "$notebook" "$COLOUR_BUTTON_X" "$COLOUR_BUTTON_Y"
sleep 0.5
e2e_expect_eq "\"~Farbpalette\" pressed twice: one palette window" 1 \
    "$(e2e_named_windows "$E2E_CLOCK_PID" "^$PALETTE_TITLE\$" | wc -l)"

# --- "~Beenden" closes the notebook (system-modal: while it is open, the other windows take no
# input); the palette stays open, and the clock runs on.
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
click_in "$notebook" "$CLOSE_X" "$BUTTON_Y"
notebook_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$") ]]; }
e2e_wait_until 5 notebook_gone
e2e_check "\"~Beenden\" closes the notebook" notebook_gone
e2e_check "the palette stays open" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" "^$PALETTE_TITLE\$")"
e2e_check "the clock still runs" e2e_alive "$E2E_CLOCK_PID"

# --- A red swatch dragged onto the clock.
sleep 0.3
read -r px py _ _ <<<"$(e2e_window_geometry "$palette")"
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
e2e_drag $((px + RED_SWATCH_X)) $((py + RED_SWATCH_Y)) $((cx + cw / 2)) $((cy + ch / 2))
stored_background() { test "$(profile_line BGColor)" = '3 #hex 0000ff'; }
e2e_wait_until 5 stored_background
e2e_expect_eq "BGColor stored after the drop (blue, green, red)" '3 #hex 0000ff' \
    "$(profile_line BGColor)"
if e2e_screenshot "$SCREENSHOTS/settings-pages-dropped.png"; then
    e2e_check "the clock is drawn on red" \
        grep -qx '#FF0000' <<<"$(e2e_colours "$SCREENSHOTS/settings-pages-dropped.png" "$cx" "$cy" "$cw" "$ch")"
fi

e2e_close_clock "$E2E_CLOCK_PID" "$clock"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
after=$(e2e_profile_dump "$APP/Kavoli.ini")
e2e_check "every line of Kavoli.ini readable" grep -qx 'unreadable-lines 0' <<<"$after"
e2e_finish
