#!/bin/bash
# What the clock costs while it just shows the time, beside its yardsticks, all under one Xvfb
# with openbox:
#
#   bench/idle-benchmark.sh [BUILD_DIR]          (default: build)
#
# Six programs run side by side, in pairs that do the same work:
#   clock           the clock on its defaults (date and time to the minute, redrawn once a minute)
#   label           kavoli-bare-label: one QLabel showing date and time to the minute
#   xclock          xclock -digital -update 1
#   clock-seconds   the clock with the format "%H:%M:%S" (redrawn every second)
#   label-seconds   kavoli-bare-label --seconds: one QLabel showing "HH:mm:ss"
#   xclock-seconds  xclock -digital -strftime '%H:%M:%S' -update 1
# Measured, for each, over KAVOLI_BENCH_ROUNDS rounds (default 3) of KAVOLI_BENCH_SECONDS each
# (default 60) after KAVOLI_BENCH_SETTLE seconds (default 10):
# - CPU: the run time of all its threads (/proc/PID/task/*/schedstat, nanoseconds);
# - wake-ups a second: voluntary context switches of all its threads (each time a thread slept
#   and was woken);
# and at the end its VmRSS and PSS (/proc/PID/smaps_rollup; PSS shares each library page among
# the processes that map it, and all four Qt programs here map the same libraries).
# The ratios are taken within each round, so all programs saw the same machine; the verdicts use
# their medians.
#
# Start-up: the clock started KAVOLI_BENCH_STARTS times (default 7) with an empty Kavoli.ini and
# as often with one of 10,000 lines (a full year of holidays and other keys), in turn, and the
# bare label as often: wall time from the fork to the first poll that finds the mapped window
# (one poll every ~10 ms, printed), and the CPU the process had used by then. Medians.
#
# The goals, printed as met or missed:
# - the "%H:%M:%S" clock's CPU at most 0.8x xclock's with that format, and at most 1.1 wake-ups
#   a second;
# - the clock's PSS at most 1.10x the bare label's;
# - start-up with 10,000 lines within 1.2x of the empty profile.
# Not part of the test run.
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e-common.sh
source "$here/../tests/e2e/e2e-common.sh"
e2e_init idle-benchmark
BUILD=${1:-$here/../build}
STARTS=${KAVOLI_BENCH_STARTS:-7}
ROUNDS=${KAVOLI_BENCH_ROUNDS:-3}
SECONDS_MEASURED=${KAVOLI_BENCH_SECONDS:-60}
SETTLE=${KAVOLI_BENCH_SETTLE:-10}
KAVOLI="$BUILD/bin/kavoli"
BARE="$BUILD/bin/kavoli-bare-label"
for program in "$KAVOLI" "$BARE"; do
    [[ -x $program ]] || e2e_abort "$program is missing: cmake --build $BUILD --target kavoli kavoli-bare-label"
done
e2e_require_tools Xvfb openbox xdotool xwininfo xprop xclock

e2e_start_display 1024x768
# One copy of the clock per profile, each with its own Kavoli.ini beside it.
for copy in clock clock-seconds startup-empty startup-large; do
    e2e_copy_program "$KAVOLI" "$E2E_TMP/$copy"
done
printf '[Einstellung]\nInitStr="%%H:%%M:%%S"\n' >"$E2E_TMP/clock-seconds/Kavoli.ini"

