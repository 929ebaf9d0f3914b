#!/usr/bin/env python3
"""Measures challenge sketches while designing them: builds each sketch's challenge, proves
its stored solution, solves it exactly and prints what the player faces.

    challenges/design.py [--run QUORVIN_RUN] [--threads N] NAME...

For each challenges/sketches/NAME.txt it prints one line: the solution's stars and score, the
placements, the share of them earning three stars, the fewest pieces that earn three stars
against the pieces the solution uses, the best score, the seconds the solve took, and
"SHORTCUT" when fewer pieces than the solution's earn three stars or "LOW" when the best
score is below the three-star target. With --best DIR the solver's best arena of each is
written to DIR/NAME.qva, to carry into the sketch.
"""
import argparse
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def solution_pieces(qvc):
    """Pieces standing in the stored solution's cells that are empty in the arena."""
    data = open(qvc, 'rb').read()

    def section(name):
        m = re.search(rb'\n' + name + rb' (\d+)\r?\n', data)
        start = m.end()
        return data[start:start + int(m.group(1))].decode('latin-1').replace('\r\n', '\n')

    arena = section(b'arena').split('\n')
    solution = section(b'solution').split('\n')
    w, h = (int(v) for v in arena[1].split())
    return sum(1 for i in range(w * h)
               if arena[3 + i].split()[0] == '2' and solution[3 + i].split()[0] != '2')


def placed(qvc, best_qva):
    """The cells the best arena fills, as cell=record."""
    data = open(qvc, 'rb').read()
    m = re.search(rb'\narena (\d+)\r?\n', data)
    arena = data[m.end():m.end() + int(m.group(1))].decode('latin-1').replace('\r\n', '\n')
    arena = arena.split('\n')
    best = open(best_qva, 'rb').read().decode('latin-1').replace('\r\n', '\n').split('\n')
    w, h = (int(v) for v in arena[1].split())
    out = []
    for i in range(w * h):
        if arena[3 + i].strip() != best[3 + i].strip():
            out.append('%d,%d=%s' % (i // h, i % h, best[3 + i].strip()))
    return ' '.join(out)


def targets(qvc):
    for line in open(qvc, 'rb').read().decode('latin-1').split('\n'):
        if line.startswith('targets '):
            return [int(v) for v in line.split()[1:3]]
        if line.startswith('arena '):
            break
    return [0, 0]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('names', nargs='+')
    ap.add_argument('--run', default=os.path.join(HERE, '..', 'build', 'quorvin-run'))
    ap.add_argument('--threads', default='4')
    ap.add_argument('--best')
    a = ap.parse_args()
    status = 0
    with tempfile.TemporaryDirectory() as tmp:
        names = [os.path.basename(n)[:-4] if n.endswith('.txt') else n for n in a.names]
        subprocess.run(['bash', os.path.join(HERE, 'build.sh'), tmp] + names, check=True)
        for name in names:
            qvc = os.path.join(tmp, name + '.qvc')
            proof = subprocess.run([a.run, '--challenge', qvc], capture_output=True, text=True)
            m = re.search(r'stars=(\d) score=(-?\d+)', proof.stdout + proof.stderr)
            proved = '%s*%s' % (m.group(1), m.group(2)) if m else 'proof?' + proof.stdout.strip()
            cmd = [a.run, '--solve', qvc, '--json', '--threads', a.threads]
            if a.best:
                cmd += ['--best', os.path.join(a.best, name + '.qva')]
            p = subprocess.run(cmd, capture_output=True, text=True)
            try:
                j = json.loads(p.stdout)
            except ValueError:
                print('%-34s solve failed: %s' % (name, p.stderr.strip()))
                status = 1
                continue
            used = solution_pieces(qvc)
            two, three = targets(qvc)
            share = j['stars'][3] / j['placements'] if j['placements'] else 0
            flags = []
            fewest = j['fewest_pieces_three_stars']
            if fewest is not None and fewest < used:
                flags.append('SHORTCUT')
            if j['best']['score'] < three:
                flags.append('LOW')
            if j['partial']:
                flags.append('PARTIAL')
            print('%-34s %-10s %9d pl  3*: %6d = 1/%-8.0f fewest %s/%d  best %d (%d pc)  %.1fs %s'
                  % (name, proved, j['placements'], j['stars'][3],
                     1 / share if share else 0, fewest, used, j['best']['score'],
                     j['best']['pieces'], j['seconds'], ' '.join(flags)), flush=True)
            if a.best:
                print('    best places:', placed(qvc, os.path.join(a.best, name + '.qva')))
            if flags:
                status = 1
    return status


if __name__ == '__main__':
    sys.exit(main())
