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
    """(left column x, right column x, top row y, bottom row y, pip height). The pips keep
    clear of the strip a fan leaves in view, with a gap after the suit of the corner index."""
    if design.large:
        return 16.5, 35.5, 26.5, 57.5, 9
    return 17.5, 34.5, 18.5, 63.5, 10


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


# Rows of cards laid 10 pixels apart (a three-card waste, a foundation fanned sideways, the
# narrowest fans of the program) leave this many columns of a covered card in view, its edge
# among them. The rank and a suit of the corner index stand inside them: from one clear column
# inside the edge to the column before the next card's edge.
FAN_STRIP = 10
INDEX_LEFT = 2
INDEX_WIDTH = FAN_STRIP - INDEX_LEFT
INDEX_TOP = 2
# Rows a rank may reach below its capitals' baseline (a Q's tail, a J's hook).
RANK_DESCENT = 2
# The suit under the rank is at most as wide as the strip; the one beside it is for columns
# fanned downwards, which show the top rows of a card across its whole width.
UNDER_SUIT_HEIGHT = 8


def index_geometry(design):
    """(height of the capitals, first row of the suit under the rank, left of the suit beside
    it); the same on every card of a design, so a fan shows its suits in one line."""
    cap = font(design.index_font, design.rank_px).getbbox("A", anchor="lt")[3]
    under_top = INDEX_TOP + cap + RANK_DESCENT + 1
    beside_left = FAN_STRIP + (3 if design.large else 1)
    return cap, under_top, beside_left


def glyph_ink(design, char):
    """One character's ink as a mask, cropped to its columns; row 0 is the top of the capitals."""
    fnt = font(design.index_font, design.rank_px)
    box = fnt.getbbox(char, anchor="lt")
    mask = Image.new("L", (box[2] - box[0] + 2, box[3] + 1), 0)
    ImageDraw.Draw(mask).text((1 - box[0], 0), char, font=fnt, fill=255, anchor="lt")
    ink = mask.getbbox()
    return mask.crop((ink[0], 0, ink[2], ink[3]))


def narrowed_to(mask, width):
    return mask.resize((width, mask.height), Image.LANCZOS) if mask.width > width else mask


def without_foot(one):
    """A "1" as its stem and flag: below the middle only the stem's columns keep their ink."""
    arr = np.asarray(one).copy()
    middle = arr.shape[0] // 2
    stem = np.nonzero(arr[middle] > 0)[0]
    arr[middle:, :stem[0]] = 0
    arr[middle:, stem[-1] + 1:] = 0
    arr[middle:, stem[0]:stem[-1] + 1] = arr[middle, stem[0]:stem[-1] + 1]
    mask = Image.fromarray(arr, "L")
    return mask.crop(mask.getbbox())


# The Ten's "1" as a stem with its flag, this wide; its "0" takes the rest of the strip.
TEN_ONE_WIDTH = 3


def rank_mask(design, text):
    """The rank's ink, fitted into the strip's width and above the suit under it: a wider rank
    is narrowed, never cut. Row 0 is the top of the capitals."""
    if text == "10":
        # Both digits keep their shape in the strip only when the one drops its foot.
        one = narrowed_to(without_foot(glyph_ink(design, "1")), TEN_ONE_WIDTH)
        zero = narrowed_to(glyph_ink(design, "0"), INDEX_WIDTH - TEN_ONE_WIDTH)
        mask = Image.new("L", (one.width + zero.width, max(one.height, zero.height)), 0)
        mask.paste(one, (0, 0))
        mask.paste(zero, (one.width, 0))
    else:
        mask = glyph_ink(design, text)
    _, under_top, _ = index_geometry(design)
    height_limit = under_top - 1 - INDEX_TOP
    if mask.width > INDEX_WIDTH or mask.height > height_limit:
        mask = mask.resize((min(mask.width, INDEX_WIDTH), min(mask.height, height_limit)),
                           Image.LANCZOS)
    return mask


def paste_suit(layer, suit, colour, left, top, height):
    width, _ = pip_size(suit, height)
    layer.paste(Image.new("RGBA", (width, height), colour), (left, top),
                suit_mask(suit, width, height))


def corner_index(img, design, suit, rank):
    """The rank with a suit under it in the top-left corner, all inside the strip a fan leaves
    in view, and a suit beside it for downward fans; the same turned round at the bottom right."""
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    colour = ink(design, suit) + (255,)
    cap, under_top, beside_left = index_geometry(design)
    rank_ink = rank_mask(design, RANK_TEXT[rank])
    layer.paste(Image.new("RGBA", rank_ink.size, colour),
                (INDEX_LEFT + (INDEX_WIDTH - rank_ink.width) // 2, INDEX_TOP), rank_ink)
    under_width, _ = pip_size(suit, UNDER_SUIT_HEIGHT)
    paste_suit(layer, suit, colour, INDEX_LEFT + (INDEX_WIDTH - under_width + 1) // 2, under_top,
               UNDER_SUIT_HEIGHT)
    sh = design.suit_px
    paste_suit(layer, suit, colour, beside_left, INDEX_TOP + (cap - sh) // 2 + 1, sh)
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
