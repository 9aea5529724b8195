#!/bin/bash
# The settings notebook driven by hand, only through the X server (xdotool pointer and keys): on
# every page its controls are changed, "~Setzen" applies the page, and the effect is checked
# where it lands: Kavoli.ini, config.sys on the temporary boot drive, the clock window. The clock
# runs without the right to set the system clock (no CAP_SYS_TIME, no system bus), so "~Setzen"
# on "Datum & Zeit" is refused in the German message box and the system clock stays as it is.
#
#   notebook-walk.sh LOOK WALK KAVOLI NOTEBOOK_LAYOUT PROFILE_CHECK SCREENSHOT_DIR
# LOOK: tabbed (dialog 1000, the default) or spiral (dialog 200, KAVOLI_OS_VERSION=20.30).
# WALK: mouse (every control reached by a click), keys (by the keyboard alone: Tab, Shift+Tab,
#       arrows, Space, Alt and mnemonics, Enter, Esc), or shown (on 1280x1024 with the clock high:
#       a holiday 5.3 "Testtag", "immer im Vordergrund" and a thin frame, all by clicks).
# Screenshots of each page after the walk: SCREENSHOT_DIR/notebook-walk-LOOK-WALK-PAGE.png.
# shellcheck source=tests/e2e/e2e-common.sh disable=SC2317 # (checks called through e2e_wait_until)
source "$(dirname "$0")/e2e-common.sh"
(($# == 6)) || { echo "usage: $0 LOOK WALK KAVOLI NOTEBOOK_LAYOUT PROFILE_CHECK SCREENSHOT_DIR"; exit 2; }
LOOK=$1 WALK=$2 KAVOLI=$3 LAYOUT_TOOL=$4 PROFILE_CHECK=$5 SCREENSHOTS=$6
e2e_init "notebook-walk-$LOOK-$WALK"
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd setpriv
E2E_PROFILE_CHECK=$PROFILE_CHECK
case $LOOK in
tabbed) DIALOG_ID=1000 ;;
spiral) DIALOG_ID=200; export KAVOLI_OS_VERSION=20.30 ;;
*) e2e_abort "unknown look $LOOK" ;;
esac
readonly NOTEBOOK_TITLE='Kavoli - Einstellungen'
# Pages in notebook order (dialogs 5100, 500, 3100, 300, 100, 400), named for the screenshots.
readonly PAGE_NAMES=(datum-zeit zeitzone anzeige feiertage schrift-farbe position)

# --- Where the controls lie: "page id x y w h tab" in the notebook's client area.
LAYOUT="$E2E_TMP/layout.txt"
QT_QPA_PLATFORM=offscreen "$LAYOUT_TOOL" "$DIALOG_ID" >"$LAYOUT" 2>/dev/null ||
    e2e_abort "no layout of dialog $DIALOG_ID"
geometry_of() { # PAGE ID: "x y w h" (the first control with that id on the page)
    awk -v p="$1" -v i="$2" '$1 == p && $2 == i { print $3, $4, $5, $6; exit }' "$LAYOUT"
}
tab_index() { awk -v p="$1" -v i="$2" '$1 == p && $2 == i { print $7; exit }' "$LAYOUT"; }

# --- The program in a temporary directory, with a boot drive holding a config.sys.
e2e_start_display 1280x1024
APP="$E2E_TMP/app"
e2e_copy_program "$KAVOLI" "$APP"
le32_hex() {
    local v=$(($1 & 0xffffffff))
    printf '%02x%02x%02x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $((v >> 24))
}
# The clock high on the screen, clear of the notebook.
cat >"$APP/Kavoli.ini" <<EOF
[Einstellung]
FontNameSize="12.DejaVu Sans"
Platz=#hex $(le32_hex 40) $(le32_hex 960)
EOF
BOOT="$XDG_CONFIG_HOME/kavoli/C"
mkdir -p "$BOOT"
printf 'REM Kavoli e2e\r\nSET TZ=EST5EDT\r\n' >"$BOOT/config.sys"

profile_line() { e2e_profile_dump "$APP/Kavoli.ini" | sed -n "s|^$1 ||p"; }
stored_is() { [[ $(profile_line "$1") == "$2" ]]; }
expect_stored() { # WHAT KEY VALUE: waits for the value, then checks it
    e2e_wait_until 5 stored_is "$2" "$3"
    e2e_expect_eq "$1" "$3" "$(profile_line "$2")"
}

