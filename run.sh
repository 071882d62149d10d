#!/usr/bin/env bash
# Installs what is missing, builds the game and its data files (no tests), and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$root/scripts/setup.sh"
TARGETS="KELDRAN data" "$root/scripts/build.sh" "$root/build"
exec "$root/build/app/KELDRAN"
