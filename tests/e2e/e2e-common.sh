# Shared steps of the end-to-end tests: a private X server (Xvfb) with openbox as window manager,
# a temporary copy of the program, starting and stopping the clock, waiting for its window,
# geometry, screenshots, checks, and a clean-up that always ends every process the test started.
#
# Use:  source e2e-common.sh; e2e_init NAME; e2e_require_tools ...; e2e_start_display; ...;
#       e2e_finish
# Everything a test writes lives in $E2E_TMP (removed at the end unless E2E_KEEP_TEMP=1);
# HOME and the XDG directories point into it, so no test sees or changes the user's files.
# Every wait is bounded; a missing tool makes the test exit with $E2E_SKIP (ctest's
# SKIP_RETURN_CODE).

E2E_SKIP=77
E2E_LIB_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_CHECKS=0
E2E_FAILURES=0
E2E_PIDS=()       # every process started, in order of start
E2E_CLOCK_PID=    # the clock started last
E2E_CLOCK_COUNT=0

E2E_TIMEOUT_DISPLAY=${E2E_TIMEOUT_DISPLAY:-15} # seconds for Xvfb and openbox to be ready
E2E_TIMEOUT_WINDOW=${E2E_TIMEOUT_WINDOW:-30}   # seconds for a program's first window
E2E_TIMEOUT_EXIT=${E2E_TIMEOUT_EXIT:-10}       # seconds for a program to end

# The real ImageMagick; only needed for screenshots.
if [[ -x /usr/bin/convert ]]; then
    E2E_CONVERT=/usr/bin/convert
else
    E2E_CONVERT=$(command -v convert || true)
fi

e2e_log() {
    printf '[%s] %s\n' "$E2E_NAME" "$*"
}

# Ends the test at once as failed (for steps after which nothing else can be checked).
e2e_abort() {
    e2e_log "ABORTED: $*"
    E2E_FAILURES=$((E2E_FAILURES + 1))
    e2e_dump_logs
    exit 1
}

e2e_skip() {
    e2e_log "SKIPPED: $*"
    exit "$E2E_SKIP"
}

e2e_init() {
    E2E_NAME=$1
    set -uo pipefail
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/kavoli-e2e-$E2E_NAME.XXXXXX") || exit 1
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM HUP
    mkdir -p "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/cache" "$E2E_TMP/data" "$E2E_TMP/runtime"
    chmod 700 "$E2E_TMP/runtime"
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$E2E_TMP/config"
    export XDG_CACHE_HOME="$E2E_TMP/cache"
    export XDG_DATA_HOME="$E2E_TMP/data"
    export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
    # The clock's own environment: no TZ rules, no drive table, the default system version, the
    # X11 platform; no sound server to reach.
    unset TZ KAVOLI_DRIVES KAVOLI_OS_VERSION WAYLAND_DISPLAY SESSION_MANAGER
    export QT_QPA_PLATFORM=xcb
    export PULSE_SERVER="unix:$E2E_TMP/runtime/no-sound"
    e2e_log "temporary directory $E2E_TMP"
}

# Skips the test when one of the programs is missing.
e2e_require_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null 2>&1 || e2e_skip "$tool is not installed"
    done
}

e2e_track_pid() {
    E2E_PIDS+=("$1")
}

e2e_alive() {
    kill -0 "$1" 2>/dev/null
}

# Ends one process that this test started: TERM, then KILL after two seconds.
e2e_end_process() {
    local pid=$1 i
    e2e_alive "$pid" || { wait "$pid" 2>/dev/null; return 0; }
    kill -TERM "$pid" 2>/dev/null
    for ((i = 0; i < 20; ++i)); do
        e2e_alive "$pid" || break
        sleep 0.1
    done
    e2e_alive "$pid" && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return 0
}

e2e_cleanup() {
    local status=$? i
    trap - EXIT
    # Newest first: the programs, then openbox, then the X server.
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; --i)); do
        e2e_end_process "${E2E_PIDS[i]}"
    done
    if [[ ${E2E_KEEP_TEMP:-0} == 1 ]]; then
        e2e_log "kept $E2E_TMP"
    else
        rm -rf "$E2E_TMP"
    fi
    exit "$status"
}