# The clock runs without CAP_SYS_TIME (also kept from what it starts) and with no system bus to
# ask systemd-timedated on: setting the time can only be refused.
start_clock() {
    E2E_CLOCK_COUNT=$((E2E_CLOCK_COUNT + 1))
    (cd "$E2E_TMP" && exec env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$E2E_TMP/no-system-bus" \
        setpriv --bounding-set=-sys_time --inh-caps=-sys_time "$APP/kavoli") \
        >"$E2E_TMP/kavoli-$E2E_CLOCK_COUNT.log" 2>&1 &
    E2E_CLOCK_PID=$!
    e2e_track_pid "$E2E_CLOCK_PID"
    CLOCK=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
}

NOTEBOOK='' PAGE_INDEX=0
open_notebook() {
    e2e_choose_menu_item "$CLOCK" e
    NOTEBOOK=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) ||
        e2e_abort "no notebook after \"~Einstellungen\""
    timeout 5 xdotool windowactivate --sync "$NOTEBOOK" >/dev/null 2>&1
    sleep 0.5 # mapped and placed by the window manager
    PAGE_INDEX=0
}
notebook_closed() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$") ]]; }

# Pointer input in the notebook's client area.
click_at() { xdotool mousemove --window "$NOTEBOOK" "$1" "$2" sleep 0.1 click 1 sleep 0.15; }
click_control() { # PAGE ID [DX]: a click into the control (DX from its left edge, else its middle)
    local x y w h
    read -r x y w h <<<"$(geometry_of "$1" "$2")"
    [[ -n $x ]] || e2e_abort "no control $2 on page $1"
    click_at $((x + ${3:-$((w / 2))})) $((y + (h < 30 ? h : 26) / 2))
}
click_field() { click_control "$1" "$2" 12; } # the text of a field, left of a spin button's arrows
spin_up() { # PAGE ID: the spin button's upper arrow
    local x y w h
    read -r x y w h <<<"$(geometry_of "$1" "$2")"
    click_at $((x + w - 6)) $((y + h / 4))
}
retype() { xdotool key ctrl+a sleep 0.05 type --delay 30 "$1"; sleep 0.1; }
click_apply() { click_control 0 1; }
click_close() { click_control 0 2; }

# Pages are turned with Ctrl+PgDn / Ctrl+PgUp; the focus is then on the notebook's tabs.
turn_to() {
    while ((PAGE_INDEX < $1)); do xdotool key ctrl+Next sleep 0.25; PAGE_INDEX=$((PAGE_INDEX + 1)); done
    while ((PAGE_INDEX > $1)); do xdotool key ctrl+Prior sleep 0.25; PAGE_INDEX=$((PAGE_INDEX - 1)); done
    sleep 0.2
}
# Keyboard: from the notebook's tabs, Tab to the control's stop on the page on top.
tab_to() { # PAGE ID
    local n
    n=$(tab_index "$1" "$2")
    ((n > 0)) || e2e_abort "control $2 on page $1 is no tab stop"
    xdotool key --delay 60 --repeat "$n" Tab
    sleep 0.15
}
focus_tabs() { # turns away and back, which leaves the focus on the tabs
    if ((PAGE_INDEX > 0)); then xdotool key --delay 80 ctrl+Prior ctrl+Next; else xdotool key --delay 80 ctrl+Next ctrl+Prior; fi
    sleep 0.2
}

page_shot() {
    [[ -n $E2E_CONVERT ]] || return 0
    mkdir -p "$SCREENSHOTS"
    xwd -id "$NOTEBOOK" -silent | "$E2E_CONVERT" xwd:- \
        "png:$SCREENSHOTS/notebook-walk-$LOOK-$WALK-${PAGE_NAMES[$1]}.png"
}

# A message box of the program ("Kavoli") beside the notebook: waits for it and answers with a key.
BOXES_BEFORE=0
note_boxes() { BOXES_BEFORE=$(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | wc -l); }
box_open() { (($(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | wc -l) > BOXES_BEFORE)); }
box_closed() { ! box_open; }
answer_box() { # WHAT KEY [SHOT]
    e2e_wait_until 10 box_open
    e2e_check "$1: a message box" box_open
    sleep 0.3
    [[ -n ${3:-} && -n $E2E_CONVERT ]] &&
        xwd -id "$(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | tail -n 1)" -silent |
        "$E2E_CONVERT" xwd:- "png:$SCREENSHOTS/$3"
    xdotool key "$2"
    e2e_wait_until 5 box_closed
}

