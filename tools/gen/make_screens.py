"""Full-screen pictures: the title screen with the sixty game names where the chooser looks
for them, its highlight picture, the title buttons, the logo splash, the win and lose
screens."""
import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artlib import cards, common, games, texture
from artlib.common import font
from artlib.decks import CLASSIC

GOLD = (232, 190, 90)
GOLD_LIGHT = (255, 226, 140)
CREAM = (246, 236, 206)
ENTRY_W, ENTRY_H = 174, 27
SERIF_BOLD = "DejaVuSerif-Bold.ttf"


def felt_screen(seed, dark, light):
    img = texture.felt(seed, (800, 600), dark, light, 0.55)
    return img.convert("RGB")


def gold_border(img, inset=6):
    d = ImageDraw.Draw(img)
    d.rectangle([inset, inset, 799 - inset, 599 - inset], outline=GOLD, width=2)
    d.rectangle([inset + 5, inset + 5, 794 - inset, 594 - inset], outline=(150, 110, 40))
    for cx, cy in ((inset, inset), (799 - inset, inset), (inset, 599 - inset),
                   (799 - inset, 599 - inset)):
        d.ellipse([cx - 5, cy - 5, cx + 5, cy + 5], fill=GOLD, outline=(110, 80, 20))


def card_fan(img, centre, picks, spread=11, radius=260, scale=1.0):
    """Real cards from the classic deck, fanned round a point far below them."""
    cx, cy = centre
    count = len(picks)
    for i, (suit, rank) in enumerate(picks):
        angle = (i - (count - 1) / 2) * spread
        face = cards.face(CLASSIC, suit, rank)
        if scale != 1.0:
            face = face.resize((int(cards.W * scale), int(cards.H * scale)), Image.LANCZOS)
        turned = face.rotate(-angle, resample=Image.BICUBIC, expand=True)
        rad = np.radians(angle)
        x = cx + radius * np.sin(rad) - turned.width / 2
        y = cy - radius * np.cos(rad) + radius - turned.height / 2
        shadow = Image.new("RGBA", turned.size, (0, 0, 0, 0))
        shadow.putalpha(turned.getchannel("A").point(lambda a: a // 2))
        shadow = shadow.filter(ImageFilter.GaussianBlur(3))
        img.paste((0, 0, 0), (int(x) + 4, int(y) + 5), shadow)
        img.paste(turned, (int(x), int(y)), turned)


def title_words(img, centre, text, size, fill=GOLD_LIGHT, glow=3):
    common.embossed_text(img, centre, text, font(SERIF_BOLD, size), fill, shadow=(20, 12, 4),
                         light=None, glow=glow)


def entry_plate(look):
    """One chooser entry (175x28, the last row and column left clear): 0 plain, 1 lit."""
    s = 4
    big = Image.new("RGBA", (175 * s, 28 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    box = [0, 0, ENTRY_W * s - 1, (ENTRY_H - 1) * s - 1]
    if look:
        d.rounded_rectangle(box, radius=7 * s, fill=(90, 60, 14, 255))
        grad = Image.new("RGBA", (1, 2))
        grad.putpixel((0, 0), (255, 232, 150, 255))
        grad.putpixel((0, 1), (206, 150, 50, 255))
        grad = grad.resize((box[2] - 2 * s, box[3] - 2 * s), Image.BILINEAR)
        mask = Image.new("L", grad.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, grad.width - 1, grad.height - 1],
                                               radius=6 * s, fill=255)
        big.paste(grad, (s, s), mask)
    else:
        d.rounded_rectangle(box, radius=7 * s, fill=(0, 0, 0, 95), outline=(200, 160, 70, 150),
                            width=s)
    return big.resize((175, 28), Image.LANCZOS)


def entry_font_size():
    """One size for every entry: the largest at which the longest title still fits, so no
    title stands smaller than its neighbours."""
    size = 15
    while any(font(SERIF_BOLD, size).getlength(t) > ENTRY_W - 14 for t in games.TITLES):
        size -= 1
    return size


def entry_text(plate, title, look):
    d = ImageDraw.Draw(plate)
    fnt = font(SERIF_BOLD, entry_font_size())
    centre = (ENTRY_W / 2, ENTRY_H / 2 - 0.5)
    if look:
        d.text((centre[0], centre[1] + 1), title, font=fnt, fill=(255, 240, 190, 200), anchor="mm")
        d.text(centre, title, font=fnt, fill=(60, 30, 6, 255), anchor="mm")
    else:
        d.text((centre[0] + 1, centre[1] + 1), title, font=fnt, fill=(0, 0, 0, 220), anchor="mm")
        d.text(centre, title, font=fnt, fill=CREAM + (255,), anchor="mm")
    return plate


def title_screen():
    img = felt_screen(11, (6, 52, 26), (30, 112, 58))
    gold_border(img)
    card_fan(img, (397, 66), [(2, 12), (3, 11), (0, 10), (1, 9), (2, 8)], spread=12,
             radius=230)
    title_words(img, (397, 150), "Varnel", 50)
    title_words(img, (397, 190), "SOLITAIRE", 24, fill=CREAM, glow=2)
    canvas = img.convert("RGBA")
    for index, title in enumerate(games.TITLES):
        (sx, sy), _ = games.chooser_entry(index)
        canvas.alpha_composite(entry_text(entry_plate(0), title, 0), (sx, sy))
    d = ImageDraw.Draw(canvas)
    # Between the last row of entries (down to y 573) and the inner frame line (y 588).
    d.text((397, 580), "Sixty games of patience  \u2022  click a title to play", font=font(
        "DejaVuSans.ttf", 10), fill=(200, 190, 150, 255), anchor="mm")
    return canvas.convert("RGB")


def highlight_picture():
    img = Image.new("RGBA", (701, 477), (0, 0, 0, 0))
    for index, title in enumerate(games.TITLES):
        _, (hx, hy) = games.chooser_entry(index)
        img.alpha_composite(entry_text(entry_plate(1), title, 1), (hx, hy))
    return common.keyed_over(img, (20, 80, 40), 40)


def title_button(label, icon, look):
    """84x54, transparent round its plate. look: 0 normal, 1 lit, 2 pressed."""
    s = 4
    big = Image.new("RGBA", (84 * s, 54 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    off = s if look == 2 else 0
    d.rounded_rectangle([2 * s + off, 2 * s + off, 81 * s + off, 51 * s + off], radius=9 * s,
                        fill=(70, 46, 10, 255))
    d.rounded_rectangle([3 * s + off, 3 * s + off, 80 * s + off, 50 * s + off], radius=8 * s,
                        fill=(GOLD_LIGHT if look == 1 else GOLD) + (255,))
    face = {0: (24, 60, 34), 1: (36, 92, 52), 2: (14, 40, 22)}[look]
    d.rounded_rectangle([6 * s + off, 6 * s + off, 77 * s + off, 47 * s + off], radius=6 * s,
                        fill=face + (255,))
    ink = (GOLD_LIGHT if look else CREAM) + (255,)
    icon(d, 42 * s + off, 18 * s + off, s, ink)
    d.text((42 * s + off, 38 * s + off), label, font=font("DejaVuSans-Bold.ttf", 12 * s),
           fill=ink, anchor="mm")
    return big.resize((84, 54), Image.LANCZOS)


def person_icon(d, cx, cy, s, ink):
    d.ellipse([cx - 4 * s, cy - 9 * s, cx + 4 * s, cy - 1 * s], fill=ink)
    d.pieslice([cx - 8 * s, cy, cx + 8 * s, cy + 14 * s], 180, 360, fill=ink)


def door_icon(d, cx, cy, s, ink):
    d.rectangle([cx - 7 * s, cy - 9 * s, cx + 1 * s, cy + 6 * s], outline=ink, width=int(1.6 * s))
    d.line([(cx - 2 * s, cy - 1.5 * s), (cx + 8 * s, cy - 1.5 * s)], fill=ink, width=int(2 * s))
    d.polygon([(cx + 10 * s, cy - 1.5 * s), (cx + 5 * s, cy - 6 * s), (cx + 5 * s, cy + 3 * s)],
              fill=ink)


def title_buttons():
    img = Image.new("RGBA", (256, 111), (0, 0, 0, 0))
    for row, (label, icon) in enumerate((("Exit", door_icon), ("Player", person_icon))):
        for look in range(3):
            img.alpha_composite(title_button(label, icon, look), (84 * look, 54 * row))
    return common.keyed_over(img, (20, 80, 40), 50)


def logo_screen():
    img = texture.velvet(21, (800, 600), (6, 8, 20), (30, 34, 70)).convert("RGB")
    canvas = img.convert("RGBA")
    layer = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy, r = 400, 240, 110
    d.ellipse([cx - r, cy - r, cx + r, cy + r], fill=(14, 18, 44, 255), outline=GOLD + (255,),
              width=5)
    d.ellipse([cx - r + 12, cy - r + 12, cx + r - 12, cy + r - 12], outline=(150, 110, 40, 255),
              width=2)
    for k, suit in enumerate((2, 3, 0, 1)):
        angle = np.radians(45 + 90 * k)
        px, py = cx + 84 * np.cos(angle), cy + 84 * np.sin(angle)
        mask = cards.suit_mask(suit, *cards.pip_size(suit, 22))
        colour = (220, 40, 50) if suit in (1, 3) else (235, 235, 240)
        layer.paste(Image.new("RGBA", mask.size, colour + (255,)),
                    (int(px - mask.width / 2), int(py - mask.height / 2)), mask)
    canvas.alpha_composite(layer)
    img = canvas.convert("RGB")
    common.embossed_text(img, (cx, cy - 2), "V", font(SERIF_BOLD, 112), GOLD_LIGHT,
                         shadow=(0, 0, 0), glow=4)
    common.embossed_text(img, (cx, 410), "VARNEL SOFTWARE", font(SERIF_BOLD, 40), GOLD_LIGHT,
                         shadow=(0, 0, 0), glow=3)
    common.embossed_text(img, (cx, 455), "presents", font("DejaVuSerif-Italic.ttf", 20), CREAM,
                         shadow=(0, 0, 0))
    return img


def win_screen():
    img = texture.starfield(31, (800, 600), (40, 10, 60), (120, 40, 20), stars=400).convert(
        "RGB")
    gen = common.rng(32)
    canvas = img.convert("RGBA")
    for _ in range(26):  # cards tumbling down the screen
        suit, rank = int(gen.integers(0, 4)), int(gen.integers(0, 13))
        face = cards.face(CLASSIC, suit, rank).rotate(float(gen.uniform(-40, 40)),
                                                      resample=Image.BICUBIC, expand=True)
        canvas.alpha_composite(face, (int(gen.integers(-20, 780)), int(gen.integers(-30, 560))))
    img = canvas.convert("RGB").filter(ImageFilter.GaussianBlur(1.2))
    for _ in range(300):  # confetti
        x, y = int(gen.integers(0, 800)), int(gen.integers(0, 600))
        colour = tuple(int(v) for v in gen.integers(120, 256, 3))
        ImageDraw.Draw(img).rectangle([x, y, x + 3, y + 2], fill=colour)
    panel = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    ImageDraw.Draw(panel).rounded_rectangle([150, 220, 650, 380], radius=24, fill=(0, 0, 0, 150),
                                            outline=GOLD + (255,), width=3)
    img = Image.alpha_composite(img.convert("RGBA"), panel).convert("RGB")
    common.embossed_text(img, (400, 278), "You Win!", font(SERIF_BOLD, 64), GOLD_LIGHT,
                         shadow=(0, 0, 0), glow=4)
    common.embossed_text(img, (400, 344), "Congratulations, you have won the game!",
                         font("DejaVuSerif.ttf", 22), CREAM, shadow=(0, 0, 0))
    return img


def lose_screen():
    img = texture.felt(41, (800, 600), (10, 16, 34), (40, 52, 84), 0.6).convert("RGB")
    gen = common.rng(42)
    canvas = img.convert("RGBA")
    for _ in range(14):  # a scattered, abandoned deal
        back_or_face = cards.face(CLASSIC, int(gen.integers(0, 4)), int(gen.integers(0, 13)))
        turned = back_or_face.rotate(float(gen.uniform(-60, 60)), resample=Image.BICUBIC,
                                     expand=True)
        faded = turned.copy()
        faded.putalpha(turned.getchannel("A").point(lambda a: a * 2 // 3))
        canvas.alpha_composite(faded, (int(gen.integers(40, 700)), int(gen.integers(40, 480))))
    img = canvas.convert("RGB").filter(ImageFilter.GaussianBlur(2))
    panel = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    ImageDraw.Draw(panel).rounded_rectangle([150, 220, 650, 380], radius=24, fill=(0, 0, 0, 160),
                                            outline=(150, 160, 190, 255), width=3)
    img = Image.alpha_composite(img.convert("RGBA"), panel).convert("RGB")
    common.embossed_text(img, (400, 278), "Game Over", font(SERIF_BOLD, 60), (210, 220, 240),
                         shadow=(0, 0, 0), glow=4)
    common.embossed_text(img, (400, 344), "Better luck with the next deal.",
                         font("DejaVuSerif.ttf", 22), (200, 206, 220), shadow=(0, 0, 0))
    return img


def generate(out_dir):
    common.save_jpeg(title_screen(), out_dir, "title.jpg", quality=94)
    common.save_bmp(highlight_picture(), out_dir, "hilight_title.bmp")
    common.save_bmp(title_buttons(), out_dir, "titlebtn.bmp")
    common.save_jpeg(logo_screen(), out_dir, "logo.jpg")
    common.save_jpeg(win_screen(), out_dir, "winscreen.jpg")
    common.save_jpeg(lose_screen(), out_dir, "losescreen.jpg")
