"""The default 256-colour palette that small pictures and text colour escapes index."""

_FIRST = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
          (0, 128, 128), (192, 192, 192), (192, 220, 192), (164, 200, 240),
          (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
          (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
          (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
          (0, 0, 0), (85, 85, 85), (170, 170, 170), (255, 255, 255)]
_RINGS = [(0, 64, 125, 190, 255), (125, 157, 190, 222, 255), (182, 198, 218, 234, 255),
          (0, 28, 56, 85, 113), (56, 68, 85, 97, 113), (80, 89, 97, 105, 113),
          (0, 16, 32, 48, 64), (32, 40, 48, 56, 64), (44, 48, 52, 60, 64)]
_LAST = [(255, 251, 240), (160, 160, 164), (128, 128, 128), (255, 0, 0), (0, 255, 0),
         (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def _ring(levels):
    """24 colours walking round the hue circle at one brightness."""
    l0, l1, l2, l3, l4 = levels
    r, g, b = l0, l0, l4
    out = [(r, g, b)]
    rising, falling = (l1, l2, l3, l4), (l3, l2, l1, l0)
    for channel, steps in ((0, rising), (2, falling), (1, rising), (0, falling), (2, rising),
                           (1, falling[:3])):
        for level in steps:
            colour = list(out[-1])
            colour[channel] = level
            out.append(tuple(colour))
    return out


def default_palette():
    pal = list(_FIRST)
    for levels in _RINGS:
        pal += _ring(levels)
    pal += _LAST
    assert len(pal) == 256
    return pal
