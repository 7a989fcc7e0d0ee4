#!/usr/bin/python3
"""Checks the built-in pictures against the layouts the game relies on:
sizes, plain RGB files, where the key colour (255, 0, 255) must and must not
be, that no animation frame or tile is empty, and that tile shapes agree
with the collision class the game derives from each tile number.

Usage: tools/check_pictures.py [assets folder]   (exit status 1 on failure)
"""
import os
import sys

import numpy as np
from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, '..', 'assets'))

SIZES = {
    'far_backdrop.png': (954, 241), 'middle_backdrop.png': (954, 241),
    'near_backdrop.png': (954, 241), 'player.png': (320, 192), 'laser.png': (8, 8),
    'goal.png': (320, 32), 'squid.png': (320, 128), 'tiles.png': (308, 320),
    'cursor.png': (44, 64), 'grid.png': (641, 240), 'panel.png': (342, 48),
    'object_icons.png': (308, 32), 'menu_background.png': (320, 240),
}
RISING = {2, 22, 43, 50}
FALLING = {3, 24, 44, 51}
SOLID = {4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 27, 28, 29, 34, 35, 38, 39,
         40, 41, 45, 46, 54, 55, 59, 60, 61, 62, 63}


class Checker:
    def __init__(self):
        self.passed = 0
        self.failed = []

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed.append(what)
        return ok


def key_mask(a):
    return (a[..., 0] == 255) & (a[..., 1] == 0) & (a[..., 2] == 255)


def load(folder, name):
    im = Image.open(os.path.join(folder, name))
    return im, np.array(im.convert('RGB'))


