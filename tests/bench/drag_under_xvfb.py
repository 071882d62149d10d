#!/usr/bin/env python3
"""drag_under_xvfb.py <program> [rounds] [--music-off] [--disk-output]: what a drag costs the
running program.

Run it on a virtual display of 1024x768, as the rest measure is:
    xvfb-run -a -s "-screen 0 1024x768x24" python3 tests/bench/drag_under_xvfb.py build/app/KELDRAN
The music plays (the default settings) unless --music-off is given; the sound goes to SDL's dummy
output, or with --disk-output to SDL's disk output into /dev/null, where the music has an output
of its own. The program is dealt a game of Scorpion; the pointer then drags one card, and a run of
seven, around a circle at about a hundred moves a second for six seconds (the run returns to its
column). Each drag reports the CPU of the whole process in per cent of one core and its wake-ups
a second, every thread counted, in a program started as a player starts it. The frames a second
come from one more round in a program that writes the time of every frame (VS_TIMING=frames):
that log costs a write a frame, which a player's program does not pay, so it stays out of the
CPU figures.
"""
import math
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_under_xvfb as rest  # noqa: E402
import launch_under_xvfb as launch  # noqa: E402

FRAME = re.compile(r"timing: ([0-9.]+) ms frame$", re.MULTILINE)

SCORPION_ENTRY = rest.at(686, 224)
SEVEN_CARD_RUN = (620, 100)  # the fifth column's top card, on the display
ONE_CARD = (620, 280)  # the fifth column's last card
SECONDS = 6.0
MOVES_A_SECOND = 100
RADIUS = 150


def totals(pid):
    threads = rest.sample(pid).values()
    return sum(cpu for _, cpu, _ in threads), sum(switches for _, _, switches in threads)


def frame_rate(log, begin_ms, end_ms):
    """Frames a second while the pointer moved: between the first and the last frame of the
    window, since the pointer's moves may end a little before the window does."""
    log.seek(0)
    shown = [float(t) for t in FRAME.findall(log.read()) if begin_ms <= float(t) < end_ms]
    if len(shown) < 2:
        return 0.0
    return (len(shown) - 1) * 1000.0 / (shown[-1] - shown[0])


def drag(pid, start, log):
    x, y = start
    centre_y = y + 250
    lead_in = [f"mousemove {x} {y}", "mousedown 1", "sleep 0.3"]
    for step in range(1, 21):
        lead_in += [f"mousemove {x} {y + (250 - RADIUS) * step // 20}", "sleep 0.01"]
    circle = []
    for step in range(int(SECONDS * MOVES_A_SECOND)):
        angle = 2 * math.pi * step / 100.0
        circle += [f"mousemove {int(x + RADIUS * math.sin(angle))} "
                   f"{int(centre_y - RADIUS * math.cos(angle))}",
                   f"sleep {0.95 / MOVES_A_SECOND:.4f}"]
    script = subprocess.Popen(["xdotool", "-"], stdin=subprocess.PIPE, text=True)
    script.stdin.write("\n".join(lead_in) + "\n")
    script.stdin.flush()
    time.sleep(0.7)
    cpu0, switches0 = totals(pid)
    began = time.monotonic()
    began_ms = launch.since_start_ms(pid)
    script.stdin.write("\n".join(circle) + f"\nmousemove {x} {y}\nmouseup 1\n")
    script.stdin.close()
    time.sleep(SECONDS)
    cpu1, switches1 = totals(pid)
    elapsed = time.monotonic() - began
    ended_ms = launch.since_start_ms(pid)
    script.wait()
    time.sleep(0.5)
    return (100.0 * (cpu1 - cpu0) / 1e9 / elapsed, (switches1 - switches0) / elapsed,
            frame_rate(log, began_ms, ended_ms))


def drag_rounds(program, env, rounds, report):
    with tempfile.TemporaryFile(mode="w+") as log:
        run = rest.open_settings_dialog(program, env, SCORPION_ENTRY, stderr=log)
        rest.click(rest.SETTINGS_START)
        time.sleep(6.0)  # the deal with its effects
        for round_number in range(1, rounds + 1):
            for name, start in (("1 card", ONE_CARD), ("7 cards", SEVEN_CARD_RUN)):
                report(round_number, name, *drag(run.pid, start, log))
        run.terminate()
        run.wait()


def report_cpu(round_number, name, percent, rate, _):
    print(f"round {round_number} {name:8s} {percent:5.2f} % of a core  {rate:5.1f} wake-ups/s",
          flush=True)


def report_frames(_, name, percent, __, fps):
    print(f"frames  {name:8s} {fps:5.1f} frames/s  ({percent:5.2f} % of a core with the log)",
          flush=True)


def main():
    program = sys.argv[1]
    numbers = [arg for arg in sys.argv[2:] if arg.isdigit()]
    rounds = int(numbers[0]) if numbers else 3
    music = "--music-off" not in sys.argv[2:]
    print(f"music {'on' if music else 'off'}", flush=True)
    disk_output = "--disk-output" in sys.argv[2:]
    with rest.player_made(program, music, disk_output) as (_, env):
        drag_rounds(program, env, rounds, report_cpu)
        drag_rounds(program, dict(env, VS_TIMING="frames"), 1, report_frames)


if __name__ == "__main__":
    main()
