"""The four bitmap fonts of the program.

windb_10 is the widget font. Its cell is 14 rows with 3 below the baseline: the edit box puts
its baseline 14 rows under its top and its caret 10 rows high, the check box and the menus
centre a line so that the underline two rows under the baseline meets their mnemonic lines;
all of that holds for 11 rows above (and on) the baseline and 3 below. The other fonts
follow the same proportions at their sizes.
"""
import pathlib

from artlib import fgf

FONTS = {
    # name: (DejaVu face, pixel size, cell height, descent)
    "windb_10.fgf": ("DejaVuSans-Bold.ttf", 12, 14, 3),
    "systm12.fgf": ("DejaVuSans.ttf", 12, 15, 3),
    "systm12b.fgf": ("DejaVuSans-Bold.ttf", 12, 15, 3),
    "beng8pt.FGF": ("DejaVuSans.ttf", 11, 13, 3),
}


def generate(out_dir):
    out = pathlib.Path(out_dir)
    for name, (face, size, cell_height, descent) in FONTS.items():
        (out / name).write_bytes(fgf.build(face, size, cell_height, descent))
