#!/usr/bin/env python3
"""Renders the generated artwork into PNG sheets for a person to look at: every deck, the
backs and jokers, and for each theme a mock game screen composed the way the program
composes it (backdrop, banner, menu bar with an open popup, score panel, cards, a dialog)."""
import argparse
import pathlib
import sys

import numpy as np
from PIL import Image, ImageDraw

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from artlib import fgf, games  # noqa: E402
from artlib.themes import THEMES  # noqa: E402

KEY = (255, 0, 255)
THEME_COLOURS = {0: ((220, 180, 79), (255, 220, 128), (220, 180, 79)),
                 5: ((220, 180, 79), (255, 220, 128), (220, 180, 79)),
                 2: ((235, 190, 66), (255, 255, 255), (235, 190, 66))}
LIGHT = ((0, 0, 0), (98, 93, 74), (0, 0, 0))
FONT_FILES = ("windb_10.fgf", "systm12.fgf", "systm12b.fgf", "beng8pt.FGF")
DECKS = ["deck1", "deck1_lg", "deck2", "deck2_lg"]
SUIT_ROW = {2: 0, 3: 1, 0: 2, 1: 3}


class Art:
    def __init__(self, data):
        self.data = data
        self.fonts = {n: fgf.Font((data / n).read_bytes()) for n in FONT_FILES}

    def picture(self, name):
        return Image.open(self.data / "artwork" / name).convert("RGB")


def paste_keyed(target, source, box, at):
    """A transparent copy: pixels of exactly the key colour are skipped."""
    piece = source.crop(box).convert("RGB")
    arr = np.asarray(piece)
    mask = Image.fromarray(np.where(np.all(arr == KEY, axis=-1), 0, 255).astype(np.uint8), "L")
    target.paste(piece, at, mask)


def card(target, strip, suit, rank, x, y):
    column = 0 if rank == 12 else rank + 1
    x1, y1 = 54 * column + 1, 84 * SUIT_ROW[suit]
    paste_keyed(target, strip, (x1, y1, x1 + 53, y1 + 83), (x, y))


def back(target, backs, i, x, y):
    paste_keyed(target, backs, (54 * i + 1, 0, 54 * i + 54, 83), (x, y))


def dialog_art(art, n):
    canvas = Image.new("RGB", (801, 741), KEY)
    canvas.paste(art.picture("dialog%d.jpg" % n), (0, 0))
    canvas.paste(art.picture("dialog%d.bmp" % n), (0, 600))
    return canvas


