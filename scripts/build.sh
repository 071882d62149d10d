#!/usr/bin/env bash
# build.sh <build-dir> [cmake options...]: configures (once) and builds.
# JOBS caps the parallel compile jobs (default: every core); TARGETS names what to build
# (default: everything, tests and benchmarks included).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"; shift
jobs="${JOBS:-$(nproc)}"
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
targets=()
for target in ${TARGETS:-}; do
  targets+=(--target "$target")
done
cmake --build "$dir" -j "$jobs" "${targets[@]}"
