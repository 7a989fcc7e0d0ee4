#!/usr/bin/python3
"""Writes the levels that ship with the game: run/0 .. run/4.

Each level is drawn below as an ASCII map, one character per 32 x 32 cell,
row 0 at the top. The legend maps characters to tile numbers of
assets/tiles.png; S, G and Q place the start, the goal and a squid in an
otherwise empty cell. Collision types are derived exactly as the editor does
before it saves, so opening a level in the editor and saving it gives back
the same bytes.

Usage: tools/make_levels.py [output folder]   (default: run)

Slots 5 to 9 are left to the player. This writes into the source tree only;
the game's own folder keeps whatever a player saved there (see play.sh).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT_DIR = os.path.normpath(os.path.join(HERE, '..', 'run'))

LEGEND = {
    # grass and dirt
    '/': 2, '\\': 3, '[': 4, '=': 5, ']': 6, '#': 8, 'd': 9, 'o': 10,
    'v': 11, '^': 12, 'T': 13, '|': 15, '(': 17, ')': 18, 'u': 19,
    # rock
    'y': 22, 'Y': 24, 'm': 27, 'r': 28, 'w': 29, 'B': 34, 'k': 35,
    # metal
    'a': 43, 'A': 44, 'M': 38, 'W': 39, 'X': 40, 'H': 41, 'Z': 45, 'V': 46,
    # brick
    'p': 50, 'P': 51, 'b': 54, 'n': 55, 'N': 59, 'C': 60, 'K': 61,
    'g': 62, 'c': 63,
    # decorations, passable
    ',': 1, '*': 7, '~': 14, 'f': 16, 'i': 20, 'R': 21, 'x': 23, "'": 25,
    's': 26, 'I': 30, '%': 31, 'e': 32, '@': 33, 'l': 36, '>': 37, '!': 42,
    '-': 47, '7': 48, 't': 49, ':': 52, 'j': 53, '&': 56, 'F': 57, '+': 58,
}
OBJECTS = {'S': 1, 'G': 2, 'Q': 3}

# The editor's collision classes, by tile number.
RISING = {2, 22, 43, 50}
FALLING = {3, 24, 44, 51}
SOLID = {4, 5, 6, 8, 9, 10, 11, 12, 13, 15, 17, 18, 19, 27, 28, 29, 34, 35,
         38, 39, 40, 41, 45, 46, 54, 55, 59, 60, 61, 62, 63}

# "0": walking, a step, a hurdle, one squid to shoot, a hill. Nothing to fall into.
LEVEL_0 = r"""
............................................
...........................................T
T..........................................(
)..................[==]....................(
)..................^^^^..........%.........(
)..........,.T.f.....~........./###\.l,.G*.(
).S.>.,*..[#####].i...@.,.Q..[#ddddd#######d
d########]ddddddd[##########]ddddddddddddddd
ddddddddddddodddddddddddddddddvdddddddddoddd
dddddoddddddddddddddddddvddddddddddddddddddd
"""

# "1": hills, the first gaps, a floating island, two squids kept between walls.
LEVEL_1 = r"""
............................................................
............................................................
...........................................................T
T.........[=].....................................T........(
).........^^^.....................................u........(
)..........~......,%.......................................(
)................/###\.................l...,.B.*.........>G(
).S,.*.i...f.,../ddddd\.R.,.[]..e.,Q.[##].[####]..@.i.Q.[##d
d#######].[#####dddoddd###].dd#######dddd.dddddd########dddd
ddddodddd.ddddddddddddddddd.dddddoddddddd.dddvdddddddddddddd
ddddddddd.ddddvdddddddddddd.ddddddddddddd.dddddddddddodddddd
"""

# "2": rock country: a two-tile drop, stepping stones over a pit, a cave with two squids
# and a third in a dip behind it.
LEVEL_2 = r"""
................................................................................
................................................................................
...............................................................................m
m.........................................f....i....%..........................r
r.....................................ymmmmmmmmmmmmmmmmmmY.....................r
r....................................yrrrrrrrkkrrrrkrrrrrr.....................r
r....................................wwwwwwwwwwwwwwwwwwwww.....................r
r.......................................'..'...'....'...'......I.s.............r
r.........I,.......%......................................x..ymmmmmY.R.....*.G.r
r.S.x.s.ymmmmY.e..mmmm...x........s@.....x..B.I.Q.B..s.Q.mmmmrrrrrrrmm...Qmmmmmm
mmmmmmmmrrrrrrmmm.rrrr..mmmm.T.T.mmmmmmmmmmmmmmmmmmmmmmmmrrrrrrrrrkrrrmmmmrrrrrr
rrrkrrrrrrrrrrrrr.rrkr..rrrr.|.|.rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkrrrrrrrrrrrrrrr
rrrrrrrrrrrrrrrrr.rrrr..rrrr.|.|.rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrkrrrr
"""

# "3": a factory: crates, girders over a pit, a low corridor and brick ruins; four squids.
LEVEL_3 = r"""
............................................................................................
............................................................................................
............................................................................................
...........................................................................................b
M...............................................................................bbbbbbbbbbbn
W.......................................MMMMMMMMMMMM............................CCCCCCCCCCCn
W.......................................WWWWVWWWWVWW.............................&.:..F.:..n
W.......................................HHHHHHHHHHHH.......................................n
W.........................................:.....:..........................................n
W..-7.....X................................................................................n
W.S.!.X..XX.t...........l.!.............X...Q.M...Q.Xt.............F..............j..K...G.n
MMMMMMMMMMMMMM...+++..aMMMMM.ZZ..ZZ.ZZ.MMMMMMMWMMMMMMMMA..j.Q..K.pbbbP.&.jQ.bb.bbbbbbbbbbbbb
WWWWWWWWVWWWWW..MMMMMMWWWWWW...........WWWWWWWWWWWWWWWWWbbbbbbbbbnnnnnggggggnc.nnnnnnnnnnnnn
WWWWWWWWWWWWWW..WWWWWWWWWWWW...........WWWWWWWWWWWWWWWWWnnnncnnnnnnnnnnnnnnnnn.nnnnnnnncnnnn
"""

# "4": two-tile gaps and a narrow pillar, steps in the air, a walkway squid, then a long
# cave with a pit and four squids.
LEVEL_4 = r"""
................................................................................................................
................................................................................................................
...............................................................................................................b
...............................................................................................................n
b.............................................................i.......%.........f.......,......................n
n...........................................................ymmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmY...............n
n..........................................................yrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrY..............n
n..........................................................rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr..............n
n..................................K.j...Qj.K.......I......wwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwww..............n
n..............................bbb.bbbbbbbbbb...&.pgggP.Re.......'...'...'..........'.....'............*..l..G.n
n...........................bb.CCC.nnnnnnnnnn..gggnnnnngggg.........................................gggggggggggg
n.S.j.&@....F........@j..bb.CC..F..nnnnnKnnnn..nnnnnnnnnnnn....x..B...sQ..B.xQ.B.B...IQ.B..s.xQ..mmmrrrrrrrrrrrr
ggggggggg..bbb..bb..bbbb.CC..:.....nnnnnnncnn..nnnnnnnnnnnnmmmmmmmmmmmmmmmmmmmmm.mmmmmmmmmmmmmmmmrrrrcrrrrrrrrrr
nnncnnnnn..nnn..nn..nnnn..:........nnnnnnnnnn..nnnnnnnnnnnnrrrrrkrrrrrkkrrrrrrrr.rrrrrrrrrrrrrrrrrrrrrrrrNNrNrrr
nnnnnnnnn..ncn..nn..nnnn...........nnnnnnnnnn..nnnnnnnnnnnnrrrrrrrrrrrrrrrrrrrrr.rrrrrkrrrrrrrrrrrrrrrrrrrrrrrrr
"""


def parse(text):
    rows = text.strip('\n').split('\n')
    width = len(rows[0])
    for i, line in enumerate(rows):
        if len(line) != width:
            raise SystemExit('row %d is %d wide, not %d' % (i, len(line), width))
    columns, height = width, len(rows)
    tiles = [[0] * height for _ in range(columns)]
    objects = []
    for r, line in enumerate(rows):
        for c, ch in enumerate(line):
            if ch == '.':
                continue
            if ch in OBJECTS:
                objects.append((OBJECTS[ch], c * 32, r * 32))
            elif ch in LEGEND:
                tiles[c][r] = LEGEND[ch]
            else:
                raise SystemExit('unknown map character %r at column %d, row %d' % (ch, c, r))
    # Start first, then the goal, then the squids from left to right.
    objects.sort(key=lambda o: (o[0], o[1], o[2]))
    return columns, height, tiles, objects


def collision_types(columns, rows, tiles):
    """Types as the editor assigns them before a save."""
    first = [[0] * rows for _ in range(columns)]
    for c in range(columns):
        for r in range(rows):
            n = tiles[c][r]
            if n:
                first[c][r] = 4 if n in RISING else 5 if n in FALLING else 1 if n in SOLID else 0

    def solid(c, r):
        if c < 0 or r < 0 or c >= columns or r >= rows:
            return True
        return tiles[c][r] != 0 and first[c][r] > 0

    types = [column[:] for column in first]
    for c in range(columns):
        for r in range(rows):
            if tiles[c][r] and first[c][r] == 1:
                left, right, down = solid(c - 1, r), solid(c + 1, r), solid(c, r + 1)
                if left and right:
                    types[c][r] = 2 if down else 8
                elif left:
                    types[c][r] = 9
                elif right:
                    types[c][r] = 10
                else:
                    types[c][r] = 1
    return types


def check(name, columns, rows, tiles, objects):
    kinds = [o[0] for o in objects]
    if kinds.count(1) != 1 or kinds.count(2) != 1:
        raise SystemExit('level %s needs exactly one start and one goal' % name)
    if not (8 <= rows <= 100 and 1 <= columns <= 300):
        raise SystemExit('level %s has an odd size' % name)
    # A solid block at the low end of a slope loses the face toward the slope, so an object
    # walking down the slope would pass into it.
    for c in range(columns):
        for r in range(rows):
            n = tiles[c][r]
            foot = c - 1 if n in RISING else c + 1 if n in FALLING else None
            if foot is not None and 0 <= foot < columns and tiles[foot][r] in SOLID:
                raise SystemExit('level %s: wall at the foot of the slope at column %d, row %d'
                                 % (name, c, r))


def level_text(columns, rows, tiles, objects):
    types = collision_types(columns, rows, tiles)
    out = ['%d\n%d\n%d\n' % (columns, rows, len(objects))]
    for c in range(columns):
        cells = []
        for r in range(rows):
            n = tiles[c][r]
            cells.append(' .' if not n else '%d{%d.' % (n, types[c][r]))
        out.append(''.join(cells) + '\n')
    for kind, x, y in objects:
        out.append('%d.%d.%d.\n' % (kind, x, y))
    return ''.join(out)


LEVELS = [LEVEL_0, LEVEL_1, LEVEL_2, LEVEL_3, LEVEL_4]


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else OUT_DIR
    os.makedirs(out_dir, exist_ok=True)
    used = set()
    for number, text in enumerate(LEVELS):
        columns, rows, tiles, objects = parse(text)
        check(str(number), columns, rows, tiles, objects)
        used.update(n for column in tiles for n in column if n)
        path = os.path.join(out_dir, str(number))
        with open(path, 'w', newline='\n') as f:
            f.write(level_text(columns, rows, tiles, objects))
        print('%s: %d x %d, %d squids' % (path, columns, rows, sum(1 for o in objects if o[0] == 3)))
    unused = sorted(set(LEGEND.values()) - used)
    if unused:
        print('tiles not used by any level: %s' % ' '.join(map(str, unused)))


if __name__ == '__main__':
    main()
