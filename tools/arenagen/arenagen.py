#!/usr/bin/env python3
"""Builds Quorvin arena files from short text sketches, and rolls them to see where the
ball goes. A development helper for designing the example arenas; the game never runs it.

A sketch is a text file in three sections:

    gravity 1            (optional, 1 on or 0 off; on when left out)
    grid
    #  #  #  #  #
    #  S1 .  F0 #
    #  #  #  #  #
    end
    notes
    Everything after this line, to the end of the file, is the arena's notes.

Lines starting with ';' outside the notes are comments. Each cell of the grid is a letter
for its kind, an optional digit 0-3 for its orientation (clockwise quarter turns), then
optional settings, each a letter and a number:

    .  empty      #  block      S  start      F  finish     I  straight   L  elbow
    D  double elbow             T  tee        X  cross      U  ramp up    R  ramp down
    G  gravity    B  bumper     W  wormhole

    r<0-3>   rotate after pass: 1 half turn, 2 quarter clockwise, 3 quarter anticlockwise
    p<real>  power: a straight trough's booster, a bumper's kick, a start tile's launch
             speed, a gravity tile's strength (negative pushes)
    g<real>  a gravity tile's range in offset units
    n<int>   a wormhole's place in the sequence (otherwise row by row, left to right)

Commands:
    arenagen.py build SKETCH OUT.qva
    arenagen.py roll SKETCH [--run QUORVIN_RUN] [--ticks N]   the tiles the ball visits
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

TYPES = {'.': 2, '#': 3, 'L': 4, 'I': 5, 'S': 6, 'F': 7, 'G': 8, 'T': 9, 'X': 10, 'B': 11,
         'W': 12, 'D': 13, 'U': 14, 'R': 15}
DEFAULT_POWER = {5: 0.0, 6: 370.0, 8: 8.0, 11: 200.0}
CELL = re.compile(r'^([.#SFILDTXURGBW])([0-3])?((?:[rpgn]-?[0-9.]+(?:e[+-]?[0-9]+)?)*)$')
SETTING = re.compile(r'([rpgn])(-?[0-9.]+(?:e[+-]?[0-9]+)?)')


def real(v):
    """A real as the game writes it: %g with six significant digits."""
    return '%g' % v


class Sketch:
    def __init__(self, text):
        self.gravity = 1
        self.rows = []
        self.notes = ''
        lines = text.split('\n')
        i = 0
        section = None
        while i < len(lines):
            line = lines[i]
            i += 1
            if section == 'grid':
                if line.strip() == 'end':
                    section = None
                elif line.strip() and not line.startswith(';'):
                    self.rows.append([self.cell(c) for c in line.split()])
                continue
            s = line.strip()
            if not s or s.startswith(';'):
                continue
            if s == 'grid':
                section = 'grid'
            elif s == 'notes':
                self.notes = '\n'.join(lines[i:]).strip('\n')
                break
            elif s.startswith('gravity'):
                self.gravity = int(s.split()[1])
            else:
                raise ValueError('unknown line: ' + s)
        if not self.rows or any(len(r) != len(self.rows[0]) for r in self.rows):
            raise ValueError('the grid needs rows of one width')
        self.width = len(self.rows[0])
        self.height = len(self.rows)
        holes = [c for r in self.rows for c in r if c['type'] == 12]
        for k, c in enumerate(holes, 1):
            c.setdefault('n', k)

    @staticmethod
    def cell(token):
        m = CELL.match(token)
        if not m:
            raise ValueError('bad cell ' + token)
        c = {'type': TYPES[m.group(1)], 'o': int(m.group(2) or 0), 'r': 0}
        for key, value in SETTING.findall(m.group(3)):
            c[key] = int(value) if key in 'rn' else float(value)
        return c

    def record(self, c):
        t = c['type']
        fields = [t, c['o'], c['r']]
        if t in (5, 6, 11):
            fields.append(real(c.get('p', DEFAULT_POWER[t])))
        elif t == 8:
            fields += [real(c.get('p', 8.0)), real(c.get('g', 180000.0))]
        elif t == 12:
            fields.append(c['n'])
        return ' ' + ' '.join(str(f) for f in fields)

    def qva(self):
        out = ['19970705\n%d %d\n' % (self.width, self.height)]
        for x in range(self.width):
            for y in range(self.height):
                out.append('\n' + self.record(self.rows[y][x]))
        out.append('\n%d' % self.gravity)
        if self.notes:
            out.append('\n' + self.notes)
        return ''.join(out).replace('\n', '\r\n').encode('latin-1')


def default_runner():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(here, '..', '..', 'build', 'quorvin-run')


def main():
    ap = argparse.ArgumentParser(description='Quorvin arena sketches')
    sub = ap.add_subparsers(dest='cmd', required=True)
    b = sub.add_parser('build')
    b.add_argument('sketch')
    b.add_argument('out')
    r = sub.add_parser('roll')
    r.add_argument('sketch')
    r.add_argument('--run', default=default_runner())
    r.add_argument('--ticks', default='20000')
    a = ap.parse_args()

    with open(a.sketch, encoding='utf-8') as f:
        sketch = Sketch(f.read())
    if a.cmd == 'build':
        with open(a.out, 'wb') as f:
            f.write(sketch.qva())
        return 0

    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, 'a.qva')
        with open(path, 'wb') as f:
            f.write(sketch.qva())
        p = subprocess.run([a.run, '--fast', '--trace', '--ticks', a.ticks, path],
                           capture_output=True, text=True)
    visits = []
    sounds = {}
    for line in p.stdout.splitlines():
        f = line.split()
        if f[0] == 'U':
            cell = (int(f[2]), int(f[3]))
            if not visits or visits[-1][0] != cell:
                visits.append([cell, int(f[1])])
        elif f[0] == 'S':
            sounds[f[1]] = sounds.get(f[1], 0) + 1
        elif f[0] in ('END', 'STATS'):
            print(line)
    print('path:', ' '.join('%d,%d@%d' % (c[0], c[1], u) for c, u in visits[:400]))
    if len(visits) > 400:
        print('... %d cells in all' % len(visits))
    print('sounds:', ' '.join('%s=%d' % kv for kv in sorted(sounds.items())))
    print('exit', p.returncode, p.stderr.strip())
    return p.returncode


if __name__ == '__main__':
    sys.exit(main())
