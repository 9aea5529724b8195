#!/bin/bash
# The clock among hostile files: config.sys a FIFO or a link to /dev/zero (the window comes at
# once, memory stays small), an empty Kavoli.ini.lock left by a killed clock (the first write is
# stored within five seconds), Kavoli.ini a link to a file of another user (as root: it keeps
# its owner and stays a link), and forty openings of the settings notebook and of the program
# information (memory stays flat).
#
#   hostile-files.sh KAVOLI PROFILE_CHECK
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/e2e-common.sh"
e2e_init hostile-files
(($# == 2)) || e2e_abort "usage: $0 KAVOLI PROFILE_CHECK"
KAVOLI=$1 E2E_PROFILE_CHECK=$2
e2e_require_tools Xvfb openbox xdotool xwininfo xprop

readonly NOTEBOOK_TITLE='Kavoli - Einstellungen'
readonly DRIVE_C="$XDG_CONFIG_HOME/kavoli/C"
e2e_start_display 1024x768

rss_kib() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Under AddressSanitizer freed memory is held in quarantine, so the resident size grows with any
# freeing at all: growth is measured in the plain build only.
if ldd "$KAVOLI" 2>/dev/null | grep -q libasan; then
    MEASURE_GROWTH=0
    e2e_log "AddressSanitizer build: memory growth is not measured"
else
    MEASURE_GROWTH=1
fi
# WHAT BEFORE AFTER: a check that AFTER is less than 1 MiB above BEFORE (KiB).
expect_flat() {
    e2e_log "$1: RSS after 5 openings $2 KiB, after 40 $3 KiB"
    ((MEASURE_GROWTH)) || return 0
    e2e_check "$1: 35 more openings add less than 1 MB" test $(($3 - $2)) -lt 1024
}

# Starts the clock in APP; sets CLOCK_WINDOW and TENTHS, the tenths of seconds until its window
# showed. Runs in this shell, so that E2E_CLOCK_PID is kept.
start_and_time() {
    local app=$1 started
    started=$(date +%s%N)
    e2e_start_clock "$app"
    CLOCK_WINDOW=$(e2e_wait_window "$E2E_CLOCK_PID") || return 1
    TENTHS=$((($(date +%s%N) - started) / 100000000))
}

# --- config.sys a FIFO, then a link to /dev/zero.
for kind in fifo zero; do
    APP="$E2E_TMP/app-$kind"
    e2e_copy_program "$KAVOLI" "$APP"
    mkdir -p "$DRIVE_C"
    rm -f "$DRIVE_C/config.sys"
    if [[ $kind == fifo ]]; then
        mkfifo "$DRIVE_C/config.sys"
    else
        ln -s /dev/zero "$DRIVE_C/config.sys"
    fi
    if start_and_time "$APP"; then
        tenths=$TENTHS
        e2e_log "config.sys $kind: window after $((tenths / 10)).$((tenths % 10)) s"
        e2e_check "config.sys $kind: window within 5 s" test "$tenths" -le 50
        sleep 1
        rss=$(rss_kib "$E2E_CLOCK_PID")
        e2e_log "config.sys $kind: RSS ${rss} KiB"
        e2e_check "config.sys $kind: RSS below 200 MB" test "${rss:-999999}" -lt 204800
        e2e_close_clock "$E2E_CLOCK_PID" "$CLOCK_WINDOW"
        e2e_expect_eq "config.sys $kind: exit code" 0 "$?"
    else
        e2e_check "config.sys $kind: window appears" false
        e2e_end_process "$E2E_CLOCK_PID"
    fi
done
rm -f "$DRIVE_C/config.sys"

# --- An empty lock file, as a clock killed while saving leaves it.
APP="$E2E_TMP/app-lock"
e2e_copy_program "$KAVOLI" "$APP"
printf '[Einstellung]\nInitStr="Kavoli %%%%"\n' >"$APP/Kavoli.ini"
: >"$APP/Kavoli.ini.lock"
started=$SECONDS
e2e_start_clock "$APP"
stored() { grep -q '^FontNameSize=' "$APP/Kavoli.ini"; } # the layout's first write
e2e_wait_until 5 stored
e2e_check "empty lock: first write stored within 5 s ($((SECONDS - started)) s)" stored
if window=$(e2e_wait_window "$E2E_CLOCK_PID"); then
    e2e_close_clock "$E2E_CLOCK_PID" "$window"
    e2e_expect_eq "empty lock: exit code" 0 "$?"
fi
e2e_check "empty lock: no lock file left" test ! -e "$APP/Kavoli.ini.lock"

# --- Kavoli.ini a link to a file of another user (needs root to make one).
if ((EUID == 0)); then
    APP="$E2E_TMP/app-link"
    e2e_copy_program "$KAVOLI" "$APP"
    mkdir -p "$E2E_TMP/other"
    printf '[Einstellung]\nInitStr="Kavoli %%%%"\nPlatz=#hex 64000000 64000000\n' \
        >"$E2E_TMP/other/Kavoli.ini"
    chown nobody: "$E2E_TMP/other/Kavoli.ini"
    before=$(cat "$E2E_TMP/other/Kavoli.ini")
    ln -s "$E2E_TMP/other/Kavoli.ini" "$APP/Kavoli.ini"
    e2e_start_clock "$APP"
    if window=$(e2e_wait_window "$E2E_CLOCK_PID"); then
        sleep 0.5
        read -r x y w h <<<"$(e2e_window_geometry "$window")"
        e2e_drag $((x + 5)) $((y + h / 2)) $((x + 105)) $((y + h / 2 - 50))
        sleep 1
        e2e_close_clock "$E2E_CLOCK_PID" "$window"
        e2e_expect_eq "foreign link: exit code" 0 "$?"
    else
        e2e_check "foreign link: window appears" false
    fi
    e2e_check "foreign link: Kavoli.ini is still a link" test -L "$APP/Kavoli.ini"
    e2e_expect_eq "foreign link: target still nobody's" nobody \
        "$(stat -c %U "$E2E_TMP/other/Kavoli.ini")"
    e2e_expect_eq "foreign link: target unchanged" "$before" "$(cat "$E2E_TMP/other/Kavoli.ini")"
    e2e_log "foreign link: the clock said: $(grep -v '^QStandardPaths' "$E2E_TMP/kavoli-$E2E_CLOCK_COUNT.log" | head -n 3)"
    # The writes went to the configuration directory instead.
    e2e_check "foreign link: the place went to the configuration directory" \
        test -s "$XDG_CONFIG_HOME/kavoli/Kavoli.ini"
else
    e2e_log "not root: no file of another user can be made; the link case is left out"
fi

# --- Forty openings of the settings notebook.
APP="$E2E_TMP/app-notebook"
e2e_copy_program "$KAVOLI" "$APP"
printf '[Einstellung]\nInitStr="Kavoli %%%%"\nPlatz=#hex 0a000000 b4020000\n' >"$APP/Kavoli.ini"
e2e_start_clock "$APP"
clock=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "no clock window"
sleep 0.5
notebook_gone() { [[ -z $(e2e_named_windows "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$") ]]; }
rss_after_five=
for ((opening = 1; opening <= 40; ++opening)); do
    e2e_choose_menu_item "$clock" e
    notebook=$(e2e_wait_window "$E2E_CLOCK_PID" "^$NOTEBOOK_TITLE\$" 10) ||
        e2e_abort "opening $opening: no notebook"
    read -r _ _ nw nh <<<"$(e2e_window_geometry "$notebook")"
    timeout 5 xdotool windowactivate --sync "$notebook" >/dev/null 2>&1
    # "~Beenden", the middle one of the three buttons along the bottom.
    xdotool mousemove --window "$notebook" $(((nw - 3 * 104 - 2 * 10) / 2 + 166)) $((nh - 25)) \
        sleep 0.1 click 1
    e2e_wait_until 5 notebook_gone || e2e_abort "opening $opening: the notebook stays"
    if ((opening == 5)); then
        sleep 0.5
        rss_after_five=$(rss_kib "$E2E_CLOCK_PID")
    fi
done
sleep 0.5
rss_after_forty=$(rss_kib "$E2E_CLOCK_PID")
expect_flat notebook "$rss_after_five" "$rss_after_forty"

# --- Forty openings of the program information; a key closes it.
windows_now() { e2e_named_windows "$E2E_CLOCK_PID" '' | wc -l; }
rss_after_five=
for ((opening = 1; opening <= 40; ++opening)); do
    before=$(windows_now)
    e2e_choose_menu_item "$clock" p
    info_open() { (($(windows_now) > before)); }
    e2e_wait_until 10 info_open || e2e_abort "opening $opening: no program information"
    sleep 0.2
    xdotool key space
    info_closed() { (($(windows_now) <= before)); }
    e2e_wait_until 5 info_closed || e2e_abort "opening $opening: the program information stays"
    # Away from the clock: a pointer already where the next right click goes makes
    # "mousemove --sync" wait for a motion that never comes.
    xdotool mousemove 600 400
    if ((opening == 5)); then
        sleep 0.5
        rss_after_five=$(rss_kib "$E2E_CLOCK_PID")
    fi
done
sleep 0.5
rss_after_forty=$(rss_kib "$E2E_CLOCK_PID")
expect_flat "program information" "$rss_after_five" "$rss_after_forty"

e2e_close_clock "$E2E_CLOCK_PID" "$clock"
e2e_expect_eq "notebook: exit code" 0 "$?"

e2e_finish
