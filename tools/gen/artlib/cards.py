"""Playing-card faces for the 52x82 cards of the program.

Suits by index: 0 clubs, 1 diamonds, 2 spades, 3 hearts, so that suits 0 and 2 are black and
1 and 3 red. Ranks by index: 0 Two .. 8 Ten, 9 Jack, 10 Queen, 11 King, 12 Ace.
"""
import dataclasses
import functools

import numpy as np
from PIL import Image, ImageDraw

from artlib.common import font

W, H = 52, 82
SS = 6  # supersampling factor of the face artwork
SUIT_GLYPH = {0: "\u2663", 1: "\u2666", 2: "\u2660", 3: "\u2665"}
RANK_TEXT = ["2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"]
SANS = "DejaVuSans.ttf"


@dataclasses.dataclass(frozen=True)
class Design:
    face: tuple
    edge: tuple
    red: tuple
    black: tuple
    index_font: str
    rank_px: int        # font size of the corner rank
    suit_px: int        # height of the corner suit
    large: bool         # large corner indices, pips in a smaller field
    courts: str         # "figure" or "monogram"
    court_colours: tuple  # (main, second, trim) of the court pictures


def ink(design, suit):
    return design.red if suit in (1, 3) else design.black


@functools.lru_cache(maxsize=None)
def suit_mask(suit, width, height, flip=False):
    """The suit symbol as an antialiased mask of exactly width x height pixels."""
    big = font(SANS, 240)
    glyph = SUIT_GLYPH[suit]
    canvas = Image.new("L", (320, 320), 0)
    ImageDraw.Draw(canvas).text((20, 20), glyph, font=big, fill=255)
    canvas = canvas.crop(canvas.getbbox())
    mask = canvas.resize((width, height), Image.LANCZOS)
    return mask.rotate(180) if flip else mask


def pip_size(suit, height):
    ratio = {0: 68 / 73, 1: 57 / 73, 2: 59 / 73, 3: 73 / 73}[suit]
    return max(3, int(round(height * ratio))), height


def stamp(img, suit, colour, cx, cy, height, flip=False):
    """Pastes one suit symbol centred on (cx, cy) (float pixel centre)."""
    w, h = pip_size(suit, height)
    mask = suit_mask(suit, w, h, flip)
    left, top = int(round(cx - w / 2)), int(round(cy - h / 2))
    img.paste(Image.new("RGBA", (w, h), colour + (255,)), (left, top), mask)


# Pip positions by rank (0 the Two .. 8 the Ten) on the pip field, as (column, row) with
# column -1, 0 or 1 and row from 0 (top) to 1 (bottom); pips below the middle stand turned.
PIPS = {
    0: [(0, 0), (0, 1)],
    1: [(0, 0), (0, 0.5), (0, 1)],
    2: [(-1, 0), (1, 0), (-1, 1), (1, 1)],
    3: [(-1, 0), (1, 0), (0, 0.5), (-1, 1), (1, 1)],
    4: [(-1, 0), (1, 0), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    5: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (-1, 1), (1, 1)],
    6: [(-1, 0), (1, 0), (0, 0.25), (-1, 0.5), (1, 0.5), (0, 0.75), (-1, 1), (1, 1)],
    7: [(-1, 0), (1, 0), (-1, 1 / 3), (1, 1 / 3), (0, 0.5), (-1, 2 / 3), (1, 2 / 3), (-1, 1),
        (1, 1)],
    8: [(-1, 0), (1, 0), (0, 1 / 6), (-1, 1 / 3), (1, 1 / 3), (-1, 2 / 3), (1, 2 / 3),
        (0, 5 / 6), (-1, 1), (1, 1)],
}


def pip_field(design):
    """(left column x, right column x, top row y, bottom row y, pip height)."""
    if design.large:
        return 16.5, 35.5, 26.5, 57.5, 9
    return 15.5, 36.5, 17.5, 64.5, 10


def draw_pips(img, design, suit, rank):
    colour = ink(design, suit)
    lx, rx, ty, by, ph = pip_field(design)
    cx = (lx + rx) / 2
    for col, row in PIPS[rank]:
        x = cx + col * (rx - lx) / 2
        y = ty + row * (by - ty)
        stamp(img, suit, colour, x, y, ph, flip=row > 0.5)


