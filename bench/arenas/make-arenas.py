#!/usr/bin/env python3
"""Writes the random arenas the benchmarks and scripts/instructions.sh roll.

    make-arenas.py [DIR]     (default: the folder of this script)

Each arena is walled with blocks and holds every tile kind at least once, the rest of its
cells drawn from all kinds (about half of them empty), with the tiles' settings drawn as
tools/arenagen/randomqva.py draws them. Gravity tiles are few: 1 or 2 in a 13 x 9 arena, and
in the large arenas as many as make, on average, about as many of them reach a given cell
(their reach is up to 18 tiles, so in a 13 x 9 arena nearly every gravity tile reaches every
cell). A seed always gives the same bytes.

A seed is kept only if the ball is still rolling from tile to tile in the second half of a
run of 2001 fast-forward ticks (most random arenas soon hold the ball still in a trough or
let it leave the grid, and such a run measures little), so the list of seeds below is part
of what defines the set; rerun this script only to remake the same files.
"""

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                                'tools', 'arenagen'))
import randomqva as rq  # noqa: E402

import random  # noqa: E402

# (name, width, height, seeds)
SETS = [
    ('random-13x9', 13, 9, [40, 41, 90, 110, 120, 190, 240]),
    ('random-200x200', 200, 200, [7, 8]),
    ('random-512x512', 512, 512, [65]),
]

# The mean area, in cells, within the reach of one gravity tile whose reach is drawn as
# randomqva.py draws it (uniformly up to 18 tiles, mostly).
MEAN_REACH_AREA = math.pi * (18 * 18) / 3


class BenchWriter(rq.Writer):
    def __init__(self, rng, width, height):
        super().__init__(rng)
        self.width, self.height = width, height

    def gravity_count(self):
        if self.width * self.height <= 13 * 9:
            return self.between(1, 2)
        return max(2, round(1.5 * self.width * self.height / MEAN_REACH_AREA))

    def arena(self):
        w, h = self.width, self.height
        others = [k for k in rq.FIELD_KINDS if k != rq.GRAVITY]
        grid = [[rq.BLOCK if x in (0, w - 1) or y in (0, h - 1) else rq.EMPTY
                 for y in range(h)] for x in range(w)]
        inside = [(x, y) for x in range(1, w - 1) for y in range(1, h - 1)]
        self.r.shuffle(inside)
        # Start and finish, every other kind once, the gravity tiles, then the rest drawn.
        special = [rq.START, rq.FINISH] + others + [rq.GRAVITY] * self.gravity_count()
        for kind, (x, y) in zip(special, inside):
            grid[x][y] = kind
        for x, y in inside[len(special):]:
            if self.r.random() >= 0.5:
                grid[x][y] = self.r.choice(others)
        holes = [(x, y) for x in range(w) for y in range(h) if grid[x][y] == rq.WORMHOLE]
        numbers = list(range(1, len(holes) + 1))
        self.r.shuffle(numbers)
        hole_number = dict(zip(holes, numbers))
        lines = ['%d' % rq.STAMP, '%d %d' % (w, h), '']
        for x in range(w):
            for y in range(h):
                kind = grid[x][y]
                rotation = self.between(0, 3) if kind in rq.TROUGHS and self.chance(0.4) else 0
                record = [str(kind), str(self.between(0, 3)), str(rotation)]
                record += self.fields(kind, hole_number.get((x, y), 0))
                lines.append(' ' + ' '.join(record))
        return ('\n'.join(lines) + '\n1').replace('\n', '\r\n').encode('ascii')


def main(argv):
    folder = argv[1] if len(argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, w, h, seeds in SETS:
        for seed in seeds:
            data = BenchWriter(random.Random(seed), w, h).arena()
            with open(os.path.join(folder, '%s-%d.qva' % (name, seed)), 'wb') as f:
                f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