# A profile of 10,000 lines: the clock's settings, a full year of holidays, other keys.
large_profile() {
    printf '[Einstellung]\nFontNameSize="10.Helv"\nInitStr=" %%F, %%t. %%B %%J %%H:%%M  %%W. Woche %%Y. Tag "\n'
    printf 'Platz=#hex 00000000 00000000\nSommerzeit=#hex ffffffff\n\n[Feiertage]\n'
    local month day lines=10
    local -a days=(31 29 31 30 31 30 31 31 30 31 30 31)
    for ((month = 1; month <= 12; ++month)); do
        for ((day = 1; day <= days[month - 1]; ++day)); do
            printf '%d.%d="Feiertag %d.%d"\n' "$day" "$month" "$day" "$month"
            lines=$((lines + 1))
        done
    done
    printf '\n[Notizen]\n'
    lines=$((lines + 2))
    for ((; lines < 10000; ++lines)); do
        printf 'Notiz%05d="Eine Zeile, die die Uhr nicht liest"\n' "$lines"
    done
}
large_profile >"$E2E_TMP/large-profile.ini"
e2e_log "large profile: $(wc -l <"$E2E_TMP/large-profile.ini") lines"

readonly NAMES=(clock label xclock clock-seconds label-seconds xclock-seconds)
declare -A WINDOW_NAME=([clock]='^Kavoli V2\.00$' [clock-seconds]='^Kavoli V2\.00$'
    [startup-empty]='^Kavoli V2\.00$' [startup-large]='^Kavoli V2\.00$'
    [label]='^Bare label$' [label-seconds]='^Bare label$'
    [xclock]='^xclock$' [xclock-seconds]='^xclock$')

# Starts program NAME in the background; sets STARTED_PID.
start_program() {
    case $1 in
    clock | clock-seconds | startup-empty | startup-large)
        (cd "$E2E_TMP" && exec "$E2E_TMP/$1/kavoli") >>"$E2E_TMP/$1.log" 2>&1 &
        ;;
    label) "$BARE" >>"$E2E_TMP/label.log" 2>&1 & ;;
    label-seconds) "$BARE" --seconds >>"$E2E_TMP/label-seconds.log" 2>&1 & ;;
    xclock) xclock -digital -update 1 >>"$E2E_TMP/xclock.log" 2>&1 & ;;
    xclock-seconds)
        xclock -digital -strftime '%H:%M:%S' -update 1 >>"$E2E_TMP/xclock-seconds.log" 2>&1 &
        ;;
    esac
    STARTED_PID=$!
    e2e_track_pid "$STARTED_PID"
}

now_ns() { date +%s%N; }