def draw_ace(img, design, suit):
    big = 22 if design.large else 26
    if suit == 2 and not design.large:
        # The ace of spades gets the traditional ornate large pip.
        layer = Image.new("RGBA", (W * SS, H * SS), (0, 0, 0, 0))
        d = ImageDraw.Draw(layer)
        c = (W / 2 * SS, H / 2 * SS)
        r = 19 * SS
        d.ellipse([c[0] - r, c[1] - r, c[0] + r, c[1] + r], outline=design.court_colours[2]
                  + (255,), width=int(1.2 * SS))
        layer = layer.resize((W, H), Image.LANCZOS)
        img.alpha_composite(layer)
        big = 28
    stamp(img, suit, ink(design, suit), W / 2, H / 2, big)


# The width of a corner glyph that a 10-pixel fan leaves in view, inside the card's edge column.
FAN_VISIBLE_INK = 8


def corner_index(img, design, suit, rank):
    """Rank with its suit beside it in the top-left corner and the same turned round at the
    bottom right, so fanned columns and rows both show what a card is."""
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    colour = ink(design, suit) + (255,)
    fnt = font(design.index_font, design.rank_px)
    text = RANK_TEXT[rank]
    top, left = 2, 2  # one clear column and row inside the card's edge
    if text == "10":
        # Two digits set tight, each placed by its ink, so the pair stays in the narrow corner.
        one = fnt.getbbox("1", anchor="lt")
        zero = fnt.getbbox("0", anchor="lt")
        draw.text((left - one[0], top), "1", font=fnt, fill=colour, anchor="lt")
        x0 = left + one[2] - one[0] + (1 if design.large else 0)
        draw.text((x0 - zero[0], top), "0", font=fnt, fill=colour, anchor="lt")
        right = x0 + zero[2] - zero[0]
    elif design.large:
        # A fan shows 10 pixels of a card: the whole large glyph must stand inside them, or a Q
        # loses its tail and reads as an O (or a C), and a J loses its hook and reads as an I.
        box = fnt.getbbox(text, anchor="lt")
        glyph = Image.new("RGBA", (box[2] - box[0], box[3]), (0, 0, 0, 0))
        ImageDraw.Draw(glyph).text((-box[0], 0), text, font=fnt, fill=colour, anchor="lt")
        if glyph.width > FAN_VISIBLE_INK:
            glyph = glyph.resize((FAN_VISIBLE_INK, glyph.height), Image.LANCZOS)
        layer.alpha_composite(glyph, (left, top))
        right = left + glyph.width
    else:
        box = fnt.getbbox(text, anchor="lt")
        column = 8
        x = left + max(0, column - (box[2] - box[0])) // 2
        draw.text((x - box[0], top), text, font=fnt, fill=colour, anchor="lt")
        right = x + box[2] - box[0]
    cap = fnt.getbbox("A", anchor="lt")[3]
    sh = design.suit_px
    sw, _ = pip_size(suit, sh)
    suit_x = max(right + 1, 10 if not design.large else 13)
    layer.paste(Image.new("RGBA", (sw, sh), colour), (suit_x, top + (cap - sh) // 2 + 1),
                suit_mask(suit, sw, sh))
    img.alpha_composite(layer)
    img.alpha_composite(layer.rotate(180))


def card_outline():
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, W - 1, H - 1], radius=4, fill=255)
    return mask


def blank_card(design):
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    mask = card_outline()
    img.paste(Image.new("RGBA", (W, H), design.face + (255,)), (0, 0), mask)
    ImageDraw.Draw(img).rounded_rectangle([0, 0, W - 1, H - 1], radius=4, outline=design.edge
                                          + (255,))
    return img


def face(design, suit, rank):
    """One card as RGBA, 52x82, transparent outside the rounded outline."""
    img = blank_card(design)
    if rank == 12:
        draw_ace(img, design, suit)
    elif rank >= 9:
        from artlib import courts  # imported here: the court module builds on this one
        courts.draw_court(img, design, suit, rank)
    else:
        draw_pips(img, design, suit, rank)
    corner_index(img, design, suit, rank)
    return img


def darken(rgba, factor=0.62, tint=(40, 60, 120)):
    """The selected look: the same card darker and slightly blue."""
    arr = np.asarray(rgba).astype(np.float32)
    rgb = arr[..., :3] * factor + np.asarray(tint, np.float32) * (1 - factor) * 0.6
    arr[..., :3] = rgb
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGBA")
