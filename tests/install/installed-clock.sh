#!/bin/bash
# The installed clock (cmake --install into a DESTDIR, the prefix made read-only) started under
# Xvfb with a temporary HOME: as an unprivileged user (setpriv) it shows its window, finds its
# help in <prefix>/share/kavoli and writes only below $XDG_CONFIG_HOME/kavoli; as root it writes
# nothing into the prefix either. The installed kavoli-text --settings reads the file the
# installed clock uses.
#
#   installed-clock.sh BUILD-DIR
# shellcheck source=tests/e2e/e2e-common.sh
source "$(dirname "$0")/../e2e/e2e-common.sh"
e2e_init installed-clock
(($# == 1)) || e2e_abort "usage: $0 BUILD-DIR"
BUILD=$1
e2e_require_tools Xvfb openbox xdotool xwininfo xprop setpriv
readonly NOBODY=65534

root="$E2E_TMP/root"
DESTDIR="$root" cmake --install "$BUILD" --prefix /usr >"$E2E_TMP/install.log" 2>&1 ||
    e2e_abort "cmake --install failed"
prefix="$root/usr"
chmod -R a-w "$root"
listing() { find "$root" -printf '%p %s %m %T@\n' | sort; }
listing >"$E2E_TMP/prefix-before"

# The unprivileged user reaches its HOME and the X server's socket; nothing else of the test.
chmod 755 "$E2E_TMP"
chown -R "$NOBODY:$NOBODY" "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/cache" "$E2E_TMP/data" \
    "$E2E_TMP/runtime"
e2e_start_display 1024x768

# Every file written below HOME and the XDG folders since the marker, relative to the test's
# folder (openbox's own log left out).
written_since() {
    find "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/data" "$E2E_TMP/cache" -newer "$1" -type f |
        sed "s|^$E2E_TMP/||" | grep -v '^cache/openbox/' | sort
}
# shellcheck disable=SC2317 # called through e2e_check
only_clock_files() { # no file outside config/kavoli/
    [[ -z $1 ]] || ! grep -qv '^config/kavoli/' <<<"$1"
}

# run_installed_clock WHO: starts the installed clock as WHO (nobody or root), waits for its
# window, asks for help with F1 and waits for the help window, then closes the clock with Alt+F4.
run_installed_clock() {
    local who=$1 runner=() window help_windows
    [[ $who == nobody ]] && runner=(setpriv --reuid="$NOBODY" --regid="$NOBODY" --clear-groups --)
    E2E_CLOCK_COUNT=$((E2E_CLOCK_COUNT + 1))
    (cd / && exec "${runner[@]}" "$prefix/bin/kavoli") >"$E2E_TMP/kavoli-$who.log" 2>&1 &
    E2E_CLOCK_PID=$!
    e2e_track_pid "$E2E_CLOCK_PID"
    window=$(e2e_wait_window "$E2E_CLOCK_PID") || e2e_abort "$who: no clock window"
    e2e_log "$who: clock window $window"
    sleep 0.5
    xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
    xdotool key F1
    # shellcheck disable=SC2317 # called through e2e_wait_until
    help_visible() { e2e_named_windows "$E2E_CLOCK_PID" '' | grep -qv "^$window\$"; }
    e2e_check "$who: F1 opens the help from $prefix/share/kavoli" e2e_wait_until 20 help_visible
    help_windows=$(e2e_named_windows "$E2E_CLOCK_PID" '' | grep -v "^$window\$" | head -n 1)
    [[ -n $help_windows ]] && e2e_log "$who: help window '$(xdotool getwindowname "$help_windows")'"
    kill -TERM "$E2E_CLOCK_PID" 2>/dev/null
    e2e_wait_until "$E2E_TIMEOUT_EXIT" bash -c "! kill -0 $E2E_CLOCK_PID 2>/dev/null" ||
        e2e_abort "$who: the clock did not end"
    wait "$E2E_CLOCK_PID" 2>/dev/null
}

# --- as an unprivileged user
touch "$E2E_TMP/marker-nobody"
sleep 1.1 # file times in whole seconds on some filesystems
run_installed_clock nobody
files=$(written_since "$E2E_TMP/marker-nobody")
e2e_log "nobody wrote: $(tr '\n' ' ' <<<"$files")"
e2e_check "nobody: Kavoli.ini in \$XDG_CONFIG_HOME/kavoli" test -s "$E2E_TMP/config/kavoli/Kavoli.ini"
e2e_check "nobody: nothing written outside \$XDG_CONFIG_HOME/kavoli" only_clock_files "$files"
e2e_check "nobody: the prefix is unchanged" cmp -s "$E2E_TMP/prefix-before" <(listing)

# --- as root, who could write into the read-only prefix
chown -R root:root "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/data" "$E2E_TMP/cache"
rm -rf "$E2E_TMP/config/kavoli"
touch "$E2E_TMP/marker-root"
sleep 1.1
run_installed_clock root
files=$(written_since "$E2E_TMP/marker-root")
e2e_log "root wrote: $(tr '\n' ' ' <<<"$files")"
e2e_check "root: Kavoli.ini in \$XDG_CONFIG_HOME/kavoli" test -s "$E2E_TMP/config/kavoli/Kavoli.ini"
e2e_check "root: nothing written outside \$XDG_CONFIG_HOME/kavoli" only_clock_files "$files"
e2e_check "root: nothing written into the prefix" cmp -s "$E2E_TMP/prefix-before" <(listing)
diff "$E2E_TMP/prefix-before" <(listing) | head -5

# --- kavoli-text --settings reads the installed clock's own file
cat >"$E2E_TMP/config/kavoli/Kavoli.ini" <<'INI'
[Einstellung]
InitStr="Installiert %F %J"
[Feiertage]
1.5=Maifeiertag
INI
e2e_expect_eq "installed kavoli-text --settings uses \$XDG_CONFIG_HOME/kavoli/Kavoli.ini" \
    "Installiert Maifeiertag 2025" "$("$prefix/bin/kavoli-text" --settings --date 2025-05-01)"
e2e_check "installed kavoli --help names that file" \
    grep -q "Einstellungen: $E2E_TMP/config/kavoli/Kavoli.ini" <("$prefix/bin/kavoli" --help)
e2e_finish
