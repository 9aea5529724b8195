#!/usr/bin/env bash
# Builds and runs the benchmarks of the clock's text engine, holidays and moon phases.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build/bin/kavoli-bench "$@"
