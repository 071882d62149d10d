"""Writes 16-bit PCM RIFF/WAVE files from float samples in -1..1."""
import struct

import numpy as np


def pcm16_bytes(samples):
    clipped = np.clip(np.asarray(samples, dtype=np.float64), -1.0, 1.0)
    return (np.round(clipped * 32767.0)).astype("<i2").tobytes()


def wave_bytes(samples, rate, channels=1):
    """A plain 44-byte-header PCM file: the player reads the RIFF size for its stop rule,
    so no extra chunks may inflate it."""
    data = pcm16_bytes(samples)
    block_align = channels * 2
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block_align, block_align, 16)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    if len(data) % 2:
        body += b"\0"
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write_wave(path, samples, rate):
    path.write_bytes(wave_bytes(samples, rate))
