#!/bin/bash
# The clock as a screen reader sees it, on its own accessibility bus (AT-SPI): the clock's text
# window is a label named by the time it shows, and that name follows the time. A right click on
# the clock and "~Einstellungen" open the settings notebook; its six page tabs are page tabs and
# its buttons push buttons. Page by page (Ctrl+PgDn turns them), every control of the page on
# top is found by its German name and role (radio buttons as radio buttons, spin buttons and
# entry fields named by their labels, '~' left out), with the checked states the settings give,
# and nothing else; nowhere is there an unnamed filler or control. On "Schrift & Farbe" the
# button "~Farbpalette" (clicked where the tree says it is) opens the colour palette; once
# "~Beenden" has closed the notebook (which holds all input while it is open), a double click on
# a swatch opens Qt's colour dialog in German ("Farbauswahl" with "Abbrechen"). Both notebook
# looks. In the moon phases ("~Mondphasen") each picture is an image named by its phase; the
# program information ("~Programminfo") is an image named by its text.
#
#   accessibility.sh KAVOLI ATSPI_TREE SCREENSHOT_DIR
# shellcheck source=tests/e2e/e2e-common.sh disable=SC2317 # (checks called through e2e_wait_until)
(($# == 3)) || { echo "usage: $0 KAVOLI ATSPI_TREE SCREENSHOT_DIR" >&2; exit 2; }
# The whole test runs on a session bus of its own, ended with it.
if [[ -z ${E2E_OWN_SESSION_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null 2>&1 || { echo "SKIPPED: no dbus-run-session"; exit 77; }
    E2E_OWN_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@" 2> >(grep -v 'fd limit' >&2)
fi
source "$(dirname "$0")/e2e-common.sh"
e2e_init accessibility
KAVOLI=$1 ATSPI_TREE=$2 SCREENSHOTS=$3
readonly BUS_LAUNCHER=/usr/libexec/at-spi-bus-launcher PYTHON=/usr/bin/python3
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xwd dbus-send dbus-update-activation-environment
[[ -x $BUS_LAUNCHER ]] || e2e_skip "at-spi2-core is not installed"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || e2e_skip "python3-pyatspi is not installed"

readonly NOTEBOOK_TITLE='Kavoli - Einstellungen' PALETTE_TITLE='Farbpalette'
readonly COLOUR_DIALOG_TITLE='Farbauswahl' MOON_TITLE='Die nächsten Mondphasen'
readonly INFO_TITLE='Programm Informationen'
readonly TIMEOUT_TREE=${E2E_TIMEOUT_TREE:-30} # seconds for the tree to show a change
# Swatch 4 of the colour palette: 8 columns of 28-pixel swatches 4 apart, margin 8.
readonly SWATCH_X=$((8 + 4 * 32 + 14)) SWATCH_Y=$((8 + 14))

tree() { "$PYTHON" "$ATSPI_TREE" "$1" "$E2E_CLOCK_PID" "${@:2}"; }
le32_hex() {
    local v=$(($1 & 0xffffffff))
    printf '%02x%02x%02x%02x' $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $((v >> 24))
}
a11y_bus_ready() {
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
        >/dev/null 2>&1
}
# CONTROL_ROLE PATTERN: a left click at the centre of the object the tree names.
click_object() {
    local x y
    read -r x y <<<"$(tree centre "$1" "$2")"
    [[ -n $x ]] || return 1
    e2e_pointer_to "$x" "$y"
    xdotool sleep 0.1 click 1
}

# The controls of each page: role;name;states (names are regular expressions).
page_controls() {
    case $1 in
    'Datum & Zeit')
        printf '%s\n' 'panel;Uhrzeit' 'spin button;Std\.' 'spin button;Min\.' 'spin button;Sek\.' \
            'panel;Datum' 'spin button;Tag' 'spin button;Mon\.' 'spin button;Jahr' 'label;Std\.' ;;
    Zeitzone)
        printf '%s\n' 'combo box;Name der Zeitzone' 'check box;automatische Zeitumstellung' \
            'panel;Sommerzeitbeginn' 'panel;Sommerzeitende'
        for _ in 1 2; do
            printf '%s\n' 'spin button;Woche' 'spin button;(Wochen)?[tT]ag' 'spin button;Monat' \
                'spin button;Std\.' 'spin button;Min\.'
        done
        printf '%s\n' 'spin button;Zeitverstellung Stunden' 'spin button;Zeitverstellung Minuten' ;;
    Anzeige)
        printf '%s\n' 'text;Anzeigeformat' 'label;%A' 'label; - Wochentag' 'label;%F' \
            'label; - Feiertag' 'label;%S' ;;
    Feiertage)
        printf '%s\n' 'panel;Datum' 'spin button;Tag' 'spin button;Mon\.' 'panel;Feiertag' \
            'combo box;Feiertag' ;;
    'Schrift & Farbe')
        printf '%s\n' 'push button;Farbpalette' 'push button;Schriftartpalette' 'panel;Rahmenstil' \
            'radio button;ohne;checked' 'radio button;schmal' 'radio button;Dialograhmen' \
            'panel;Abstand' 'spin button;hor\.' 'spin button;vert\.' ;;
    Position)
        printf '%s\n' 'check box;nicht Verschiebbar' 'panel;Position auf der Oberfläche' \
            'radio button;immer im Vordergrund' 'radio button;immer im Hintergrund' \
            'radio button;keines;checked' 'panel;Ausrichtung' 'radio button;linksbündig;checked' \
            'radio button;rechtsbündig' 'label;05\. Juli 2000 17:14' ;;
    esac
}
readonly PAGES=('Datum & Zeit' Zeitzone Anzeige Feiertage 'Schrift & Farbe' Position)

