#!/usr/bin/env bash
# Sets everything up and runs every test: the default build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of each fuzzer (with clang).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
jobs="$(nproc)"

echo "== tests"
ctest --preset default -j"$jobs"

echo "== tests under sanitizers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0 LSAN_OPTIONS="suppressions=$PWD/tests/lsan-suppressions.txt" \
    ctest --preset sanitize -j"$jobs"

if command -v clang++ >/dev/null; then
    echo "== fuzzing"
    scripts/fuzz.sh "${KAVOLI_FUZZ_SECONDS:-30}"
else
    echo "== fuzzing skipped: clang++ is not installed"
fi
echo "== all tests passed"
