"""Shared helpers of the picture generators: fonts, colour keys, file writers, noise."""
import functools
import pathlib

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = pathlib.Path("/usr/share/fonts/truetype/dejavu")
KEY = (255, 0, 255)
# An opaque pixel must never equal the colour key, or it would vanish in transparent copies.
NEAR_KEY = (254, 0, 254)


@functools.lru_cache(maxsize=None)
def font(name, size):
    return ImageFont.truetype(str(FONT_DIR / name), size)


def art_path(out_dir, name):
    path = pathlib.Path(out_dir) / "artwork" / name
    path.parent.mkdir(parents=True, exist_ok=True)
    return path


def avoid_key(rgb):
    """Moves pixels that happen to equal the key one step off it."""
    arr = np.asarray(rgb.convert("RGB")).copy()
    hit = np.all(arr == KEY, axis=-1)
    arr[hit] = NEAR_KEY
    return Image.fromarray(arr, "RGB")


def keyed(rgba, threshold=128):
    """Flattens an RGBA picture onto the colour key: covered pixels keep their colour
    (un-blended, so no pink fringe), uncovered ones become exactly the key."""
    arr = np.asarray(rgba.convert("RGBA")).astype(np.uint8)
    rgb = arr[..., :3].copy()
    hit = np.all(rgb == KEY, axis=-1)
    rgb[hit] = NEAR_KEY
    rgb[arr[..., 3] < threshold] = KEY
    return Image.fromarray(rgb, "RGB")


def save_bmp(img, out_dir, name):
    img.convert("RGB").save(art_path(out_dir, name), "BMP")


def save_jpeg(img, out_dir, name, quality=92):
    img.convert("RGB").save(art_path(out_dir, name), "JPEG", quality=quality, subsampling=0,
                            optimize=False, progressive=False)


def rng(seed):
    return np.random.default_rng(seed)


def smooth_noise(seed, width, height, scale, octaves=4):
    """Deterministic value noise in 0..1, summed over octaves (a cheap cloud texture)."""
    gen = rng(seed)
    total = np.zeros((height, width), np.float32)
    amp, norm = 1.0, 0.0
    for octave in range(octaves):
        cells = max(2, int(scale * (2 ** octave)))
        grid = gen.random((cells + 1, int(cells * width / height) + 2)).astype(np.float32)
        layer = Image.fromarray((grid * 255).astype(np.uint8), "L").resize(
            (width, height), Image.BICUBIC)
        total += amp * np.asarray(layer, np.float32) / 255.0
        norm += amp
        amp *= 0.5
    total /= norm
    lo, hi = total.min(), total.max()
    return (total - lo) / max(hi - lo, 1e-6)


def lerp_colour(a, b, t):
    """Blends two colours by a 0..1 array t, giving an HxWx3 float array."""
    a = np.asarray(a, np.float32)
    b = np.asarray(b, np.float32)
    return a + (b - a) * t[..., None]


def to_image(arr):
    return Image.fromarray(np.clip(arr, 0, 255).astype(np.uint8), "RGB")


def supersampled(size, scale, draw_fn, mode="RGBA"):
    """Draws at scale times the size and shrinks, for smooth curves in small pictures."""
    big = Image.new(mode, (size[0] * scale, size[1] * scale), (0, 0, 0, 0))
    draw_fn(ImageDraw.Draw(big), scale, big)
    return big.resize(size, Image.LANCZOS)


def text_size(fnt, text):
    left, top, right, bottom = fnt.getbbox(text)
    return right - left, bottom - top


def draw_text_centred(draw, centre, text, fnt, fill, **kw):
    draw.text(centre, text, font=fnt, fill=fill, anchor="mm", **kw)


def embossed_text(img, centre, text, fnt, fill, shadow=(0, 0, 0), light=None, glow=0):
    """Text with a soft drop shadow (and an optional light edge) on an RGB picture."""
    layer = Image.new("L", img.size, 0)
    ImageDraw.Draw(layer).text(centre, text, font=fnt, fill=255, anchor="mm")
    if glow:
        blurred = layer.filter(ImageFilter.GaussianBlur(glow))
        img.paste(Image.new("RGB", img.size, shadow), (0, 0), blurred)
    shifted = Image.new("L", img.size, 0)
    shifted.paste(layer, (1, 1))
    img.paste(Image.new("RGB", img.size, shadow), (0, 0), shifted)
    if light is not None:
        up = Image.new("L", img.size, 0)
        up.paste(layer, (-1, -1))
        img.paste(Image.new("RGB", img.size, light), (0, 0), up)
    img.paste(Image.new("RGB", img.size, fill), (0, 0), layer)


def keyed_over(rgba, matte, low=48):
    """Like keyed, but edge pixels are blended onto a matte colour close to what they will
    be drawn on, so thin lines keep smooth edges without a fringe of another colour."""
    arr = np.asarray(rgba.convert("RGBA")).astype(np.float32)
    alpha = arr[..., 3:4] / 255.0
    rgb = arr[..., :3] * alpha + np.asarray(matte, np.float32) * (1 - alpha)
    out = np.clip(rgb + 0.5, 0, 255).astype(np.uint8)
    hit = np.all(out == KEY, axis=-1)
    out[hit] = NEAR_KEY
    out[arr[..., 3] < low] = KEY
    return Image.fromarray(out, "RGB")
