"""The artwork of the six themes: backdrops with their menu bar, dialog pictures (frame,
title plaque, skin buttons), menu titles, popup panels, check marks, empty-pile outlines and
the in-game title banners."""
import numpy as np
from PIL import Image, ImageDraw

from artlib import common, games
from artlib.common import font
from artlib.themes import BANNER_FILES, THEMES

BAR_HEIGHT = 32
MENU_TITLES = [("Game", 54, 0), ("Options", 155, 48), ("View", 256, 24), ("Help", 357, 72)]
BUTTON_W, BUTTON_H = 206, 107
CHECK_COLOURS = {0: ((255, 220, 128), (80, 50, 10)), 13: ((70, 40, 16), (250, 240, 210)),
                 26: ((20, 60, 66), (240, 246, 244)), 39: ((40, 80, 24), (246, 250, 230))}


def shade(colour, factor):
    return tuple(int(max(0, min(255, c * factor))) for c in colour)


def backdrop(theme, index):
    img = theme.backdrop(100 + index).convert("RGB")
    bar = theme.bar(200 + index, (800, BAR_HEIGHT)).convert("RGB")
    img.paste(bar, (0, 0))
    draw = ImageDraw.Draw(img)
    draw.line([(0, BAR_HEIGHT - 2), (799, BAR_HEIGHT - 2)], fill=theme.rim)
    draw.line([(0, BAR_HEIGHT - 1), (799, BAR_HEIGHT - 1)], fill=theme.rim_dark)
    # A soft shadow under the bar.
    arr = np.asarray(img, np.float32)
    for i in range(6):
        arr[BAR_HEIGHT + i] *= 0.62 + 0.06 * i
    return common.to_image(arr)


def bevel_frame(draw, box, theme, width=8):
    """An 8-pixel frame: dark outer line, accent band, dark line, light inner bevel."""
    x1, y1, x2, y2 = box
    draw.rectangle(box, outline=shade(theme.rim_dark, 0.6))
    for i in range(1, 4):
        draw.rectangle([x1 + i, y1 + i, x2 - i, y2 - i], outline=shade(theme.rim, 1.12 - i * 0.1))
    draw.rectangle([x1 + 4, y1 + 4, x2 - 4, y2 - 4], outline=theme.rim_dark)
    draw.rectangle([x1 + 5, y1 + 5, x2 - 5, y2 - 5], outline=shade(theme.rim_dark, 0.8))
    for i in (6, 7):
        light = shade(theme.rim, 0.55 if i == 6 else 0.35)
        draw.line([(x1 + i, y2 - i), (x1 + i, y1 + i), (x2 - i, y1 + i)], fill=light)


def dialog_picture(theme, index):
    body = theme.body(300 + index, (800, 600)).convert("RGB")
    draw = ImageDraw.Draw(body)
    bevel_frame(draw, (0, 0, 799, 599), theme)
    return body


