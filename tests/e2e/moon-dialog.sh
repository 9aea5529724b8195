#!/bin/bash
# The start-up picture and the moon-phases dialog on a real X display.
#
# Started with NOLOGO, the clock shows the program information picture centred on the screen
# while it waits its 3000 ms: the screen then holds exactly bitmap 8106, seen while the process
# is inside its sleep (so the picture was complete before the wait began); the picture is gone
# when the clock appears.
# Then a right click on the clock and the menu's mnemonic "m" ("~Mondphasen") open the window
# "Die nächsten Mondphasen" with a title bar from the window manager, its lower-left corner at
# the screen's centre; its five rows show the pictures of the next five phases from today, in
# the order that kavoli-text --moon (the same search) gives; "~Weiter" shows the pictures of the
# five after them; "~Beenden" closes the dialog and the clock still runs and ends with exit code
# 0. The date lines are not read from the screen (they are checked by kavoli_dialogs_tests); the
# pictures are compared pixel for pixel with the program's bitmaps 601 to 604.
#
#   moon-dialog.sh KAVOLI KAVOLI_TEXT PICTURE_DIR SCREENSHOT_DIR
# PICTURE_DIR holds the generated bitmap-<id>.png files (build/resources/pictures).
source "$(dirname "$0")/e2e-common.sh"
e2e_init moon-dialog
(($# == 4)) || e2e_abort "usage: $0 KAVOLI KAVOLI_TEXT PICTURE_DIR SCREENSHOT_DIR"
KAVOLI=$1 KAVOLI_TEXT=$2 PICTURES=$3 SCREENSHOTS=$4
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd md5sum
[[ -n $E2E_CONVERT ]] || e2e_skip "ImageMagick's convert is not installed"

# The layout of dialog 600 (resources/MoonPhasesDialogResource.cpp), in X coordinates of its
# client area: row r's picture at (12, 12 + 38 r); the push buttons' centres.
readonly ROW_PICTURE_X=12 ROW_PICTURE_Y=12 ROW_PITCH=38 PICTURE_SIZE=32
readonly DIALOG_WIDTH=278 DIALOG_HEIGHT=252
readonly NEXT_BUTTON_X=82 CLOSE_BUTTON_X=196 BUTTON_Y=225
readonly MOON_TITLE='Die nächsten Mondphasen'

# The pixels of a rectangle of a PNG (or of a whole PNG) as a checksum of their RGB bytes.
pixels_sum() {
    local file=$1 crop=${2:-}
    if [[ -n $crop ]]; then
        "$E2E_CONVERT" "$file" -crop "$crop" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
    else
        "$E2E_CONVERT" "$file" -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
    fi
}

declare -A PHASE_OF_SUM
for phase in 601:Neumond '602:Erstes Viertel' 603:Vollmond '604:Letztes Viertel'; do
    bitmap="$PICTURES/bitmap-${phase%%:*}.png"
    [[ -f $bitmap ]] || e2e_abort "no picture $bitmap"
    PHASE_OF_SUM[$(pixels_sum "$bitmap")]=${phase#*:}
done
[[ -f $PICTURES/bitmap-8106.png ]] || e2e_abort "no picture $PICTURES/bitmap-8106.png"
INFO_SUM=$(pixels_sum "$PICTURES/bitmap-8106.png")
readonly INFO_SUM

# Whether the process's main thread is inside a sleep now: yes, no, or unknown (when its
# system call cannot be read).
in_sleep() {
    local call
    call=$(cut -d' ' -f1 "/proc/$1/syscall" 2>/dev/null) || { echo unknown; return; }
    case $(uname -m):$call in
    x86_64:35 | x86_64:230 | aarch64:101 | aarch64:115) echo yes ;;
    *:[0-9]*) echo no ;;
    *) echo unknown ;;
    esac
}

# The phase names of the rows that the dialog's search gives, from today: rows FIRST to LAST.
expected_phases() {
    "$KAVOLI_TEXT" --moon --count "$2" | sed -n "$1,$2p" | cut -f2
}

# The phase names that the dialog's five pictures show, one a line ("?" for another picture).
shown_phases() {
    local shot=$1 row sum
    for ((row = 0; row < 5; ++row)); do
        sum=$(pixels_sum "$shot" \
            "${PICTURE_SIZE}x${PICTURE_SIZE}+$ROW_PICTURE_X+$((ROW_PICTURE_Y + row * ROW_PITCH))")
        echo "${PHASE_OF_SUM[$sum]:-?}"
    done
}

# The first visible window of process PID named NAME (a regular expression); waits up to
# TIMEOUT seconds. Both conditions must hold (xdotool's default is either).
window_shot() {
    mkdir -p "$(dirname "$2")"
    xwd -id "$1" -silent | "$E2E_CONVERT" xwd:- "png:$2"
}

e2e_start_display 1024x768
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
e2e_start_clock "$APP" NOLOGO

