#!/usr/bin/env python3
"""Writes random Quorvin arena files (.qva) for checking that a change to the simulation or
to the file reader and writer leaves every run and every saved file as it was.

The files are in the text format the game writes: CR LF line ends, the stamp 19970705, the
width and height, one record per cell column by column, the gravity switch, then the notes.
What goes into them is drawn from a seed with Python's own random.Random, so a seed always
gives the same bytes, on any machine and Python 3 version (only random(), randrange(),
choice(), sample() and shuffle() are used, whose results are fixed for a given seed).

    randomqva.py one SEED OUT.qva                 one arena from SEED
    randomqva.py many SEED COUNT DIR              DIR/r0000.qva ... from SEED, one per index

Arena number i of `many` is the arena `one` writes for the seed SEED * 1000003 + i, so the
first N arenas of a larger set are the same as a set of N.

Bump VERSION whenever a change alters the bytes written for any seed: recorded hashes of
runs are only comparable with arenas of the same version.
"""

import math
import os
import random
import sys

VERSION = 2
STAMP = 19970705
SEED_STRIDE = 1000003

EMPTY, BLOCK, ELBOW, STRAIGHT, START, FINISH, GRAVITY, TEE, CROSS, BUMPER, WORMHOLE, \
    DOUBLE_ELBOW, RAMP_UP, RAMP_DOWN = range(2, 16)

# The kinds a cell is drawn from; the start and finish tiles are placed on their own.
FIELD_KINDS = [BLOCK, ELBOW, STRAIGHT, GRAVITY, TEE, CROSS, BUMPER, WORMHOLE, DOUBLE_ELBOW,
               RAMP_UP, RAMP_DOWN]
TROUGHS = {ELBOW, STRAIGHT, TEE, CROSS, DOUBLE_ELBOW, RAMP_UP, RAMP_DOWN}

# What the property dialogs accept, in the units the file holds.
FULL_POWER = 925.0            # booster and bumper: 0-100 % of this
FULL_STRENGTH = 50.0          # gravity: -100-100 % of this
MAX_RANGE_TILES = 18          # gravity range: 0-18 tiles of 10000 offset units
MAX_START_SPEED = 1144.33     # start tile: 0 to this many offset units per update
DEFAULT_POWER = {STRAIGHT: 0.0, START: 370.0, BUMPER: 200.0}
DEFAULT_GRAVITY = (8.0, 180000.0)

WORDS = ('ball trough elbow tee cross ramp bumper gravity wormhole finish start block '
         'drop roll bounce catch booster turn fast slow left right up down over under the a '
         'of to and try this arena long way round twice').split()


def tiles_per_second_to_offsets(v):
    return v * 10000 / 54


