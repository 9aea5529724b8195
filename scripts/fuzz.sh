#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for the given number of seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"$(nproc)"
for fuzzer in build/fuzz/bin/fuzz-*; do
    name="$(basename "$fuzzer")"
    corpus="build/fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/seeds/${name#fuzz-}"
    echo "-- $name for ${seconds}s"
    args=(-max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=4096)
    if [ -d "$seeds" ]; then
        "$fuzzer" "${args[@]}" "$corpus" "$seeds" 2>&1 | tail -n 12
    else
        "$fuzzer" "${args[@]}" "$corpus" 2>&1 | tail -n 12
    fi
    test "${PIPESTATUS[0]}" -eq 0
done
