"""Procedural surface textures (numpy), each a pure function of its seed."""
import numpy as np
from PIL import Image, ImageFilter

from artlib.common import lerp_colour, rng, smooth_noise, to_image


def grain(seed, width, height, amount):
    """Fine per-pixel noise, softened a little so it reads as cloth or paper fibre."""
    noise = rng(seed).normal(0, 1, (height, width)).astype(np.float32)
    img = Image.fromarray(np.clip(noise * 40 + 128, 0, 255).astype(np.uint8), "L")
    img = img.filter(ImageFilter.GaussianBlur(0.6))
    return (np.asarray(img, np.float32) - 128) / 40 * amount


def vignette(width, height, strength):
    y, x = np.mgrid[0:height, 0:width].astype(np.float32)
    d = np.hypot((x - width / 2) / (width / 2), (y - height / 2) / (height / 2))
    return 1 - strength * np.clip(d - 0.35, 0, None) ** 1.6


def felt(seed, size, dark, light, vignette_strength=0.35):
    w, h = size
    mottle = smooth_noise(seed, w, h, 3, 5)
    arr = lerp_colour(dark, light, mottle * 0.55 + 0.25)
    arr += grain(seed + 1, w, h, 7)[..., None]
    arr *= vignette(w, h, vignette_strength)[..., None]
    return to_image(arr)


def wood(seed, size, dark, light, along_x=True):
    w, h = size
    gen = rng(seed)
    if not along_x:
        w, h = h, w
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    warp = smooth_noise(seed, w, h, 2, 3) * 18
    rings = np.sin((y + warp + 4 * np.sin(x / 90)) / 3.2 + gen.random() * 6) * 0.5 + 0.5
    streak = smooth_noise(seed + 7, w, h, 1.2, 2)
    # Streaks: noise stretched sixteen times along the grain.
    fibre = Image.fromarray((gen.random((h, max(2, w // 16))) * 255).astype(np.uint8), "L")
    fibre = np.asarray(fibre.resize((w, h), Image.BILINEAR), np.float32) / 255
    t = np.clip(0.25 + 0.35 * rings * streak + 0.25 * fibre + 0.15 * streak, 0, 1)
    arr = lerp_colour(dark, light, t)
    if not along_x:
        arr = arr.transpose(1, 0, 2)
    return to_image(arr)


def marble(seed, size, base, vein, deep):
    """Clouded stone with a few soft veins that run diagonally and fade in and out."""
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    turb = smooth_noise(seed, w, h, 2.5, 4)
    phase = (x * 0.6 + y * 0.8) / 70 + turb * 1.6
    veins = np.exp(-(np.sin(phase) ** 2) / 0.006)
    fade = np.clip(smooth_noise(seed + 8, w, h, 2, 2) * 1.8 - 0.6, 0, 1)
    cloud = smooth_noise(seed + 3, w, h, 2, 5)
    arr = lerp_colour(deep, base, cloud * 0.75 + 0.25)
    arr = arr + (np.asarray(vein, np.float32) - arr) * (veins * fade * 0.4)[..., None]
    arr += grain(seed + 5, w, h, 3)[..., None]
    return to_image(arr)


def paper(seed, size, base, blot):
    w, h = size
    cloud = smooth_noise(seed, w, h, 4, 5)
    arr = lerp_colour(base, blot, np.clip(cloud - 0.35, 0, 1) * 0.9)
    arr += grain(seed + 2, w, h, 4)[..., None]
    return to_image(arr)


def leather(seed, size, dark, light):
    w, h = size
    cloud = smooth_noise(seed, w, h, 5, 5)
    pores = grain(seed + 9, w, h, 1)
    arr = lerp_colour(dark, light, np.clip(cloud * 0.7 + 0.15 + pores * 0.08, 0, 1))
    return to_image(arr)


def starfield(seed, size, top, bottom, stars=260):
    w, h = size
    y = np.linspace(0, 1, h, dtype=np.float32)[:, None].repeat(w, 1)
    cloud = smooth_noise(seed, w, h, 2.5, 5)
    arr = lerp_colour(top, bottom, y * 0.8 + cloud * 0.3)
    arr += grain(seed + 1, w, h, 3)[..., None]
    gen = rng(seed + 2)
    sky = np.zeros((h, w), np.float32)
    for _ in range(stars):
        sx, sy = gen.integers(0, w), gen.integers(0, h)
        sky[sy, sx] += gen.uniform(120, 255) * (3.0 if gen.random() < 0.12 else 1.0)
    # Softened points: faint ones stay single pixels, bright ones get a small glow.
    glow = np.asarray(Image.fromarray(np.clip(sky / 3, 0, 255).astype(np.uint8), "L").filter(
        ImageFilter.GaussianBlur(1.1)), np.float32) * 2.2
    arr += (np.minimum(sky, 255) * 0.6 + glow)[..., None]
    return to_image(arr)


def velvet(seed, size, dark, light):
    w, h = size
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    sheen = np.sin((x + y * 0.7) / 140 + smooth_noise(seed, w, h, 2, 3) * 3) * 0.5 + 0.5
    arr = lerp_colour(dark, light, sheen * 0.6 + 0.1)
    arr += grain(seed + 1, w, h, 6)[..., None]
    arr *= vignette(w, h, 0.3)[..., None]
    return to_image(arr)
