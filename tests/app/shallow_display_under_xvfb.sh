#!/usr/bin/env bash
# shallow_display_under_xvfb.sh <program> <output folder>: starts the program on a virtual X
# display of 8 bits a pixel, waits for the window that says why it cannot start, takes a
# screenshot of it, presses Enter and waits for the program to end. Writes the screenshot's mean
# brightness (0..1) to <output folder>/brightness, the program's standard error to
# <output folder>/said and its exit status to <output folder>/status.
set -euo pipefail
program="$1"
out="$2"
environment="$(cd "$(dirname "$0")" && pwd)/program_environment.sh"
source "$environment"
timeout 60 xvfb-run -a -s "-screen 0 1024x768x8" bash -c '
    out="$1" && source "$2"
    "$0" 2>"$1/said" & pid=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name "^Varnel Solitaire$" >/dev/null; then
        echo "no window said why the program cannot start" >&2
        kill -KILL "$pid" 2>/dev/null || true
        exit 3
    fi
    sleep 0.3 # the box draws itself once it is exposed
    import -window root "$1/shot.png"
    kill -0 "$pid" 2>/dev/null || { echo "the program ended before its box was answered" >&2; exit 4; }
    xdotool key Return
    await_end "$pid" "Enter" || exit 5
    status=0
    wait "$pid" || status=$?
    echo "$status" > "$1/status"
' "$program" "$out" "$environment"
convert "$out/shot.png" -colorspace Gray -format "%[fx:mean]" info: > "$out/brightness"