e2e_start_display 1280x1024
# The accessibility bus: started by the session bus on the first question for it, ended with it,
# in this test's display and directories (never beside another test's or the user's).
dbus-update-activation-environment DISPLAY HOME XDG_RUNTIME_DIR XDG_CACHE_HOME XDG_CONFIG_HOME \
    XDG_DATA_HOME || e2e_abort "cannot hand the test's environment to the session bus"
e2e_wait_until 15 a11y_bus_ready || e2e_abort "the accessibility bus did not start"
a11y_bus_here() { xprop -root AT_SPI_BUS 2>/dev/null | grep -qF "$E2E_TMP/"; }
e2e_check "the accessibility bus lives in the test's directory" e2e_wait_until 10 a11y_bus_here
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

notebook_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$") ]]; }
palette_open() { [[ -n $(e2e_named_windows "$E2E_CLOCK_PID" "^$PALETTE_TITLE\$") ]]; }

walk_look() {
    local look=$1 app="$E2E_TMP/app-$1" clock notebook old name page i
    e2e_copy_program "$KAVOLI" "$app"
    cat >"$app/Kavoli.ini" <<INI
[Einstellung]
FontNameSize="12.DejaVu Sans"
InitStr="Uhr %H:%M:%S"
Platz=#hex $(le32_hex 40) $(le32_hex 960)
INI
    if [[ $look == spiral ]]; then
        KAVOLI_OS_VERSION=20.30 e2e_start_clock "$app"
    else
        e2e_start_clock "$app"
    fi
    clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window ($look)"

    # The clock: a label named by its text, following the time.
    old=$(tree wait-label 'Uhr [0-9]{2}:[0-9]{2}:[0-9]{2}' "$TIMEOUT_TREE")
    e2e_check "$look: the clock's text window is a label named by its text ('$old')" test -n "$old"
    name=$(tree wait-other-label 'Uhr [0-9]{2}:[0-9]{2}:[0-9]{2}' "$old" "$TIMEOUT_TREE")
    e2e_check "$look: its name follows the time ('$name')" test -n "$name"
    e2e_check "$look: the clock's frame is named" tree find frame 'Kavoli V2\.00' 5

    if [[ $look == tabbed ]]; then
        check_moon_dialog "$clock"
        check_program_info "$clock"
    fi

    e2e_choose_menu_item "$clock" e
    notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) ||
        e2e_abort "no window \"$NOTEBOOK_TITLE\" after \"~Einstellungen\" ($look)"
    e2e_check "$look: the notebook is a dialog" tree find dialog "$NOTEBOOK_TITLE" "$TIMEOUT_TREE"
    for page in "${PAGES[@]}"; do
        e2e_check "$look: page tab '$page'" tree find 'page tab' "$page" 5
    done
    for name in Setzen Beenden Hilfe; do
        e2e_check "$look: push button '$name'" tree find 'push button' "$name" 5
    done

    for ((i = 0; i < ${#PAGES[@]}; ++i)); do
        page=${PAGES[i]}
        if ((i > 0)); then
            timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
            xdotool key --clearmodifiers ctrl+Next
        fi
        e2e_check "$look: every control of '$page' by name and role" \
            tree check-page "$page" "$TIMEOUT_TREE" < <(page_controls "$page")
        if [[ $page == 'Schrift & Farbe' ]]; then
            e2e_check "$look: click on \"~Farbpalette\"" click_object 'push button' Farbpalette
            e2e_check "$look: the colour palette opens" e2e_wait_until 10 palette_open
        fi
    done
    e2e_check "$look: no unnamed filler or control anywhere" tree check-names
    [[ $look == tabbed ]] && tree dump >"$E2E_TMP/tree-$look.txt"
    e2e_check "$look: click on \"~Beenden\"" click_object 'push button' Beenden
    e2e_check "$look: the notebook closes" e2e_wait_until 10 notebook_gone
    palette_open && check_colour_dialog "$look"
    e2e_close_clock "$E2E_CLOCK_PID" "$clock" >/dev/null
}

moon_dialog_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$MOON_TITLE\$") ]]; }

# The moon phases: each row's picture is an image named by its phase.
check_moon_dialog() {
    local phases='Neumond|erstes Viertel|Vollmond|letztes Viertel'
    e2e_choose_menu_item "$1" m
    e2e_wait_window "$E2E_CLOCK_PID" "^$MOON_TITLE\$" 10 >/dev/null ||
        e2e_abort "no window \"$MOON_TITLE\" after \"~Mondphasen\""
    e2e_check "the five moon pictures are images named by their phases" \
        tree check-dialog "$MOON_TITLE" "$TIMEOUT_TREE" < <(
            for _ in 1 2 3 4 5; do printf 'image;%s\n' "$phases"; done
            printf '%s\n' 'push button;Weiter' 'push button;Beenden'
        )
    e2e_check "click on \"~Beenden\" of the moon phases" click_object 'push button' Beenden
    e2e_check "the moon phases close" e2e_wait_until 10 moon_dialog_gone
}

# The program information is one picture: an image named by what it says.
check_program_info() {
    e2e_choose_menu_item "$1" p
    tree find dialog "$INFO_TITLE" "$TIMEOUT_TREE" ||
        e2e_abort "no dialog \"$INFO_TITLE\" after \"~Programminfo\""
    e2e_check "the program information's picture is named" \
        tree find image 'Kavoli Version 2\.00, die Uhr für den Schreibtisch' "$TIMEOUT_TREE"
    e2e_check "a click on the picture closes it" click_object image 'Kavoli Version.*'
    e2e_check "the program information closes" tree absent dialog "$INFO_TITLE" "$TIMEOUT_TREE"
}

colour_dialog_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$COLOUR_DIALOG_TITLE\$") ]]; }

# Qt's own colour dialog, opened from the palette, speaks German.
check_colour_dialog() {
    local look=$1 palette dialog
    palette=$(e2e_wait_window "$E2E_CLOCK_PID" "^$PALETTE_TITLE\$" 10) || return
    xdotool mousemove --window "$palette" "$SWATCH_X" "$SWATCH_Y" sleep 0.1 click --repeat 2 --delay 80 1
    dialog=$(e2e_wait_window "$E2E_CLOCK_PID" "^$COLOUR_DIALOG_TITLE\$" 10)
    e2e_check "$look: a double click on a swatch opens \"$COLOUR_DIALOG_TITLE\"" test -n "$dialog"
    e2e_check "$look: the colour dialog's buttons are German" \
        tree find 'push button' 'Abbrechen' "$TIMEOUT_TREE"
    [[ $look == tabbed ]] && e2e_screenshot "$SCREENSHOTS/accessibility-colour-dialog.png"
    if [[ -n $dialog ]]; then
        timeout 5 xdotool windowactivate --sync "$dialog" >/dev/null 2>&1
        xdotool key --clearmodifiers Escape
        e2e_check "$look: Esc closes the colour dialog" e2e_wait_until 10 colour_dialog_gone
    fi
    timeout 5 xdotool windowactivate --sync "$palette" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
}

walk_look tabbed
walk_look spiral
e2e_finish
