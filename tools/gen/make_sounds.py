"""The eleven sound effects of folder "SFX", synthesised from sines and filtered noise.

Effects play synchronously (the game waits for each one), so every effect is short, and each
file ends with its last sound: the player plays every sample and the game waits for no silence.
"""
import math
import random

import numpy as np

from wave_file import write_wave

RATE = 22050
PEAK = 0.5


def times(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def decay(t, tau):
    return np.exp(-t / tau)


def attack(t, seconds):
    """A short linear ramp keeps the first sample from clicking."""
    return np.clip(t / seconds, 0.0, 1.0)


def tail(t, seconds=0.02):
    """Fades the last moments of a part to zero, so cutting it at its length makes no click."""
    return np.clip((t[-1] - t) / seconds, 0.0, 1.0)


def tone(t, freq, phase=0.0):
    return np.sin(2.0 * math.pi * freq * t + phase)


def noise(count, seed):
    rng = random.Random(seed)
    return np.array([rng.uniform(-1.0, 1.0) for _ in range(count)])


def band_pass(signal, centre, q):
    """A two-pole resonator (RBJ band-pass): turns white noise into a paper-like rustle."""
    w0 = 2.0 * math.pi * centre / RATE
    alpha = math.sin(w0) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w0), 1.0 - alpha
    out = np.zeros(len(signal))
    x1 = x2 = y1 = y2 = 0.0
    for i, x in enumerate(signal):
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def low_pass(signal, cutoff):
    k = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    out = np.zeros(len(signal))
    y = 0.0
    for i, x in enumerate(signal):
        y += k * (x - y)
        out[i] = y
    return out


def place(total, part, start):
    """Mixes part into a buffer of total seconds starting at start seconds."""
    buffer = np.zeros(int(round(total * RATE)))
    begin = int(round(start * RATE))
    end = min(len(buffer), begin + len(part))
    buffer[begin:end] += part[: end - begin]
    return buffer


def tick(seconds, centre, tau, seed):
    t = times(seconds)
    return band_pass(noise(len(t), seed), centre, 1.5) * decay(t, tau) * attack(t, 0.0005)


def bell(seconds, freq, tau):
    """A struck-metal note: the fundamental plus quickly fading inharmonic partials."""
    t = times(seconds)
    body = tone(t, freq) + 0.35 * tone(t, freq * 2.76) * decay(t, tau / 4) + 0.2 * tone(t, freq * 5.4) * decay(t, tau / 8)
    return body * decay(t, tau) * attack(t, 0.002) * tail(t)


def button():
    t = times(0.04)
    click = (tone(t, 1800) + 0.3 * tone(t, 3600)) * decay(t, 0.006) * attack(t, 0.0005)
    return click + 0.6 * tick(0.04, 4000, 0.002, 11)


def deal():
    """A card sliding onto the table: a brief swish and the tap of its landing. Every dealt card
    waits for it (a deal plays it up to fifty-four times), so it lasts only 14 ms."""
    t = times(0.014)
    swish = band_pass(noise(len(t), 21), 3000, 0.8) * attack(t, 0.0015) * decay(t, 0.004)
    return swish + 0.8 * place(0.014, tick(0.010, 1400, 0.0025, 22), 0.004)


def flip():
    """A card turned over: one quick snap, its edge and then its face meeting the table. Some
    deals play it with each of up to ninety-odd cards, so it lasts only 9 ms."""
    first = tick(0.009, 5000, 0.0015, 31)
    second = tick(0.006, 2500, 0.0015, 32)
    return place(0.009, first, 0.0) + 0.8 * place(0.009, second, 0.003)


def tableau():
    t = times(0.07)
    thump = tone(t, 180) * decay(t, 0.015) * attack(t, 0.001)
    return thump + 0.8 * low_pass(noise(len(t), 41), 2500) * decay(t, 0.012)


def reserve():
    t = times(0.08)
    knock = (tone(t, 520) + 0.4 * tone(t, 1040)) * decay(t, 0.02) * attack(t, 0.001)
    return knock + 0.5 * tick(0.08, 3000, 0.003, 51)


def foundation():
    total = 0.28
    landing = place(total, tableau(), 0.0)
    chime = bell(0.26, 1318.5, 0.09) + 0.7 * bell(0.26, 1975.5, 0.07)
    return 0.6 * landing + place(total, chime, 0.02)


def riffle_times(count, length):
    """Clicks bunch in the middle of a riffle: the halves start slow, interleave fast and slow down."""
    steps = [1.0 + 1.5 * abs(i - count / 2) / (count / 2) for i in range(count)]
    scale = length / sum(steps)
    moments, now = [], 0.0
    for step in steps:
        moments.append(now)
        now += step * scale
    return moments


def shuffle():
    total = 0.62
    rng = random.Random(61)
    mix = np.zeros(int(round(total * RATE)))
    for index, moment in enumerate(riffle_times(22, 0.5)):
        click = tick(0.02, rng.uniform(2000, 4500), 0.003, 600 + index)
        mix += rng.uniform(0.7, 1.3) * place(total, click, moment)
    t = times(total)
    bed = band_pass(noise(len(t), 62), 3500, 0.7) * np.sin(math.pi * np.clip(t / 0.55, 0, 1)) * 0.25
    return mix + bed + 0.5 * place(total, tableau(), 0.54)


def undo():
    t = times(0.13)
    freq = 880.0 * np.power(0.5, t / 0.13)
    phase = 2.0 * math.pi * np.cumsum(freq) / RATE
    return np.sin(phase) * attack(t, 0.01) * tail(t, 0.04)


def pair():
    total = 0.38
    return place(total, bell(0.28, 1046.5, 0.08), 0.0) + place(total, bell(0.28, 1568.0, 0.1), 0.09)


def soft_square(t, freq):
    return sum(tone(t, freq * n) / n for n in (1, 3, 5, 7))


def nomatch():
    total = 0.3
    first = times(0.13)
    second = times(0.16)
    high = soft_square(first, 392.0) * decay(first, 0.06) * attack(first, 0.003) * tail(first)
    low = soft_square(second, 311.1) * decay(second, 0.07) * attack(second, 0.003) * tail(second)
    return low_pass(place(total, high, 0.0) + place(total, low, 0.13), 1800)


def invalid():
    t = times(0.16)
    buzz = sum((tone(t, 110.0 * n) + tone(t, 116.5 * n)) / n for n in range(1, 7))
    return low_pass(buzz * attack(t, 0.005) * tail(t, 0.05), 2500)


EFFECTS = {
    "button.wav": button,
    "deal.wav": deal,
    "flip.wav": flip,
    "foundation.wav": foundation,
    "tableau.wav": tableau,
    "reserve.wav": reserve,
    "shuffle.wav": shuffle,
    "undo.wav": undo,
    "pair.wav": pair,
    "nomatch1.wav": nomatch,
    "invalid.wav": invalid,
}


def finish(samples):
    """Same loudness for every effect and soft edges against clicks: the fades take at most a
    tenth of the effect at its start and a quarter at its end, so a short snap stays crisp."""
    peak = float(np.max(np.abs(samples)))
    seconds = len(samples) / RATE
    t = times(seconds)
    fade_in = min(0.002, seconds / 10)
    fade_out = min(0.005, seconds / 4)
    return samples * (PEAK / peak) * attack(t, fade_in) * tail(t, fade_out)


def generate(out_dir):
    folder = out_dir / "SFX"
    folder.mkdir(parents=True, exist_ok=True)
    for name, make in EFFECTS.items():
        write_wave(folder / name, finish(make()), RATE)
