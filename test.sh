#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# test.sh [build-dir] [cmake options...]; JOBS caps the parallel builds and tests (default: every
# core).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="${1:-$root/build}"; shift || true
jobs="${JOBS:-$(nproc)}"
"$root/scripts/setup.sh"
JOBS="$jobs" "$root/scripts/build.sh" "$dir" -DVS_WERROR=ON "$@"
cd "$dir"
ctest --output-on-failure -j "$jobs" --timeout 600
