#!/bin/bash
# The clock's place from a fresh start, moved by hand: Shift+F10 opens the menu at the clock's
# lower-left corner; Alt+F7 puts the pointer on the clock, and the arrow keys and Enter move it
# from where it is (Esc puts it back) and store the place in "Platz"; a move made by the window
# manager (openbox: Alt+drag, and its keyboard move on Super+F7) is stored as well, and the clock
# comes back at that place after a restart. Only real X input (xdotool); effects are read from
# the X server and Kavoli.ini.
#
#   window-moves.sh KAVOLI PROFILE_CHECK SCREENSHOT_DIR
source "$(dirname "$0")/e2e-common.sh"
e2e_init window-moves
(($# == 3)) || e2e_abort "usage: $0 KAVOLI PROFILE_CHECK SCREENSHOT_DIR"
KAVOLI=$1 E2E_PROFILE_CHECK=$2 SCREENSHOTS=$3
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd

readonly KEY_STEP=8 # pixels per arrow key of the clock's keyboard move

e2e_start_display 1280x1024
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
# A fresh start: no Kavoli.ini, so the clock sits at its default place (0, 0), the lower-left
# corner of the screen, where a stale idea of the place (0, 0 in X) is furthest from the truth.

pm_platz() { e2e_profile_dump "$APP/Kavoli.ini" | e2e_platz; }
clock_place() { # the clock's PM place from the X server
    local x y w h
    read -r x y w h <<<"$(e2e_window_geometry "$window")"
    e2e_pm_place "$x" "$y" "$w" "$h"
}
platz_is() { [[ $(pm_platz) == "$1" ]]; }
place_is() { [[ $(clock_place) == "$1" ]]; }
menu_window() { # the clock's popup menu, when one is shown
    local w
    for w in $(e2e_named_windows "$E2E_CLOCK_PID" ''); do
        [[ $w == "$window" ]] && continue
        xwininfo -id "$w" 2>/dev/null | grep -q 'Override Redirect State: yes' && { echo "$w"; return 0; }
    done
    return 1
}
no_menu() { ! menu_window >/dev/null; }
pointer_on_clock() {
    local px py x y w h
    read -r px py <<<"$(e2e_pointer)"
    read -r x y w h <<<"$(e2e_window_geometry "$window")"
    ((px >= x && px < x + w && py >= y && py < y + h))
}
clock_focused() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$window" ]]; }
# The keys go to the clock: openbox gives a new window the focus by itself; only when the clock
# does not have it is it activated (as a click on its task-bar entry would).
focus_clock() {
    e2e_wait_until 3 clock_focused || timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1
}

menu_place_checks() { # WHEN: Shift+F10 opens the menu at the clock's lower-left corner
    local mx my mw mh
    read -r cx cy cw ch <<<"$(e2e_window_geometry "$window")"
    focus_clock
    xdotool key --clearmodifiers shift+F10
    e2e_wait_until 10 menu_window >/dev/null || e2e_abort "$1: no menu after Shift+F10"
    sleep 0.3
    read -r mx my mw mh <<<"$(e2e_window_geometry "$(menu_window)")"
    e2e_log "$1: clock at X ($cx, $cy) ${cw}x$ch, menu at X ($mx, $my) ${mw}x$mh"
    e2e_expect_eq "$1: Shift+F10, the menu's left edge at the clock's" "$cx" "$mx"
    # Near the screen's bottom edge the menu opens upwards from the clock's lower edge.
    e2e_check "$1: Shift+F10, the menu reaches the clock's lower edge" \
        test "$my" -le $((cy + ch)) -a $((my + mh)) -ge $((cy + ch - 1))
    xdotool key Escape
    e2e_wait_until 10 no_menu || e2e_log "$1: the menu did not close on Esc"
}

# Several fresh starts: a wrong idea of the place after the first show came and went with the
# timing of the window system's events.
for round in 1 2 3; do
    rm -f "$APP/Kavoli.ini"
    e2e_start_clock "$APP"
    window=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no visible window \"Kavoli V2.00\""
    e2e_wait_until 10 place_is "0 0" || e2e_abort "the clock is not at (0, 0): $(clock_place)"
    menu_place_checks "fresh start $round"
    ((round == 1)) && e2e_screenshot "$SCREENSHOTS/window-moves-menu.png" >/dev/null
    # Alt+F7: the pointer goes onto the clock; Right, Right, Up and Enter move it by (16, 8) from
    # where it is, and the place is stored at once.
    focus_clock
    xdotool key --clearmodifiers alt+F7
    e2e_wait_until 10 pointer_on_clock
    e2e_check "fresh start $round: Alt+F7 puts the pointer on the clock (pointer $(e2e_pointer))" \
        pointer_on_clock
    xdotool key Right sleep 0.1 key Right sleep 0.1 key Up sleep 0.1 key Return
    expected="$((2 * KEY_STEP)) $KEY_STEP"
    e2e_wait_until 10 platz_is "$expected"
    e2e_expect_eq "fresh start $round: Alt+F7, Right, Right, Up, Enter: Platz" "$expected" "$(pm_platz)"
    e2e_wait_until 10 place_is "$expected"
    e2e_expect_eq "fresh start $round: Alt+F7, Right, Right, Up, Enter: the clock's place" \
        "$expected" "$(clock_place)"
    ((round == 3)) && break
    e2e_close_clock "$E2E_CLOCK_PID" "$window"
done

# Alt+F7, Left and Esc: the clock goes back and nothing new is stored.
focus_clock
xdotool key --clearmodifiers alt+F7
e2e_wait_until 10 pointer_on_clock
xdotool key Left sleep 0.1 key Left sleep 0.3 key Escape
e2e_wait_until 10 place_is "$expected"
e2e_expect_eq "Alt+F7, Left, Left, Esc: the clock back in its place" "$expected" "$(clock_place)"
e2e_expect_eq "Alt+F7, Left, Left, Esc: Platz kept" "$expected" "$(pm_platz)"

menu_place_checks "after the keyboard move"

# The window manager's move: Alt+drag with openbox, by (300, -400) in X.
read -r cx cy cw ch <<<"$(e2e_window_geometry "$window")"
e2e_pointer_to $((cx + 20)) $((cy + ch / 2))
xdotool keydown alt sleep 0.1 mousedown 1 sleep 0.2
for step in 1 2 3 4 5; do
    xdotool mousemove $((cx + 20 + 60 * step)) $((cy + ch / 2 - 80 * step)) sleep 0.05
done
xdotool sleep 0.2 mouseup 1 sleep 0.1 keyup alt
expected="$((2 * KEY_STEP + 300)) $((KEY_STEP + 400))"
e2e_wait_until 10 place_is "$expected"
e2e_expect_eq "openbox Alt+drag: the clock's place" "$expected" "$(clock_place)"
e2e_wait_until 10 platz_is "$expected"
e2e_expect_eq "openbox Alt+drag: Platz" "$expected" "$(pm_platz)"
e2e_screenshot "$SCREENSHOTS/window-moves-alt-drag.png" >/dev/null

# The window manager's keyboard move (openbox, Super+F7): three times Left, then Return.
before=$(clock_place)
focus_clock
xdotool key --clearmodifiers super+F7 sleep 0.3 key Left sleep 0.1 key Left sleep 0.1 key Left \
    sleep 0.3 key Return
moved_place() { [[ $(clock_place) != "$before" ]]; }
e2e_wait_until 10 moved_place
read -r kx ky <<<"$(clock_place)"
read -r bx by <<<"$before"
e2e_check "openbox keyboard move: the clock moved left ($before -> $kx $ky)" test "$kx" -lt "$bx" -a "$ky" -eq "$by"
e2e_wait_until 10 platz_is "$kx $ky"
e2e_expect_eq "openbox keyboard move: Platz" "$kx $ky" "$(pm_platz)"

# A new start (the reload reads the same "Platz") puts the clock where the window manager left it.
e2e_close_clock "$E2E_CLOCK_PID" "$window"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
e2e_start_clock "$APP"
window=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock after the restart"
e2e_wait_until 10 place_is "$kx $ky"
e2e_expect_eq "after a restart: the clock at the stored place" "$kx $ky" "$(clock_place)"
e2e_close_clock "$E2E_CLOCK_PID" "$window"

e2e_finish