def dialog(screen, art_img, font, colours, x, y, w, h, title):
    b = 8
    screen.paste(art_img.crop((0, 0, w, h)), (x, y))
    screen.paste(art_img.crop((800 - b, 0, 800, h - b + 2)), (x + w - b, y))
    screen.paste(art_img.crop((0, 600 - b, w - b, 600)), (x, y + h - b))
    screen.paste(art_img.crop((799 - b, 600 - b, 800, 600)), (x + w - b - 1, y + h - b))
    left, right, top, bottom = x + b + 2, x + w - b - 2, y + b + 7, y + b + 30
    if title:
        paste_keyed(screen, art_img, (288, 600, 601, 624), (x + w // 2 - 154, bottom - 23))
        font.draw(screen, (left + right) // 2, (top + bottom) // 2, title, colours[0], 0, 0)


def skin_button(screen, art_img, font, colours, x, y, w, h, label, look="normal"):
    pressed = look == "pressed"
    sx = 206 if pressed else 0
    screen.paste(art_img.crop((sx, 628, sx + w - 7, 628 + h - 8)), (x, y))
    screen.paste(art_img.crop((sx + 198, 628, sx + 206, 628 + h - 8)), (x + w - 8, y))
    screen.paste(art_img.crop((sx, 726, sx + w - 7, 735)), (x, y + h - 9))
    screen.paste(art_img.crop((sx + 198, 726, sx + 206, 735)), (x + w - 8, y + h - 9))
    cut = label.find("&")
    text = label.replace("&", "", 1)
    if pressed:
        cx, cy, colour = x + w // 2, y + h // 2 + 1, colours[1]
    else:
        colour = colours[1] if look == "hover" else colours[0]
        cx, cy = x + w // 2 - 2, y + h // 2 - 1
    font.draw(screen, cx, cy, text, colour, 0, 0)
    if cut >= 0:
        x0 = x + w // 2 - font.width(text) // 2 - 2
        ImageDraw.Draw(screen).line([(x0 + font.width(text[:cut]), y + h // 2 + 5),
                                     (x0 + font.width(text[:cut + 1]), y + h // 2 + 5)],
                                    fill=colour)


def check_box(screen, font, colour, x, y, label, checked):
    d = ImageDraw.Draw(screen)
    d.rectangle([x, y, x + 12, y + 12], fill=(255, 255, 255))
    d.line([(x, y + 12), (x, y), (x + 12, y)], fill=(84, 84, 84))
    d.line([(x + 12, y), (x + 12, y + 12), (x, y + 12)], fill=(255, 255, 255))
    d.line([(x + 1, y + 11), (x + 1, y + 1), (x + 11, y + 1)], fill=(0, 0, 0))
    if checked:
        for i in range(3):
            d.line([(x + 3, y + 6 + i), (x + 5, y + 7 + i), (x + 9, y + 3 + i)], fill=(0, 0, 0))
    font.draw(screen, x + 17, y + 6, label, colour, -1, 0)


def mock_screen(art, index):
    n = index + 1
    colours = THEME_COLOURS.get(index, LIGHT)
    font = art.fonts["windb_10.fgf"]
    screen = art.picture("backdrop%d.jpg" % n)
    banner_file = {0: "ingame_title1_3_6.bmp", 2: "ingame_title1_3_6.bmp",
                   5: "ingame_title1_3_6.bmp", 1: "ingame_title2.bmp", 3: "ingame_title4.bmp",
                   4: "ingame_title5.bmp"}[index]
    strips = art.picture(banner_file)
    left, top, w, h = games.banner_rect(31)
    paste_keyed(screen, strips, (left, top, left + w, top + h), (400 - (w - 1) // 2, 39))
    menu = art.picture("menu%d.bmp" % n)
    for k, row in enumerate((0, 48, 24, 72)):
        look = 97 if k == 0 else 0
        screen.paste(menu.crop((look, row, look + 97, row + 24)), (54 + 101 * k, 2))
    faces = art.picture(DECKS[index % 4] + ".bmp")
    backs = art.picture("backs.bmp")
    holders = art.picture("placeholder%d.bmp" % n)
    paste_keyed(screen, holders, (0, 0, 53, 83), (60, 90))
    paste_keyed(screen, holders, (107, 0, 160, 83), (120, 90))
    deal = [(2, 12), (3, 11), (0, 10), (1, 9), (2, 8), (3, 7), (0, 6)]
    for col in range(7):
        x = 60 + col * 68
        for k in range(col):
            back(screen, backs, index * 3, x, 200 + 6 * k)
        for k in range(3):
            suit, rank = deal[(col + k) % 7]
            card(screen, faces, (suit + k) % 4, (rank - k) % 13, x, 200 + 6 * col + 15 * k)
    for k, (suit, rank) in enumerate(((2, 12), (3, 12), (0, 1), (1, 0))):
        card(screen, faces, suit, rank, 330 + 58 * k, 90)
    art_img = dialog_art(art, n)
    # Score panel.
    dialog(screen, art_img, font, colours, 620, 0, 130, 50, "")
    font.draw(screen, 685, 20, "Score", colours[2], 0, -1)
    font.draw(screen, 685, 35, "1250", colours[2], 0, -1)
    # Open Game popup.
    panel = art.picture("menus.jpg").crop((200 * index, 0, 200 * index + 200, 482))
    entries = ["&Undo", "&Pause", "&New Game", "&End Game", "&Main Menu", "E&xit"]
    ph = 4 + 22 * len(entries) + 4
    screen.paste(panel.crop((0, 0, 199, ph - 4)), (54, 31))
    screen.paste(panel.crop((0, 477, 199, 481)), (54, 31 + ph - 4))
    menu_colours = (colours[0], colours[1])
    for i, entry in enumerate(entries):
        text = entry.replace("&", "")
        ey = 35 + 22 * i
        colour = menu_colours[1] if i == 2 else menu_colours[0]
        font.draw(screen, 64, ey + 8, text, colour, -1, 0)
        cut = entry.index("&")
        x0 = 64 + font.width(text[:cut])
        ImageDraw.Draw(screen).line([(x0 + 1, ey + 15), (x0 + font.width(text[cut]) - 1, ey + 15)],
                                    fill=colour)
    checks = art.picture("checks.bmp")
    paste_keyed(screen, checks, (0, THEMES[index].check_row, 15, THEMES[index].check_row + 13),
                (54 + 175, 35 + 22 * 1 + 1))
    # A settings dialog.
    x, y, w, h = 380, 330, 400, 250
    dialog(screen, art_img, font, colours, x, y, w, h, "Klondike Settings")
    check_box(screen, font, colours[2], x + 30, y + 60, "Deal three cards", True)
    check_box(screen, font, colours[2], x + 30, y + 85, "Allow unlimited recycles", False)
    art.fonts["beng8pt.FGF"].draw(screen, x + 30, y + 130, "Starting Card: Next Card form Deck",
                                  colours[2], -1, 0)
    skin_button(screen, art_img, font, colours, x + 60, y + h - 50, 100, 30, "&Start")
    skin_button(screen, art_img, font, colours, x + 170, y + h - 50, 100, 30, "Cancel", "hover")
    skin_button(screen, art_img, font, colours, x + 280, y + h - 50, 60, 30, "OK", "pressed")
    return screen


def deck_sheet(art):
    names = DECKS + [d + "_dark" for d in DECKS]
    sheet = Image.new("RGB", (702 * 2 + 30, 336 * 4 + 50), (30, 100, 55))
    for i, name in enumerate(names):
        strip = art.picture(name + ".bmp")
        x, y = 10 + (i // 4) * 712, 10 + (i % 4) * 346
        for suit in range(4):
            for rank in range(13):
                card(sheet, strip, suit, rank, x + 54 * (0 if rank == 12 else rank + 1),
                     y + 84 * SUIT_ROW[suit])
    return sheet


def backs_sheet(art):
    sheet = Image.new("RGB", (11 * 58 + 20, 3 * 90 + 20), (30, 100, 55))
    backs = art.picture("backs.bmp")
    for i in range(21):
        back(sheet, backs, i, 10 + (i % 11) * 58, 10 + (i // 11) * 90)
    jokers = art.picture("jokers.bmp")
    for k in range(3):
        paste_keyed(sheet, jokers, (52 * (k + 1), 0, 52 * (k + 2) + 1, 83),
                    (10 + k * 58, 10 + 2 * 90))
    for t in range(6):
        paste_keyed(sheet, art.picture("placeholder%d.bmp" % (t + 1)), (0, 0, 161, 83),
                    (200 + (t % 3) * 170, 10 + 2 * 90 - 0 + 0))
    return sheet


def title_sheet(art):
    """The title screen with a few entries lit and the two buttons in their looks."""
    screen = art.picture("title.jpg")
    lit = art.picture("hilight_title.bmp")
    for index in (4, 20, 40, 59):
        (sx, sy), (hx, hy) = games.chooser_entry(index)
        paste_keyed(screen, lit, (hx, hy, hx + 175, hy + 28), (sx, sy))
    buttons = art.picture("titlebtn.bmp")
    paste_keyed(screen, buttons, (0, 54, 84, 108), (18, 20))
    paste_keyed(screen, buttons, (84, 0, 168, 54), (698, 20))
    return screen


def font_sheet(art):
    """Every character of each font, black on white and gold on a dark panel."""
    sheet = Image.new("RGB", (760, 4 * 150 + 10), (255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for i, name in enumerate(FONT_FILES):
        font, top = art.fonts[name], 10 + 150 * i
        d.rectangle([0, top + 75, 759, top + 145], fill=(44, 24, 10))
        art.fonts["windb_10.fgf"].draw(sheet, 10, top + 12, name, (120, 0, 0))
        codes = [c for c in range(32, 256) if fgf.char_of(c)]
        for row in range(3):
            text = "".join(fgf.char_of(c) for c in codes[row * 75:(row + 1) * 75])
            font.draw(sheet, 10, top + 32 + 16 * row, text, (0, 0, 0))
        font.draw(sheet, 10, top + 95, "The quick brown fox jumps over the lazy dog. 0123456789",
                  (220, 180, 79))
        font.draw(sheet, 10, top + 120, "Klondike Settings  -  Don't show again  -  Score 1250",
                  (255, 220, 128))
    return sheet


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--data", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    art = Art(pathlib.Path(args.data))
    out = pathlib.Path(args.out)
    out.mkdir(parents=True, exist_ok=True)
    deck_sheet(art).save(out / "decks.png")
    backs_sheet(art).save(out / "backs.png")
    for index in range(6):
        mock_screen(art, index).save(out / ("theme%d.png" % (index + 1)))
    title_sheet(art).save(out / "title.png")
    font_sheet(art).save(out / "fonts.png")
    for name in ("logo.jpg", "winscreen.jpg", "losescreen.jpg"):
        path = art.data / "artwork" / name
        if path.exists():
            art.picture(name).save(out / (pathlib.Path(name).stem + ".png"))


if __name__ == "__main__":
    main()