def plaque(theme):
    """The title plaque, 313x24, transparent round its rounded shape."""
    s = 6
    big = Image.new("RGBA", (313 * s, 24 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    d.rounded_rectangle([0, 0, 313 * s - 1, 24 * s - 1], radius=11 * s, fill=theme.rim_dark
                        + (255,))
    d.rounded_rectangle([s, s, 313 * s - 1 - s, 24 * s - 1 - s], radius=10 * s,
                        fill=theme.rim + (255,))
    d.rounded_rectangle([3 * s, 3 * s, 313 * s - 1 - 3 * s, 24 * s - 1 - 3 * s], radius=8 * s,
                        fill=theme.plaque + (255,))
    for cx in (14 * s, 299 * s):  # small studs at the ends
        d.ellipse([cx - 3 * s, 12 * s - 3 * s, cx + 3 * s, 12 * s + 3 * s], fill=theme.rim + (255,),
                  outline=theme.rim_dark + (255,), width=s)
    return big.resize((313, 24), Image.LANCZOS)


def button(theme, body, pressed):
    """One skin-button look, 206x107, on the dialog's own surface."""
    img = body.crop((20, 20, 20 + BUTTON_W, 20 + BUTTON_H)).convert("RGBA")
    s = 4
    layer = Image.new("RGBA", (BUTTON_W * s, BUTTON_H * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    off = 2 if pressed else 0
    box = [off * s, off * s, (BUTTON_W - 4 + off) * s - 1, (BUTTON_H - 5 + off) * s - 1]
    if not pressed:
        d.rounded_rectangle([3 * s, 3 * s, BUTTON_W * s - 1, (BUTTON_H - 1) * s - 1], radius=6 * s,
                            fill=(0, 0, 0, 110))
    d.rounded_rectangle(box, radius=6 * s, fill=theme.rim_dark + (255,))
    inner = [box[0] + s, box[1] + s, box[2] - s, box[3] - s]
    d.rounded_rectangle(inner, radius=5 * s, fill=theme.rim + (255,))
    face = [inner[0] + 2 * s, inner[1] + 2 * s, inner[2] - 2 * s, inner[3] - 2 * s]
    top, bottom = (theme.face_bottom, theme.face_top) if pressed else (theme.face_top,
                                                                      theme.face_bottom)
    grad = Image.new("RGBA", (1, 2))
    grad.putpixel((0, 0), top + (255,))
    grad.putpixel((0, 1), bottom + (255,))
    height = int(face[3] - face[1])
    grad = grad.resize((int(face[2] - face[0]), height), Image.BILINEAR)
    mask = Image.new("L", grad.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, grad.width - 1, grad.height - 1],
                                           radius=3 * s, fill=255)
    layer.paste(grad, (int(face[0]), int(face[1])), mask)
    img.alpha_composite(layer.resize((BUTTON_W, BUTTON_H), Image.LANCZOS))
    return img.convert("RGB")


def dialog_strip(theme, body):
    """801x141: the title plaque at x 288..600 of the top rows, the button looks from row 28."""
    strip = Image.new("RGBA", (801, 141), (0, 0, 0, 0))
    strip.alpha_composite(plaque(theme), (288, 0))
    flat = common.keyed(strip)
    flat.paste(button(theme, body, False), (0, 28))
    flat.paste(button(theme, body, True), (206, 28))
    return flat


def menu_titles(theme, back):
    """Each title 97x24 from the backdrop's own bar, plain when closed, on a plate when open."""
    img = Image.new("RGB", (194, 96), common.KEY)
    fnt = font("DejaVuSans-Bold.ttf", 13)
    text_closed = theme.hover_colour if theme.title_colour != (0, 0, 0) else (236, 226, 196)
    for label, x, row in MENU_TITLES:
        cut = back.crop((x, 2, x + 97, 26))
        for look in (0, 1):
            tile = cut.copy().convert("RGBA")
            d = ImageDraw.Draw(tile)
            colour = text_closed
            if look:
                d.rounded_rectangle([1, 1, 95, 22], radius=5, fill=theme.rim_dark + (255,),
                                    outline=theme.rim + (255,))
                colour = (255, 255, 255) if theme.title_colour != (0, 0, 0) else theme.plaque
            d.text((49, 12), label, font=fnt, fill=(0, 0, 0, 160), anchor="mm")
            d.text((48, 11), label, font=fnt, fill=colour + (255,), anchor="mm")
            left = 48 - fnt.getlength(label) / 2
            first = fnt.getlength(label[0])
            d.line([(round(left), 18), (round(left + first) - 1, 18)], fill=colour + (255,))
            img.paste(tile.convert("RGB"), (97 * look, row))
    return img


def menu_panels():
    """1216x482: a 200-pixel popup column for each theme, its bottom edge in rows 477..480."""
    img = Image.new("RGB", (1216, 482), (0, 0, 0))
    for index, theme in enumerate(THEMES):
        column = theme.body(400 + index, (200, 482)).convert("RGB")
        d = ImageDraw.Draw(column)
        edge, light = theme.rim_dark, theme.rim
        d.rectangle([0, 0, 198, 480], outline=edge)
        d.line([(1, 1), (197, 1)], fill=light)
        d.line([(1, 1), (1, 479)], fill=light)
        d.line([(197, 1), (197, 479)], fill=shade(light, 0.6))
        d.rectangle([1, 477, 197, 479], fill=shade(light, 0.7))
        d.line([(0, 480), (198, 480)], fill=edge)
        img.paste(column, (200 * index, 0))
    return img


def checks():
    img = Image.new("RGBA", (15, 52), (0, 0, 0, 0))
    for row, (ink, edge) in CHECK_COLOURS.items():
        img.alpha_composite(common.supersampled((15, 13), 8, lambda d, s, _i, ink=ink,
                                                edge=edge: tick(d, s, ink, edge)), (0, row))
    return common.keyed(img, 110)


def tick(draw, s, ink, edge):
    points = [(2.0 * s, 7.0 * s), (5.5 * s, 10.5 * s), (12.5 * s, 2.0 * s)]
    draw.line(points, fill=edge + (255,), width=int(3.8 * s), joint="curve")
    draw.line(points, fill=ink + (255,), width=int(2.2 * s), joint="curve")


def placeholders(theme):
    """161x85: empty pile, spent stock and a stock that can be dealt again."""
    s = 6
    big = Image.new("RGBA", (161 * s, 85 * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    ink = theme.outline + (255,)
    for left in (0, 54, 107):
        d.rounded_rectangle([left * s + s, s, (left + 51) * s - s, 81 * s - s], radius=4 * s,
                            outline=ink, width=int(1.8 * s))
    # Spent stock: a ring with a bar. Redealable: a circling arrow.
    cx, cy, r = 80 * s, 41 * s, 12 * s
    d.ellipse([cx - r, cy - r, cx + r, cy + r], outline=ink, width=int(2.2 * s))
    d.line([(cx - r * 0.7, cy + r * 0.7), (cx + r * 0.7, cy - r * 0.7)], fill=ink,
           width=int(2.2 * s))
    cx = 133 * s
    d.arc([cx - r, cy - r, cx + r, cy + r], 300, 240, fill=ink, width=int(2.4 * s))
    tip = (cx + r * 0.5, cy - r * 0.87)
    d.polygon([(tip[0] - 1 * s, tip[1] - 5 * s), (tip[0] + 5.5 * s, tip[1] + 0.5 * s),
               (tip[0] - 1.5 * s, tip[1] + 4.5 * s)], fill=ink)
    small = big.resize((161, 85), Image.LANCZOS)
    return common.keyed_over(small, theme.felt_mid, 60)


def banner(theme, title, width):
    """A ribbon the full banner width with the game's title on its middle plate."""
    s = 4
    h = 30
    big = Image.new("RGBA", (width * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(big)
    dark, rim, plate = theme.rim_dark, theme.rim, theme.plaque
    tail = 26
    for side in (0, 1):  # swallow-tailed ribbon ends behind the plate
        x0 = 0 if side == 0 else width - tail - 10
        pts = [(x0, 6), (x0 + tail + 10, 6), (x0 + tail + 10, 27), (x0, 27), (x0 + 8, 16.5)]
        if side:
            pts = [(width - x, y) for x, y in [(0, 6), (tail + 10, 6), (tail + 10, 27), (0, 27),
                                               (8, 16.5)]]
        d.polygon([(x * s, y * s) for x, y in pts], fill=shade(plate, 0.75) + (255,),
                  outline=dark + (255,), width=s)
    d.rounded_rectangle([tail * s, 1 * s, (width - tail) * s - 1, (h - 2) * s], radius=6 * s,
                        fill=dark + (255,))
    d.rounded_rectangle([(tail + 1) * s, 2 * s, (width - tail - 1) * s - 1, (h - 3) * s],
                        radius=5 * s, fill=rim + (255,))
    d.rounded_rectangle([(tail + 3) * s, 4 * s, (width - tail - 3) * s - 1, (h - 5) * s],
                        radius=4 * s, fill=plate + (255,))
    img = big.resize((width, h), Image.LANCZOS)
    room = width - 2 * tail - 24
    size = 20
    while size > 12 and font("DejaVuSerif-Bold.ttf", size).getlength(title) > room:
        size -= 1
    fnt = font("DejaVuSerif-Bold.ttf", size)
    text_colour = theme.title_colour if theme.title_colour != (0, 0, 0) else (40, 26, 12)
    d = ImageDraw.Draw(img)
    d.text((width / 2 + 1, 15.5 + 1), title, font=fnt, fill=(0, 0, 0, 140), anchor="mm")
    d.text((width / 2, 15.5), title, font=fnt, fill=text_colour + (255,), anchor="mm")
    return common.keyed_over(img, shade(theme.felt_mid, 0.8), 70)


def banner_strip(theme):
    strip = Image.new("RGB", (901, 901), common.KEY)
    for game_id in range(1, 61):
        left, top, width, _h = games.banner_rect(game_id)
        strip.paste(banner(theme, games.TITLES[game_id - 1], width), (left, top))
    return strip


def generate(out_dir):
    for index, theme in enumerate(THEMES):
        n = index + 1
        back = backdrop(theme, index)
        common.save_jpeg(back, out_dir, "backdrop%d.jpg" % n)
        body = dialog_picture(theme, index)
        common.save_jpeg(body, out_dir, "dialog%d.jpg" % n, quality=94)
        common.save_bmp(dialog_strip(theme, body), out_dir, "dialog%d.bmp" % n)
        common.save_bmp(menu_titles(theme, back), out_dir, "menu%d.bmp" % n)
        common.save_bmp(placeholders(theme), out_dir, "placeholder%d.bmp" % n)
    common.save_jpeg(menu_panels(), out_dir, "menus.jpg", quality=94)
    common.save_bmp(checks(), out_dir, "checks.bmp")
    for name, index in BANNER_FILES.items():
        common.save_bmp(banner_strip(THEMES[index]), out_dir, name)
