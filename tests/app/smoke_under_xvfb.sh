#!/usr/bin/env bash
# smoke_under_xvfb.sh <program> <output folder>: starts the program on a virtual X display, takes
# a screenshot once the logo shows, asks the program to close and checks that it ends cleanly.
# Writes the screenshot's mean brightness (0..1) to <output folder>/brightness.
set -euo pipefail
program="$1"
out="$2"
environment="$(cd "$(dirname "$0")" && pwd)/program_environment.sh"
source "$environment"
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    out="$1" && source "$2"
    "$0" & pid=$!
    # A loaded machine (or a sanitizer build) may take a while to show the first picture: look
    # again until something is lit, for twenty seconds at most.
    for i in $(seq 1 80); do
        sleep 0.25
        kill -0 "$pid" 2>/dev/null || break
        import -window root "$1/shot.png" 2>/dev/null || continue
        lit=$(convert "$1/shot.png" -colorspace Gray -format "%[fx:mean]" info:)
        awk -v lit="$lit" "BEGIN { exit !(lit > 0.03) }" && break
    done
    kill -TERM "$pid"
    await_end "$pid" "its close request" || exit 3
    wait "$pid"
' "$program" "$out" "$environment"
convert "$out/shot.png" -colorspace Gray -format "%[fx:mean]" info: > "$out/brightness"