class Writer:
    """Draws one arena from `rng` and returns the file's bytes."""

    def __init__(self, rng):
        self.r = rng

    def chance(self, p):
        return self.r.random() < p

    def between(self, low, high):
        return self.r.randrange(low, high + 1)

    # Sizes: mostly small and medium, some large, a few strips.
    def size(self):
        u = self.r.random()
        if u < 0.06:
            return self.between(1, 3), self.between(1, 3)
        if u < 0.14:
            return 13, 9
        if u < 0.62:
            return self.between(3, 40), self.between(3, 30)
        if u < 0.78:
            return self.between(20, 100), self.between(20, 100)
        if u < 0.86:
            if self.chance(0.3):
                return 200, 200
            return self.between(100, 200), self.between(100, 200)
        thin, tall = self.between(1, 3), self.between(10, 200)
        return (thin, tall) if self.chance(0.5) else (tall, thin)

    # Reals: the values the dialogs make from typed numbers, written with varied precision
    # so that both the reader's parsing and the writer's rounding are exercised.
    def percent(self, low, high):
        u = self.r.random()
        if u < 0.1:
            return float(self.r.choice((low, high, 0.0)))
        if u < 0.45:
            return float(self.between(int(low), int(high)))
        if u < 0.75:
            return round(low + (high - low) * self.r.random(), self.between(1, 3))
        return low + (high - low) * self.r.random()

    def real_text(self, v, highest=None):
        """`v` written in one of the forms; one that rounds past `highest` (the largest value
        the property's dialog allows) is written whole instead, so the arena stays one the
        game reads."""
        text = self.any_real_text(v)
        if highest is not None and float(text) > highest:
            text = repr(v)
        return text

    def any_real_text(self, v):
        u = self.r.random()
        if u < 0.3:
            text = '%g' % v
        elif u < 0.5:
            text = '%.15g' % v
        elif u < 0.6:
            text = '%.17g' % v
        elif u < 0.72:
            text = repr(v)
        elif u < 0.85:
            text = '%.*g' % (self.between(1, 5), v)
        elif u < 0.93:
            text = '%.*g' % (self.between(7, 14), v)
        elif u < 0.96 and v == int(v) and abs(v) < 1e9:
            text = '%d' % v
        else:
            text = self.odd_real_text(v)
        return text

    def odd_real_text(self, v):
        """Forms the game never writes but reads: an exponent, trailing zeros, a bare point,
        a plus sign."""
        k = self.between(0, 4)
        if k == 0:
            return '%.*e' % (self.between(0, 8), v)
        if k == 1:
            return '%.8f' % v
        if k == 2 and 0 < abs(v) < 1:
            return ('%.6g' % v).replace('0.', '.', 1)
        if k == 3 and v == int(v):
            return '%d.' % v
        if math.copysign(1.0, v) > 0:
            return '+%g' % v
        return '%g' % v

    def fields(self, kind, wormhole_number):
        out = []
        if kind == STRAIGHT:
            if self.chance(0.45):
                v = 0.0
            else:
                v = self.percent(0, 100) * FULL_POWER / 100.0
            out.append(self.real_text(v))
        elif kind == BUMPER:
            if self.chance(0.15):
                v = DEFAULT_POWER[BUMPER]
            else:
                v = self.percent(0, 100) * FULL_POWER / 100.0
            out.append(self.real_text(v))
        elif kind == START:
            u = self.r.random()
            if u < 0.25:
                v = DEFAULT_POWER[START]
            elif u < 0.6:
                # Tiles per second as typed, e.g. 2.5 gives 462.962962962963.
                v = tiles_per_second_to_offsets(self.percent(0, 6))
            else:
                v = self.percent(0, MAX_START_SPEED)
            out.append(self.real_text(min(v, MAX_START_SPEED)))
        elif kind == GRAVITY:
            if self.chance(0.15):
                strength, reach = DEFAULT_GRAVITY
            else:
                strength = self.percent(-100, 100) * FULL_STRENGTH / 100.0
                if self.chance(0.05):
                    strength = -0.0
                reach = self.percent(0, MAX_RANGE_TILES) * 10000
                if self.chance(0.05):
                    reach = self.r.random() * 3
            out += [self.real_text(strength), self.real_text(reach, MAX_RANGE_TILES * 10000)]
        elif kind == WORMHOLE:
            out.append(str(wormhole_number))
        return out

    def notes(self):
        u = self.r.random()
        if u < 0.55:
            return ''
        n = self.between(1, 40)
        words = [self.r.choice(WORDS) for _ in range(n)]
        text = ''
        for i, w in enumerate(words):
            text += w
            if i + 1 < n:
                text += self.r.choice((' ', ' ', ' ', ' ', ', ', '. ', '\n', '\t', '  '))
        k = self.r.random()
        if k < 0.3:
            # Notes that begin with digits, the case a reader of old files got wrong.
            text = self.r.choice(('%d' % self.between(0, 99999), '1997', '0', '2 ', '3.5 ',
                                  '-4 ', '12\n')) + text
        elif k < 0.4:
            text = self.r.choice(('\n', '\n\n', ' ', '\t')) + text
        elif k < 0.48:
            text += self.r.choice(('\n', '\n\n', ' '))
        elif k < 0.55:
            text = 'Gr\u00f6\u00dfe \u2192 ' + text
        elif k < 0.58:
            # Longer than the notes the reader keeps.
            text = (text + ' ') * (2100 // (len(text) + 1) + 1)
        elif k < 0.6:
            text = text[: len(text) // 2] + '\0' + text[len(text) // 2:]
        return text

    def arena(self):
        width, height = self.size()
        empty_share = self.r.random() * 0.75 + 0.15
        # A few kinds dominate each arena, so that arenas differ in character.
        favourites = self.r.sample(FIELD_KINDS, self.between(1, 4))
        walled = self.chance(0.8) and width >= 3 and height >= 3
        grid = [[EMPTY] * height for _ in range(width)]
        for x in range(width):
            for y in range(height):
                edge = x in (0, width - 1) or y in (0, height - 1)
                if walled and edge:
                    grid[x][y] = BLOCK if self.chance(0.97) else self.r.choice(FIELD_KINDS)
                elif self.r.random() < empty_share:
                    grid[x][y] = EMPTY
                elif self.chance(0.6):
                    grid[x][y] = self.r.choice(favourites)
                else:
                    grid[x][y] = self.r.choice(FIELD_KINDS)

        inside = [(x, y) for x in range(width) for y in range(height)
                  if not walled or (0 < x < width - 1 and 0 < y < height - 1)]
        u = self.r.random()
        starts = 0 if u < 0.06 else 2 if u < 0.12 else 1
        finishes = 0 if self.chance(0.1) else 1
        placed = []
        turned = {}
        for kind, count in ((START, starts), (FINISH, finishes)):
            for _ in range(count):
                x, y = self.r.choice(inside)
                grid[x][y] = kind
                placed.append((kind, x, y))
        # Random fields seldom lead the ball home; in some arenas the finish lies below the
        # start, mostly with a clear drop between, so that runs to the finish are common too.
        if placed and placed[0][0] == START and finishes and self.chance(0.35):
            _, x, y = placed[0]
            bottom = height - 2 if walled else height - 1
            if y < bottom:
                for kind, fx, fy in placed:
                    if kind == FINISH:
                        grid[fx][fy] = EMPTY
                finish_y = self.between(y + 1, bottom)
                clear = self.chance(0.7)
                for between_y in range(y + 1, finish_y):
                    if clear and grid[x][between_y] != START:
                        grid[x][between_y] = EMPTY
                grid[x][finish_y] = FINISH
                if self.chance(0.8):
                    # Launched downwards into a finish open at its top.
                    turned[(x, y)] = 2
                    turned[(x, finish_y)] = 0

        # Wormhole numbers: mostly the order they were placed in, sometimes shuffled,
        # with gaps or repeats, now and then beyond what any arena needs.
        holes = [(x, y) for x in range(width) for y in range(height) if grid[x][y] == WORMHOLE]
        numbers = list(range(1, len(holes) + 1))
        u = self.r.random()
        if u < 0.3:
            self.r.shuffle(numbers)
        elif u < 0.4:
            numbers = [self.between(0, len(holes) + 3) for _ in holes]
        elif u < 0.45:
            numbers = [self.between(-40000, 40000) for _ in holes]
        hole_number = dict(zip(holes, numbers))

        lines = ['%d' % STAMP, '%d %d' % (width, height), '']
        for x in range(width):
            for y in range(height):
                kind = grid[x][y]
                orientation = self.between(0, 3)
                orientation = turned.get((x, y), orientation)
                if kind in TROUGHS:
                    rotation = self.between(0, 3) if self.chance(0.4) else 0
                else:
                    rotation = self.between(1, 3) if self.chance(0.03) else 0
                record = [str(kind), str(orientation), str(rotation)]
                record += self.fields(kind, hole_number.get((x, y), 0))
                lines.append(' ' + ' '.join(record))
        gravity = '1' if self.chance(0.85) else '0'
        notes = self.notes()
        text = '\n'.join(lines) + '\n' + gravity
        if notes:
            # Now and then the older layout: notes right after the switch, with no line end.
            text += notes if self.chance(0.1) else '\n' + notes
        return text.replace('\n', '\r\n').encode('utf-8')


def arena_bytes(seed):
    return Writer(random.Random(seed)).arena()


def main(argv):
    if len(argv) == 4 and argv[1] == 'one':
        with open(argv[3], 'wb') as f:
            f.write(arena_bytes(int(argv[2])))
        return 0
    if len(argv) == 5 and argv[1] == 'many':
        seed, count, folder = int(argv[2]), int(argv[3]), argv[4]
        os.makedirs(folder, exist_ok=True)
        for i in range(count):
            with open(os.path.join(folder, 'r%04d.qva' % i), 'wb') as f:
                f.write(arena_bytes(seed * SEED_STRIDE + i))
        return 0
    if len(argv) == 2 and argv[1] == 'version':
        print(VERSION)
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == '__main__':
    sys.exit(main(sys.argv))
