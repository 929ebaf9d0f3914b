#!/usr/bin/env bash
# Recorded runs that carry their code: a challenge's proof recorded as a GIF and a WebP
# verifies from the picture; a damaged code, a changed stated score and a picture without a
# code are refused with their statuses and reasons; a plain recording's arena is rolled again.
# usage: picture_test.sh QUORVIN_RUN CHALLENGES_DIR RUNNER_DATA_DIR
set -u
run=$1; challenges=$2; data=$3
. "$(dirname "$0")/../runner/checks.sh"

gap=$challenges/c1-01-mind-the-gap.qvc
"$run" --challenge "$gap" >"$tmp/proved"

# Replaces the first FROM in file $1 by TO (the same length) into file $2.
patch_bytes() {
  python3 - "$@" <<'PY'
import sys
src, dst, old, new = sys.argv[1], sys.argv[2], sys.argv[3].encode(), sys.argv[4].encode()
assert len(old) == len(new)
b = open(src, 'rb').read()
assert old in b, old
open(dst, 'wb').write(b.replace(old, new, 1))
PY
}

for ext in gif webp; do
  pic=$tmp/proof.$ext
  check "$ext: recorded"         test "$(status_of "$run" --record "$pic" --every 3 --challenge "$gap")" = 0
  check "$ext: the proof's line" cmp -s "$tmp/out" "$tmp/proved"
  check "$ext: verified"         test "$(status_of "$run" --verify "$pic")" = 0
  check "$ext: same line"        cmp -s "$tmp/out" "$tmp/proved"
  code=$(python3 -c 'import re,sys; print(re.search(rb"code (QV1-[A-Za-z0-9_-]+)", open(sys.argv[1],"rb").read()).group(1).decode())' "$pic")
  check "$ext: carries the code" test "$code" = "$("$run" --code --challenge "$gap")"
  # A changed character of the code: the checksum catches it.
  c=${code:10:1}; if [ "$c" = A ]; then r=B; else r=A; fi
  patch_bytes "$pic" "$tmp/damaged.$ext" "$code" "${code:0:10}$r${code:11}"
  check "$ext: damaged refused"  test "$(status_of "$run" --verify "$tmp/damaged.$ext")" = 4
  check "$ext: says damaged"     grep -q 'damaged' "$tmp/err"
  # A stated score the code does not reproduce.
  score=$(sed -n 's/.* score=\([0-9]*\) .*/\1/p' "$tmp/proved")
  other=$(printf '%0*d' ${#score} $(( (score + 1) % (10 ** ${#score}) )))
  patch_bytes "$pic" "$tmp/boasts.$ext" "score $score" "score $other"
  check "$ext: boast refused"    test "$(status_of "$run" --verify "$tmp/boasts.$ext")" = 7
  check "$ext: says so"          grep -q "states score $other in" "$tmp/err"
  check "$ext: rolled line"      cmp -s "$tmp/out" "$tmp/proved"
  # A plain recording carries the arena's code and its run, rolled again on --verify.
  check "$ext: plain recorded"   test "$(status_of "$run" --record "$tmp/plain.$ext" --fast "$data/finish.qva")" = 0
  ticks=$(sed -n 's/^END ticks=\([0-9]*\) .*/\1/p' "$tmp/out")
  check "$ext: plain verified"   test "$(status_of "$run" --verify "$tmp/plain.$ext" --out "$tmp/arena.qva")" = 6
  check "$ext: plain says so"    grep -q '^CODE kind=arena ' "$tmp/out"
  check "$ext: plain run"        grep -q "^RUN finished=1 score=[0-9]* ticks=$ticks$" "$tmp/out"
  check "$ext: plain arena"      cmp -s "$tmp/arena.qva" "$data/finish.qva"
  patch_bytes "$tmp/plain.$ext" "$tmp/slow.$ext" "fast 1" "fast 0"
  check "$ext: other run"        test "$(status_of "$run" --verify "$tmp/slow.$ext")" = 7
  check "$ext: other says so"    grep -q 'but its arena rolls to' "$tmp/err"
done

# A picture from elsewhere carries no code.
convert -size 4x4 xc:red "$tmp/red.gif"
check "foreign gif refused"      test "$(status_of "$run" --verify "$tmp/red.gif")" = 4
check "foreign gif says so"      grep -q 'carries no code' "$tmp/err"
head -c 100 "$tmp/proof.gif" >"$tmp/cut.gif"
check "cut gif refused"          test "$(status_of "$run" --verify "$tmp/cut.gif")" = 4
check "--record --challenge --fast" test "$(status_of "$run" --record "$tmp/x.gif" --fast --challenge "$gap")" = 2

summary
