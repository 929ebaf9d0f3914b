#!/usr/bin/env bash
# Makes bench/challenges/five-pieces.qvc from its sketch: the four cells of the lift's two
# boosters and its top and bottom elbows become pieces, a bumper is added, and every empty
# cell but the 20 nearest those four (by rows and columns, then column by column) is locked.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
python3 "$root/tools/arenagen/arenagen.py" build "$here/five-pieces.txt" "$tmp/solved.qva"
take="3,4 3,5 3,1 7,6"
locked=$(python3 - "$root/tools/arenagen" "$here/five-pieces.txt" "$take" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
import arenagen
s = arenagen.Sketch(open(sys.argv[2], encoding="utf-8").read())
take = [tuple(map(int, c.split(","))) for c in sys.argv[3].split()]
empty = [(x, y) for x in range(s.width) for y in range(s.height) if s.rows[y][x]["type"] == 2]
near = lambda c: min(max(abs(c[0] - t[0]), abs(c[1] - t[1])) for t in take)
free = sorted(empty, key=near)[:20 - len(take)]
print(" ".join("%d,%d" % c for c in empty if c not in free))
PY
)
args=()
for c in $take; do args+=(--take "$c"); done
for c in $locked; do args+=(--locked "$c"); done
python3 "$root/tools/challenges/qvc.py" make "$tmp/solved.qva" "$tmp/five.qvc" --title "Five pieces" \
  --chapter 9 --chapter-title "Benchmarks" --targets 100 150 "${args[@]}"
# The bumper: a fifth piece of a third kind, after the pieces the take cells gave.
awk '/^piece /{last=NR} {line[NR]=$0} END{for(i=1;i<=NR;i++){print line[i]; if(i==last) print "piece 1 11 0 0 200"}}' \
  "$tmp/five.qvc" >"$here/five-pieces.qvc"
