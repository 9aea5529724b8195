#!/bin/bash
# The windows and dialogs outside the notebook's pages, on a 1280x1024 screen, opened and worked
# only with real X input (xdotool): the settings notebook in both looks lies wholly on the
# screen, its window-manager frame included, and leaves the clock visible, both with the clock at
# its default place and with the clock in the middle of the screen; its "~Beenden" button is
# clicked where it is drawn. The moon-phases dialog lies on the screen. The program information
# carries its title "Programm Informationen" and a key closes it. The help viewer's first
# display has the cover-page size (the whole width, the screen above its lowest fifth, frame
# included); it follows a link, goes back, shows the contents and searches. The popup menu's
# mnemonics open the help and the help for help, and "~Beenden" ends the clock.
#
#   dialog-windows.sh KAVOLI SCREENSHOT_DIR
source "$(dirname "$0")/e2e-common.sh"
e2e_init dialog-windows
(($# == 2)) || e2e_abort "usage: $0 KAVOLI SCREENSHOT_DIR"
KAVOLI=$1 SCREENSHOTS=$2
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd md5sum
[[ -n $E2E_CONVERT ]] || e2e_skip "ImageMagick's convert is not installed"

readonly NOTEBOOK_TITLE='^Kavoli - Einstellungen$'
# Push buttons of the notebook (resources/SettingsNotebookTemplate.cpp), from the client's
# lower edge: 10 pixels up, 30 high, 104 wide, 10 apart, centred.
readonly BUTTON_WIDTH=104 BUTTON_GAP=10 BUTTON_BOTTOM=10 BUTTON_HEIGHT=30

e2e_start_display 1280x1024
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"

# A stable outer geometry: the same twice in a row, 0.2 s apart.
stable_outer() {
    local first second
    first=$(e2e_outer_geometry "$1")
    sleep 0.2
    second=$(e2e_outer_geometry "$1")
    [[ -n $first && $first == "$second" ]]
}
# PNG crop checksum.
crop_sum() {
    "$E2E_CONVERT" "$1" -crop "$2" +repage -depth 8 rgb:- 2>/dev/null | md5sum | cut -d' ' -f1
}
start_clock_at() { # X Y (PM "Platz"), with the given system version
    local x=$1 y=$2
    printf '[Einstellung]\nPlatz=#hex %s %s\n' "$(le32 "$x")" "$(le32 "$y")" >"$APP/Kavoli.ini"
    e2e_start_clock "$APP"
    clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
    e2e_wait_until 10 stable_outer "$clock"
}
le32() { printf '%02x%02x%02x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) $((($1 >> 24) & 255)); }
stop_clock() {
    e2e_close_clock "$E2E_CLOCK_PID" "$clock"
    e2e_expect_eq "exit code after Alt+F4" 0 "$?"
}
gone() { ! e2e_named_windows "$E2E_CLOCK_PID" "$1" | grep -q .; }

# --- The settings notebook, both looks, the clock at its default place and in the middle.
for version in 20.45 20.30; do
    for place in "0 0" "420 480"; do
        export KAVOLI_OS_VERSION=$version
        read -r px py <<<"$place"
        start_clock_at "$px" "$py"
        read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
        case=$([[ $version == 20.30 ]] && echo spiral || echo tabbed)-clock-$px-$py
        e2e_choose_menu_item "$clock" e
        notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "$NOTEBOOK_TITLE") ||
            e2e_abort "$case: no settings notebook"
        e2e_wait_until 10 stable_outer "$notebook"
        read -r ox oy ow oh <<<"$(e2e_outer_geometry "$notebook")"
        read -r nx ny nw nh <<<"$(e2e_window_geometry "$notebook")"
        e2e_log "$case: clock X ($cx, $cy) ${cw}x$ch; notebook frame ($ox, $oy) ${ow}x$oh, inside ($nx, $ny) ${nw}x$nh"
        e2e_check "$case: a window-manager frame around the notebook" test "$oh" -gt "$nh"
        e2e_check "$case: the notebook's whole frame on the screen" e2e_on_screen "$ox" "$oy" "$ow" "$oh"
        e2e_check "$case: the clock visible beside the notebook" \
            bash -c '! ( (($1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4)) )' _ \
            "$ox" "$oy" "$ow" "$oh" "$cx" "$cy" "$cw" "$ch"
        e2e_screenshot "$SCREENSHOTS/dialog-windows-notebook-$case.png" >/dev/null
        # "~Beenden" clicked where it is drawn closes the notebook.
        left=$(((nw - 3 * BUTTON_WIDTH - 2 * BUTTON_GAP) / 2))
        bx=$((nx + left + BUTTON_WIDTH + BUTTON_GAP + BUTTON_WIDTH / 2))
        by=$((ny + nh - BUTTON_BOTTOM - BUTTON_HEIGHT / 2))
        e2e_pointer_to "$bx" "$by"
        xdotool sleep 0.1 click 1
        e2e_check "$case: a click on \"~Beenden\" at ($bx, $by) closes the notebook" \
            e2e_wait_until 10 gone "$NOTEBOOK_TITLE"
        stop_clock
    done
done
unset KAVOLI_OS_VERSION

# --- Moon phases, program information and the help viewer, the clock in the middle.
start_clock_at 420 480
read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"

e2e_choose_menu_item "$clock" m
moon=$(e2e_wait_window "$E2E_CLOCK_PID" '^Die nächsten Mondphasen$') || e2e_abort "no moon-phases dialog"
e2e_wait_until 10 stable_outer "$moon"
read -r ox oy ow oh <<<"$(e2e_outer_geometry "$moon")"
e2e_log "moon phases: frame ($ox, $oy) ${ow}x$oh"
e2e_check "the moon-phases dialog's whole frame on the screen" e2e_on_screen "$ox" "$oy" "$ow" "$oh"
e2e_screenshot "$SCREENSHOTS/dialog-windows-moon.png" >/dev/null
timeout 5 xdotool windowactivate --sync "$moon" >/dev/null 2>&1
xdotool key Escape
e2e_check "Esc closes the moon-phases dialog" e2e_wait_until 10 gone '^Die nächsten Mondphasen$'

e2e_choose_menu_item "$clock" p
info=$(e2e_wait_window "$E2E_CLOCK_PID" '^Programm Informationen$') ||
    e2e_abort "no window titled \"Programm Informationen\""
e2e_expect_eq "program information: WM_NAME" 'WM_NAME(STRING) = "Programm Informationen"' \
    "$(xprop -id "$info" WM_NAME)"
e2e_expect_eq "program information: _NET_WM_NAME" \
    '_NET_WM_NAME(UTF8_STRING) = "Programm Informationen"' "$(xprop -id "$info" _NET_WM_NAME)"
read -r ox oy ow oh <<<"$(e2e_outer_geometry "$info")"
e2e_check "the program information on the screen" e2e_on_screen "$ox" "$oy" "$ow" "$oh"
e2e_screenshot "$SCREENSHOTS/dialog-windows-program-information.png" >/dev/null
xdotool key space
e2e_check "a key closes the program information" e2e_wait_until 10 gone '^Programm Informationen$'

# The help viewer: F1 on the clock shows panel 90 in the cover page, 0..1280 x 0..820 in X
# (the lowest fifth, 204 pixels, left free), frame included, from its first display.
timeout 5 xdotool windowactivate --sync "$clock" >/dev/null 2>&1
xdotool key --clearmodifiers F1
help=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli$') || e2e_abort "no help viewer after F1"
e2e_wait_until 10 stable_outer "$help"
cover="0 0 1280 $((E2E_SCREEN_HEIGHT - E2E_SCREEN_HEIGHT / 10 * 2))"
e2e_expect_eq "help viewer, first display: the outer window is the cover page" "$cover" \
    "$(e2e_outer_geometry "$help")"
read -r hx hy hw hh <<<"$(e2e_window_geometry "$help")"
# The page text: the middle of the viewer, below its row of buttons.
page="$((hw - 40))x$((hh - 120))+$((hx + 20))+$((hy + 80))"
shot() { # NAME: a screenshot once the viewer has drawn; prints the page's checksum
    sleep 0.3
    e2e_screenshot "$SCREENSHOTS/dialog-windows-help-$1.png" >/dev/null
    crop_sum "$SCREENSHOTS/dialog-windows-help-$1.png" "$page"
}
timeout 5 xdotool windowactivate --sync "$help" >/dev/null 2>&1
panel90=$(shot panel-90)
xdotool key --clearmodifiers alt+i
contents=$(shot contents)
e2e_check "\"Inhalt\" (Alt+I) shows another page" test "$contents" != "$panel90"
xdotool key --clearmodifiers alt+z
e2e_expect_eq "\"Zurück\" (Alt+Z) goes back to panel 90" "$panel90" "$(shot back-to-90)"
# A link of panel 90: the text gets the focus with a click, Tab goes to its first link, Enter
# follows it.
e2e_pointer_to $((hx + hw / 2)) $((hy + hh - 60))
xdotool click 1 sleep 0.2 key Tab sleep 0.2 key Return
linked=$(shot link)
e2e_check "a link of panel 90 shows another page" test "$linked" != "$panel90"
xdotool key --clearmodifiers alt+z
e2e_expect_eq "\"Zurück\" after the link: panel 90 again" "$panel90" "$(shot back-after-link)"
xdotool key --clearmodifiers ctrl+f sleep 0.2 type --delay 30 'Mondphasen'
xdotool key Return
found=$(shot search)
e2e_check "a search shows its results" test "$found" != "$panel90" -a "$found" != "$contents"
xdotool key Escape
e2e_wait_until 10 gone '^Kavoli$'
# A later display keeps the cover page.
timeout 5 xdotool windowactivate --sync "$clock" >/dev/null 2>&1
xdotool key --clearmodifiers F1
help=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli$') || e2e_abort "no help viewer after the second F1"
e2e_wait_until 10 stable_outer "$help"
e2e_expect_eq "help viewer, second display: the cover page" "$cover" "$(e2e_outer_geometry "$help")"
xdotool key Escape
e2e_wait_until 10 gone '^Kavoli$'

# The popup menu's mnemonics: "~Hilfe" then "Hilfe ~Inhalt" shows panel 90, "~Hilfe" then
# "~Hilfe für Hilfefunktion" the help for help; "~Beenden" ends the clock.
e2e_choose_menu_item "$clock" h
sleep 0.3
xdotool key i
help=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli$') || e2e_abort "no help viewer after \"Hilfe ~Inhalt\""
e2e_wait_until 10 stable_outer "$help"
e2e_expect_eq "menu h, i: panel 90" "$panel90" "$(shot menu-contents)"
xdotool key Escape
e2e_wait_until 10 gone '^Kavoli$'
e2e_choose_menu_item "$clock" h
sleep 0.3
xdotool key h
help=$(e2e_wait_window "$E2E_CLOCK_PID" '^Kavoli$') || e2e_abort "no help viewer after \"~Hilfe für Hilfefunktion\""
e2e_wait_until 10 stable_outer "$help"
helpforhelp=$(shot help-for-help)
e2e_check "menu h, h: the help for help, another page than panel 90" test "$helpforhelp" != "$panel90"
xdotool key Escape
e2e_wait_until 10 gone '^Kavoli$'
e2e_choose_menu_item "$clock" b
ended() { ! e2e_alive "$E2E_CLOCK_PID"; }
e2e_check "menu b (\"~Beenden\") ends the clock" e2e_wait_until 10 ended
wait "$E2E_CLOCK_PID"
e2e_expect_eq "exit code after \"~Beenden\"" 0 "$?"

e2e_finish
