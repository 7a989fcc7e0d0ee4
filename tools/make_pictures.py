#!/usr/bin/python3
"""Draws every picture the game carries and writes them to assets/*.png.

Run from anywhere: tools/make_pictures.py [output folder]. The output is
deterministic (fixed seeds), so re-running it gives byte-identical PNGs.

Transparency is the exact colour key (255, 0, 255). Nothing else may come
near it (r > 200, g < 60, b > 200), because a 16-bit screen would fold such a
colour onto the key; every colour below keeps well away from it.

Tile numbers (sheet column = (n-1) % 7, row = (n-1) // 7). The game derives
collision from the number alone, so the look must match the class:
  slope rising right (solid lower-right half): 2 grass, 22 rock, 43 metal, 50 brick
  slope falling right (solid lower-left half): 3 grass, 24 rock, 44 metal, 51 brick
  solid blocks:
     4 grass top, left end       5 grass top (variant)     6 grass top, right end
     8 grass top (the default floor)   9 dirt   10 dirt with stones
    11 dirt with crystal vein   12 dirt ceiling (roots below)
    13 grass block, both ends (one-tile platform)
    15 dirt, both sides (under 13)   17 dirt, left wall   18 dirt, right wall
    19 dirt bottom, both sides (end of a pillar / floating block)
    27 rock with moss top   28 rock   29 rock ceiling (drips below)
    34 lone boulder block   35 dark cave rock
    38 metal floor plate    39 riveted metal wall   40 metal crate
    41 metal ceiling (hazard stripe)   45 girder block   46 vent grating
    54 brick with cap stones   55 brick wall   59 dark brick (cave)
    60 brick ceiling   61 carved glyph block   62 mossy brick top
    63 cracked brick
  passable decorations (thin shapes on the key colour):
     1 grass tuft   7 glow bulb flower   14 hanging vines   16 broad-leaf plant
    20 tall reeds   21 rib cage   23 crystal cluster   25 glow threads (hang)
    26 spore puffs   30 crystal spire   31 glowing mushrooms   32 eye stalk
    33 skull   36 lamp post   37 arrow sign   42 pipe (vertical)
    47 pipe (horizontal)   48 pipe elbow   49 antenna light   52 chain (hangs)
    53 wall torch   56 ivy (hangs)   57 banner (hangs)   58 railing
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

MAG = (255, 0, 255)
HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, '..', 'assets'))

# ---------------------------------------------------------------- palette
OUTLINE = (16, 14, 34)
WHITE = (240, 242, 255)
# night sky
SKY = [(6, 5, 20), (10, 8, 30), (14, 11, 40), (19, 14, 50), (25, 17, 60),
       (32, 21, 70), (41, 26, 81), (52, 32, 92), (64, 38, 103), (78, 45, 113),
       (92, 52, 122)]
# distant silhouettes
HILL_BACK = (46, 34, 84)
HILL_BACK_RIM = (72, 54, 112)
HILL_FRONT = (30, 22, 58)
HILL_FRONT_RIM = (52, 40, 92)
NEAR_DARK = (16, 14, 34)
NEAR_BASE = (22, 19, 44)
NEAR_MID = (30, 28, 58)
NEAR_RIM = (38, 84, 98)
# flora
TEAL_D = (22, 90, 96)
TEAL = (40, 150, 150)
TEAL_L = (90, 220, 200)
TEAL_W = (190, 255, 240)
GREEN_D = (24, 92, 62)
GREEN = (44, 146, 84)
GREEN_L = (96, 204, 104)
GREEN_W = (176, 246, 146)
# accents
ORANGE_D = (170, 82, 32)
ORANGE = (240, 146, 44)
YELLOW = (255, 214, 96)
YELLOW_W = (255, 248, 204)
RED_D = (120, 24, 30)
RED = (214, 48, 48)
RED_L = (255, 128, 116)
# ground
DIRT = [(44, 28, 42), (58, 38, 52), (72, 48, 62), (88, 60, 74), (104, 74, 86)]
ROCK = [(40, 44, 66), (54, 60, 86), (70, 78, 108), (90, 98, 132),
        (118, 128, 162), (150, 160, 192)]
METAL = [(40, 46, 62), (62, 70, 92), (88, 98, 124), (120, 132, 158),
         (160, 172, 196), (210, 218, 232)]
BRICK = [(58, 38, 44), (92, 62, 60), (124, 86, 74), (152, 110, 88),
         (180, 138, 108), (206, 170, 132)]
CRYSTAL = [(40, 60, 120), (70, 110, 190), (120, 170, 240), (200, 230, 255)]

# ordered-dither thresholds; 2 wide so a 954-wide picture stays seamless
DITHER = np.array([[0, 4], [6, 2], [1, 5], [7, 3]], float) / 8.0 + 1.0 / 16


def dither_at(h, w, x0=0, y0=0):
    ys = (np.arange(h) + y0) % 4
    xs = (np.arange(w) + x0) % 2
    return DITHER[ys][:, xs]


# ---------------------------------------------------------------- basics
def canvas(w, h, col=MAG):
    a = np.empty((h, w, 3), np.uint8)
    a[:] = col
    return a


def is_key(a):
    return (a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255)


def px(a, x, y, c):
    if 0 <= y < a.shape[0] and 0 <= x < a.shape[1]:
        a[y, x] = c


def rect(a, x0, y0, x1, y1, c):
    """Filled rectangle, corners inclusive, clipped."""
    h, w = a.shape[:2]
    x0, x1 = max(0, min(x0, x1)), min(w - 1, max(x0, x1))
    y0, y1 = max(0, min(y0, y1)), min(h - 1, max(y0, y1))
    if x0 <= x1 and y0 <= y1:
        a[y0:y1 + 1, x0:x1 + 1] = c


def frame_rect(a, x0, y0, x1, y1, c):
    rect(a, x0, y0, x1, y0, c)
    rect(a, x0, y1, x1, y1, c)
    rect(a, x0, y0, x0, y1, c)
    rect(a, x1, y0, x1, y1, c)


def line(a, x0, y0, x1, y1, c, width=1):
    """Bresenham line, optionally widened sideways (no blending)."""
    dx, dy = abs(x1 - x0), -abs(y1 - y0)
    sx, sy = (1 if x0 < x1 else -1), (1 if y0 < y1 else -1)
    err = dx + dy
    steep = -dy > dx
    while True:
        for k in range(width):
            off = k - (width - 1) // 2
            if steep:
                px(a, x0 + off, y0, c)
            else:
                px(a, x0, y0 + off, c)
        if x0 == x1 and y0 == y1:
            break
        e2 = 2 * err
        if e2 >= dy:
            err += dy
            x0 += sx
        if e2 <= dx:
            err += dx
            y0 += sy


def mask_poly(w, h, pts):
    im = Image.new('1', (w, h), 0)
    ImageDraw.Draw(im).polygon([tuple(p) for p in pts], fill=1, outline=1)
    return np.array(im, bool)


def mask_ellipse(w, h, x0, y0, x1, y1):
    im = Image.new('1', (w, h), 0)
    ImageDraw.Draw(im).ellipse((x0, y0, x1, y1), fill=1, outline=1)
    return np.array(im, bool)


def disc(a, cx, cy, r, c):
    a[mask_ellipse(a.shape[1], a.shape[0], cx - r, cy - r, cx + r, cy + r)] = c


def paste(dst, src, x, y):
    """Copies src onto dst at (x, y); key-coloured source pixels are skipped."""
    h, w = src.shape[:2]
    H, W = dst.shape[:2]
    sx0, sy0 = max(0, -x), max(0, -y)
    sx1, sy1 = min(w, W - x), min(h, H - y)
    if sx0 >= sx1 or sy0 >= sy1:
        return
    s = src[sy0:sy1, sx0:sx1]
    d = dst[y + sy0:y + sy1, x + sx0:x + sx1]
    m = ~is_key(s)
    d[m] = s[m]


def outline(a, c=OUTLINE, diagonal=False):
    """Rings every opaque shape with a 1-pixel line of colour c (in place)."""
    solid = ~is_key(a)
    grow = np.zeros_like(solid)
    grow[1:] |= solid[:-1]
    grow[:-1] |= solid[1:]
    grow[:, 1:] |= solid[:, :-1]
    grow[:, :-1] |= solid[:, 1:]
    if diagonal:
        grow[1:, 1:] |= solid[:-1, :-1]
        grow[1:, :-1] |= solid[:-1, 1:]
        grow[:-1, 1:] |= solid[1:, :-1]
        grow[:-1, :-1] |= solid[1:, 1:]
    a[grow & ~solid] = c
    return a


def from_ascii(rows, legend):
    h, w = len(rows), max(len(r) for r in rows)
    a = canvas(w, h)
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in legend:
                a[y, x] = legend[ch]
    return a


def posterize(rgb, step=6, x0=0, y0=0):
    """Float RGB -> uint8 with ordered dither, for smooth skies and glows."""
    h, w = rgb.shape[:2]
    d = dither_at(h, w, x0, y0)[..., None]
    q = np.floor(rgb / step + d) * step
    return np.clip(q, 0, 254).astype(np.uint8)


def ramp(values, colors, x0=0, y0=0):
    """Maps 0..1 values to a colour list with ordered dither between steps."""
    h, w = values.shape
    n = len(colors)
    t = np.clip(values, 0, 1) * (n - 1)
    idx = np.clip(np.floor(t + dither_at(h, w, x0, y0)), 0, n - 1).astype(int)
    return np.array(colors, np.uint8)[idx]


def fft_noise(h, w, scale, seed):
    """Smooth noise that wraps in both directions, normalised to 0..1."""
    rng = np.random.default_rng(seed)
    f = np.fft.fft2(rng.standard_normal((h, w)))
    fy = np.fft.fftfreq(h)[:, None] * h
    fx = np.fft.fftfreq(w)[None, :] * w
    k = np.sqrt((fx / w) ** 2 + (fy / h) ** 2)
    f *= np.exp(-(k * scale) ** 2)
    n = np.real(np.fft.ifft2(f))
    n -= n.min()
    return n / max(n.max(), 1e-9)


def wrap_noise(size, seed, smooth=2):
    """Square noise that tiles seamlessly (for textures)."""
    rng = np.random.default_rng(seed)
    r = rng.random((size, size))
    for _ in range(smooth):
        r = (r + np.roll(r, 1, 0) + np.roll(r, -1, 0) + np.roll(r, 1, 1)
             + np.roll(r, -1, 1)) / 5
    r -= r.min()
    return r / max(r.max(), 1e-9)


def periodic_curve(width, seed, base, terms):
    """Height profile that repeats every `width` pixels: a sum of sines whose
    frequencies are whole cycles per width. terms: [(cycles, amplitude)]."""
    rng = np.random.default_rng(seed)
    x = np.arange(width)
    y = np.full(width, float(base))
    for cycles, amp in terms:
        y += amp * np.sin(2 * np.pi * cycles * x / width + rng.random() * 6.283)
    return y


def save(a, name, out_dir):
    assert a.dtype == np.uint8 and a.ndim == 3 and a.shape[2] == 3
    near = (a[..., 0] > 200) & (a[..., 1] < 60) & (a[..., 2] > 200) & ~is_key(a)
    assert not near.any(), '%s: colour too close to the key' % name
    Image.fromarray(a, 'RGB').save(os.path.join(out_dir, name), optimize=True)


# ---------------------------------------------------------------- tiny font
GLYPHS3 = {
    'A': ['.#.', '#.#', '###', '#.#', '#.#'], 'B': ['##.', '#.#', '##.', '#.#', '##.'],
    'C': ['.##', '#..', '#..', '#..', '.##'], 'D': ['##.', '#.#', '#.#', '#.#', '##.'],
    'E': ['###', '#..', '##.', '#..', '###'], 'F': ['###', '#..', '##.', '#..', '#..'],
    'G': ['.##', '#..', '#.#', '#.#', '.##'], 'H': ['#.#', '#.#', '###', '#.#', '#.#'],
    'I': ['###', '.#.', '.#.', '.#.', '###'], 'J': ['..#', '..#', '..#', '#.#', '.#.'],
    'K': ['#.#', '#.#', '##.', '#.#', '#.#'], 'L': ['#..', '#..', '#..', '#..', '###'],
    'M': ['#.#', '###', '###', '#.#', '#.#'], 'N': ['##.', '#.#', '#.#', '#.#', '#.#'],
    'O': ['.#.', '#.#', '#.#', '#.#', '.#.'], 'P': ['##.', '#.#', '##.', '#..', '#..'],
    'R': ['##.', '#.#', '##.', '#.#', '#.#'], 'S': ['.##', '#..', '.#.', '..#', '##.'],
    'T': ['###', '.#.', '.#.', '.#.', '.#.'], 'U': ['#.#', '#.#', '#.#', '#.#', '###'],
    'V': ['#.#', '#.#', '#.#', '#.#', '.#.'], 'W': ['#.#', '#.#', '###', '###', '#.#'],
    'X': ['#.#', '#.#', '.#.', '#.#', '#.#'], 'Y': ['#.#', '#.#', '.#.', '.#.', '.#.'],
    'Z': ['###', '..#', '.#.', '#..', '###'],
    '0': ['###', '#.#', '#.#', '#.#', '###'], '1': ['.#.', '##.', '.#.', '.#.', '###'],
    '2': ['##.', '..#', '.#.', '#..', '###'], '3': ['##.', '..#', '.#.', '..#', '##.'],
    '4': ['#.#', '#.#', '###', '..#', '..#'], '5': ['###', '#..', '##.', '..#', '##.'],
    '6': ['.##', '#..', '###', '#.#', '###'], '7': ['###', '..#', '.#.', '.#.', '.#.'],
    '8': ['###', '#.#', '###', '#.#', '###'], '9': ['###', '#.#', '###', '..#', '##.'],
    ':': ['.', '#', '.', '#', '.'], '.': ['.', '.', '.', '.', '#'], ' ': ['..', '..', '..', '..', '..'],
}


def text_width(s):
    return sum(len(GLYPHS3[ch][0]) + 1 for ch in s) - 1


def draw_text(a, s, x, y, c, shadow=None):
    for ch in s:
        g = GLYPHS3[ch]
        for gy, row in enumerate(g):
            for gx, v in enumerate(row):
                if v == '#':
                    if shadow is not None:
                        px(a, x + gx + 1, y + gy + 1, shadow)
                    px(a, x + gx, y + gy, c)
        x += len(g[0]) + 1


# ================================================================ backdrops
BW, BH = 954, 241


def wrapped(draw_fn, x):
    """Calls draw_fn at x and at x +/- the backdrop width, so shapes that
    cross the picture's edge continue on the other side."""
    for off in (-BW, 0, BW):
        draw_fn(x + off)