# --- The start-up picture: 400 x 271 at PM (312, 249), that is X (312, 768 - 249 - 271).
picture_crop="400x271+312+248"
seen_in_sleep=no seen_at_all=no
deadline=$((SECONDS + 15))
while ((SECONDS <= deadline)) && e2e_alive "$E2E_CLOCK_PID"; do
    before=$(in_sleep "$E2E_CLOCK_PID")
    xwd -root -silent | "$E2E_CONVERT" xwd:- "png:$E2E_TMP/screen.png" 2>/dev/null
    after=$(in_sleep "$E2E_CLOCK_PID")
    if [[ $(pixels_sum "$E2E_TMP/screen.png" "$picture_crop") == "$INFO_SUM" ]]; then
        seen_at_all=yes
        mkdir -p "$SCREENSHOTS" && cp "$E2E_TMP/screen.png" "$SCREENSHOTS/startup-picture.png"
        if [[ $before == yes && $after == yes ]]; then
            seen_in_sleep=yes
            break
        elif [[ $before == unknown || $after == unknown ]]; then
            seen_in_sleep=unknown
            break
        fi
    fi
    [[ -n $(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli V2\.00$') ]] && break
    sleep 0.1
done
e2e_expect_eq "start-up picture (bitmap 8106) on the screen at its centred place" yes "$seen_at_all"
if [[ $seen_in_sleep == unknown ]]; then
    e2e_log "note: the clock's system call cannot be read here, so it is not checked that" \
        "the picture stood during the wait"
else
    e2e_expect_eq "the picture stood complete while the clock was in its 3000 ms wait" yes "$seen_in_sleep"
fi

clock=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli V2\.00$' "$E2E_TIMEOUT_WINDOW") ||
    e2e_abort "no visible window \"Kavoli V2.00\""
sleep 0.5
e2e_screenshot "$E2E_TMP/after-picture.png" >/dev/null
e2e_check "the picture is gone when the clock shows" \
    test "$(pixels_sum "$E2E_TMP/after-picture.png" "$picture_crop")" != "$INFO_SUM"

# --- The moon-phases dialog from the popup menu.
e2e_choose_menu_item "$clock" m
dialog=$(e2e_wait_window "$E2E_CLOCK_PID" "^$MOON_TITLE\$" 10) ||
    e2e_abort "no window \"$MOON_TITLE\" after \"~Mondphasen\""
sleep 0.5 # placed and drawn
e2e_log "dialog window $dialog"

e2e_expect_eq "dialog title" "_NET_WM_NAME(UTF8_STRING) = \"$MOON_TITLE\"" \
    "$(xprop -id "$dialog" _NET_WM_NAME)"
extents=$(xprop -id "$dialog" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ' ')
IFS=, read -r _ _ frame_top _ <<<"$extents"
e2e_check "a title bar from the window manager (frame extents $extents)" test "${frame_top:-0}" -gt 0
read -r dx dy dw dh <<<"$(e2e_window_geometry "$dialog")"
e2e_expect_eq "dialog size" "$DIALOG_WIDTH $DIALOG_HEIGHT" "$dw $dh"
e2e_expect_eq "lower-left corner at the screen's centre (PM)" \
    "$((E2E_SCREEN_WIDTH / 2)) $((E2E_SCREEN_HEIGHT / 2))" "$(e2e_pm_place "$dx" "$dy" "$dw" "$dh")"

e2e_screenshot "$SCREENSHOTS/moon-dialog-screen.png" >/dev/null
window_shot "$dialog" "$SCREENSHOTS/moon-dialog.png"
e2e_expect_eq "five rows with the pictures of the next phases from today" \
    "$(expected_phases 1 5 | paste -sd,)" "$(shown_phases "$SCREENSHOTS/moon-dialog.png" | paste -sd,)"

# "~Weiter": the five phases after them.
first_rows=$(shown_phases "$SCREENSHOTS/moon-dialog.png" | paste -sd,)
xdotool mousemove --window "$dialog" "$NEXT_BUTTON_X" "$BUTTON_Y" sleep 0.1 click 1
next_rows() {
    window_shot "$dialog" "$E2E_TMP/moon-next.png"
    test "$(shown_phases "$E2E_TMP/moon-next.png" | paste -sd,)" = "$(expected_phases 6 10 | paste -sd,)"
}
e2e_wait_until 5 next_rows
window_shot "$dialog" "$SCREENSHOTS/moon-dialog-next.png"
e2e_expect_eq "\"~Weiter\" shows the pictures of the five phases after them" \
    "$(expected_phases 6 10 | paste -sd,)" "$(shown_phases "$SCREENSHOTS/moon-dialog-next.png" | paste -sd,)"
e2e_log "rows first: $first_rows"

# "~Beenden" closes the dialog; the clock goes on.
xdotool mousemove --window "$dialog" "$CLOSE_BUTTON_X" "$BUTTON_Y" sleep 0.1 click 1
dialog_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$MOON_TITLE\$") ]]; }
e2e_wait_until 5 dialog_gone
e2e_check "\"~Beenden\" closes the dialog" dialog_gone
e2e_check "the clock still runs" e2e_alive "$E2E_CLOCK_PID"

e2e_close_clock "$E2E_CLOCK_PID" "$clock"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
e2e_finish
