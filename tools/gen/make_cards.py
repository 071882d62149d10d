"""The card artwork: four face strips with their selected (dark) forms, the jokers, the
backs. Every card sits at the top-left of its 53x83 cell, the rest of the cell is the key."""
from PIL import Image

from artlib import backs, cards, common, joker
from artlib.decks import CLASSIC, DECKS, large

SUIT_ROW = {2: 0, 3: 1, 0: 2, 1: 3}


def cell_origin(suit, rank):
    column = 0 if rank == 12 else rank + 1
    return 54 * column + 1, 84 * SUIT_ROW[suit]


def face_strips(design):
    normal = Image.new("RGBA", (702, 336), (0, 0, 0, 0))
    dark = Image.new("RGBA", (702, 336), (0, 0, 0, 0))
    for suit in range(4):
        for rank in range(13):
            card = cards.face(design, suit, rank)
            origin = cell_origin(suit, rank)
            normal.alpha_composite(card, origin)
            dark.alpha_composite(cards.darken(card), origin)
    return common.keyed(normal), common.keyed(dark)


def narrowed(card):
    """Drops one inner column: the jokers strip's later cells share their edge columns."""
    out = Image.new("RGBA", (cards.W - 1, cards.H), (0, 0, 0, 0))
    out.paste(card.crop((0, 0, 1, cards.H)), (0, 0))
    out.paste(card.crop((2, 0, cards.W, cards.H)), (1, 0))
    return out


def jokers_strip():
    """Cells start every 52 pixels: x 52 the joker of the plain decks, x 104 the joker of the
    large-index decks, x 156 its selected form. Neighbouring cells share one column, so the
    cards from x 104 on are one pixel narrower and start one pixel into their cell."""
    strip = Image.new("RGBA", (217, 85), (0, 0, 0, 0))
    strip.alpha_composite(joker.joker(CLASSIC), (52, 0))
    big = joker.joker(large(CLASSIC))
    strip.alpha_composite(narrowed(big), (105, 0))
    strip.alpha_composite(narrowed(cards.darken(big)), (157, 0))
    return common.keyed(strip)


def backs_strip():
    strip = Image.new("RGBA", (1135, 85), (0, 0, 0, 0))
    for i in range(len(backs.BACKS)):
        strip.alpha_composite(backs.back(i), (54 * i + 1, 0))
    return common.keyed(strip)


def generate(out_dir):
    for name, design in DECKS.items():
        normal, dark = face_strips(design)
        common.save_bmp(normal, out_dir, name + ".bmp")
        common.save_bmp(dark, out_dir, name + "_dark.bmp")
    common.save_bmp(jokers_strip(), out_dir, "jokers.bmp")
    common.save_bmp(backs_strip(), out_dir, "backs.bmp")
