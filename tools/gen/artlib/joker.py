"""The joker: a jester's cap with bells, "JOKER" down the corners."""
from PIL import Image, ImageDraw

from artlib import cards
from artlib.common import font


def joker(design):
    img = cards.blank_card(design)
    s = cards.SS
    layer = Image.new("RGBA", (cards.W * s, cards.H * s), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    main, second, trim = design.court_colours
    cx = cards.W / 2

    def p(points):
        return [(x * s, y * s) for x, y in points]

    top = 34 if design.large else 30
    # Three floppy points of the cap, each ending in a bell.
    tips = [(cx - 15, top - 14), (cx, top - 19), (cx + 15, top - 14)]
    colours = [main, second, main]
    for (tx, ty), colour in zip(tips, colours):
        draw.polygon(p([(cx - 11, top + 6), (tx, ty), (cx + 11, top + 6)]), fill=colour + (255,),
                     outline=(30, 25, 25, 255))
    for tx, ty in tips:
        draw.ellipse(p([(tx - 2.6, ty - 2.6), (tx + 2.6, ty + 2.6)]), fill=trim + (255,),
                     outline=(30, 25, 25, 255))
    # Band, face and collar.
    draw.rounded_rectangle(p([(cx - 12, top + 4), (cx + 12, top + 9)]), radius=2 * s,
                           fill=trim + (255,), outline=(30, 25, 25, 255))
    draw.ellipse(p([(cx - 7, top + 7), (cx + 7, top + 23)]), fill=(246, 214, 178, 255),
                 outline=(30, 25, 25, 255))
    for ex in (cx - 3, cx + 3):
        draw.ellipse(p([(ex - 1, top + 12.5), (ex + 1, top + 14.5)]), fill=(30, 25, 25, 255))
    draw.arc(p([(cx - 4, top + 14), (cx + 4, top + 20)]), 20, 160, fill=(190, 30, 40, 255),
             width=int(0.9 * s))
    for k in range(5):
        x = cx - 12 + 6 * k
        draw.polygon(p([(x, top + 22), (x + 6, top + 22), (x + 3, top + 29)]),
                     fill=(colours[k % 3] if k % 2 == 0 else trim) + (255,),
                     outline=(30, 25, 25, 255))
    img.alpha_composite(layer.resize((cards.W, cards.H), Image.LANCZOS))
    corner_word(img, design)
    return img


def corner_word(img, design):
    layer = Image.new("RGBA", (cards.W, cards.H), (0, 0, 0, 0))
    draw = ImageDraw.Draw(layer)
    size = 9 if design.large else 8
    fnt = font("DejaVuSansCondensed-Bold.ttf", size)
    colour = design.red + (255,)
    for i, letter in enumerate("JOKER"):
        draw.text((5, 2 + i * (size - 1)), letter, font=fnt, fill=colour, anchor="mt")
    img.alpha_composite(layer)
    img.alpha_composite(layer.rotate(180))
