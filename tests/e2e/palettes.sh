#!/bin/bash
# The colour and font palettes, opened and used by hand: on "Schrift & Farbe" (four page turns
# with Ctrl+PgDn) a click on "~Farbpalette" opens "Farbpalette" and one on "~Schriftartpalette"
# opens "Fontpalette"; "~Beenden" closes the notebook and both palettes stay. The sample "14.Helv"
# dragged onto the clock gives it that font, stored in "FontNameSize", and the clock grows to
# it; a red swatch dragged with Ctrl held gives it red text, stored in "FGColor" (blue, green,
# red = 00 00 ff). Only real X input (xdotool).
#
#   palettes.sh KAVOLI PROFILE_CHECK SCREENSHOT_DIR
source "$(dirname "$0")/e2e-common.sh"
e2e_init palettes
(($# == 3)) || e2e_abort "usage: $0 KAVOLI PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 E2E_PROFILE_CHECK=$2 SCREENSHOTS=$3
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd

readonly NOTEBOOK_TITLE='^Kavoli - Einstellungen$'
# The tabbed notebook's page starts 16 pixels from the left and 44 from the top of its client
# area; on page 100 the palette buttons (156 x 30) stand 12 and 186 pixels from the page's left
# edge, their centres 133 pixels below its top (resources/FontColourPageResource.cpp).
readonly PAGE_LEFT=16 PAGE_TOP=44
readonly COLOUR_BUTTON_X=$((PAGE_LEFT + 90)) FONT_BUTTON_X=$((PAGE_LEFT + 264))
readonly PALETTE_BUTTON_Y=$((PAGE_TOP + 133))
# Palette cells (platform/pm/internal/PmPalettes.cpp): margin 8; colours 28 x 28, 4 apart, 8 a
# row (red is the fifth); font samples 26 high, "14.Helv" the fourth.
readonly RED_SWATCH_X=$((8 + 4 * 32 + 14)) RED_SWATCH_Y=$((8 + 14))
readonly FONT_SAMPLE_X=60 FONT_SAMPLE_Y=$((8 + 3 * 26 + 12))

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
# High on the right, clear of the notebook and the palettes.
printf '[Einstellung]\nPlatz=#hex %s %s\n' 58020000 bc020000 >"$APP/Kavoli.ini" # 600, 700

profile_line() { e2e_profile_dump "$APP/Kavoli.ini" | sed -n "s|^Einstellung/$1 ||p"; }
click_in() { xdotool mousemove --window "$1" "$2" "$3" sleep 0.1 click 1 sleep 0.2; }
gone() { ! e2e_named_windows "$E2E_CLOCK_PID" "$1" | grep -q .; }

e2e_start_clock "$APP"
clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
sleep 0.5
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"

e2e_choose_menu_item "$clock" e
notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "$NOTEBOOK_TITLE") || e2e_abort "no settings notebook"
sleep 0.5
read -r _ _ nw nh <<<"$(e2e_window_geometry "$notebook")"
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
xdotool key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.2 key ctrl+Next sleep 0.3
click_in "$notebook" "$COLOUR_BUTTON_X" "$PALETTE_BUTTON_Y"
colours=$(e2e_wait_window "$E2E_CLOCK_PID" '^Farbpalette$' 10) ||
    e2e_abort "no window \"Farbpalette\" after \"~Farbpalette\""
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
click_in "$notebook" "$FONT_BUTTON_X" "$PALETTE_BUTTON_Y"
fonts=$(e2e_wait_window "$E2E_CLOCK_PID" '^Fontpalette$' 10) ||
    e2e_abort "no window \"Fontpalette\" after \"~Schriftartpalette\""
sleep 0.3
e2e_screenshot "$SCREENSHOTS/palettes-open.png" >/dev/null
timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
click_in "$notebook" $(((nw - 3 * 104 - 2 * 10) / 2 + 166)) $((nh - 25))
e2e_check "\"~Beenden\" closes the notebook" e2e_wait_until 10 gone "$NOTEBOOK_TITLE"
e2e_check "both palettes stay open" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Fontpalette$')" \
    -a -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Farbpalette$')"

# The font sample onto the clock (the font palette opened last, so it lies on top).
read -r fx fy _ _ <<<"$(e2e_window_geometry "$fonts")"
e2e_drag $((fx + FONT_SAMPLE_X)) $((fy + FONT_SAMPLE_Y)) $((cx + cw / 2)) $((cy + ch / 2))
font_stored() { [[ $(profile_line FontNameSize) == '8 "14.Helv"' ]]; }
e2e_wait_until 10 font_stored
e2e_expect_eq "the dropped font in FontNameSize" '8 "14.Helv"' "$(profile_line FontNameSize)"
taller() { read -r _ _ _ h <<<"$(e2e_window_geometry "$clock")"; ((h > ch)); }
e2e_check "the clock grows to the larger font" e2e_wait_until 10 taller

# A red swatch with Ctrl held: the text colour, from the colour palette brought to the front.
timeout 5 xdotool windowactivate --sync "$colours" >/dev/null 2>&1
sleep 0.3
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
read -r px py _ _ <<<"$(e2e_window_geometry "$colours")"
xdotool keydown ctrl
e2e_drag $((px + RED_SWATCH_X)) $((py + RED_SWATCH_Y)) $((cx + cw / 2)) $((cy + ch / 2))
xdotool keyup ctrl
foreground_stored() { [[ $(profile_line FGColor) == '3 #hex 0000ff' ]]; }
e2e_wait_until 10 foreground_stored
e2e_expect_eq "the swatch dropped with Ctrl in FGColor (blue, green, red)" '3 #hex 0000ff' \
    "$(profile_line FGColor)"
if e2e_screenshot "$SCREENSHOTS/palettes-dropped.png"; then
    e2e_check "the clock's text is drawn in red" \
        grep -qx '#FF0000' <<<"$(e2e_colours "$SCREENSHOTS/palettes-dropped.png" "$cx" "$cy" "$cw" "$ch")"
fi

e2e_close_clock "$E2E_CLOCK_PID" "$clock"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
e2e_finish