# Boxes that follow an answer (a failure to report) are kept as pictures and closed with Enter.
answer_further_boxes() {
    local n=0
    while box_open && ((n < 3)); do
        n=$((n + 1))
        e2e_log "a further message box after the answer (kept as notebook-walk-$LOOK-$WALK-box-$n.png)"
        [[ -n $E2E_CONVERT ]] &&
            xwd -id "$(e2e_named_windows "$E2E_CLOCK_PID" '^Kavoli$' | tail -n 1)" -silent |
            "$E2E_CONVERT" xwd:- "png:$SCREENSHOTS/notebook-walk-$LOOK-$WALK-box-$n.png"
        xdotool key Return
        sleep 0.5
    done
}

config_tz() { grep -a '^SET TZ=' "$BOOT/config.sys" | tail -n 1 | tr -d '\r'; }
clock_width() { local w; read -r _ _ w _ <<<"$(e2e_window_geometry "$CLOCK")"; echo "$w"; }

# Applying "Datum & Zeit" changes nothing: the refusal is shown and the system clock runs on.
apply_date_time() {
    local before after
    before=$(date +%s)
    note_boxes
    "$@"
    answer_box "\"~Setzen\" on \"Datum & Zeit\" without the right to set the clock" Return \
        "notebook-walk-$LOOK-$WALK-refusal.png"
    after=$(date +%s)
    # The field was set hours away from now; the system clock is still within the seconds passed.
    e2e_check "the system clock was not set" test $((after - before)) -ge 0 -a $((after - before)) -lt 60
}

# --- The walks.
walk_mouse() {
    # Datum & Zeit: the hour typed, the other fields spun with their arrows.
    click_field 5100 5102; retype 5
    for spin in 5103 5104 5109 5110 5111; do spin_up 5100 "$spin"; done
    page_shot 0
    apply_date_time click_apply

    # Anzeige: the format.
    turn_to 2
    local width_before
    width_before=$(clock_width)
    click_field 3100 3129
    xdotool key End key --repeat 80 --delay 2 BackSpace
    xdotool type --delay 30 '%H:%M'
    page_shot 2
    click_apply
    expect_stored "InitStr stored" Einstellung/InitStr '6 "%H:%M"'
    clock_narrow() { (($(clock_width) < width_before)); }
    e2e_wait_until 5 clock_narrow
    e2e_check "the clock shows the shorter text (width $width_before -> $(clock_width))" clock_narrow

    # Feiertage: a holiday 5.3 "Testtag", then picked from the list and moved to 5.4.
    turn_to 3
    add_holiday_by_clicks
    local lx ly
    read -r lx ly _ <<<"$(geometry_of 300 301)"
    click_at $((lx + 40)) $((ly + 24 + 12))
    click_field 300 303; retype 4
    click_apply
    expect_stored "the holiday moved to 5.4" Feiertage/5.4 '8 "Testtag"'
    e2e_expect_eq "... and gone from 5.3" '' "$(profile_line Feiertage/5.3)"
    page_shot 3

    # Schrift & Farbe: both palettes, the dialog frame and then the thin one, the spacing.
    turn_to 4
    click_control 100 101
    e2e_wait_until 10 test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Farbpalette$')"
    e2e_check "\"~Farbpalette\" opens the colour palette" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Farbpalette$')"
    click_control 100 102
    e2e_wait_until 10 test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Fontpalette$')"
    e2e_check "\"~Schriftartpalette\" opens the font palette" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Fontpalette$')"
    timeout 5 xdotool windowactivate --sync "$NOTEBOOK" >/dev/null 2>&1
    click_control 100 108 10
    click_apply
    expect_stored "Rahmenstil stored for \"Dialograhmen\"" Einstellung/Rahmenstil '4 #hex 80000000'
    click_control 100 106 10
    click_apply
    expect_stored "Rahmenstil stored for \"ohne\"" Einstellung/Rahmenstil '4 #hex 00000000'
    click_control 100 107 10
    click_field 100 110; retype 6
    click_field 100 112; retype 3
    page_shot 4
    click_apply
    expect_stored "Rahmenstil stored for \"schmal\"" Einstellung/Rahmenstil '4 #hex 00010000'
    expect_stored "AbstandText stored" Einstellung/AbstandText "8 #hex $(le32_hex 6) $(le32_hex 3)"

    # Position: always behind with left anchoring; then not movable, always in front, right
    # anchoring.
    turn_to 5
    click_control 400 402 10
    click_control 400 408
    click_apply
    expect_stored "Position 4 for \"immer im Hintergrund\"" Einstellung/Position '4 #hex 04000000'
    expect_stored "Ausrichtung 0 for the left edge" Einstellung/Ausrichtung '4 #hex 00000000'
    click_control 400 403 10
    click_apply
    expect_stored "Position 0 for \"keines\"" Einstellung/Position '4 #hex 00000000'
    click_control 400 405 10
    click_control 400 401 10
    click_control 400 409
    page_shot 5
    click_apply
    expect_stored "Position 3 for \"immer im Vordergrund\"" Einstellung/Position '4 #hex 03000000'
    expect_stored "Verschiebbar 1" Einstellung/Verschiebbar '4 #hex 01000000'
    e2e_check "Ausrichtung: the right edge" test "$(profile_line Einstellung/Ausrichtung)" != '4 #hex 00000000'
    e2e_wait_until 5 clock_on_top
    e2e_check "the clock keeps itself in front" clock_on_top

    # Zeitzone: zone text, automatic switching, the rule's spin buttons, the shift.
    turn_to 1
    click_field 500 501; retype CET-1CES
    click_control 500 503 10
    for spin in 506 507 508 516 509 518 519 520 528 521; do spin_up 500 "$spin"; done
    click_field 500 502; retype 1
    page_shot 1
    note_boxes
    click_apply
    answer_box "config.sys question" Return
    answer_further_boxes
    e2e_wait_until 5 test -n "$(config_tz | grep -F 'CET-1CES,')"
    e2e_check "config.sys holds the new rule ($(config_tz))" grep -qE '^SET TZ=CET-1CES,.*,3600$' <<<"$(config_tz)"
    e2e_check "a backup of config.sys" test -f "$BOOT/config.000"
}

