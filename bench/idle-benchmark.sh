#!/bin/bash
# What the clock costs while it just shows the time, beside a bare Qt label (kavoli-bare-label:
# one QLabel, a 1 s timer setting the date and time to the minute, as the clock's tick does) and
# xclock -digital -update 1 (which redraws every second), all under one Xvfb with openbox:
#
#   bench/idle-benchmark.sh [BUILD_DIR]          (default: build)
#
# Measures, for each program:
# - start to first visible window: from the fork to the first poll that finds the mapped window
#   (median of KAVOLI_BENCH_STARTS starts, default 5; the poll sleeps 10 ms, xdotool's own run
#   time adds to that: the poll period, the resolution, is printed);
# - CPU time used over KAVOLI_BENCH_SECONDS (default 60) after KAVOLI_BENCH_SETTLE seconds
#   (default 10), with all three running side by side: utime + stime of /proc/PID/stat (10 ms
#   ticks) and the run time of all threads from /proc/PID/task/*/schedstat (nanoseconds);
# - resident memory at the end: VmRSS (/proc/PID/status) and PSS (/proc/PID/smaps_rollup). PSS
#   shares each library page among the processes that map it, so it moves with whatever else
#   runs on the machine; VmRSS is the steadier figure.
# The clock runs from a temporary copy with no Kavoli.ini, so on its defaults (a text of date and
# time to the minute in 10.Helv). The goal: the clock's CPU and memory within 10 % of the bare
# label's, and its CPU below xclock's. Not part of the test run.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e-common.sh
source "$here/../tests/e2e/e2e-common.sh"
e2e_init idle-benchmark
BUILD=${1:-$here/../build}
STARTS=${KAVOLI_BENCH_STARTS:-5}
SECONDS_MEASURED=${KAVOLI_BENCH_SECONDS:-60}
SETTLE=${KAVOLI_BENCH_SETTLE:-10}
KAVOLI="$BUILD/bin/kavoli"
BARE="$BUILD/bin/kavoli-bare-label"
for program in "$KAVOLI" "$BARE"; do
    [[ -x $program ]] || e2e_abort "$program is missing: cmake --build $BUILD --target kavoli kavoli-bare-label"
done
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xclock

e2e_start_display 1024x768
e2e_copy_program "$KAVOLI" "$E2E_TMP/app"

readonly NAMES=(kavoli bare-label xclock)
declare -A WINDOW_NAME=([kavoli]='^Kavoli V2\.00$' [bare-label]='^Bare label$' [xclock]='^xclock$')

# Starts program NAME in the background; sets STARTED_PID.
start_program() {
    case $1 in
    kavoli) (cd "$E2E_TMP" && exec "$E2E_TMP/app/kavoli") >>"$E2E_TMP/kavoli.log" 2>&1 & ;;
    bare-label) "$BARE" >>"$E2E_TMP/bare-label.log" 2>&1 & ;;
    xclock) xclock -digital -update 1 >>"$E2E_TMP/xclock.log" 2>&1 & ;;
    esac
    STARTED_PID=$!
    e2e_track_pid "$STARTED_PID"
}

now_ns() { date +%s%N; }