e2e_dump_logs() {
    local log
    for log in "$E2E_TMP"/*.log; do
        [[ -s $log ]] || continue
        e2e_log "--- $(basename "$log") (last lines)"
        tail -n 20 "$log"
    done
}

# Starts Xvfb on a free display (the server picks it: -displayfd) with a screen of
# WIDTHxHEIGHT (default 1024x768), then openbox with the tests' configuration (no key bindings
# of its own, so Alt+F4 reaches the program). Sets DISPLAY, E2E_SCREEN_WIDTH, E2E_SCREEN_HEIGHT.
e2e_start_display() {
    local size=${1:-1024x768} i display=
    # shellcheck disable=SC2034 # read by the tests
    E2E_SCREEN_WIDTH=${size%x*}
    E2E_SCREEN_HEIGHT=${size#*x}
    : >"$E2E_TMP/display-number"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset \
        3>"$E2E_TMP/display-number" >"$E2E_TMP/xvfb.log" 2>&1 &
    e2e_track_pid $!
    local xvfb=$!
    for ((i = 0; i < E2E_TIMEOUT_DISPLAY * 20; ++i)); do
        display=$(head -n 1 "$E2E_TMP/display-number" 2>/dev/null)
        [[ $display =~ ^[0-9]+$ ]] && break
        e2e_alive "$xvfb" || e2e_abort "Xvfb ended before it was ready"
        display=
        sleep 0.05
    done
    [[ -n $display ]] || e2e_abort "Xvfb gave no display within ${E2E_TIMEOUT_DISPLAY} s"
    export DISPLAY=":$display"
    openbox --config-file "$E2E_LIB_DIR/openbox-rc.xml" >"$E2E_TMP/openbox.log" 2>&1 &
    e2e_track_pid $!
    local openbox=$!
    for ((i = 0; i < E2E_TIMEOUT_DISPLAY * 20; ++i)); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        e2e_alive "$openbox" || e2e_abort "openbox ended before it was ready"
        sleep 0.05
    done
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
        e2e_abort "openbox did not take over the display within ${E2E_TIMEOUT_DISPLAY} s"
    e2e_log "display $DISPLAY (${size}) with openbox"
}

# Copies the executable and the data files beside it (the help library) into DEST, never a
# Kavoli.ini that is there: the copy starts with the settings the test prepares.
e2e_copy_program() {
    local executable=$1 dest=$2 file
    mkdir -p "$dest" || e2e_abort "cannot make $dest"
    cp "$executable" "$dest/" || e2e_abort "cannot copy $executable"
    for file in "$(dirname "$executable")"/*.hlp; do
        [[ -f $file ]] && cp "$file" "$dest/"
    done
    return 0
}

# Starts DIR/kavoli with the given arguments, its output in kavoli-N.log; sets E2E_CLOCK_PID.
# Runs in this shell (not in a subshell), so that e2e_close_clock can read its exit code.
e2e_start_clock() {
    local dir=$1
    shift
    E2E_CLOCK_COUNT=$((E2E_CLOCK_COUNT + 1))
    (cd "$E2E_TMP" && exec "$dir/kavoli" "$@") >"$E2E_TMP/kavoli-$E2E_CLOCK_COUNT.log" 2>&1 &
    E2E_CLOCK_PID=$!
    e2e_track_pid "$E2E_CLOCK_PID"
}

# Waits for the first visible top-level window of process PID whose name matches the regular
# expression NAME (default: exactly "Kavoli V2.00"); prints its id. Fails when the process ends
# or after TIMEOUT seconds.
# The visible windows of process PID whose name matches NAME (both must hold; '' matches any).
e2e_named_windows() {
    xdotool search --all --onlyvisible --pid "$1" --name "$2" 2>/dev/null
}

# PID [NAME] [TIMEOUT]: the first visible window of the process with that name (the clock by
# default), once it is there.
e2e_wait_window() {
    local pid=$1 name=${2:-'^Kavoli V2\.00$'} timeout=${3:-$E2E_TIMEOUT_WINDOW}
    local deadline=$((SECONDS + timeout)) window
    while ((SECONDS <= deadline)); do
        window=$(e2e_named_windows "$pid" "$name" | head -n 1)
        if [[ -n $window ]]; then
            echo "$window"
            return 0
        fi
        e2e_alive "$pid" || return 1
        sleep 0.05
    done
    return 1
}

# CLOCK KEY: right-clicks the clock window, waits for the popup menu and picks the item whose
# mnemonic is KEY.
e2e_choose_menu_item() {
    local clock=$1 key=$2 cx cy cw ch
    read -r cx cy cw ch <<<"$(e2e_window_geometry "$clock")"
    E2E_WINDOWS_BEFORE_MENU=$(e2e_named_windows "$E2E_CLOCK_PID" '' | wc -l)
    e2e_pointer_to $((cx + cw / 2)) $((cy + ch / 2))
    xdotool sleep 0.1 click 3
    e2e_wait_until 10 e2e_menu_open || e2e_abort "no popup menu after a right click on the clock"
    sleep 0.3
    xdotool key "$key"
}
e2e_menu_open() { (($(e2e_named_windows "$E2E_CLOCK_PID" '' | wc -l) > E2E_WINDOWS_BEFORE_MENU)); }

# "x y width height" of a window in X coordinates (top-left origin).
e2e_window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $NF }
        /^ *Height:/ { h = $NF }
        END { if (w != "") print x, y, w, h }'
}

# The window that holds WINDOW on the screen: the window manager's frame around it, or the
# window itself when it was not reparented.
e2e_frame_window() {
    local window=$1 parent root
    root=$(xwininfo -root 2>/dev/null | awk '/Window id:/ { print $4; exit }')
    while :; do
        parent=$(xwininfo -children -id "$window" 2>/dev/null | awk '/Parent window id:/ { print $4 }')
        if [[ -z $parent || $parent == "$root" || $parent == 0x0 ]]; then
            echo "$window"
            return
        fi
        window=$parent
    done
}

# Drags with the left button from (x1, y1) to (x2, y2), in a few steps, as a hand would.
e2e_drag() {
    local x1=$1 y1=$2 x2=$3 y2=$4 step steps=5
    xdotool mousemove "$x1" "$y1" sleep 0.1 mousedown 1 sleep 0.15
    for ((step = 1; step <= steps; ++step)); do
        xdotool mousemove "$((x1 + (x2 - x1) * step / steps))" "$((y1 + (y2 - y1) * step / steps))" \
            sleep 0.03
    done
    xdotool sleep 0.1 mouseup 1
}

# Gives the window the focus and presses Alt+F4; waits for process PID to end and returns its
# exit code (124 when it did not end in time).
e2e_close_clock() {
    local pid=$1 window=$2 i
    timeout 5 xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    for ((i = 0; i < E2E_TIMEOUT_EXIT * 20; ++i)); do
        e2e_alive "$pid" || break
        sleep 0.05
    done
    e2e_alive "$pid" && return 124
    wait "$pid"
}

# The whole screen as a PNG (nothing when ImageMagick is not there).
e2e_screenshot() {
    local file=$1
    [[ -n $E2E_CONVERT ]] || { e2e_log "no ImageMagick: no screenshot $file"; return 1; }
    mkdir -p "$(dirname "$file")"
    xwd -root -silent | "$E2E_CONVERT" xwd:- "png:$file" && e2e_log "screenshot $file"
}

# The colours of a rectangle of a PNG, one "#RRGGBB" a line.
e2e_colours() {
    local file=$1 x=$2 y=$3 w=$4 h=$5
    "$E2E_CONVERT" "$file" -crop "${w}x${h}+${x}+${y}" +repage -depth 8 -format %c histogram:info:- |
        grep -o '#[0-9A-Fa-f]\{6\}' | tr a-f A-F | sort -u
}

# PM place "x y" (origin lower-left) of an X geometry "x y w h" on this screen.
e2e_pm_place() {
    local x=$1 y=$2 h=$4
    echo "$x $((E2E_SCREEN_HEIGHT - y - h))"
}

# The listing of kavoli-e2e-profile-check (E2E_PROFILE_CHECK) for profile FILE, read from a copy
# so that a clock still running cannot be disturbed.
e2e_profile_dump() {
    cp "$1" "$E2E_TMP/profile-copy.ini" 2>/dev/null || return 1
    "$E2E_PROFILE_CHECK" "$E2E_TMP/profile-copy.ini"
}

# A signed 32-bit little-endian number from 8 hex digits.
e2e_le32() {
    local h=$1 value
    value=$((16#${h:6:2}${h:4:2}${h:2:2}${h:0:2}))
    ((value >= 2 ** 31)) && value=$((value - 2 ** 32))
    echo "$value"
}

# "x y" of an 8-byte "Platz" in a profile listing (standard input); nothing when it is missing
# or of another size.
e2e_platz() {
    local name size hex x y
    while read -r name size hex x y; do
        if [[ $name == Einstellung/Platz && $size == 8 && $hex == '#hex' ]]; then
            echo "$(e2e_le32 "$x") $(e2e_le32 "$y")"
        fi
    done
}

# One check: e2e_check WHAT COMMAND...
e2e_check() {
    local what=$1
    shift
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if "$@"; then
        e2e_log "ok: $what"
    else
        e2e_log "FAILED: $what"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

# e2e_expect_eq WHAT EXPECTED ACTUAL
e2e_expect_eq() {
    E2E_CHECKS=$((E2E_CHECKS + 1))
    if [[ $2 == "$3" ]]; then
        e2e_log "ok: $1 ($3)"
    else
        e2e_log "FAILED: $1: expected '$2', got '$3'"
        E2E_FAILURES=$((E2E_FAILURES + 1))
    fi
}

# Waits up to TIMEOUT seconds until COMMAND... succeeds.
e2e_wait_until() {
    local timeout=$1 deadline
    shift
    deadline=$((SECONDS + timeout))
    while ! "$@"; do
        ((SECONDS <= deadline)) || return 1
        sleep 0.1
    done
}

e2e_finish() {
    if ((E2E_FAILURES > 0)); then
        e2e_log "$E2E_FAILURES of $E2E_CHECKS checks failed"
        e2e_dump_logs
        exit 1
    fi
    e2e_log "all $E2E_CHECKS checks passed"
    exit 0
}

# "x y width height" of the window manager's frame around WINDOW (the window itself when it has
# none).
e2e_outer_geometry() {
    e2e_window_geometry "$(e2e_frame_window "$1")"
}

# X Y W H: whether the rectangle lies wholly on this screen.
e2e_on_screen() {
    (($1 >= 0 && $2 >= 0 && $1 + $3 <= E2E_SCREEN_WIDTH && $2 + $4 <= E2E_SCREEN_HEIGHT))
}

# X1 Y1 W1 H1 X2 Y2 W2 H2: whether the two rectangles share a pixel.
e2e_overlap() {
    (($1 < $5 + $7 && $5 < $1 + $3 && $2 < $6 + $8 && $6 < $2 + $4))
}

# The pointer's "x y" now.
e2e_pointer() {
    xdotool getmouselocation 2>/dev/null | sed -n 's/^x:\([0-9-]*\) y:\([0-9-]*\) .*/\1 \2/p'
}

# X Y: moves the pointer there and waits (up to 5 s) until the server reports it there.
# xdotool's own --sync can wait for ever when the pointer already stands at the target.
e2e_pointer_to() {
    local x=$1 y=$2
    xdotool mousemove "$x" "$y"
    e2e_pointer_at() { [[ $(e2e_pointer) == "$x $y" ]]; }
    e2e_wait_until 5 e2e_pointer_at
}
