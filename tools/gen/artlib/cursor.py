"""Windows cursor (.cur) files: one 32x32 image, 32-bit colour with an AND mask."""
import struct

import numpy as np


def encode(rgba, hotspot):
    """rgba: 32x32 RGBA picture; pixels with alpha below 128 are transparent."""
    arr = np.asarray(rgba.convert("RGBA"))
    height, width = arr.shape[:2]
    opaque = arr[..., 3] >= 128
    bgra = np.zeros((height, width, 4), np.uint8)
    bgra[..., 0], bgra[..., 1], bgra[..., 2] = arr[..., 2], arr[..., 1], arr[..., 0]
    bgra[..., 3] = np.where(opaque, 255, 0)
    bgra[~opaque, :3] = 0
    colour = bgra[::-1].tobytes()  # bottom row first
    mask_rows = np.packbits(~opaque[::-1], axis=1)
    stride = ((width + 31) // 32) * 4
    mask = np.zeros((height, stride), np.uint8)
    mask[:, :mask_rows.shape[1]] = mask_rows
    header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0,
                         len(colour) + mask.size, 0, 0, 0, 0)
    image = header + colour + mask.tobytes()
    directory = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", width & 0xFF, height & 0xFF, 0, 0, hotspot[0], hotspot[1],
                        len(image), 6 + 16)
    return directory + entry + image
