#!/usr/bin/env bash
# Installs what is missing, builds the game and its data files (no tests), and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/setup.sh"
# The configuration test.sh gives the same folder, so that either command reuses the other's objects.
TARGETS="KELDRAN data" "$root/scripts/build.sh" "$root/build" -DVS_WERROR=ON
exec "$root/build/app/KELDRAN"
