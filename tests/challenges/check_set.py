#!/usr/bin/env python3
"""Checks the level set that ships with the game: at least 80 challenges in eight chapters,
named c<chapter>-<order>-<name>.qvc so that the names sort by chapter and then by order, each
with a lesson of its own (no two alike, nor alike but for a leading "Hard:"), a stored solution
and one to eight pieces to place, and one chapter title for all the challenges of a chapter; from chapter 4 on every challenge gives three to eight pieces
of two kinds or more, and at least 40 of the set give three pieces or more.

    check_set.py CHALLENGES_DIR
"""
import os
import re
import sys

MIN_CHALLENGES = 80
CHAPTERS = 8
MIN_THREE_PIECES = 40
# From this chapter on a challenge is a puzzle of several pieces of several kinds.
MANY_PIECES_FROM = 4


def header(path):
    """The challenge's lines before its arena, as key -> list of values."""
    fields = {}
    with open(path, 'rb') as f:
        for raw in f:
            line = raw.decode('latin-1').rstrip('\r\n')
            key, _, value = line.partition(' ')
            if key == 'arena':
                break
            fields.setdefault(key, []).append(value)
    with open(path, 'rb') as f:
        fields['has_solution'] = re.search(rb'\nsolution \d+\r?\n', f.read()) is not None
    return fields


def main():
    folder = sys.argv[1]
    names = sorted(n for n in os.listdir(folder) if n.endswith('.qvc'))
    problems = []
    titles = {}
    order = []
    three_or_more = 0
    lessons = {}
    for name in names:
        m = re.match(r'c(\d)-(\d\d)-[a-z0-9-]+\.qvc$', name)
        if not m:
            problems.append('%s: not named c<chapter>-<order>-<name>.qvc' % name)
            continue
        f = header(os.path.join(folder, name))
        chapter_line = f.get('chapter', [''])[0]
        number, _, title = chapter_line.partition(' ')
        if number != m.group(1):
            problems.append('%s: its chapter line says "%s"' % (name, chapter_line))
        if not title:
            problems.append('%s: the chapter has no title' % name)
        titles.setdefault(number, set()).add(title)
        order.append((int(number or 0), int(m.group(2)), name))
        lesson = f.get('lesson', [''])[0].strip()
        if not lesson:
            problems.append('%s: no lesson' % name)
        else:
            # A lesson teaches what its own challenge is about; a copy of another's does not.
            same = re.sub(r'^hard:\s*', '', lesson.lower())
            if same in lessons:
                problems.append('%s: the same lesson as %s' % (name, lessons[same]))
            lessons.setdefault(same, name)
        if not f.get('title', [''])[0].strip():
            problems.append('%s: no title' % name)
        pieces = sum(int(p.split()[0]) for p in f.get('piece', []))
        kinds = len(set(p.split()[1] for p in f.get('piece', [])))
        if not 1 <= pieces <= 8:
            problems.append('%s: %d pieces to place' % (name, pieces))
        if int(m.group(1)) >= MANY_PIECES_FROM and (not 3 <= pieces <= 8 or kinds < 2):
            problems.append('%s: %d pieces of %d kinds, not 3 to 8 of two kinds or more'
                            % (name, pieces, kinds))
        three_or_more += pieces >= 3
        if not f['has_solution']:
            problems.append('%s: no stored solution' % name)
    if three_or_more < MIN_THREE_PIECES:
        problems.append('%d challenges give three pieces or more, fewer than %d'
                        % (three_or_more, MIN_THREE_PIECES))
    if len(names) < MIN_CHALLENGES:
        problems.append('%d challenges, fewer than %d' % (len(names), MIN_CHALLENGES))
    if sorted(titles) != [str(c) for c in range(1, CHAPTERS + 1)]:
        problems.append('chapters %s, not 1 to %d' % (sorted(titles), CHAPTERS))
    for number, found in sorted(titles.items()):
        if len(found) != 1:
            problems.append('chapter %s has more than one title: %s' % (number, sorted(found)))
    if [o[2] for o in sorted(order)] != [o[2] for o in order]:
        problems.append('the names do not sort by chapter and order')
    if len(set(o[:2] for o in order)) != len(order):
        problems.append('two challenges share a chapter and order')
    for p in problems:
        print('FAIL:', p)
    if not problems:
        for number, found in sorted(titles.items()):
            count = sum(1 for o in order if str(o[0]) == number)
            print('chapter %s, %s: %d challenges' % (number, next(iter(found)), count))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