# "nanoseconds wake-ups" of PID: the run time and the voluntary context switches of all its
# threads.
usage_of() {
    local pid=$1 ns=0 switches=0 task run line
    for task in /proc/"$pid"/task/*; do
        read -r run _ <"$task/schedstat" 2>/dev/null && ns=$((ns + run))
        while read -r line; do
            [[ $line == voluntary_ctxt_switches:* ]] && switches=$((switches + ${line##*:}))
        done <"$task/status" 2>/dev/null
    done
    echo "$ns $switches"
}

# Starts NAME and polls for its window; sets START_MS (wall, one decimal) and START_CPU_MS (CPU
# used by then). Fails after E2E_TIMEOUT_WINDOW seconds. Runs in this shell, so that the program
# stays its child.
time_to_window() {
    local name=$1 start found deadline ns
    start=$(now_ns)
    start_program "$name"
    deadline=$((start + E2E_TIMEOUT_WINDOW * 1000000000))
    while (($(now_ns) < deadline)); do
        found=$(xdotool search --onlyvisible --pid "$STARTED_PID" --name "${WINDOW_NAME[$name]}" \
            2>/dev/null | head -n 1)
        if [[ -n $found ]]; then
            local elapsed=$(($(now_ns) - start))
            read -r ns _ <<<"$(usage_of "$STARTED_PID")"
            START_MS=$(printf '%d.%d' $((elapsed / 1000000)) $((elapsed / 100000 % 10)))
            START_CPU_MS=$(printf '%d.%d' $((ns / 1000000)) $((ns / 100000 % 10)))
            return 0
        fi
        sleep 0.01
    done
    return 1
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
kib_of() { # kib_of FILE FIELD
    awk -v key="$2:" '$1 == key { print $2; exit }' "$1" 2>/dev/null
}
verdict() { # verdict WHAT VALUE LIMIT
    if awk -v v="$2" -v l="$3" 'BEGIN { exit !(v != "n/a" && v <= l) }'; then
        echo "goal met:    $1: $2 <= $3"
    else
        echo "goal missed: $1: $2 > $3"
    fi
}

# The period of the poll loop (10 ms of sleep and one xdotool run): the resolution of the
# start times.
poll_start=$(now_ns)
for ((i = 0; i < 20; ++i)); do
    xdotool search --onlyvisible --name '^no such window$' >/dev/null 2>&1
    sleep 0.01
done
poll_ms=$((($(now_ns) - poll_start) / 20 / 1000000))

# Start-up, in turn: empty profile, 10,000 lines, bare label.
declare -A STARTS_WALL STARTS_CPU
for ((run = 0; run < STARTS; ++run)); do
    for name in startup-empty startup-large label; do
        case $name in
        startup-empty) : >"$E2E_TMP/startup-empty/Kavoli.ini" ;;
        startup-large) cp "$E2E_TMP/large-profile.ini" "$E2E_TMP/startup-large/Kavoli.ini" ;;
        esac
        time_to_window "$name" || e2e_abort "$name showed no window"
        STARTS_WALL[$name]+="$START_MS "
        STARTS_CPU[$name]+="$START_CPU_MS "
        e2e_end_process "$STARTED_PID"
        sleep 0.3
    done
done
declare -A START_WALL START_CPU
for name in startup-empty startup-large label; do
    START_WALL[$name]=$(printf '%s\n' ${STARTS_WALL[$name]} | median)
    START_CPU[$name]=$(printf '%s\n' ${STARTS_CPU[$name]} | median)
    e2e_log "$name: start to window ${STARTS_WALL[$name]}ms; CPU by then ${STARTS_CPU[$name]}ms"
done

# Side by side: all six running, idle.
declare -A PID
for name in "${NAMES[@]}"; do
    time_to_window "$name" || e2e_abort "$name showed no window"
    PID[$name]=$STARTED_PID
done
e2e_log "all six running; settling ${SETTLE} s, then ${ROUNDS} rounds of ${SECONDS_MEASURED} s"
sleep "$SETTLE"

declare -A CPU_MS WAKES ROUND_RATIOS
printf '\nIdle, side by side: CPU in ms per %d s and wake-ups a second, each round\n\n' "$SECONDS_MEASURED"
header='| round |'
for name in "${NAMES[@]}"; do header+=$(printf ' %s |' "$name"); done
header+=' clock/label | clock-s/label-s | clock-s/xclock-s | clock/xclock |'
echo "$header"
echo "|$(printf -- '---|%.0s' $(seq 1 $((${#NAMES[@]} + 5))))"
for ((round = 1; round <= ROUNDS; ++round)); do
    declare -A BEFORE AFTER
    for name in "${NAMES[@]}"; do BEFORE[$name]=$(usage_of "${PID[$name]}"); done
    sleep "$SECONDS_MEASURED"
    for name in "${NAMES[@]}"; do AFTER[$name]=$(usage_of "${PID[$name]}"); done
    row="| $round |"
    declare -A cpu wakes
    for name in "${NAMES[@]}"; do
        read -r n0 w0 <<<"${BEFORE[$name]}"
        read -r n1 w1 <<<"${AFTER[$name]}"
        cpu[$name]=$(awk -v a="$n0" -v b="$n1" 'BEGIN { printf "%.1f", (b - a) / 1e6 }')
        wakes[$name]=$(awk -v a="$w0" -v b="$w1" -v s="$SECONDS_MEASURED" 'BEGIN { printf "%.2f", (b - a) / s }')
        CPU_MS[$name]+="${cpu[$name]} "
        WAKES[$name]+="${wakes[$name]} "
        row+=" ${cpu[$name]} ms, ${wakes[$name]}/s |"
    done
    for pair in clock:label clock-seconds:label-seconds clock-seconds:xclock-seconds clock:xclock; do
        value=$(ratio "${cpu[${pair%%:*}]}" "${cpu[${pair##*:}]}")
        ROUND_RATIOS[$pair]+="$value "
        row+=" $value |"
    done
    echo "$row"
done

declare -A RSS PSS
for name in "${NAMES[@]}"; do
    RSS[$name]=$(kib_of "/proc/${PID[$name]}/status" VmRSS)
    PSS[$name]=$(kib_of "/proc/${PID[$name]}/smaps_rollup" Pss)
done

printf '\nMedians over %d rounds; start-up: median of %d starts, one poll every %d ms\n\n' \
    "$ROUNDS" "$STARTS" "$poll_ms"
printf '| %-14s | %12s | %12s | %11s | %9s |\n' program 'CPU (ms)' 'wake-ups/s' 'VmRSS (KiB)' 'PSS (KiB)'
printf '|%s|%s|%s|%s|%s|\n' ---------------- -------------- -------------- ------------- -----------
declare -A CPU_MEDIAN WAKE_MEDIAN
for name in "${NAMES[@]}"; do
    CPU_MEDIAN[$name]=$(printf '%s\n' ${CPU_MS[$name]} | median)
    WAKE_MEDIAN[$name]=$(printf '%s\n' ${WAKES[$name]} | median)
    printf '| %-14s | %12s | %12s | %11s | %9s |\n' "$name" "${CPU_MEDIAN[$name]}" \
        "${WAKE_MEDIAN[$name]}" "${RSS[$name]}" "${PSS[$name]:-n/a}"
done
echo
printf '| %-22s | %14s | %16s |\n' start-up 'to window (ms)' 'CPU by then (ms)'
printf '|%s|%s|%s|\n' ------------------------ ---------------- ------------------
for name in startup-empty startup-large label; do
    printf '| %-22s | %14s | %16s |\n' "$name" "${START_WALL[$name]}" "${START_CPU[$name]}"
done
echo

declare -A RATIO
for pair in clock:label clock-seconds:label-seconds clock-seconds:xclock-seconds clock:xclock; do
    RATIO[$pair]=$(printf '%s\n' ${ROUND_RATIOS[$pair]} | median)
    echo "CPU ratio ${pair/:/ \/ }: ${ROUND_RATIOS[$pair]}(median ${RATIO[$pair]})"
done
echo "PSS ratio clock / label: $(ratio "${PSS[clock]:-0}" "${PSS[label]:-0}"), clock-seconds / label-seconds: $(ratio "${PSS[clock-seconds]:-0}" "${PSS[label-seconds]:-0}")"
echo "start-up ratio 10,000 lines / empty: wall $(ratio "${START_WALL[startup-large]}" "${START_WALL[startup-empty]}"), CPU $(ratio "${START_CPU[startup-large]}" "${START_CPU[startup-empty]}")"
echo

verdict 'clock "%H:%M:%S" CPU / xclock -strftime "%H:%M:%S"' "${RATIO[clock-seconds:xclock-seconds]}" 0.8
verdict 'clock "%H:%M:%S" wake-ups a second' "${WAKE_MEDIAN[clock-seconds]}" 1.1
verdict 'clock PSS / bare label PSS' "$(ratio "${PSS[clock]:-0}" "${PSS[label]:-0}")" 1.10
verdict 'clock "%H:%M:%S" PSS / bare label --seconds PSS' \
    "$(ratio "${PSS[clock-seconds]:-0}" "${PSS[label-seconds]:-0}")" 1.10
verdict 'start-up CPU, 10,000 lines / empty profile' \
    "$(ratio "${START_CPU[startup-large]}" "${START_CPU[startup-empty]}")" 1.2
verdict 'start-up to window, 10,000 lines / empty profile' \
    "$(ratio "${START_WALL[startup-large]}" "${START_WALL[startup-empty]}")" 1.2