# Starts NAME and polls for its window every 10 ms; sets START_RESULT to the milliseconds to the
# first visible window (with one decimal). Fails after E2E_TIMEOUT_WINDOW seconds. Runs in this
# shell, so that the program stays its child.
time_to_window() {
    local name=$1 start found deadline
    start=$(now_ns)
    start_program "$name"
    deadline=$((start + E2E_TIMEOUT_WINDOW * 1000000000))
    while (($(now_ns) < deadline)); do
        found=$(xdotool search --onlyvisible --pid "$STARTED_PID" --name "${WINDOW_NAME[$name]}" \
            2>/dev/null | head -n 1)
        if [[ -n $found ]]; then
            local elapsed=$(($(now_ns) - start))
            START_RESULT=$(printf '%d.%d' $((elapsed / 1000000)) $((elapsed / 100000 % 10)))
            return 0
        fi
        sleep 0.01
    done
    return 1
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

# CPU of PID: "ticks nanoseconds" (utime + stime; run time of all its threads).
cpu_of() {
    local pid=$1 stat ticks ns=0 task run
    stat=$(<"/proc/$pid/stat") || return 1
    stat=${stat##*) }
    read -r -a fields <<<"$stat"
    ticks=$((fields[11] + fields[12])) # fields 14 and 15 of the whole line
    for task in /proc/"$pid"/task/*/schedstat; do
        read -r run _ <"$task" && ns=$((ns + run))
    done
    echo "$ticks $ns"
}

kib_of() { # kib_of FILE FIELD
    awk -v key="$2:" '$1 == key { print $2; exit }' "$1" 2>/dev/null
}

# The period of the poll loop (10 ms of sleep and one xdotool run): the resolution of the start
# times.
poll_start=$(now_ns)
for ((i = 0; i < 20; ++i)); do
    xdotool search --onlyvisible --name '^no such window$' >/dev/null 2>&1
    sleep 0.01
done
poll_ms=$((($(now_ns) - poll_start) / 20 / 1000000))

# Start times: each program alone, started and ended STARTS times.
declare -A START_MS
for name in "${NAMES[@]}"; do
    times=()
    for ((run = 0; run < STARTS; ++run)); do
        time_to_window "$name" || e2e_abort "$name showed no window"
        times+=("$START_RESULT")
        e2e_end_process "$STARTED_PID"
        sleep 0.3
    done
    START_MS[$name]=$(printf '%s\n' "${times[@]}" | median)
    e2e_log "$name: start to window ${times[*]} ms"
done

# Side by side: all three running, idle.
declare -A PID
for name in "${NAMES[@]}"; do
    time_to_window "$name" || e2e_abort "$name showed no window"
    PID[$name]=$STARTED_PID
done
e2e_log "all three running; settling ${SETTLE} s, then measuring ${SECONDS_MEASURED} s"
sleep "$SETTLE"
declare -A CPU0 CPU1
for name in "${NAMES[@]}"; do CPU0[$name]=$(cpu_of "${PID[$name]}"); done
sleep "$SECONDS_MEASURED"
for name in "${NAMES[@]}"; do CPU1[$name]=$(cpu_of "${PID[$name]}"); done

declare -A TICK_MS RUN_MS RSS PSS THREADS
printf '\nIdle cost over %d s (after %d s settling); start time: median of %d starts, one poll every %d ms\n\n' \
    "$SECONDS_MEASURED" "$SETTLE" "$STARTS" "$poll_ms"
printf '| %-10s | %14s | %15s | %18s | %9s | %11s | %9s | %7s |\n' program 'start->window' \
    'CPU stat (ms)' 'CPU schedstat (ms)' 'CPU %' 'VmRSS (KiB)' 'PSS (KiB)' threads
printf '|%s|%s|%s|%s|%s|%s|%s|%s|\n' ------------ ---------------- ----------------- \
    -------------------- ----------- ------------- ----------- ---------
for name in "${NAMES[@]}"; do
    pid=${PID[$name]}
    read -r t0 n0 <<<"${CPU0[$name]}"
    read -r t1 n1 <<<"${CPU1[$name]}"
    TICK_MS[$name]=$(((t1 - t0) * 1000 / $(getconf CLK_TCK)))
    RUN_MS[$name]=$(awk -v a="$n0" -v b="$n1" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
    RSS[$name]=$(kib_of "/proc/$pid/status" VmRSS)
    PSS[$name]=$(kib_of "/proc/$pid/smaps_rollup" Pss)
    THREADS[$name]=$(kib_of "/proc/$pid/status" Threads)
    percent=$(awk -v ms="${RUN_MS[$name]}" -v s="$SECONDS_MEASURED" 'BEGIN { printf "%.3f", ms / (s * 10) }')
    printf '| %-10s | %11s ms | %15s | %18s | %9s | %11s | %9s | %7s |\n' "$name" \
        "${START_MS[$name]}" "${TICK_MS[$name]}" "${RUN_MS[$name]}" "$percent" "${RSS[$name]}" \
        "${PSS[$name]:-n/a}" "${THREADS[$name]}"
done
echo

# The goal, judged on the precise run times and on both memory figures.
verdict() { # verdict WHAT VALUE LIMIT
    if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v <= l) }'; then
        echo "goal met:    $1 ($2 <= $3)"
    else
        echo "goal missed: $1 ($2 > $3)"
    fi
}
limit() { awk -v v="$1" 'BEGIN { printf "%.1f", v * 1.1 }'; }
verdict "clock CPU within 10 % of the bare label's (ms)" "${RUN_MS[kavoli]}" "$(limit "${RUN_MS[bare-label]}")"
verdict "clock CPU below xclock's (ms)" "${RUN_MS[kavoli]}" "${RUN_MS[xclock]}"
verdict "clock VmRSS within 10 % of the bare label's (KiB)" "${RSS[kavoli]}" "$(limit "${RSS[bare-label]}")"
if [[ -n ${PSS[kavoli]} && -n ${PSS[bare-label]} ]]; then
    verdict "clock PSS within 10 % of the bare label's (KiB)" "${PSS[kavoli]}" "$(limit "${PSS[bare-label]}")"
fi
