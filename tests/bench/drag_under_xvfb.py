#!/usr/bin/env python3
"""drag_under_xvfb.py <program> [rounds] [--music-off] [--disk-output]: what a drag costs the running program.

Run it on a virtual display of 1024x768, as the rest measure is:
    xvfb-run -a -s "-screen 0 1024x768x24" python3 tests/bench/drag_under_xvfb.py build/app/KELDRAN
The music plays (the default settings) unless --music-off is given; the sound goes to SDL's dummy
output, or with --disk-output to SDL's disk output into /dev/null, where the music has an output
of its own. The program is dealt a game of Scorpion; the pointer then drags one card, and a run of seven,
around a circle at about a hundred moves a second for six seconds (the run returns to its
column). Each drag reports the CPU of the whole process in per cent of one core and its
wake-ups a second, every thread counted.
"""
import math
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import idle_under_xvfb as rest  # noqa: E402

SCORPION_ENTRY = rest.at(686, 224)
SEVEN_CARD_RUN = (620, 100)  # the fifth column's top card, on the display
ONE_CARD = (620, 280)  # the fifth column's last card
SECONDS = 6.0
MOVES_A_SECOND = 100
RADIUS = 150


def totals(pid):
    threads = rest.sample(pid).values()
    return sum(cpu for _, cpu, _ in threads), sum(switches for _, _, switches in threads)


def drag(pid, start):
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
    script.stdin.write("\n".join(circle) + f"\nmousemove {x} {y}\nmouseup 1\n")
    script.stdin.close()
    time.sleep(SECONDS)
    cpu1, switches1 = totals(pid)
    elapsed = time.monotonic() - began
    script.wait()
    time.sleep(0.5)
    return 100.0 * (cpu1 - cpu0) / 1e9 / elapsed, (switches1 - switches0) / elapsed


def main():
    program = sys.argv[1]
    numbers = [arg for arg in sys.argv[2:] if arg.isdigit()]
    rounds = int(numbers[0]) if numbers else 3
    music = "--music-off" not in sys.argv[2:]
    print(f"music {'on' if music else 'off'}", flush=True)
    with tempfile.TemporaryDirectory() as config:
        env = rest.sound_environment(config, "--disk-output" in sys.argv[2:])
        rest.make_player(program, env, music)
        run = subprocess.Popen([program], env=env)
        time.sleep(1.0)
        rest.click(rest.LOGO_EMPTY_SPOT)
        time.sleep(1.5)
        rest.click(SCORPION_ENTRY)
        time.sleep(1.5)
        rest.click(rest.SETTINGS_START)
        time.sleep(6.0)  # the deal with its effects
        for round_number in range(1, rounds + 1):
            for name, start in (("1 card", ONE_CARD), ("7 cards", SEVEN_CARD_RUN)):
                percent, rate = drag(run.pid, start)
                print(f"round {round_number} {name:8s} {percent:5.2f} % of a core  "
                      f"{rate:5.1f} wake-ups/s", flush=True)
        run.terminate()
        run.wait()


if __name__ == "__main__":
    main()
