# Sourced by the scripts that run the real program on a virtual X display, with the output
# folder as $out: the program gets settings of its own there, a silent sound driver, SDL's choice
# of video driver, and leak checking (sanitizer builds) that ignores what the system libraries
# keep for the process's life.
export XDG_CONFIG_HOME="$out/config"
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lsan_suppressions.txt${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
unset SDL_VIDEODRIVER
mkdir -p "$XDG_CONFIG_HOME"

# await_end <pid> <what it was asked>: waits up to ten seconds for the program to end; when it
# does not, ends it by force and fails. The scripts' inner shells source this file for it.
await_end() {
    for _ in $(seq 1 100); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$1"
    echo "the program did not end after $2" >&2
    return 1
}
