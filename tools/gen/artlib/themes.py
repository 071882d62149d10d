"""The six looks of the program. Each theme's text colours are fixed by the program (dialog
title, button text, dialog text, menu text and its highlight); the artwork is chosen so that
those colours read well: dark surfaces under the gold texts of themes 0, 2 and 5, light ones
under the black texts of themes 1, 3 and 4."""
import dataclasses

from artlib import texture


@dataclasses.dataclass(frozen=True)
class Theme:
    name: str
    backdrop: object      # seed -> 800x600 picture
    bar: object           # the strip behind the menu titles
    body: object          # dialog and popup surfaces
    rim: tuple            # accent of frames, plaques and buttons
    rim_dark: tuple
    face_top: tuple       # skin-button face gradient
    face_bottom: tuple
    title_colour: tuple   # dialog title and button label (as the program draws them)
    hover_colour: tuple
    plaque: tuple         # fill of the title plaque
    outline: tuple        # empty-pile outlines on the backdrop
    felt_mid: tuple       # average backdrop colour, the matte of soft edges
    check_row: int        # which check mark of checks.bmp the theme uses


GOLD, GOLD_HI = (220, 180, 79), (255, 220, 128)
BLACK, BROWN_HI = (0, 0, 0), (98, 93, 74)

THEMES = [
    Theme("Emerald", lambda s: texture.felt(s, (800, 600), (8, 62, 30), (34, 122, 62)),
          lambda s, size: texture.wood(s, size, (38, 20, 8), (92, 52, 24)),
          lambda s, size: texture.wood(s, size, (44, 24, 10), (82, 46, 20)),
          (214, 170, 70), (90, 60, 20), (86, 52, 24), (44, 24, 10), GOLD, GOLD_HI,
          (34, 18, 8), (170, 214, 170), (20, 92, 46), 0),
    Theme("Royal", lambda s: texture.felt(s, (800, 600), (10, 30, 84), (36, 72, 150)),
          lambda s, size: texture.leather(s, size, (18, 20, 50), (40, 44, 96)),
          lambda s, size: texture.paper(s, size, (238, 226, 192), (206, 180, 130)),
          (120, 80, 40), (70, 44, 20), (246, 236, 206), (214, 194, 150), BLACK, BROWN_HI,
          (228, 210, 166), (170, 190, 235), (22, 50, 116), 13),
    Theme("Midnight", lambda s: texture.starfield(s, (800, 600), (6, 8, 34), (34, 20, 66)),
          lambda s, size: texture.leather(s, size, (10, 12, 36), (30, 32, 70)),
          lambda s, size: texture.leather(s, size, (18, 22, 58), (40, 46, 96)),
          (200, 170, 90), (60, 60, 110), (52, 60, 120), (20, 24, 62), (235, 190, 66),
          (255, 255, 255), (14, 16, 44), (150, 160, 220), (18, 16, 50), 0),
    Theme("Marble", lambda s: texture.marble(s, (800, 600), (44, 92, 96), (150, 190, 186),
                                             (14, 44, 50)),
          lambda s, size: texture.marble(s, size, (30, 60, 64), (90, 130, 130), (14, 34, 38)),
          lambda s, size: texture.marble(s, size, (236, 238, 234), (180, 186, 186),
                                         (206, 212, 210)),
          (70, 96, 100), (30, 50, 54), (244, 246, 242), (196, 204, 202), BLACK, BROWN_HI,
          (226, 230, 226), (160, 210, 205), (30, 72, 76), 26),
    Theme("Meadow", lambda s: texture.wood(s, (800, 600), (70, 40, 18), (136, 86, 44)),
          lambda s, size: texture.wood(s, size, (40, 22, 10), (78, 46, 20)),
          lambda s, size: texture.paper(s, size, (230, 236, 208), (190, 206, 160)),
          (80, 110, 50), (40, 60, 24), (240, 244, 222), (200, 214, 170), BLACK, BROWN_HI,
          (216, 226, 186), (236, 214, 160), (100, 62, 30), 39),
    Theme("Crimson", lambda s: texture.velvet(s, (800, 600), (52, 4, 16), (132, 18, 42)),
          lambda s, size: texture.leather(s, size, (30, 8, 8), (70, 20, 20)),
          lambda s, size: texture.leather(s, size, (40, 12, 12), (92, 28, 26)),
          (214, 170, 70), (90, 50, 20), (100, 30, 28), (46, 12, 12), GOLD, GOLD_HI,
          (36, 8, 8), (230, 170, 170), (86, 10, 28), 0),
]

# The four banner files and the themes whose colours they take.
BANNER_FILES = {"ingame_title1_3_6.bmp": 0, "ingame_title2.bmp": 1, "ingame_title4.bmp": 3,
                "ingame_title5.bmp": 4}