def sky_gradient(w, h):
    """Vertical night gradient, darkest at the top, purple glow low down."""
    ys = np.arange(h, dtype=float)[:, None] / (h - 1)
    v = np.clip(ys ** 1.6, 0, 1) * np.ones((1, w))
    return v


def starfield(a, rng, count, avoid=None, x_wrap=True, y_max=None):
    h, w = a.shape[:2]
    y_max = y_max or h
    for i in range(count):
        x = int(rng.integers(0, w))
        y = int(rng.integers(0, y_max))
        if avoid is not None and avoid[y, x]:
            continue
        r = rng.random()
        fade = 1.0 - 0.55 * (y / h)  # fewer bright stars near the glow
        if r < 0.70:
            col = [(70, 70, 120), (90, 86, 140), (80, 96, 140)][i % 3]
            px(a, x, y, col)
        elif r < 0.93:
            col = [(200, 204, 240), (160, 190, 255), (255, 226, 170)][i % 3]
            col = tuple(int(c * fade + 40 * (1 - fade)) for c in col)
            px(a, x, y, col)
        else:
            col = [(255, 255, 255), (190, 220, 255), (255, 236, 190)][i % 3]
            dim = tuple(int(c * 0.45) for c in col)
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                xx = (x + dx) % w if x_wrap else x + dx
                px(a, xx, y + dy, dim)
            if r > 0.985:
                for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2)):
                    xx = (x + dx) % w if x_wrap else x + dx
                    px(a, xx, y + dy, tuple(int(c * 0.25) for c in col))
            px(a, x, y, col)


def shade_sphere(w, h, cx, cy, r, light=(0.55, -0.55, 0.63)):
    """Returns (mask, lambert, ny) for a sphere of radius r centred at cx, cy."""
    ys, xs = np.mgrid[0:h, 0:w]
    nx = (xs + 0.5 - cx) / r
    ny = (ys + 0.5 - cy) / r
    d2 = nx * nx + ny * ny
    m = d2 <= 1.0
    nz = np.sqrt(np.clip(1 - d2, 0, 1))
    L = np.array(light) / np.linalg.norm(light)
    lam = np.clip(nx * L[0] + ny * L[1] + nz * L[2], 0, 1)
    return m, lam, ny


def draw_planet(a, cx, cy, r, tilt=-0.32, ring=True):
    """Banded teal gas giant with a sandy ring, lit from the upper right."""
    h, w = a.shape[:2]
    m, lam, ny = shade_sphere(w, h, cx, cy, r)
    ys, xs = np.mgrid[0:h, 0:w]
    # bands follow the ring's tilt
    lat = ((ys + 0.5 - cy) * math.cos(tilt) - (xs + 0.5 - cx) * math.sin(tilt)) / r
    band = 0.5 + 0.5 * np.sin(lat * 9.0 + 0.8 * np.sin(lat * 23.0))
    bands = [(16, 40, 62), (24, 66, 84), (34, 98, 110), (52, 134, 132),
             (84, 170, 150), (140, 210, 180)]
    level = np.clip(lam * 0.95 + band * 0.18 - 0.04, 0, 1)
    body = ramp(level, bands)

    def ring_masks():
        # the ring is an ellipse annulus in a tilted frame
        u = (xs + 0.5 - cx) * math.cos(tilt) + (ys + 0.5 - cy) * math.sin(tilt)
        v = -(xs + 0.5 - cx) * math.sin(tilt) + (ys + 0.5 - cy) * math.cos(tilt)
        e = (u / (r * 1.95)) ** 2 + (v / (r * 0.42)) ** 2
        e_in = (u / (r * 1.35)) ** 2 + (v / (r * 0.29)) ** 2
        ann = (e <= 1.0) & (e_in > 1.0)
        return ann, v, e

    if ring:
        ann, v, e = ring_masks()
        rc = np.where((e > 0.62) & (e < 0.70), 0, 1)  # a dark gap in the ring
        ring_col = ramp(np.clip(0.35 + 0.5 * (1 - e) + 0.0 * v, 0, 1),
                        [(96, 76, 70), (150, 120, 92), (196, 164, 118), (226, 200, 150)])
        ring_col[rc == 0] = (62, 46, 60)
        behind = ann & (v < 0)
        a[behind & ~m] = ring_col[behind & ~m]
    a[m] = body[m]
    # thin atmosphere rim on the lit side
    rim = m & ~np.roll(m, 1, 1) | m & ~np.roll(m, -1, 0)
    a[rim & (lam > 0.35)] = (150, 230, 200)
    if ring:
        front = ann & (v >= 0)
        a[front] = ring_col[front]
        # the planet's shadow falls on the ring behind-left
        shadow = ann & (v >= 0) & m & (lam < 0.15)
        a[shadow] = (44, 34, 52)