def frames(a, fw, fh):
    h, w = a.shape[:2]
    for r in range(h // fh):
        for c in range(w // fw):
            yield r, c, a[r * fh:(r + 1) * fh, c * fw:(c + 1) * fw]


def all_key(a):
    return bool(key_mask(a).all())


def none_key(a):
    return not key_mask(a).any()


def check_files(ck, pics, ims):
    for name, (w, h) in SIZES.items():
        im = ims[name]
        ck.check(im.size == (w, h), '%s: size %s, want %dx%d' % (name, im.size, w, h))
        ck.check(im.mode == 'RGB', '%s: mode %s, want plain RGB' % (name, im.mode))
        ck.check('transparency' not in im.info, '%s: has a transparency chunk' % name)
        a = pics[name]
        near = (a[..., 0] > 200) & (a[..., 1] < 60) & (a[..., 2] > 200) & ~key_mask(a)
        ck.check(not near.any(), '%s: %d pixels near the key colour' % (name, near.sum()))


def check_backdrops(ck, pics):
    for name in ('far_backdrop.png', 'menu_background.png'):
        ck.check(none_key(pics[name]), '%s: holds the key colour' % name)
    for name in ('middle_backdrop.png', 'near_backdrop.png'):
        a = pics[name]
        k = key_mask(a)
        ck.check(k[0].all(), '%s: top row must show the layers behind' % name)
        ck.check(not k[-2].any(), '%s: the bottom must be covered' % name)
        # the silhouette continues across the wrap: compare first and last column
        top0 = int(np.argmin(k[:, 0]))
        top1 = int(np.argmin(k[:, -1]))
        ck.check(abs(top0 - top1) <= 3, '%s: outline jumps %d -> %d at the wrap' % (name, top1, top0))


def check_player(ck, a):
    for r, c, f in frames(a, 32, 32):
        k = key_mask(f)
        tag = 'player row %d col %d' % (r, c)
        ck.check(not k.all(), tag + ': empty')
        ck.check(not k[31].all(), tag + ': feet not on the bottom row')
        body = ~k
        body[13:20] = False          # the gun may reach past the collision box
        cols = np.where(body.any(axis=0))[0]
        ck.check(cols.min() >= 9 and cols.max() <= 23, tag + ': figure outside x 9..23')
        muzzle_x = 31 if r % 2 == 0 else 0
        ck.check(not k[15:18, muzzle_x].all(), tag + ': no muzzle at the frame edge, y 15..17')
        ck.check(k[0].all() and k[:, 31 - muzzle_x].all(), tag + ': touches the far frame edge')


def check_squid(ck, a):
    for r, c, f in frames(a, 32, 32):
        tag = 'squid row %d col %d' % (r, c)
        if r >= 2 and c == 9:
            ck.check(all_key(f), tag + ': last dying frame must be empty')
            continue
        ck.check(not all_key(f), tag + ': empty')
        if r < 2:
            body = ~key_mask(f)
            ys, xs = np.where(body)
            ck.check(xs.min() >= 8 and xs.max() <= 24 and ys.min() >= 13, tag + ': outside its box')
            ck.check(body[31].any(), tag + ': not standing on the bottom row')


def check_small_sheets(ck, pics):
    a = pics['laser.png']
    for half, name in ((a[0:4], 'right'), (a[4:8], 'left')):
        ck.check(not all_key(half), 'laser flying %s: empty' % name)
    # the bright head leads: right frame brighter at its right end
    top, bottom = a[0:4].astype(int).sum(axis=2), a[4:8].astype(int).sum(axis=2)
    ck.check(top[1:3, 7].sum() > top[1:3, 0].sum(), 'laser: right bolt has no head at the right')
    ck.check(bottom[1:3, 0].sum() > bottom[1:3, 7].sum(), 'laser: left bolt has no head at the left')
    for _, c, f in frames(pics['goal.png'], 32, 32):
        ck.check(not all_key(f) and not key_mask(f)[31].all(), 'goal frame %d: empty or floating' % c)


def check_tiles(ck, a):
    grids = ((0, 32), (224, 8), (280, 4))
    for n in range(1, 71):
        col, row = (n - 1) % 7, (n - 1) // 7
        cells = []
        for x0, s in grids:
            cell = a[row * s:(row + 1) * s, x0 + col * s:x0 + (col + 1) * s]
            cells.append(cell)
            if n > 63:
                ck.check(all_key(cell), 'tile %d at %d px: must be empty' % (n, s))
            else:
                ck.check(not all_key(cell), 'tile %d at %d px: empty' % (n, s))
        if n > 63:
            continue
        big = cells[0]
        k = key_mask(big)
        # small copies: key only where most of the source is key
        for small, s in ((cells[1], 8), (cells[2], 4)):
            b = 32 // s
            cover = k.reshape(s, b, s, b).mean(axis=(1, 3))
            bad = key_mask(small) & (cover <= 0.5)
            ck.check(not bad.any(), 'tile %d at %d px: key where the source is mostly opaque' % (n, s))
        ys, xs = np.mgrid[0:32, 0:32]
        if n in RISING or n in FALLING:
            surf = (32 - xs) if n in RISING else xs
            above = ys <= surf - 3
            below = ys >= surf + 2
            ck.check(k[above].all(), 'tile %d: opaque pixels above its slope' % n)
            ck.check(not k[below].any(), 'tile %d: holes below its slope' % n)
        elif n in SOLID:
            ck.check(k.mean() < 0.1, 'tile %d: a solid block must be (nearly) opaque' % n)
            ck.check(not k[4:28, 4:28].any(), 'tile %d: holes in a solid block' % n)
        else:
            ck.check(k.mean() > 0.4, 'tile %d: a passable tile must look open' % n)
    outside = np.ones((320, 308), bool)
    outside[0:320, 0:224] = False      # 32-pixel grid
    outside[0:80, 224:280] = False     # 8-pixel grid
    outside[0:40, 280:308] = False     # 4-pixel grid
    outside[80:167, 224:284] = False   # palette picture
    ck.check(key_mask(a)[outside].all(), 'tiles: pixels outside the grids and the palette')
    check_palette(ck, a, 224, 80, 10, 'tile palette')


def check_palette(ck, a, x0, y0, rows, tag):
    box = a[y0:y0 + rows * 8 + 4, x0:x0 + 60]
    ck.check(none_key(box), tag + ': the box must be opaque')
    tab = a[y0 + rows * 8 + 4:y0 + rows * 8 + 7, x0:x0 + 60]
    for i, r in enumerate(tab):
        km = key_mask(r)
        ck.check(km.any() and not km.all(), tag + ': tab row %d needs key beside it' % i)
    ck.check(key_mask(tab)[:, :30].all(), tag + ': the tab belongs under the right corner')


def check_cursor(ck, a):
    k = key_mask(a)
    looks = [(0, 0, 32), (0, 32, 32), (32, 0, 8), (32, 8, 8), (40, 0, 4), (40, 4, 4)]
    used = np.zeros_like(k)
    for x, y, s in looks:
        f = a[y:y + s, x:x + s]
        used[y:y + s, x:x + s] = True
        ck.check(not all_key(f), 'cursor %dpx at (%d,%d): empty' % (s, x, y))
        ck.check(not key_mask(f)[0].all() and not key_mask(f)[-1].all(), 'cursor %dpx: no outline' % s)
    ck.check(k[~used].all(), 'cursor: pixels outside the six frames')
    ck.check(k[4:9, 12:20].all() and k[36:41, 12:20].all(), 'cursor 32px: must be open between the brackets')
    ck.check(k[2:6, 34:38].all() and k[1:3, 41:43].all(), 'cursor: small outlines must be open inside')
    red = a[32:64, 0:32].astype(int)
    ck.check(((red[..., 0] > red[..., 1] + 60) & ~k[32:64, 0:32]).mean() > 0.01, 'cursor: refused look is not red')


def check_grid(ck, a):
    k = key_mask(a)
    ck.check(k[:, 640].all(), 'grid: column 640 must be empty')
    ck.check(not k[5, 0] and not k[5, 32] and not k[0, 5] and not k[32, 5], 'grid: missing 32-pixel lines')
    ck.check(k[5, 16] and k[16, 5] and k[16, 16], 'grid: stray pixels inside a 32-pixel cell')
    ck.check(not k[:, 320 + 8].all() and not k[8, 320:640].all(), 'grid: missing 8-pixel lines')
    ck.check(k[4, 320 + 4] and k[3, 320 + 5], 'grid: stray pixels inside an 8-pixel cell')
    ck.check(k.mean() > 0.8, 'grid: too much opaque')


def check_panel(ck, a):
    k = key_mask(a)
    ck.check(not k[0:32, 0:320].any(), 'panel: the panel holds the key colour')
    ck.check(not k[32:48, 0:320].any(), 'panel: the top bar holds the key colour')
    for x, y, w, h, tag in ((320, 0, 22, 12, 'mode'), (320, 12, 12, 8, 'zoom')):
        ring = np.zeros((h, w), bool)
        ring[0] = ring[-1] = True
        ring[:, 0] = ring[:, -1] = True
        sub = k[y:y + h, x:x + w]
        ck.check(not sub[ring].any(), 'panel: %s highlight outline is broken' % tag)
        ck.check(sub[3:h - 3, 3:w - 3].all(), 'panel: %s highlight must be open inside' % tag)
    ck.check(k[12:20, 332:342].all() and k[20:48, 320:342].all(), 'panel: pixels outside the four regions')
    # the top bar is plain where the game writes coordinates
    bar = a[32:46, 170:320].astype(int)
    ck.check(bar.max() < 100, 'panel: top bar is not dark under the coordinate text')
    ck.check(a[32:46, 170:320].reshape(-1, 3).std(axis=0).max() < 1, 'panel: top bar must be plain there')
    ck.check(a[0:32, 244:276].astype(int).max() < 60, 'panel: preview window must be dark')


def check_object_icons(ck, a):
    k = key_mask(a)
    used = np.zeros_like(k)
    for i in range(3):
        for x, s in ((i * 32, 32), (224 + i * 8, 8), (280 + i * 4, 4)):
            ck.check(not k[0:s, x:x + s].all(), 'object icon %d at %d px: empty' % (i + 1, s))
            used[0:s, x:x + s] = True
    used[8:23, 224:284] = True
    ck.check(k[~used].all(), 'object icons: pixels outside the icons and the palette')
    check_palette(ck, a, 224, 8, 1, 'object palette')


def main(argv):
    folder = argv[1] if len(argv) > 1 else ASSETS
    ck = Checker()
    ims, pics = {}, {}
    for name in SIZES:
        ims[name], pics[name] = load(folder, name)
    check_files(ck, pics, ims)
    check_backdrops(ck, pics)
    check_player(ck, pics['player.png'])
    check_squid(ck, pics['squid.png'])
    check_small_sheets(ck, pics)
    check_tiles(ck, pics['tiles.png'])
    check_cursor(ck, pics['cursor.png'])
    check_grid(ck, pics['grid.png'])
    check_panel(ck, pics['panel.png'])
    check_object_icons(ck, pics['object_icons.png'])
    for f in ck.failed:
        print('FAIL', f)
    print('pictures: %d passed, %d failed' % (ck.passed, len(ck.failed)))
    return 1 if ck.failed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
