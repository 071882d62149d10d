#!/usr/bin/env python3
"""deal_under_xvfb.py <program> [rounds]: how long the running program's opening deals take with
the sound effects on and off, the music playing as a player's defaults have it.

Run it on a virtual display of 1024x768, as the rest measure is:
    xvfb-run -a -s "-screen 0 1024x768x24" python3 tests/bench/deal_under_xvfb.py build/app/KELDRAN
Each round starts the program once with the effects on and once with them off (the player's
"SoundEnabled" option in the store), chooses Klondike and then Spider on the title screen and
clicks "&Start" in its settings dialog. A deal runs from the main thread's first work after that
click (the click's own way through xdotool and the server is left out) to its last work before it
rests, 60 ms without CPU time or a wake-up: while it deals it wakes at least every 10 ms for its
frames and effects, and the dealt game wakes it about ten times a second. That is the deal's
slides and the waits for its effects, the game's launch included. Goal: with the effects on at
most 1.5 s longer than with them off.
"""
import glob
import os
import sqlite3
import struct
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_under_xvfb as rest  # noqa: E402

# Each game's entry on the title screen and the "&Start" button of its settings dialog.
GAMES = (("Klondike", rest.KLONDIKE_ENTRY, rest.SETTINGS_START),
         ("Spider", rest.at(686, 363), rest.at(314, 420)))
REST_SECONDS = 0.06
LONGEST_DEAL_SECONDS = 15.0


def main_thread_activity(pid):
    """The main thread's CPU time and its count of context switches."""
    task = f"/proc/{pid}/task/{pid}"
    with open(task + "/schedstat") as stat:
        cpu = int(stat.read().split()[0])
    switches = 0
    with open(task + "/status") as status:
        for line in status:
            if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                switches += int(line.split()[1])
    return cpu, switches


def set_effects(store, effects):
    db = sqlite3.connect(store)
    db.execute("UPDATE vals SET data = ? WHERE name = 'SoundEnabled'",
               (struct.pack("<I", effects),))
    db.commit()
    db.close()


def timed_start(pid):
    """Clicks the button under the pointer and follows the main thread until it rests: the
    seconds from the click to its first work, and from its first to its last work."""
    began = time.monotonic()
    rest.xdo("click", "1")
    first_work = last_work = None
    activity = main_thread_activity(pid)
    while True:
        time.sleep(0.002)
        now = time.monotonic()
        latest = main_thread_activity(pid)
        if latest != activity:
            activity, last_work = latest, now
            first_work = first_work or now
        elif (last_work is not None and now - last_work >= REST_SECONDS) or \
                now - began > LONGEST_DEAL_SECONDS:
            first_work = first_work or now
            return first_work - began, (last_work or now) - first_work


def deal(program, env, entry, start):
    run = rest.open_settings_dialog(program, env, entry)
    try:
        rest.xdo("mousemove", *start)
        time.sleep(0.3)
        return timed_start(run.pid)
    finally:
        run.terminate()
        run.wait()


def main():
    program = sys.argv[1]
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with rest.player_made(program) as (config, env):
        store = glob.glob(config + "/**/settings.sqlite", recursive=True)[0]
        times = {}
        for round_number in range(1, rounds + 1):
            for name, entry, start in GAMES:
                for effects in (0, 1):
                    set_effects(store, effects)
                    woke, seconds = deal(program, env, entry, start)
                    times.setdefault((name, effects), []).append(seconds)
                    print(f"round {round_number} {name:8s} effects {'on ' if effects else 'off'} "
                          f"{seconds:6.3f} s (the program woke {1000 * woke:.0f} ms after the "
                          "click)", flush=True)
        for name, _, _ in GAMES:
            off = sum(times[(name, 0)]) / rounds
            on = sum(times[(name, 1)]) / rounds
            verdict = "ok" if on - off <= 1.5 else "over the goal"
            print(f"{name:8s} off {off:6.3f} s  on {on:6.3f} s  difference {on - off:6.3f} s "
                  f"(goal 1.5 s: {verdict})", flush=True)


if __name__ == "__main__":
    main()
