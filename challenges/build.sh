#!/usr/bin/env bash
# Rebuilds the challenge files challenges/NAME.qvc from the sketches challenges/sketches/NAME.txt.
# usage: challenges/build.sh [OUT_DIR [NAME...]]   (default: challenges/ itself, every sketch;
#        with names, only the sketches challenges/sketches/NAME.txt)
#
# A sketch is an arena sketch for tools/arenagen/arenagen.py that draws the solved arena, with
# the challenge's settings in comment lines before its grid:
#
#   ; title   Mind the gap
#   ; chapter 1 First steps            the chapter's number and title
#   ; lesson  What the challenge teaches, shown to the player.
#   ; take    3,4 5,4                  the cells (column,row from 0) whose tiles become pieces
#   ; targets 50 100                   the scores for two and for three stars
#   ; ticks   600                      optional: the finish must come within this many ticks
#   ; locked  2,3                      optional: empty cells where no piece may go; "rest"
#                                      locks every empty cell but the take cells and those
#   ; free    3,5 3,6                  listed here
#   ; lesser  3,4=.  5,4=I0            a placement that must earn one or two stars, as changes
#                                      to the solution (cell=sketch token; repeatable, one
#                                      placement a line); tests/challenges checks each
#
# The output depends only on the sketches, so a rebuild gives the same bytes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/challenges}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$out"

sketches=("$root"/challenges/sketches/*.txt)
if [ $# -gt 1 ]; then
  sketches=()
  for name in "${@:2}"; do sketches+=("$root/challenges/sketches/$name.txt"); done
fi
for sketch in "${sketches[@]}"; do
  name=$(basename "$sketch" .txt)
  # The value of a "; key value" line (the first one; every one for take and locked).
  meta() { sed -n "s/^;[[:space:]]*$1[[:space:]]\{1,\}//p" "$sketch" | sed 's/[[:space:]]*$//'; }
  chapter=$(meta chapter | head -n 1)
  args=(--title "$(meta title | head -n 1)"
        --chapter "${chapter%% *}" --chapter-title "${chapter#* }"
        --lesson "$(meta lesson | head -n 1)")
  read -r -a targets <<<"$(meta targets | head -n 1)"
  args+=(--targets "${targets[@]}")
  ticks=$(meta ticks | head -n 1)
  [ -n "$ticks" ] && args+=(--ticks "$ticks")
  for cell in $(meta take); do args+=(--take "$cell"); done
  python3 "$root/tools/arenagen/arenagen.py" build "$sketch" "$tmp/$name.qva"
  locked=$(meta locked)
  if [ "$locked" = rest ]; then
    # Every empty cell of the solved arena that is neither a take cell nor a free one.
    locked=$(python3 -c '
import sys
sys.path.insert(0, sys.argv[1])
import arenagen
take = set(sys.argv[3].split())
s = arenagen.Sketch(open(sys.argv[2], encoding="utf-8").read())
print(" ".join("%d,%d" % (x, y) for x in range(s.width) for y in range(s.height)
               if s.rows[y][x]["type"] == 2 and "%d,%d" % (x, y) not in take))
' "$root/tools/arenagen" "$sketch" "$(meta take) $(meta free)")
  fi
  for cell in $locked; do args+=(--locked "$cell"); done
  python3 "$root/tools/challenges/qvc.py" make "$tmp/$name.qva" "$out/$name.qvc" "${args[@]}"
done
