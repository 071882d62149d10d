#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
# test.sh [build-dir] [cmake options...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
dir="${1:-$root/build}"; shift || true
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$dir" -DVS_WERROR=ON "$@"
cd "$dir"
ctest --output-on-failure -j "$(nproc)" --timeout 600
