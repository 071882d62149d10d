"""The 21 card backs: a white rim round a patterned panel, each its own pattern and colours."""
import numpy as np
from PIL import Image, ImageDraw

from artlib import cards
from artlib.common import font

SS = 4
RIM = 3


def _grid():
    w, h = (cards.W - 2 * RIM) * SS, (cards.H - 2 * RIM) * SS
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return x / SS, y / SS, w / SS, h / SS


def _soft(v, edge=0.35):
    """A smooth 0/1 step, so patterns keep soft edges after shrinking."""
    return np.clip((v + edge) / (2 * edge), 0, 1)


def lattice(x, y, w, h):
    """Fine diagonal lines with a dot in every diamond, the classic back."""
    u, v = (x + y) % 6, (x - y) % 6
    lines = _soft(np.maximum(np.abs(u - 3), np.abs(v - 3)) - 2.45, 0.3)
    dot = _soft(0.9 - np.hypot(u - 3, v - 3), 0.3)
    return np.clip(lines + dot, 0, 1)


def checks(x, y, w, h):
    return ((np.floor(x / 4) + np.floor(y / 4)) % 2).astype(np.float32)


def pinstripe(x, y, w, h):
    return _soft(0.8 - np.abs((x % 4) - 2))


def diamonds(x, y, w, h):
    d = np.abs(x - w / 2) / w * 2 + np.abs(y - h / 2) / h * 2
    return _soft(np.sin(d * 18) * 2, 0.8)


def dots(x, y, w, h):
    gx, gy = x % 6 - 3, (y + 3 * (np.floor(x / 6) % 2)) % 6 - 3
    return _soft(1.6 - np.hypot(gx, gy))


def waves(x, y, w, h):
    return _soft(np.sin((y + 2.2 * np.sin(x / 3)) / 1.6) * 2, 0.7)


def plaid(x, y, w, h):
    a = (np.abs((x % 12) - 6) < 2).astype(np.float32)
    b = (np.abs((y % 12) - 6) < 2).astype(np.float32)
    thin = ((x % 12) < 0.8) | ((y % 12) < 0.8)
    return np.clip(0.5 * a + 0.5 * b + 0.9 * thin, 0, 1)


def scales(x, y, w, h):
    row = np.floor(y / 5)
    cx = (x + 3 * (row % 2)) % 6 - 3
    cy = y % 5
    r = np.hypot(cx, cy)
    return _soft(np.abs(r - 3.2) - 0.55)


def sunburst(x, y, w, h):
    a = np.arctan2(y - h / 2, x - w / 2)
    return _soft(np.sin(a * 16) * 2, 0.6)


def rings(x, y, w, h):
    r = np.hypot(x - w / 2, (y - h / 2) * 0.8)
    return _soft(np.sin(r * 1.3) * 2, 0.6)


def crosshatch(x, y, w, h):
    a = np.abs(((x + y) % 5) - 2.5) < 0.7
    b = np.abs(((x - y) % 5) - 2.5) < 0.7
    return (a | b).astype(np.float32)


def herringbone(x, y, w, h):
    col = np.floor(x / 4) % 2
    return _soft(np.abs(((y + np.where(col == 0, x, -x)) % 4) - 2) - 1.0)


def honeycomb(x, y, w, h):
    s = 4.0
    q = x / (s * 1.5)
    col = np.floor(q)
    yy = y / (s * 0.866 * 2) + 0.5 * (col % 2)
    fx = (q - col) - 0.5
    fy = (yy - np.floor(yy)) - 0.5
    d = np.maximum(np.abs(fx) * 1.5 + np.abs(fy) * 0.866, np.abs(fy) * 1.732)
    return _soft(0.82 - d, 0.08)


def chevrons(x, y, w, h):
    return _soft(np.abs(((y + np.abs((x % 8) - 4)) % 6) - 3) - 1.3)


def bricks(x, y, w, h):
    row = np.floor(y / 4)
    xx = (x + 4 * (row % 2)) % 8
    mortar = ((y % 4) < 0.8) | (xx < 0.8)
    return 1 - mortar.astype(np.float32)


def argyle(x, y, w, h):
    u, v = (x / 10 + y / 16), (x / 10 - y / 16)
    big = ((np.floor(u) + np.floor(v)) % 2).astype(np.float32)
    line = (np.abs(((x + y * 0.62) % 10) - 5) < 0.4) | (np.abs(((x - y * 0.62) % 10) - 5) < 0.4)
    return np.clip(big * 0.85 + line, 0, 1)


def moire(x, y, w, h):
    a = np.sin(np.hypot(x - w * 0.2, y - h * 0.25) * 1.6)
    b = np.sin(np.hypot(x - w * 0.8, y - h * 0.75) * 1.6)
    return _soft(a * b * 2, 0.6)


