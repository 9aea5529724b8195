#!/bin/bash
# The clock on a real X display: it starts from a prepared Kavoli.ini, shows a borderless
# "Kavoli V2.00" window at the stored place, exactly as large as today's text in the stored font,
# in the stored colours; it keeps the font in Kavoli.ini, stores the place it is dragged to, and
# ends with exit code 0 on Alt+F4.
#
#   clock-start.sh KAVOLI KAVOLI_TEXT TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/e2e-common.sh"
e2e_init clock-start
(($# == 5)) || e2e_abort "usage: $0 KAVOLI KAVOLI_TEXT TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 KAVOLI_TEXT=$2 TEXT_EXTENT=$3 PROFILE_CHECK=$4 SCREENSHOTS=$5
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd

readonly FORMAT=' %F, %t. %B %J %H:%M '
readonly FAMILY='DejaVu Sans' POINTS=14
readonly FONT="$POINTS.$FAMILY"
readonly PLACE_X=100 PLACE_Y=50
# Colours are stored blue, green, red: dark red text on white.
readonly FG_HEX='0000c0' FG_RGB='#C00000' BG_HEX='ffffff' BG_RGB='#FFFFFF'

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
cat >"$APP/Kavoli.ini" <<EOF
[Einstellung]
BGColor=#hex $BG_HEX
FGColor=#hex $FG_HEX
FontNameSize="$FONT"
InitStr="$FORMAT"
Platz=#hex $(printf '%02x000000 %02x000000' "$PLACE_X" "$PLACE_Y")
EOF

E2E_PROFILE_CHECK=$PROFILE_CHECK
profile_line() { # the checker's line for one key of "Einstellung"
    e2e_profile_dump "$APP/Kavoli.ini" | grep "^Einstellung/$1 "
}
pm_platz() {
    e2e_profile_dump "$APP/Kavoli.ini" | e2e_platz
}

# Today's text, before and after the start, so that a minute that turns during the start is no
# failure: the clock shows one of the two.
text_before=$("$KAVOLI_TEXT" "$FORMAT")
e2e_start_clock "$APP"
window=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no visible window \"Kavoli V2.00\""
sleep 0.5 # the window manager has placed it
text_after=$("$KAVOLI_TEXT" "$FORMAT")
e2e_log "window $window, text '$text_before'"

read -r x y w h <<<"$(e2e_window_geometry "$window")"
e2e_expect_eq "window name" '_NET_WM_NAME(UTF8_STRING) = "Kavoli V2.00"' \
    "$(xprop -id "$window" _NET_WM_NAME)"

# Borderless: no decorations asked for (Motif hints: the decorations field is valid and 0), the
# window manager reports no frame, and the window it put around the clock is the clock's size.
motif=$(xprop -id "$window" _MOTIF_WM_HINTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r motif_flags _ motif_decorations _ <<<"$motif"
e2e_check "Motif hints ask for no decorations ($motif)" \
    test -n "$motif" -a $((motif_flags & 2)) -ne 0 -a "$((motif_decorations))" -eq 0
e2e_expect_eq "frame extents" '_NET_FRAME_EXTENTS(CARDINAL) = 0, 0, 0, 0' \
    "$(xprop -id "$window" _NET_FRAME_EXTENTS)"
frame=$(e2e_frame_window "$window")
e2e_expect_eq "frame geometry is the client's" "$x $y $w $h" "$(e2e_window_geometry "$frame")"

# Place: "Platz" is the lower-left corner, y upwards.
e2e_expect_eq "left edge at the stored x" "$PLACE_X" "$x"
e2e_expect_eq "top edge at screen height - stored y - height" \
    "$((E2E_SCREEN_HEIGHT - PLACE_Y - h))" "$y"

# Size: text width by height above the baseline, measured in the same font on this display.
extent_before=$("$TEXT_EXTENT" "$FAMILY" "$POINTS" "$text_before")
extent_after=$("$TEXT_EXTENT" "$FAMILY" "$POINTS" "$text_after")
e2e_log "measured text extents: $extent_before / $extent_after; window ${w}x$h"
e2e_check "size is today's text in $POINTS pt $FAMILY" \
    test "$w $h" = "$extent_before" -o "$w $h" = "$extent_after"

# Drawn: the window shows the text colour on the background colour.
shot="$SCREENSHOTS/clock-start.png"
if e2e_screenshot "$shot"; then
    colours=$(e2e_colours "$shot" "$x" "$y" "$w" "$h")
    "$E2E_CONVERT" "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$SCREENSHOTS/clock-start-window.png"
    e2e_check "background $BG_RGB drawn" grep -qx "$BG_RGB" <<<"$colours"
    e2e_check "text in $FG_RGB drawn" grep -qx "$FG_RGB" <<<"$colours"
fi

# The layout writes the font back, the same string.
e2e_expect_eq "FontNameSize kept" "Einstellung/FontNameSize $((${#FONT} + 1)) \"$FONT\"" \
    "$(profile_line FontNameSize)"

# Drag: press on the clock, move by (dx, dy) in X coordinates, release; the clock follows and
# stores its new lower-left corner at once.
dx=200 dy=-150
e2e_drag $((x + 10)) $((y + h / 2)) $((x + 10 + dx)) $((y + h / 2 + dy))
expected_place="$((PLACE_X + dx)) $((PLACE_Y - dy))"
e2e_wait_until 5 test "$(pm_platz)" = "$expected_place"
e2e_expect_eq "Platz after the drag" "$expected_place" "$(pm_platz)"
read -r x2 y2 w2 h2 <<<"$(e2e_window_geometry "$window")"
e2e_expect_eq "window after the drag" "$((x + dx)) $((y + dy)) $w $h" "$x2 $y2 $w2 $h2"
e2e_screenshot "$SCREENSHOTS/clock-start-dragged.png" >/dev/null

# Alt+F4 ends the program with exit code 0.
e2e_close_clock "$E2E_CLOCK_PID" "$window"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"

# What the clock left: every line readable, the dragged place, the font and colours as prepared.
after=$(e2e_profile_dump "$APP/Kavoli.ini")
e2e_log "Kavoli.ini after the run:"$'\n'"$after"
e2e_check "every line of Kavoli.ini readable" grep -qx 'unreadable-lines 0' <<<"$after"
e2e_expect_eq "Platz kept after the end" "$expected_place" "$(e2e_platz <<<"$after")"
e2e_check "FontNameSize kept after the end" \
    grep -qxF "Einstellung/FontNameSize $((${#FONT} + 1)) \"$FONT\"" <<<"$after"
e2e_check "FGColor kept" grep -qx "Einstellung/FGColor 3 #hex $FG_HEX" <<<"$after"
e2e_check "BGColor kept" grep -qx "Einstellung/BGColor 3 #hex $BG_HEX" <<<"$after"
e2e_check "InitStr kept" grep -qxF "Einstellung/InitStr $((${#FORMAT} + 1)) \"$FORMAT\"" <<<"$after"

e2e_finish
