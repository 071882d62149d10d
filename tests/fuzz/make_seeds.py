#!/usr/bin/python3
"""Seed corpora for the fuzz targets, made from the program's generated data files.

make_seeds.py --data <build>/data --out <folder>: one sub-folder per target (fuzz_<Name>), holding
the small data files as they are and small cut-outs of the large pictures in each stored form the
loaders accept, so that the fuzzer starts from well-formed input without slow huge files.
"""

import argparse
import io
import pathlib
import shutil
import struct

from PIL import Image

# Where each target's seeds come from: file patterns below the data folder.
COPIED = {
    "fuzz_BitmapFontFuzz": ["*.fgf", "*.FGF"],
    "fuzz_WaveReaderFuzz": ["SFX/*.wav"],
    "fuzz_MidiFileFuzz": ["music/*.MID"],
}

# (width, cursor x, cursor y) for each SPR seed; the target takes the cursor from bytes offset by
# 16 and 8, so these place the picture inside, across the edges and off the buffer.
SPR_SETTINGS = [(9, 2, 10), (9, -4, 1), (9, 20, 15), (4, 0, 3), (30, -10, 20), (0, 5, 5)]

# Cut-outs of the large pictures: (x, y, width, height).
CROPS = [(10, 12, 13, 9), (40, 30, 33, 17), (0, 0, 5, 64)]


def copy_files(data, out, patterns):
    out.mkdir(parents=True, exist_ok=True)
    for pattern in patterns:
        for path in sorted(data.glob(pattern)):
            shutil.copyfile(path, out / path.name)


def spr_seeds(data, out):
    out.mkdir(parents=True, exist_ok=True)
    for path in sorted(data.glob("*.spr")):
        for n, (width, x, y) in enumerate(SPR_SETTINGS):
            settings = struct.pack("<hBB", width, x + 16, y + 8)
            (out / f"{path.stem}-{n}").write_bytes(settings + path.read_bytes())


def bmp_bytes(img, bits, top_down=False, core_header=False):
    """A BMP of 1, 4, 8 or 24 bits, bottom-up or top-down, with a 40- or 12-byte header."""
    width, height = img.size
    if bits == 24:
        rgb = img.convert("RGB")
        palette = []
        rows = [bytes(b for x in range(width) for b in reversed(rgb.getpixel((x, y))))
                for y in range(height)]
    else:
        indexed = img.convert("RGB").quantize(colors=1 << bits)
        flat = indexed.getpalette()[: 3 * (1 << bits)]
        palette = [tuple(flat[i:i + 3]) for i in range(0, len(flat), 3)]
        rows = []
        for y in range(height):
            value, count, row = 0, 0, bytearray()
            for x in range(width):
                value = (value << bits) | indexed.getpixel((x, y))
                count += bits
                if count == 8:
                    row.append(value)
                    value, count = 0, 0
            if count:
                row.append(value << (8 - count))
            rows.append(bytes(row))
    stride = (width * bits + 31) // 32 * 4
    pixels = b"".join(row.ljust(stride, b"\0") for row in (rows if top_down else rows[::-1]))
    entry = 3 if core_header else 4
    table = b"".join(bytes((b, g, r)) + b"\0" * (entry - 3) for r, g, b in palette)
    if core_header:
        header = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        header = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                             0, len(pixels), 2835, 2835, len(palette), 0)
    offset = 14 + len(header) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + header + table + pixels


def bmp_seeds(data, out):
    out.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(data / "artwork/checks.bmp", out / "checks.bmp")
    source = Image.open(data / "artwork/deck1.bmp")
    forms = [(24, False, False), (8, False, False), (4, True, False), (1, False, False),
             (8, False, True), (24, True, False)]
    for n, (x, y, w, h) in enumerate(CROPS):
        crop = source.crop((x, y, x + w, y + h))
        for bits, top_down, core in forms:
            name = f"deck1-{n}-{bits}{'-topdown' if top_down else ''}{'-core' if core else ''}.bmp"
            (out / name).write_bytes(bmp_bytes(crop, bits, top_down, core))


def jpeg_seeds(data, out):
    out.mkdir(parents=True, exist_ok=True)
    forms = [("baseline", "RGB", {}), ("progressive", "RGB", {"progressive": True}),
             ("grey", "L", {}), ("full-chroma", "RGB", {"subsampling": 0}),
             ("restarts", "RGB", {"restart_marker_blocks": 1})]
    for name in ["backdrop1", "logo"]:
        source = Image.open(data / f"artwork/{name}.jpg")
        for n, (x, y, w, h) in enumerate(CROPS):
            crop = source.crop((x, y, x + w, y + h))
            for form, mode, options in forms:
                stream = io.BytesIO()
                try:
                    crop.convert(mode).save(stream, "JPEG", quality=80, **options)
                except (OSError, TypeError, ValueError):
                    continue  # an option this PIL does not know
                (out / f"{name}-{n}-{form}.jpg").write_bytes(stream.getvalue())


# Sections of the rules text each seed asks for: the first line of a HelpTextFuzz input.
HELP_TITLES = ["Golf", "Pyramid I", "Klondike", "No Such Game"]


def help_seeds(data, out):
    out.mkdir(parents=True, exist_ok=True)
    text = (data / "HELP.TXT").read_bytes()
    for n, title in enumerate(HELP_TITLES):
        (out / f"help-{n}").write_bytes(title.encode() + b"\n" + text)


def rendering_seeds(data, out):
    """The start of each piece's rendering (its header and first block's digest), its frame count
    cut to what is kept, and the same header over fewer frames than it counts. The digest stands
    for the whole block, so the reader meets a damaged block."""
    out.mkdir(parents=True, exist_ok=True)
    header, digest, frames = 40, 8, 300
    for path in sorted(data.glob("music/rendered/*.pcm")):
        head = path.read_bytes()[:header + digest + 4 * frames]
        whole = head[:32] + struct.pack("<Q", frames) + head[header:]
        (out / path.name).write_bytes(whole)
        (out / (path.name + ".cut")).write_bytes(whole[:-6])


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--data", type=pathlib.Path, required=True)
    parser.add_argument("--out", type=pathlib.Path, required=True)
    args = parser.parse_args()
    for target, patterns in COPIED.items():
        copy_files(args.data, args.out / target, patterns)
    spr_seeds(args.data, args.out / "fuzz_SprPictureFuzz")
    bmp_seeds(args.data, args.out / "fuzz_BmpDecoderFuzz")
    jpeg_seeds(args.data, args.out / "fuzz_JpegDecoderFuzz")
    help_seeds(args.data, args.out / "fuzz_HelpTextFuzz")
    rendering_seeds(args.data, args.out / "fuzz_MusicRenderingFuzz")


if __name__ == "__main__":
    main()
