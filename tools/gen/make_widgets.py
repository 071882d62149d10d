"""Small pieces of the widget look: spin-box arrows (.spr), the drop-list arrow strip and the
two mouse cursors."""
import pathlib

from PIL import Image, ImageDraw

from artlib import common, cursor
from artlib.palette import default_palette

# Palette indices of the default palette used by the arrow pictures.
FACE = 17        # (170, 170, 170): the spin button's grey face
INK = 0          # black
DIM = 248        # (128, 128, 128): a disabled arrow


def spr_arrow(up, ink):
    """A 9x4 triangle, run-length coded from the bottom row up."""
    rows = []
    for r in range(4):  # r = 0 is the bottom row
        half = (3 - r) if up else r
        rows.append([ink if abs(x - 4) <= half else FACE for x in range(9)])
    data = bytearray()
    for row in rows:
        x = 0
        while x < 9:
            run = 1
            while x + run < 9 and row[x + run] == row[x]:
                run += 1
            data += bytes([row[x], run])
            x += run
    return bytes(data)


def write_spr(out):
    for name, up, ink in (("icon06w.spr", True, INK), ("icon07w.spr", True, DIM),
                          ("icon08w.spr", False, INK), ("icon09w.spr", False, DIM)):
        (out / name).write_bytes(spr_arrow(up, ink))


def bevel(draw, box, pressed):
    x1, y1, x2, y2 = box
    draw.rectangle(box, fill=(168, 168, 168))
    if pressed:
        draw.rectangle(box, outline=(0, 0, 0))
        draw.line([(x1 + 1, y2 - 1), (x1 + 1, y1 + 1), (x2 - 1, y1 + 1)], fill=(84, 84, 84))
        return
    for i, dark in ((0, (0, 0, 0)), (1, (84, 84, 84))):
        draw.line([(x1 + i, y2 - i), (x1 + i, y1 + i), (x2 - i, y1 + i)], fill=(255, 255, 255))
        draw.line([(x2 - i, y1 + i + 1), (x2 - i, y2 - i), (x1 + i + 1, y2 - i)], fill=dark)


def write_updown(out_dir):
    """85x33: the drop-list arrow button closed at x 48..64 and open at x 67..83."""
    img = Image.new("RGB", (85, 33), common.KEY)
    draw = ImageDraw.Draw(img)
    for left, pressed in ((48, False), (67, True)):
        bevel(draw, (left, 0, left + 16, 20), pressed)
        cx, cy = left + 8 + pressed, 9 + pressed
        draw.polygon([(cx - 4, cy - 2), (cx + 4, cy - 2), (cx, cy + 2)], fill=(0, 0, 0))
        draw.line([(cx - 4, cy + 5), (cx + 4, cy + 5)], fill=(0, 0, 0))
    common.save_bmp(img, out_dir, "updown.bmp")


def arrow_pointer(draw, s):
    pts = [(1, 1), (1, 20), (5.5, 15.5), (9, 23), (12, 21.5), (8.5, 14.5), (14.5, 14.5)]
    draw.polygon([(x * s, y * s) for x, y in pts], fill=(255, 255, 255, 255),
                 outline=(0, 0, 0, 255), width=int(1.2 * s))


def small_card(draw, s, left, top, pip_colour):
    draw.rounded_rectangle([left * s, top * s, (left + 12) * s, (top + 17) * s], radius=2 * s,
                           fill=(255, 255, 255, 255), outline=(0, 0, 0, 255), width=s)
    cx, cy = (left + 6) * s, (top + 8.5) * s
    r = 3.2 * s
    draw.polygon([(cx, cy - r), (cx + r * 0.75, cy), (cx, cy + r), (cx - r * 0.75, cy)],
                 fill=pip_colour + (255,))


def write_cursors(out):
    def play(draw, s, _img):
        small_card(draw, s, 15, 12, (200, 20, 30))
        arrow_pointer(draw, s)

    def refuse(draw, s, _img):
        small_card(draw, s, 15, 12, (120, 120, 120))
        arrow_pointer(draw, s)
        c, r = 23 * s, 7.5 * s
        draw.ellipse([c - r, c - r, c + r, c + r], outline=(210, 20, 20, 255), width=int(2.4 * s))
        d = r * 0.7
        draw.line([(c - d, c + d), (c + d, c - d)], fill=(210, 20, 20, 255), width=int(2.4 * s))

    for name, paint in (("playcard.cur", play), ("nocard.cur", refuse)):
        picture = common.supersampled((32, 32), 8, paint)
        (out / name).write_bytes(cursor.encode(picture, tip_of(picture)))


def tip_of(picture):
    """The hot spot: the first solid pixel of the pointer's tip, near the top-left corner."""
    alpha = picture.getchannel("A")
    for d in range(8):
        for y in range(d + 1):
            if alpha.getpixel((d - y, y)) >= 128:
                return d - y, y
    return 0, 0


def generate(out_dir):
    out = pathlib.Path(out_dir)
    assert default_palette()[FACE] == (170, 170, 170)
    write_spr(out)
    write_updown(out_dir)
    write_cursors(out)