def draw_moon(a, cx, cy, r, cols, seed):
    h, w = a.shape[:2]
    m, lam, _ = shade_sphere(w, h, cx, cy, r)
    body = ramp(np.clip(lam * 1.05, 0, 1), cols)
    rng = np.random.default_rng(seed)
    a[m] = body[m]
    for _ in range(max(1, r // 3)):
        ang = rng.random() * 6.283
        rr = rng.random() * r * 0.6
        x, y = int(cx + math.cos(ang) * rr), int(cy + math.sin(ang) * rr)
        cr = max(1, r // 5)
        cm = mask_ellipse(w, h, x - cr, y - cr, x + cr, y + cr) & m
        a[cm] = cols[max(0, 1 if lam[y % h, x % w] > 0.3 else 0)]


def far_backdrop():
    rng = np.random.default_rng(11)
    a = np.zeros((BH, BW, 3), float)
    v = sky_gradient(BW, BH)
    sky = np.array(SKY, float)
    t = v * (len(SKY) - 1)
    i0 = np.floor(t).astype(int)
    i1 = np.minimum(i0 + 1, len(SKY) - 1)
    f = (t - i0)[..., None]
    a = sky[i0] * (1 - f) + sky[i1] * f
    # a drifting teal aurora / nebula band that wraps around
    n = fft_noise(BH, BW, 60, 3)
    n2 = fft_noise(BH, BW, 14, 4)
    xs = np.arange(BW)
    yc = 80 + 22 * np.sin(2 * np.pi * xs / BW + 1.0) + 10 * np.sin(2 * np.pi * 3 * xs / BW)
    ys = np.arange(BH)[:, None]
    band = np.exp(-((ys - yc[None, :]) / 34.0) ** 2)
    glow = np.clip(band * (n * 1.4 - 0.35) + band * n2 * 0.25, 0, 1)
    a += glow[..., None] * np.array([18, 58, 66], float)
    # a warmer purple haze on the other side of the sky
    yc2 = 150 + 14 * np.sin(2 * np.pi * 2 * xs / BW + 2.0)
    band2 = np.exp(-((ys - yc2[None, :]) / 40.0) ** 2)
    a += (np.clip(band2 * (fft_noise(BH, BW, 40, 5) - 0.3), 0, 1))[..., None] * np.array([40, 8, 40], float)
    img = posterize(a, 5)

    planet_mask = np.zeros((BH, BW), bool)
    planet_mask[20:140, 560:730] = True
    moon_mask = np.zeros((BH, BW), bool)
    moon_mask[30:64, 170:210] = True
    starfield(img, rng, 900, avoid=planet_mask | moon_mask, y_max=215)
    draw_planet(img, 642, 80, 30)
    draw_moon(img, 190, 47, 10, [(40, 34, 66), (84, 76, 116), (150, 140, 182), (214, 206, 236)], 7)
    draw_moon(img, 868, 118, 4, [(70, 40, 30), (170, 96, 50), (240, 170, 90)], 8)
    # a very distant, faint ridge along the bottom
    ridge = periodic_curve(BW, 21, 214, [(3, 6), (7, 4), (17, 2), (41, 1.2)])
    for x in range(BW):
        top = int(round(ridge[x]))
        img[top:, x] = (40, 28, 74)
        img[top, x] = (58, 40, 96)
    return img


def middle_backdrop():
    rng = np.random.default_rng(12)
    img = canvas(BW, BH)
    back = periodic_curve(BW, 31, 150, [(2, 16), (5, 9), (11, 4), (29, 1.5)])
    front = periodic_curve(BW, 32, 186, [(3, 12), (7, 7), (19, 3), (43, 1.2)])
    tex = fft_noise(BH, BW, 8, 33)
    for x in range(BW):
        t = int(round(back[x]))
        img[t:, x] = HILL_BACK
        img[t, x] = HILL_BACK_RIM
    # faint texture on the back hills
    mask = ~is_key(img)
    spots = mask & (tex > 0.72)
    img[spots] = (52, 39, 92)

    # ruins on the back ridge: domes and towers with a few lit windows
    def tower(x0, w, hgt, seed):
        r = np.random.default_rng(seed)

        def draw(xx):
            base = int(min(back[(xx + k) % BW] for k in range(w))) + 2
            top = base - hgt
            rect(img, xx, top, xx + w - 1, base, HILL_BACK)
            rect(img, xx, top, xx, base, HILL_BACK_RIM)
            # crown
            rect(img, xx - 1, top, xx + w, top + 1, HILL_BACK)
            px(img, xx + w // 2, top - 1, HILL_BACK_RIM)
            for k in range(r.integers(2, 5)):
                wy = top + 4 + int(r.integers(0, max(1, hgt - 8)))
                wx = xx + 1 + int(r.integers(0, max(1, w - 2)))
                px(img, wx, wy, ORANGE if k % 2 == 0 else YELLOW)
            px(img, xx + w // 2, top - 2, RED_L)
        wrapped(draw, x0)

    def dome(x0, rad):
        def draw(xx):
            base = int(min(back[(xx + k) % BW] for k in range(-rad, rad + 1))) + 3
            m = mask_ellipse(BW, BH, xx - rad, base - rad, xx + rad, base + rad)
            m[base + 1:, :] = False
            img[m] = HILL_BACK
            edge = m & ~np.roll(m, 1, 0)
            img[edge] = HILL_BACK_RIM
            rect(img, xx, base - rad - 4, xx, base - rad, HILL_BACK_RIM)
            px(img, xx, base - rad - 5, TEAL_L)
            px(img, xx - 2, base - 3, ORANGE)
            px(img, xx + 2, base - 3, ORANGE)
        wrapped(draw, x0)

    tower(120, 5, 30, 1)
    tower(131, 3, 18, 2)
    dome(170, 9)
    tower(430, 6, 38, 3)
    tower(441, 4, 22, 4)
    dome(610, 12)
    tower(640, 4, 26, 5)
    tower(820, 5, 34, 6)
    dome(845, 7)

    for x in range(BW):
        t = int(round(front[x]))
        img[t:, x] = HILL_FRONT
        img[t, x] = HILL_FRONT_RIM
    # sparse pale dots on the front hills: far-off glowing plants
    for _ in range(70):
        x = int(rng.integers(0, BW))
        y = int(front[x]) + int(rng.integers(3, 30))
        if y < BH:
            px(img, x, y, [(40, 96, 104), (44, 120, 90), (110, 70, 60)][_ % 3])
    return img


def alien_plant(img, x, ground, height, kind, rng, colors):
    """Stalk plants for the near layer; x is the stalk foot."""
    stalk, glow, glow_w = colors
    sway = rng.integers(-4, 5)
    top_x, top_y = x + sway, ground - height
    pts = []
    for k in range(height + 1):
        t = k / max(1, height)
        pts.append((int(round(x + sway * t * t)), ground - k))
    for (xx, yy) in pts:
        px(img, xx, yy, stalk)
        if kind == 2:
            px(img, xx + 1, yy, stalk)
    if kind == 0:      # single glowing bulb
        disc(img, top_x, top_y, 2, glow)
        px(img, top_x - 1, top_y - 1, glow_w)
    elif kind == 1:    # drooping fronds
        for side in (-1, 1):
            for k in range(5):
                px(img, top_x + side * k, top_y + (k * k) // 6, stalk)
            px(img, top_x + side * 5, top_y + 4, glow)
    elif kind == 2:    # mushroom tree
        m = mask_ellipse(img.shape[1], img.shape[0], top_x - 6, top_y - 3, top_x + 7, top_y + 3)
        m[top_y + 1:, :] = False
        img[m] = glow
        rect(img, top_x - 5, top_y + 1, top_x + 6, top_y + 1, stalk)
        px(img, top_x - 2, top_y - 1, glow_w)
        px(img, top_x + 3, top_y - 2, glow_w)
    else:              # pods along the stalk
        for k in range(3, height - 1, 4):
            xx, yy = pts[k]
            side = 1 if (k // 4) % 2 else -1
            px(img, xx + side, yy, glow)
            px(img, xx + 2 * side, yy - 1, glow)
        px(img, top_x, top_y - 1, glow_w)


def near_backdrop():
    rng = np.random.default_rng(13)
    img = canvas(BW, BH)
    ground = periodic_curve(BW, 41, 214, [(4, 7), (9, 4), (23, 2), (57, 1)])
    tex = fft_noise(BH, BW, 5, 42)
    # boulders first, then the ground strip in front of their feet
    rocks = [(60, 16, 11), (230, 11, 8), (300, 22, 15), (505, 14, 10), (700, 19, 13),
             (760, 9, 7), (905, 15, 10)]
    for cx, rx, ry in rocks:
        def draw(xx, rx=rx, ry=ry, cx=cx):
            base = int(ground[cx % BW]) + 4
            m = mask_ellipse(BW, BH, xx - rx, base - 2 * ry, xx + rx, base + 2)
            ys = np.arange(BH)[:, None] * np.ones((1, BW))
            xs = np.ones((BH, 1)) * np.arange(BW)[None, :]
            # lit from the upper right: lighter cap, darker foot
            lvl = 0.9 - (ys - (base - 2 * ry)) / (2.6 * ry) + (xs - xx) / (3.0 * rx)
            shade = ramp(np.clip(lvl, 0, 1), [NEAR_DARK, NEAR_BASE, NEAR_MID, (40, 44, 76)])
            img[m] = shade[m]
            top = m & ~np.roll(m, 1, 0)
            right = m & ~np.roll(m, -1, 1)
            img[top] = NEAR_RIM
            img[(top | right) & (xs > xx)] = (70, 140, 140)
            # a crack
            line(img, xx - rx // 3, base - ry - 1, xx - rx // 3 + 2, base - ry // 3, NEAR_DARK)
        wrapped(draw, cx)
    # plants behind the ground line
    plant_cols = [((30, 52, 64), TEAL_L, TEAL_W), ((30, 56, 48), GREEN_L, GREEN_W),
                  ((44, 40, 70), ORANGE, YELLOW), ((36, 50, 70), (120, 150, 240), (210, 226, 255))]
    xs = np.sort(rng.integers(0, BW, 46))
    for i, x in enumerate(xs):
        kind = int(rng.integers(0, 4))
        hgt = int(rng.integers(14, 52)) if kind != 2 else int(rng.integers(22, 44))
        cols = plant_cols[int(rng.integers(0, 4))] if kind != 2 else plant_cols[i % 2]

        def draw(xx, hgt=hgt, kind=kind, cols=cols, x=x):
            alien_plant(img, xx, int(ground[x % BW]), hgt, kind, np.random.default_rng(500 + int(x)), cols)
        wrapped(draw, int(x))
    for x in range(BW):
        t = int(round(ground[x]))
        for y in range(t, BH):
            v = tex[y, x]
            img[y, x] = NEAR_MID if v > 0.68 else NEAR_BASE if v > 0.3 else NEAR_DARK
        img[t, x] = NEAR_RIM
        if tex[t, x] > 0.5:
            px(img, x, t - 1, (30, 64, 70))
    # grass blades on the ground line
    for x in range(0, BW):
        if rng.random() < 0.35:
            t = int(round(ground[x]))
            hh = int(rng.integers(1, 5))
            col = (34, 80, 76) if rng.random() < 0.7 else (50, 120, 96)
            rect(img, x, t - hh, x, t - 1, col)
    return img


# ================================================================ player
SUIT_L = (226, 232, 244)
SUIT_M = (168, 178, 206)
SUIT_D = (110, 116, 158)
VISOR_D = (24, 110, 130)
VISOR_M = (60, 200, 200)
VISOR_L = (170, 250, 240)
PACK = (84, 90, 124)
PACK_D = (58, 62, 92)
GUN_D = (50, 54, 76)
GUN_M = (96, 104, 134)
GUN_L = (150, 160, 190)
BOOT = (70, 74, 100)
BOOT_D = (40, 42, 64)

PLAYER_LEGEND = {
    'W': SUIT_L, 'M': SUIT_M, 'D': SUIT_D, 'O': ORANGE, 'o': ORANGE_D,
    'v': VISOR_D, 'V': VISOR_M, 'L': VISOR_L, 'B': PACK, 'b': PACK_D,
    'G': GUN_D, 'g': GUN_M, 'h': GUN_L, 't': TEAL_L, 'y': YELLOW_W, 'Y': YELLOW,
    'k': OUTLINE,
}

# Upper body facing right; each string starts at x = 8. The gun's muzzle is
# the last column (x 31) of row 16, where the bolt appears.
PLAYER_UPPER = {
    7:  '......MWWW',
    8:  '.....MWWWWW',
    9:  '....MWWWvvvv',
    10: '....MWWvVVLL',
    11: '..BbDMWvVVVL',
    12: '..BbDMWWvvvv',
    13: '..Bb.DDMMMD',
    14: '..Bb.oOOOo....GGG',
    15: '..BbMWWWWWhhhhhhhhhh',
    16: '..BOMWMMWWgggttgggggGGyY',
    17: '..BbMWDMMWOOGGGGGGGG',
    18: '..BbMWWDMMOO.G',
    19: '..bbMWWWDD',
    20: '...bMWWWWM',
    21: '....OOOOOO',
    22: '....DMMMMD',
}

# One leg's walk cycle: (foot offset forward, foot lift) per column; the
# other leg runs half a cycle behind.
WALK_GAIT = [(3, 0), (2, 0), (1, 0), (-1, 0), (-2, 0), (-3, 0), (-2, 1), (0, 2), (2, 2), (3, 1)]
WALK_BOB = [1, 1, 0, 0, 0, 1, 1, 0, 0, 0]
IDLE_BOB = [0, 0, 0, 0, 1, 1, 1, 1, 1, 0]
AIR_FLAME = [2, 3, 4, 3, 2, 3, 4, 4, 3, 2]


def draw_leg(a, hip_x, knee, foot_x, foot_y, fill, back, front_toe=True):
    """A 3-pixel-wide leg from the hip (row 23) over the knee to a boot whose
    sole is row foot_y."""
    kx, ky = knee
    ankle_y = foot_y - 2

    def seg(x0, y0, x1, y1):
        n = max(abs(y1 - y0), 1)
        for k in range(n + 1):
            t = k / n
            x = int(round(x0 + (x1 - x0) * t))
            y = int(round(y0 + (y1 - y0) * t))
            px(a, x - 1, y, back)
            px(a, x, y, fill)
            px(a, x + 1, y, fill)
    seg(hip_x, 23, kx, ky)
    seg(kx, ky, foot_x, ankle_y)
    # boot: toe points forward (to the right)
    rect(a, foot_x - 1, foot_y - 1, foot_x + 2, foot_y, BOOT)
    rect(a, foot_x - 1, foot_y, foot_x + 2, foot_y, BOOT_D)
    px(a, foot_x + 2, foot_y - 1, ORANGE if front_toe else ORANGE_D)


def knee_for(hip_x, foot_x, lift):
    kx = (hip_x + foot_x) / 2.0 + (1.5 if lift > 0 else 0.5)
    return int(round(kx)), 27 - (1 if lift > 1 else 0)


def player_frame(kind, col):
    a = canvas(32, 32)
    bob = 0
    front_hip, back_hip = 16, 14
    if kind == 'walk':
        bob = WALK_BOB[col]
        fdx, flift = WALK_GAIT[col]
        bdx, blift = WALK_GAIT[(col + 5) % 10]
        legs = [(back_hip, bdx, blift, SUIT_M, SUIT_D, False),
                (front_hip, fdx, flift, SUIT_L, SUIT_M, True)]
        for hx, dx, lift, fill, back, near in legs:
            fx = hx + dx
            draw_leg(a, hx, knee_for(hx, fx, lift), fx, 31 - lift, fill, back, near)
    elif kind == 'idle':
        bob = IDLE_BOB[col]
        draw_leg(a, back_hip, (back_hip - 1, 27), back_hip - 1, 31, SUIT_M, SUIT_D, False)
        draw_leg(a, front_hip, (front_hip + 1, 27), front_hip + 1, 31, SUIT_L, SUIT_M, True)
    else:  # in the air: one knee drawn up, the other leg reaching down
        draw_leg(a, back_hip, (back_hip - 1, 27), back_hip - 2, 31, SUIT_M, SUIT_D, False)
        draw_leg(a, front_hip, (front_hip + 3, 25), front_hip + 2, 29, SUIT_L, SUIT_M, True)
    for y, row in PLAYER_UPPER.items():
        for i, ch in enumerate(row):
            if ch in PLAYER_LEGEND:
                px(a, 8 + i, y + bob, PLAYER_LEGEND[ch])
    if kind == 'idle' and col in (2, 3, 7):
        px(a, 11, 16 + bob, YELLOW)  # the backpack light blinks
    outline(a)
    if kind == 'air':
        n = AIR_FLAME[col]
        for k in range(n):
            c = YELLOW_W if k == 0 else YELLOW if k < 2 else ORANGE
            px(a, 10, 21 + k, c)
            if k < n - 1:
                px(a, 11, 21 + k, c if k else YELLOW)
    return a


def player_sheet():
    a = canvas(320, 192)
    for row, kind in enumerate(('walk', 'walk', 'idle', 'idle', 'air', 'air')):
        for col in range(10):
            f = player_frame(kind, col)
            if row % 2 == 1:
                f = f[:, ::-1].copy()
            a[row * 32:(row + 1) * 32, col * 32:(col + 1) * 32] = f
    return a


# ================================================================ squid
SQ = [(64, 18, 58), (128, 34, 92), (196, 58, 120), (240, 104, 146), (255, 176, 190)]
SQ_FLASH = [(150, 120, 150), (200, 170, 200), (236, 214, 236), (250, 240, 250), (255, 255, 255)]
SQ_EYE = (255, 236, 150)
SQ_PUPIL = (30, 10, 30)
SQ_LINE = (40, 10, 34)


def bands(values, colors):
    """Like ramp() but hard steps, no dither: cleaner on small sprites."""
    n = len(colors)
    idx = np.clip(np.floor(np.clip(values, 0, 0.999) * n), 0, n - 1).astype(int)
    return np.array(colors, np.uint8)[idx]


def squid_frame(phase, bob=0, squash=0, pal=SQ, eyes='open', spread=0.0):
    """Squid facing left. squash 0..3 flattens the mantle toward the ground;
    phase drives the tentacle steps."""
    a = canvas(32, 32)
    cx = 16
    top = 14 + bob + 2 * squash
    bottom = 25
    w = 7 + squash
    ys, xs = np.mgrid[0:32, 0:32]
    m = mask_ellipse(32, 32, cx - w, top, cx + w - 1, bottom + (bottom - top))
    m &= ys <= bottom
    lvl = 1.05 - (ys - top) / max(1.0, bottom - top + 1) * 0.8 - (xs - cx + 2) / (3.0 * w)
    body = bands(lvl, pal[1:])
    a[m] = body[m]
    rim = m & ~np.roll(m, -1, 0)
    a[rim] = pal[1]
    for sx, sy in ((cx + 3, top + 2), (cx + 5, top + 5), (cx, top + 1), (cx + 2, top + 6)):
        if m[min(sy, 31), sx]:
            px(a, sx, sy, pal[2] if (sx + sy) % 2 else pal[1])
    ey = 19 + bob + squash
    if eyes == 'open':
        rect(a, 10, ey, 13, ey + 2, SQ_EYE)
        rect(a, 10, ey + 1, 11, ey + 2, SQ_PUPIL)
        rect(a, 16, ey, 18, ey + 2, SQ_EYE)
        rect(a, 16, ey + 1, 16, ey + 2, SQ_PUPIL)
        line(a, 10, ey - 2, 13, ey - 1, pal[0])   # a frowning brow
        line(a, 16, ey - 1, 19, ey - 2, pal[0])
    elif eyes == 'x':
        for ex in (10, 16):
            for dx, dy in ((0, 0), (2, 0), (1, 1), (0, 2), (2, 2)):
                px(a, ex + dx, ey + dy, SQ_PUPIL)
    outline(a, SQ_LINE)
    # tentacles: four curved 2-pixel strands, unoutlined so the gaps stay open
    roots = [10, 13, 17, 20]
    tips = [8, 12, 18, 22]
    for i, (rx, tx) in enumerate(zip(roots, tips)):
        step = math.sin(phase + (math.pi if i % 2 else 0))
        tx = tx + step * 1.6 + (i - 1.5) * spread
        lift = 1 if step > 0.5 else 0
        y0 = bottom + 1
        y1 = 31 - lift
        for y in range(y0, y1 + 1):
            k = (y - y0) / max(1, y1 - y0)
            sm = k * k * (3 - 2 * k)
            x = int(round(rx + (tx - rx) * sm + 0.8 * math.sin(phase * 2 + i + k * 3)))
            x = min(max(x, 8), 23)
            thick = y < y1 - 1
            px(a, x, y, pal[3] if thick else pal[2])
            if thick:
                px(a, x + 1, y, pal[1])
            if y < y0 + 2:
                px(a, x - 1, y, pal[2])
            if y == y1:
                px(a, min(max(x + (1 if tx > rx else -1), 8), 23), y, pal[1])
    return a


def squid_splat(stage, rng):
    """Dying frames 3..8: a puddle that spreads, then dissolves."""
    a = canvas(32, 32)
    width = [0, 0, 0, 9, 11, 12, 11, 9, 6][stage]
    height = [0, 0, 0, 4, 3, 2, 2, 2, 1][stage]
    keep = [0, 0, 0, 1.0, 1.0, 1.0, 0.75, 0.5, 0.28][stage]
    m = mask_ellipse(32, 32, 16 - width, 32 - 2 * height, 16 + width, 31 + 2 * height)
    ys, xs = np.mgrid[0:32, 0:32]
    lvl = 1.0 - (ys - (31 - height)) / (height + 1.0) * 0.7 - (xs - 16) / 30.0
    body = ramp(np.clip(lvl, 0, 1), SQ[1:4])
    a[m] = body[m]
    # flying drops early on, landed drops later
    drops = {3: [(6, 22), (25, 20), (10, 18), (22, 17), (16, 15)],
             4: [(4, 25), (27, 24), (8, 23), (24, 21), (15, 19)],
             5: [(3, 30), (28, 30), (6, 29), (26, 28), (15, 24)],
             6: [(3, 31), (28, 31), (6, 31), (26, 31)],
             7: [(3, 31), (28, 31)], 8: []}[stage]
    for x, y in drops:
        px(a, x, y, SQ[3])
        px(a, x, y + 1, SQ[1])
    if stage >= 4:
        # the eyes float in the puddle, then melt
        ey = 30 - height
        if stage <= 6:
            px(a, 12, ey, SQ_EYE)
            px(a, 18, ey, SQ_EYE)
    if keep < 1.0:
        gone = (rng.random((32, 32)) > keep) & ~is_key(a)
        a[gone] = MAG
    outline(a, (40, 10, 34))
    if keep < 1.0:
        # dissolving pixels lose their outline too
        lone = ~is_key(a) & (rng.random((32, 32)) > keep + 0.2)
        a[lone & (a[..., 0] == 40)] = MAG
    return a


def squid_sheet():
    a = canvas(320, 128)
    rng = np.random.default_rng(77)
    for col in range(10):
        phase = -2 * math.pi * col / 10
        bob = 1 if math.sin(4 * math.pi * col / 10) > 0.3 else 0
        walk = squid_frame(phase, bob)
        if col == 0:
            die = squid_frame(0, 0, 0, SQ_FLASH, 'x')
        elif col == 1:
            die = squid_frame(0.6, 0, 1, SQ, 'x', 0.7)
        elif col == 2:
            die = squid_frame(1.2, 0, 3, SQ, 'x', 1.5)
        elif col < 9:
            die = squid_splat(col, rng)
        else:
            die = canvas(32, 32)
        for row, f in ((0, walk), (2, die)):
            a[row * 32:row * 32 + 32, col * 32:col * 32 + 32] = f
            a[(row + 1) * 32:(row + 2) * 32, col * 32:col * 32 + 32] = f[:, ::-1]
    return a


# ================================================================ laser, goal
def laser_sheet():
    right = from_ascii([
        '....oOY.',
        'RrooOYyW',
        '.RroOYyW',
        '....oOY.',
    ], {'R': RED_D, 'r': (200, 70, 30), 'o': ORANGE_D, 'O': ORANGE, 'Y': YELLOW,
        'y': YELLOW_W, 'W': (255, 255, 255)})
    a = canvas(8, 8)
    a[0:4] = right
    a[4:8] = right[:, ::-1]
    return a


def goal_frame(t):
    """Teleporter pad: a hovering beacon crystal over a beam with rising
    rings of light; t = 0..9 loops."""
    a = canvas(32, 32)
    # emitter posts and the pad, outlined
    for x in (4, 25):
        rect(a, x, 14, x + 2, 27, METAL[2])
        rect(a, x, 14, x, 27, METAL[3])
        rect(a, x + 2, 14, x + 2, 27, METAL[1])
        rect(a, x - 1, 12, x + 3, 13, METAL[3])
    rect(a, 2, 27, 29, 31, METAL[2])
    rect(a, 2, 27, 29, 27, METAL[4])
    rect(a, 2, 30, 29, 31, METAL[1])
    rect(a, 8, 28, 23, 29, (70, 56, 34))
    # the beacon crystal
    cy = 5 + (1 if t in (3, 4, 5, 6) else 0)
    crystal = from_ascii(['..Y..', '.YyO.', 'YyyOo', '.YOo.', '..o..'],
                         {'Y': YELLOW, 'y': YELLOW_W, 'O': ORANGE, 'o': ORANGE_D})
    paste(a, crystal, 14, cy - 2)
    outline(a)
    # lights that run up the posts and around the pad
    lit = t % 5
    for x in (5, 26):
        for j in range(5):
            px(a, x, 25 - j * 2, YELLOW if j == lit else ORANGE_D)
        px(a, x, 12, YELLOW_W if t % 2 == 0 else YELLOW)
    for j in range(7):
        px(a, 4 + j * 4, 29, YELLOW if (j + t) % 7 == 0 else ORANGE_D)
    rect(a, 9, 28, 22, 28, ORANGE if t % 2 else YELLOW)
    # the beam: thin streaks drifting up, no outline so it stays airy
    for i, x in enumerate((10, 12, 15, 16, 19, 21)):
        for y in range(9, 27):
            v = (y + t * 2 + i * 3) % 6
            if v == 0:
                px(a, x, y, YELLOW_W if x in (15, 16) else YELLOW)
            elif v == 1 and x in (15, 16):
                px(a, x, y, YELLOW)
    # two flat rings rising through the beam
    for k in range(2):
        ry = 26 - ((t * 2 + k * 10) % 20)
        hot = ry <= 14
        for x in (9, 10, 21, 22):
            px(a, x, ry, YELLOW if hot else ORANGE)
        for x in range(11, 21):
            px(a, x, ry - 1, YELLOW if hot else ORANGE_D)
            px(a, x, ry + 1, YELLOW_W if hot else YELLOW)
    # a glow halo flickers around the crystal
    if t % 2 == 0:
        for dx, dy in ((-2, 0), (4, 0), (1, -3), (1, 3)):
            px(a, 14 + dx, cy + dy, YELLOW)
    return a


def goal_sheet():
    a = canvas(320, 32)
    for t in range(10):
        a[:, t * 32:(t + 1) * 32] = goal_frame(t)
    return a


# ================================================================ tiles
TS = 32


def col_rand(seed, lo, hi):
    """One whole number per tile column, the same for every tile that asks
    with the same seed, so neighbouring tiles line up."""
    return np.random.default_rng(seed).integers(lo, hi + 1, TS)


GRASS_THICK = np.clip(6 + np.round(1.4 * np.sin(np.arange(TS) * 2 * math.pi / 16 + 0.7)).astype(int)
                      + col_rand(501, -1, 1) * (col_rand(502, 0, 2) == 0), 5, 8)
GRASS_DIP = col_rand(503, 0, 5) == 0
GRASS_TIP = col_rand(504, 0, 4) == 0
GRASS_DRIP = col_rand(505, 0, 3) == 0
MOSS_THICK = np.clip(3 + col_rand(506, -1, 1), 2, 4)


def dirt_fill(seed=1):
    n = wrap_noise(TS, seed, 2)
    fine = wrap_noise(TS, seed + 100, 0)
    a = bands(n, [DIRT[1], DIRT[2], DIRT[2], DIRT[2], DIRT[3]])
    a[fine > 0.93] = DIRT[3]
    a[fine < 0.06] = DIRT[0]
    return a


def pebble(a, x, y, cols=(ROCK[1], ROCK[3], ROCK[4])):
    dark, mid, light = cols
    for dx, dy in ((0, 0), (1, 0), (2, 0), (0, 1), (1, 1), (2, 1), (1, -1)):
        px(a, (x + dx) % TS, y + dy, mid)
    px(a, (x + 1) % TS, y - 1, light)
    px(a, x % TS, y, light)
    px(a, (x + 2) % TS, y + 1, dark)
    px(a, (x + 1) % TS, y + 1, dark)


def voronoi(n, seed, squash=1.3):
    rng = np.random.default_rng(seed)
    pts = rng.random((n, 2)) * TS
    ys, xs = np.mgrid[0:TS, 0:TS]
    d = []
    for qx, qy in pts:
        dx = np.abs(xs + 0.5 - qx)
        dx = np.minimum(dx, TS - dx)
        dy = np.abs(ys + 0.5 - qy)
        dy = np.minimum(dy, TS - dy)
        d.append(np.sqrt(dx * dx + (dy * squash) ** 2))
    d = np.array(d)
    order = np.argsort(d, axis=0)
    d1 = np.take_along_axis(d, order[:1], 0)[0]
    d2 = np.take_along_axis(d, order[1:2], 0)[0]
    return order[0], d2 - d1


def stone_fill(pal, seed=7, n=9):
    """Cobbled rock: cells split by dark cracks, each lit from the top left.
    pal = [crack, shadow, base, base2, light]."""
    cell, gap = voronoi(n, seed)
    crack = gap < 1.1
    a = np.empty((TS, TS, 3), np.uint8)
    rng = np.random.default_rng(seed)
    base_of = [pal[2] if rng.random() < 0.6 else pal[3] for _ in range(n)]
    for i in range(n):
        a[cell == i] = base_of[i]
    fine = wrap_noise(TS, seed + 5, 0)
    a[(fine > 0.9) & ~crack] = pal[1]
    top = ~crack & np.roll(crack, 1, 0)
    left = ~crack & np.roll(crack, 1, 1)
    bottom = ~crack & np.roll(crack, -1, 0)
    right = ~crack & np.roll(crack, -1, 1)
    a[bottom | right] = pal[1]
    a[top | left] = pal[4]
    a[crack] = pal[0]
    return a


ROCK_PAL = [ROCK[0], ROCK[1], ROCK[2], ROCK[3], ROCK[4]]
DARK_ROCK_PAL = [(24, 24, 42), (34, 36, 58), (44, 48, 72), (52, 56, 82), (70, 76, 104)]


def brick_fill(pal, seed=3):
    """Running bond: bricks 16 x 8, lit from the top left. pal = BRICK-like."""
    a = np.empty((TS, TS, 3), np.uint8)
    rng = np.random.default_rng(seed)
    tint = rng.random((4, 2))
    fine = wrap_noise(TS, seed + 9, 0)
    for y in range(TS):
        row = y // 8
        for x in range(TS):
            xo = (x + (row % 2) * 8) % 16
            bid = ((x + (row % 2) * 8) // 16) % 2
            yy = y % 8
            if yy == 7 or xo == 15:
                c = pal[0]
            elif yy == 0 or xo == 0:
                c = pal[4]
            elif yy == 6 or xo == 14:
                c = pal[1]
            else:
                c = pal[3] if tint[row, bid] > 0.5 else pal[2]
                if fine[y, x] > 0.88:
                    c = pal[1]
                elif fine[y, x] < 0.08:
                    c = pal[4]
            a[y, x] = c
    return a


BRICK_PAL = BRICK[:5]
DARK_BRICK_PAL = [(34, 22, 34), (56, 38, 48), (76, 52, 58), (90, 64, 66), (112, 82, 80)]


def metal_plate(pal=METAL, bevel=True, rivets=True):
    a = np.empty((TS, TS, 3), np.uint8)
    a[:] = pal[2]
    n = wrap_noise(TS, 61, 1)
    a[n > 0.8] = pal[3]
    if bevel:
        rect(a, 0, 0, 31, 0, pal[4])
        rect(a, 0, 0, 0, 31, pal[4])
        rect(a, 0, 31, 31, 31, pal[0])
        rect(a, 31, 0, 31, 31, pal[0])
        rect(a, 1, 30, 30, 30, pal[1])
        rect(a, 30, 1, 30, 30, pal[1])
    if rivets:
        for x, y in ((3, 3), (27, 3), (3, 27), (27, 27)):
            rect(a, x, y, x + 1, y + 1, pal[1])
            px(a, x, y, pal[5])
    return a


def surface_tile(fill, surf, band, side=None):
    """Cuts a fill texture below a surface line and paints a band along it.
    surf[c] is the first solid row of column c (32 = none); band(depth, c)
    returns a colour, None to keep the fill, or MAG."""
    a = fill.copy()
    for c in range(TS):
        top = surf[c]
        for y in range(TS):
            d = y - top
            col = band(d, c)
            if col is not None:
                a[y, c] = col
            elif d < 0:
                a[y, c] = MAG
    return a


def grass_band(d, c):
    g = GRASS_THICK[c]
    if d < -1:
        return MAG
    if d == -1:
        return GREEN_L if GRASS_TIP[c] else MAG
    if d == 0:
        return MAG if GRASS_DIP[c] else GREEN_W if c % 7 == 3 else GREEN_L
    if d == 1:
        return GREEN_L if GRASS_DIP[c] or c % 3 == 0 else GREEN
    if d < g - 1:
        return GREEN if (d + c) % 5 else GREEN_L if d < 4 else GREEN
    if d == g - 1:
        return GREEN_D
    if GRASS_DRIP[c] and d in (g, g + 1):
        return GREEN_D if d == g else GREEN
    if d == g or (d == g + 1 and GRASS_DRIP[(c + 1) % TS]):
        return DIRT[0]
    return None


def moss_band(d, c):
    g = MOSS_THICK[c]
    if d < 0:
        return MAG
    if d == 0:
        return TEAL_L if c % 4 else TEAL
    if d < g:
        return TEAL if (c + d) % 3 else TEAL_D
    if d == g and c % 5 == 2:
        return TEAL_D
    if d == g:
        return ROCK[0]
    return None


def rock_rim_band(d, c):
    if d < 0:
        return MAG
    if d == 0:
        return ROCK[5]
    if d == 1:
        return ROCK[4]
    return None


def metal_band(d, c):
    if d < 0:
        return MAG
    return [METAL[5], METAL[4], METAL[3], METAL[0]][d] if d < 4 else None


def cap_band(d, c):
    if d < 0:
        return MAG
    if d < 5:
        return [BRICK[5], BRICK[4], BRICK[4], BRICK[3], BRICK[0]][d]
    return None


FLAT = [0] * TS
RISE = [TS - c for c in range(TS)]   # solid where y >= 32 - c
FALL = [c for c in range(TS)]        # solid where y >= c


def left_edge(a, rim=DIRT[0], rim2=DIRT[1], from_y=0):
    rect(a, 0, from_y, 0, 31, rim)
    rect(a, 1, from_y, 1, 31, rim2)


def grass_end(a, right=False):
    """Rounds a grass top's end and lets the grass hang down its side."""
    b = a[:, ::-1] if right else a
    b[0, 0] = MAG
    b[0, 1] = MAG
    b[1, 0] = MAG
    for y in range(1, 13):
        b[y, 0] = GREEN_D if y > 2 else GREEN
        b[y, 1] = GREEN if y < 9 else GREEN_D
        if y < 7:
            b[y, 2] = GREEN_L if y < 3 else GREEN
    b[2, 1] = GREEN_L
    b[13, 0] = GREEN_D
    rect(b, 0, 14, 0, 31, DIRT[0])
    rect(b, 1, 13, 1, 31, DIRT[1])
    return a


def tile_grass(variant=0):
    f = dirt_fill()
    if variant == 1:
        pebble(f, 20, 20)
    if variant == 2:
        pebble(f, 6, 24)
    return surface_tile(f, FLAT, grass_band)


def make_tiles():
    """Returns {tile number: 32x32 picture}."""
    t = {}
    dirt = dirt_fill()
    rock = stone_fill(ROCK_PAL)
    dark_rock = stone_fill(DARK_ROCK_PAL, seed=17, n=8)
    brick = brick_fill(BRICK_PAL)
    dark_brick = brick_fill(DARK_BRICK_PAL, seed=5)

    # --- grass and dirt
    # no blade tips above a slope: they read as ledges there
    slope_grass = lambda d, c: MAG if d < 0 else grass_band(d, c)
    t[2] = surface_tile(dirt, RISE, slope_grass)
    t[3] = surface_tile(dirt, FALL, slope_grass)
    t[4] = grass_end(tile_grass(0))
    t[5] = tile_grass(1)
    t[6] = grass_end(tile_grass(2), right=True)
    t[8] = tile_grass(0)
    t[9] = dirt.copy()
    a = dirt.copy()
    for x, y in ((4, 5), (19, 12), (9, 22), (25, 26), (14, 29)):
        pebble(a, x, y)
    t[10] = a
    a = dirt.copy()
    # a crystal vein across the dirt
    for x in range(TS):
        y = int(16 + 5 * math.sin(x * 2 * math.pi / 32))
        px(a, x, y, CRYSTAL[1])
        px(a, x, y + 1, CRYSTAL[0])
        if x % 6 == 2:
            rect(a, x, y - 2, x + 1, y, CRYSTAL[2])
            px(a, x, y - 2, CRYSTAL[3])
    t[11] = a
    a = dirt.copy()
    # cave ceiling: a dark underside with roots hanging out of it
    for x in range(TS):
        cut = 28 + (x * 7) % 3
        a[cut:, x] = MAG
        a[cut - 1, x] = DIRT[0]
        a[cut - 2, x] = DIRT[0] if x % 3 else DIRT[1]
        a[cut - 3, x] = DIRT[1]
    for x, ln in ((3, 4), (8, 2), (12, 5), (19, 3), (24, 5), (29, 3)):
        y0 = 25
        for k in range(ln + 4):
            xx = x + (1 if k > 3 and x % 2 else 0)
            px(a, xx, y0 + k, (140, 102, 72) if k % 3 else (104, 74, 56))
    t[12] = a
    t[13] = grass_end(grass_end(tile_grass(0)), right=True)
    a = dirt.copy()
    left_edge(a)
    left_edge(a[:, ::-1])
    t[15] = a
    a = dirt.copy()
    left_edge(a)
    t[17] = a
    a = dirt.copy()
    left_edge(a[:, ::-1])
    t[18] = a
    a = dirt.copy()
    left_edge(a)
    left_edge(a[:, ::-1])
    rect(a, 0, 30, 31, 30, DIRT[1])
    rect(a, 0, 31, 31, 31, DIRT[0])
    for x, y in ((0, 31), (1, 31), (0, 30), (31, 31), (30, 31), (31, 30)):
        a[y, x] = MAG
    px(a, 1, 30, DIRT[0])
    px(a, 30, 30, DIRT[0])
    px(a, 2, 31, DIRT[0])
    px(a, 29, 31, DIRT[0])
    t[19] = a

    # --- rock
    t[22] = surface_tile(rock, RISE, moss_band)
    t[24] = surface_tile(rock, FALL, moss_band)
    t[27] = surface_tile(rock, FLAT, moss_band)
    t[28] = rock.copy()
    a = rock.copy()
    # ceiling: stalactite points along the underside
    for x in range(TS):
        k = x % 8
        depth = [3, 2, 1, 0, 0, 1, 3, 4][k]
        if depth:
            a[TS - depth:, x] = MAG
        px(a, x, TS - depth - 1, ROCK[1])
    t[29] = a
    a = canvas(TS, TS)
    m = mask_ellipse(TS, TS, 0, 0, 31, 31) | mask_poly(TS, TS, [(3, 0), (28, 0), (31, 3), (31, 28), (28, 31), (3, 31), (0, 28), (0, 3)])
    ys, xs = np.mgrid[0:TS, 0:TS]
    lvl = 1.0 - (ys + xs) / 62.0
    shade = bands(lvl, [ROCK[1], ROCK[2], ROCK[3], ROCK[4]])
    a[m] = shade[m]
    a[m & (rock[..., 0] == ROCK[0][0])] = ROCK[1]
    line(a, 8, 6, 14, 14, ROCK[0])
    line(a, 14, 14, 12, 22, ROCK[0])
    line(a, 22, 20, 27, 25, ROCK[1])
    rect(a, 5, 3, 12, 3, ROCK[5])
    rect(a, 3, 5, 3, 12, ROCK[5])
    outline_inside(a, ROCK[0])
    t[34] = a
    t[35] = dark_rock.copy()

    # --- metal
    a = metal_plate()
    for d in range(4):
        a[d, :] = metal_band(d, 0)
    rect(a, 0, 14, 31, 14, METAL[1])
    rect(a, 0, 15, 31, 15, METAL[3])
    t[38] = a
    a = metal_plate()
    rect(a, 15, 2, 15, 29, METAL[1])
    rect(a, 16, 2, 16, 29, METAL[3])
    t[39] = a
    a = metal_plate(rivets=False)
    rect(a, 3, 3, 28, 28, METAL[1])
    rect(a, 4, 4, 27, 27, (70, 56, 40))
    for k in range(4, 28):
        for w in (0, 1):
            px(a, k + w, k, (150, 112, 64))
            px(a, 31 - k - w, k, (150, 112, 64))
    rect(a, 4, 4, 27, 4, (124, 92, 56))
    frame_rect(a, 3, 3, 28, 28, METAL[1])
    t[40] = a
    a = metal_plate(rivets=False)
    for y in range(24, 31):
        for x in range(TS):
            a[y, x] = ORANGE if ((x + y) // 4) % 2 == 0 else (40, 36, 44)
    rect(a, 0, 23, 31, 23, METAL[1])
    rect(a, 0, 31, 31, 31, METAL[0])
    for x in (4, 14, 24):
        rect(a, x, 8, x + 1, 9, METAL[1])
        px(a, x, 8, METAL[5])
    t[41] = a
    a = canvas(TS, TS, (28, 30, 44))
    rect(a, 0, 0, 31, 3, METAL[3])
    rect(a, 0, 0, 31, 0, METAL[5])
    rect(a, 0, 28, 31, 31, METAL[2])
    rect(a, 0, 31, 31, 31, METAL[0])
    for k in range(4, 28):
        for x0 in (0, 16):
            px(a, x0 + (k - 4) * 15 // 23, k, METAL[3])
            px(a, x0 + 15 - (k - 4) * 15 // 23, k, METAL[3])
            px(a, x0 + (k - 4) * 15 // 23 + 1, k, METAL[2])
    rect(a, 0, 4, 31, 4, METAL[1])
    t[45] = a
    a = metal_plate(rivets=False)
    rect(a, 3, 5, 28, 26, (18, 20, 30))
    for y in range(6, 26, 3):
        rect(a, 4, y, 27, y, METAL[3])
        rect(a, 4, y + 1, 27, y + 1, METAL[1])
    for d in range(3):
        a[d, :] = metal_band(d, 0)
    t[46] = a
    t[43] = surface_tile(metal_slope_fill(), RISE, metal_band)
    t[44] = surface_tile(metal_slope_fill(), FALL, metal_band)

    # --- brick
    t[50] = surface_tile(brick, RISE, cap_band)
    t[51] = surface_tile(brick, FALL, cap_band)
    a = brick.copy()
    rect(a, 0, 0, 31, 5, BRICK[4])
    rect(a, 0, 0, 31, 0, BRICK[5])
    rect(a, 0, 5, 31, 5, BRICK[1])
    rect(a, 0, 6, 31, 6, BRICK[0])
    for x in (15, 31):
        rect(a, x, 1, x, 4, BRICK[1])
    t[54] = a
    t[55] = brick.copy()
    t[59] = dark_brick.copy()
    a = brick.copy()
    rect(a, 0, 24, 31, 31, BRICK[1])
    rect(a, 0, 24, 31, 24, BRICK[4])
    for x in range(0, TS, 8):
        rect(a, x + 1, 26, x + 5, 30, BRICK[3])
        rect(a, x + 1, 26, x + 5, 26, BRICK[5])
        rect(a, x + 5, 27, x + 5, 30, BRICK[0])
    rect(a, 0, 31, 31, 31, BRICK[0])
    t[60] = a
    a = canvas(TS, TS, BRICK[3])
    rect(a, 0, 0, 31, 0, BRICK[5])
    rect(a, 0, 0, 0, 31, BRICK[5])
    rect(a, 0, 31, 31, 31, BRICK[0])
    rect(a, 31, 0, 31, 31, BRICK[0])
    rect(a, 1, 30, 30, 30, BRICK[1])
    rect(a, 30, 1, 30, 30, BRICK[1])
    rect(a, 4, 4, 27, 27, BRICK[2])
    frame_rect(a, 4, 4, 27, 27, BRICK[1])
    glyph = ['..####..', '.#....#.', '#..##..#', '#.#..#.#', '#..##..#', '.#....#.', '..#..#..', '.##..##.']
    for gy, row in enumerate(glyph):
        for gx, v in enumerate(row):
            if v == '#':
                rect(a, 8 + gx * 2, 8 + gy * 2, 9 + gx * 2, 9 + gy * 2, TEAL_L if gy < 5 else TEAL)
    t[61] = a
    t[62] = surface_tile(brick, FLAT, moss_band_green)
    a = brick.copy()
    for (x0, y0, x1, y1) in ((6, 0, 10, 7), (10, 7, 8, 15), (8, 15, 14, 22), (14, 22, 12, 31)):
        line(a, x0, y0, x1, y1, BRICK[0])
        line(a, x0 + 1, y0, x1 + 1, y1, BRICK[1])
    rect(a, 19, 17, 29, 22, (40, 26, 32))
    rect(a, 19, 17, 29, 17, BRICK[0])
    px(a, 23, 21, BRICK[2])
    px(a, 26, 20, BRICK[2])
    t[63] = a

    # --- passable decorations
    for n, fn in DECORATIONS.items():
        t[n] = fn()
    return t


def moss_band_green(d, c):
    g = 2 + (c * 5 % 7 == 0) + (c * 3 % 5 == 0)
    if d < 0:
        return MAG
    if d == 0:
        return GREEN_L
    if d < g:
        return GREEN
    if d < g + 3 and c % 6 in (1, 4) and d < g + 1 + c % 3:
        return GREEN_D
    return None


def metal_slope_fill():
    a = metal_plate(bevel=False, rivets=False)
    for y in range(TS):
        for x in range(TS):
            if (x - y) % 16 == 0 or (x + y) % 16 == 0:
                a[y, x] = METAL[1]
    for x, y in ((6, 26), (14, 26), (22, 26), (26, 18), (26, 10), (6, 18)):
        px(a, x, y, METAL[5])
        px(a, x + 1, y + 1, METAL[0])
    rect(a, 0, 31, 31, 31, METAL[0])
    return a


def outline_inside(a, c):
    """Darkens opaque pixels that touch the key colour (a rim inside the shape)."""
    k = is_key(a)
    edge = np.zeros_like(k)
    edge[1:] |= k[:-1]
    edge[:-1] |= k[1:]
    edge[:, 1:] |= k[:, :-1]
    edge[:, :-1] |= k[:, 1:]
    a[edge & ~k] = c


# ---------------------------------------------------------------- decorations
BONE = (222, 214, 190)
BONE_D = (150, 140, 128)
STEM = (40, 84, 64)
WOOD = (110, 76, 52)
WOOD_L = (150, 108, 70)


def curve(a, pts, c, width=1):
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        line(a, x0, y0, x1, y1, c, width)


def deco_tuft():
    a = canvas(TS, TS)
    blades = [(9, 22, -2), (12, 19, -1), (14, 17, 0), (16, 20, 1), (18, 18, 2), (21, 23, 3), (11, 25, -3), (23, 26, 2)]
    for x, top, lean in blades:
        curve(a, [(x, 31), (x + lean // 2, (31 + top) // 2), (x + lean, top)], GREEN)
        px(a, x + lean, top, GREEN_L)
        px(a, x, 31, GREEN_D)
        px(a, x, 30, GREEN_D)
    return a


def deco_bulb():
    a = canvas(TS, TS)
    curve(a, [(15, 31), (14, 24), (15, 18), (18, 13)], STEM, 2)
    curve(a, [(15, 27), (11, 24), (8, 25)], GREEN, 1)
    curve(a, [(15, 24), (19, 21), (22, 22)], GREEN, 1)
    px(a, 8, 25, GREEN_L)
    px(a, 22, 22, GREEN_L)
    disc(a, 19, 9, 4, ORANGE)
    disc(a, 19, 9, 2, YELLOW)
    px(a, 18, 8, YELLOW_W)
    rect(a, 17, 13, 20, 13, ORANGE_D)
    outline(a)
    for x, y in ((13, 5), (24, 7), (22, 3), (14, 11)):
        px(a, x, y, YELLOW)  # pollen glow
    return a


def deco_vines():
    a = canvas(TS, TS)
    for x, ln, ph in ((5, 22, 0), (12, 14, 1), (19, 27, 2), (26, 18, 1)):
        for y in range(ln):
            xx = x + int(round(1.2 * math.sin(y * 0.35 + ph)))
            px(a, xx, y, STEM if y % 5 else GREEN_D)
            if y % 4 == ph % 4 and y > 1:
                side = 1 if (y // 4) % 2 else -1
                px(a, xx + side, y, GREEN)
                px(a, xx + 2 * side, y + 1, GREEN_L)
        xx = x + int(round(1.2 * math.sin(ln * 0.35 + ph)))
        px(a, xx, ln, GREEN_L)
    return a


def deco_leaves():
    a = canvas(TS, TS)
    for (tx, ty, bend, half) in ((4, 14, -5, 3.0), (27, 10, 5, 3.0), (15, 2, 3, 3.6)):
        spine, left, right = [], [], []
        for k in range(15):
            t = k / 14.0
            x = 16 + (tx - 16) * t + bend * t * (1 - t) * 2
            y = 31 + (ty - 31) * t
            spine.append((x, y))
        for k, (x, y) in enumerate(spine):
            x2, y2 = spine[min(k + 1, 14)]
            x1, y1 = spine[max(k - 1, 0)]
            dx, dy = x2 - x1, y2 - y1
            ln = math.hypot(dx, dy) or 1.0
            nx, ny = -dy / ln, dx / ln
            w = half * math.sin(math.pi * min(1.0, (k / 14.0) * 1.25)) if k > 3 else 0.6
            left.append((x + nx * w, y + ny * w))
            right.append((x - nx * w, y - ny * w))
        m = mask_poly(TS, TS, left + right[::-1])
        a[m] = TEAL
        side = mask_poly(TS, TS, left + spine[::-1])
        a[m & side] = TEAL_L if bend < 0 else (30, 120, 124)
        for (x, y) in spine[4:]:
            px(a, int(round(x)), int(round(y)), TEAL_D)
    outline(a, (14, 40, 44))
    return a


def deco_reeds():
    a = canvas(TS, TS)
    for x, top, lean in ((8, 12, -1), (13, 4, 0), (18, 8, 1), (23, 14, 2)):
        curve(a, [(x, 31), (x + lean, top + 6)], (60, 96, 60))
        rect(a, x + lean - 1, top, x + lean, top + 5, WOOD)
        rect(a, x + lean - 1, top, x + lean - 1, top + 4, WOOD_L)
        px(a, x + lean, top - 1, (60, 96, 60))
        px(a, x + lean, top - 2, (60, 96, 60))
    curve(a, [(10, 31), (6, 20), (4, 17)], GREEN_D)
    curve(a, [(21, 31), (26, 22), (28, 20)], GREEN_D)
    return a


def deco_ribs():
    a = canvas(TS, TS)
    curve(a, [(3, 28), (10, 26), (18, 26), (27, 27)], BONE, 2)
    for x in (9, 13, 17, 21):
        curve(a, [(x, 26), (x - 2, 20), (x + 1, 15), (x + 4, 17), (x + 4, 20)], BONE)
    curve(a, [(24, 27), (28, 24), (30, 25)], BONE)
    rect(a, 2, 30, 8, 31, BONE_D)
    outline(a, (60, 50, 60))
    return a


def crystal(a, x, base, h, w, cols, lean=0):
    pts = [(x - w, base), (x - w + lean, base - h + w), (x + lean, base - h),
           (x + w + lean, base - h + w), (x + w, base)]
    m = mask_poly(TS, TS, pts)
    a[m] = cols[1]
    half = mask_poly(TS, TS, [(x, base), (x + lean, base - h), (x + w + lean, base - h + w), (x + w, base)])
    a[half & m] = cols[0]
    line(a, x - w + 1, base - 1, x - w + 1 + lean, base - h + w + 1, cols[2])
    px(a, x + lean, base - h + 1, cols[3])


def deco_crystals():
    a = canvas(TS, TS)
    crystal(a, 10, 31, 12, 3, [CRYSTAL[0], TEAL, TEAL_L, TEAL_W], -2)
    crystal(a, 21, 31, 10, 3, [CRYSTAL[0], TEAL, TEAL_L, TEAL_W], 2)
    crystal(a, 16, 31, 18, 4, [TEAL_D, TEAL, TEAL_L, TEAL_W], 0)
    outline(a)
    return a


def deco_glow_threads():
    a = canvas(TS, TS)
    for x, ln in ((4, 12), (9, 20), (14, 9), (19, 25), (24, 15), (28, 21)):
        rect(a, x, 0, x, ln - 1, (80, 110, 130))
        px(a, x, ln, TEAL_L)
        px(a, x, ln + 1, TEAL_W)
        px(a, x, ln + 2, TEAL_L)
    return a


def deco_puffs():
    a = canvas(TS, TS)
    for x, top, r in ((9, 18, 3), (17, 10, 4), (24, 20, 3)):
        curve(a, [(x, 31), (x, top + r)], STEM, 1)
        disc(a, x, top, r, (150, 120, 210))
        disc(a, x - 1, top - 1, max(1, r - 2), (196, 176, 240))
        px(a, x - 1, top - 2, (236, 226, 255))
    outline(a)
    for x, y in ((5, 10), (13, 4), (27, 12), (21, 6)):
        px(a, x, y, (196, 176, 240))  # drifting spores
    return a


def deco_spire():
    a = canvas(TS, TS)
    cols = [(44, 40, 110), (84, 80, 180), (150, 150, 240), (220, 220, 255)]
    crystal(a, 16, 31, 29, 4, cols, 1)
    crystal(a, 9, 31, 9, 2, cols, -2)
    crystal(a, 23, 31, 12, 2, cols, 2)
    outline(a)
    return a


def deco_mushrooms():
    a = canvas(TS, TS)
    for x, top, r in ((10, 20, 5), (20, 14, 6), (26, 24, 3)):
        rect(a, x - 1, top, x + 1, 31, (210, 200, 180))
        rect(a, x + 1, top, x + 1, 31, (160, 150, 140))
        m = mask_ellipse(TS, TS, x - r, top - r + 1, x + r, top + r - 1)
        m[top + 1:, :] = False
        a[m] = ORANGE
        rect(a, x - r + 1, top, x + r - 1, top, ORANGE_D)
        px(a, x - 2, top - r // 2, YELLOW)
        px(a, x + 1, top - r // 2 - 1, YELLOW_W)
        px(a, x + r // 2 + 1, top - 1, YELLOW)
    outline(a)
    return a


def deco_eye():
    a = canvas(TS, TS)
    curve(a, [(16, 31), (14, 24), (17, 17), (16, 12)], (70, 110, 70), 2)
    curve(a, [(15, 30), (9, 27), (7, 28)], GREEN)
    curve(a, [(17, 30), (23, 26), (25, 27)], GREEN)
    disc(a, 16, 8, 5, (236, 232, 220))
    disc(a, 17, 8, 3, TEAL)
    rect(a, 17, 7, 18, 9, (10, 10, 20))
    px(a, 15, 6, (255, 255, 255))
    outline(a)
    return a


def deco_skull():
    a = canvas(TS, TS)
    m = mask_ellipse(TS, TS, 8, 16, 24, 29)
    a[m] = BONE
    rect(a, 12, 27, 21, 31, BONE)
    rect(a, 11, 21, 14, 24, (40, 30, 40))
    rect(a, 18, 21, 21, 24, (40, 30, 40))
    px(a, 16, 26, (40, 30, 40))
    for x in (13, 15, 17, 19):
        px(a, x, 30, BONE_D)
    rect(a, 10, 17, 14, 17, (250, 246, 230))
    curve(a, [(3, 31), (7, 28)], BONE, 2)
    curve(a, [(26, 31), (29, 27)], BONE, 2)
    outline(a, (60, 50, 60))
    return a


def deco_lamp():
    a = canvas(TS, TS)
    rect(a, 15, 9, 16, 29, METAL[2])
    rect(a, 15, 9, 15, 29, METAL[4])
    rect(a, 12, 29, 19, 31, METAL[1])
    rect(a, 12, 29, 19, 29, METAL[3])
    rect(a, 11, 4, 20, 5, METAL[1])
    rect(a, 12, 6, 19, 9, YELLOW)
    rect(a, 14, 6, 17, 8, YELLOW_W)
    rect(a, 12, 9, 19, 9, ORANGE)
    outline(a)
    for x, y in ((10, 8), (21, 8), (9, 11), (22, 11), (15, 12), (16, 12)):
        px(a, x, y, ORANGE)  # glow below the lamp
    return a


def deco_sign():
    a = canvas(TS, TS)
    rect(a, 15, 14, 16, 31, WOOD)
    rect(a, 15, 14, 15, 31, WOOD_L)
    rect(a, 5, 5, 26, 15, (40, 60, 70))
    rect(a, 5, 5, 26, 5, (70, 100, 110))
    arrow = ['....#....', '....##...', '#######..', '########.', '#######..', '....##...', '....#....']
    for y, row in enumerate(arrow):
        for x, v in enumerate(row):
            if v == '#':
                px(a, 11 + x, 7 + y, YELLOW)
    outline(a)
    return a


def pipe_v(a, x0, y0, y1):
    cols = [METAL[0], METAL[1], METAL[2], METAL[3], METAL[2], METAL[1], METAL[1], METAL[0]]
    for i, c in enumerate(cols):
        rect(a, x0 + i, y0, x0 + i, y1, c)
    px_col = METAL[3]
    rect(a, x0 + 3, y0, x0 + 3, y1, px_col)


def deco_pipe_v():
    a = canvas(TS, TS)
    pipe_v(a, 12, 0, 31)
    rect(a, 11, 12, 20, 15, METAL[3])
    rect(a, 11, 15, 20, 15, METAL[1])
    rect(a, 11, 12, 20, 12, METAL[4])
    return a


def deco_pipe_h():
    a = deco_pipe_v()
    return np.ascontiguousarray(np.transpose(a, (1, 0, 2)))


def deco_pipe_elbow():
    # joins a pipe coming from the left to one going down
    a = canvas(TS, TS)
    cols = [METAL[0], METAL[1], METAL[2], METAL[3], METAL[2], METAL[1], METAL[1], METAL[0]]
    for i, c in enumerate(cols):
        rect(a, 0, 12 + i, 12, 12 + i, c)       # horizontal arm
        rect(a, 12 + i, 20, 12 + i, 31, c)      # vertical arm
    cx, cy = 12, 20
    for y in range(12, 21):
        for x in range(12, 21):
            r = math.hypot(x - cx + 0.5, y - cy + 0.5)
            if r <= 8.5:
                i = int(min(7, max(0, r)))
                a[y, x] = cols[7 - i] if r > 0.5 else cols[7]
    rect(a, 12, 12, 19, 19, MAG)  # rebuild the corner as a bend
    for y in range(12, 20):
        for x in range(12, 20):
            d = max(x - 12, y - 12)
            a[y, x] = cols[d]
    return a


def deco_antenna():
    a = canvas(TS, TS)
    rect(a, 15, 8, 15, 30, METAL[3])
    rect(a, 16, 8, 16, 30, METAL[1])
    line(a, 15, 16, 10, 31, METAL[1])
    line(a, 16, 16, 21, 31, METAL[1])
    curve(a, [(9, 12), (12, 15), (15, 16)], METAL[4])
    curve(a, [(9, 12), (9, 9)], METAL[4])
    rect(a, 14, 4, 17, 7, RED)
    px(a, 15, 5, RED_L)
    outline(a)
    px(a, 12, 5, RED_D)
    px(a, 19, 5, RED_D)
    return a


def deco_chain():
    a = canvas(TS, TS)
    for k in range(0, TS, 6):
        frame_rect(a, 14, k, 17, k + 3, METAL[3])
        px(a, 14, k, METAL[4])
        rect(a, 15, k + 4, 16, k + 5, METAL[2])
    return a


def deco_torch():
    a = canvas(TS, TS)
    rect(a, 15, 16, 16, 28, WOOD)
    rect(a, 15, 16, 15, 28, WOOD_L)
    rect(a, 13, 15, 18, 17, METAL[2])
    rect(a, 14, 28, 17, 30, METAL[1])
    flame = ['...Y...', '..YYO..', '..YyYO.', '.OYyyO.', '.OYyYOo', '..OOOo.']
    paste(a, from_ascii(flame, {'Y': YELLOW, 'y': YELLOW_W, 'O': ORANGE, 'o': ORANGE_D}), 12, 8)
    outline(a)
    px(a, 11, 6, ORANGE)
    px(a, 20, 9, YELLOW)
    return a


def deco_ivy():
    a = canvas(TS, TS)
    rng = np.random.default_rng(56)
    for x in range(1, TS - 1, 3):
        ln = int(rng.integers(6, 24))
        for y in range(ln):
            xx = x + (1 if (y // 3) % 2 else 0)
            px(a, xx, y, GREEN_D)
            if (y + x) % 3 == 0:
                px(a, xx + 1, y, GREEN)
                px(a, xx + 1, y + 1, GREEN_L if y % 2 else GREEN)
    rect(a, 0, 0, 31, 1, GREEN_D)
    return a


def deco_banner():
    a = canvas(TS, TS)
    rect(a, 8, 1, 23, 2, WOOD)
    rect(a, 8, 1, 23, 1, WOOD_L)
    m = mask_poly(TS, TS, [(10, 3), (21, 3), (21, 28), (15.5, 24), (10, 28)])
    a[m] = TEAL_D
    a[m & (np.arange(TS)[None, :] < 13)] = (30, 110, 112)
    glyph = ['.##.', '#..#', '.##.', '.#..', '.##.']
    for y, row in enumerate(glyph):
        for x, v in enumerate(row):
            if v == '#':
                rect(a, 12 + x * 2, 8 + y * 2, 13 + x * 2, 9 + y * 2, ORANGE)
    outline(a)
    return a


def deco_railing():
    a = canvas(TS, TS)
    rect(a, 0, 14, 31, 15, METAL[3])
    rect(a, 0, 14, 31, 14, METAL[4])
    rect(a, 0, 26, 31, 26, METAL[2])
    for x in range(3, TS, 8):
        rect(a, x, 16, x + 1, 31, METAL[2])
        rect(a, x, 16, x, 31, METAL[3])
    return a


DECORATIONS = {
    1: deco_tuft, 7: deco_bulb, 14: deco_vines, 16: deco_leaves, 20: deco_reeds,
    21: deco_ribs, 23: deco_crystals, 25: deco_glow_threads, 26: deco_puffs,
    30: deco_spire, 31: deco_mushrooms, 32: deco_eye, 33: deco_skull,
    36: deco_lamp, 37: deco_sign, 42: deco_pipe_v, 47: deco_pipe_h,
    48: deco_pipe_elbow, 49: deco_antenna, 52: deco_chain, 53: deco_torch,
    56: deco_ivy, 57: deco_banner, 58: deco_railing,
}


# ---------------------------------------------------------------- sheets
def shrink(src, n):
    """Box-filters a square picture down to n x n. A small pixel stays the
    key colour only when most of its source is; otherwise it takes the mean
    of the opaque source pixels, so no colour ever mixes with the key. Thin
    shapes that would vanish keep their most covered pixels."""
    s = src.shape[0] // n
    key = is_key(src)
    blocks = src.reshape(n, s, n, s, 3).astype(float)
    opaque = (~key).reshape(n, s, n, s)
    count = opaque.sum(axis=(1, 3))
    cover = count / float(s * s)
    total = (blocks * opaque[..., None]).sum(axis=(1, 3))
    mean = total / np.maximum(count, 1)[..., None]
    out = np.round(mean).astype(np.uint8)
    keep = cover >= 0.5
    want = int(round(cover.sum()))
    if keep.sum() < want:
        order = np.argsort(-cover, axis=None)
        for idx in order[:want]:
            keep.flat[idx] = cover.flat[idx] > 0
    out[~keep] = MAG
    return out


PAL_BORDER = [(150, 160, 200), (62, 68, 104)]
PAL_CELL = [(18, 18, 36), (26, 26, 48)]


def palette_picture(icons8, rows, cols=7):
    """Opaque box with a 2-pixel border around rows x 7 cells of 8 pixels,
    and a 3-row tab under its lower right that points down."""
    w, h = cols * 8 + 4, rows * 8 + 4 + 3
    a = canvas(w, h)
    rect(a, 0, 0, w - 1, rows * 8 + 3, PAL_BORDER[0])
    rect(a, 1, 1, w - 2, rows * 8 + 2, PAL_BORDER[1])
    for r in range(rows):
        for c in range(cols):
            rect(a, 2 + c * 8, 2 + r * 8, 9 + c * 8, 9 + r * 8, PAL_CELL[(r + c) % 2])
            n = r * cols + c
            if n < len(icons8) and icons8[n] is not None:
                paste(a, icons8[n], 2 + c * 8, 2 + r * 8)
    ty = rows * 8 + 4
    tx = w - 8   # centre of the tab, above the preview window
    for k in range(3):
        rect(a, tx - 2 + k, ty + k, tx + 2 - k, ty + k, PAL_BORDER[0])
    # the border's own colour joins the tab
    px(a, tx, ty - 1, PAL_BORDER[0])
    return a


def tile_sheet():
    tiles = make_tiles()
    a = canvas(308, 320)
    small8 = []
    for n in range(1, 71):
        col, row = (n - 1) % 7, (n - 1) // 7
        if n in tiles:
            big = tiles[n]
            s8, s4 = shrink(big, 8), shrink(big, 4)
            a[row * 32:row * 32 + 32, col * 32:col * 32 + 32] = big
            a[row * 8:row * 8 + 8, 224 + col * 8:232 + col * 8] = s8
            a[row * 4:row * 4 + 4, 280 + col * 4:284 + col * 4] = s4
            small8.append(s8)
        else:
            small8.append(None)
    pal = palette_picture(small8, 10)
    a[80:80 + pal.shape[0], 224:224 + pal.shape[1]] = pal
    return a


# ================================================================ editor
CUR_DARK = (20, 20, 36)
CUR_LIGHT = (224, 230, 244)
CUR_RED = (170, 20, 28)
CUR_RED_L = (255, 150, 136)


def cursor_sheet():
    a = canvas(44, 64)
    for row, (dark, light) in enumerate(((CUR_DARK, CUR_LIGHT), (CUR_RED, CUR_RED_L))):
        # 32-pixel look: four corner brackets and a centre mark, rimmed
        f = canvas(32, 32)
        arm = 9
        for cx, cy in ((0, 0), (1, 0), (0, 1), (1, 1)):
            x0 = 0 if cx == 0 else 30
            y0 = 0 if cy == 0 else 30
            ax = 0 if cx == 0 else 32 - arm
            ay = 0 if cy == 0 else 32 - arm
            rect(f, ax, y0, ax + arm - 1, y0 + 1, dark)
            rect(f, x0, ay, x0 + 1, ay + arm - 1, dark)
        if row == 0:
            rect(f, 15, 15, 16, 16, dark)
        else:
            for k in range(10, 22):
                rect(f, k, k, k + 1, k, dark)
                rect(f, 31 - k - 1, k, 31 - k, k, dark)
        outline(f, light)
        a[row * 32:row * 32 + 32, 0:32] = f
        # 8-pixel look: square outline with an inner rim, a cross when refused
        f = canvas(8, 8)
        frame_rect(f, 0, 0, 7, 7, dark)
        frame_rect(f, 1, 1, 6, 6, light)
        if row == 1:
            for k in range(2, 6):
                px(f, k, k, dark)
                px(f, 7 - k, k, dark)
        a[row * 8:row * 8 + 8, 32:40] = f
        # 4-pixel look: square outline, light corners so it shows on dark ground
        f = canvas(4, 4)
        frame_rect(f, 0, 0, 3, 3, dark)
        if row == 0:
            for x, y in ((0, 0), (3, 0), (0, 3), (3, 3)):
                f[y, x] = light
        a[row * 4:row * 4 + 4, 40:44] = f
    return a


GRID_32 = (64, 74, 108)
GRID_8 = (48, 56, 86)


def grid_sheet():
    a = canvas(641, 240)
    for x in range(0, 320, 32):
        rect(a, x, 0, x, 239, GRID_32)
    for y in range(0, 240, 32):
        rect(a, 0, y, 319, y, GRID_32)
    # the fine grid is dotted so that small tiles stay readable under it
    for x in range(0, 320, 8):
        a[0:240:2, 320 + x] = GRID_8
    for y in range(0, 240, 8):
        a[y, 320:640:2] = GRID_8
    return a


PANEL_BG = (38, 42, 62)
PANEL_HI = (92, 102, 134)
PANEL_MID = (60, 66, 92)
PANEL_LO = (20, 22, 34)
PANEL_INSET = (16, 18, 30)
LABEL = (176, 186, 214)
CAPTION = (240, 150, 50)
HIGHLIGHT = (255, 214, 96)


def inset(a, x0, y0, x1, y1):
    rect(a, x0, y0, x1, y1, PANEL_INSET)
    rect(a, x0, y0, x1, y0, PANEL_LO)
    rect(a, x0, y0, x0, y1, PANEL_LO)
    rect(a, x0, y1 + 1, x1 + 1, y1 + 1, PANEL_HI)
    rect(a, x1 + 1, y0, x1 + 1, y1 + 1, PANEL_HI)


def panel_sheet():
    a = canvas(342, 48)
    p = canvas(320, 32, PANEL_BG)
    n = fft_noise(32, 320, 3, 91)
    p[n > 0.75] = (42, 46, 68)
    rect(p, 0, 0, 319, 0, PANEL_HI)
    rect(p, 0, 1, 319, 1, PANEL_MID)
    rect(p, 0, 31, 319, 31, PANEL_LO)
    for x in (3, 316):
        for y in (5, 26):
            rect(p, x - 1, y - 1, x, y, PANEL_LO)
            px(p, x - 1, y - 1, PANEL_HI)
    # left: the editor's name plate
    inset(p, 8, 6, 52, 25)
    draw_text(p, 'LEVEL', 12, 9, LABEL)
    draw_text(p, 'EDITOR', 12, 17, CAPTION)
    # zoom: captions left of three 12 x 8 boxes at x 81, y 6 / 13 / 20
    draw_text(p, 'ZOOM', 62, 14, CAPTION)
    inset(p, 80, 5, 93, 28)
    for i, label in enumerate(('1:1', '1:4', '1:8')):
        y = 6 + 7 * i
        draw_text(p, label, 81 + (12 - text_width(label)) // 2, y + 2 - (1 if i == 0 else 0) + (0 if i < 2 else 0), LABEL)
    # mode: boxes 22 x 12 at x 221, y 5 (tiles) and y 16 (objects)
    draw_text(p, 'MODE', 202, 14, CAPTION)
    inset(p, 220, 4, 242, 28)
    draw_text(p, 'TILE', 221 + (22 - text_width('TILE')) // 2, 8, LABEL)
    draw_text(p, 'OBJ', 221 + (22 - text_width('OBJ')) // 2, 19, LABEL)
    # preview window for the selected tile or object
    rect(p, 244, 0, 275, 31, PANEL_INSET)
    rect(p, 243, 0, 243, 31, PANEL_LO)
    rect(p, 276, 0, 276, 31, PANEL_HI)
    rect(p, 242, 0, 242, 31, PANEL_MID)
    rect(p, 277, 0, 277, 31, PANEL_MID)
    draw_text(p, 'ITEM', 284, 6, CAPTION)
    # a strip of status lights on the right
    for i, c in enumerate((TEAL_L, GREEN_L, ORANGE)):
        rect(p, 286 + i * 8, 20, 289 + i * 8, 23, PANEL_LO)
        rect(p, 287 + i * 8, 21, 288 + i * 8, 22, c)
    a[0:32, 0:320] = p
    # highlight outlines: a bright ring with a dark ring inside it
    frame_rect(a, 320, 0, 341, 11, HIGHLIGHT)
    frame_rect(a, 321, 1, 340, 10, ORANGE_D)
    frame_rect(a, 320, 12, 331, 19, HIGHLIGHT)
    # the top bar: plain and dark where the coordinates are written
    top = canvas(320, 16, (22, 24, 38))
    rect(top, 0, 15, 319, 15, PANEL_HI)
    rect(top, 0, 14, 319, 14, PANEL_MID)
    draw_text(top, 'VELMARTO', 6, 5, CAPTION)
    a[32:48, 0:320] = top
    return a


def start_icon():
    a = canvas(32, 32)
    rect(a, 9, 3, 10, 28, METAL[3])
    rect(a, 9, 3, 9, 28, METAL[5])
    rect(a, 5, 28, 15, 31, METAL[1])
    rect(a, 5, 28, 15, 28, METAL[3])
    disc(a, 9, 3, 2, YELLOW)
    for x in range(11, 27):
        wave = int(round(math.sin((x - 11) / 15.0 * math.pi * 1.5)))
        rect(a, x, 5 + wave, x, 18 + wave, GREEN if x < 24 else GREEN_D)
        px(a, x, 5 + wave, GREEN_L)
    for gy, row in enumerate(GLYPHS3['S']):
        for gx, v in enumerate(row):
            if v == '#':
                rect(a, 15 + gx * 2, 7 + gy * 2, 16 + gx * 2, 8 + gy * 2, WHITE)
    outline(a)
    return a


def object_icon_sheet():
    a = canvas(308, 32)
    icons = [start_icon(), goal_frame(0), squid_frame(0.0)]
    small8 = []
    for i, ic in enumerate(icons):
        a[0:32, i * 32:i * 32 + 32] = ic
        s8 = shrink(ic, 8)
        small8.append(s8)
        a[0:8, 224 + i * 8:232 + i * 8] = s8
        a[0:4, 280 + i * 4:284 + i * 4] = shrink(ic, 4)
    pal = palette_picture(small8, 1)
    a[8:8 + pal.shape[0], 224:224 + pal.shape[1]] = pal
    return a


# ================================================================ menu
BIG_GLYPHS = {
    'V': ['#...#', '#...#', '#...#', '#...#', '.#.#.', '.#.#.', '..#..'],
    'E': ['#####', '#....', '#....', '####.', '#....', '#....', '#####'],
    'L': ['#....', '#....', '#....', '#....', '#....', '#....', '#####'],
    'M': ['#...#', '##.##', '#.#.#', '#.#.#', '#...#', '#...#', '#...#'],
    'A': ['.###.', '#...#', '#...#', '#####', '#...#', '#...#', '#...#'],
    'R': ['####.', '#...#', '#...#', '####.', '#.#..', '#..#.', '#...#'],
    'T': ['#####', '..#..', '..#..', '..#..', '..#..', '..#..', '..#..'],
    'O': ['.###.', '#...#', '#...#', '#...#', '#...#', '#...#', '.###.'],
}


def title(a, text, x, y, scale=4):
    """Big blocky letters: every font pixel becomes a bevelled block."""
    w = len(text) * 6 * scale - scale
    h = 7 * scale
    t = canvas(w + 2, h + 2)
    grad = [YELLOW_W, YELLOW, YELLOW, (255, 190, 80), ORANGE, ORANGE, ORANGE_D]
    for i, ch in enumerate(text):
        for gy, row in enumerate(BIG_GLYPHS[ch]):
            for gx, v in enumerate(row):
                if v != '#':
                    continue
                bx, by = 1 + (i * 6 + gx) * scale, 1 + gy * scale
                rect(t, bx, by, bx + scale - 1, by + scale - 1, grad[gy])
                rect(t, bx, by, bx + scale - 1, by, YELLOW_W if gy < 3 else YELLOW)
                rect(t, bx, by + scale - 1, bx + scale - 1, by + scale - 1, ORANGE_D if gy > 2 else ORANGE)
    shadow = t.copy()
    solid = ~is_key(shadow)
    shadow[solid] = (40, 18, 64)
    outline(shadow, (40, 18, 64))
    paste(a, shadow, x + 3, y + 3)
    outline(t, (30, 10, 40))
    paste(a, t, x, y)


def menu_background():
    W, H = 320, 240
    rng = np.random.default_rng(21)
    sky = np.array(SKY, float)
    v = sky_gradient(W, H)
    t = v * (len(SKY) - 1)
    i0 = np.floor(t).astype(int)
    i1 = np.minimum(i0 + 1, len(SKY) - 1)
    f = (t - i0)[..., None]
    rgb = sky[i0] * (1 - f) + sky[i1] * f
    n = fft_noise(H, W, 30, 22)
    ys = np.arange(H)[:, None]
    xs = np.arange(W)[None, :]
    band = np.exp(-((ys - (120 - 0.25 * xs)) / 30.0) ** 2)
    rgb += (np.clip(band * (n * 1.5 - 0.4), 0, 1))[..., None] * np.array([16, 52, 60], float)
    img = posterize(rgb, 5)
    calm = np.zeros((H, W), bool)
    calm[78:222, 120:212] = True      # behind the menu entries: no stars
    calm[222:, 96:230] = True         # behind the credit line
    avoid = calm.copy()
    avoid[60:130, 228:310] = True
    starfield(img, rng, 260, avoid=avoid, x_wrap=False, y_max=180)
    draw_planet(img, 268, 96, 24)
    draw_moon(img, 48, 100, 8, [(40, 34, 66), (84, 76, 116), (150, 140, 182), (214, 206, 236)], 7)
    # hills, then the near ground with plants at both sides
    back = periodic_curve(W, 71, 176, [(1, 8), (3, 5), (7, 2)])
    front = periodic_curve(W, 72, 200, [(1, 5), (2, 4), (5, 2)])
    for x in range(W):
        tb = int(round(back[x]))
        img[tb:, x] = HILL_BACK
        img[tb, x] = HILL_BACK_RIM
    for x in range(W):
        tf = int(round(front[x]))
        img[tf:, x] = HILL_FRONT
        img[tf, x] = HILL_FRONT_RIM
    ground = periodic_curve(W, 73, 226, [(1, 3), (3, 2)])
    cols = [((30, 52, 64), TEAL_L, TEAL_W), ((30, 56, 48), GREEN_L, GREEN_W),
            ((44, 40, 70), ORANGE, YELLOW), ((36, 50, 70), (120, 150, 240), (210, 226, 255))]
    for i, (x, hgt, kind) in enumerate(((12, 40, 2), (30, 26, 0), (44, 50, 3), (64, 30, 1),
                                        (84, 18, 0), (246, 22, 0), (262, 44, 2), (282, 30, 1),
                                        (300, 52, 3), (312, 20, 0))):
        alien_plant(img, x, int(ground[x]), hgt, kind, np.random.default_rng(900 + i), cols[i % 4])
    for x in range(W):
        tg = int(round(ground[x]))
        img[tg:, x] = NEAR_BASE
        img[tg, x] = NEAR_RIM
    img[232:, :] = NEAR_DARK
    # the explorer looks out over the valley from the left
    hero = player_frame('idle', 0)
    paste(img, hero, 58, int(ground[74]) - 31)
    title(img, 'VELMARTO', 160 - (8 * 24 - 4) // 2, 22)
    return img


# ================================================================ main
BUILDERS = []


def builder(name):
    def deco(fn):
        BUILDERS.append((name, fn))
        return fn
    return deco


builder('far_backdrop.png')(far_backdrop)
builder('middle_backdrop.png')(middle_backdrop)
builder('near_backdrop.png')(near_backdrop)
builder('player.png')(player_sheet)
builder('squid.png')(squid_sheet)
builder('laser.png')(laser_sheet)
builder('goal.png')(goal_sheet)
builder('tiles.png')(tile_sheet)
builder('cursor.png')(cursor_sheet)
builder('grid.png')(grid_sheet)
builder('panel.png')(panel_sheet)
builder('object_icons.png')(object_icon_sheet)
builder('menu_background.png')(menu_background)


def main(argv):
    out_dir = argv[1] if len(argv) > 1 else OUT_DIR
    os.makedirs(out_dir, exist_ok=True)
    only = set(argv[2:])
    for name, fn in BUILDERS:
        if only and name not in only:
            continue
        save(fn(), name, out_dir)
        print('wrote', os.path.join(out_dir, name))


if __name__ == '__main__':
    main(sys.argv)
