#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
# Every fuzzer runs; each one that fails (a crash, a leak, a timeout) is named, with the input
# that made it fail kept in build/fuzz/artifacts/, and the script fails at the end.
failed=()
mkdir -p build/fuzz/artifacts
for fuzzer in build/fuzz/bin/fuzz-*; do
    name="$(basename "$fuzzer")"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    inputs=("$corpus")
    seeds="fuzz/seeds/${name#fuzz-}"
    if [ -d "$seeds" ]; then
        inputs+=("$seeds")
    fi
    echo "-- $name for ${seconds}s"
    args=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096
          -artifact_prefix="build/fuzz/artifacts/$name-")
    # With pipefail the pipeline's status is the fuzzer's (tail succeeds); "|| status=$?" keeps
    # errexit from ending the script before the failure is told.
    status=0
    "$fuzzer" "${args[@]}" "${inputs[@]}" 2>&1 | tail -n 12 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "-- $name FAILED (status $status); its input is in build/fuzz/artifacts/"
        failed+=("$name")
    fi
done
if ((${#failed[@]})); then
    echo "fuzzers failed: ${failed[*]}" >&2
    exit 1
fi
