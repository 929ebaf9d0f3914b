#!/usr/bin/env python3
"""Makes Quorvin challenge files (.qvc) from a solved arena, for designing the level set.
A development helper: the game's own Arena -> Make Challenge does the same for players.

    qvc.py make SOLUTION.qva OUT.qvc --title T --chapter N [--chapter-title T] [--lesson T]
           --take X,Y [--take X,Y ...] --targets A B [--ticks N] [--locked X,Y ...]

Each --take cell (column, row from 0) is taken out of the solution: the cell becomes empty
in the challenge's arena, and its tile becomes one of the player's pieces (pieces that are
the same apart from their orientation are counted together). The solution is stored in the
challenge so that quorvin-run --challenge can prove it.
"""
import argparse
import sys


def read_arena(data):
    text = data.decode('latin-1').replace('\r\n', '\n')
    lines = text.split('\n')
    w, h = (int(v) for v in lines[1].split())
    cells = [lines[3 + i].strip() for i in range(w * h)]
    return lines, w, h, cells


def write_arena(lines, w, h, cells):
    out = list(lines)
    for i in range(w * h):
        out[3 + i] = ' ' + cells[i]
    return '\r\n'.join(out).encode('latin-1')


def piece_key(record):
    words = record.split()
    words[1] = '0'
    if words[0] == '12' and len(words) >= 4:
        words[3] = '0'
    return ' '.join(words)


def main():
    ap = argparse.ArgumentParser()
    sub = ap.add_subparsers(dest='cmd', required=True)
    m = sub.add_parser('make')
    m.add_argument('solution')
    m.add_argument('out')
    m.add_argument('--title', required=True)
    m.add_argument('--chapter', type=int, required=True)
    m.add_argument('--chapter-title', default='')
    m.add_argument('--lesson', default='')
    m.add_argument('--take', action='append', default=[])
    m.add_argument('--locked', action='append', default=[])
    m.add_argument('--targets', nargs=2, type=int, required=True)
    m.add_argument('--ticks', type=int, default=0)
    a = ap.parse_args()

    with open(a.solution, 'rb') as f:
        solution = f.read()
    lines, w, h, cells = read_arena(solution)
    pieces = {}
    order = []
    for t in a.take:
        x, y = (int(v) for v in t.split(','))
        i = x * h + y
        record = cells[i]
        if record.split()[0] in ('2', '6', '7'):
            sys.exit('cell %d,%d holds no piece (%s)' % (x, y, record))
        key = piece_key(record)
        if key not in pieces:
            order.append(key)
            pieces[key] = 0
        pieces[key] += 1
        cells[i] = '2 0 0'
    arena = write_arena(lines, w, h, cells)
    out = ['Quorvin challenge 1', 'title ' + a.title,
           ('chapter %d %s' % (a.chapter, a.chapter_title)).rstrip()]
    if a.lesson:
        out.append('lesson ' + a.lesson)
    out.append('targets %d %d' % tuple(a.targets))
    if a.ticks:
        out.append('ticks %d' % a.ticks)
    for key in order:
        out.append('piece %d %s' % (pieces[key], key))
    for t in a.locked:
        x, y = t.split(',')
        out.append('locked %s %s' % (x, y))
    data = ('\n'.join(out) + '\narena %d\n' % len(arena)).encode('latin-1') + arena
    data += ('\nsolution %d\n' % len(solution)).encode('latin-1') + solution + b'\n'
    with open(a.out, 'wb') as f:
        f.write(data)
    return 0


if __name__ == '__main__':
    sys.exit(main())
