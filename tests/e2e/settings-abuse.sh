#!/bin/bash
# The clock starts from a damaged Kavoli.ini: none at all, random bytes, cut lines, values of
# the wrong size. Each time the window appears, the keys that cannot be read take their
# defaults, the good keys are used and are still there, unchanged, after the clock ended; Alt+F4
# still ends it with exit code 0.
#
#   settings-abuse.sh KAVOLI TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/e2e-common.sh"
e2e_init settings-abuse
(($# == 4)) || e2e_abort "usage: $0 KAVOLI TEXT_EXTENT PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 TEXT_EXTENT=$2 E2E_PROFILE_CHECK=$3 SCREENSHOTS=$4
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd

readonly GOOD_FONT='14.DejaVu Sans'
readonly GOOD_FORMAT='Kavoli %%'         # a text that does not change with the time
readonly GOOD_TEXT='Kavoli %'
readonly FG_HEX='0000c0' FG_RGB='#C00000' # blue, green, red
readonly BG_HEX='c0ffc0' BG_RGB='#C0FFC0'

e2e_start_display 1024x768

# Bytes from a fixed seed, so that a failure can be repeated: 8 KiB, a line feed now and then, a
# quarter of the bytes printable.
random_bytes() {
    local i hex escapes=
    RANDOM=$1
    for ((i = 0; i < 8192; ++i)); do
        if ((RANDOM % 40 == 0)); then
            escapes+='\n'
            continue
        elif ((RANDOM % 4 == 0)); then
            printf -v hex %02x $((32 + RANDOM % 95))
        else
            printf -v hex %02x $((RANDOM % 256))
        fi
        escapes+="\\x$hex"
    done
    printf '%b' "$escapes"
}

# Runs one case: prepares APP/Kavoli.ini with the given writer, starts the clock, checks the
# window is there at the expected PM place (EXPECT_X, EXPECT_Y), shoots a screenshot, ends the
# clock with Alt+F4 and leaves the profile listing in $after. Sets x y w h.
run_case() {
    local name=$1 write=$2 expect_x=$3 expect_y=$4
    e2e_log "=== case $name"
    APP="$E2E_TMP/app-$name"
    e2e_copy_program "$KAVOLI" "$APP"
    "$write" "$APP/Kavoli.ini"
    [[ -f $APP/Kavoli.ini ]] && cp "$APP/Kavoli.ini" "$E2E_TMP/$name.before.ini"
    e2e_start_clock "$APP"
    if ! window=$(e2e_wait_window "$E2E_CLOCK_PID"); then
        e2e_check "$name: window appears" false
        e2e_end_process "$E2E_CLOCK_PID"
        after=
        return 1
    fi
    sleep 1.5 # a few ticks: the clock keeps running on what it read
    e2e_check "$name: clock still running" e2e_alive "$E2E_CLOCK_PID"
    read -r x y w h <<<"$(e2e_window_geometry "$window")"
    e2e_check "$name: window has a size (${w}x$h)" test "$w" -gt 0 -a "$h" -gt 0
    e2e_expect_eq "$name: place (PM x y)" "$expect_x $expect_y" "$(e2e_pm_place "$x" "$y" "$w" "$h")"
    shot="$SCREENSHOTS/settings-$name.png"
    e2e_screenshot "$shot" >/dev/null || shot=
    e2e_close_clock "$E2E_CLOCK_PID" "$window"
    e2e_expect_eq "$name: exit code after Alt+F4" 0 "$?"
    after=$(e2e_profile_dump "$APP/Kavoli.ini")
    e2e_check "$name: Kavoli.ini there and readable afterwards" test -n "$after"
    e2e_log "$name: Kavoli.ini after the run:"$'\n'"$after"
}

expect_key() { # expect_key CASE WHAT LINE: LINE is in the listing $after
    e2e_check "$1: $2" grep -qxF "$3" <<<"$after"
}

expect_colours() { # the good colours are on the screen inside the clock
    local name=$1 colours
    [[ -n $shot ]] || return 0
    colours=$(e2e_colours "$shot" "$x" "$y" "$w" "$h")
    e2e_check "$name: background $BG_RGB drawn" grep -qx "$BG_RGB" <<<"$colours"
    e2e_check "$name: text $FG_RGB drawn" grep -qx "$FG_RGB" <<<"$colours"
}

expect_good_size() { # the clock is as large as the good format's text in the good font
    local extent
    extent=$("$TEXT_EXTENT" "${GOOD_FONT#*.}" "${GOOD_FONT%%.*}" "$GOOD_TEXT")
    e2e_expect_eq "$1: size of '$GOOD_TEXT' in $GOOD_FONT, no border, no spacing" "$extent" "$w $h"
}

# --- No file: defaults everywhere, and the first layout writes the font.
write_nothing() { rm -f "$1"; }
run_case missing write_nothing 0 0
expect_key missing "FontNameSize default written" 'Einstellung/FontNameSize 8 "10.Helv"'
expect_key missing "every line readable" 'unreadable-lines 0'
e2e_check "missing: no Platz stored without a move" test -z "$(e2e_platz <<<"$after")"

# --- Random bytes under the clock's section header: nothing readable, so the defaults; the clock
# writes a profile it can read.
write_random() { { printf '[Einstellung]\n'; random_bytes 4711; } >"$1"; }
run_case random write_random 0 0
expect_key random "FontNameSize default written" 'Einstellung/FontNameSize 8 "10.Helv"'

# --- Cut lines: the good lines count, the cut ones are missing keys; the last line has no end.
write_cut() {
    cat >"$1" <<EOF
[Einstellung]
AbstandText=#hex 0400
FGColor=#hex $FG_HEX
BGColor=#hex $BG_HEX
FontNameSize="$GOOD_FONT"
InitStr="$GOOD_FORMAT"
Platz=#hex 64000000 32000000
Position=#hex 030000
Rahmenstil=#hex 0001000
Verschiebbar=#hex 01
[Feierta
24.12="Heilig
EOF
    printf 'Ausrichtung=#hex 9001' >>"$1" # no line end
}
run_case cut write_cut 100 50
expect_colours cut
expect_good_size cut
expect_key cut "Platz kept" 'Einstellung/Platz 8 #hex 64000000 32000000'
expect_key cut "FGColor kept" "Einstellung/FGColor 3 #hex $FG_HEX"
expect_key cut "BGColor kept" "Einstellung/BGColor 3 #hex $BG_HEX"
expect_key cut "FontNameSize kept" "Einstellung/FontNameSize $((${#GOOD_FONT} + 1)) \"$GOOD_FONT\""
expect_key cut "InitStr kept" "Einstellung/InitStr $((${#GOOD_FORMAT} + 1)) \"$GOOD_FORMAT\""

# --- Values of the wrong size: each a missing key for its reader. "Platz" of 4 bytes puts the
# clock at 0, 0; "Verschiebbar" of 8 bytes leaves it movable, so a drag still works and then
# stores a proper "Platz".
write_sizes() {
    cat >"$1" <<EOF
[Einstellung]
AbstandText=#hex 14000000
Ausrichtung=#hex 00030000 00000000
BGColor=#hex $BG_HEX
FGColor=#hex $FG_HEX
FontNameSize="$GOOD_FONT"
InitStr="$GOOD_FORMAT"
Platz=#hex 64000000
Position=#hex 03000000 00000000
Rahmenstil=#hex 0001
Sommerzeit=#hex 00000000 00
Verschiebbar=#hex 01000000 01000000
EOF
}
e2e_log "=== case sizes"
APP="$E2E_TMP/app-sizes"
e2e_copy_program "$KAVOLI" "$APP"
write_sizes "$APP/Kavoli.ini"
e2e_start_clock "$APP"
if window=$(e2e_wait_window "$E2E_CLOCK_PID"); then
    sleep 0.5
    read -r x y w h <<<"$(e2e_window_geometry "$window")"
    e2e_expect_eq "sizes: place of a 4-byte Platz is the default" "0 0" \
        "$(e2e_pm_place "$x" "$y" "$w" "$h")"
    expect_good_size sizes
    shot="$SCREENSHOTS/settings-sizes.png"
    e2e_screenshot "$shot" >/dev/null || shot=
    expect_colours sizes
    e2e_drag $((x + 5)) $((y + h / 2)) $((x + 305)) $((y + h / 2 - 200))
    e2e_wait_until 5 test "$(e2e_profile_dump "$APP/Kavoli.ini" | e2e_platz)" = "300 200"
    e2e_expect_eq "sizes: an 8-byte Verschiebbar leaves the clock movable; Platz stored" \
        "300 200" "$(e2e_profile_dump "$APP/Kavoli.ini" | e2e_platz)"
    e2e_close_clock "$E2E_CLOCK_PID" "$window"
    e2e_expect_eq "sizes: exit code after Alt+F4" 0 "$?"
    after=$(e2e_profile_dump "$APP/Kavoli.ini")
    e2e_log "sizes: Kavoli.ini after the run:"$'\n'"$after"
    expect_key sizes "FGColor kept" "Einstellung/FGColor 3 #hex $FG_HEX"
    expect_key sizes "BGColor kept" "Einstellung/BGColor 3 #hex $BG_HEX"
    expect_key sizes "FontNameSize kept" \
        "Einstellung/FontNameSize $((${#GOOD_FONT} + 1)) \"$GOOD_FONT\""
    expect_key sizes "InitStr kept" "Einstellung/InitStr $((${#GOOD_FORMAT} + 1)) \"$GOOD_FORMAT\""
    expect_key sizes "the bad Position left as it was" 'Einstellung/Position 8 #hex 03000000 00000000'
    expect_key sizes "the bad Sommerzeit left as it was" 'Einstellung/Sommerzeit 5 #hex 00000000 00'
    expect_key sizes "every line readable" 'unreadable-lines 0'
else
    e2e_check "sizes: window appears" false
fi

e2e_finish
