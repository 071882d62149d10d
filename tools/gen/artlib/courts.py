"""Court cards: a framed, double-ended picture in the middle of the card.

Two looks: "figure", a small crowned bust drawn from shapes, and "monogram", a bold letter
under a crown emblem. Both are drawn for the upper half and turned round for the lower half,
as on printed cards.
"""
from PIL import Image, ImageDraw

from artlib import cards
from artlib.common import font

# Left, top, right (exclusive), bottom (exclusive); the frame's edge stands beyond the strip a
# fan leaves in view, where the rank and suit of the corner index are.
FRAME = (12, 13, 40, 69)
FRAME_LARGE = (12, 19, 40, 63)
SKIN = (246, 214, 178)
OUTLINE = (30, 25, 25)
EMBLEM = {9: "\u265e", 10: "\u265b", 11: "\u265a"}  # knight, queen, king


def frame_box(design):
    return FRAME_LARGE if design.large else FRAME


def draw_court(img, design, suit, rank):
    left, top, right, bottom = frame_box(design)
    fw, fh = right - left, bottom - top
    half_h = fh // 2
    painter = figure_half if design.courts == "figure" else monogram_half
    # Both looks are drawn on the full-size picture's half and shrunk to this frame.
    full_w, full_h = FRAME[2] - FRAME[0], (FRAME[3] - FRAME[1]) // 2
    half = Image.new("RGBA", (full_w * cards.SS, full_h * cards.SS), (0, 0, 0, 0))
    painter(ImageDraw.Draw(half), half, design, suit, rank, cards.SS)
    half = half.resize((fw, half_h), Image.LANCZOS)
    panel = Image.new("RGBA", (fw, fh), tint(design, suit) + (255,))
    panel.alpha_composite(half, (0, 0))
    panel.alpha_composite(half.rotate(180), (0, fh - half_h))
    img.alpha_composite(panel, (left, top))
    draw = ImageDraw.Draw(img)
    draw.rectangle([left - 1, top - 1, right, bottom], outline=cards.ink(design, suit) + (255,))
    draw.line([(left, top + fh // 2), (right - 1, top + fh // 2)],
              fill=design.court_colours[2] + (255,))


def tint(design, suit):
    """A pale ground for the picture, warm for the red suits and cool for the black."""
    return (250, 234, 228) if suit in (1, 3) else (230, 236, 246)


def figure_half(draw, img, design, suit, rank, s):
    main, second, trim = design.court_colours
    if suit in (1, 3):
        main, second = second, main
    w = draw.im.size[0] / s
    cx = w / 2

    def p(points):
        return [(x * s, y * s) for x, y in points]

    # Robe and shoulders, with a sash of the second colour across the chest.
    draw.polygon(p([(1.5, 28), (3, 21), (cx - 5, 17.8), (cx + 5, 17.8), (w - 3, 21), (w - 1.5, 28)]),
                 fill=main + (255,), outline=OUTLINE + (255,))
    draw.polygon(p([(4, 21.5), (8, 19.5), (w - 4, 28), (w - 10, 28)]), fill=second + (255,))
    for k in range(4):  # stripes of trim on the sleeves
        x = 3.5 + k * 1.6
        draw.line(p([(x, 22 + k * 0.6), (x - 0.8, 28)]), fill=trim + (255,), width=max(1, s // 2))
        draw.line(p([(w - x, 22 + k * 0.6), (w - x + 0.8, 28)]), fill=trim + (255,),
                  width=max(1, s // 2))
    collar = (250, 250, 250) if rank == 11 else trim
    draw.chord(p([(cx - 6.5, 15.5), (cx + 6.5, 21.5)]), 0, 180, fill=collar + (255,),
               outline=OUTLINE + (255,))
    if rank == 11:  # ermine spots on the king's collar
        for dx in (-3.5, 0, 3.5):
            draw.ellipse(p([(cx + dx - 0.6, 18.6), (cx + dx + 0.6, 19.8)]), fill=OUTLINE + (255,))
    if rank == 10:  # a necklace
        draw.arc(p([(cx - 4, 14.5), (cx + 4, 21)]), 20, 160, fill=(240, 240, 250, 255),
                 width=max(1, s // 2))
    # Head.
    draw.rectangle(p([(cx - 1.8, 14), (cx + 1.8, 17.5)]), fill=SKIN + (255,))
    if rank == 10:  # long hair behind the queen's face
        draw.ellipse(p([(cx - 7, 4), (cx + 7, 19)]), fill=(150, 90, 30, 255),
                     outline=OUTLINE + (255,))
    draw.ellipse(p([(cx - 5, 5), (cx + 5, 16)]), fill=SKIN + (255,),
                 outline=OUTLINE + (255,), width=max(1, s // 2))
    draw.ellipse(p([(cx - 2.8, 9.0), (cx - 1.3, 10.5)]), fill=OUTLINE + (255,))
    draw.ellipse(p([(cx + 1.3, 9.0), (cx + 2.8, 10.5)]), fill=OUTLINE + (255,))
    draw.line(p([(cx, 10.5), (cx - 0.6, 12.3)]), fill=(190, 140, 110, 255), width=max(1, s // 2))
    draw.line(p([(cx - 1.3, 13.6), (cx + 1.3, 13.6)]), fill=(180, 40, 40, 255),
              width=max(1, s // 2))
    if rank == 11:  # the king's beard
        draw.polygon(p([(cx - 4.8, 11.5), (cx - 2, 13), (cx + 2, 13), (cx + 4.8, 11.5),
                        (cx + 3, 17.5), (cx, 19.5), (cx - 3, 17.5)]), fill=(236, 236, 236, 255),
                     outline=OUTLINE + (255,))
        draw.line(p([(cx - 1.5, 14.2), (cx + 1.5, 14.2)]), fill=(180, 40, 40, 255),
                  width=max(1, s // 2))
    headgear(draw, p, cx, rank, trim, second)
    # What each court holds: a sword, a flower, a halberd.
    if rank == 11:
        draw.line(p([(w - 5, 1.5), (w - 5, 24)]), fill=(200, 200, 210, 255), width=int(1.3 * s))
        draw.line(p([(w - 7.5, 20.5), (w - 2.5, 20.5)]), fill=trim + (255,), width=int(1.3 * s))
    elif rank == 10:
        draw.line(p([(5, 8), (6.5, 24)]), fill=(40, 120, 40, 255), width=int(1.0 * s))
        draw.ellipse(p([(2.5, 4.5), (7.5, 9.5)]), fill=(220, 60, 90, 255),
                     outline=OUTLINE + (255,))
        draw.ellipse(p([(4.2, 6.2), (5.8, 7.8)]), fill=trim + (255,))
    else:
        draw.line(p([(w - 5, 3), (w - 5, 26)]), fill=(120, 80, 40, 255), width=int(1.1 * s))
        draw.polygon(p([(w - 5, 1), (w - 2.5, 5), (w - 5, 7), (w - 7.5, 5)]),
                     fill=(200, 200, 210, 255), outline=OUTLINE + (255,))
    # The suit sign in the upper corner of the picture.
    sign = cards.suit_mask(suit, *cards.pip_size(suit, 5 * s))
    colour = cards.ink(design, suit)
    img.paste(Image.new("RGBA", sign.size, colour + (255,)), (int(1.5 * s), int(1.5 * s)), sign)


def headgear(draw, p, cx, rank, trim, second):
    gold = trim + (255,)
    if rank == 11:  # crown with three points
        draw.polygon(p([(cx - 5, 7), (cx - 5.5, 1.5), (cx - 2.8, 4.2), (cx, 0.5), (cx + 2.8, 4.2),
                        (cx + 5.5, 1.5), (cx + 5, 7)]), fill=gold, outline=OUTLINE + (255,))
        draw.ellipse(p([(cx - 0.9, 4.6), (cx + 0.9, 6.4)]), fill=(200, 30, 40, 255))
    elif rank == 10:  # rounded tiara
        draw.polygon(p([(cx - 4.5, 7), (cx - 4, 3), (cx - 2, 4.5), (cx, 2), (cx + 2, 4.5),
                        (cx + 4, 3), (cx + 4.5, 7)]), fill=gold, outline=OUTLINE + (255,))
        for x in (cx - 4, cx, cx + 4):
            draw.ellipse(p([(x - 0.8, 1.2 + (x == cx) * -0.2), (x + 0.8, 2.8)]), fill=gold)
    else:  # a cap with a feather
        draw.pieslice(p([(cx - 5.5, 2), (cx + 5.5, 12)]), 180, 360, fill=second + (255,),
                      outline=OUTLINE + (255,))
        draw.line(p([(cx - 5.5, 7), (cx + 5.5, 7)]), fill=gold, width=int(1.2 * cards.SS / 2))
        draw.line(p([(cx + 3, 4), (cx + 7, 0.5)]), fill=(240, 240, 240, 255), width=int(1.2 * 6))


def monogram_half(draw, img, design, suit, rank, s):
    _main, _second, trim = design.court_colours
    colour = cards.ink(design, suit)
    w, h = img.size
    letter = cards.RANK_TEXT[rank]
    fnt = font("DejaVuSerif-Bold.ttf", int(20 * s))
    left, top, right, bottom = draw.textbbox((0, 0), letter, font=fnt, anchor="lt")
    # Placed by the glyph's own box: the J's tail must not cross into the turned half.
    x = (w - (right - left)) / 2 - left + 0.3 * s
    y = h - 1.0 * s - bottom
    draw.text((x, y), letter, font=fnt, fill=colour + (255,), anchor="lt",
              stroke_width=int(0.3 * s), stroke_fill=colour + (255,))
    emblem = font("DejaVuSans.ttf", int(10 * s))
    draw.text((w / 2, 0.3 * s), EMBLEM[rank], font=emblem, fill=trim + (255,), anchor="mt",
              stroke_width=int(0.45 * s), stroke_fill=(70, 45, 10, 255))
    sign = cards.suit_mask(suit, *cards.pip_size(suit, 6 * s))
    for x in (int(2.2 * s), w - int(2.2 * s) - sign.size[0]):
        img.paste(Image.new("RGBA", sign.size, colour + (255,)), (x, int(11 * s)), sign)
