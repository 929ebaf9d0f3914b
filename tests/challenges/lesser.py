#!/usr/bin/env python3
"""Rolls lesser placements of a challenge: the stored solution with some pieces left out or
turned another way, as its sketch lists them in "; lesser" lines (challenges/build.sh).

    lesser.py QUORVIN_RUN CHALLENGE.qvc SKETCH.txt            each listed placement must
                                                              finish with one or two stars
    lesser.py QUORVIN_RUN CHALLENGE.qvc SKETCH.txt --explore  the stars of every placement
                                                              with one piece left out or
                                                              turned, and with none placed

The first form is the test that the star targets leave room below three stars: a player who
places the pieces less well still finishes, with fewer stars.
"""
import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..',
                                'tools', 'arenagen'))
import arenagen  # noqa: E402


def read_challenge(path):
    with open(path, 'rb') as f:
        data = f.read()
    parts = {}
    pos = 0
    while pos < len(data):
        end = data.index(b'\n', pos)
        line = data[pos:end].decode('latin-1').rstrip('\r')
        pos = end + 1
        m = re.match(r'(arena|solution) (\d+)$', line)
        if m:
            n = int(m.group(2))
            parts[m.group(1)] = data[pos:pos + n]
            pos += n + 1
    return parts


def cells_of(arena):
    lines = arena.decode('latin-1').split('\r\n')
    w, h = (int(v) for v in lines[1].split())
    return lines, w, h


def edit(arena, changes):
    """The arena with each (x, y, token) cell replaced by the sketch token's tile."""
    lines, w, h = cells_of(arena)
    for x, y, token in changes:
        cell = arenagen.Sketch.cell(token)
        if cell['type'] == 12:
            # A placed wormhole joins the end of the sequence, as the game appends it.
            numbers = [int(r.split()[3]) for r in lines[3:3 + w * h] if r.split()[0] == '12']
            cell.setdefault('n', max(numbers, default=0) + 1)
        lines[3 + x * h + y] = arenagen.Sketch('grid\n.\nend\n').record(cell)
    return '\r\n'.join(lines).encode('latin-1')


def turned(arena, x, y, quarter):
    lines, w, h = cells_of(arena)
    words = lines[3 + x * h + y].split()
    words[1] = str((int(words[1]) + quarter) % 4)
    lines[3 + x * h + y] = ' ' + ' '.join(words)
    return '\r\n'.join(lines).encode('latin-1')


def emptied(arena, x, y):
    lines, w, h = cells_of(arena)
    lines[3 + x * h + y] = ' 2 0 0'
    return '\r\n'.join(lines).encode('latin-1')


def stars(run, qvc, arena):
    with tempfile.NamedTemporaryFile(suffix='.qva') as f:
        f.write(arena)
        f.flush()
        p = subprocess.run([run, '--challenge', qvc, '--solution', f.name],
                           capture_output=True, text=True)
    m = re.search(r'CHALLENGE stars=(\d) score=(\S+) finished=(\d) ticks=(\d+)', p.stdout)
    if not m:
        return None, p.stdout + p.stderr
    return int(m.group(1)), m.group(0)


def meta(sketch, key):
    with open(sketch, encoding='utf-8') as f:
        return [line.split(None, 2)[2].strip() for line in f
                if re.match(r';\s*%s\s' % key, line)]


def main():
    run, qvc, sketch = sys.argv[1:4]
    solution = read_challenge(qvc)['solution']
    if '--explore' in sys.argv[4:]:
        takes = [tuple(int(v) for v in c.split(',')) for line in meta(sketch, 'take')
                 for c in line.split()]
        print('solution:', stars(run, qvc, solution)[1])
        none = solution
        for x, y in takes:
            none = emptied(none, x, y)
        print('no pieces:', stars(run, qvc, none)[1])
        for x, y in takes:
            print('%d,%d left out:' % (x, y), stars(run, qvc, emptied(solution, x, y))[1])
            for q in (1, 2, 3):
                print('%d,%d turned %d:' % (x, y, q), stars(run, qvc, turned(solution, x, y, q))[1])
        return 0
    placements = meta(sketch, 'lesser')
    if not placements:
        print('FAIL: %s lists no lesser placement' % sketch)
        return 1
    failed = 0
    for line in placements:
        changes = []
        for change in line.split():
            cell, token = change.split('=')
            x, y = (int(v) for v in cell.split(','))
            changes.append((x, y, token))
        got, text = stars(run, qvc, edit(solution, changes))
        ok = got in (1, 2)
        failed += not ok
        print('%s: %s -> %s' % ('ok' if ok else 'FAIL', line, text))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