add_holiday_by_clicks() {
    click_field 300 302; retype 5
    click_field 300 303; retype 3
    click_control 300 301 40; retype Testtag
    click_apply
    expect_stored "holiday 5.3 \"Testtag\" stored" Feiertage/5.3 '8 "Testtag"'
}

clock_on_top() {
    xprop -id "$CLOCK" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE
}

walk_keys() {
    # Datum & Zeit: Tab to the hour field, type, Alt+S applies.
    focus_tabs
    tab_to 5100 5102; retype 5
    local i
    for ((i = 0; i < 5; ++i)); do xdotool key --delay 40 Tab Up; done
    page_shot 0
    apply_date_time xdotool key alt+s

    # Anzeige.
    focus_tabs; turn_to 2
    tab_to 3100 3129
    xdotool key End key --repeat 80 --delay 2 BackSpace
    xdotool type --delay 30 '%H:%M'
    page_shot 2
    # Shift+Tab back over the tabs, "~Hilfe" and "~Beenden" to "~Setzen"; Enter presses it.
    xdotool key --delay 80 shift+Tab shift+Tab shift+Tab shift+Tab Return
    expect_stored "InitStr stored" Einstellung/InitStr '6 "%H:%M"'

    # Feiertage: day, month, name.
    focus_tabs; turn_to 3
    tab_to 300 302; retype 5
    xdotool key Tab; retype 3
    xdotool key Tab; retype Testtag
    page_shot 3
    xdotool key --delay 80 Tab space # "~Setzen" follows the page's last stop; Space presses it
    expect_stored "holiday 5.3 \"Testtag\" stored" Feiertage/5.3 '8 "Testtag"'

    # Schrift & Farbe: the radio group is one stop; Down moves to "schmal". Alt+S is this page's
    # "~Schriftartpalette": Shift+Tab from the tabs reaches the notebook's buttons instead.
    focus_tabs; turn_to 4
    tab_to 100 106
    xdotool key Down
    xdotool key Tab; retype 6
    xdotool key Tab; retype 3
    page_shot 4
    xdotool key Tab Return # "~Setzen" follows the page's last stop
    expect_stored "Rahmenstil stored for \"schmal\"" Einstellung/Rahmenstil '4 #hex 00010000'
    expect_stored "AbstandText stored" Einstellung/AbstandText "8 #hex $(le32_hex 6) $(le32_hex 3)"

    # Position: Space on the check box, Up twice in the stacking group, Right in the anchoring.
    focus_tabs; turn_to 5
    tab_to 400 405
    xdotool key --delay 80 space Tab Up Up Tab Right
    page_shot 5
    xdotool key alt+s
    expect_stored "Position 3 for \"immer im Vordergrund\"" Einstellung/Position '4 #hex 03000000'
    expect_stored "Verschiebbar 1" Einstellung/Verschiebbar '4 #hex 01000000'
    e2e_check "Ausrichtung: the right edge" test "$(profile_line Einstellung/Ausrichtung)" != '4 #hex 00000000'
    e2e_wait_until 5 clock_on_top
    e2e_check "the clock keeps itself in front" clock_on_top

    # Zeitzone: zone text, Space on the check box, arrows in the spin buttons, the shift.
    focus_tabs; turn_to 1
    tab_to 500 501; retype CET-1CES
    xdotool key --delay 60 Tab space
    for ((i = 0; i < 10; ++i)); do xdotool key --delay 40 Tab Up; done
    xdotool key --delay 60 Tab; retype 1
    page_shot 1
    note_boxes
    xdotool key alt+s
    answer_box "config.sys question" Return
    answer_further_boxes
    e2e_wait_until 5 test -n "$(config_tz | grep -F 'CET-1CES,')"
    e2e_check "config.sys holds the new rule ($(config_tz))" grep -qE '^SET TZ=CET-1CES,.*,3600$' <<<"$(config_tz)"

    # Last, as they take the keyboard away: the palettes by their mnemonics on "Schrift & Farbe".
    focus_tabs; turn_to 4
    xdotool key alt+f
    e2e_wait_until 10 test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Farbpalette$')"
    e2e_check "Alt+F opens the colour palette" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Farbpalette$')"
    timeout 5 xdotool windowactivate --sync "$NOTEBOOK" >/dev/null 2>&1
    sleep 0.3
    # With the focus in the page its own "~Schriftartpalette" comes before the notebook's
    # "~Setzen".
    tab_to 100 101
    xdotool key alt+s
    e2e_wait_until 10 test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Fontpalette$')"
    e2e_check "Alt+S on this page opens the font palette" test -n "$(e2e_named_windows "$E2E_CLOCK_PID" '^Fontpalette$')"
    timeout 5 xdotool windowactivate --sync "$NOTEBOOK" >/dev/null 2>&1
}

