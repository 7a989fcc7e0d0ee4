#!/usr/bin/python3
"""Builds the game's pixel font, run/Game/Fonts/visitor/visitor2.ttf.

Every glyph is a small bitmap below; each lit pixel becomes a 100-unit square
of outline (unitsPerEm 1200), so at 12 points / 72 dpi one design pixel is
exactly one screen pixel and monochrome rendering stays crisp.

Rows run from the cap top (row 0) down to the baseline row (row 6) and on to
the two descender rows (7 and 8). Ascent 7 + descent 2 keeps the line short:
SDL_ttf then reports a height of 10 pixels.

Usage: tools/make_font.py [output file]
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

UNITS_PER_EM = 1200
PX = 100               # units per design pixel: 12 px per em at size 12
CAP_ROWS = 7           # rows above the baseline
DESCENT_ROWS = 2
SPACE_ADVANCE = 4      # pixels

FAMILY = "Velmarto Pixel"
LICENCE = "Made for Velmarto; free to use"
DATE = 3786912000      # 2024-01-01, in seconds since 1904 (head table)

# char: (top row, "row row ..."), '#' lit, '.' empty. Advance = width + 1.
GLYPHS = {
    "A": (0, ".###. #...# #...# ##### #...# #...# #...#"),
    "B": (0, "####. #...# #...# ####. #...# #...# ####."),
    "C": (0, ".###. #...# #.... #.... #.... #...# .###."),
    "D": (0, "####. #...# #...# #...# #...# #...# ####."),
    "E": (0, "##### #.... #.... ####. #.... #.... #####"),
    "F": (0, "##### #.... #.... ####. #.... #.... #...."),
    "G": (0, ".###. #...# #.... #.### #...# #...# .####"),
    "H": (0, "#...# #...# #...# ##### #...# #...# #...#"),
    "I": (0, "### .#. .#. .#. .#. .#. ###"),
    "J": (0, "....# ....# ....# ....# #...# #...# .###."),
    "K": (0, "#...# #..#. #.#.. ##... #.#.. #..#. #...#"),
    "L": (0, "#.... #.... #.... #.... #.... #.... #####"),
    "M": (0, "#...# ##.## #.#.# #.#.# #...# #...# #...#"),
    "N": (0, "#...# #...# ##..# #.#.# #..## #...# #...#"),
    "O": (0, ".###. #...# #...# #...# #...# #...# .###."),
    "P": (0, "####. #...# #...# ####. #.... #.... #...."),
    "Q": (0, ".###. #...# #...# #...# #.#.# #..#. .##.#"),
    "R": (0, "####. #...# #...# ####. #.#.. #..#. #...#"),
    "S": (0, ".###. #...# #.... .###. ....# #...# .###."),
    "T": (0, "##### ..#.. ..#.. ..#.. ..#.. ..#.. ..#.."),
    "U": (0, "#...# #...# #...# #...# #...# #...# .###."),
    "V": (0, "#...# #...# #...# #...# .#.#. .#.#. ..#.."),
    "W": (0, "#...# #...# #...# #.#.# #.#.# ##.## #...#"),
    "X": (0, "#...# #...# .#.#. ..#.. .#.#. #...# #...#"),
    "Y": (0, "#...# #...# .#.#. ..#.. ..#.. ..#.. ..#.."),
    "Z": (0, "##### ....# ...#. ..#.. .#... #.... #####"),

    "a": (2, ".###. ....# .#### #...# .####"),
    "b": (0, "#.... #.... ####. #...# #...# #...# ####."),
    "c": (2, ".###. #...# #.... #...# .###."),
    "d": (0, "....# ....# .#### #...# #...# #...# .####"),
    "e": (2, ".###. #...# ##### #.... .###."),
    "f": (0, "..## .#.. #### .#.. .#.. .#.. .#.."),
    "g": (2, ".#### #...# #...# #...# .#### ....# .###."),
    "h": (0, "#.... #.... ####. #...# #...# #...# #...#"),
    "i": (0, "# . # # # # #"),
    "j": (0, "..# ... .## ..# ..# ..# ..# ..# ##."),
    "k": (0, "#... #... #..# #.#. ##.. #.#. #..#"),
    "l": (0, "#. #. #. #. #. #. .#"),
    "m": (2, "##.#. #.#.# #.#.# #.#.# #.#.#"),
    "n": (2, "####. #...# #...# #...# #...#"),
    "o": (2, ".###. #...# #...# #...# .###."),
    "p": (2, "####. #...# #...# #...# ####. #.... #...."),
    "q": (2, ".#### #...# #...# #...# .#### ....# ....#"),
    "r": (2, "#.## ##.. #... #... #..."),
    "s": (2, ".#### #.... .###. ....# ####."),
    "t": (1, ".#.. #### .#.. .#.. .#.. ..##"),
    "u": (2, "#...# #...# #...# #...# .####"),
    "v": (2, "#...# #...# #...# .#.#. ..#.."),
    "w": (2, "#...# #...# #.#.# #.#.# .#.#."),
    "x": (2, "#...# .#.#. ..#.. .#.#. #...#"),
    "y": (2, "#...# #...# #...# #...# .#### ....# .###."),
    "z": (2, "##### ...#. ..#.. .#... #####"),

    "0": (0, ".###. #...# #..## #.#.# ##..# #...# .###."),
    "1": (0, "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###."),
    "2": (0, ".###. #...# ....# ...#. ..#.. .#... #####"),
    "3": (0, "##### ...#. ..#.. ...#. ....# #...# .###."),
    "4": (0, "...#. ..##. .#.#. #..#. ##### ...#. ...#."),
    "5": (0, "##### #.... ####. ....# ....# #...# .###."),
    "6": (0, "..##. .#... #.... ####. #...# #...# .###."),
    "7": (0, "##### ....# ...#. ..#.. .#... .#... .#..."),
    "8": (0, ".###. #...# #...# .###. #...# #...# .###."),
    "9": (0, ".###. #...# #...# .#### ....# ...#. .##.."),

    "!": (0, "# # # # # . #"),
    '"': (0, "#.# #.#"),
    "#": (0, ".#.#. .#.#. ##### .#.#. ##### .#.#. .#.#."),
    "$": (0, "..#.. .#### #.#.. .###. ..#.# ####. ..#.."),
    "%": (0, "##..# ##..# ...#. ..#.. .#... #..## #..##"),
    "&": (0, ".##.. #..#. #.#.. .#... #.#.# #..#. .##.#"),
    "'": (0, "# #"),
    "(": (0, "..# .#. #.. #.. #.. .#. ..#"),
    "*": (1, "..#.. #.#.# .###. #.#.# ..#.."),
    "+": (1, "..#.. ..#.. ##### ..#.. ..#.."),
    ",": (5, ".# .# #."),
    "-": (3, "####"),
    ".": (6, "#"),
    "/": (0, "....# ....# ...#. ..#.. .#... #.... #...."),
    ":": (3, "# . . #"),
    ";": (3, ".# .. .# .# #."),
    "<": (0, "...# ..#. .#.. #... .#.. ..#. ...#"),
    "=": (2, "##### ..... #####"),
    "?": (0, ".###. #...# ....# ...#. ..#.. ..... ..#.."),
    "@": (0, ".###. #...# #.### #.#.# #.### #.... .###."),
    "[": (0, "### #.. #.. #.. #.. #.. ###"),
    "^": (0, "..#.. .#.#. #...#"),
    "_": (7, "#####"),
    "`": (0, "#. .#"),
    "{": (0, "..## .#.. .#.. #... .#.. .#.. ..##"),
    "|": (0, "# # # # # # # #"),
    "~": (2, ".#..# #.##."),
}


def mirror(char):
    top, rows = GLYPHS[char]
    return top, " ".join(r[::-1] for r in rows.split())


for left, right in ((")", "("), (">", "<"), ("\\", "/"), ("]", "["), ("}", "{")):
    GLYPHS[left] = mirror(right)

NOTDEF = (0, "##### #...# #...# #...# #...# #...# #####")


def pixels(top, rows):
    """Set of lit (column, row) pairs; rows counted from the cap top."""
    lit = set()
    for r, line in enumerate(rows.split()):
        for c, ch in enumerate(line):
            if ch == "#":
                lit.add((c, top + r))
    return lit


def outline(lit):
    """Traces the boundary of a pixel set into closed contours.

    Each pixel contributes a clockwise square (y up); edges shared by two lit
    pixels cancel, and what remains is walked into loops. Outer shapes come
    out clockwise and holes anticlockwise, as TrueType wants.
    """
    edges = set()
    for c, r in lit:
        y = CAP_ROWS - 1 - r  # bottom of the pixel, in pixels above baseline
        corners = [(c, y), (c, y + 1), (c + 1, y + 1), (c + 1, y)]
        for i in range(4):
            e = (corners[i], corners[(i + 1) % 4])
            if (e[1], e[0]) in edges:
                edges.remove((e[1], e[0]))
            else:
                edges.add(e)
    starts = {}
    for a, b in edges:
        starts.setdefault(a, []).append(b)

    contours = []
    while starts:
        first = min(starts)  # deterministic order
        points = [first]
        prev, cur = None, first
        while True:
            options = starts[cur]
            if len(options) > 1 and prev is not None:
                # Where two pixels touch at a corner, keep turning right so
                # each loop stays simple.
                dx, dy = cur[0] - prev[0], cur[1] - prev[1]
                right = (cur[0] + dy, cur[1] - dx)
                nxt = right if right in options else options[0]
            else:
                nxt = options[0]
            options.remove(nxt)
            if not options:
                del starts[cur]
            prev, cur = cur, nxt
            if cur == first:
                break
            points.append(cur)
        contours.append(drop_collinear(points))
    return contours


def drop_collinear(points):
    out = []
    n = len(points)
    for i, p in enumerate(points):
        a, b = points[i - 1], points[(i + 1) % n]
        if (p[0] - a[0]) * (b[1] - p[1]) != (p[1] - a[1]) * (b[0] - p[0]):
            out.append(p)
    return out


def make_glyph(lit):
    pen = TTGlyphPen(None)
    for contour in outline(lit):
        pen.moveTo((contour[0][0] * PX, contour[0][1] * PX))
        for x, y in contour[1:]:
            pen.lineTo((x * PX, y * PX))
        pen.closePath()
    return pen.glyph()


def width_of(rows):
    return max(len(r) for r in rows.split())


def glyph_name(code):
    return "space" if code == 32 else f"uni{code:04X}"


def build(path):
    order = [".notdef"]
    cmap, glyphs, metrics = {}, {}, {}

    glyphs[".notdef"] = make_glyph(pixels(*NOTDEF))
    metrics[".notdef"] = (6 * PX, 0)  # (advance, left side bearing)

    for code in range(32, 127):
        name = glyph_name(code)
        order.append(name)
        cmap[code] = name
        if code == 32:
            glyphs[name] = TTGlyphPen(None).glyph()
            metrics[name] = (SPACE_ADVANCE * PX, 0)
            continue
        top, rows = GLYPHS[chr(code)]
        lit = pixels(top, rows)
        glyphs[name] = make_glyph(lit)
        # The side bearing must equal the outline's xMin.
        metrics[name] = ((width_of(rows) + 1) * PX, min(c for c, _ in lit) * PX)

    ascent, descent = CAP_ROWS * PX, -DESCENT_ROWS * PX
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent, descent=descent, lineGap=0)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": FAMILY + " Regular 1.0",
        "fullName": FAMILY + " Regular",
        "psName": FAMILY.replace(" ", "") + "-Regular",
        "version": "Version 1.000",
        "copyright": LICENCE,
        "licenseDescription": LICENCE,
    })
    fb.setupOS2(
        sTypoAscender=ascent, sTypoDescender=descent, sTypoLineGap=0,
        usWinAscent=ascent, usWinDescent=-descent,
        sxHeight=5 * PX, sCapHeight=CAP_ROWS * PX,
        achVendID="VLMT", fsType=0,
        usFirstCharIndex=32, usLastCharIndex=126,
    )
    fb.setupPost(isFixedPitch=0, underlinePosition=-PX, underlineThickness=PX)
    # Fixed dates keep the file byte-for-byte reproducible.
    fb.updateHead(created=DATE, modified=DATE)
    fb.font.recalcTimestamp = False
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    fb.save(path)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        here, "..", "run", "Game", "Fonts", "visitor", "visitor2.ttf")
    for code in range(33, 127):
        assert chr(code) in GLYPHS, f"no glyph for {chr(code)!r}"
    for ch, (top, rows) in GLYPHS.items():
        lines = rows.split()
        assert top + len(lines) <= CAP_ROWS + DESCENT_ROWS, f"{ch!r} too tall"
        assert len({len(r) for r in lines}) == 1, f"{ch!r} has ragged rows"
    build(path)
    print(path)


if __name__ == "__main__":
    main()
