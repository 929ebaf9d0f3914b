#!/usr/bin/env bash
# quorvin-run --check-pack: the shipped set as a .qvp and as a folder proves every challenge
# with three stars, the same lines on one thread as on many; a pack with a solution that
# earns fewer stars exits 1 naming it; a damaged pack exits 2 naming the file and line.
# usage: check_pack_test.sh QUORVIN_RUN CHALLENGES_DIR MAKE_PACK
set -u
run=$1; challenges=$2; make_pack=$3
. "$(dirname "$0")/../runner/checks.sh"

count=$(ls "$challenges"/*.qvc | wc -l)
check "make the pack"          bash "$make_pack" "$challenges" "$tmp/shipped.qvp" "Shipped" "Quorvin"
check "pack passes"            test "$(status_of "$run" --check-pack "$tmp/shipped.qvp")" = 0
cp "$tmp/out" "$tmp/many"
check "a line each"            test "$(grep -c '^PACK .* stars=3 ' "$tmp/out")" = "$count"
check "summary"                grep -qx "PACKED Shipped: $count of $count challenges proved with three stars" "$tmp/out"
# The line of each challenge is --challenge's, under the challenge's name.
for qvc in "$challenges"/*.qvc; do
  name=$(basename "$qvc")
  want="PACK $name$("$run" --challenge "$qvc" | sed 's/^CHALLENGE//')"
  check "$name: as --challenge" grep -qxF "$want" "$tmp/out"
done
check "one job"                test "$(status_of "$run" --check-pack "$tmp/shipped.qvp" --jobs 1)" = 0
check "same lines"             cmp -s "$tmp/out" "$tmp/many"

# The folder form: pack.txt and the challenge files.
mkdir "$tmp/folder"
cp "$challenges"/*.qvc "$tmp/folder/"
{ echo "Quorvin pack 1"; echo "title Shipped"; echo "author Quorvin"
  for q in "$challenges"/*.qvc; do echo "order $(basename "$q")"; done; } >"$tmp/folder/pack.txt"
check "folder passes"          test "$(status_of "$run" --check-pack "$tmp/folder" --jobs 3)" = 0
check "folder same lines"      cmp -s "$tmp/out" "$tmp/many"

# A solution that earns fewer stars: the first challenge's arena stored as its own solution.
python3 - "$challenges/c1-01-mind-the-gap.qvc" "$tmp/weak/c1-01-mind-the-gap.qvc" <<'PY'
import os, re, sys
b = open(sys.argv[1], 'rb').read()
m = re.search(rb'\narena (\d+)\n', b)
arena = b[m.end():m.end() + int(m.group(1))]
head = b[:m.end() + int(m.group(1))]
os.makedirs(os.path.dirname(sys.argv[2]), exist_ok=True)
open(sys.argv[2], 'wb').write(head + b'\nsolution %d\n' % len(arena) + arena + b'\n')
PY
cp "$challenges/c1-02-round-the-bend.qvc" "$tmp/weak/"
printf 'Quorvin pack 1\ntitle Weak\norder c1-01-mind-the-gap.qvc c1-02-round-the-bend.qvc\n' >"$tmp/weak/pack.txt"
check "weak exits 1"           test "$(status_of "$run" --check-pack "$tmp/weak")" = 1
check "weak named"             grep -Eq '^PACK c1-01-mind-the-gap.qvc stars=[012] ' "$tmp/out"
check "other still proved"     grep -Eq '^PACK c1-02-round-the-bend.qvc stars=3 ' "$tmp/out"
check "weak summary"           grep -qx 'PACKED Weak: 1 of 2 challenges proved with three stars' "$tmp/out"
# No stored solution at all.
sed -i 's/^order .*/order c1-02-round-the-bend.qvc/' "$tmp/weak/pack.txt"
python3 - "$tmp/weak/c1-02-round-the-bend.qvc" <<'PY'
import re, sys
b = open(sys.argv[1], 'rb').read()
m = re.search(rb'\narena (\d+)\n', b)
open(sys.argv[1], 'wb').write(b[:m.end() + int(m.group(1))] + b'\n')
PY
check "no solution exits 1"    test "$(status_of "$run" --check-pack "$tmp/weak")" = 1
check "no solution said"       grep -qx 'PACK c1-02-round-the-bend.qvc refused: the challenge holds no solution' "$tmp/out"

# Damaged packs: refused whole, naming the file and the line.
sed 's/^targets /targetz /' "$challenges/c1-03-boost.qvc" >"$tmp/folder/c1-03-boost.qvc"
check "damaged exits 2"        test "$(status_of "$run" --check-pack "$tmp/folder")" = 2
check "damaged named"          grep -q 'c1-03-boost.qvc is refused. The challenge file is damaged: line [0-9]* holds the unknown entry "targetz"' "$tmp/err"
check "nothing proved"         test ! -s "$tmp/out"
head -c 5000 "$tmp/shipped.qvp" >"$tmp/cut.qvp"
check "cut exits 2"            test "$(status_of "$run" --check-pack "$tmp/cut.qvp")" = 2
check "cut said"               grep -q 'but the file ends first' "$tmp/err"
check "missing exits 2"        test "$(status_of "$run" --check-pack "$tmp/none.qvp")" = 2
check "no pack named"          test "$(status_of "$run" --check-pack)" = 2
check "bad jobs"               test "$(status_of "$run" --check-pack "$tmp/shipped.qvp" --jobs 0)" = 2
check "jobs named"             grep -q -- '--jobs needs a whole number' "$tmp/err"
check "stray option"           test "$(status_of "$run" --check-pack "$tmp/shipped.qvp" --fast)" = 2

# --verify finds a solution's challenge in the installed packs too: a challenge of no shipped
# set (one more piece than c1-01 gives) in a pack installed under $XDG_DATA_HOME.
mkdir -p "$tmp/data/quorvin/packs/extra"
sed 's/^piece 1 5 0 0 0$/piece 2 5 0 0 0/' "$challenges/c1-01-mind-the-gap.qvc" >"$tmp/data/quorvin/packs/extra/more.qvc"
printf 'Quorvin pack 1\ntitle Extra\norder more.qvc\n' >"$tmp/data/quorvin/packs/extra/pack.txt"
code=$("$run" --code --challenge "$tmp/data/quorvin/packs/extra/more.qvc")
check "not shipped"            test "$(XDG_DATA_HOME=$tmp/none status_of "$run" --verify "$code")" = 5
check "found installed"        test "$(XDG_DATA_HOME=$tmp/data status_of "$run" --verify "$code")" = 0
check "proved installed"       grep -q '^CHALLENGE stars=3 ' "$tmp/out"
summary