def swirl(x, y, w, h):
    dx, dy = x - w / 2, y - h / 2
    a = np.arctan2(dy, dx) + np.hypot(dx, dy) / 6
    return _soft(np.sin(a * 6) * 2, 0.7)


def tiles(x, y, w, h):
    gx, gy = (x % 8) - 4, (y % 8) - 4
    return _soft(2.4 - (np.abs(gx) + np.abs(gy)) * 0.7, 0.4) * 0.6 + 0.4 * checks(x, y, w, h)


def plain(x, y, w, h):
    return np.zeros_like(x)


# (pattern, ground colour, pattern colour, emblem) for back 0 .. 20.
BACKS = [
    (lattice, (24, 52, 140), (96, 140, 220), None),
    (lattice, (150, 20, 30), (230, 100, 100), None),
    (checks, (20, 90, 50), (60, 150, 90), None),
    (diamonds, (70, 30, 120), (170, 120, 220), None),
    (dots, (0, 100, 120), (120, 210, 220), None),
    (waves, (10, 60, 130), (90, 170, 230), None),
    (plaid, (120, 20, 30), (30, 60, 40), None),
    (scales, (30, 110, 100), (150, 220, 190), None),
    (sunburst, (200, 120, 20), (250, 200, 90), None),
    (rings, (90, 20, 60), (210, 110, 150), None),
    (crosshatch, (40, 40, 50), (150, 150, 170), None),
    (herringbone, (110, 70, 30), (200, 160, 100), None),
    (honeycomb, (170, 130, 20), (90, 60, 10), None),
    (chevrons, (20, 120, 60), (190, 230, 120), None),
    (bricks, (150, 60, 40), (90, 40, 30), None),
    (argyle, (30, 50, 110), (200, 60, 70), None),
    (moire, (60, 20, 110), (220, 160, 250), None),
    (swirl, (160, 20, 60), (250, 150, 70), None),
    (tiles, (20, 80, 110), (220, 230, 240), None),
    (plain, (20, 50, 120), (240, 200, 90), "suits"),
    (plain, (120, 15, 25), (240, 200, 90), "crest"),
]


def panel(pattern, ground, colour):
    x, y, w, h = _grid()
    t = pattern(x, y, w, h)
    arr = np.asarray(ground, np.float32) + (np.asarray(colour, np.float32) - ground) * t[..., None]
    # A gentle light from the top left gives the panel some depth.
    shade = 1.08 - 0.16 * (x / w + y / h) / 2
    arr *= shade[..., None]
    big = Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")
    return big.resize((cards.W - 2 * RIM, cards.H - 2 * RIM), Image.BOX)


def emblem(img, kind, colour, ground):
    layer = Image.new("RGBA", (cards.W * SS, cards.H * SS), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    cx, cy = cards.W * SS / 2, cards.H * SS / 2
    if kind == "suits":
        for i, suit in enumerate((2, 3, 0, 1)):
            for j in range(5):
                px = (RIM + 6 + 10 * i) * SS + (5 * SS if j % 2 else 0)
                py = (RIM + 6 + 15 * j) * SS
                m = cards.suit_mask(suit, *cards.pip_size(suit, 6 * SS))
                tone = tuple(int(g * 0.55 + c * 0.45) for g, c in zip(ground, colour))
                layer.paste(Image.new("RGBA", m.size, tone + (255,)), (int(px), int(py)), m)
    r = 13 * SS
    draw.ellipse([cx - r, cy - r * 1.25, cx + r, cy + r * 1.25], fill=ground + (255,),
                 outline=colour + (255,), width=int(1.5 * SS))
    fnt = font("DejaVuSerif-Bold.ttf", 22 * SS)
    draw.text((cx, cy + SS), "V", font=fnt, fill=colour + (255,), anchor="mm")
    if kind == "crest":
        star = font("DejaVuSans.ttf", 7 * SS)
        for dy in (-1, 1):
            draw.text((cx, cy + dy * 23 * SS), "\u2605", font=star, fill=colour + (255,),
                      anchor="mm")
    img.alpha_composite(layer.resize((cards.W, cards.H), Image.LANCZOS))


def back(index):
    pattern, ground, colour, kind = BACKS[index]
    img = cards.blank_card(cards.Design((250, 250, 248), (70, 70, 70), (0, 0, 0), (0, 0, 0), "",
                                        0, 0, False, "", ((0, 0, 0),) * 3))
    inner = panel(pattern, ground, colour).convert("RGBA")
    mask = Image.new("L", inner.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, inner.width - 1, inner.height - 1], radius=2,
                                           fill=255)
    img.paste(inner, (RIM, RIM), mask)
    if kind:
        emblem(img, kind, colour, ground)
    ImageDraw.Draw(img).rounded_rectangle([RIM, RIM, cards.W - 1 - RIM, cards.H - 1 - RIM],
                                          radius=2, outline=tuple(int(c * 0.6) for c in ground)
                                          + (255,))
    return img
