"""Bitmap fonts in the program's ".fgf" layout, rasterised from DejaVu with hinting.

A 256-character font: header (0x80 | bytes per glyph row, cell height), then four blocks of
64 widths, 64 heights and 64 glyph slots. Every glyph is as tall as the cell and its bottom
row is the bottom of the cell, so the loader's descent (blank rows under 'A') is the font's
descent and all glyphs share one baseline.
"""
import numpy as np
from PIL import Image, ImageDraw

from artlib.common import font

CHARSET = "cp1252"


def char_of(code):
    """The character a byte stands for, or None for control bytes and the escape byte."""
    if code < 32 or code == 127:
        return None
    try:
        return bytes([code]).decode(CHARSET)
    except UnicodeDecodeError:
        return None


def _outline_bearings(ttf, size, ch):
    """Left and right side bearings of the unhinted outline, in pixels at this size: measured
    on a rendering eight times larger."""
    scale = 8
    big = font(ttf, size * scale)
    pad = 4 * size * scale // 8 + 8
    width = int(big.getlength(ch)) + 2 * pad
    canvas = Image.new("L", (width, size * scale * 2), 0)
    ImageDraw.Draw(canvas).text((pad, size * scale * 3 // 2), ch, font=big, fill=255,
                                anchor="ls")
    cols = np.nonzero((np.asarray(canvas) > 127).any(axis=0))[0]
    if not cols.size:
        return 0.0, 0.0
    left = (cols[0] - pad) / scale
    right = (pad + big.getlength(ch) - cols[-1] - 1) / scale
    return left, right


def rasterise(ttf, size, cell_height, descent, code):
    """Returns (width, rows) of one glyph: rows is a cell_height x width bool array.

    The glyph's ink is the hinted monochrome rendering. Its cell is the rounded advance, but at
    least one pixel wider than the ink, and the free columns are shared out between the two
    sides as the outline's bearings share them: fixed-width cells keep text evenly spaced only
    when every glyph keeps its own margins."""
    ch = char_of(code)
    if ch is None:
        return 0, None
    fnt = font(ttf, size)
    advance = int(round(fnt.getlength(ch)))
    pad = 8
    canvas = Image.new("L", (advance + 3 * pad, cell_height + 2 * pad), 0)
    draw = ImageDraw.Draw(canvas)
    draw.fontmode = "1"
    baseline = pad + cell_height - descent  # the "ls" anchor is the line under the ink
    draw.text((pad, baseline), ch, font=fnt, fill=255, anchor="ls")
    ink = np.asarray(canvas)[pad:pad + cell_height] > 0
    cols = np.nonzero(ink.any(axis=0))[0]
    if not cols.size:
        return max(advance, 1), np.zeros((cell_height, max(advance, 1)), bool)
    ink = ink[:, cols[0]:cols[-1] + 1]
    ink_width = ink.shape[1]
    width = max(advance, ink_width + 1)
    free = width - ink_width
    left_bearing, right_bearing = (max(0.0, b) for b in _outline_bearings(ttf, size, ch))
    share = left_bearing / (left_bearing + right_bearing) if left_bearing + right_bearing else 0
    left = min(free, int(round(free * share)))
    rows = np.zeros((cell_height, width), bool)
    rows[:, left:left + ink_width] = ink
    return width, rows


def build(ttf, size, cell_height, descent):
    glyphs = [rasterise(ttf, size, cell_height, descent, c) for c in range(256)]
    widest = max(w for w, _ in glyphs)
    row_bytes = (widest + 7) // 8
    slot = row_bytes * cell_height
    out = bytearray([0x80 | row_bytes, cell_height])
    for block in range(4):
        part = glyphs[64 * block:64 * block + 64]
        out += bytes(w for w, _ in part)
        out += bytes(cell_height if w else 0 for w, _ in part)
        for width, rows in part:
            data = bytearray(slot)
            if width:
                packed = np.packbits(rows, axis=1)  # most significant bit leftmost
                per_row = (width + 7) // 8
                data[:per_row * cell_height] = packed[:, :per_row].tobytes()
            out += data
    return bytes(out)


class Font:
    """Reads an .fgf file back and draws text with it (the contact sheet's mock screens)."""

    def __init__(self, data):
        row_bytes, self.height = data[0] & 0x7F, data[1]
        slot = row_bytes * self.height
        self.widths, self.heights, self.glyphs = [0] * 256, [0] * 256, [None] * 256
        pos = 2
        for block in range(4):
            base = 64 * block
            self.widths[base:base + 64] = data[pos:pos + 64]
            self.heights[base:base + 64] = data[pos + 64:pos + 128]
            pos += 128
            for i in range(64):
                w, h = self.widths[base + i], self.heights[base + i]
                per_row = (w + 7) // 8
                raw = np.frombuffer(data[pos:pos + per_row * h], np.uint8).reshape(h, per_row)
                self.glyphs[base + i] = np.unpackbits(raw, axis=1)[:, :w].astype(bool)
                pos += slot
        a = self.glyphs[65]
        self.descent = int(np.argmax(a[::-1].any(axis=1))) if a is not None and a.size else 0

    def width(self, text):
        return sum(self.widths[b] for b in text.encode(CHARSET, "replace"))

    def draw(self, img, x, y, text, colour, h=-1, v=-1):
        """Draws like the program: justification h, v as the kit's SetTextJustify."""
        codes = text.encode(CHARSET, "replace")
        total = sum(self.widths[b] for b in codes)
        tallest = max((self.heights[b] for b in codes), default=0)
        y += self.descent
        if h >= 0 and total >= 1:
            x -= ((h + 1) * (total - 1)) // 2
        if v >= 0:
            y += ((v + 1) * (tallest - 1 - self.descent)) // 2
        px = img.load()
        for b in codes:
            glyph = self.glyphs[b]
            if glyph is not None and glyph.size:
                gh = glyph.shape[0]
                for gy, gx in zip(*np.nonzero(glyph)):
                    tx, ty = x + gx, y - (gh - 1 - gy)
                    if 0 <= tx < img.width and 0 <= ty < img.height:
                        px[tx, ty] = colour
            x += self.widths[b]
        return x
