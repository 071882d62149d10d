#!/usr/bin/env python3
"""idle_under_xvfb.py <program> [--music-off] [--disk-output]: what the running program costs at
rest, from /proc.

Run it on a virtual display of 1024x768 (the 800x600 screen scaled by 1.28), for example:
    xvfb-run -a -s "-screen 0 1024x768x24" python3 tests/bench/idle_under_xvfb.py build/app/KELDRAN
The sound goes to SDL's dummy output, never to a sound card. A first run makes a player "Ann"
through the player dialog; the store is then set to no player dialog, and with --music-off to
music off (by default the music plays, as a player's default settings have it). The measured run
rests on the logo, the title screen, the Klondike settings dialog, the dealt game, and the game's
open menu (right after its click, and later), and reports for each the CPU of the whole process
in per cent of one core and its wake-ups a second (voluntary and forced context switches of
every thread, threads that ended included), and the process's VmRSS in the game.
Goal on every screen: with the music playing at most 0.5 % of a core and at most 102 wake-ups a
second (the dummy output's 91 callbacks a second, 256 frames each after an 11 ms sleep, and the
program's own 11); with the music off under 0.1 % of a core and under 20 wake-ups a second.
"""
import contextlib
import glob
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import time

SCALE = 1.28


def at(x, y):
    """A point of the 800x600 screen on the scaled display."""
    return [str(round(x * SCALE)), str(round(y * SCALE))]


LOGO_EMPTY_SPOT = at(562, 47)  # right of the title's cards: nothing to hit on the title screen
KLONDIKE_ENTRY = at(490, 224)
SETTINGS_START = at(314, 500)
GAME_MENU_TITLE = at(101, 13)
RESTING_POINTER = at(700, 578)


def xdo(*args):
    subprocess.run(["xdotool", *args], check=True)


def click(point):
    xdo("mousemove", *point, "click", "1")


def sample(pid):
    threads = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            comm = open(task + "/comm").read().strip()
            cpu_ns = int(open(task + "/schedstat").read().split()[0])
            switches = 0
            for line in open(task + "/status"):
                if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                    switches += int(line.split()[1])
            threads[task.rsplit("/", 1)[1]] = (comm, cpu_ns, switches)
        except OSError:
            pass  # the thread ended while it was read
    return threads


# (per cent of a core, wake-ups a second) that a screen at rest may cost, music on and off.
GOALS = {True: (0.5, 102.0), False: (0.1, 20.0)}


def measure(pid, name, seconds, music=False):
    # Sampled 20 times a second, so a thread that ends inside the window counts to its end.
    first = sample(pid)
    latest = dict(first)
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        time.sleep(0.05)
        latest.update(sample(pid))
    elapsed = time.monotonic() - start
    cpu = wakes = 0
    parts = []
    for tid, (comm, cpu_ns, switches) in latest.items():
        _, cpu0, switches0 = first.get(tid, (comm, 0, 0))
        cpu += cpu_ns - cpu0
        wakes += switches - switches0
        if switches != switches0:
            label = "main" if tid == str(pid) else f"{comm}#{tid}"
            share = 100.0 * (cpu_ns - cpu0) / 1e9 / elapsed
            parts.append(f"{label} {(switches - switches0) / elapsed:.1f}/s {share:.3f} %")
    percent = 100.0 * cpu / 1e9 / elapsed
    rate = wakes / elapsed
    most_percent, most_rate = GOALS[music]
    verdict = "ok" if percent <= most_percent and rate <= most_rate else "over the goal"
    print(f"{name:12s} {percent:6.3f} % of a core  {rate:5.1f} wake-ups/s  ({verdict}; "
          + ", ".join(parts) + ")", flush=True)


def resident_megabytes(pid):
    for line in open(f"/proc/{pid}/status"):
        if line.startswith("VmRSS:"):
            return int(line.split()[1]) / 1024.0
    return 0.0


def make_player(program, env, music=True):
    run = subprocess.Popen([program], env=env)
    time.sleep(2.0)
    click(LOGO_EMPTY_SPOT)
    time.sleep(1.5)
    xdo("type", "Ann")
    xdo("key", "Return")
    time.sleep(1.0)
    run.terminate()
    run.wait()
    store = glob.glob(env["XDG_CONFIG_HOME"] + "/**/settings.sqlite", recursive=True)[0]
    db = sqlite3.connect(store)
    if not music:
        db.execute("UPDATE vals SET data = ? WHERE name = 'MusicEnabled'",
                   (struct.pack("<I", 0),))
    db.execute("UPDATE vals SET data = ? WHERE name = 'DontShowAgain'", (struct.pack("<I", 1),))
    db.commit()


def sound_environment(config, disk_output=False):
    """The program's environment: its own store, a display, and SDL's dummy sound output, or
    with disk_output SDL's disk output into /dev/null, which takes a second device as a sound
    server does (the music then plays on its own output)."""
    env = dict(os.environ, XDG_CONFIG_HOME=config, SDL_AUDIODRIVER="dummy")
    if disk_output:
        env.update(SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE="/dev/null")
    env.pop("SDL_VIDEODRIVER", None)
    return env


@contextlib.contextmanager
def player_made(program, music=True, disk_output=False):
    """A private store with the player "Ann" in it (see make_player): yields the store's folder
    and the program's environment (see sound_environment), and removes the store afterwards."""
    with tempfile.TemporaryDirectory() as config:
        env = sound_environment(config, disk_output)
        make_player(program, env, music)
        yield config, env


def open_settings_dialog(program, env, entry, stderr=None):
    """Starts the program and chooses the game at `entry` on the title screen; the game's
    settings dialog is left open."""
    run = subprocess.Popen([program], env=env, stderr=stderr)
    time.sleep(1.0)
    click(LOGO_EMPTY_SPOT)
    time.sleep(1.5)
    click(entry)
    time.sleep(1.5)
    return run


def main():
    program = sys.argv[1]
    music = "--music-off" not in sys.argv[2:]
    print(f"music {'on' if music else 'off'}", flush=True)
    with player_made(program, music, "--disk-output" in sys.argv[2:]) as (_, env):
        run = subprocess.Popen([program], env=env)
        time.sleep(1.0)
        measure(run.pid, "logo", 3.0, music)
        click(LOGO_EMPTY_SPOT)
        time.sleep(2.0)
        measure(run.pid, "title", 5.0, music)
        click(KLONDIKE_ENTRY)
        time.sleep(2.0)
        measure(run.pid, "dialog", 5.0, music)
        click(SETTINGS_START)
        time.sleep(7.0)  # the deal with its effects
        measure(run.pid, "game", 5.0, music)
        print(f"VmRSS in the game {resident_megabytes(run.pid):.1f} MB", flush=True)
        click(GAME_MENU_TITLE)
        time.sleep(0.05)
        measure(run.pid, "menu, click", 5.0, music)
        measure(run.pid, "menu", 5.0, music)
        xdo("key", "Escape")
        xdo("mousemove", *RESTING_POINTER)
        run.terminate()
        run.wait()


if __name__ == "__main__":
    main()
