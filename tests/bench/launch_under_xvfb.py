#!/usr/bin/env python3
"""launch_under_xvfb.py <program> [rounds]: from "&Start" in Klondike's settings dialog to the
first frame of the game on the screen, in the running program.

Run it on a virtual display of 1024x768, as the rest measure is:
    xvfb-run -a -s "-screen 0 1024x768x24" python3 tests/bench/launch_under_xvfb.py build/app/KELDRAN
Each round starts the program afresh with timing on (VS_TIMING), chooses Klondike on the title
screen, rests the pointer on "&Start", presses it and releases it as a player does. The time of
the release is taken here and the time of the first frame shown after the dialog closed is the
one the program reports, both counted from the process's start in the same way. The rounds run
with music on (the default), with sound effects off and on, and with music off and effects off.
Goal with the effects off: at most 25 ms (with them the button's click sounds at the press).
"""
import os
import re
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_under_xvfb as rest  # noqa: E402

FIRST_FRAME = re.compile(r"timing: ([0-9.]+) ms first frame after rule settings closed")
SETTINGS = (("music on, effects off", 1, 0), ("music on, effects on", 1, 1),
            ("music off, effects off", 0, 0))


def since_start_ms(pid):
    """Now, in milliseconds since the process started, as the program's timing counts it."""
    text = open(f"/proc/{pid}/stat").read()
    start_ticks = int(text[text.rfind(")") + 2:].split()[19])
    start = start_ticks / os.sysconf("SC_CLK_TCK")
    return (time.clock_gettime(time.CLOCK_BOOTTIME) - start) * 1000.0


def set_options(config, music, effects):
    store = rest.glob.glob(config + "/**/settings.sqlite", recursive=True)[0]
    db = sqlite3.connect(store)
    db.execute("UPDATE vals SET data = ? WHERE name = 'MusicEnabled'", (struct.pack("<I", music),))
    db.execute("UPDATE vals SET data = ? WHERE name = 'SoundEnabled'",
               (struct.pack("<I", effects),))
    db.commit()


def one_launch(program, env):
    with tempfile.TemporaryFile(mode="w+") as log:
        run = subprocess.Popen([program], env=dict(env, VS_TIMING="1"), stderr=log)
        pointer = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)

        def send(line):
            pointer.stdin.write(line + "\n")
            pointer.stdin.flush()

        time.sleep(1.0)
        rest.click(rest.LOGO_EMPTY_SPOT)
        time.sleep(1.5)
        rest.click(rest.KLONDIKE_ENTRY)
        time.sleep(1.5)
        send("mousemove " + " ".join(rest.SETTINGS_START))
        time.sleep(0.5)
        send("mousedown 1")
        time.sleep(0.12)
        released = since_start_ms(run.pid)
        send("mouseup 1")
        time.sleep(1.5)
        pointer.stdin.close()
        pointer.wait()
        run.terminate()
        run.wait()
        log.seek(0)
        found = FIRST_FRAME.search(log.read())
        return float(found.group(1)) - released if found else None


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    with tempfile.TemporaryDirectory() as config:
        env = dict(os.environ, XDG_CONFIG_HOME=config, SDL_AUDIODRIVER="dummy")
        env.pop("SDL_VIDEODRIVER", None)
        rest.make_player(program, env)
        for name, music, effects in SETTINGS:
            set_options(config, music, effects)
            times = [one_launch(program, env) for _ in range(rounds)]
            shown = [f"{t:5.1f}" if t is not None else "none" for t in times]
            measured = sorted(t for t in times if t is not None)
            median = f"{measured[len(measured) // 2]:5.1f}" if measured else "none"
            print(f"{name:24s} Start -> first game frame: median {median} ms  "
                  f"(rounds: {' '.join(shown)} ms)", flush=True)


if __name__ == "__main__":
    main()
