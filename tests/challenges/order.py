#!/usr/bin/env python3
"""Checks that the shipped challenges grow harder through the set, by the solver's figures.

    order.py QUORVIN_RUN CHALLENGES_DIR

A challenge's difficulty is D = log2(placements / three-star placements) + the fewest pieces
that earn three stars: the bits of search a player needs to find a three-star placement by
trying, plus one for every piece the best needs. The figures are the solver's, read from the
file beside each challenge (NAME.solved: "placements N", "three_stars N",
"fewest_pieces_three_stars N" among its lines); a challenge without that file is solved here
with quorvin-run --solve --json.

The order holds, with the slack stated:
  * chapter by chapter, the median difficulty never falls by more than 0.5;
  * within a chapter, the mean of its second half is at least the mean of its first half
    less 0.5 (a chapter starts easier than it ends; single challenges may dip);
  * the last two chapters are the hard ones: each of their medians is above the median of
    every chapter before them.
It prints every challenge's figures and each chapter's median.
"""
import json
import math
import os
import re
import statistics
import subprocess
import sys

SLACK_MEDIAN = 0.5
SLACK_HALVES = 0.5


def figures(run, qvc):
    solved = qvc[:-4] + '.solved'
    if os.path.exists(solved):
        values = {}
        for line in open(solved, encoding='utf-8'):
            words = line.split()
            if len(words) == 2 and re.match(r'^-?\d+$', words[1]):
                values[words[0]] = int(words[1])
        return values['placements'], values['three_stars'], values['fewest_pieces_three_stars']
    p = subprocess.run([run, '--solve', qvc, '--json', '--threads', '2'], capture_output=True,
                       text=True)
    j = json.loads(p.stdout)
    if j['partial']:
        raise SystemExit('%s: the solve is partial' % qvc)
    return j['placements'], j['three_star_placements'], j['fewest_pieces_three_stars']


def main():
    run, folder = sys.argv[1], sys.argv[2]
    chapters = {}
    problems = []
    for name in sorted(n for n in os.listdir(folder) if n.endswith('.qvc')):
        m = re.match(r'c(\d)-(\d\d)-', name)
        if not m:
            continue
        placements, three, pieces = figures(run, os.path.join(folder, name))
        if not three or pieces is None:
            problems.append('%s: no placement earns three stars' % name)
            continue
        d = math.log2(placements / three) + pieces
        chapters.setdefault(int(m.group(1)), []).append(d)
        print('%-34s %10d placements %8d three-star  %d pieces  D %.1f'
              % (name, placements, three, pieces, d))
    medians = {}
    for c, ds in sorted(chapters.items()):
        medians[c] = statistics.median(ds)
        half = len(ds) // 2
        first, second = sum(ds[:half]) / half, sum(ds[-half:]) / half
        print('chapter %d: median %.1f, first half %.1f, second half %.1f'
              % (c, medians[c], first, second))
        if second < first - SLACK_HALVES:
            problems.append('chapter %d grows easier: its second half %.1f, its first %.1f'
                            % (c, second, first))
    numbers = sorted(medians)
    for a, b in zip(numbers, numbers[1:]):
        if medians[b] < medians[a] - SLACK_MEDIAN:
            problems.append('chapter %d (median %.1f) is easier than chapter %d (%.1f)'
                            % (b, medians[b], a, medians[a]))
    for c in numbers[-2:]:
        for earlier in numbers[:-2]:
            if medians[c] <= medians[earlier]:
                problems.append('chapter %d (median %.1f) is no harder than chapter %d (%.1f)'
                                % (c, medians[c], earlier, medians[earlier]))
    for p in problems:
        print('FAIL:', p)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
