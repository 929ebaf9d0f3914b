#!/usr/bin/env python3
"""Makes the solver's benchmark challenge: a shipped 13 x 9 challenge's arena with five pieces
of three kinds and only 20 free cells (those nearest the cells its solution fills, the
others locked).  usage: make-five-pieces.py BASE.qvc OUT.qvc"""
import sys

base, out = sys.argv[1], sys.argv[2]
text = open(base, 'rb').read().decode('latin1')
head, rest = text.split('\narena ', 1)
size, rest = rest.split('\n', 1)
arena = rest[:int(size)]
tail = rest[int(size):]
solution = tail.split('\nsolution ', 1)[1].split('\n', 1)[1] if '\nsolution ' in tail else ''
lines = arena.split('\r\n')
width, height = map(int, lines[1].split())
cells = lines[3:3 + width * height]
solved = solution.split('\r\n')[3:3 + width * height]
locked = {tuple(map(int, l.split()[1:3])) for l in head.split('\n') if l.startswith('locked ')}
free = [(i // height, i % height) for i, c in enumerate(cells)
        if c.strip() == '2 0 0' and (i // height, i % height) not in locked]
targets = [(i // height, i % height) for i, (a, b) in enumerate(zip(cells, solved)) if a != b]
def distance(c):
    return min(max(abs(c[0] - t[0]), abs(c[1] - t[1])) for t in targets)
keep = sorted(free, key=distance)[:20]
kept_head = [l for l in head.split('\n') if not l.startswith('piece ') and not l.startswith('locked ')]
kept_head = [l.replace('title ', 'title Five pieces: ', 1) if l.startswith('title ') else l
             for l in kept_head]
pieces = ['piece 2 11 0 0 200', 'piece 2 5 0 0 0', 'piece 1 4 0 0']
lockeds = ['locked %d %d' % c for c in sorted(locked | (set(free) - set(keep)))]
body = '\n'.join(kept_head[:-0 or None] + pieces + lockeds)
open(out, 'wb').write((body + '\narena ' + size + '\n' + arena + tail).encode('latin1'))