# An edit that is not applied never outlives the notebook: change the stacking and the shift,
# leave with Esc (keys) or "~Beenden" (mouse), open again and apply: the stored values stand.
check_unapplied_edits_are_dropped() {
    local tz_before
    tz_before=$(config_tz)
    turn_to 5
    click_control 400 403 10 # "keines"
    turn_to 1
    click_field 500 504; retype 7
    if [[ $WALK == keys ]]; then xdotool key Escape; else click_close; fi
    e2e_wait_until 5 notebook_closed
    e2e_check "the notebook closed" notebook_closed
    open_notebook
    turn_to 5
    page_shot 5
    click_apply
    sleep 0.5
    expect_stored "\"keines\" left unapplied: Position still 3" Einstellung/Position '4 #hex 03000000'
    turn_to 1
    note_boxes
    click_apply
    sleep 1
    e2e_check "the shift left unapplied: applying asks nothing" box_closed
    e2e_expect_eq "config.sys unchanged" "$tz_before" "$(config_tz)"
}

start_clock
e2e_log "clock $CLOCK; look $LOOK, walk $WALK"
open_notebook
case $WALK in
mouse) walk_mouse; check_unapplied_edits_are_dropped ;;
keys) walk_keys; check_unapplied_edits_are_dropped ;;
shown)
    turn_to 3
    add_holiday_by_clicks
    turn_to 5
    click_control 400 401 10
    click_apply
    expect_stored "\"immer im Vordergrund\" clicked: Position 3" Einstellung/Position '4 #hex 03000000'
    turn_to 4
    click_control 100 107 10
    click_apply
    expect_stored "a thin frame clicked: Rahmenstil 256" Einstellung/Rahmenstil '4 #hex 00010000'
    for i in 3 4 5; do turn_to "$i"; page_shot "$i"; done
    ;;
*) e2e_abort "unknown walk $WALK" ;;
esac
click_close
e2e_wait_until 5 notebook_closed
e2e_close_clock "$E2E_CLOCK_PID" "$CLOCK"
e2e_expect_eq "exit code after Alt+F4" 0 "$?"
e2e_check "every line of Kavoli.ini readable" grep -qx 'unreadable-lines 0' <<<"$(e2e_profile_dump "$APP/Kavoli.ini")"
e2e_finish
